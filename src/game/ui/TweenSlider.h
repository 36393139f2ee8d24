/*
 * Links a real value, a shown value, a slider and an optional text through reactive subscriptions.
 * Set writes RealValue; the subscription made in OnAwake passes it to the virtual UpdateDisplay,
 * which decides how DisplayValue gets there, and DisplayValue in turn drives the text. Update
 * compares the two values to keep IsMoving current. The float version overrides UpdateDisplay with
 * a tween held in changeTween, which the base can kill for an instant change or on destruction.
 */
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/log/LogSink.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/tween/Ease.h"
#include "foundation/tween/Tween.h"

namespace game {

/// A progress bar whose shown value (`DisplayValue`) follows the real one (`RealValue`).
/// The base shows the real value at once; derived sliders glide.
template <class T>
class TweenSlider : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("text", &TweenSlider::text);
        d.Field("time_display_update", &TweenSlider::TIME_DISPLAY_UPDATE);
    }

    foundation::ReactiveProperty<T> DisplayValue{};
    foundation::ReactiveProperty<T> RealValue{};
    foundation::ReactiveProperty<bool> IsMoving{false};
    float TIME_DISPLAY_UPDATE = 1.0f;  // seconds of one glide

    virtual void Init(T /*min*/, T /*max*/, T /*current*/) {}
    /// Aims at `value`; `instant` shows it at once.
    virtual void Set(T value, bool instant) {
        // Goes first because its subscriber may start a glide. The instant branch then kills that
        // glide and writes the value; killing beforehand would let a new glide start afterwards.
        RealValue.SetValue(value);
        // Raised now instead of at the next Update. If the values are already equal, that Update
        // lowers it again.
        if (!instant) IsMoving.SetValue(true);
        if (instant) {
            if (changeTween.IsActive()) changeTween.Kill();
            DisplayValue.SetValue(value);
        }
    }
    // Moves the value display to another text: the old subscription ends first, and null leaves
    // the slider without a text.
    void SetupText(engine::ui::Text* textComponent) {
        textUpdateSub.Dispose();
        text = engine::Handle<engine::ui::Text>(textComponent);
        if (!textComponent) return;
        engine::Handle<TweenSlider> self(this);
        textUpdateSub = DisplayValue.Subscribe([self](const T& v) {
            if (TweenSlider* s = self.Get()) s->UpdateText(v);
        });
        // Ends the subscription with the text object, which may go before the slider does.
        foundation::AddTo(textUpdateSub, textComponent->Lifetime());
    }
    bool HasText() const { return text.IsValid(); }
    // The first 30% of a glide, in seconds: 0.3 for the default 1.0.
    float TIME_DISPLAY_UPDATE_STARTED() const { return TIME_DISPLAY_UPDATE * 0.3f; }
    engine::ui::Slider* SliderComponent() const { return slider.Get(); }

protected:
    void Awake() override { OnAwake(); }
    void Update() override { IsMovingUpdate(); }
    void OnDestroy() override {
        if (changeTween.IsActive()) changeTween.Kill();
        textUpdateSub.Dispose();
        realSub.Dispose();
    }

    // Writes IsMoving only when it has to change, comparing the values exactly.
    virtual void IsMovingUpdate() {
        const bool same = DisplayValue.Value() == RealValue.Value();
        if (IsMoving.Value() && same) IsMoving.SetValue(false);
        else if (!IsMoving.Value() && !same) IsMoving.SetValue(true);
    }
    // An override must call this one, as it finds the slider and connects RealValue to
    // UpdateDisplay; without it Set would change the real value and a gliding display would not
    // start.
    virtual void OnAwake() {
        slider = engine::Handle<engine::ui::Slider>(GetGameObject().template GetComponent<engine::ui::Slider>());
        if (!slider.IsValid())
            foundation::LogSink::Error(GetGameObject().Name() + " has no slider for ValueSlider component");
        engine::Handle<TweenSlider> self(this);
        realSub = RealValue.Subscribe([self](const T& v) {
            if (TweenSlider* s = self.Get()) s->UpdateDisplay(v);
        });
        // Connects a text that the handle already holds; with none this does nothing more.
        SetupText(text.Get());
    }
    // The point where derived sliders replace the immediate copy with a glide.
    virtual void UpdateDisplay(T value) { DisplayValue.SetValue(value); }
    virtual void UpdateText(T value) {
        if (engine::ui::Text* t = text.Get()) {
            std::ostringstream out;
            out << value;
            t->SetText(out.str());
        }
    }

    engine::Handle<engine::ui::Text> text;
    foundation::Disposable textUpdateSub;
    foundation::Disposable realSub;
    T maxValue{};
    T minValue{};
    engine::Handle<engine::ui::Slider> slider;
    // The running glide, if there is one. The base starts none itself but kills it in Set and
    // OnDestroy.
    foundation::Tween changeTween;
};

/// A float progress bar whose shown value glides to the real one in `TIME_DISPLAY_UPDATE`
/// seconds; a glide interrupted early goes on without a second slow start.
class TweenSliderFloat : public TweenSlider<float> {
public:
    static void Describe(auto& d) {
        TweenSlider<float>::Describe(d);
        d.Field("text_as_percent", &TweenSliderFloat::TextAsPercent);
    }

    bool TextAsPercent = false;

    /// Settles when the current glide ends (completed or cut short).
    foundation::Promise<void> TweenPromise() const;
    void SetupValues(float min, float max);
    // A given easing overrides the automatic choice from the next glide on; an empty one brings
    // that choice back.
    void SetEasing(std::optional<foundation::Ease> ease) { _choosedEasing = ease; }
    /// The easing of the last glide started.
    foundation::Ease LastEasing() const { return _lastEasing; }
    /// The value text: "46%" or "3.00".
    static std::string FormatValue(float value, bool asPercent);

    std::string_view TypeName() const override { return "TweenSliderFloat"; }

protected:
    void IsMovingUpdate() override;
    void OnAwake() override;
    void UpdateDisplay(float value) override;
    void UpdateText(float value) override;
    void OnDestroy() override;

private:
    // Empty until the first UpdateDisplay; TweenPromise answers with a resolved promise until
    // then.
    std::optional<foundation::Promise<void>> _tweenPromise;
    std::optional<foundation::Ease> _choosedEasing;
    foundation::Ease _lastEasing = foundation::Ease::InOutCubic;
    // Seconds the latest glide has run, reset at each start; it decides whether an interruption
    // came early.
    float _glideElapsed = 0;
    foundation::Disposable _sliderSub;
};

/// Plays particles while the slider on the same object glides.
class ParticlesForTweenSlider : public engine::Component {
public:
    // In the slider's own units, not a share of its range: on a 0..1 bar it is 1%, on a 0..100 bar
    // 0.01%.
    static constexpr float MIN_DISTANCE = 0.01f;

    static void Describe(auto& d) { d.Field("particles", &ParticlesForTweenSlider::particles); }

    void SetParticles(engine::ParticleSystem* p) { particles = engine::Handle<engine::ParticleSystem>(p); }
    std::string_view TypeName() const override { return "ParticlesForTweenSlider"; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::ParticleSystem> particles;
    engine::Handle<TweenSliderFloat> Slider;
};

} // namespace game
