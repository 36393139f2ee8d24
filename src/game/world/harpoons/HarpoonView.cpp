/*
 * Runs one harpoon frame by frame, from reaching for a unit to drawing it in. The controller sets
 * the held unit; Update moves the tip to it, attacks it while it lives and, once it is dead,
 * starts a flight that ends with the unit's disposal. Without a usable unit Update turns to
 * BecomeFree, which sends the tip back to rest. The hold stays set during the flight, so a harpoon
 * still collecting does not count as empty.
 */
#include "game/world/harpoons/HarpoonView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/Game.h"
#include "game/data/sound/SoundManager.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/TweenUtils.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/ToxicZoneModifiers.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/units/UnitView.h"
#include "sdk/vibration/Vibration.h"

namespace game {

namespace {
/// A copy of the effect's object under `parent` at `position`, freed when it has played.
void PlayEffect(const ParticlesView* effect, engine::GameObject* parent, const glm::vec3& position) {
    if (!effect) return;
    engine::GameObject& copy = effect->GetEngine().Instantiate(effect->GetGameObject(), parent);
    copy.SetActive(true);
    if (ParticlesView* view = ParticlesView::GetOrAddParticlesView(copy)) {
        view->SetPosition(position);
        view->FreeWhenCompleted();
    }
}
} // namespace

HarpoonView::HarpoonView() = default;

HarpoonView::~HarpoonView() = default;

UnitView* HarpoonView::CurrentAttachedBot() const { return _currentAttachedBot.Get(); }

// Only the harpoon's side of the hold is stored; the controller pairs this with AddHarpoon or
// RemoveHarpoon on the unit.
void HarpoonView::SetCurrentAttachedBot(UnitView* unit) { _currentAttachedBot = unit; }

CharacterDeliveryComponent* HarpoonView::DeliveryComponent() const { return _deliveryComponent.Get(); }

HarpoonController* HarpoonView::Controller() const { return _harpoonController.Get(); }

void HarpoonView::Init(HarpoonController* controller, CharacterDeliveryComponent* cargo) {
    _harpoonController = controller;
    _deliveryComponent = cargo;
    CreateNeck();
}

void HarpoonView::CreateNeck() {
    IKManager_Freeform* rope = _ikManager.Get();
    if (!rope) return;
    // The joints are laid along the local y axis at 0, 3, 6 and so on before rope->Init runs on
    // that layout.
    for (std::size_t i = 0; i < rope->joints.size(); ++i) {
        if (engine::Transform* joint = rope->joints[i].Get()) joint->SetLocalPosition({0.f, 3.f * static_cast<float>(i), 0.f});
    }
    rope->Init();
}

engine::Transform* HarpoonView::Tip() const {
    IKManager_Freeform* rope = _ikManager.Get();
    return rope ? rope->target.Get() : nullptr;
}

float HarpoonView::GetCatchingSpeed() const {
    HarpoonController* controller = _harpoonController.Get();
    UserData* user = UserData::Current();
    UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    const float speed = upgrades && controller
                            ? upgrades->GetCharacteristicValue(controller->GetUpgradeHero(), UpgradeType::CATCHING_SPEED).Value()
                            : 0.f;
    // Scaling by the frame's length keeps the drain per second independent of the frame rate:
    // speed 50, factor 0.8 and a frame of 0.02 s give 0.8.
    return speed * GetToxicZoneUpgradeModifier(UpgradeType::CATCHING_SPEED) * GetTime().DeltaTime();
}

void HarpoonView::BecomeFree() {
    // Update comes here in every frame without a usable unit. Clearing the start time lets the
    // next hold ease in from the beginning.
    _startTime.reset();
    if (engine::GameObject* content = _content.Get()) content->SetActive(false);
    _currentAttachedBot = nullptr;
    if (_free) return;
    _free = true;
    // Once per release: restarting it every free frame would never let the tip arrive.
    engine::Transform* tip = Tip();
    if (!tip) return;
    engine::Handle<IKManager_Freeform> rope = _ikManager;
    _returnTween.Kill();
    _returnTween = engine::DOLocalMove(*tip, glm::vec3(0.f), RETURN_TIME)
                       .SetLink(rope.Get() ? rope->GetGameObject().Lifetime() : GetGameObject().Lifetime())
                       .OnComplete([rope] {
                           if (IKManager_Freeform* r = rope.Get()) r->SetIsVisible(false);
                       });
}

void HarpoonView::Update() {
    UnitView* unit = _currentAttachedBot.Get();
    if (!unit || unit->IsDestroying() || !unit->GetGameObject().ActiveSelf()) {
        BecomeFree();
        return;
    }
    _free = false;
    // A return still running would pull the tip back while it reaches for the new unit.
    _returnTween.Kill();
    engine::Transform* tip = Tip();
    // Hidden content marks the first frame of a hold that follows a free one, so the tip sets out
    // from its rest position.
    if (engine::GameObject* content = _content.Get(); content && !content->ActiveSelf()) {
        if (tip) tip->SetLocalPosition(glm::vec3(0.f));
        content->SetActive(true);
    }
    const double now = GetTime().Seconds();
    if (!_startTime) _startTime = now;
    if (IKManager_Freeform* rope = _ikManager.Get()) rope->SetIsVisible(true);
    if (tip) {
        // The share grows from 0 to 1 within a tenth of a second, being 0.5 after 0.05 s; from
        // then on the tip sits on the unit's bone.
        const float t = std::clamp(static_cast<float>((now - *_startTime) * 10.0), 0.f, 1.f);
        tip->SetPosition(glm::mix(tip->Position(), unit->CatchBone().Position(), t));
    }
    if (!unit->IsDead) {
        unit->Attack(GetCatchingSpeed());
        return;
    }
    if (unit->IsCollecting) return;
    // Several harpoons may hold the same unit. The flag lets the first one that sees it dead
    // collect it, so it is consumed and flown in once.
    unit->IsCollecting = true;
    CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    if (cargo) cargo->ConsumeUnit(*unit);
    if (cargo && dynamic_cast<PlayerView*>(cargo->Character()) && Game::Instance()) {
        UserData* user = UserData::Current();
        if (user && user->Settings() && user->Settings()->IsVibration()) {
            if (sdk::IVibration* vibration = Game::Vibration()) vibration->Pulse();
        }
        if (SoundManager* sound = Game::Sound()) sound->ConsumeUnit();
    }
    // The flight outlasts this call, and either object may be gone when it ends. If only the
    // harpoon is gone, the unit is still disposed of, without the effect.
    engine::Handle<HarpoonView> self(this);
    engine::Handle<UnitView> held(unit);
    MoveUnitAnimation(*unit, COLLECT_TIME).Then([self, held] {
        UnitView* u = held.Get();
        HarpoonView* me = self.Get();
        if (!u || u->IsDestroying()) return;
        if (me) {
            MapBase* map = u->Map();
            PlayEffect(me->_collectParticles.Get(), map ? &map->GetGameObject() : nullptr, me->GetTransform().Position());
            me->_currentAttachedBot = nullptr;
        }
        u->Dispose();
    });
}

foundation::Promise<void> HarpoonView::MoveUnitAnimation(UnitView& unit, float time) {
    engine::GameObject& content = unit.CurrentContent();
    engine::Transform& t = content.GetTransform();
    engine::DOLocalRotate(t, glm::vec3(360.f), time, true).SetLink(unit.GetGameObject().Lifetime());
    const glm::vec3 start = t.Position();
    foundation::Promise<void> done;
    // The control point lies at height 40 over the start, which bends the path into an arc toward
    // the harpoon's transform. Resolving on kill lets a flight cut short by the unit's lifetime
    // also reach the callback in Update, which drops a unit that is gone.
    TweenUtils::Bezier2TweenTransform(t, start, {start.x, 40.f, start.z}, &GetTransform(), time, foundation::Ease::Linear)
        .SetLink(unit.GetGameObject().Lifetime())
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

void HarpoonView::OnDestroy() {
    // The unit must not keep a harpoon that no longer exists.
    if (UnitView* unit = _currentAttachedBot.Get()) unit->RemoveHarpoon(this);
    _returnTween.Kill();
}

} // namespace game
