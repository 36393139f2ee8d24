/*
 * Runs animations as timers on numbered tracks and keeps one skeleton's own slot colours and
 * attachments. SetAnimation puts a TrackEntry on a track, and Update advances each entry, which
 * calls its complete handlers when its time passes the end of the animation. Slot state is copied
 * from the SkeletonData by SetSlotsToSetupPose, so SetSlotColor changes this model and not the
 * data. Track time moves no bones here: BoneLocalPosition reads the position stored in the data.
 */
#include "engine/animation/SkeletonModel.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Ids count up from 1 within one entry and are not reused, so an old id cannot remove a newer
// handler.
int TrackEntry::AddCompleteHandler(Handler handler) {
    int id = _nextHandler++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void TrackEntry::RemoveCompleteHandler(int id) {
    for (auto& h : _handlers)
        if (h.first == id) h.second = nullptr; // cleared, not erased: we may be iterating
}

namespace {
// A loop far shorter than a frame is announced this many times a step at most; the rest
// are counted.
constexpr int MAX_COMPLETIONS_PER_STEP = 8;
} // namespace

void TrackEntry::Advance(float dt) {
    _trackTime += dt * _timeScale;
    double passes;
    if (_animationEnd <= 0.f) {
        // Without looping the target stays 1, so an empty animation completes on the first update
        // and is silent afterwards.
        passes = _loop ? _completions + 1 : 1; // an empty animation completes on every update
    } else {
        // With a length of 0.5 and a track time of 1.7 this gives 3 whole passes. If 1 was counted
        // before, 2 are announced now.
        passes = std::floor(static_cast<double>(_trackTime) / _animationEnd);
        if (!_loop) passes = std::min(passes, 1.0);
    }
    // Counted whole, announced at most a few times: past 2^53 a double has no room to count
    // them one by one.
    const int announce = passes > _completions ? static_cast<int>(std::min<double>(passes - _completions, MAX_COMPLETIONS_PER_STEP)) : 0;
    // The count never goes down, so after SetTrackTime moves the time back, passes already counted
    // are not announced again.
    if (passes > _completions) _completions = passes;
    for (int pass = 0; pass < announce; ++pass) {
        // The size is read afresh on each turn, so a handler added by another handler already runs
        // in this pass.
        for (size_t i = 0; i < _handlers.size(); ++i) {
            Handler h = _handlers[i].second; // a copy: the handler may remove itself
            if (h) h(*this);
        }
    }
    // Handlers cleared by RemoveCompleteHandler are erased only here, after the loops, because
    // erasing earlier would shift the indices in use.
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [](const auto& h) { return !h.second; }),
                    _handlers.end());
}

// The data must not be null, as the constructor body reads its slots. Both members point to the
// same object, and _data keeps it alive.
SkeletonModel::SkeletonModel(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _mutableData(const_cast<SkeletonData*>(_data.get())) {
    SetSlotsToSetupPose();
}

std::shared_ptr<TrackEntry> SkeletonModel::SetAnimation(int track, const std::string& animation, bool loop) {
    const SkeletonAnimationDef* anim = _data->FindAnimation(animation);
    if (!anim || track < 0) return nullptr;
    // Skipped tracks are left null: starting track 3 on an empty list makes four places, with 0 to
    // 2 empty.
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->_animation = animation;
    entry->_loop = loop;
    entry->_animationEnd = anim->duration;
    // The mix applies only when an entry is still on the track, even a finished one; a new or
    // cleared track starts with 0.
    entry->_mixDuration = _tracks[static_cast<size_t>(track)] ? _data->DefaultMix() : 0.f;
    _tracks[static_cast<size_t>(track)] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonModel::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)];
}

void SkeletonModel::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < _tracks.size()) _tracks[static_cast<size_t>(track)].reset();
}

void SkeletonModel::Update(float dt) {
    if (!_enabled || _frozen) return;
    if (!_visible && _invisible == SkeletonInvisibleUpdate::Nothing) return;
    // A copy: complete handlers may start other animations.
    auto tracks = _tracks;
    // An entry started by a handler is not in the copy and first advances on the next Update. One
    // replaced or cleared during this loop still gets this step.
    for (auto& t : tracks)
        if (t) t->Advance(dt);
    ++_meshVersion;
}

// Unlike Update, this ignores the enabled, frozen and visible flags.
void SkeletonModel::ApplyPose() { ++_meshVersion; }

foundation::Color SkeletonModel::SlotColor(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < _slots.size() ? _slots[static_cast<size_t>(slot)].color
                                                                    : foundation::Color{};
}

void SkeletonModel::SetSlotColor(int slot, const foundation::Color& c) {
    if (slot >= 0 && static_cast<size_t>(slot) < _slots.size()) _slots[static_cast<size_t>(slot)].color = c;
}

// The view points into the slot's own string, so it must not be kept across SetSlotsToSetupPose.
std::string_view SkeletonModel::SlotAttachment(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < _slots.size() ? std::string_view(_slots[static_cast<size_t>(slot)].attachment)
                                                                    : std::string_view();
}

std::vector<int> SkeletonModel::SlotsOfBone(int bone) const {
    std::vector<int> out;
    const auto& slots = _data->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].bone == bone) out.push_back(static_cast<int>(i));
    return out;
}

glm::vec2 SkeletonModel::BoneLocalPosition(int bone) const {
    const auto& bones = _data->Bones();
    return bone >= 0 && static_cast<size_t>(bone) < bones.size() ? bones[static_cast<size_t>(bone)].position
                                                                  : glm::vec2(0.f);
}

// The slots keep their present attachments until SetSlotsToSetupPose is called.
void SkeletonModel::SetSkin(const Skin& skin) {
    _skin = skin;
    _hasSkin = true;
}

void SkeletonModel::SetSlotsToSetupPose() {
    const auto& defs = _data->Slots();
    _slots.resize(defs.size());
    for (size_t i = 0; i < defs.size(); ++i) {
        _slots[i].color = defs[i].color;
        // An empty answer from the skin means it has nothing for this slot, and the attachment
        // from the data is used.
        std::string_view skinned = _hasSkin ? _skin.AttachmentFor(defs[i].name) : std::string_view();
        _slots[i].attachment = skinned.empty() ? defs[i].attachment : std::string(skinned);
    }
}

} // namespace engine
