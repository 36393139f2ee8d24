/*
 * Loads a map from JSON and checks it through the systems built on it: objects by path, raycasts,
 * navigation, character movement and triggers. The fixture loads the map anew for each test, and a
 * failed load leaves a null scene, so the tests assert on it before use. The later tests feed bad
 * documents and expect a null result and a log line that names the fault.
 */
#include "engine/Engine.h"
#include "engine/maps/MapScene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics.h"
#include "support/engine/LogCapture.h"
#include "support/engine/TempDir.h"
#include "TestsDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;

namespace {

// Stays are counted but do not touch last, so it keeps the latest enter or exit however many stays
// follow.
class StayCounter : public Component, public ITriggerHandler {
public:
    int stays = 0;
    std::string last;
    void OnTriggerEnter(Collider& other) override { last = "enter:" + other.GetGameObject().Name(); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { last = "exit:" + other.GetGameObject().Name(); }
};

struct TestMap : ::testing::Test {
    Engine engine;
    Scene* scene = MapScene::LoadFile(engine, std::string(GAME_TESTS_DIR) + "/engine/maps/Map_Test.json");

    GameObject& Object(const char* path) {
        GameObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02);
    }
};

} // namespace

TEST_F(TestMap, LoadsNamedObjectsWithTheirColliders) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Map_Test");
    EXPECT_EQ(Object("Map/PlayerSpawn").GetTransform().Position(), glm::vec3(-10, 0, 0));
    EXPECT_FALSE(Object("Map/BotSpawn").ActiveSelf());
    Collider* factory = Object("Map/Factory_1").GetComponent<Collider>();
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(factory->IsTrigger());
    EXPECT_EQ(factory->Radius(), 3.f);
    EXPECT_EQ(Object("Map/Wall").GetComponent<Collider>()->GetNavRole(), NavRole::Blocker);
    EXPECT_EQ(Object("Map/Ground").Layer(), 8);
}

TEST_F(TestMap, DownwardProbeTellsWaterFromSand) {
    ASSERT_NE(scene, nullptr);
    Physics& physics = Physics::Of(engine);
    // The ray starts at 0.5 and is 1.3 long, so it reaches down to y = -0.8.
    auto water = physics.Raycast({-20, 0.5f, -20}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK);
    ASSERT_TRUE(water);
    EXPECT_NE(water->name.find("Floor"), std::string::npos);
    // Over sand the same probe misses, because the ground is on layer 8, outside the default mask;
    // with the mask 1u << 8 = 256 it hits. The miss is what tells sand from water.
    EXPECT_FALSE(physics.Raycast({5, 0.5f, 5}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK));
    auto ground = physics.Raycast({5, 0.5f, 5}, {0, -1, 0}, 1.3f, 1u << 8);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->name, "Ground");
}

TEST_F(TestMap, BotWalksAroundTheWallAndAnEnclosedTargetIsIncomplete) {
    ASSERT_NE(scene, nullptr);
    // Has to come before the agent is added, which must find a mesh under it to be placed.
    ASSERT_TRUE(MapScene::BuildNavigation(*scene));
    EXPECT_TRUE(Object("Map").GetComponent<NavMeshSurface>()->HasData());
    GameObject& bot = engine.CreateObject("Bot");
    bot.GetTransform().SetPosition(Object("Map/PlayerSpawn").GetTransform().Position());
    auto& agent = bot.AddComponent<NavMeshAgent>(NavAgentDef{.speed = 6.f, .acceleration = 30.f});
    ASSERT_TRUE(agent.IsOnNavMesh());
    NavPath path;
    // True means that a path was found, not that it reaches the target: it may end short, which
    // IsComplete tells.
    EXPECT_TRUE(agent.CalculatePath({15, 0, -15}, path));
    EXPECT_FALSE(path.IsComplete());
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.PathPending());
    // 400 frames of 0.02 s are 8 s, at speed 6 up to 48 units, ample for the detour. Arrival drops
    // the path and zeroes the velocity.
    Frames(400);
    EXPECT_LT(glm::distance(bot.GetTransform().Position(), glm::vec3(10, 0, 0)), 0.2f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.f));
}

TEST_F(TestMap, PlayerIsHeldByTheWallAndTheClosedZoneAndMeetsTheFactory) {
    ASSERT_NE(scene, nullptr);
    GameObject& player = engine.CreateObject("Player");
    player.GetTransform().SetPosition({-10, 0, 0});
    auto& controller = player.AddComponent<CharacterController>(0.5f, 2.f);
    auto& factory = Object("Map/Factory_1").AddComponent<StayCounter>();
    // Move takes a displacement, hence velocity times the 0.02 s of the frame that follows.
    auto walk = [&](glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller.Move(velocity * 0.02f);
            engine.Step(0.02);
        }
    };
    // Unhindered, this would cover 10 * 0.02 * 100 = 20 units and end at x = 10; the wall holds
    // the player at -1.
    walk({10, 0, 0}, 100);
    EXPECT_NEAR(player.GetTransform().Position().x, -1.f, 0.02f);
    player.GetTransform().SetPosition({6, 0, 10});
    walk({5, 0, 0}, 10);
    EXPECT_EQ(factory.last, "enter:Player");
    EXPECT_GT(factory.stays, 0);
    // From x = 7 a free walk of 20 * 0.02 * 60 = 24 units would end at 31. It leaves the factory's
    // trigger behind and is stopped at 23 by the closed zone. With the zone inactive, the same
    // walk gets to 29.5.
    walk({20, 0, 0}, 60);
    EXPECT_EQ(factory.last, "exit:Player");
    EXPECT_NEAR(player.GetTransform().Position().x, 23.f, 0.02f);
    Object("Map/Zone_2").SetActive(false);
    walk({20, 0, 0}, 60);
    EXPECT_NEAR(player.GetTransform().Position().x, 29.5f, 0.02f); // the map's bounds
}

TEST(MapScene, BadDocumentLogsAndLeavesNoScene) {
    Engine engine;
    test::LogCapture log;
    auto doc = nlohmann::json::parse(R"({"name": "Map_Bad", "objects": [
        {"name": "A", "collider": {"shape": "cone"}}]})");
    EXPECT_EQ(MapScene::Load(engine, doc), nullptr);
    EXPECT_TRUE(log.Contains("[MapScene] Map_Bad: unknown shape 'cone'"));
    EXPECT_EQ(engine.FindScene("Map_Bad"), nullptr);
    EXPECT_EQ(MapScene::LoadFile(engine, "/nonexistent/Map_1.json"), nullptr);
    EXPECT_TRUE(log.Contains("[MapScene] cannot open /nonexistent/Map_1.json"));
}

TEST(MapScene, NumbersOutsideTheirTypeAndDeepNestingAreRefused) {
    struct Case {
        std::string text;
        const char* error;
    };
    // 1e300 and 1e39 are valid doubles but exceed the float range of about 3.4e38. 4294967299 is
    // 2^32 + 3 and would wrap to a plausible layer 3 if cut to 32 bits.
    const Case cases[] = {
        {R"({"name": "Map_Bad", "objects": [{"name": "A", "position": [1e300, 0, 0]}]})", "'position' is not [x, y, z]"},
        {R"({"name": "Map_Bad", "objects": [{"name": "A", "yaw": 1e300}]})", "'yaw' is not a finite number"},
        {R"({"name": "Map_Bad", "bounds": [0, 0, -1e39, 10], "objects": []})", "'bounds' is not [minX, minZ, maxX, maxZ]"},
        {R"({"name": "Map_Bad", "objects": [{"name": "A", "layer": 4294967299}]})", "'layer' is not an integer in range"},
        {R"({"name": "Map_Bad", "objects": [{"name": "A", "collider": {"radius": 1e39}}]})", "'radius' is not a finite number"},
        {R"({"name": "Map_Bad", "objects": [{"name": "A", "collider": {"shape": "prism", "points": [[0, -1e300]]}}]})",
         "a point is not [x, z]"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        Engine engine;
        test::LogCapture log;
        const std::string path = dir / "Map_Bad.json";
        // The temporary stream closes at the end of the statement, so the text is written out
        // before LoadFile opens the file.
        std::ofstream(path) << c.text;
        EXPECT_EQ(MapScene::LoadFile(engine, path), nullptr);
        EXPECT_TRUE(log.Contains(std::string("[MapScene] Map_Bad: ") + c.error)) << (log.lines.empty() ? "" : log.lines[0].second);
        EXPECT_EQ(engine.FindScene("Map_Bad"), nullptr);
    }
    Engine engine;
    test::LogCapture log;
    // A tree made in memory is not bounded by the parse.
    nlohmann::ordered_json tree = {{"name", "Map_Tree"}, {"objects", nlohmann::ordered_json::array()}};
    nlohmann::ordered_json* at = &tree["objects"];
    // Each pass appends one object and moves the pointer to its children, giving 100 levels
    // against a limit of 60. The pointer stays valid because no array grows again after the loop
    // has moved on from it.
    for (int i = 0; i < 100; ++i) at = &at->emplace_back(nlohmann::ordered_json{{"name", "o"}, {"children", {}}})["children"];
    EXPECT_EQ(MapScene::Load(engine, tree), nullptr);
    EXPECT_TRUE(log.Contains("[MapScene] Map_Tree: children nested deeper than 60 levels"));
    const std::string path = dir / "Map_Deep.json";
    std::ofstream(path) << std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(MapScene::LoadFile(engine, path), nullptr);
    EXPECT_TRUE(log.Contains("[MapScene] not JSON: " + path + ": nesting deeper than 128 levels"));
}
