#pragma once

#include <glm/vec3.hpp>

#include "foundation/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform's pose through the process-wide tween engine. Each one targets
// the transform (`TweenEngine::KillTarget(&transform)`) and is linked to its lifetime,
// so it is killed with its object and never writes to a destroyed transform. A later
// `SetLink` to another owner replaces that link; the writes stay guarded.
// Start values are read when the tween starts (after its delay). Main thread only.

foundation::Tween DOMove(Transform& transform, const glm::vec3& position, float duration);
foundation::Tween DOLocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
/// Only the local x (or y) coordinate moves; the others keep what they have at each step.
foundation::Tween DOLocalMoveX(Transform& transform, float x, float duration);
foundation::Tween DOLocalMoveY(Transform& transform, float y, float duration);
foundation::Tween DOScale(Transform& transform, const glm::vec3& localScale, float duration);
foundation::Tween DOScale(Transform& transform, float uniformScale, float duration);
/// To the local rotation given as Euler degrees. With `beyond360` the angles themselves
/// are tweened, so (360, 0, 0) turns a full circle; otherwise the shorter way.
foundation::Tween DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                                bool beyond360 = false);

} // namespace engine
