/*
 * Provides name lookups over skeleton data by linear search, where the first match wins, and
 * merges skins slot by slot.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>

namespace engine {

// Keeps one entry per slot; replacing an attachment leaves the slot at its original position.
void Skin::SetAttachment(std::string slot, std::string attachment) {
    for (auto& a : _attachments) {
        if (a.first == slot) {
            a.second = std::move(attachment);
            return;
        }
    }
    _attachments.emplace_back(std::move(slot), std::move(attachment));
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& a : other._attachments) SetAttachment(a.first, a.second);
}

// The returned view points into the stored string, so it must not outlive the skin or a change to
// that entry.
std::string_view Skin::AttachmentFor(std::string_view slot) const {
    for (const auto& a : _attachments)
        if (a.first == slot) return a.second;
    return {};
}

// Returns an index into Bones(), or -1 when the name is unknown, so check it before indexing.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < _def.bones.size(); ++i)
        if (_def.bones[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : _def.skins)
        if (s.Name() == name) return &s;
    return nullptr;
}

const SkeletonAnimationDef* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : _def.animations)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace engine
