/*
 * Gives every moving figure its shared frame step and its knowledge of the ground and the toxic
 * zone. Init prepares the animation controller and the area checker, and CharacterStep does
 * nothing until the object is initialised. From then on a step first checks the ground, at the
 * pace of the area checker, and then calls the derived class's Move. Ground results go through the
 * virtual OnSand and OnWater, while trigger events maintain the toxic zone flag.
 */
#include "game/world/character/CharacterBase.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/random/Random.h"
#include "game/core/Game.h"
#include "game/net/records/ServerUser.h"
#include "game/world/animation/AnimationControllerFactory.h"

namespace game {

const AnimationData& CharacterAnimations::SWIM() {
    static const AnimationData a("swim");
    return a;
}
const AnimationData& CharacterAnimations::SINKING() {
    static const AnimationData a("scared");
    return a;
}
const AnimationData& CharacterAnimations::SPEED() {
    static const AnimationData a("Speed");
    return a;
}
const AnimationData& CharacterAnimations::CATCHED() {
    static const AnimationData a("catched");
    return a;
}
const AnimationData& CharacterAnimations::ATTACK() {
    static const AnimationData a("attack");
    return a;
}

namespace {
/// Spreads the area checks of many characters over different steps.
float RandomAreaDelay() {
    // One generator serves all characters, so successive calls draw successive delays; the fixed
    // seed makes the sequence repeat from run to run.
    static foundation::Random random(0x5eedu);
    return random.Range(0.45f, 0.55f);
}
} // namespace

void CharacterBase::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    if (engine::Animator* animator = _contentAnimator.Get()) {
        animator->SetLogWarnings(false);
        animator->SetCullingMode(engine::AnimatorCullingMode::CullCompletely);
        _animator = AnimationControllerFactory::CreateAnimationController(animator->GetGameObject());
    }
    _areaChecker.emplace(RandomAreaDelay());
    // Runs after _animator is set, because an OnSand or OnWater override may pass the result to
    // it.
    CheckArea();
}

void CharacterBase::Update() { CharacterStep(); }

void CharacterBase::CharacterStep() {
    if (!Inited()) return;
    CheckArea();
    Move();
}

void CharacterBase::CheckArea() {
    if (!_areaChecker || !_areaChecker->Check()) return;
    const glm::vec3 p = GetTransform().Position();
    // The ray starts at height 0.5 whatever the character's own height and ends at -0.8. A miss
    // counts as sand.
    const auto hit = engine::Physics::Of(GetEngine()).Raycast({p.x, 0.5f, p.z}, {0.f, -1.f, 0.f}, 1.3f,
                                                              engine::DEFAULT_LAYER_MASK);
    if (hit && hit->name.find(WATER_FLOOR_NAME) != std::string::npos) {
        OnWater();
    } else {
        OnSand();
    }
}

void CharacterBase::OnTriggerEnter(engine::Collider& other) {
    MapObjectBase::OnTriggerEnter(other);
    if (other.GetGameObject().Name() == TOXIC_ZONE_TRIGGER) _isInToxicZone = true;
}

void CharacterBase::OnTriggerExit(engine::Collider& other) {
    MapObjectBase::OnTriggerExit(other);
    if (other.GetGameObject().Name() == TOXIC_ZONE_TRIGGER) _isInToxicZone = false;
}

// Without a game or a user no timer can be active, so being inside the zone is then enough.
bool CharacterBase::IsInClosedToxicZone() const {
    const ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    return _isInToxicZone && !(user && user->IsToxicTimerActive());
}

} // namespace game
