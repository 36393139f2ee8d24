#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Image;
}

/// The reusable tween recipes of the views: appear and fade of canvas groups, a squash
/// on selection, fades of whole objects, a bounce, an image flash and Bezier flights.
/// Every tween is linked to the object it animates and dies with it. Main thread only.
namespace game::TweenUtils {

/// Alpha and 3D scale together over `duration`; removed when it completes.
foundation::Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, const glm::vec3& startScale,
                                      const glm::vec3& finishScale, float startAlpha, float finishAlpha,
                                      float duration);
/// From scale 0 and alpha 0 to `endScale` and alpha 1; paused unless `playAtOnce`.
foundation::Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, const glm::vec3& endScale, float duration,
                                        foundation::Ease ease, bool playAtOnce);
foundation::Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, const glm::vec3& startScale,
                                        const glm::vec3& finishScale, float duration, foundation::Ease ease,
                                        bool playAtOnce);
foundation::Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, float startScale, float finishScale,
                                        float duration, foundation::Ease ease, bool playAtOnce);
/// Alpha and uniform scale 0 to 1 (`appear`) or 1 to 0; kept after completion for replays.
foundation::Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, float duration, bool appear);
/// Alpha and uniform scale to `finish`, from `start` when given (else from what they
/// are); kept after completion.
foundation::Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, float finish, float duration,
                                      std::optional<float> start, foundation::Ease ease);

/// A short squash that ends at the scale it started from, 0.2 s in all.
foundation::Sequence OnSelectAnimation(engine::Transform& rect);
foundation::Sequence OnSelectAnimation(engine::GameObject& object);

/// Fades the images, texts, sprite renderers and interface skeletons of the object and
/// its active children to `alpha`; resolved after `dur`. Without any of them the object
/// is switched on (alpha above 0) or off instead, and the promise is resolved at once.
foundation::Promise<void> SetAlphaTween(engine::GameObject* object, float alpha, float dur);
foundation::Promise<void> SetAlphaTween(engine::Component* component, float alpha, float dur);

/// Squash, stretch and back, a third of `duration` each.
foundation::Sequence BounceSequence(engine::Transform& t, float duration, float magnitude);

/// The image's own material's "_Flash" up to 1 and back to 0 over `duration`.
foundation::Sequence FlashImageTween(engine::ui::Image& img, float duration, bool instantFlash,
                                     foundation::Ease ease);

/// A quadratic flight from `startPos` to `targetTransform`, whose world position is read
/// at every step; stepped after the frame's other updates.
foundation::Tween Bezier2TweenTransform(engine::Transform& target, const glm::vec3& startPos,
                                        const glm::vec3& control, engine::Transform* targetTransform,
                                        float duration, foundation::Ease ease);
/// Quadratic and cubic flights from the current position (world with `global`, else
/// local) or from a given one.
foundation::Tween Bezier2Tween(engine::Transform& target, const glm::vec3& control, const glm::vec3& posEnd,
                               float duration, bool global, foundation::Ease ease);
foundation::Tween Bezier2Tween(engine::Transform& target, const glm::vec3& start, const glm::vec3& control,
                               const glm::vec3& posEnd, float duration, bool global, foundation::Ease ease);
foundation::Tween Bezier3Tween(engine::Transform& target, const glm::vec3& control1, const glm::vec3& control2,
                               const glm::vec3& posEnd, float duration, bool global, foundation::Ease ease);
foundation::Tween Bezier3Tween(engine::Transform& target, const glm::vec3& start, const glm::vec3& control1,
                               const glm::vec3& control2, const glm::vec3& posEnd, float duration, bool global,
                               foundation::Ease ease);

glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float u);
glm::vec3 Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2,
                  const glm::vec3& end, float u);

} // namespace game::TweenUtils
