#pragma once

#include "engine/animation/SkeletonData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One animation playing on a track. Complete handlers run each time the entry passes the
/// end of its animation (once for a non-looping entry). Seconds.
class TrackEntry {
public:
    using Handler = std::function<void(TrackEntry&)>;

    const std::string& Animation() const { return _animation; }
    bool Loop() const { return _loop; }
    float TrackTime() const { return _trackTime; }
    void SetTrackTime(float seconds) { _trackTime = seconds; }
    float AnimationEnd() const { return _animationEnd; }
    float MixDuration() const { return _mixDuration; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    /// Returns an id for `RemoveCompleteHandler`; a handler may remove itself while it runs.
    int AddCompleteHandler(Handler handler);
    void RemoveCompleteHandler(int id);

private:
    friend class SkeletonModel;
    void Advance(float dt);

    std::string _animation;
    bool _loop = false;
    float _trackTime = 0.f;
    float _animationEnd = 0.f;
    float _mixDuration = 0.f;
    float _timeScale = 1.f;
    double _completions = 0;  // a double: a loop far shorter than a step counts past any int
    int _nextHandler = 1;
    std::vector<std::pair<int, Handler>> _handlers;
};

/// When the skeleton is off-screen.
enum class SkeletonInvisibleUpdate : std::uint8_t { FullUpdate, Nothing };

/// A posed 2D skeleton with its animation state: bones, slot colours and attachments, the
/// current skin, the skeleton colour, animation tracks, and the flags of the component that
/// drives it (enabled, frozen, update while invisible). No drawing; main thread only.
class SkeletonModel {
public:
    explicit SkeletonModel(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *_data; }
    /// Writable data for the mix time.
    SkeletonData& MutableData() { return *_mutableData; }

    /// Starts the animation on a track, replacing what played there. Null (nothing changes)
    /// when the data has no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);

    /// Advances the tracks unless disabled, frozen, or invisible with updates off.
    void Update(float dt);
    /// Brings pose and mesh up to date now (update by 0, then the mesh rebuild).
    void ApplyPose();
    /// How many times the mesh was rebuilt; for tests and a renderer's dirty check.
    std::uint64_t MeshVersion() const { return _meshVersion; }

    foundation::Color GetColor() const { return _color; }
    void SetColor(const foundation::Color& c) { _color = c; }
    foundation::Color SlotColor(int slot) const;
    void SetSlotColor(int slot, const foundation::Color& c);
    std::string_view SlotAttachment(int slot) const;
    /// Indices of the slots on a bone.
    std::vector<int> SlotsOfBone(int bone) const;
    glm::vec2 BoneLocalPosition(int bone) const;

    /// Uses the skin (copied) for the attachments; empty skin names mean "no skin".
    void SetSkin(const Skin& skin);
    const Skin* CurrentSkin() const { return _hasSkin ? &_skin : nullptr; }
    /// Slot colours and attachments back to the setup pose (the skin's attachments first).
    void SetSlotsToSetupPose();

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Frozen() const { return _frozen; }
    void SetFrozen(bool frozen) { _frozen = frozen; }
    SkeletonInvisibleUpdate InvisibleUpdate() const { return _invisible; }
    void SetInvisibleUpdate(SkeletonInvisibleUpdate mode) { _invisible = mode; }
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    struct SlotState {
        foundation::Color color;
        std::string attachment;
    };

    std::shared_ptr<const SkeletonData> _data;
    SkeletonData* _mutableData;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::vector<SlotState> _slots;
    Skin _skin;
    bool _hasSkin = false;
    foundation::Color _color;
    std::uint64_t _meshVersion = 0;
    bool _enabled = true;
    bool _frozen = false;
    bool _visible = true;
    SkeletonInvisibleUpdate _invisible = SkeletonInvisibleUpdate::FullUpdate;
};

} // namespace engine
