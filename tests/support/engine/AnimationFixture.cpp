// The animation fixture's bodies, compiled once for every test executable that uses it.
#include "game/world/AnimationFixture.h"

#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"

namespace test {

// The default TweenEngine and FramePump are shared by the whole process, so they are reset here to
// keep earlier tests from affecting this one.
AnimationFixture::AnimationFixture() {
    foundation::TweenEngine::Default().Reset();
    foundation::FramePump::Default().Reset();
}

// Reset again so that what the test started is not left for code that runs after the fixture.
AnimationFixture::~AnimationFixture() {
    foundation::TweenEngine::Default().Reset();
    foundation::FramePump::Default().Reset();
}

void AnimationFixture::Run(float seconds, float dt) {
    // Adding 0.5 before the cast rounds to the nearest whole number of steps, so float error does
    // not lose one. Run(1, 0.3) gives 3.33 + 0.5 = 3.83, hence 3 steps. dt must be above zero.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.Step(dt);
}

engine::AnimatorControllerDef AnimationFixture::DoorStates() {
    engine::AnimatorControllerDef def;
    def.layers.push_back({"Base",
                          {{"idle", 1.f, true, "", ""}, {"open", 0.5f, false, "", "door_open"},
                           {"close", 0.3f, false, "", "door_close"}},
                          "idle"});
    def.parameters = {{"walk", engine::AnimatorParameterType::Bool, 0}};
    return def;
}

std::shared_ptr<engine::SkeletonData> AnimationFixture::Hero() {
    engine::SkeletonDataDef d;
    d.bones = {{"root", -1, {0, 0}}, {"arm_left", 0, {-1, 2}}, {"arm_right", 0, {1, 2}},
               {"armor", 0, {0, 1}}, {"head", 0, {0, 3}}};
    // Makes one slot per bone: "armor" gives "armor_slot", the name the skins below refer to. The
    // bound 5 must match the number of bones above.
    for (int i = 0; i < 5; ++i) d.slots.push_back({d.bones[i].name + "_slot", i, {1, 1, 1, 1}, d.bones[i].name});
    engine::Skin red("red"), hat("hat"), blue("blue");
    red.SetAttachment("armor_slot", "armor_red");
    hat.SetAttachment("head_slot", "head_hat");
    blue.SetAttachment("armor_slot", "armor_blue");
    d.skins = {red, hat, blue};
    d.animations = {{"open", 0.5f}, {"idle", 1.f}};
    return std::make_shared<engine::SkeletonData>(d);
}

} // namespace test
