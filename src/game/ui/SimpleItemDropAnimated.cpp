/*
 * Wobbles the scale of its object for 4 x 0.05 = 0.2 s when a flight lands. Awake stores the rest
 * scale, and each landing builds its squash and stretch from that stored value and ends on it.
 */
#include "game/ui/SimpleItemDropAnimated.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/tween/TweenEngine.h"

namespace game {

void SimpleItemDropAnimated::Awake() { _baseScale = GetTransform().LocalScale(); }

void SimpleItemDropAnimated::OnItemDropArrival() {
    if (GetGameObject().IsDestroying()) return;
    // A landing during a wobble cuts it off; since b comes from Awake, the half-changed scale does
    // not become the new rest scale.
    _sequence.Kill();
    engine::Transform& t = GetTransform();
    const glm::vec3 b = _baseScale;
    const glm::vec3 squash(b.x * 0.95f, b.y * 1.01f, b.z);
    const glm::vec3 stretch(b.x * 1.05f, b.y * 0.9f, b.z);
    _sequence = foundation::TweenEngine::Default().CreateSequence();
    _sequence.Append(engine::DOScale(t, squash, 0.05f))
        .Append(engine::DOScale(t, stretch, 0.05f))
        .Append(engine::DOScale(t, squash, 0.05f))
        .Append(engine::DOScale(t, b, 0.05f))
        .SetLink(GetGameObject().Lifetime())
        .OnComplete([this] { _sequence = {}; });
}

glm::vec3 SimpleItemDropAnimated::GetPositionGlobal() const { return GetTransform().Position(); }

} // namespace game
