#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

/// Plays a list of named animations through the object's controller each time the
/// object is shown, after an optional delay during which it stays transparent.
class AnimationHelper : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("start_delay", &AnimationHelper::_startDelay);
        d.Field("loop_end_animation", &AnimationHelper::_loopEndAnimation);
        d.Field("animations", &AnimationHelper::_animations);
    }

    void SetStartDelay(float seconds) { _startDelay = seconds; }
    void SetLoopEndAnimation(bool loop) { _loopEndAnimation = loop; }
    void SetAnimations(std::vector<std::string> names) { _animations = std::move(names); }

    std::string_view TypeName() const override { return "AnimationHelper"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void PlayAll();

    float _startDelay = 0.f;
    bool _loopEndAnimation = true;
    std::vector<std::string> _animations;
    engine::Handle<AbstractAnimationController> _animator;
};

/// Plays its list when the object is shown: every entry once, the last one looping.
class CustomAnimationController : public engine::Component {
public:
    static void Describe(auto& d) { d.Field("animations", &CustomAnimationController::_animations); }

    /// Takes effect when the object is next woken or shown.
    void SetAnimations(std::vector<std::string> names);
    AbstractAnimationController* Controller() const { return _animationController.Get(); }

    std::string_view TypeName() const override { return "CustomAnimationController"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<std::string> _animations;
    std::vector<AnimationData> _animationDatas;
    engine::Handle<AbstractAnimationController> _animationController;
};

/// The animation components for template and scene files.
void RegisterAnimationComponents();

} // namespace game
