/*
 * Glides a float slider's shown value to its real one and lets particles play while the two
 * differ. A change of RealValue reaches UpdateDisplay, which starts a tween; its steps write
 * DisplayValue, and subscribers of that move the bar and the text. Each change gets its own
 * promise, settled when its glide completes or is cut short.
 */
#include "game/ui/TweenSlider.h"

#include <cmath>
#include <cstdio>

#include "foundation/tween/TweenEngine.h"

namespace game {

namespace {
void ResolvePending(std::optional<foundation::Promise<void>>& promise) {
    if (promise && promise->IsPending()) promise->Resolve();
}
} // namespace

foundation::Promise<void> TweenSliderFloat::TweenPromise() const {
    return _tweenPromise ? *_tweenPromise : foundation::Promise<void>::Resolved();
}

void TweenSliderFloat::SetupValues(float min, float max) {
    minValue = min;
    maxValue = max;
    // Looks the slider up itself, so it also works before OnAwake has filled the handle.
    if (!slider.IsValid()) slider = engine::Handle<engine::ui::Slider>(GetGameObject().GetComponent<engine::ui::Slider>());
    if (engine::ui::Slider* s = slider.Get()) {
        s->SetMinValue(min);
        s->SetMaxValue(max);
    }
}

void TweenSliderFloat::IsMovingUpdate() { IsMoving.SetValue(DisplayValue.Value() != RealValue.Value()); }

void TweenSliderFloat::OnAwake() {
    TweenSlider<float>::OnAwake();
    engine::Handle<TweenSliderFloat> self(this);
    _sliderSub = DisplayValue.Subscribe([self](const float& v) {
        TweenSliderFloat* s = self.Get();
        if (engine::ui::Slider* bar = s ? s->slider.Get() : nullptr) bar->SetValue(v);
    });
}

void TweenSliderFloat::OnDestroy() {
    _sliderSub.Dispose();
    TweenSlider<float>::OnDestroy();
    // Runs after the base has killed the tween, so nobody is left waiting on a glide that cannot
    // finish.
    ResolvePending(_tweenPromise);
}

void TweenSliderFloat::UpdateDisplay(float value) {
    if (DisplayValue.Value() == value) {
        DisplayValue.SetValue(value);
        ResolvePending(_tweenPromise);
        _tweenPromise = foundation::Promise<void>();
        _tweenPromise->Resolve();
        return;
    }
    // A glide cut short in its first part goes on without a second slow start.
    foundation::Ease ease = foundation::Ease::InOutCubic;
    // Must be read before the kill below. With a 1 s glide the limit is 0.3 s: cut at 0.2 s the
    // next glide uses OutCubic, cut at 0.5 s InOutCubic.
    if (changeTween.IsActive() && _glideElapsed <= TIME_DISPLAY_UPDATE_STARTED()) ease = foundation::Ease::OutCubic;
    ResolvePending(_tweenPromise);
    foundation::Promise<void> promise;
    _tweenPromise = promise;
    // The old tween's callback holds the old promise, already resolved above, so this kill cannot
    // settle the new one.
    if (changeTween.IsActive()) changeTween.Kill();
    if (!IsAlive()) {
        promise.Resolve();
        return;
    }
    _lastEasing = _choosedEasing.value_or(ease);
    _glideElapsed = 0;
    const float from = DisplayValue.Value();
    const float duration = TIME_DISPLAY_UPDATE;
    const foundation::Ease glideEase = _lastEasing;
    engine::Handle<TweenSliderFloat> self(this);
    // Bound to both completion and kill; the pending check makes a second call harmless.
    auto settle = [promise]() mutable {
        if (promise.IsPending()) promise.Resolve();
    };
    // Stepped on elapsed time so that an interruption knows how far the glide has come.
    changeTween = foundation::TweenEngine::Default().Float(0.f, duration, duration, [self, from, value, duration,
                                                                                      glideEase](float t) {
        TweenSliderFloat* s = self.Get();
        if (!s) return;
        s->_glideElapsed = t;
        // The tween itself is linear, so t is elapsed seconds and the easing is applied here. From
        // 2 to 6, an eased k of 0.5 shows 4; a zero duration goes straight to the target.
        const float k = duration > 0 ? foundation::EaseValue(glideEase, t / duration) : 1.f;
        s->DisplayValue.SetValue(from + (value - from) * k);
    });
    changeTween.SetEase(foundation::Ease::Linear).SetLink(GetGameObject().Lifetime()).OnComplete(settle).OnKill(settle);
}

std::string TweenSliderFloat::FormatValue(float value, bool asPercent) {
    char buffer[64];
    if (asPercent) {
        // Rounds halves away from zero before printing: 0.125 becomes 12.5, then "13%".
        std::snprintf(buffer, sizeof buffer, "%.0f%%", std::round(static_cast<double>(value) * 100.0));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    }
    return buffer;
}

void TweenSliderFloat::UpdateText(float value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(FormatValue(value, TextAsPercent));
}

void ParticlesForTweenSlider::Awake() {
    Slider = engine::Handle<TweenSliderFloat>(GetGameObject().GetComponent<TweenSliderFloat>());
    if (engine::ParticleSystem* p = particles.Get()) {
        p->GetGameObject().SetActive(true);
        p->Stop(true);
        p->Clear();
    }
}

void ParticlesForTweenSlider::Update() {
    engine::ParticleSystem* p = particles.Get();
    TweenSliderFloat* s = Slider.Get();
    if (!p || !s) return;
    // The tolerance stops the particles slightly before the values meet, in the slow tail of a
    // glide.
    if (std::fabs(s->DisplayValue.Value() - s->RealValue.Value()) > MIN_DISTANCE) {
        if (!p->IsPlaying()) p->Play();
    } else if (p->IsPlaying()) {
        p->Stop();
    }
}

} // namespace game
