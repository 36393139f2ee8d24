/*
 * Checks SkeletonModel on a small hand-built ship: three bones in a chain, one slot on each, two
 * skins and two animations. Time moves only through Update, and results are read from the track
 * entry that SetAnimation returned or from the slots and bones. Skin changes are followed by
 * SetSlotsToSetupPose before the slots are read. The last test builds its own one-bone data.
 */
#include "engine/animation/SkeletonModel.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<SkeletonData> Ship() {
    SkeletonDataDef d;
    // The second value is the parent's index, -1 for the root; in the slots it is the index of the
    // bone.
    d.bones = {{"root", -1, {0, 0}}, {"sail", 0, {1, 2}}, {"sail_top", 1, {0, 3}}};
    d.slots = {{"hull", 0, {}, "hull_a"}, {"sail", 1, {}, ""}, {"flag", 2, {}, "flag_a"}};
    Skin red("red");
    red.SetAttachment("sail", "sail_red");
    Skin hat("hat");
    hat.SetAttachment("flag", "flag_hat");
    d.skins = {red, hat};
    d.animations = {{"ship_lvl_0", 1.f}, {"ship_lvl_0-1", 0.5f}};
    d.defaultMix = 0.2f;
    return std::make_shared<SkeletonData>(d);
}

} // namespace

TEST(SkeletonModel, TrackEntryCompletesOnceWhenNotLoopedAndEachPassWhenLooped) {
    SkeletonModel s(Ship());
    auto once = s.SetAnimation(0, "ship_lvl_0-1", false);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->AnimationEnd(), 0.5f);
    EXPECT_EQ(once->MixDuration(), 0.f); // nothing to mix from
    int completed = 0;
    once->AddCompleteHandler([&](TrackEntry&) { ++completed; });
    s.Update(0.3f);
    EXPECT_EQ(completed, 0);
    // 0.3 + 0.3 passes the end at 0.5, so this update completes the entry; the long one after it
    // must not do so again.
    s.Update(0.3f);
    s.Update(1.f);
    EXPECT_EQ(completed, 1);

    auto looped = s.SetAnimation(0, "ship_lvl_0", true);
    EXPECT_EQ(looped->MixDuration(), 0.2f);
    EXPECT_EQ(s.GetCurrent(0), looped);
    int loops = 0;
    // id gets its value only after the lambda is made, hence the capture by reference; the handler
    // first runs later, from Update. Ten updates of 0.5 s cover five passes of 1 s, so stopping at
    // 2 shows that a handler can remove itself while it runs.
    int id = looped->AddCompleteHandler([&](TrackEntry& e) {
        if (++loops == 2) e.RemoveCompleteHandler(id);
    });
    for (int i = 0; i < 10; ++i) s.Update(0.5f);
    EXPECT_EQ(loops, 2);
    EXPECT_FALSE(s.SetAnimation(0, "missing", false));
    EXPECT_EQ(s.GetCurrent(0), looped);
}

TEST(SkeletonModel, FrozenDisabledOrHiddenWithoutUpdatesStandStill) {
    SkeletonModel s(Ship());
    auto e = s.SetAnimation(0, "ship_lvl_0", false);
    s.SetFrozen(true);
    s.Update(0.5f);
    s.SetFrozen(false);
    s.SetEnabled(false);
    s.Update(0.5f);
    s.SetEnabled(true);
    s.SetVisible(false);
    s.SetInvisibleUpdate(SkeletonInvisibleUpdate::Nothing);
    s.Update(0.5f);
    EXPECT_EQ(e->TrackTime(), 0.f);
    // The model is still hidden here, yet of the four updates only the next one advances the
    // track.
    s.SetInvisibleUpdate(SkeletonInvisibleUpdate::FullUpdate);
    s.Update(0.5f);
    EXPECT_EQ(e->TrackTime(), 0.5f);
}

TEST(SkeletonModel, CombinedSkinAndSetupPose) {
    SkeletonModel s(Ship());
    Skin custom("customSkin");
    custom.AddSkin(*s.Data().FindSkin("red"));
    custom.AddSkin(*s.Data().FindSkin("hat"));
    s.SetSkin(custom);
    s.SetSlotColor(2, {1, 1, 1, 0});
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.CurrentSkin()->Name(), "customSkin");
    // The hull is in neither skin and keeps its own attachment, red fills the empty sail, and hat
    // replaces flag_a.
    EXPECT_EQ(s.SlotAttachment(0), "hull_a");
    EXPECT_EQ(s.SlotAttachment(1), "sail_red");
    EXPECT_EQ(s.SlotAttachment(2), "flag_hat");
    EXPECT_EQ(s.SlotColor(2).a, 1.f);
    EXPECT_EQ(s.SlotsOfBone(s.Data().FindBone("sail")), std::vector<int>{1});
    EXPECT_EQ(s.BoneLocalPosition(s.Data().FindBone("sail_top")), glm::vec2(0, 3));
    // An empty skin under the same name must still replace the old one, so the sail falls back to
    // no attachment.
    s.SetSkin(Skin("customSkin"));
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.SlotAttachment(1), "");
}

// A loop far shorter than a frame ran its completion millions of times in one update, and
// a tiny end overflowed the count of passes.
TEST(SkeletonModel, ALoopFarShorterThanAFrameCompletesABoundedNumberOfTimesPerUpdate) {
    // A frame of 1/60 s holds about 1.7e8 passes of 1e-10 s and 1.7e28 of 1e-30 s, which no 64-bit
    // count can hold.
    for (const float end : {1e-10f, 1e-30f}) {
        SCOPED_TRACE(end);
        SkeletonDataDef d;
        d.bones = {{"root", -1, {0, 0}}};
        d.animations = {{"blink", end}};
        SkeletonModel s(std::make_shared<SkeletonData>(d));
        auto looped = s.SetAnimation(0, "blink", true);
        ASSERT_TRUE(looped);
        int completed = 0;
        looped->AddCompleteHandler([&](TrackEntry&) { ++completed; });
        s.Update(1.f / 60);
        EXPECT_GE(completed, 1);
        EXPECT_LE(completed, 8);
        const int first = completed;
        s.Update(1.f / 60);
        EXPECT_GT(completed, first) << "it still completes every update";
        EXPECT_LE(completed - first, 8);
    }
}
