/*
 * Tests the controllers that play animations on a world skeleton and on a UI skeleton, mostly by
 * reading the skeleton's own state after each call. Play returns a promise: a non-looping one
 * stays pending until its track ends, another play replaces it or the object is destroyed, while a
 * looping or impossible one is resolved at once. Run moves the time that ends a track. Controllers
 * come from the factory, which is given an object that already carries its skeleton. Other tests
 * cover skins that are collected until UpdateSkin, slots hidden by bone name, and material
 * overrides built from atlas pages.
 */
#include <stdexcept>

#include "AnimationFixture.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/animation/SkeletonAnimationControllers.h"
#include "support/engine/LogCapture.h"

using namespace game;
using Promise = foundation::Promise<void>;

namespace {

const AnimationData OPEN("open");
const AnimationData IDLE("idle");
const AnimationData MISSING("fly");

class SkeletonControllerTest : public test::AnimationFixture {
protected:
    // The skeleton is added before the factory sees the object. If the factory gave another type,
    // the cast would leave controller null, which the first test asserts against before using it.
    SkeletonControllerTest() : hero(engine.CreateObject("Hero")) {
        skeleton = &hero.AddComponent<engine::SkeletonAnimation>(Hero());
        controller = dynamic_cast<SkeletonAnimationController*>(AnimationControllerFactory::CreateAnimationController(hero));
    }
    // Reaches a slot through its bone's name. An alpha of 1 means shown and 0 hidden.
    float SlotAlpha(const std::string& bone) const {
        return skeleton->Skeleton().SlotColor(skeleton->Skeleton().Data().FindBone(bone)).a;
    }

    engine::GameObject& hero;
    engine::SkeletonAnimation* skeleton = nullptr;
    SkeletonAnimationController* controller = nullptr;
};

} // namespace

TEST_F(SkeletonControllerTest, NonLoopingPlayCompletesWithItsTrackAndRestoresTheFlags) {
    ASSERT_NE(controller, nullptr);
    // Play is expected to raise this flag for its duration. Starting from false makes both the
    // change and the restoration visible.
    controller->SetPlayOnInvisible(false);
    Promise p = controller->Play(OPEN, false);
    EXPECT_TRUE(controller->PlayOnInvisible());
    EXPECT_EQ(skeleton->Skeleton().GetCurrent(0)->Animation(), "open");
    // The same animation again while pending: the same promise, not restarted.
    Run(0.2f);
    EXPECT_TRUE(controller->Play(OPEN, false) == p);
    EXPECT_GT(skeleton->Skeleton().GetCurrent(0)->TrackTime(), 0.1f);
    // Together with the 0.2 s above this makes 0.55 s, enough for the track to end. The flag and
    // the current animation are reset at that point, while the last played one is kept.
    Run(0.35f);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_FALSE(controller->PlayOnInvisible());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef());
    EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef(OPEN));
}

TEST_F(SkeletonControllerTest, AnotherPlayResolvesThePendingOneAndLoopingResolvesAtOnce) {
    Promise open = controller->Play(OPEN, false);
    controller->SetMixDuration(0.2f);
    Promise idle = controller->Play(IDLE, true);
    // The replaced play resolves instead of rejecting, so code waiting on it goes on.
    EXPECT_TRUE(open.IsResolved());
    // A loop has no end to wait for, so its promise is already resolved when Play returns.
    EXPECT_TRUE(idle.IsResolved());
    EXPECT_FLOAT_EQ(skeleton->Skeleton().Data().DefaultMix(), 0.2f);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
    EXPECT_TRUE(controller->Enabled());
}

TEST_F(SkeletonControllerTest, NothingPlaysOnAnInactiveObjectOrForAMissingName) {
    controller->Play(IDLE, true);
    hero.SetActive(false);
    // An inactive object refuses the play: the promise is resolved and nothing is current, but the
    // last played animation stays idle because open never started.
    Promise inactive = controller->Play(OPEN, false);
    EXPECT_TRUE(inactive.IsResolved());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef());
    EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef(IDLE));
    hero.SetActive(true);
    for (bool loop : {false, true}) {
        Promise missing = controller->Play(MISSING, loop);
        EXPECT_TRUE(missing.IsResolved());
        EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef());
        // Unlike a play refused on an inactive object, a missing name is still recorded as the
        // last played one.
        EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef(MISSING));
        // Track 0 keeps its idle entry although the controller reports nothing as playing.
        EXPECT_EQ(skeleton->Skeleton().GetCurrent(0)->Animation(), "idle");
    }
}

TEST_F(SkeletonControllerTest, DestroyingTheObjectResolvesThePendingPlay) {
    Promise p = controller->Play(OPEN, false);
    // Without a resolve on destruction, code waiting for this play would wait forever.
    engine.Destroy(hero);
    engine.Step(0.02);
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(SkeletonControllerTest, PendingSkinsCombineIntoCustomSkinOnUpdate) {
    test::LogCapture logs;
    controller->AddSkin("red");
    controller->AddSkin("red");              // the same key once
    controller->AddSkin("hat", "top");
    controller->AddSkin("blue", "top");      // the first skin under a key stays
    controller->AddSkin("gold");             // not in the data
    EXPECT_TRUE(logs.Contains("skin 'gold' not found in Hero"));
    EXPECT_EQ(skeleton->Skeleton().CurrentSkin(), nullptr) << "nothing shows before UpdateSkin";
    controller->UpdateSkin();
    const engine::Skin* skin = skeleton->Skeleton().CurrentSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Name(), "customSkin");
    // The two are red and hat, with one attachment each. Blue was turned away because hat already
    // held the key "top", and gold does not exist.
    EXPECT_EQ(skin->Attachments().size(), 2u);
    const auto& model = skeleton->Skeleton();
    EXPECT_EQ(model.SlotAttachment(model.Data().FindBone("armor")), "armor_red");
    EXPECT_EQ(model.SlotAttachment(model.Data().FindBone("head")), "head_hat");

    // Removal goes by key, not by skin name, so "top" takes hat away and the head slot shows its
    // default attachment again.
    controller->RemoveSkin("top");
    controller->UpdateSkin();
    EXPECT_EQ(model.SlotAttachment(model.Data().FindBone("head")), "head");
    controller->ClearSkin();
    // With nothing collected the result is an empty custom skin, not a null one.
    controller->UpdateSkin();
    EXPECT_EQ(model.CurrentSkin()->Name(), "customSkin");
    EXPECT_TRUE(model.CurrentSkin()->Attachments().empty());
    // HasSkin asks what the skeleton data offers, not what is worn: blue counts although it was
    // never applied, and the combined skin does not although it is current.
    EXPECT_TRUE(controller->HasSkin("blue"));
    EXPECT_FALSE(controller->HasSkin("customSkin"));
}

TEST_F(SkeletonControllerTest, BonePatternMatchesEveryNameThatBeginsWithIt) {
    controller->SetChildVisibleByPattern("arm", false);
    // "armor" merely begins with the same letters, and is hidden too.
    EXPECT_EQ(SlotAlpha("arm_left"), 0.f);
    EXPECT_EQ(SlotAlpha("arm_right"), 0.f);
    EXPECT_EQ(SlotAlpha("armor"), 0.f);
    EXPECT_EQ(SlotAlpha("head"), 1.f);
    // Read after the first hide, so that its own mesh change is not counted.
    const auto mesh = skeleton->Skeleton().MeshVersion();
    controller->SetChildVisibleByPattern("wing", true);
    EXPECT_EQ(skeleton->Skeleton().MeshVersion(), mesh) << "no bone matched, nothing changed";
    controller->SetChildVisible("arm_left", true);
    EXPECT_EQ(SlotAlpha("arm_left"), 1.f);
    EXPECT_EQ(controller->GetBoneLocalPosition("arm_right"), glm::vec2(1, 2));
    EXPECT_FALSE(controller->HasBone("wing"));
}

TEST_F(SkeletonControllerTest, ParametersAreNotSupportedAndTimeJumpsWithinTheTrack) {
    // All four parameter setters throw, so a call meant for a controller with parameters fails
    // loudly instead of being ignored.
    EXPECT_THROW(controller->SetBoolean(OPEN, true), std::logic_error);
    EXPECT_THROW(controller->SetTrigger(OPEN), std::logic_error);
    EXPECT_THROW(controller->SetFloat(OPEN, 1.f), std::logic_error);
    EXPECT_THROW(controller->SetInteger(OPEN, 1), std::logic_error);
    controller->Play(IDLE, true);
    // Jumps to 0.5 s and leaves the controller disabled until Resume.
    controller->StopOnTime(0.5f);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetCurrent(0)->TrackTime(), 0.5f);
    EXPECT_FALSE(controller->Enabled());
    controller->Resume();
    EXPECT_TRUE(skeleton->Enabled());
    EXPECT_EQ(controller->GetAnimations(), (std::vector<std::string>{"open", "idle"}));
}

TEST_F(SkeletonControllerTest, AlphaAndColourGoToTheSkeletonAndKeepTheEnabledFlag) {
    // Disabled first, so a setter that switched the skeleton on to apply its value and left it on
    // would be noticed.
    skeleton->SetEnabled(false);
    controller->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(skeleton->Skeleton().GetColor().a, 0.5f);
    EXPECT_FALSE(skeleton->Enabled());
    controller->SetColor({1, 0, 0, 0.2f});
    EXPECT_EQ(skeleton->Skeleton().GetColor(), (foundation::Color{1, 0, 0, 0.2f}));
    // The alpha of 0.2 inside the colour reached the skeleton, but the controller still reports
    // the 0.5 given to SetAlpha.
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.5f);
}

using UiSkeletonTest = test::AnimationFixture;

TEST_F(UiSkeletonTest, FreezesAndNeverRejectsWithoutItsSkeleton) {
    engine::GameObject& icon = engine.CreateObject("Icon");
    auto& graphic = icon.AddComponent<engine::SkeletonGraphic>(Hero());
    auto* ui = dynamic_cast<SkeletonUiAnimationController*>(AnimationControllerFactory::CreateAnimationController(icon));
    ASSERT_NE(ui, nullptr);
    Promise p = ui->Play(OPEN, false);
    ui->Pause();
    EXPECT_TRUE(graphic.Freeze());
    // A full second is longer than the 0.55 s that finishes the track after Resume, so a pending
    // promise shows that time stood still for it.
    Run(1.f);
    EXPECT_TRUE(p.IsPending()) << "frozen";
    ui->Resume();
    Run(0.55f);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_FALSE(ui->HasBone("root"));
    ui->SetColor({0, 1, 0, 0.4f});
    // Here the colour's alpha does become the controller's alpha, unlike in the world controller.
    EXPECT_FLOAT_EQ(ui->Alpha(), 0.4f);

    test::LogCapture logs;
    engine::GameObject& bare = engine.CreateObject("Bare");
    // Added by hand because this object has no skeleton. After Init logs the problem, the calls
    // below must do nothing, and Play must still return a resolved promise.
    auto& empty = bare.AddComponent<SkeletonUiAnimationController>();
    empty.Init(nullptr);
    EXPECT_TRUE(logs.Contains("UI skeleton is missing"));
    empty.SetChildVisible("root", false);
    empty.SetChildVisibleByPattern("r", false);
    Promise none = empty.Play(OPEN, false);
    EXPECT_TRUE(none.IsResolved());
    EXPECT_TRUE(empty.GetAnimations().empty());
}

TEST(ChangeShaderTest, AtlasMaterialsBecomeOverridesOfThemselves) {
    engine::Engine engine;
    auto asset = std::make_shared<engine::SkeletonDataAsset>();
    asset->skeletonData = test::AnimationFixture::Hero();
    auto page1 = std::make_shared<engine::Material>("hero_1", "Spine/Skeleton");
    auto page2 = std::make_shared<engine::Material>("hero_2", "Spine/Skeleton");
    asset->atlasAssets.push_back(std::make_shared<engine::AtlasAsset>(engine::AtlasAsset{"hero", {page1, page2}}));
    auto& skeleton = engine.CreateObject("Hero").AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonDataAsset(asset);

    SkeletonAnimationController::ChangeShader(&skeleton);
    // One atlas with two pages gives two pairs, each keyed by the page's own material.
    ASSERT_EQ(skeleton.CustomMaterialOverride().size(), 2u);
    EXPECT_EQ(skeleton.CustomMaterialOverride()[0].first, page1);
    EXPECT_EQ(skeleton.MaterialFor(page2), page2);
    EXPECT_EQ(page1->Shader(), "Spine/Skeleton");
    // Overrides already there are kept as they are and re-bound.
    SkeletonAnimationController::ChangeShader(&skeleton);
    // A second call must not append the pages again, which would make four.
    EXPECT_EQ(skeleton.CustomMaterialOverride().size(), 2u);

    test::LogCapture logs;
    // The copy keeps the good atlas in front of the null one. An empty override list afterwards
    // shows that a single missing atlas calls off the whole change, valid pages included.
    auto broken = std::make_shared<engine::SkeletonDataAsset>(*asset);
    broken->atlasAssets.push_back(nullptr);
    auto& other = engine.CreateObject("Ghost").AddComponent<engine::SkeletonAnimation>();
    other.SetSkeletonDataAsset(broken);
    SkeletonAnimationController::ChangeShader(&other);
    EXPECT_TRUE(logs.Contains("Ghost has no atlas asset"));
    EXPECT_TRUE(other.CustomMaterialOverride().empty());
    auto& bare = engine.CreateObject("Bare").AddComponent<engine::SkeletonAnimation>();
    SkeletonAnimationController::ChangeShader(&bare);
    EXPECT_TRUE(logs.Contains("Bare has no skeleton data asset"));
}
