/*
 * Converts between skeleton JSON and a SkeletonDataAsset. The structs ending in File mirror the
 * JSON, and their Describe functions pair each key with a member, so one field list serves reading
 * and writing. Parse reads the text into a SkeletonFile, checks its numbers, durations and
 * indices, and then builds the runtime objects from it. Load fetches a resource's text and passes
 * it to Parse, while ToJson copies the runtime objects back into a SkeletonFile and dumps that.
 * Bones and slots keep their order both ways, because other entries refer to bones by index.
 */
#include "engine/animation/SkeletonDataAsset.h"

#include <cmath>

#include "engine/Engine.h"
#include "foundation/fields/Json.h"
#include "foundation/fields/MathFields.h"

namespace engine {

namespace {

// A parent is an index into the same bones array, and -1 means the bone has none.
struct BoneFile {
    std::string name;
    int parent = -1;
    glm::vec2 position{0.f};
    static void Describe(auto& d) {
        d.Field("name", &BoneFile::name);
        d.Field("parent", &BoneFile::parent);
        d.Field("position", &BoneFile::position);
    }
};

struct SlotFile {
    std::string name;
    // An index into the bones array. Even the default 0 needs at least one bone, or Parse refuses
    // the slot.
    int bone = 0;
    foundation::Color color;
    std::string attachment;
    static void Describe(auto& d) {
        d.Field("name", &SlotFile::name);
        d.Field("bone", &SlotFile::bone);
        d.Field("color", &SlotFile::color);
        d.Field("attachment", &SlotFile::attachment);
    }
};

// The slot is given by name here, whereas SlotFile gives its bone by index.
struct SkinAttachmentFile {
    std::string slot;
    std::string attachment;
    static void Describe(auto& d) {
        d.Field("slot", &SkinAttachmentFile::slot);
        d.Field("attachment", &SkinAttachmentFile::attachment);
    }
};

struct SkinFile {
    std::string name;
    std::vector<SkinAttachmentFile> attachments;
    static void Describe(auto& d) {
        d.Field("name", &SkinFile::name);
        d.Field("attachments", &SkinFile::attachments);
    }
};

struct AnimationFile {
    std::string name;
    float duration = 1.f;
    static void Describe(auto& d) {
        d.Field("name", &AnimationFile::name);
        d.Field("duration", &AnimationFile::duration);
    }
};

struct MaterialFile {
    std::string name;
    std::string shader;
    static void Describe(auto& d) {
        d.Field("name", &MaterialFile::name);
        d.Field("shader", &MaterialFile::shader);
    }
};

struct AtlasFile {
    std::string name;
    std::vector<MaterialFile> materials;
    static void Describe(auto& d) {
        d.Field("name", &AtlasFile::name);
        d.Field("materials", &AtlasFile::materials);
    }
};

struct SkeletonFile {
    std::vector<BoneFile> bones;
    std::vector<SlotFile> slots;
    std::vector<SkinFile> skins;
    std::vector<AnimationFile> animations;
    float defaultMix = 0.f;
    std::vector<AtlasFile> atlases;
    static void Describe(auto& d) {
        d.Field("bones", &SkeletonFile::bones);
        d.Field("slots", &SkeletonFile::slots);
        d.Field("skins", &SkeletonFile::skins);
        d.Field("animations", &SkeletonFile::animations);
        d.Field("default_mix", &SkeletonFile::defaultMix);
        d.Field("atlases", &SkeletonFile::atlases);
    }
};

// The error pointer is optional in Parse, so a null one drops the message and the caller learns of
// the failure from the null result alone.
void Give(std::string* out, std::string error) {
    if (out) *out = std::move(error);
}

// A shorter loop would complete thousands of times in one frame.
constexpr float MIN_DURATION = 0.001f;

// These overloads are false for NaN as well as for both infinities; the vector and color forms
// need every component to be finite.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const foundation::Color& c) { return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a); }

/// The first number that is not finite (one past the float range reads as an infinity,
/// and would be written back as something that does not read), or empty.
std::string NotFinite(const SkeletonFile& file) {
    // The path uses the zero-based index, so a bad position in the second bone is reported as
    // bones[1].position.
    for (std::size_t i = 0; i < file.bones.size(); ++i)
        if (!Finite(file.bones[i].position)) return "bones[" + std::to_string(i) + "].position";
    for (std::size_t i = 0; i < file.slots.size(); ++i)
        if (!Finite(file.slots[i].color)) return "slots[" + std::to_string(i) + "].color";
    for (std::size_t i = 0; i < file.animations.size(); ++i)
        if (!Finite(file.animations[i].duration)) return "animations[" + std::to_string(i) + "].duration";
    if (!Finite(file.defaultMix)) return "default_mix";
    // An empty result means all numbers are finite; Parse tests for exactly that.
    return {};
}

} // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Parse(std::string_view text, std::string name, std::string* error) {
    SkeletonFile file;
    auto result = foundation::fields::Read(text, file);
    if (!result) {
        Give(error, name + ": " + result.Error());
        return nullptr;
    }
    // This has to come before the duration check below: NaN compares false with everything, so a
    // NaN duration would pass both of its tests.
    if (std::string field = NotFinite(file); !field.empty()) {
        Give(error, name + ": " + field + ": a number outside the float range");
        return nullptr;
    }
    for (std::size_t i = 0; i < file.animations.size(); ++i) {
        const float duration = file.animations[i].duration;
        // Exactly 0 is allowed, since TrackEntry::Advance handles an empty animation without
        // dividing by its length. So 0 and 0.001 pass, while 0.0005 and -1 are refused.
        if (duration < 0.f || (duration > 0.f && duration < MIN_DURATION)) {
            Give(error, name + ": animations[" + std::to_string(i) + "].duration: 0 or at least " +
                            std::to_string(MIN_DURATION) + " seconds");
            return nullptr;
        }
    }
    SkeletonDataDef def;
    const int boneCount = static_cast<int>(file.bones.size());
    for (std::size_t i = 0; i < file.bones.size(); ++i) {
        // For the bone at index 2, parents -1, 0 and 1 pass, while 2 (itself) and 3 fail. Bone 0
        // can only have -1, and no chain of parents can form a cycle.
        const BoneFile& b = file.bones[i];
        // A parent comes before its children, so that poses can be built in order.
        if (b.parent < -1 || b.parent >= static_cast<int>(i)) {
            Give(error, name + ": bones[" + std::to_string(i) + "].parent: no such earlier bone");
            return nullptr;
        }
        // Each bone is pushed in file order and none is skipped, so the parent and slot indices
        // from the file stay valid in the definition.
        def.bones.push_back({b.name, b.parent, b.position});
    }
    for (std::size_t i = 0; i < file.slots.size(); ++i) {
        const SlotFile& s = file.slots[i];
        // Unlike a bone's parent, -1 is refused here: a slot must sit on a real bone. With three
        // bones the valid values are 0 to 2.
        if (s.bone < 0 || s.bone >= boneCount) {
            Give(error, name + ": slots[" + std::to_string(i) + "].bone: no such bone");
            return nullptr;
        }
        def.slots.push_back({s.name, s.bone, s.color, s.attachment});
    }
    for (const SkinFile& s : file.skins) {
        Skin skin(s.name);
        for (const auto& a : s.attachments) skin.SetAttachment(a.slot, a.attachment);
        def.skins.push_back(std::move(skin));
    }
    for (const AnimationFile& a : file.animations) def.animations.push_back({a.name, a.duration});
    def.defaultMix = file.defaultMix;

    // The asset is created only after the last check, so a failed Parse never hands out a
    // half-filled one.
    auto asset = std::make_shared<SkeletonDataAsset>();
    // The name can be moved from here on, because no later step builds an error message from it.
    asset->name = std::move(name);
    asset->skeletonData = std::make_shared<SkeletonData>(std::move(def));
    for (const AtlasFile& a : file.atlases) {
        auto atlas = std::make_shared<AtlasAsset>();
        atlas->name = a.name;
        // Each entry gets a Material object of its own, even if two atlases list the same name and
        // shader.
        for (const MaterialFile& m : a.materials) atlas->materials.push_back(std::make_shared<Material>(m.name, m.shader));
        asset->atlasAssets.push_back(std::move(atlas));
    }
    return asset;
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(const Engine& engine, std::string_view path,
                                                           std::string* error) {
    std::optional<std::string> text = engine.LoadResourceText(path, error);
    // LoadResourceText was given the same error pointer, so nothing is added to its message here.
    if (!text) return nullptr;
    // The path becomes the asset's name and with it the prefix of each error Parse reports.
    return Parse(*text, std::string(path), error);
}

// The asset's own name is not part of the output; Parse takes it as an argument. Without skeleton
// data the bone, slot, skin and animation lists stay empty and the mix is 0, but the atlases are
// still written.
std::string SkeletonDataAsset::ToJson() const {
    SkeletonFile file;
    if (skeletonData) {
        const SkeletonData& data = *skeletonData;
        for (const auto& b : data.Bones()) file.bones.push_back({b.name, b.parent, b.position});
        for (const auto& s : data.Slots()) file.slots.push_back({s.name, s.bone, s.color, s.attachment});
        for (const auto& s : data.Skins()) {
            SkinFile skin{s.Name(), {}};
            for (const auto& [slot, attachment] : s.Attachments()) skin.attachments.push_back({slot, attachment});
            file.skins.push_back(std::move(skin));
        }
        for (const auto& a : data.Animations()) file.animations.push_back({a.name, a.duration});
        file.defaultMix = data.DefaultMix();
    }
    for (const auto& atlas : atlasAssets) {
        if (!atlas) continue;  // a missing atlas has no file form
        AtlasFile a{atlas->name, {}};
        // Null materials are left out, and an atlas with nothing else is still written with an
        // empty list.
        for (const auto& m : atlas->materials)
            if (m) a.materials.push_back({m->Name(), m->Shader()});
        file.atlases.push_back(std::move(a));
    }
    return foundation::fields::Dump(file, {}, 2);
}

} // namespace engine
