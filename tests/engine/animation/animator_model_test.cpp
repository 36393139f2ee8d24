/*
 * Checks AnimatorModel without an engine around it, on a small controller that Gate builds anew
 * for each model. States are chosen by name hash and time moves by explicit Update calls, so an
 * expected normalized time is the seconds spent in the state divided by its length. The tests
 * cover missing states, the end of non-looping states, pauses, and parameters that switch objects
 * through a callback.
 */
#include "engine/animation/AnimatorModel.h"
#include "support/engine/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

const std::int32_t IDLE = AnimatorModel::StringToHash("idle");
const std::int32_t OPEN_START = AnimatorModel::StringToHash("st_0-1");
const std::int32_t OPEN = AnimatorModel::StringToHash("st_1");
const std::int32_t CATCHED = AnimatorModel::StringToHash("catched");
const std::int32_t SWIM = AnimatorModel::StringToHash("swim");
const std::int32_t SPEED = AnimatorModel::StringToHash("Speed");
const std::int32_t SKIN_1 = AnimatorModel::StringToHash("skin_1");

// The state fields are name, length in seconds, loop flag, following state and clip. Only st_0-1
// names a following state.
AnimatorControllerDef Gate() {
    AnimatorControllerDef d;
    d.layers.push_back({"Base",
                        {{"idle", 1.f, true, "", ""},
                         {"st_0-1", 0.5f, false, "st_1", ""},
                         {"st_1", 2.f, true, "", "open_loop"},
                         {"catched", 0.4f, false, "", ""}},
                        "idle"});
    d.parameters = {{"swim", AnimatorParameterType::Bool, 0},
                    {"Speed", AnimatorParameterType::Float, 0},
                    {"skin_1", AnimatorParameterType::Bool, 0}};
    d.toggles = {{"skin_1", "Skin1", true}};
    return d;
}

} // namespace

TEST(AnimatorModel, HashIsTheCrc32OfTheName) {
    // 0x352441C2 is the standard CRC-32 of abc; the last check shows that case matters.
    EXPECT_EQ(AnimatorModel::StringToHash("abc"), static_cast<std::int32_t>(0x352441C2u));
    EXPECT_EQ(AnimatorModel::StringToHash("Speed"), AnimatorModel::StringToHash("Speed"));
    EXPECT_NE(AnimatorModel::StringToHash("Speed"), AnimatorModel::StringToHash("speed"));
}

TEST(AnimatorModel, PlayOfAMissingStateWarnsAndKeepsTheCurrentOne) {
    AnimatorModel a(Gate());
    test::LogCapture log;
    EXPECT_FALSE(a.Play(AnimatorModel::StringToHash("nope")));
    EXPECT_EQ(a.CurrentStateInfo(0).shortNameHash, IDLE);
    EXPECT_TRUE(log.Contains("Animator.Play: State could not be found"));
    EXPECT_FALSE(a.HasState(0, AnimatorModel::StringToHash("nope")));
    EXPECT_TRUE(a.HasState(0, OPEN));
    EXPECT_FALSE(a.HasState(1, OPEN));
}

TEST(AnimatorModel, NonLoopingStateEndsPastOneAndStaysOrGoesOn) {
    AnimatorModel a(Gate());
    ASSERT_TRUE(a.Play(CATCHED));
    a.Update(0.2f);
    EXPECT_NEAR(a.CurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // That makes 0.5 s in a state of 0.4 s, so it is past its end; with no following state it
    // stays current.
    a.Update(0.3f);
    AnimatorStateInfo info = a.CurrentStateInfo(0);
    EXPECT_EQ(info.shortNameHash, CATCHED);
    EXPECT_GE(info.normalizedTime, 1.f);
    EXPECT_FALSE(info.loop);

    ASSERT_TRUE(a.Play(OPEN_START));
    a.Update(0.4f);
    EXPECT_EQ(a.CurrentStateInfo(0).shortNameHash, OPEN_START);
    // At 0.6 s the state of 0.5 s is 0.1 s past its end. That rest carries over into st_1, which
    // lasts 2 s: 0.1 / 2 = 0.05.
    a.Update(0.2f);
    EXPECT_EQ(a.CurrentStateInfo(0).shortNameHash, OPEN);
    EXPECT_NEAR(a.CurrentStateInfo(0).normalizedTime, 0.05f, 1e-4f);
    // A state with an empty clip name lists its own name; st_1 gives open_loop instead.
    EXPECT_EQ(a.ClipNames(), (std::vector<std::string>{"idle", "st_0-1", "open_loop", "catched"}));
}

TEST(AnimatorModel, DisabledOrCulledAnimatorDoesNotAdvance) {
    AnimatorModel a(Gate());
    a.Play(CATCHED);
    a.SetEnabled(false);
    a.Update(0.2f);
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 0.f);
    a.SetEnabled(true);
    a.SetCullingMode(AnimatorCullingMode::CullCompletely);
    a.SetVisible(false);
    a.Update(0.2f);
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 0.f);
    // The animator is still invisible, but this mode ignores that. The result 0.2 / 0.4 = 0.5 also
    // shows that the skipped updates were not saved up.
    a.SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
    a.Update(0.2f);
    EXPECT_NEAR(a.CurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST(AnimatorModel, ParametersByHashAndTogglesThatSwitchObjects) {
    AnimatorModel a(Gate());
    std::map<std::string, bool> objects;
    a.SetToggleCallback([&](const std::string& target, bool active) { objects[target] = active; });
    EXPECT_EQ(objects["Skin1"], false);
    a.SetBool(SKIN_1, true);
    EXPECT_EQ(objects["Skin1"], true);
    a.SetBool(SWIM, true);
    a.SetFloat(SPEED, 3.5f);
    EXPECT_TRUE(a.GetBool(SWIM));
    EXPECT_EQ(a.GetFloat(SPEED), 3.5f);
    test::LogCapture log;
    a.SetInteger(SPEED, 2); // wrong type
    a.SetBool(AnimatorModel::StringToHash("missing"), true);
    // One line is for the wrong type and one for the missing name.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(a.GetFloat(SPEED), 3.5f);
    a.Rebind();
    EXPECT_FALSE(a.GetBool(SWIM));
    // The entry was true before, so Rebind must have reported the reset through the callback.
    EXPECT_EQ(objects["Skin1"], false);
}
