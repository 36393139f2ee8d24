/*
 * Drives a set of agents directly, without an engine, over one small navigation mesh and checks
 * paths, movement, separation and the refusal of bad input. A destination is accepted at once, its
 * path is worked out in the next Step, and further steps move the agent, so tests call Step or Run
 * before they look at the outcome. The mesh is shared by the suite, while each test has its own
 * agents.
 */
#include "engine/navigation/NavAgents.h"
#include "engine/navigation/NavMesh.h"
#include "support/engine/LogCapture.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 0.02f;

// The ground is 40 by 40. A thin wall along x = 0 from z = -15 to 15 leaves a gap 5 wide at either
// end, and four blockers close a ring around the square from 9 to 15, so (12, 0, 12) has ground
// under it but cannot be reached from outside.
struct Walkers : ::testing::Test {
    static void SetUpTestSuite() {
        NavMeshSource s;
        s.AddGroundRect({-20, -20}, {20, 20});
        s.AddBlocker({{-0.5f, -15}, {0.5f, -15}, {0.5f, 15}, {-0.5f, 15}});
        s.AddBlocker({{8, 8}, {16, 8}, {16, 9}, {8, 9}});
        s.AddBlocker({{8, 15}, {16, 15}, {16, 16}, {8, 16}});
        s.AddBlocker({{8, 8}, {9, 8}, {9, 16}, {8, 16}});
        s.AddBlocker({{15, 8}, {16, 8}, {16, 16}, {15, 16}});
        // release() hands the mesh over to the raw static pointer, so it is TearDownTestSuite that
        // frees it.
        mesh = NavMesh::Build(s).release();
    }
    static void TearDownTestSuite() { delete mesh; }
    static NavMesh* mesh;

    NavAgents agents{mesh};

    // The step count is cut to a whole number: Run(1) makes 50 steps, Run(0.5f) 25.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) agents.Step(DT);
    }
};
NavMesh* Walkers::mesh = nullptr;

} // namespace

TEST_F(Walkers, AgentWalksAroundTheWallToItsDestination) {
    NavAgentId id = agents.Add(NavAgentDef{.speed = 5.f, .acceleration = 20.f}, {-10, 0, 0});
    ASSERT_TRUE(agents.IsOnNavMesh(id));
    NavPath planned;
    ASSERT_TRUE(agents.CalculatePath(id, {10, 0, 0}, planned));
    // The direction of the last leg is compared with the final yaw, where atan2(x, z) makes 0
    // degrees face +z. It comes from a separate path because the agent drops its own on arrival.
    glm::vec3 lastLeg = planned.corners.back() - planned.corners[planned.corners.size() - 2];
    ASSERT_TRUE(agents.SetDestination(id, {10, 0, 0}));
    EXPECT_TRUE(agents.PathPending(id));
    agents.Step(DT);
    EXPECT_FALSE(agents.PathPending(id));
    EXPECT_TRUE(agents.HasPath(id));
    EXPECT_EQ(agents.PathStatus(id), NavPathStatus::Complete);
    float remaining = agents.RemainingDistance(id);
    // The straight distance is 20, so more than 30 shows that the path goes round the wall: twice
    // sqrt(9.5^2 + 15^2), about 17.8, plus the wall's width of 1 gives some 36.5.
    EXPECT_GT(remaining, 30.f);
    glm::vec3 last = agents.Position(id);
    for (int i = 0; i < 600; ++i) {
        agents.Step(DT);
        glm::vec3 p = agents.Position(id);
        // Never through the wall.
        if ((last.x < 0) != (p.x < 0)) {
            // A change of sign in x between two steps means that the wall's line was crossed,
            // which must happen beyond its ends at z = 15 and -15.
            EXPECT_FALSE(std::abs(p.z) < 15.f) << p.z;
        }
        last = p;
    }
    EXPECT_LT(glm::distance(agents.Position(id), glm::vec3(10, 0, 0)), 0.2f);
    EXPECT_FALSE(agents.HasPath(id));
    EXPECT_EQ(agents.RemainingDistance(id), 0.f);
    EXPECT_EQ(agents.Velocity(id), glm::vec3(0.f));
    // Facing follows the last leg of the walk.
    EXPECT_NEAR(agents.Yaw(id), glm::degrees(std::atan2(lastLeg.x, lastLeg.z)), 2.f);
}

TEST_F(Walkers, EnclosedTargetCannotBeCalculatedAsComplete) {
    NavAgentId id = agents.Add({}, {-10, 0, 0});
    NavPath path;
    // A target in the closed ring still yields a path, though not a complete one, so the return
    // value alone does not mean that the target can be reached.
    EXPECT_TRUE(agents.CalculatePath(id, {12, 0, 12}, path));
    EXPECT_FALSE(path.IsComplete());
    EXPECT_TRUE(agents.CalculatePath(id, {-5, 0, 5}, path));
    EXPECT_TRUE(path.IsComplete());
    ASSERT_TRUE(agents.SetPath(id, path));
    EXPECT_TRUE(agents.HasPath(id));
    // From (-10, 0) to (-5, 5) nothing is in the way: sqrt(25 + 25), about 7.07. A path given
    // through SetPath counts without a Step in between.
    EXPECT_NEAR(agents.RemainingDistance(id), std::sqrt(50.f), 0.05f);
}

TEST_F(Walkers, StoppedOrDisabledAgentsStayAndWarpOffTheMeshFails) {
    NavAgentId a = agents.Add({}, {-10, 0, -5});
    NavAgentId b = agents.Add({}, {-10, 0, 5});
    agents.SetDestination(a, {-15, 0, -5});
    agents.SetDestination(b, {-15, 0, 5});
    agents.SetStopped(a, true);
    agents.SetEnabled(b, false);
    Run(1);
    EXPECT_EQ(agents.Position(a), glm::vec3(-10, 0, -5));
    // Stopping keeps the path for later, while disabling takes the agent off the mesh.
    EXPECT_TRUE(agents.HasPath(a));
    EXPECT_EQ(agents.Position(b), glm::vec3(-10, 0, 5));
    EXPECT_FALSE(agents.IsOnNavMesh(b));
    agents.SetStopped(a, false);
    Run(3);
    EXPECT_LT(glm::distance(agents.Position(a), glm::vec3(-15, 0, -5)), 0.1f);
    EXPECT_FALSE(agents.Warp(a, {200, 0, 200}));
    // A failed warp leaves the agent off the mesh, and it refuses destinations until a warp
    // succeeds.
    EXPECT_FALSE(agents.IsOnNavMesh(a));
    EXPECT_FALSE(agents.SetDestination(a, {-10, 0, 0}));
    EXPECT_TRUE(agents.Warp(a, {-3, 0, -3}));
    EXPECT_EQ(agents.Position(a), glm::vec3(-3, 0, -3));
}

TEST_F(Walkers, SetVelocityMovesWithoutAPathAndBrakesToAStop) {
    // Acceleration also serves as the braking rate once there is no path to follow.
    NavAgentId id = agents.Add(NavAgentDef{.acceleration = 10.f}, {-10, 0, 0});
    agents.SetVelocity(id, {4, 0, 0});
    agents.Step(DT);
    EXPECT_GT(agents.Position(id).x, -10.f);
    Run(1);
    EXPECT_EQ(agents.Velocity(id), glm::vec3(0.f));
    // Braking from 4 at 10 per second squared covers about 0.8.
    EXPECT_NEAR(agents.Position(id).x, -9.2f, 0.1f);
}

TEST_F(Walkers, TheAgentWithTheGreaterPriorityNumberStepsAside) {
    NavAgentId important = agents.Add(NavAgentDef{.avoidancePriority = 10}, {-10, 0, 0});
    // The centres start 0.4 apart. The agent with the larger number moves by more than 0.55 while
    // the other holds its place; in the pair of equal priority below, both give way.
    NavAgentId minor = agents.Add(NavAgentDef{.avoidancePriority = 90}, {-9.6f, 0, 0});
    Run(1);
    EXPECT_NEAR(agents.Position(important).x, -10.f, 1e-4f);
    EXPECT_GT(agents.Position(minor).x, -9.05f);
    NavAgentId a = agents.Add(NavAgentDef{.avoidancePriority = 50}, {-10, 0, 10});
    NavAgentId b = agents.Add(NavAgentDef{.avoidancePriority = 50}, {-10.4f, 0, 10});
    Run(1);
    EXPECT_GT(agents.Position(a).x, -10.f);
    EXPECT_LT(agents.Position(b).x, -10.4f);
    EXPECT_GE(glm::distance(agents.Position(a), agents.Position(b)), 0.98f);
}

// The separation sorts the agents into cells of the area they occupy: pairs in its first
// and last rows and columns, and pairs across a cell border, are pushed apart like any.
TEST_F(Walkers, OverlappingPairsAtTheEdgesOfTheCrowdArePushedApart) {
    // The pairs start 0.4 to 0.45 apart, so they reach the 0.98 asked for below just by being
    // pushed.
    const std::vector<std::pair<glm::vec3, glm::vec3>> pairs = {
        {{-19, 0, -19}, {-18.6f, 0, -19}},  // first column and row
        {{18.6f, 0, 19}, {19, 0, 19}},      // last column and row
        {{-19, 0, 18.6f}, {-19, 0, 19}},    // first column, last row, one above the other
        {{4.9f, 0, 3}, {5.3f, 0, 3.2f}},    // across a cell border inside
    };
    std::vector<std::pair<NavAgentId, NavAgentId>> ids;
    for (const auto& [a, b] : pairs) ids.emplace_back(agents.Add(NavAgentDef{}, a), agents.Add(NavAgentDef{}, b));
    Run(1);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_GE(glm::distance(agents.Position(ids[i].first), agents.Position(ids[i].second)), 0.98f) << "pair " << i;
}

TEST_F(Walkers, RemovedAgentsHandleStaysInvalidWhenItsSlotIsReused) {
    NavAgentId a = agents.Add({}, {-10, 0, 0});
    NavAgentId b = agents.Add({}, {-12, 0, 0});
    agents.Remove(a);
    // When this agent takes over the slot freed by a, the old handle must not come to mean the new
    // agent, and b must keep its own position.
    NavAgentId c = agents.Add({}, {-14, 0, 0});
    EXPECT_FALSE(agents.IsValid(a));
    EXPECT_TRUE(agents.IsValid(b));
    EXPECT_EQ(agents.Position(b), glm::vec3(-12, 0, 0));
    EXPECT_EQ(agents.Position(c), glm::vec3(-14, 0, 0));
    EXPECT_EQ(agents.Count(), 2u);
}

TEST_F(Walkers, NumbersThatAreNotFiniteAreRefusedAndTheAgentKeepsWalking) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    test::LogCapture logs;
    for (const NavAgentDef& def : {NavAgentDef{.radius = NaN}, NavAgentDef{.speed = INF}, NavAgentDef{.stoppingDistance = -INF}})
        EXPECT_FALSE(agents.Add(def, {-10, 0, 0}).IsSet());
    EXPECT_FALSE(agents.Add(NavAgentDef{}, {NaN, 0, 0}).IsSet());
    EXPECT_EQ(agents.Count(), 0u);
    EXPECT_TRUE(logs.Contains("[Navigation] agent: a size or speed is not a finite number; refused"));

    NavAgentId id = agents.Add(NavAgentDef{}, {-10, 0, 0});
    const glm::vec3 start = agents.Position(id);
    EXPECT_FALSE(agents.Warp(id, {INF, 0, 0}));
    EXPECT_FALSE(agents.SetDestination(id, {0, NaN, 0}));
    NavPath path;
    EXPECT_FALSE(agents.CalculatePath(id, {NaN, 0, 0}, path));
    // The status claims a complete path, so it is the corners themselves that have to be checked.
    EXPECT_FALSE(agents.SetPath(id, NavPath{NavPathStatus::Complete, {start, {NaN, 0, 0}}}));
    // These setters are not asked for a result, so the refusal shows in what follows: position,
    // speed and stopping distance are as before.
    agents.SetVelocity(id, {NaN, 0, 0});
    agents.SetYaw(id, INF);
    agents.SetSpeed(id, NaN);
    agents.SetStoppingDistance(id, INF);
    EXPECT_EQ(agents.Position(id), start);
    EXPECT_EQ(agents.Speed(id), NavAgentDef{}.speed);
    EXPECT_EQ(agents.StoppingDistance(id), 0.f);
    EXPECT_TRUE(agents.IsOnNavMesh(id));

    ASSERT_TRUE(agents.SetDestination(id, {-10, 0, 5}));
    Run(3);
    EXPECT_LT(glm::distance(agents.Position(id), glm::vec3(-10, 0, 5)), 0.3f);
}

TEST_F(Walkers, ACalculationIntoAPathUsedBeforeGivesWhatAFreshOneGives) {
    // The path passed in keeps its storage: corners of the search before never show through,
    // also when this one fails (off the mesh, a refused target, a disabled agent).
    NavAgentId id = agents.Add({}, {-10, 0, 0});
    NavAgentId disabled = agents.Add({}, {-10, 0, 4});
    agents.SetEnabled(disabled, false);
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    test::LogCapture logs;
    struct Case {
        NavAgentId agent;
        glm::vec3 to;
    };
    // The order matters: the short, the refused and the disabled search each follow one that left
    // corners in the reused path, so leftovers would show against the fresh one.
    const Case cases[] = {{id, {10, 0, 0}}, {id, {12, 0, 12}}, {id, {-9, 0, 0}}, {id, {NaN, 0, 0}},
                          {id, {10, 0, 0}}, {disabled, {10, 0, 0}}, {NavAgentId{}, {10, 0, 0}}};
    NavPath reused;
    for (const Case& c : cases) {
        NavPath fresh;
        const bool found = agents.CalculatePath(c.agent, c.to, fresh);
        EXPECT_EQ(agents.CalculatePath(c.agent, c.to, reused), found);
        EXPECT_EQ(reused.status, fresh.status);
        EXPECT_EQ(reused.corners, fresh.corners);
        if (!found) {
            EXPECT_EQ(reused.status, NavPathStatus::Invalid);
            EXPECT_TRUE(reused.corners.empty());
        }
    }
}

TEST_F(Walkers, AnAgentAddedAfterOneRemovedOnItsWayStartsWithoutAPath) {
    // The removed agent's corner storage serves the next one, which must not inherit the way.
    NavAgentId walker = agents.Add({}, {-10, 0, 0});
    NavAgentId other = agents.Add({}, {-10, 0, 6});
    ASSERT_TRUE(agents.SetDestination(walker, {10, 0, 0}));
    // The path has to be worked out before the removal, so that there are corners the next agent
    // could inherit.
    agents.Step(DT);
    ASSERT_TRUE(agents.HasPath(walker));
    agents.Remove(walker);
    NavAgentId next = agents.Add({}, {-5, 0, -5});
    EXPECT_FALSE(agents.HasPath(next));
    EXPECT_EQ(agents.RemainingDistance(next), 0.f);
    Run(0.5f);
    EXPECT_EQ(agents.Position(next), glm::vec3(-5, 0, -5)) << "no way to walk";
    NavPath path;
    ASSERT_TRUE(agents.CalculatePath(next, {-8, 0, -5}, path));
    ASSERT_TRUE(agents.SetPath(next, path));
    EXPECT_NEAR(agents.RemainingDistance(next), 3.f, 0.05f);
    Run(3);
    EXPECT_LT(glm::distance(agents.Position(next), glm::vec3(-8, 0, -5)), 0.1f);
    EXPECT_EQ(agents.Position(other), glm::vec3(-10, 0, 6));
}
