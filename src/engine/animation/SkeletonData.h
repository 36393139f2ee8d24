#pragma once

#include "foundation/math/Color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SkeletonBoneDef {
    std::string name;
    int parent = -1;
    glm::vec2 position{0.f}; ///< local, skeleton units
};

struct SkeletonSlotDef {
    std::string name;
    int bone = 0;
    foundation::Color color;
    std::string attachment; ///< setup attachment, empty for none
};

/// A skin: attachments by slot name.
class Skin {
public:
    explicit Skin(std::string name = {}) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    void SetAttachment(std::string slot, std::string attachment);
    /// Copies the other skin's attachments in, replacing those of the same slots.
    void AddSkin(const Skin& other);
    const std::vector<std::pair<std::string, std::string>>& Attachments() const { return _attachments; }
    /// Empty when the skin has nothing for the slot.
    std::string_view AttachmentFor(std::string_view slot) const;

private:
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _attachments;
};

struct SkeletonAnimationDef {
    std::string name;
    float duration = 1.f; ///< seconds
};

struct SkeletonDataDef {
    std::vector<SkeletonBoneDef> bones;
    std::vector<SkeletonSlotDef> slots;
    std::vector<Skin> skins;
    std::vector<SkeletonAnimationDef> animations;
    float defaultMix = 0.f; ///< seconds of cross-fade between animations
};

/// Shared, read-mostly data of a 2D skeleton: bones, slots, skins and animations.
class SkeletonData {
public:
    explicit SkeletonData(SkeletonDataDef def) : _def(std::move(def)) {}

    const std::vector<SkeletonBoneDef>& Bones() const { return _def.bones; }
    const std::vector<SkeletonSlotDef>& Slots() const { return _def.slots; }
    const std::vector<SkeletonAnimationDef>& Animations() const { return _def.animations; }
    const std::vector<Skin>& Skins() const { return _def.skins; }
    int FindBone(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const SkeletonAnimationDef* FindAnimation(std::string_view name) const;
    float DefaultMix() const { return _def.defaultMix; }
    void SetDefaultMix(float seconds) { _def.defaultMix = seconds; }

private:
    SkeletonDataDef _def;
};

} // namespace engine
