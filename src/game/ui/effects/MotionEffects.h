#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/tween/Ease.h"
#include "foundation/tween/Tween.h"

namespace engine {
class Animator;
}

namespace game {

/// Plays the animator's "Open" state when the object appears, optionally after a delay
/// at scale 0, then switches the animator off so the object rests in the last pose.
class ElementAppearAnim : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("AnimateAppearence", &ElementAppearAnim::AnimateAppearence);
        d.Field("Delay", &ElementAppearAnim::Delay);
        d.Field("AnimateOnEnable", &ElementAppearAnim::AnimateOnEnable);
    }

    bool AnimateAppearence = true;
    float Delay = 0.f;
    bool AnimateOnEnable = false;

    std::string_view TypeName() const override { return "ElementAppearAnim"; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void Appear();
    void Play();

    engine::Handle<engine::Animator> _animator;
};

/// Swings the object about its parent's origin: the local y between ± the vertical
/// amplitude and the local x between ± the horizontal one.
class IconWiggler : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("horizontalAmplitude", &IconWiggler::horizontalAmplitude);
        d.Field("verticalAmplitude", &IconWiggler::verticalAmplitude);
        d.Field("horizontalTime", &IconWiggler::horizontalTime);
        d.Field("verticalTime", &IconWiggler::verticalTime);
        d.Field("delay", &IconWiggler::delay);
    }
    float horizontalAmplitude = 5.f;
    float verticalAmplitude = 10.f;
    float horizontalTime = 1.f;
    float verticalTime = 2.f;
    float delay = 0.f;
    foundation::Ease needEasing = foundation::Ease::OutSine;

    void Play() { _isStopped = false; }
    void Stop();
    std::string_view TypeName() const override { return "IconWiggler"; }

protected:
    void Update() override;
    /// The vertical ease (none: the tween engine's default) and the factor of a new
    /// horizontal target.
    virtual std::optional<foundation::Ease> VerticalEase() const { return std::nullopt; }
    virtual float HorizontalFactor();

private:
    float _currentDelay = 0.f;
    foundation::Tween _horTween, _vertTween;
    bool _isStopped = false;
};

/// The same swing with the ease on both axes and the full horizontal amplitude.
class SimpleMoveAnimationSelf : public IconWiggler {
public:
    std::string_view TypeName() const override { return "SimpleMoveAnimationSelf"; }

protected:
    std::optional<foundation::Ease> VerticalEase() const override { return needEasing; }
    float HorizontalFactor() override { return 1.f; }
};

/// Wanders from point to point on (or inside) a circle about its starting place.
class IconCircleWiggler : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("Radius", &IconCircleWiggler::Radius);
        d.Field("MoveSpeed", &IconCircleWiggler::MoveSpeed);
    }

    enum class WiggleType { OnCircle = 0, InsideCircle = 1 };

    float Radius = 10.f;
    float MoveSpeed = 20.f;
    WiggleType Wiggle = WiggleType::OnCircle;
    foundation::Ease Ease = foundation::Ease::Linear;

    void ResetLocalPos();
    glm::vec3 LastPoint() const { return _lastPoint; }
    std::string_view TypeName() const override { return "IconCircleWiggler"; }

protected:
    void Start() override;
    void Update() override;

private:
    void NewMove();

    glm::vec2 _initialLocalPos{0.f};
    glm::vec3 _lastPoint{0.f};
    foundation::Tween _moveTween;
};

/// Pulses the scale between two values while the object is shown.
class BlinkScaleTweener : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("scaleStart", &BlinkScaleTweener::scaleStart);
        d.Field("scaleEnd", &BlinkScaleTweener::scaleEnd);
        d.Field("time", &BlinkScaleTweener::time);
    }

    glm::vec3 scaleStart{1.f, 1.f, 1.f};
    glm::vec3 scaleEnd{1.5f, 1.5f, 1.5f};
    float time = 0.5f;
    foundation::Ease Ease = foundation::Ease::OutQuad;

    std::string_view TypeName() const override { return "BlinkScaleTweener"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
    foundation::Sequence _scaleTween;
};

/// Slides the rectangle in from an offset each time it is shown.
class MoveRollEffect : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("_delay", &MoveRollEffect::_delay);
        d.Field("_duration", &MoveRollEffect::_duration);
        d.Field("_startPosition", &MoveRollEffect::_startPosition);
    }

    float _delay = 0.f;
    float _duration = 0.5f;
    foundation::Ease _ease = foundation::Ease::InOutBack;
    glm::vec2 _startPosition{0.f};

    /// False while the slide runs.
    bool IsEnded() const { return _isEnded; }
    std::optional<glm::vec2> InitPosition() const { return _initPosition; }
    std::string_view TypeName() const override { return "MoveRollEffect"; }

protected:
    void OnEnable() override;

private:
    bool _isEnded = true;
    std::optional<glm::vec2> _initPosition;
    foundation::Sequence _seq;
};

/// Grows the rectangle from zero width and / or height to its size at the first frame.
class SizeRollEffect : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("_delay", &SizeRollEffect::_delay);
        d.Field("_duration", &SizeRollEffect::_duration);
        d.Field("_vertical", &SizeRollEffect::_vertical);
        d.Field("_horizontal", &SizeRollEffect::_horizontal);
    }

    float _delay = 0.f;
    float _duration = 0.5f;
    foundation::Ease _ease = foundation::Ease::InOutBack;
    bool _vertical = false;
    bool _horizontal = false;

    std::string_view TypeName() const override { return "SizeRollEffect"; }

protected:
    void Start() override;
};

/// Reveals (or hides) the element by moving the edge of its rectangular mask.
class SizeRollEffectMask : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("delay", &SizeRollEffectMask::delay);
        d.Field("duration", &SizeRollEffectMask::duration);
        d.Field("maskMoveDirection", &SizeRollEffectMask::maskMoveDirection);
        d.Field("maskMoveHide", &SizeRollEffectMask::maskMoveHide);
    }

    float delay = 0.f;
    float duration = 0.5f;
    /// None: the tween engine's default ease.
    std::optional<foundation::Ease> ease;
    /// (1, 1): the visible edge travels right and up.
    glm::vec2 maskMoveDirection{1.f, 0.f};
    bool maskMoveHide = false;

    std::string_view TypeName() const override { return "SizeRollEffectMask"; }

protected:
    void Start() override;
};

/// A tween sequence built by chained calls that restarts whenever its object is shown.
class AnimSequenceHelper : public engine::Component {
public:
    AnimSequenceHelper& InsertTween(float position, foundation::Tween tween);
    AnimSequenceHelper& InsertCallback(float position, std::function<void()> callback);
    AnimSequenceHelper& Append(foundation::Tween tween);
    AnimSequenceHelper& AppendCallback(std::function<void()> callback);
    AnimSequenceHelper& Join(foundation::Tween tween);
    AnimSequenceHelper& Done();
    foundation::Sequence Seq();

    std::string_view TypeName() const override { return "AnimSequenceHelper"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    foundation::Sequence& Ensure();
    bool Ready() const;

    foundation::Sequence _seq;
    bool _setupDone = false;
    bool _somethingAdded = false;
};

} // namespace game
