/*
 * Drives a bot that chases units, collects them as cargo and carries them home. Init ties it to a
 * player record, restores the cargo and sets up speed and harpoons; from then on cargo changes
 * flow into the record through WriteCargo. CheckNoneState decides where to walk: out of a toxic
 * zone, home, or after a target, with _targetUnit and _isGoingHome carrying the decision from one
 * call to the next. Move applies the toxic stop to the agent and writes the position into the
 * record.
 */
#include "game/world/bots/BotCatcher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/BotDeliveryPanelView.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/bots/BotRecord.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldData.h"
#include "game/world/units/WorldRandom.h"

namespace game {

namespace {

/// The speed a unit runs at when alarmed; 0 or less in the data means its normal one.
float AlarmedSpeed(const UnitData& data) { return data.ActiveSpeed > 0.f ? data.ActiveSpeed : data.NormalSpeed; }

// Enough for ranking, since squaring keeps the order of distances and saves the root: an offset of
// (3, 4, 0) gives 25.
float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

BotCatcher::BotCatcher() = default;

BotCatcher::~BotCatcher() = default;

HarpoonController* BotCatcher::GetHarpoonController() const { return _harpoonController.Get(); }

CharacterDeliveryComponent* BotCatcher::DeliveryComponent() const { return _deliveryComponent.Get(); }

UnitView* BotCatcher::TargetUnit() const { return _targetUnit.Get(); }

void BotCatcher::SetTargetUnit(UnitView* unit) { _targetUnit = unit; }

ServerPlayer* BotCatcher::ServerData() const { return _record.Get(); }

void BotCatcher::Init(ServerPlayer* playerData, MapBase* map, RecordLookup lookup) {
    Bot::Init(nullptr, map);
    const ServerPlayer& saved = _record.Bind(playerData, std::move(lookup));
    // Drops the handlers of an earlier Init, so that one cargo change is not written twice.
    _subscriptions.Clear();

    UserData* user = CurrentUser();
    UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    _deliveryComponent = GetGameObject().GetComponent<CharacterDeliveryComponent>();
    if (CharacterDeliveryComponent* cargo = _deliveryComponent.Get()) {
        cargo->Init(this, upgrades ? &upgrades->CatcherCargoCapacity() : &_noCapacity);
        // The goods are restored and _keptItems is worked out before the subscriptions below,
        // because WriteCargo passes _keptItems on and must not run on a half-restored cargo.
        cargo->SetItems(saved.items ? &*saved.items : nullptr, saved.cargo);
        _keptItems = bots::KeptItems(saved, *cargo);
        _subscriptions.Add(cargo->OnItemsChanged().Subscribe([this](const foundation::Unit&) { WriteCargo(); }));
        // A share handed over sets the used space after the goods: follow it too.
        _subscriptions.Add(cargo->Cargo.Subscribe([this](const float&) { WriteCargo(); }));
    }
    if (BotDeliveryPanelView* panel = _deliveryPanelView.Get()) panel->Init(_deliveryComponent.Get());

    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    // Without a game instance the defaults of a fresh Settings apply. The speed is also kept in
    // _moveSpeed, against which CollectCandidates measures the units.
    _moveSpeed = settings ? settings->BotCatcherSpeed : Settings{}.BotCatcherSpeed;
    SetSpeed(_moveSpeed);

    _catchingRadius.SetValue(settings ? settings->BotCatcherCatchingRadius : Settings{}.BotCatcherCatchingRadius);
    _harpoonController = GetGameObject().GetComponentInChildren<HarpoonController>(true);
    if (HarpoonController* harpoons = _harpoonController.Get())
        harpoons->Init(UpgradeHero::BOT_CATCHER, &_catchingRadius, &_rodsCount, &_rodsGroup);
}

void BotCatcher::OnDestroy() {
    // The handlers capture `this`, so they are released before the base class tears down.
    _subscriptions.Dispose();
    Bot::OnDestroy();
}

void BotCatcher::WriteCargo() {
    ServerPlayer* record = ServerData();
    if (record && _deliveryComponent.IsValid()) bots::WriteCargo(*record, *_deliveryComponent.Get(), _keptItems);
}

bool BotCatcher::HasGoods() const { return bots::HasGoods(_deliveryComponent.Get()); }

void BotCatcher::OnSand() {
    IsOnWater = false;
    if (AbstractAnimationController* animator = Animator()) animator->SetBoolean(CharacterAnimations::SWIM(), false);
}

void BotCatcher::OnWater() {
    IsOnWater = true;
    if (AbstractAnimationController* animator = Animator()) animator->SetBoolean(CharacterAnimations::SWIM(), true);
}

void BotCatcher::Move() {
    // The timer counts as running only in a toxic zone that is not closed. Update turns this into
    // the stop flag for the agent, and CheckNoneState later asks the same _toxicStop whether the
    // bot is walking out.
    const bool timerRunning = IsInToxicZone() && !IsInClosedToxicZone();
    const bool stop = _toxicStop.Update(IsInToxicZone(), timerRunning, _physicsRan);
    if (INavAgent* agent = Agent()) agent->SetStopped(stop);
    if (AbstractAnimationController* animator = Animator()) animator->SetFloat(CharacterAnimations::SPEED(), Speed());
    if (ServerPlayer* record = ServerData()) bots::WritePosition(*record, Position());
}

// Fills `out` in the order the map visits the units; sorting is left to the callers. With free
// space 3 and speed 5, a unit of size 3 and alarmed speed 4 is taken, while size 4 or speed 5 is
// left out. Without a map or cargo the list stays empty.
void BotCatcher::CollectCandidates(std::vector<Candidate>& out) const {
    out.clear();
    MapBase* map = Map();
    const CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    if (!map || !cargo) return;
    const float left = cargo->CargoCapacityLeft();
    const glm::vec3 from = Position();
    map->ForEachMapObject<MapObjectSpawner>([&](const MapObjectSpawner& spawner) {
        if (!spawner.IsAvailableOnZone()) return;
        spawner.ForEachUnit([&](UnitView& unit) {
            const UnitData* data = unit.Data;
            if (!data || unit.IsDead) return;
            // The same test as the harpoon's: a unit of exactly the free space fits.
            if (!(static_cast<float>(data->Size) <= left)) return;
            // A unit at least as fast would never be reached; quest rewards are the player's.
            if (!(AlarmedSpeed(*data) < _moveSpeed) || !data->QuestReward.empty()) return;
            out.push_back({SquaredDistance(unit.GetTransform().Position(), from), static_cast<std::uint32_t>(out.size()), &unit});
        });
    });
}

std::vector<UnitView*> BotCatcher::TargetCandidates() const {
    std::vector<Candidate> found;
    CollectCandidates(found);
    std::sort(found.begin(), found.end());
    std::vector<UnitView*> out;
    out.reserve(found.size());
    for (const Candidate& c : found) out.push_back(c.unit);
    return out;
}

void BotCatcher::CheckNoneState() {
    INavAgent* agent = Agent();
    MapBase* map = Map();
    if (_toxicStop.IsWalkingOut()) {
        // Out of the closed zone first, by the way home.
        _targetUnit = nullptr;
        if (agent && map) agent->SetDestination(map->HomePosition());
        return;
    }
    if (_isGoingHome) {
        // The trip goes on until the cargo is empty; the destination was set when it began. Once
        // unloaded, the bot looks for a target in the same call.
        if (HasGoods()) return;
        _isGoingHome = false;
    }
    UnitView* target = _targetUnit.Get();
    if (!target || target->IsDead) {
        // A dead target is dropped whatever comes next: walking to it would lead nowhere.
        target = nullptr;
        CollectCandidates(_candidates);
        if (!_candidates.empty()) {
            // One of the nearest quarter, at least the nearest one: bots spread out. Only
            // the one drawn needs its place in the order, not the whole order.
            const int n = std::max(1, static_cast<int>(_candidates.size()) / 4);
            // Twelve candidates give n = 3, a draw among the three nearest. With three, the
            // division gives 0 and max lifts it to 1, which leaves the nearest.
            const auto drawn = _candidates.begin() + WorldRandom().Range(0, n);
            // Puts at `drawn` the element a full sort would put there, in linear time on average.
            // The rest stays only partly ordered, and the list is refilled at the next pick.
            std::nth_element(_candidates.begin(), drawn, _candidates.end());
            target = drawn->unit;
        }
        _targetUnit = target;
    }
    const CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    // Checked on every call, as the cargo may have filled up since the target was chosen. The
    // destination is renewed each time because the unit moves.
    if (target && target->Data && cargo && cargo->IsUnitAvailable(*target->Data)) {
        if (agent) agent->SetDestination(target->GetTransform().Position());
        return;
    }
    // Reached when there is no target or it does not fit; another is not sought until a later
    // call. With goods aboard the bot turns home, otherwise no destination is set.
    _targetUnit = nullptr;
    if (HasGoods()) {
        _isGoingHome = true;
        if (agent && map) agent->SetDestination(map->HomePosition());
    }
}

} // namespace game
