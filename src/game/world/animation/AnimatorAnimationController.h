/*
 * Binds one animator to the common controller interface. Init or Awake supplies it, and play,
 * parameter and bone calls then go through its handle, with a missing animator giving an empty or
 * false answer to queries. Two disposables hold the per-frame watches, one for the end of a played
 * state and one for a change of state. Skins, tinting, child visibility and time jumps have no
 * effect here.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/animation/SkeletonComponent.h"
#include "foundation/reactive/Disposable.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

/// Drives the engine's animator: states by name hash, parameters for movement, and the
/// end of a non-looping state seen by watching the animator every frame.
class AnimatorAnimationController : public AbstractAnimationController {
public:
    ~AnimatorAnimationController() override;

    /// Binds the animator; it keeps its state when switched off.
    void Init(engine::Animator* anim);
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    bool PlayOnInvisible() const override;
    void SetPlayOnInvisible(bool value) override;
    void SetChildVisible(const std::string&, bool) override {}
    void SetChildVisibleByPattern(const std::string&, bool) override {}
    glm::vec2 GetBoneLocalPosition(const std::string& boneName) const override;
    bool HasBone(const std::string& boneName) const override;
    Promise Play(const AnimationRef& animation, bool loop) override;
    void GoToTime(float) override {}
    void StopOnTime(float) override {}
    // Switches the whole animator off; it resumes where it stood because Init makes it keep its
    // state.
    void Pause() override { SetEnabled(false); }
    void Resume() override { SetEnabled(true); }
    bool HasAnimation(const AnimationRef& animation) const override;
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    float Alpha() const override { return _alpha; }
    void SetAlpha(float value) override;
    void SetColor(const foundation::Color&) override {}
    void SetTrigger(const AnimationData& trigger) override;
    void SetInteger(const AnimationData& name, std::int32_t value) override;
    void SetFloat(const AnimationData& name, float value) override;
    void SetBoolean(const AnimationData& name, bool value) override;
    Promise OnCompleteCurrentAnimation() override;
    void AddSkin(const std::string&, const std::string& = {}) override {}
    void RemoveSkin(const std::string&) override {}
    void ClearSkin() override {}
    void UpdateSkin() override {}
    std::vector<std::string> GetAnimations() const override;

    // SetAlpha sets the animator's enabled state from this, so a fade to 0.5 also stops the
    // animation.
    bool IsAnimatorNeedToBeActive() const { return _alpha == 1.f; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // What PlayAnimationInternal hands back to Play.
    struct Started {
        // Already resolved for a loop or when nothing started; otherwise resolved by the frame
        // watch.
        Promise done;
        // False when the animator's object was inactive, so that Play does not leave the animation
        // marked as current.
        bool played;
    };
    Started PlayAnimationInternal(const AnimationData& animation, bool loop);
    // Watches for the state on layer 0 to change, whichever state follows.
    Promise OnChangeStage();
    void DisposeSubscription();
    bool AnimatorActive() const;

    // Not owned: it reads as null once the animator is gone, so each use fetches and checks it
    // again.
    engine::Handle<engine::Animator> _animator;
    float _alpha = 1.f;
    // While true, an equal transparency is skipped. SetAlpha clears it on a change and again
    // before its second pass.
    bool _alphaIsValid = true;
    // No value means the sprites have to be searched for, at first and after each switch of the
    // animator.
    std::optional<std::vector<engine::Handle<engine::SpriteRenderer>>> _renderers;
    std::optional<std::vector<engine::Handle<engine::SkeletonAnimation>>> _skeletonAnimations;
    // The end watch of the current non-looping state; each Play that starts something new disposes
    // the one before.
    foundation::Disposable _subscription;
    // The watch behind OnChangeStage, separate so that starting or ending a play leaves it
    // running.
    foundation::Disposable _stageWatch;
};

} // namespace game
