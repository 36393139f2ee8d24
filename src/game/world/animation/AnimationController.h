/*
 * Lets callers use an object without an animation system as they use an animated one. Play,
 * trigger and skin calls have no effect, and completion promises come back resolved, so code that
 * waits on them goes straight on. Real work is left to SetAlpha and SetColor, which share the
 * cached renderers, and to the bone lookups.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

/// The fallback for objects without an animation system: nothing plays (every `Play`
/// resolves at once), transparency and colour act on the sprites and tile maps below.
class AnimationController : public AbstractAnimationController {
public:
    bool PlayOnInvisible() const override { return _playOnInvisible; }
    void SetPlayOnInvisible(bool value) override { _playOnInvisible = value; }
    void SetChildVisible(const std::string&, bool) override {}
    void SetChildVisibleByPattern(const std::string&, bool) override {}
    glm::vec2 GetBoneLocalPosition(const std::string& boneName) const override;
    bool HasBone(const std::string& boneName) const override;
    // The animation is not recorded either, so this call leaves the current and last played
    // animations as they were.
    Promise Play(const AnimationRef&, bool) override { return Promise::Resolved(); }
    void GoToTime(float) override {}
    void StopOnTime(float) override {}
    void Pause() override {}
    void Resume() override {}
    bool HasAnimation(const AnimationRef&) const override { return false; }
    // A stored flag, false until set; SetAlpha and SetColor work whatever it says.
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool value) override { _enabled = value; }
    float Alpha() const override { return _alpha; }
    void SetAlpha(float value) override;
    void SetColor(const foundation::Color& color) override;
    void SetTrigger(const AnimationData&) override {}
    void SetInteger(const AnimationData&, std::int32_t) override {}
    void SetFloat(const AnimationData&, float) override {}
    void SetBoolean(const AnimationData&, bool) override {}
    Promise OnCompleteCurrentAnimation() override { return Promise::Resolved(); }
    void AddSkin(const std::string&, const std::string& = {}) override {}
    void RemoveSkin(const std::string&) override {}
    void ClearSkin() override {}
    void UpdateSkin() override {}
    std::vector<std::string> GetAnimations() const override { return {}; }

private:
    void FindRenderers();

    // The last value given to SetAlpha. SetColor leaves it alone, though it writes the alpha of
    // its own colour to the renderers.
    float _alpha = 1.f;
    // True until _alpha first changes; while it is true, setting an equal value is skipped.
    bool _alphaIsValid = true;
    bool _playOnInvisible = false;
    bool _enabled = false;
    // No value means not searched yet; an empty list means the search found nothing and is not
    // repeated.
    std::optional<std::vector<engine::Handle<engine::Renderer>>> _renderers;  // sprites and tile maps
};

} // namespace game
