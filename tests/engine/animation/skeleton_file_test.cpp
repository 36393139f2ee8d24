/*
 * Checks how a skeleton's JSON text becomes a SkeletonDataAsset, goes back to text, and is found
 * by the components of a template. Parse returns null and fills the error string when it refuses a
 * text, so the refusal tests pair each bad text with a piece of the expected message, mostly the
 * path of the field. The last test writes the HERO text to a temporary directory and loads it
 * through an Engine.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonDataAsset.h"
#include "support/engine/LogCapture.h"
#include "support/engine/TempDir.h"

using namespace engine;

namespace {

// Bones and slots point to bones by index, so arm has parent 0 (root) and arm_slot sits on bone 1,
// while skins refer to slots by name. The fractions 0.5 and 0.25 are exact in binary, so they can
// be compared without a tolerance.
constexpr const char* HERO = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": 0, "position": {"x": 1, "y": 2}}],
  "slots": [{"name": "arm_slot", "bone": 1, "color": {"r": 1, "g": 0.5, "b": 1, "a": 1}, "attachment": "arm"}],
  "skins": [{"name": "red", "attachments": [{"slot": "arm_slot", "attachment": "arm_red"}]}],
  "animations": [{"name": "open", "duration": 0.5}, {"name": "idle", "duration": 2}],
  "default_mix": 0.25,
  "atlases": [{"name": "hero", "materials": [{"name": "hero_Material", "shader": "Spine/Skeleton"}]}]
})";

} // namespace

TEST(SkeletonFile, ReadsWritesAndReadsBackTheSame) {
    std::string error;
    auto asset = SkeletonDataAsset::Parse(HERO, "Skeletons/Hero", &error);
    ASSERT_NE(asset, nullptr) << error;
    const SkeletonData& data = *asset->skeletonData;
    ASSERT_EQ(data.Bones().size(), 2u);
    EXPECT_EQ(data.Bones()[1].position, glm::vec2(1, 2));
    EXPECT_EQ(data.Slots()[0].color, (foundation::Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(data.FindSkin("red")->AttachmentFor("arm_slot"), "arm_red");
    EXPECT_FLOAT_EQ(data.FindAnimation("idle")->duration, 2.f);
    EXPECT_FLOAT_EQ(data.DefaultMix(), 0.25f);
    ASSERT_EQ(asset->atlasAssets.size(), 1u);
    EXPECT_EQ(asset->atlasAssets[0]->materials[0]->Shader(), "Spine/Skeleton");

    const std::string text = asset->ToJson();
    auto again = SkeletonDataAsset::Parse(text, "copy", &error);
    ASSERT_NE(again, nullptr) << error;
    // The two written texts are compared with each other and not with HERO, whose spacing and
    // left-out fields need not come back the same.
    EXPECT_EQ(again->ToJson(), text);
    EXPECT_EQ(again->skeletonData->Slots()[0].attachment, "arm");
}

TEST(SkeletonFile, RefusesIndicesThatPointNowhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A lone bone 0 with parent 0 names itself; in HERO the same 0 is fine because arm is bone 1.
    // In the second text, index 3 is past the single bone. The last case looks for Bad, the name
    // given to Parse.
    const Case cases[] = {
        {R"({"bones": [{"name": "a", "parent": 0}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": 3}]})", "slots[0].bone"},
        {R"({"bones": 5})", "bones"},
        {"{not json", "Bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(SkeletonDataAsset::Parse(c.text, "Bad", &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A number past the float range read as an infinity and was written back as something
// that does not read; a loop far shorter than a frame stalled the frame.
TEST(SkeletonFile, RefusesNumbersOutsideTheFloatRangeAndDurationsBelowTheFloor) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The largest float is about 3.4028e38, so 3.4e39 and 1e40 fit a double but not a float. The
    // duration -1e39 is also below zero, yet the range message is expected, so the range counts
    // first. 1e-30 fits a float and is refused only by the duration floor.
    const Case cases[] = {
        {R"({"slots": [], "bones": [{"name": "a", "position": {"x": 3.4e39, "y": 0}}]})", "bones[0].position: a number outside the float range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": 0, "color": {"r": 3.4e39}}]})", "slots[0].color: a number outside the float range"},
        {R"({"animations": [{"name": "a", "duration": -1e39}]})", "animations[0].duration: a number outside the float range"},
        {R"({"default_mix": 1e40})", "default_mix: a number outside the float range"},
        {R"({"animations": [{"name": "a", "duration": 1e-10}]})", "animations[0].duration: 0 or at least"},
        {R"({"animations": [{"name": "a", "duration": 1e-30}]})", "animations[0].duration: 0 or at least"},
        {R"({"animations": [{"name": "ok", "duration": 1}, {"name": "a", "duration": -0.5}]})", "animations[1].duration: 0 or at least"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(SkeletonDataAsset::Parse(c.text, "Bad", &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // Zero is allowed and 0.001 passes, so the floor lies above 1e-10 and no higher than 0.001.
    EXPECT_NE(SkeletonDataAsset::Parse(R"({"animations": [{"name": "empty", "duration": 0}, {"name": "short", "duration": 0.001}]})",
                                       "Fine", &error),
              nullptr)
        << error;
}

TEST(SkeletonFile, TemplateComponentsLoadTheirSkeletonByPath) {
    RegisterWorldComponents();
    test::TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dir.Path()) / name;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the engine reads it.
        std::ofstream(file) << text;
    };
    write("Skeletons/Hero.json", HERO);
    write("Prefabs/Hero.json", R"({"name": "Hero", "components": [{"type": "SkeletonAnimation", "data": "Skeletons/Hero"}],
        "children": [{"name": "Badge", "components": [{"type": "SkeletonGraphic", "data": "Skeletons/Hero"}]},
                     {"name": "Broken", "components": [{"type": "SkeletonAnimation", "data": "Skeletons/None"}]}]})");
    Engine engine{{.resourcesDir = dir.Path()}};
    const Template* original = engine.LoadTemplate("Prefabs/Hero");
    ASSERT_NE(original, nullptr);
    // Capturing starts after LoadTemplate, so the message about Broken checked below comes from
    // Instantiate or later.
    test::LogCapture logs;
    GameObject* hero = engine.Instantiate(*original);
    ASSERT_NE(hero, nullptr);
    auto* world = hero->GetComponent<SkeletonAnimation>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->GetSkeletonDataAsset(), nullptr);
    EXPECT_EQ(world->DataPath().path, "Skeletons/Hero");
    EXPECT_NE(world->Skeleton().SetAnimation(0, "open", false), nullptr);
    auto* badge = hero->FindChild("Badge")->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(badge->Skeleton().Data().Animations().size(), 2u);
    // A skeleton file that is missing is an error, the object stays without a skeleton.
    EXPECT_TRUE(logs.Contains("Broken"));
    // The component itself is still on the object; only its asset is null.
    EXPECT_EQ(hero->FindChild("Broken")->GetComponent<SkeletonAnimation>()->GetSkeletonDataAsset(), nullptr);
}
