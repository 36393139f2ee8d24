#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Handle.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

/// What both skeleton kinds share: an animation on track 0 of the skeleton's animation
/// state, its completion turned into the play promise. Skeletons take no parameters.
class SkeletonAnimationControllerBase : public AbstractAnimationController {
public:
    Promise Play(const AnimationRef& animation, bool loop) override;
    /// Skeletons are not driven by parameters: these throw `std::logic_error`.
    void SetTrigger(const AnimationData& trigger) override;
    void SetInteger(const AnimationData& name, std::int32_t value) override;
    void SetFloat(const AnimationData& name, float value) override;
    void SetBoolean(const AnimationData& name, bool value) override;
    Promise OnCompleteCurrentAnimation() override;

    engine::SkeletonComponent* GetAnimator() const { return _animator.Get(); }
    /// Cross-fade seconds written into the skeleton data before every `Play`.
    float MixDuration() const { return _mixDuration; }
    void SetMixDuration(float seconds) { _mixDuration = seconds; }

protected:
    void Bind(engine::SkeletonComponent* skeleton) { _animator = engine::Handle<engine::SkeletonComponent>(skeleton); }
    /// Update by 0 and rebuild the mesh.
    void ApplyPose();
    void OnDestroy() override;

    /// The pending skin set, in the order of insertion.
    std::vector<std::pair<std::string, engine::Skin>> _currentSkins;
    void AddSkinTo(const std::string& value, const std::string& customName, bool logMissing);
    void RemoveSkinFrom(const std::string& value);
    void ApplySkins();
    void SetSlotsOfBone(const std::string& boneName, bool visible);

private:
    void DetachCompletion();

    engine::Handle<engine::SkeletonComponent> _animator;
    float _mixDuration = 0.f;
    std::shared_ptr<engine::TrackEntry> _entry;
    int _handlerId = 0;
};

/// A skeleton drawn in the world (map and character art).
class SkeletonAnimationController : public SkeletonAnimationControllerBase {
public:
    void Init(engine::SkeletonAnimation* skeleton) { Bind(skeleton); }
    engine::SkeletonAnimation* Skeleton() const { return dynamic_cast<engine::SkeletonAnimation*>(GetAnimator()); }

    /// Re-binds a loaded skeleton's atlas materials to the shaders of the running build,
    /// as overrides of themselves; overrides already there are re-bound as they are.
    static void ChangeShader(engine::SkeletonAnimation* skeletonAnimation);

    bool PlayOnInvisible() const override;
    void SetPlayOnInvisible(bool value) override;
    Promise Play(const AnimationRef& animation, bool loop) override;
    void SetChildVisible(const std::string& boneName, bool visible) override;
    void SetChildVisibleByPattern(const std::string& boneNamePattern, bool visible) override;
    glm::vec2 GetBoneLocalPosition(const std::string& boneName) const override;
    bool HasBone(const std::string& boneName) const override;
    void GoToTime(float val) override;
    void StopOnTime(float val) override;
    void Pause() override;
    void Resume() override;
    bool HasAnimation(const AnimationRef& animation) const override;
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    float Alpha() const override { return _alpha; }
    void SetAlpha(float value) override;
    void SetColor(const foundation::Color& color) override;
    void AddSkin(const std::string& value, const std::string& customName = {}) override;
    void RemoveSkin(const std::string& value) override { RemoveSkinFrom(value); }
    void ClearSkin() override { _currentSkins.clear(); }
    void UpdateSkin() override;
    std::vector<std::string> GetAnimations() const override;
    bool HasSkin(const std::string& skinName) const override;

protected:
    void Awake() override;

private:
    float _alpha = 1.f;
};

/// A skeleton drawn inside an interface canvas (window art, icons from skeleton files).
class SkeletonUiAnimationController : public SkeletonAnimationControllerBase {
public:
    /// Binds the skeleton; a missing one is logged and nothing is bound.
    void Init(engine::SkeletonGraphic* skeleton);
    engine::SkeletonGraphic* Skeleton() const { return dynamic_cast<engine::SkeletonGraphic*>(GetAnimator()); }

    bool PlayOnInvisible() const override;
    void SetPlayOnInvisible(bool value) override;
    Promise Play(const AnimationRef& animation, bool loop) override;
    void SetChildVisible(const std::string& boneName, bool visible) override;
    void SetChildVisibleByPattern(const std::string& boneNamePattern, bool visible) override;
    glm::vec2 GetBoneLocalPosition(const std::string&) const override { return glm::vec2(0.f); }
    bool HasBone(const std::string&) const override { return false; }
    void GoToTime(float val) override;
    void StopOnTime(float val) override;
    void Pause() override;
    void Resume() override { SetEnabled(true); }
    bool HasAnimation(const AnimationRef& animation) const override;
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    float Alpha() const override { return _alpha; }
    void SetAlpha(float value) override;
    void SetColor(const foundation::Color& color) override;
    void AddSkin(const std::string& value, const std::string& customName = {}) override;
    void RemoveSkin(const std::string& value) override { RemoveSkinFrom(value); }
    void ClearSkin() override { _currentSkins.clear(); }
    void UpdateSkin() override;
    std::vector<std::string> GetAnimations() const override;
    bool HasSkin(const std::string& skinName) const override;

    /// The skeleton to drive when set before the controller wakes.
    void SetSkeletonSetting(engine::SkeletonGraphic* skeleton) {
        _setting = engine::Handle<engine::SkeletonGraphic>(skeleton);
    }

protected:
    void Awake() override;

private:
    engine::Handle<engine::SkeletonGraphic> _setting;
    float _alpha = 1.f;
};

} // namespace game
