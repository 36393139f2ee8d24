/*
 * Builds tweens for scale, alpha, material flashes and curved flights. The public functions mostly
 * prepare start and end values and hand them to a few private builders: ScaleFade runs a fade and
 * a scaling side by side, Appear adds easing and an optional pause, and Flight moves a transform
 * along a function of progress. Setters reach their objects through handles or weak pointers and
 * do nothing once these are gone. Most results are also linked to the target object's lifetime,
 * and the caller gets the sequence or tween to control further.
 */
#include "game/ui/TweenUtils.h"

#include <memory>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/util/PromiseUtils.h"
#include "game/ui/ColorUtils.h"

namespace game::TweenUtils {

using foundation::Ease;
using foundation::Sequence;
using foundation::Tween;
using foundation::TweenEngine;

namespace {

// With a start value the fade runs from it whatever the group shows; without one the tween asks
// the getter for the group's alpha.
Tween AlphaTo(engine::ui::CanvasGroup& group, std::optional<float> start, float end, float duration) {
    engine::Handle<engine::ui::CanvasGroup> handle(&group);
    auto set = [handle](float a) {
        if (auto* g = handle.Get()) g->SetAlpha(a);
    };
    if (start) return TweenEngine::Default().Float(*start, end, duration, set);
    return TweenEngine::Default().To<float>(
        [handle] {
            auto* g = handle.Get();
            return g ? g->Alpha() : 0.f;
        },
        set, end, duration);
}

// Works like AlphaTo, but the optional start is answered inside the getter, so a single To call
// covers both cases.
Tween ScaleTo(engine::Transform& t, std::optional<glm::vec3> start, const glm::vec3& end, float duration) {
    engine::Handle<engine::Transform> handle(&t);
    return TweenEngine::Default().To<glm::vec3>(
        [handle, start] {
            if (start) return *start;
            auto* tr = handle.Get();
            return tr ? tr->LocalScale() : glm::vec3(1.f);
        },
        [handle](const glm::vec3& s) {
            if (auto* tr = handle.Get()) tr->SetLocalScale(s);
        },
        end, duration);
}

Sequence ScaleFade(engine::ui::CanvasGroup& target, std::optional<glm::vec3> startScale, const glm::vec3& finishScale,
                   std::optional<float> startAlpha, float finishAlpha, float duration) {
    // Linear inside: the ease given to the sequence shapes both.
    Sequence seq = TweenEngine::Default().CreateSequence();
    seq.Append(AlphaTo(target, startAlpha, finishAlpha, duration).SetEase(Ease::Linear));
    // Join places the scaling beside the fade, not after it, so the whole lasts `duration` and not
    // twice that.
    seq.Join(ScaleTo(target.GetTransform(), startScale, finishScale, duration).SetEase(Ease::Linear));
    seq.SetLink(target.GetGameObject().Lifetime());
    return seq;
}

// Alpha runs from 0 to 1 here whatever the scales are. With playAtOnce false the sequence comes
// back paused and the caller has to start it.
Sequence Appear(engine::ui::CanvasGroup& target, const glm::vec3& start, const glm::vec3& finish, float duration,
                Ease ease, bool playAtOnce) {
    Sequence seq = GetScaleFadeAnim(target, start, finish, 0.f, 1.f, duration);
    seq.SetEase(ease);
    if (!playAtOnce) seq.Pause();
    return seq;
}

// `point` maps progress to a position, in world space when `global` is set and in the parent's
// space otherwise. The easing bends the progress, so it changes the speed along the path and not
// its shape.
Tween Flight(engine::Transform& target, bool global, std::function<glm::vec3(float)> point, float duration, Ease ease) {
    engine::Handle<engine::Transform> handle(&target);
    Tween tween = TweenEngine::Default().Float(0.f, 1.f, duration, [handle, global, point = std::move(point)](float u) {
        engine::Transform* t = handle.Get();
        if (!t) return;
        if (global) t->SetPosition(point(u));
        else t->SetLocalPosition(point(u));
    });
    tween.SetEase(ease).SetLink(target.GetGameObject().Lifetime());
    return tween;
}

} // namespace

// The weights v*v, 2uv and u*u add up to 1, so u = 0 gives the start and u = 1 the end. On one
// axis with start 0, control 10 and end 4, u = 0.5 gives 0 + 5 + 1 = 6; the path bends towards the
// control point without reaching it.
glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float u) {
    const float v = 1.f - u;
    return v * v * start + 2.f * u * v * control + u * u * end;
}

// The cubic form with two control points. At u = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so 0,
// 8, 8, 0 on one axis gives 6.
glm::vec3 Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2, const glm::vec3& end,
                  float u) {
    const float v = 1.f - u;
    return v * v * v * start + 3.f * u * v * v * control1 + 3.f * u * u * v * control2 + u * u * u * end;
}

Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, const glm::vec3& startScale, const glm::vec3& finishScale,
                          float startAlpha, float finishAlpha, float duration) {
    return ScaleFade(target, startScale, finishScale, startAlpha, finishAlpha, duration);
}

Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, const glm::vec3& endScale, float duration, Ease ease,
                            bool playAtOnce) {
    return Appear(target, glm::vec3(0.f), endScale, duration, ease, playAtOnce);
}

Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, const glm::vec3& startScale, const glm::vec3& finishScale,
                            float duration, Ease ease, bool playAtOnce) {
    return Appear(target, startScale, finishScale, duration, ease, playAtOnce);
}

Sequence AddAppearAnimation(engine::ui::CanvasGroup& target, float startScale, float finishScale, float duration,
                            Ease ease, bool playAtOnce) {
    return Appear(target, glm::vec3(startScale), glm::vec3(finishScale), duration, ease, playAtOnce);
}

// Scale and alpha share the same numbers, 0 to 1 for appearing and 1 to 0 for the reverse, so the
// target's own scale is not taken into account.
Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, float duration, bool appear) {
    const float from = appear ? 0.f : 1.f;
    const float to = appear ? 1.f : 0.f;
    Sequence seq = ScaleFade(target, glm::vec3(from), glm::vec3(to), from, to, duration);
    // Completion does not kill this sequence, so it can be played again; the holder kills it when
    // done, or the target's lifetime ends it.
    seq.SetAutoKill(false);
    return seq;
}

// `finish` serves as both alpha and uniform scale: 0.5 ends half transparent at half size. An
// empty `start` leaves both to begin from what the target has.
Sequence GetScaleFadeAnim(engine::ui::CanvasGroup& target, float finish, float duration, std::optional<float> start,
                          Ease ease) {
    std::optional<glm::vec3> startScale;
    if (start) startScale = glm::vec3(*start);
    Sequence seq = ScaleFade(target, startScale, glm::vec3(finish), start, finish, duration);
    seq.SetEase(ease).SetAutoKill(false);
    return seq;
}

// Wobbles for 0.2 s and returns to the scale found at the call, so call it while the object is at
// rest. A scale of (2, 2, 1) goes to (1.9, 2.02, 1), then (2.1, 1.8, 1), back to the first and
// home.
Sequence OnSelectAnimation(engine::Transform& rect) {
    const glm::vec3 s = rect.LocalScale();
    Sequence seq = TweenEngine::Default().CreateSequence();
    seq.Append(engine::DOScale(rect, {0.95f * s.x, 1.01f * s.y, s.z}, 0.05f));
    seq.Append(engine::DOScale(rect, {1.05f * s.x, 0.9f * s.y, s.z}, 0.05f));
    seq.Append(engine::DOScale(rect, {0.95f * s.x, 1.01f * s.y, s.z}, 0.05f));
    seq.Append(engine::DOScale(rect, s, 0.05f));
    seq.SetLink(rect.GetGameObject().Lifetime());
    return seq;
}

Sequence OnSelectAnimation(engine::GameObject& object) { return OnSelectAnimation(object.GetTransform()); }

foundation::Promise<void> SetAlphaTween(engine::Component* component, float alpha, float dur) {
    if (!component) return foundation::Promise<void>::Resolved();
    return SetAlphaTween(&component->GetGameObject(), alpha, dur);
}

// Fades images, texts, sprites and skeletons below the object, each with a tween of its own from
// its current alpha. Colour channels other than alpha come from the present colour at each step.
foundation::Promise<void> SetAlphaTween(engine::GameObject* object, float alpha, float dur) {
    if (!object || object->IsDestroying()) return foundation::Promise<void>::Resolved();
    // The tweens are tied to the root object, so its end stops the fades of all children; the
    // handles cover a child that goes earlier.
    const foundation::LifetimeHandle link = object->Lifetime();
    int found = 0;
    auto fade = [&](auto getter, auto setter) {
        ++found;
        TweenEngine::Default().To<float>(std::move(getter), std::move(setter), alpha, dur).SetLink(link);
    };
    for (engine::ui::Graphic* g : object->GetComponentsInChildren<engine::ui::Graphic>()) {
        // Graphics that are neither image nor text are passed over and do not raise the count.
        if (!dynamic_cast<engine::ui::Image*>(g) && !dynamic_cast<engine::ui::Text*>(g)) continue;
        engine::Handle<engine::ui::Graphic> h(g);
        fade([h] { return h.Get() ? h.Get()->GetColor().a : 0.f; },
             [h](float a) {
                 if (auto* x = h.Get()) x->SetColor(ColorUtils::SetAlpha(x->GetColor(), a));
             });
    }
    for (engine::SpriteRenderer* r : object->GetComponentsInChildren<engine::SpriteRenderer>()) {
        engine::Handle<engine::SpriteRenderer> h(r);
        fade([h] { return h.Get() ? h.Get()->GetColor().a : 0.f; },
             [h](float a) {
                 if (auto* x = h.Get()) x->SetColor(ColorUtils::SetAlpha(x->GetColor(), a));
             });
    }
    for (engine::SkeletonGraphic* s : object->GetComponentsInChildren<engine::SkeletonGraphic>()) {
        engine::Handle<engine::SkeletonGraphic> h(s);
        fade([h] { return h.Get() ? h.Get()->Skeleton().GetColor().a : 0.f; },
             [h](float a) {
                 if (auto* x = h.Get()) x->Skeleton().SetColor(ColorUtils::SetAlpha(x->Skeleton().GetColor(), a));
             });
    }
    // With nothing to fade, the object is switched at once: alpha 0 hides it, 0.3 shows it. When
    // something does fade, the active flag stays as it was, even at alpha 0.
    if (found == 0) {
        object->SetActive(alpha > 0.f);
        return foundation::Promise<void>::Resolved();
    }
    // The wait is made from `dur` alone and not from the tweens, which nobody outside can reach.
    return PromiseUtils::WaitPromise(dur, false);
}

// Three equal parts: wide and low, narrow and high, then back to the scale at the call. With scale
// 1, magnitude 0.2 and 0.3 s, it passes (1.2, 0.8) at 0.1 s and (0.8, 1.2) at 0.2 s.
Sequence BounceSequence(engine::Transform& t, float duration, float magnitude) {
    const glm::vec3 s = t.LocalScale();
    const float d = duration / 3.f;
    Sequence seq = TweenEngine::Default().CreateSequence();
    seq.Append(engine::DOScale(t, {(1 + magnitude) * s.x, (1 - magnitude) * s.y, s.z}, d).SetEase(Ease::OutCubic));
    seq.Append(engine::DOScale(t, {(1 - magnitude) * s.x, (1 + magnitude) * s.y, s.z}, d).SetEase(Ease::InCubic));
    seq.Append(engine::DOScale(t, s, d).SetEase(Ease::OutCubic));
    seq.SetLink(t.GetGameObject().Lifetime());
    return seq;
}

Sequence FlashImageTween(engine::ui::Image& img, float duration, bool instantFlash, Ease ease) {
    // The flash writes a material parameter: the image gets a copy of its own first, so
    // the other images sharing the material do not flash with it.
    auto own = img.GetMaterial() ? std::make_shared<engine::ui::Material>(*img.GetMaterial())
                                 : std::make_shared<engine::ui::Material>("UI/Default");
    img.SetMaterial(own);
    const float h = duration / 2.f;
    // The closures hold the copy weakly, so the tween does not keep a material alive that the
    // image has dropped.
    std::weak_ptr<engine::ui::Material> weak = own;
    auto get = [weak] {
        auto m = weak.lock();
        return m ? m->GetFloat("_Flash") : 0.f;
    };
    auto set = [weak](float v) {
        if (auto m = weak.lock()) m->SetFloat("_Flash", v);
    };
    Sequence seq = TweenEngine::Default().CreateSequence();
    // Both forms last `duration`. For 0.4 s the instant one jumps to 1, holds 0.2 s and falls for
    // 0.2 s; the other spends the first 0.2 s rising.
    if (instantFlash) {
        seq.Append(TweenEngine::Default().To<float>(get, set, 1.f, 0.f));
        seq.AppendInterval(h);
    } else {
        seq.Append(TweenEngine::Default().To<float>(get, set, 1.f, h));
    }
    seq.Append(TweenEngine::Default().To<float>(get, set, 0.f, h));
    seq.SetLink(img.GetGameObject().Lifetime()).SetEase(ease);
    return seq;
}

// Reads the goal's position at each step, so the end of the curve follows a moving goal. If the
// goal goes, the target stays where it was while the tween runs out.
Tween Bezier2TweenTransform(engine::Transform& target, const glm::vec3& startPos, const glm::vec3& control,
                            engine::Transform* targetTransform, float duration, Ease ease) {
    engine::Handle<engine::Transform> self(&target);
    engine::Handle<engine::Transform> goal(targetTransform);
    Tween tween = TweenEngine::Default().Float(0.f, 1.f, duration, [self, goal, startPos, control](float u) {
        engine::Transform* t = self.Get();
        engine::Transform* g = goal.Get();
        if (!t || !g) return;
        t->SetPosition(Bezier2(startPos, control, g->Position(), u));
    });
    // The late step lets the goal's ordinary movement of the frame come first, so the flight aims
    // at where it is now.
    tween.SetEase(ease).SetUpdate(foundation::UpdateType::Late).SetLink(target.GetGameObject().Lifetime());
    return tween;
}

Tween Bezier2Tween(engine::Transform& target, const glm::vec3& control, const glm::vec3& posEnd, float duration,
                   bool global, Ease ease) {
    // Taken at the call and not when the tween begins to play, so a delayed flight still starts
    // from here. `control` and `posEnd` must be in the space that `global` selects.
    const glm::vec3 start = global ? target.Position() : target.LocalPosition();
    return Bezier2Tween(target, start, control, posEnd, duration, global, ease);
}

Tween Bezier2Tween(engine::Transform& target, const glm::vec3& start, const glm::vec3& control, const glm::vec3& posEnd,
                   float duration, bool global, Ease ease) {
    return Flight(
        target, global, [start, control, posEnd](float u) { return Bezier2(start, control, posEnd, u); }, duration,
        ease);
}

Tween Bezier3Tween(engine::Transform& target, const glm::vec3& control1, const glm::vec3& control2,
                   const glm::vec3& posEnd, float duration, bool global, Ease ease) {
    // As in the two-point form, the start is fixed now and read in the same space Flight will
    // write to.
    const glm::vec3 start = global ? target.Position() : target.LocalPosition();
    return Bezier3Tween(target, start, control1, control2, posEnd, duration, global, ease);
}

Tween Bezier3Tween(engine::Transform& target, const glm::vec3& start, const glm::vec3& control1,
                   const glm::vec3& control2, const glm::vec3& posEnd, float duration, bool global, Ease ease) {
    // The points are captured by value, so the path stays fixed for the whole flight, unlike
    // Bezier2TweenTransform.
    return Flight(
        target, global,
        [start, control1, control2, posEnd](float u) { return Bezier3(start, control1, control2, posEnd, u); },
        duration, ease);
}

} // namespace game::TweenUtils
