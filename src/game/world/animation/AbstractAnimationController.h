#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "foundation/math/Color.h"
#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"
#include "game/world/animation/AnimationData.h"

namespace game {

/// One way to play animations whatever drives an object: the engine's animator, a world
/// or interface skeleton, or nothing (a plain sprite). `Play` with `loop` false returns a
/// promise that resolves at the animation's end, when another `Play` replaces it, or when
/// the controller is destroyed; it never rejects. Main thread only.
class AbstractAnimationController : public engine::Component {
public:
    using Promise = foundation::Promise<void>;

    virtual bool PlayOnInvisible() const = 0;
    virtual void SetPlayOnInvisible(bool value) = 0;
    /// Plays the list one after the other; with `loopLast` the last one loops and the
    /// promise resolves once it has started.
    virtual Promise PlaySequence(const std::vector<AnimationData>& animations, bool loopLast);
    virtual void SetChildVisible(const std::string& boneName, bool visible) = 0;
    virtual void SetChildVisibleByPattern(const std::string& boneNamePattern, bool visible) = 0;
    /// (0, 0) when there is no such bone or child.
    virtual glm::vec2 GetBoneLocalPosition(const std::string& boneName) const = 0;
    virtual bool HasBone(const std::string& boneName) const = 0;
    virtual Promise Play(const AnimationRef& animation, bool loop) = 0;
    /// Normalized time in the current animation: 0 start, 1 end.
    virtual void GoToTime(float val) = 0;
    virtual void StopOnTime(float val) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool HasAnimation(const AnimationRef& animation) const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    /// The transparency last set, 0 to 1; 1 at first.
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    virtual void SetColor(const foundation::Color& color) = 0;
    virtual void SetTrigger(const AnimationData& trigger) = 0;
    virtual void SetInteger(const AnimationData& name, std::int32_t value) = 0;
    virtual void SetFloat(const AnimationData& name, float value) = 0;
    virtual void SetBoolean(const AnimationData& name, bool value) = 0;
    virtual Promise OnCompleteCurrentAnimation() = 0;
    /// Adds the skin `value` to the pending set under `customName` (`value` when empty).
    virtual void AddSkin(const std::string& value, const std::string& customName = {}) = 0;
    virtual void RemoveSkin(const std::string& value) = 0;
    virtual void ClearSkin() = 0;
    /// Shows the pending skin set on the object.
    virtual void UpdateSkin() = 0;
    /// Empty when the object has none (or nothing is bound).
    virtual std::vector<std::string> GetAnimations() const = 0;
    virtual bool HasSkin(const std::string& skinName) const;

    void GoToRandomTime();
    /// `Alpha` from its current value to `endAlpha`, killed with the object.
    foundation::Tween AlphaTween(float endAlpha, float duration);

    const AnimationRef& CurrentPlayingAnimation() const { return _currentPlayingAnimation; }
    const AnimationRef& LastPlayingAnimation() const { return _lastPlayingAnimation; }
    const AnimationRef& LastPlayedAnimation() const { return _lastPlayedAnimation; }
    /// What the last `Play` returned; none before the first.
    const std::optional<Promise>& CurrentPlayAnimationPromise() const { return _currentPlayAnimationPromise; }

protected:
    /// Sets the current animation and remembers a present one as the last played.
    void SetCurrentPlayingAnimation(const AnimationRef& animation);
    /// Clears the current animation, the last played one stays.
    void ClearCurrentPlayingAnimation() { _currentPlayingAnimation.reset(); }
    void SetLastPlayingAnimation(const AnimationRef& animation) { _lastPlayingAnimation = animation; }
    bool IsPlayPending() const { return _currentPlayAnimationPromise && _currentPlayAnimationPromise->IsPending(); }
    /// Resolves the pending play promise, if any.
    void ResolvePlayPromise();
    Promise StoreResolvedPlayPromise();
    Promise StorePendingPlayPromise();

    /// Flows waiting for an animation go on when its object disappears.
    void OnDestroy() override;

private:
    AnimationRef _currentPlayingAnimation;
    AnimationRef _lastPlayingAnimation;
    AnimationRef _lastPlayedAnimation;
    std::optional<Promise> _currentPlayAnimationPromise;
};

} // namespace game
