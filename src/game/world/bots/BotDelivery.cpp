/*
 * Drives the delivery bot from its saved record to its choice of where to walk. Init loads the
 * cargo from the record and then subscribes, so later cargo changes flow back through WriteCargo,
 * while Move writes the position. CheckNoneState picks the destination from the zone state that
 * Move left in _toxicStop, the bot's own goods and the player's money. Contact with the player
 * fills the cargo, and standing at the base empties it.
 */
#include "game/world/bots/BotDelivery.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/BotDeliveryPanelView.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/bots/BotRecord.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/units/WorldData.h"
#include "game/world/units/WorldRandom.h"

namespace game {

const AnimationData& BotDelivery::FULL() {
    static const AnimationData a("cargo");
    return a;
}

BotDelivery::BotDelivery() = default;

BotDelivery::~BotDelivery() = default;

CharacterDeliveryComponent* BotDelivery::DeliveryComponent() const { return _deliveryComponent.Get(); }

ServerPlayer* BotDelivery::ServerData() const { return _record.Get(); }

void BotDelivery::Init(ServerPlayer* playerData, MapBase* map, RecordLookup lookup) {
    Bot::Init(nullptr, map);
    // The saved state is read from `playerData`, or from the bot's own record without it, even
    // when a lookup is given; the lookup serves the later writes through ServerData.
    const ServerPlayer& saved = _record.Bind(playerData, std::move(lookup));
    _subscriptions.Clear();

    // 1..99: two bots seldom share one and so step aside for each other.
    _avoidancePriority = WorldRandom().Range(1, 100);
    if (INavAgent* agent = Agent()) agent->SetAvoidancePriority(_avoidancePriority);

    UserData* user = CurrentUser();
    UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    _deliveryComponent = GetGameObject().GetComponent<CharacterDeliveryComponent>();
    if (CharacterDeliveryComponent* cargo = _deliveryComponent.Get()) {
        cargo->Init(this, upgrades ? &upgrades->DeliveryCargoCapacity() : &_noCapacity);
        // Loading comes before the subscriptions, so filling the cargo does not itself trigger
        // WriteCargo. KeptItems must follow SetItems, since it keeps the ids it does not find
        // inside: saved {1: 5, 9: 2} with only id 1 taken gives {9: 2}.
        cargo->SetItems(saved.items ? &*saved.items : nullptr, saved.cargo);
        _keptItems = bots::KeptItems(saved, *cargo);
        _subscriptions.Add(cargo->OnItemsChanged().Subscribe([this](const foundation::Unit&) { WriteCargo(); }));
        // A share handed over sets the used space after the goods: follow it too.
        _subscriptions.Add(cargo->Cargo.Subscribe([this](const float& used) {
            WriteCargo();
            if (AbstractAnimationController* animator = Animator()) animator->SetBoolean(FULL(), used > 0.f);
        }));
    }
    if (BotDeliveryPanelView* panel = _deliveryPanelView.Get()) panel->Init(_deliveryComponent.Get());

    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    SetSpeed(settings ? settings->DeliverySpeed : Settings{}.DeliverySpeed);
}

void BotDelivery::OnDestroy() {
    _subscriptions.Dispose();
    Bot::OnDestroy();
}

void BotDelivery::WriteCargo() {
    ServerPlayer* record = ServerData();
    if (record && _deliveryComponent.IsValid()) bots::WriteCargo(*record, *_deliveryComponent.Get(), _keptItems);
}

bool BotDelivery::HasGoods() const { return bots::HasGoods(_deliveryComponent.Get()); }

void BotDelivery::OnPlayerCollideStay(PlayerView& player) {
    CharacterDeliveryComponent* mine = _deliveryComponent.Get();
    CharacterDeliveryComponent* theirs = player.DeliveryComponent();
    if (mine && theirs && mine != theirs) theirs->MoveItemsToDelivery(*mine);
}

void BotDelivery::Move() {
    const bool timerRunning = IsInToxicZone() && !IsInClosedToxicZone();
    // _physicsRan stays false until the first FixedUpdate. Until then, being outside the trigger
    // proves nothing, so the bot keeps its leave to walk out.
    const bool stop = _toxicStop.Update(IsInToxicZone(), timerRunning, _physicsRan);
    if (INavAgent* agent = Agent()) agent->SetStopped(stop);
    if (AbstractAnimationController* animator = Animator())
        animator->SetFloat(CharacterAnimations::SPEED(), IsMoving() ? Speed() : 0.f);
    if (ServerPlayer* record = ServerData()) bots::WritePosition(*record, Position());
}

void BotDelivery::CheckNoneState() {
    INavAgent* agent = Agent();
    MapBase* map = Map();
    if (!agent || !map) return;
    if (_toxicStop.IsWalkingOut()) {
        // Out of the closed zone first, by the way home.
        agent->SetDestination(map->HomePosition());
        return;
    }
    const PlayerView* player = map->Player();
    const CharacterDeliveryComponent* theirs = player ? player->DeliveryComponent() : nullptr;
    if (!HasGoods() && theirs && theirs->Money1Inside() > 0.f) {
        // Set again on each call, so the bot follows a player who keeps walking. A bot that
        // already has goods skips this branch.
        agent->SetDestination(player->GetTransform().Position());
        return;
    }
    // A walk under way is finished first, and only a standing bot gets a new point. Points around
    // the base lie within its trigger, where MapObjectMain::OnTriggerStay unloads the goods.
    if (IsMoving()) return;
    const MapObjectMain* main = map->Main();
    agent->SetDestination(main ? main->GetRandomStayPosition() : map->HomePosition());
}

} // namespace game
