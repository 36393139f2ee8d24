/*
 * Builds tweens that drive the pose of a transform. Each entry point picks a getter and a setter
 * for one part of the pose, and TweenOf wraps the pair in lifetime checks before handing it to the
 * default tween engine. The returned tween belongs to that engine's run, so nothing is written to
 * the transform here.
 */
#include "engine/tween/TransformTweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "foundation/tween/TweenEngine.h"

namespace engine {

namespace {

// `read` and `write` take the live transform; the lifetime check keeps a tween that
// outlives its object (linked elsewhere) from touching freed memory.
template <class T, class Read, class Write>
foundation::Tween TweenOf(Transform& transform, const T& end, float duration, Read read, Write write) {
    Transform* t = &transform;
    foundation::LifetimeHandle life = transform.Lifetime();
    // A dead transform reads as T{} and writes to it are dropped, so both callbacks may be called
    // after its end. The handle is captured by value because the transform cannot be asked once it
    // is gone.
    return foundation::TweenEngine::Default()
        .To<T>([t, life, read]() -> T { return life.IsAlive() ? read(*t) : T{}; },
               [t, life, write](const T& v) {
                   if (life.IsAlive()) write(*t, v);
               },
               end, duration)
        .SetTarget(t)
        .SetLink(life);
}

} // namespace

foundation::Tween DOMove(Transform& transform, const glm::vec3& position, float duration) {
    return TweenOf<glm::vec3>(
        transform, position, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); });
}

foundation::Tween DOLocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    return TweenOf<glm::vec3>(
        transform, localPosition, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

foundation::Tween DOLocalMoveX(Transform& transform, float x, float duration) {
    return TweenOf<float>(
        transform, x, duration, [](Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float v) {
            // The position is read again at each step instead of being captured at the start, so
            // an x tween and a y tween can run together. If x is stepped to 4 while the position
            // is (3, 7, 0), the write is (4, 7, 0).
            glm::vec3 p = t.LocalPosition();
            p.x = v;
            t.SetLocalPosition(p);
        });
}

foundation::Tween DOLocalMoveY(Transform& transform, float y, float duration) {
    return TweenOf<float>(
        transform, y, duration, [](Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float v) {
            glm::vec3 p = t.LocalPosition();
            p.y = v;
            t.SetLocalPosition(p);
        });
}

foundation::Tween DOScale(Transform& transform, const glm::vec3& localScale, float duration) {
    return TweenOf<glm::vec3>(
        transform, localScale, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

// A factor of 2 becomes the end scale (2, 2, 2).
foundation::Tween DOScale(Transform& transform, float uniformScale, float duration) {
    return DOScale(transform, glm::vec3(uniformScale), duration);
}

foundation::Tween DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                                bool beyond360) {
    // As a quaternion, 360 degrees is the same orientation as 0, so a full turn exists only while
    // the angles themselves are interpolated.
    if (beyond360) {
        return TweenOf<glm::vec3>(
            transform, eulerDegrees, duration, [](Transform& t) { return t.LocalEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
    }
    return TweenOf<glm::quat>(
        transform, Transform::FromEulerDegrees(eulerDegrees), duration,
        [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); });
}

} // namespace engine
