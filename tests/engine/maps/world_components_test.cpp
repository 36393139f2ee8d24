/*
 * Parses one JSON template, makes an object tree from it and checks that the authored values
 * arrive in the components. Registration comes first, then ParseTemplate, then Instantiate; no
 * frame is stepped, so what is checked has to hold as soon as the copy exists.
 */
#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Renderers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Besides plain values, the template holds things that have to be resolved: references by path
// (follow, look_at, the toggle's target), names of states and parameters that are looked up by
// hash, and the object's layer, which its collider takes over.
const char* BOT = R"({
  "name": "Bot", "layer": 2,
  "components": [
    {"type": "Collider", "collider": {"shape": "sphere", "radius": 2, "trigger": true}, "nav": "blocker"},
    {"type": "NavMeshAgent", "agent": {"speed": 6, "avoidance_priority": 70}},
    {"type": "ParticleSystem", "duration": 0.5, "loop": true, "play_on_awake": false},
    {"type": "Animator", "culling": "cull_completely", "controller": {
      "layers": [{"name": "Base", "default_state": "idle", "states": [
        {"name": "idle", "length": 1, "loop": true}, {"name": "catched", "length": 0.5}]}],
      "parameters": [{"name": "cargo", "type": "bool"}, {"name": "Speed", "type": "float", "default": 1}],
      "toggles": [{"parameter": "cargo", "target": "Body"}]}}
  ],
  "children": [
    {"name": "Cam", "components": [{"type": "VirtualCamera", "follow": "", "look_at": "Cam", "offset": {"x": 0, "y": 9, "z": -6}, "priority": 12}]},
    {"name": "Body", "components": [{"type": "Collider", "collider": {"shape": "prism", "points": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}], "static": true}}]}
  ]
})";
} // namespace

TEST(WorldComponents, TemplatesCarryTheirAuthoredFields) {
    RegisterWorldComponents();
    Engine engine;
    std::string error;
    // On failure the result is null and the assertion below prints the reason from error.
    const Template* t = engine.ParseTemplate(BOT, "Units/Bot.json", &error);
    ASSERT_NE(t, nullptr) << error;
    GameObject* bot = engine.Instantiate(*t);
    ASSERT_NE(bot, nullptr);
    auto* trigger = bot->GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Def().shape, ShapeKind::Sphere);
    EXPECT_EQ(trigger->Radius(), 2.f);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_EQ(trigger->GetNavRole(), NavRole::Blocker);
    // The layer is authored on the object, not in the collider; reading it from the physics world
    // shows that it got that far.
    EXPECT_EQ(Physics::Of(engine).World().Def(trigger->Id()).layer, 2);
    EXPECT_EQ(bot->GetComponent<NavMeshAgent>()->Speed(), 6.f);
    EXPECT_EQ(bot->GetComponent<NavMeshAgent>()->AvoidancePriority(), 70);
    auto* particles = bot->GetComponent<ParticleSystem>();
    EXPECT_TRUE(particles->Loop());
    EXPECT_FALSE(particles->IsPlaying());
    auto* animator = bot->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("idle"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("catched")));
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.f);
    EXPECT_FALSE(bot->FindChild("Body")->ActiveSelf()); // the toggle's parameter is off
    // Takes effect at once: the toggle activates its target without a frame being stepped.
    animator->SetBool(Animator::StringToHash("cargo"), true);
    EXPECT_TRUE(bot->FindChild("Body")->ActiveSelf());
    auto* cam = bot->FindChild("Cam")->GetComponent<VirtualCamera>();
    EXPECT_EQ(cam->Follow(), &bot->GetTransform()); // "" is the root of the copy
    // The path is resolved within the instantiated copy, so "Cam" is the copy's own child, here
    // the very object that carries the camera.
    EXPECT_EQ(cam->LookAt(), &bot->FindChild("Cam")->GetTransform());
    EXPECT_EQ(cam->Priority(), 12);
    EXPECT_EQ(cam->FollowOffset().y, 9.f);
    auto* body = bot->FindChild("Body")->GetComponent<Collider>();
    EXPECT_EQ(body->Def().points.size(), 3u);
    EXPECT_TRUE(body->Def().isStatic);
}
