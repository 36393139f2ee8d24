#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/rendering/Material.h"

namespace engine {

class Engine;

/// A texture atlas of a skeleton: the materials its pages are drawn with.
struct AtlasAsset {
    std::string name;
    std::vector<std::shared_ptr<Material>> materials;
};

/// A skeleton as loaded from its file: the skeleton data and the atlases it is drawn
/// from. An atlas entry may be null (an atlas that could not be had).
struct SkeletonDataAsset {
    std::string name;
    std::shared_ptr<SkeletonData> skeletonData;
    std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;

    /// The skeleton file form (JSON): "bones" (name, parent index, position), "slots"
    /// (name, bone index, color, attachment), "skins" (name, attachments of slot and
    /// attachment), "animations" (name, duration), "default_mix", and "atlases" (name,
    /// materials of name and shader). Null with the reason in `error` on a fault; a bone
    /// or slot index that points nowhere is a fault.
    static std::shared_ptr<SkeletonDataAsset> Parse(std::string_view text, std::string name, std::string* error = nullptr);
    /// The built-in resource at `path` (without extension).
    static std::shared_ptr<SkeletonDataAsset> Load(const Engine& engine, std::string_view path,
                                                   std::string* error = nullptr);
    /// The same file form, read back equal by `Parse`.
    std::string ToJson() const;
};

} // namespace engine
