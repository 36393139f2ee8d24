/*
 * Runs the decorative motion of UI objects: appearing, swinging, wandering, pulsing, sliding and
 * unmasking. Components start tweens from Start, OnEnable or Update and leave the stepping to the
 * tween engine. Endless motion comes from chaining: the wigglers start a new tween in Update once
 * the last one is inactive, and the pulse starts itself again on completion. Delayed callbacks
 * capture handles and test them, because the object may be gone by the time they run.
 */
#include "game/ui/effects/MotionEffects.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/frame/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/ui/effects/EffectsRandom.h"

namespace game {

namespace {
engine::ui::RectTransform* RectOf(const engine::Component& c) {
    return dynamic_cast<engine::ui::RectTransform*>(&c.GetTransform());
}

// A tween of a rectangle's anchored position that never writes to a destroyed one.
foundation::Tween AnchorTo(engine::ui::RectTransform& rect, glm::vec2 end, float duration) {
    engine::Handle<engine::ui::RectTransform> h(&rect);
    return foundation::TweenEngine::Default()
        .To<glm::vec2>([h] { return h ? h->AnchoredPosition() : glm::vec2(0.f); },
                       [h](glm::vec2 v) {
                           if (h) h->SetAnchoredPosition(v);
                       },
                       end, duration)
        .SetLink(rect.GetGameObject().Lifetime());
}
} // namespace

// ---- ElementAppearAnim ----

void ElementAppearAnim::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    if (_animator && !AnimateAppearence) _animator->SetEnabled(false);
}

void ElementAppearAnim::Start() {
    // Start and OnEnable test the flag in opposite senses, so the first showing calls Appear once,
    // not twice. With the flag set, each later enabling calls it again.
    if (!AnimateOnEnable) Appear();
}

void ElementAppearAnim::OnEnable() {
    if (AnimateOnEnable) Appear();
}

void ElementAppearAnim::Appear() {
    if (!_animator || !AnimateAppearence) return;
    if (Delay <= 0.f) {
        Play();
        return;
    }
    // The animator goes off first so that it cannot write over the zero scale during the wait. The
    // callback sets the scale to 1, not to the value held before.
    _animator->SetEnabled(false);
    GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    engine::Handle<ElementAppearAnim> self(this);
    // Linked to this component: when it goes first nothing runs.
    Utils::Wait(Delay, Lifetime(), false).Then([self] {
        if (!self) return;
        self->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
        if (self->_animator) self->_animator->SetEnabled(true);
        self->Play();
    });
}

void ElementAppearAnim::Play() {
    // The callback holds the animator's handle instead of this, so it still works if the component
    // is destroyed while the state plays.
    engine::Handle<engine::Animator> animator = _animator;
    Utils::PlayAnimation(animator.Get(), "Open").Then([animator] {
        if (animator) animator->SetEnabled(false);
    });
}

// ---- IconWiggler / SimpleMoveAnimationSelf ----

void IconWiggler::Stop() {
    _isStopped = true;
    _horTween.Kill();
    _vertTween.Kill();
}

float IconWiggler::HorizontalFactor() { return EffectsRandom().Range(0.f, 1.f); }

void IconWiggler::Update() {
    // This test comes before the stop flag, so the delay also runs down while stopped. It is never
    // reset: Play after Stop resumes without a new wait.
    if (_currentDelay < delay) {
        _currentDelay += GetTime().DeltaTime();
        return;
    }
    if (_isStopped) return;
    engine::Transform& t = GetTransform();
    if (!_vertTween.IsActive()) {
        _vertTween.Kill();
        // The target lies across the origin from the present position: from y = 3 with amplitude
        // 10 it is -10, and from there +10. Zero counts as positive, so a centred object first
        // heads for -10.
        const float y = t.LocalPosition().y >= 0.f ? -verticalAmplitude : verticalAmplitude;
        _vertTween = engine::DOLocalMoveY(t, y, verticalTime);
        if (auto ease = VerticalEase()) _vertTween.SetEase(*ease);
    }
    // The axes restart independently, since their times may differ. From x = 5 with amplitude 5
    // and a factor of 0.4 the next target is -2.
    if (!_horTween.IsActive()) {
        _horTween.Kill();
        const float x = t.LocalPosition().x >= 0.f ? -horizontalAmplitude : horizontalAmplitude;
        _horTween = engine::DOLocalMoveX(t, x * HorizontalFactor(), horizontalTime).SetEase(needEasing);
    }
}

// ---- IconCircleWiggler ----

void IconCircleWiggler::Start() { ResetLocalPos(); }

// The centre of the wandering is the position at this moment. After moving the object elsewhere,
// call this again, or the next targets still lie around the old centre.
void IconCircleWiggler::ResetLocalPos() {
    const glm::vec3 p = GetTransform().LocalPosition();
    _initialLocalPos = {p.x, p.y};
}

void IconCircleWiggler::Update() {
    // The position test also catches a tween that has reached its point but still counts as
    // active.
    if (!_moveTween.IsActive() || GetTransform().LocalPosition() == _lastPoint) NewMove();
}

void IconCircleWiggler::NewMove() {
    // The speed is a divisor below. As Update keeps asking, motion begins once the speed becomes
    // nonzero.
    if (MoveSpeed == 0.f) return;
    _moveTween.Kill();
    glm::vec2 offset;
    switch (Wiggle) {
    case WiggleType::OnCircle: {
        const float angle = EffectsRandom().Range(0.f, 2.f * std::numbers::pi_v<float>);
        offset = glm::vec2(std::cos(angle), std::sin(angle)) * Radius;
        break;
    }
    case WiggleType::InsideCircle: {
        // Uniform over the disc: the square root keeps the centre from crowding.
        const float angle = EffectsRandom().Range(0.f, 2.f * std::numbers::pi_v<float>);
        // A draw of 0.25 gives half the radius: a quarter of the points fall in the inner disc
        // that holds a quarter of the area.
        const float r = std::sqrt(EffectsRandom().Range(0.f, 1.f));
        offset = glm::vec2(std::cos(angle), std::sin(angle)) * r * Radius;
        break;
    }
    default:
        throw std::out_of_range("IconCircleWiggler: unknown wiggle type");
    }
    const glm::vec2 target = _initialLocalPos + offset;
    _lastPoint = {target.x, target.y, 0.f};
    const glm::vec3 here = GetTransform().LocalPosition();
    const float distance = glm::length(glm::vec2(here.x, here.y) - target);
    // The time follows from the distance, which keeps the average speed constant: 10 units at
    // speed 20 take 0.5. The sign of the speed has no effect.
    _moveTween = engine::DOLocalMove(GetTransform(), _lastPoint, distance / std::abs(MoveSpeed)).SetEase(Ease);
}

// ---- BlinkScaleTweener ----

void BlinkScaleTweener::OnEnable() {
    // OnDisable can cut a pulse anywhere, so each showing begins again from the start scale.
    GetTransform().SetLocalScale(scaleStart);
    Pulse();
}

void BlinkScaleTweener::OnDisable() { _scaleTween.Kill(); }

// Plays one swell and one return, 2 * time in all, then calls itself. Building a new sequence for
// each pulse lets changed scales, time or ease take effect from the next one.
void BlinkScaleTweener::Pulse() {
    _scaleTween.Kill();
    engine::Handle<BlinkScaleTweener> self(this);
    _scaleTween = foundation::TweenEngine::Default().CreateSequence();
    _scaleTween.Append(engine::DOScale(GetTransform(), scaleEnd, time).SetEase(Ease))
        .Append(engine::DOScale(GetTransform(), scaleStart, time).SetEase(Ease))
        .SetLink(GetGameObject().Lifetime())
        .OnComplete([self] {
            if (self && self->IsActiveAndEnabled()) self->Pulse();
        });
}

// ---- MoveRollEffect ----

void MoveRollEffect::OnEnable() {
    engine::ui::RectTransform* rect = RectOf(*this);
    if (!rect) return;
    _isEnded = false;
    // Stored only once: a later enabling may find the rectangle in mid-slide, and that position
    // must not become the resting place.
    if (!_initPosition) _initPosition = rect->AnchoredPosition();
    // The kill must come before the start position is written, because the OnKill callback of a
    // running slide puts the rectangle at rest and sets _isEnded. That is why the flag is cleared
    // again afterwards.
    _seq.Kill();
    _isEnded = false;
    const glm::vec2 init = *_initPosition;
    rect->SetAnchoredPosition(init + _startPosition);
    engine::Handle<MoveRollEffect> self(this);
    engine::Handle<engine::ui::RectTransform> rh(rect);
    _seq = foundation::TweenEngine::Default().CreateSequence();
    // The resting position is restored on kill rather than on completion, so a slide that is cut
    // short also ends in place. With rest at x = 50 and an offset of -200 it runs from -150 to 50.
    _seq.AppendInterval(_delay)
        .Append(AnchorTo(*rect, init, _duration).SetEase(_ease))
        .SetLink(GetGameObject().Lifetime())
        .OnKill([self, rh, init] {
            if (rh) rh->SetAnchoredPosition(init);
            if (self) self->_isEnded = true;
        });
}

// ---- SizeRollEffect ----

void SizeRollEffect::Start() {
    engine::ui::RectTransform* rect = RectOf(*this);
    if (!rect) return;
    // The full size has to be read before the collapse, as it is the tween's end value. With only
    // _horizontal set, 200 by 80 starts as 0 by 80.
    const glm::vec2 size = rect->SizeDelta();
    glm::vec2 start = size;
    if (_horizontal) start.x = 0.f;
    if (_vertical) start.y = 0.f;
    rect->SetSizeDelta(start);
    engine::Handle<SizeRollEffect> self(this);
    engine::Handle<engine::ui::RectTransform> rh(rect);
    Utils::Wait(_delay, Lifetime(), false).Then([self, rh, size] {
        if (!self || !rh) return;
        foundation::TweenEngine::Default()
            .To<glm::vec2>([rh] { return rh ? rh->SizeDelta() : glm::vec2(0.f); },
                           [rh](glm::vec2 v) {
                               if (rh) rh->SetSizeDelta(v);
                           },
                           size, self->_duration)
            .SetEase(self->_ease)
            .SetLink(rh->GetGameObject().Lifetime());
    });
}

// ---- SizeRollEffectMask ----

void SizeRollEffectMask::Start() {
    auto* mask = GetGameObject().GetComponent<engine::ui::RectMask>();
    engine::ui::RectTransform* rect = RectOf(*this);
    if (!mask || !rect) return;
    const glm::vec3 scale = rect->LocalScale();
    const float w = rect->Size().x * scale.x;
    const float h = rect->Size().y * scale.y;
    const float dx = maskMoveDirection.x, dy = maskMoveDirection.y;
    // Left, bottom, right, top.
    const glm::vec4 reveal{dx < 0 ? w : 0.f, dy > 0 ? h : 0.f, dx > 0 ? w : 0.f, dy < 0 ? h : 0.f};
    // Padding as wide as the element hides it. For direction (1, 0) and width 200, revealing
    // shrinks the right padding from 200 to 0, while hiding grows the left padding from 0 to 200;
    // the edge travels right in both.
    const glm::vec4 hide{dx > 0 ? w : 0.f, dy < 0 ? h : 0.f, dx < 0 ? w : 0.f, dy > 0 ? h : 0.f};
    const glm::vec4 start = maskMoveHide ? glm::vec4(0.f) : reveal;
    const glm::vec4 end = maskMoveHide ? hide : glm::vec4(0.f);
    // Set before the delay, so an element to be revealed does not show in full while waiting.
    mask->SetPadding(start);
    engine::Handle<SizeRollEffectMask> self(this);
    engine::Handle<engine::ui::RectMask> mh(mask);
    foundation::TweenEngine::Default()
        .DelayedCall(
            delay,
            [self, mh, start, end] {
                if (!self || !mh) return;
                auto tween = foundation::TweenEngine::Default().Float(0.f, 1.f, self->duration, [mh, start, end](float v) {
                    // The clamp stops an overshooting ease from pushing the padding beyond its end
                    // values.
                    if (mh) mh->SetPadding(start + (end - start) * std::clamp(v, 0.f, 1.f));
                });
                if (self->ease) tween.SetEase(*self->ease);
                tween.SetLink(self->GetGameObject().Lifetime());
            },
            true)
        .SetLink(GetGameObject().Lifetime());
}

// ---- AnimSequenceHelper ----

foundation::Sequence& AnimSequenceHelper::Ensure() {
    if (!_seq.IsActive()) {
        _seq = foundation::TweenEngine::Default().CreateSequence();
        // Without auto-kill a finished sequence stays active, which Ready, Restart and Rewind
        // depend on. If it was killed, the next call builds an empty one and the earlier steps are
        // lost.
        _seq.SetAutoKill(false).SetLink(GetGameObject().Lifetime());
    }
    return _seq;
}

AnimSequenceHelper& AnimSequenceHelper::InsertTween(float position, foundation::Tween tween) {
    Ensure().Insert(position, tween);
    _somethingAdded = true;
    return *this;
}
AnimSequenceHelper& AnimSequenceHelper::InsertCallback(float position, std::function<void()> callback) {
    Ensure().InsertCallback(position, std::move(callback));
    _somethingAdded = true;
    return *this;
}
AnimSequenceHelper& AnimSequenceHelper::Append(foundation::Tween tween) {
    Ensure().Append(tween);
    _somethingAdded = true;
    return *this;
}
AnimSequenceHelper& AnimSequenceHelper::AppendCallback(std::function<void()> callback) {
    Ensure().AppendCallback(std::move(callback));
    _somethingAdded = true;
    return *this;
}
AnimSequenceHelper& AnimSequenceHelper::Join(foundation::Tween tween) {
    Ensure().Join(tween);
    _somethingAdded = true;
    return *this;
}
AnimSequenceHelper& AnimSequenceHelper::Done() {
    _setupDone = true;
    return *this;
}
// Steps added directly to the returned sequence do not set _somethingAdded, so on their own they
// do not make Ready true.
foundation::Sequence AnimSequenceHelper::Seq() { return Ensure(); }

// Showing and hiding leave the sequence alone until Done has been called and at least one step was
// added through this class.
bool AnimSequenceHelper::Ready() const { return _setupDone && _somethingAdded && _seq.IsActive(); }

void AnimSequenceHelper::OnEnable() {
    if (!Ready()) return;
    GameLogger::info("SeqRestart");
    _seq.Restart();
}

void AnimSequenceHelper::OnDisable() {
    if (!Ready()) return;
    GameLogger::info("SeqRestart");
    // Rewinding on hide puts the animated values back at their start, ready for the restart at the
    // next showing.
    _seq.Rewind();
}

} // namespace game
