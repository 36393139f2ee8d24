/*
 * Drives the player's figure from joystick input and keeps its saved record current. Init loads
 * health and cargo from the record, then subscribes to upgrades, cargo and user state, so later
 * changes refresh the indicators, effects and skin. Each frame, Update runs the shared character
 * step, which ends in Move, then regenerates health. Attack lowers health and leads through Die to
 * Respawn, either when the death window's promise completes or at once if there is none. Game,
 * profile and upgrades are often checked for null, with fallback properties in place of missing
 * upgrades.
 */
#include "game/world/character/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/math/SmoothDamp.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/items/Upgrades.h"
#include "game/data/sound/SoundManager.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/DirectionIndicator.h"
#include "game/hud/IHudController.h"
#include "game/net/records/ServerPlayer.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IUserData.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapBase.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/ToxicZoneModifiers.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/zones/MapObjectToxicZone.h"

namespace game {

namespace {
// Multiplying by this gives degrees and dividing by it gives radians; Move does both.
constexpr float RAD_TO_DEG = 180.f / std::numbers::pi_v<float>;
constexpr float HEAL_EFFECT_HEIGHT = 10.f;
} // namespace

// The map is built on the first call. Its keys run from 0 to SKIN_COUNT - 1, which lets
// UpdatePlayerSkin look skins up by loop index.
const std::map<int, AnimationData>& PlayerView::SKINS() {
    static const std::map<int, AnimationData> skins = {
        {0, AnimationData("skin_0")}, {1, AnimationData("skin_1")}, {2, AnimationData("skin_2")},
        {3, AnimationData("skin_3")}, {4, AnimationData("skin_4")}};
    return skins;
}

PlayerView::PlayerView() = default;

CharacterDeliveryComponent* PlayerView::DeliveryComponent() const { return _delivery.Get(); }

HarpoonController* PlayerView::GetHarpoonController() const { return _harpoons.Get(); }

QuestsIndicatorsController* PlayerView::QuestsIndicators() const { return _questsIndicators.Get(); }

// Defined here because the header only forward declares ServerPlayer, and destroying the
// unique_ptr that holds one needs the complete type.
PlayerView::~PlayerView() = default;

UserUpgrades* PlayerView::Upgrades() const {
    UserData* user = UserData::Current();
    return user ? user->Upgrades() : nullptr;
}

// Takes a pointer to a UserUpgrades getter and returns the property itself, so callers can read
// it, subscribe to it or pass its address on. With no upgrades they get the given fallback member,
// which never changes here.
foundation::ReactiveProperty<float>& PlayerView::UpgradeValue(
    foundation::ReactiveProperty<float>& (UserUpgrades::*value)(), foundation::ReactiveProperty<float>& fallback) const {
    UserUpgrades* upgrades = Upgrades();
    return upgrades ? (upgrades->*value)() : fallback;
}

float PlayerView::HPMax() const { return UpgradeValue(&UserUpgrades::HPMax, _noUpgradeHp).Value(); }

void PlayerView::Init(ServerPlayer* playerData, MapBase* map) {
    // A map without a saved record still needs somewhere to write; _ownData keeps that record
    // alive as long as the player.
    if (!playerData) {
        _ownData = std::make_unique<ServerPlayer>();
        playerData = _ownData.get();
    }
    _serverData = playerData;
    // Drops the subscriptions of an earlier Init, which would otherwise react twice.
    _subscriptions.Clear();
    const float hpMax = HPMax();
    // A saved health that is zero, negative or not a number starts the player at full health, so
    // nobody loads in dead.
    Health.SetValue(std::isfinite(playerData->hp) && playerData->hp > 0.f ? playerData->hp : hpMax);
    _lastMaxHP = hpMax;
    // Every change is saved: heals, respawns and regeneration survive a restart as well.
    _subscriptions.Add(Health.Subscribe([this](const float& hp) {
        if (_serverData) _serverData->hp = hp;
    }));
    // A raised maximum also raises current health by the same amount: at 70 of 100, a new maximum
    // of 120 gives 90. A lowered maximum leaves health alone here, and the clamp in Update brings
    // it down.
    _subscriptions.Add(UpgradeValue(&UserUpgrades::HPMax, _noUpgradeHp).Subscribe([this](const float& max) {
        if (_lastMaxHP < max) Health.SetValue(std::min(Health.Value() + (max - _lastMaxHP), max));
        _lastMaxHP = max;
    }));

    _delivery = GetGameObject().GetComponent<CharacterDeliveryComponent>();
    _keptRawItems.clear();
    if (playerData->items) {
        // Without static data the table is null, so every finite entry is treated as unknown and
        // kept instead of being lost.
        const Items* table = Game::Instance() && Game::Settings() ? &Game::Static().Items() : nullptr;
        for (const auto& [id, amount] : *playerData->items) {
            if (!std::isfinite(amount)) continue;  // not a number: treated as absent
            const Item* item = table ? table->Get(id, false) : nullptr;
            if (amount <= 0.f || !item || table->IsUnknown(item)) _keptRawItems[id] = amount;
        }
    }
    if (CharacterDeliveryComponent* cargo = _delivery.Get()) {
        cargo->Init(this, &UpgradeValue(&UserUpgrades::CargoCapacity, _noUpgradeZero));
        // Items are loaded before the change subscription below, so loading does not run
        // OnItemsChanged through it. _keptRawItems is already filled by now, ready for the first
        // write back.
        cargo->SetItems(playerData->items ? &*playerData->items : nullptr, playerData->cargo);
        _subscriptions.Add(cargo->OnItemsChanged().Subscribe([this](const foundation::Unit&) { OnItemsChanged(); }));
    }
    _harpoons = GetGameObject().GetComponentInChildren<HarpoonController>(true);
    if (HarpoonController* harpoons = _harpoons.Get()) {
        harpoons->Init(UpgradeHero::MAIN, &UpgradeValue(&UserUpgrades::CatchingRadius, _noUpgradeZero),
                       &UpgradeValue(&UserUpgrades::RodsCount, _noUpgradeOne),
                       &UpgradeValue(&UserUpgrades::RodsGroup, _noUpgradeOne));
        if (Game::Instance())
            _subscriptions.Add(harpoons->OnFullSpace().Subscribe([](const foundation::Unit&) {
                // The game is looked up again because this runs later, when the instance may be
                // gone.
                if (Game::Instance()) Game::HUD().ShowCargoFullText();
            }));
    }
    if (Game::Instance()) {
        Game::HUD().BindCargoBar(_delivery.Get());
        Game::HUD().BindHealthBar(this);
        _joystick = Game::HUD().PlayerController();
    }
    _controller = GetGameObject().GetComponent<engine::CharacterController>();
    _rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    for (engine::VirtualCamera* camera : {Game::CommonVirtualCamera(), Game::MoveVirtualCamera()}) {
        if (!camera) continue;
        camera->SetFollow(&GetTransform());
        camera->SetLookAt(&GetTransform());
    }
    if (DirectionIndicator* home = _homeIndicator.Get()) home->SetDirection(map ? map->HomeBase() : nullptr);
    if (CharacterDeliveryComponent* cargo = _delivery.Get())
        _subscriptions.Add(cargo->Cargo.Subscribe([this](const float&) { UpdateHomeIndicator(); }));

    // Must precede the steps below that use its results: it creates the area checker whose delay
    // is changed and the animation controller that UpdatePlayerSkin needs.
    CharacterBase::Init(nullptr, map);

    if (DirectionIndicator* toxic = _toxicZoneIndicator.Get()) {
        MapObjectToxicZone* zone = map ? map->ToxicZone() : nullptr;
        toxic->SetDirection(zone ? &zone->GetTransform() : nullptr);
    }
    UpdateToxicZoneIndicator();
    if (ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr) {
        _subscriptions.Add(
            user->ToxicZoneRevealed.Property().Subscribe([this](const bool&) { UpdateToxicZoneIndicator(); }));
        _subscriptions.Add(user->ToxicLevel.Property().Subscribe([this](const std::int32_t&) { UpdateToxicEffects(); }));
    }
    if (UserData* user = UserData::Current())
        _subscriptions.Add(user->LevelRecord.Subscribe([this](const PlayerLevel* const&) { UpdateToxicZoneIndicator(); }));
    // Replaces the random delay of about half a second, so the player notices water sooner than
    // other characters.
    if (_areaChecker) _areaChecker->Delay = 0.1f;
    if (UserUpgrades* upgrades = Upgrades()) {
        _subscriptions.Add(upgrades->OnUpgrade().Subscribe([this](const UpgradeData* const& upgrade) {
            // Only upgrades belonging to this market entity affect the skin; others are ignored.
            const Entity* market = Game::Settings() ? Game::Static().Entities().UpgradeMarket1() : nullptr;
            if (upgrade && market && upgrade->Entity() == market) UpdatePlayerSkin();
        }));
    }
    // Turning starts from the yaw the object already has, so the first joystick input does not
    // snap it round from zero.
    _rotation = engine::Transform::ToEulerDegrees(GetTransform().Rotation()).y;
    UpdatePlayerSkin();
    ControlAvailable = true;
    if (QuestsIndicatorsController* quests = _questsIndicators.Get()) quests->Init(this);
}

// Copies the cargo total and the items into the saved record, creating the item map if the record
// had none. The kept raw entries go along so that a rewrite does not drop them.
void PlayerView::OnItemsChanged() {
    CharacterDeliveryComponent* cargo = _delivery.Get();
    if (!_serverData || !cargo) return;
    _serverData->cargo = cargo->Cargo.Value();
    if (!_serverData->items) _serverData->items.emplace();
    cargo->WriteItems(*_serverData->items, _keptRawItems);
}

void PlayerView::UpdateHomeIndicator() {
    DirectionIndicator* home = _homeIndicator.Get();
    CharacterDeliveryComponent* cargo = _delivery.Get();
    if (!home || !cargo) return;
    UserData* user = UserData::Current();
    // Without a profile or settings the tutorial counts as finished, leaving a full hold as the
    // only reason to show the arrow. Before that, a cargo of 4 is already enough.
    const bool shownAfterTutor = user && user->Settings() ? user->Settings()->WasShownMainAfterTutor() : true;
    home->SetShown(cargo->CargoCapacityLeft() <= 0.f || (!shownAfterTutor && cargo->Cargo.Value() >= 4.f));
}

void PlayerView::UpdateToxicZoneIndicator() {
    DirectionIndicator* indicator = _toxicZoneIndicator.Get();
    if (!indicator) return;
    const MapBase* map = Map();
    const MapObjectToxicZone* toxicZone = map ? map->ToxicZone() : nullptr;
    const MapObjectZone* zone = toxicZone ? toxicZone->Zone() : nullptr;
    const ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    const bool revealed = user && user->ToxicZoneRevealed.Value();
    indicator->SetShown(zone && !revealed && zone->IsOpened());
}

// Shows the effect whose index equals the toxic level: level 2 activates entry 2 and switches off
// the rest. A level beyond the list leaves all of them off.
void PlayerView::UpdateToxicEffects() {
    const ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    const int level = user ? user->ToxicLevel.Value() : 0;
    for (std::size_t i = 0; i < _toxicEffects.size(); ++i) {
        if (engine::GameObject* effect = _toxicEffects[i].Get()) effect->SetActive(static_cast<int>(i) == level);
    }
}

// Returns the boost factor while the map's speed boost has time left, and a neutral 1 when the map
// record, settings or boost item is absent.
float PlayerView::SpeedFactor() const {
    const MapBase* map = Map();
    const IUserMap* userMap = map ? map->UserMap() : nullptr;
    const ServerMap* serverMap = userMap ? userMap->ServerData() : nullptr;
    if (!serverMap || !Game::Instance() || !Game::Settings()) return 1.f;
    const Item* boost = Game::Static().Items().SpeedBoost();
    return boost && serverMap->GetBoostTimeLeft(boost->Id) > 0.f ? Game::Settings()->BoostSpeedFactor : 1.f;
}

// The upgrade value is scaled by the toxic zone modifier and then by the boost. With no upgrades
// the base is 1 and the modifier is not applied.
float PlayerView::Speed() const {
    UserUpgrades* upgrades = Upgrades();
    const float base = upgrades ? upgrades->MoveSpeed().Value() * GetToxicZoneUpgradeModifier(UpgradeType::MOVE_SPEED) : 1.f;
    return base * SpeedFactor();
}

bool PlayerView::IsMoving() const {
    return _joystick && (_joystick->Horizontal() != 0.f || _joystick->Vertical() != 0.f);
}

glm::vec2 PlayerView::MoveDirection() const {
    return _joystick ? glm::vec2(_joystick->Horizontal(), _joystick->Vertical()) : glm::vec2(0.f);
}

bool PlayerView::IsCatching() const {
    const HarpoonController* harpoons = _harpoons.Get();
    if (!harpoons) return false;
    return std::any_of(harpoons->Harpoons().begin(), harpoons->Harpoons().end(),
                       [](const HarpoonView* h) { return h->CurrentAttachedBot() != nullptr; });
}

void PlayerView::OnSand() {
    CharacterBase::OnSand();
    if (_animator) _animator->SetBoolean(CharacterAnimations::SWIM(), false);
}

void PlayerView::OnWater() {
    CharacterBase::OnWater();
    if (_animator) _animator->SetBoolean(CharacterAnimations::SWIM(), true);
}

// Prefers the character controller, then the rigidbody, the same order in which Move picks what to
// push. With neither, the speed reads as zero.
glm::vec3 PlayerView::GroundVelocity() const {
    if (const engine::CharacterController* c = _controller.Get()) return c->Velocity();
    if (const engine::Rigidbody* body = _rigidbody.Get()) return body->Velocity();
    return glm::vec3(0.f);
}

// Eases the speed towards its target, turns towards the stick, picks the camera, then advances
// along the facing. The step follows _rotation and not the stick, so the path curves while the
// turn is still catching up, and the figure can glide on briefly after release.
void PlayerView::Move() {
    const float dt = GetTime().DeltaTime();
    const bool moving = IsMoving();
    const float target = moving && !_isDead ? Speed() : 0.f;
    float current = 0.f;
    if (ControlAvailable) {
        const glm::vec3 v = GroundVelocity();
        current = std::sqrt(v.x * v.x + v.z * v.z);
    }
    // Outside a band of 0.1 around the target, the speed covers a share of the gap. From 0 towards
    // 5 with dt 0.02 and rate 10 the share is 0.2, giving 1. The clamp keeps a long frame from
    // overshooting, and the result is rounded to three decimals.
    if (current < target - 0.1f || current > target + 0.1f) {
        const float next = current + (target - current) * std::clamp(dt * _speedChangeRate, 0.f, 1.f);
        _speed = std::nearbyint(next * 1000.f) / 1000.f;
    } else {
        _speed = target;
    }

    if (moving) {
        const glm::vec2 stick = MoveDirection();
        // Yaw is measured from the z axis, hence x comes first: a stick at (1, 0) gives 90
        // degrees, and the sine and cosine below turn that back into +x.
        _targetRotation = std::atan2(stick.x, stick.y) * RAD_TO_DEG;
        _rotation = foundation::SmoothDampAngle(_rotation, _targetRotation, _rotationVelocity, _rotationSmoothTime,
                                                std::numeric_limits<float>::infinity(), dt);
        GetTransform().SetRotation(engine::Transform::FromEulerDegrees({0.f, _rotation, 0.f}));
    }
    // The camera is switched only when moving starts or stops; _cameraSet forces the first choice,
    // when there is no earlier state to compare with.
    if (ControlAvailable && (!_cameraSet || _moveCameraActive != moving)) {
        _cameraSet = true;
        _moveCameraActive = moving;
        Game::SetActiveCamera(moving ? Game::MoveVirtualCamera() : Game::CommonVirtualCamera());
    }

    const float yaw = _rotation / RAD_TO_DEG;
    glm::vec3 direction(std::sin(yaw), 0.f, std::cos(yaw));
    const float length = glm::length(direction);
    direction = length >= 1e-5f ? direction / length : glm::vec3(0.f);
    const glm::vec3 step = direction * _speed * dt;
    if (engine::CharacterController* c = _controller.Get()) {
        c->Move(step);
        glm::vec3 p = GetTransform().Position();
        // Keeps the figure on the ground plane, undoing any height the controller's move has
        // added.
        p.y = 0.f;
        GetTransform().SetPosition(p);
    } else if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->MovePosition(GetTransform().Position() + step);
    }
    // The animator gets the full target speed as soon as the stick moves, not the eased _speed.
    if (_animator) _animator->SetFloat(CharacterAnimations::SPEED(), moving ? Speed() : 0.f);
    if (_serverData) {
        const glm::vec3 p = GetTransform().Position();
        _serverData->x = p.x;
        _serverData->z = p.z;
    }
}

void PlayerView::Update() {
    CharacterStep();
    // CharacterStep returns silently before initialisation, so the check is repeated to hold back
    // regeneration as well.
    if (!Inited()) return;
    const float regen = UpgradeValue(&UserUpgrades::HPRegen, _noUpgradeZero).Value();
    // The minimum also caps health after the maximum has dropped: 99 plus 2 regenerated against a
    // maximum of 100 gives 100.
    Health.SetValue(std::min(Health.Value() + regen * GetTime().DeltaTime(), HPMax()));
    if (_boostChecker.Check()) {
        if (engine::GameObject* indicator = _boostIndicator.Get()) {
            const MapBase* map = Map();
            const IUserMap* userMap = map ? map->UserMap() : nullptr;
            const ServerMap* serverMap = userMap ? userMap->ServerData() : nullptr;
            indicator->SetActive(serverMap && serverMap->IsSomeBoostUsing());
        }
    }
}

void PlayerView::Attack(const UnitData& unit) {
    if (_isDead) return;
    if (unit.IsBoss && Game::Instance()) {
        if (SoundManager* sound = Game::Sound()) sound->BossAttack();
    }
    // Resistance divides damage but never increases it: 30 damage with resistance 2 costs 15,
    // while a resistance of 0 or 0.5 still costs 30.
    const float resist = UpgradeValue(&UserUpgrades::DamageResist, _noUpgradeZero).Value();
    Health.SetValue(std::max(0.f, Health.Value() - unit.Damage / std::max(1.f, resist)));
    // The exact comparison works because the line above clamps at 0: 10 health minus 15 becomes 0,
    // not -5.
    if (Health.Value() == 0.f) Die();
}

void PlayerView::Die() {
    if (_isDead) return;
    // Set before anything else so that further hits and calls return early until Respawn clears
    // it.
    _isDead = true;
    if (HarpoonController* harpoons = _harpoons.Get()) harpoons->SetIsActive(false);
    if (CharacterDeliveryComponent* cargo = _delivery.Get()) cargo->OnDie();
    std::optional<foundation::Promise<void>> closed;
    if (Game::Instance()) closed = Game::Windows().OpenDeadWindow();
    // Without a window nothing would ever bring the player back.
    if (!closed) {
        Respawn();
        return;
    }
    // The window may close after the player is destroyed, so the callback holds a handle and does
    // nothing if it no longer resolves.
    engine::Handle<PlayerView> self(this);
    closed->Then([self] {
        if (PlayerView* player = self.Get()) player->Respawn();
    });
}

void PlayerView::Respawn() {
    if (HarpoonController* harpoons = _harpoons.Get()) harpoons->SetIsActive(true);
    Health.SetValue(HPMax());
    engine::CharacterController* controller = _controller.Get();
    // The controller is disabled while the position is set directly, so the jump to the spawn
    // point does not happen under an active controller. Without a map or spawn point the player
    // revives where it stands.
    if (controller) controller->SetEnabled(false);
    if (MapBase* map = Map()) {
        if (engine::Transform* spawn = map->HomeSpawnPoint()) GetTransform().SetPosition(spawn->Position());
    }
    if (controller) controller->SetEnabled(true);
    // Cleared only after health and position are restored; until then Attack has no effect.
    _isDead = false;
    if (!Game::Instance()) return;
    Game::HUD().HandlePlayerDeath();
    UserData* user = UserData::Current();
    UserBankPacks* packs = user ? user->BankPacks() : nullptr;
    if (UserBankPackItem* pack = packs ? packs->GetKillOffer() : nullptr) Game::Windows().OpenKillOfferWindow(*pack);
}

void PlayerView::Heal() {
    // Calls at full health end here, so repeated calls do not spawn a new effect each time. Health
    // is refilled even if the effect or the map is missing.
    if (!(Health.Value() < HPMax())) return;
    Health.SetValue(HPMax());
    const ParticlesView* effect = HealTemplate.Get();
    MapBase* map = Map();
    if (!effect || !map) return;
    engine::GameObject& copy = GetEngine().Instantiate(effect->GetGameObject(), &map->GetGameObject());
    // The copy is activated explicitly, so an inactive template still yields a visible effect.
    copy.SetActive(true);
    if (ParticlesView* view = ParticlesView::GetOrAddParticlesView(copy)) {
        const glm::vec3 p = GetTransform().Position();
        view->SetPosition({p.x, HEAL_EFFECT_HEIGHT, p.z});
        view->FreeWhenCompleted();
    }
}

void PlayerView::UpdatePlayerSkin() {
    if (!_animator || !Game::Instance() || !Game::Settings()) return;
    const Entity* market = Game::Static().Entities().UpgradeMarket1();
    if (!market) return;
    const UpgradeData* data = nullptr;
    // The first upgrade tied to the market entity supplies the maximum level that limits the skins
    // below.
    for (const auto& [id, upgrade] : Game::Static().Upgrades().All()) {
        if (upgrade.Entity() == market) {
            data = &upgrade;
            break;
        }
    }
    const ServerUser* user = Game::ServerUser();
    if (!data || !user || !user->Upgrades) return;
    const int level = user->Upgrades->GetEntityLevel(market);
    // Levels past the last skin show none: only the skins that exist are set.
    const int count = std::min(SKIN_COUNT, data->MaxEntityLevel());
    // Levels count from 1 and skins from 0, so level 3 sets skin_2 and clears the others in range,
    // while level 0 clears them all. Capping count at SKIN_COUNT keeps at() within the map.
    for (int k = 0; k < count; ++k) _animator->SetBoolean(SKINS().at(k), level == k + 1);
}

void PlayerView::OnDestroy() {
    // The callbacks capture this, and sources such as the user's upgrades can outlive the player,
    // so they are cut off before the base class tears down.
    _subscriptions.Dispose();
    CharacterBase::OnDestroy();
}

} // namespace game
