/*
 * Fades and tints the sprites and tile maps below an object that has no animation system. SetAlpha
 * and SetColor share one list of renderers, searched for on first use, whereas particle systems
 * are searched for again on every SetAlpha that gets that far. Bone queries look for a child
 * transform by name.
 */
#include "game/world/animation/AnimationController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/Util.h"

namespace game {

void AnimationController::FindRenderers() {
    // Filled once: renderers added later are not picked up, and those that have gone are skipped
    // through their handles.
    if (_renderers) return;
    _renderers.emplace();
    engine::GameObject& go = GetGameObject();
    for (auto* r : go.GetComponentsInChildren<engine::SpriteRenderer>(true)) _renderers->emplace_back(r);
    for (auto* t : go.GetComponentsInChildren<engine::Tilemap>(true)) _renderers->emplace_back(t);
}

void AnimationController::SetAlpha(float value) {
    // A fresh controller given 1 returns here. After 0.5 the flag is false, so a second 0.5 writes
    // the colours again.
    if (value == _alpha) {
        if (_alphaIsValid) return;
    } else {
        _alphaIsValid = false;
    }
    _alpha = value;
    if (IsDestroying()) return;
    FindRenderers();
    for (auto& h : *_renderers)
        if (auto* r = h.Get()) r->SetColor(ColorUtils::SetAlpha(r->GetColor(), value));
    for (auto* p : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Particles run at exactly 1; even 0.99 stops them.
        if (_alpha == 1.f) p->Play();
        else p->Stop();
    }
}

void AnimationController::SetColor(const foundation::Color& color) {
    if (IsDestroying()) return;
    FindRenderers();
    for (auto& h : *_renderers)
        if (auto* r = h.Get()) r->SetColor(color);
}

glm::vec2 AnimationController::GetBoneLocalPosition(const std::string& boneName) const {
    engine::Transform* child = Util::FindInChildrenRecursively(&GetTransform(), boneName);
    if (!child) return glm::vec2(0.f);
    const glm::vec3 p = child->LocalPosition();
    return {p.x, p.y};
}

bool AnimationController::HasBone(const std::string& boneName) const {
    return Util::FindInChildrenRecursively(&GetTransform(), boneName) != nullptr;
}

} // namespace game
