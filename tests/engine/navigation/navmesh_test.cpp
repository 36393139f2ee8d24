/*
 * Builds navigation meshes from flat ground rectangles and blocker outlines, then checks queries
 * on them and the reasons given for refused builds. The query tests share one mesh, built once
 * from a field with a wall and a closed pen, and only read it. The builder tests make their own
 * sources and catch the log through a global callback, which has to be cleared before the captured
 * list goes away.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/ShapeCore.h"
#include "foundation/log/LogSink.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// The corners run round the outline, not across it. The second component of each vec2 holds z, as
// blockers are drawn on the ground plane.
std::vector<glm::vec2> Rect(float x0, float z0, float x1, float z1) { return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}; }

// 40 x 40 ground; a wall from z = -15 to 15 at x = 0; a closed pen around (12, 12).
NavMeshSource Field() {
    // The four pen strips overlap at their corners, so no gap is left. Their inner faces enclose 9
    // to 15 on both axes.
    NavMeshSource s;
    s.AddGroundRect({-20, -20}, {20, 20});
    s.AddBlocker(Rect(-0.5f, -15, 0.5f, 15));
    s.AddBlocker(Rect(8, 8, 16, 9));
    s.AddBlocker(Rect(8, 15, 16, 16));
    s.AddBlocker(Rect(8, 8, 9, 16));
    s.AddBlocker(Rect(15, 8, 16, 16));
    return s;
}

// Tests a path segment against the wall's centre line at x = 0 and ignores the wall's thickness.
bool CrossesWall(glm::vec3 a, glm::vec3 b) {
    if ((a.x < 0) == (b.x < 0)) return false;
    // The ends lie on different sides here, so the divisor is not zero. From x = -10 to x = 10, t
    // is -10 / -20 = 0.5, and z is taken halfway along the segment.
    float t = a.x / (a.x - b.x);
    float z = a.z + (b.z - a.z) * t;
    return z > -15.f && z < 15.f;
}

struct Field : ::testing::Test {
    // The leading :: selects the function that makes the source; inside the struct, plain Field
    // would name the struct itself. release() passes ownership to the raw static pointer, which
    // TearDownTestSuite deletes.
    static void SetUpTestSuite() { mesh = NavMesh::Build(::Field()).release(); }
    static void TearDownTestSuite() { delete mesh; }
    static NavMesh* mesh;
};
NavMesh* Field::mesh = nullptr;

} // namespace

TEST_F(Field, NearestPointKeepsTheAgentRadiusFromBlockers) {
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);
    auto open = mesh->FindNearest({-10, 0, 5});
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->position.x, -10.f, 1e-3f);
    auto inWall = mesh->FindNearest({0, 0, 0});
    ASSERT_TRUE(inWall);
    // The query lies inside the wall and may be answered on either side, hence the absolute value.
    // The wall's face is at 0.5, so this asks for at least 0.45 of clearance.
    EXPECT_GE(std::abs(inWall->position.x), 0.95f);
    EXPECT_FALSE(mesh->FindNearest({100, 0, 100}));
}

TEST_F(Field, PathGoesAroundTheWall) {
    NavPath path = mesh->FindPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(path.IsComplete());
    // A straight line would have two corners and cross the wall, so a valid path needs at least
    // one bend between its ends.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(10, 0, 0)), 0.f, 0.1f);
    for (size_t i = 1; i < path.corners.size(); ++i) EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i]));
    // The shortest way round passes a wall end at (0, 15): twice sqrt(10² + 15²), about 36.06. One
    // unit is left for tolerance; the blocked straight line would measure only 20.
    EXPECT_GT(path.Length(), 2.f * std::sqrt(100.f + 225.f) - 1.f);
}

TEST_F(Field, EnclosedTargetGivesAPartialPathToTheNearestReachablePoint) {
    NavPath path = mesh->FindPath({-10, 0, 0}, {12, 0, 12});
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The pen's inner faces are 3 from its centre and its outer faces 4, so a path that stops
    // outside ends more than 3 away.
    EXPECT_GT(glm::distance(path.corners.back(), glm::vec3(12, 0, 12)), 3.f);
    // A target off the ground differs from an enclosed one: it gives no corners at all instead of
    // a partial path.
    EXPECT_FALSE(mesh->FindPath({-10, 0, 0}, {100, 0, 0}).corners.size());
}

TEST_F(Field, APathSearchIntoAReusedPathGivesWhatAFreshOneGives) {
    struct Case {
        glm::vec3 from, to;
    };
    // Around the wall, into the closed pen, off the mesh, then a short one after the longer.
    const Case cases[] = {
        {{-10, 0, 0}, {10, 0, 0}}, {{-10, 0, 0}, {12, 0, 12}}, {{-10, 0, 0}, {100, 0, 0}}, {{5, 0, 5}, {6, 0, 5}}};
    // Declared outside the loop so that each search finds the previous status and corners still in
    // it. The third case, for example, has to empty the corners left by the second.
    NavPath reused;
    for (const Case& c : cases) {
        const NavPath fresh = mesh->FindPath(c.from, c.to);
        mesh->FindPath(c.from, c.to, reused);
        EXPECT_EQ(reused.status, fresh.status);
        // Compared exactly, without a tolerance: both calls run the same search on the same mesh.
        EXPECT_EQ(reused.corners, fresh.corners);
    }
}

TEST_F(Field, MoveAlongSurfaceStopsAtTheWall) {
    auto start = mesh->FindNearest({-5, 0, 0});
    ASSERT_TRUE(start);
    // The move starts from a point that FindNearest placed on the mesh and aims at the far side of
    // the wall. It has to end in front of the near face at x = -0.5, with room for the agent, and
    // still be a valid point.
    NavPoint end = mesh->MoveAlongSurface(*start, {5, 0, 0});
    EXPECT_TRUE(end.IsValid());
    EXPECT_LT(end.position.x, -0.9f);
    EXPECT_GT(end.position.x, -1.6f);
}

TEST(NavMeshBuilder, ReportsGrowingProgressAndEndsWithTheMesh) {
    NavMeshBuilder builder(::Field());
    float last = builder.Progress();
    EXPECT_EQ(last, 0.f);
    int steps = 0;
    // Step returns true once the build is over, so the body sees only unfinished steps. Each of
    // these must raise the progress strictly; a step that leaves it unchanged fails.
    while (!builder.Step()) {
        EXPECT_GT(builder.Progress(), last);
        last = builder.Progress();
        ++steps;
    }
    // The finishing call is not counted, so three here means at least four calls to Step.
    EXPECT_GE(steps, 3);
    EXPECT_EQ(builder.Progress(), 1.f);
    auto mesh = builder.TakeResult();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->FindPath({-10, 0, 0}, {10, 0, 0}).IsComplete());
}

TEST(NavMeshBuilder, WithoutGroundLogsAndGivesNoMesh) {
    std::vector<std::string> lines;
    foundation::LogSink::SetCallback([&](foundation::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto mesh = NavMesh::Build(NavMeshSource{});
    // The callback holds a reference to the local list, so it is removed before that list is
    // destroyed.
    foundation::LogSink::SetCallback({});
    EXPECT_FALSE(mesh);
    // Exactly one line is expected: a failure is reported once. The assertion also guards the
    // index below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Navigation] build failed: no ground");
}

TEST(NavMeshBuilder, NumbersThatAreNotFiniteGiveNoMesh) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Each row spoils one value and leaves the others usable, so the message can come only from
    // that value. The last row is finite but zero, which has a message of its own.
    struct Case {
        glm::vec2 groundMax;
        glm::vec2 blockerCorner;
        NavMeshBuildSettings settings;
        const char* error;
    };
    const Case cases[] = {
        {{NaN, 10}, {1, 1}, {}, "a point or a setting is not a finite number"},
        {{10, -INF}, {1, 1}, {}, "a point or a setting is not a finite number"},
        {{10, 10}, {NaN, 1}, {}, "a point or a setting is not a finite number"},
        {{10, 10}, {1, 1}, {.agentRadius = NaN}, "a point or a setting is not a finite number"},
        {{10, 10}, {1, 1}, {.cellSize = INF}, "a point or a setting is not a finite number"},
        {{10, 10}, {1, 1}, {.cellSize = 0.f}, "cell sizes must be above 0"},
    };
    for (const Case& c : cases) {
        NavMeshSource source;
        source.AddGroundRect({-10, -10}, c.groundMax);
        // With the usual corner (1, 1) this is a proper triangle, so the blocker causes no refusal
        // of its own.
        source.AddBlocker({{0, 0}, c.blockerCorner, {0, 1}});
        std::vector<std::string> lines;
        foundation::LogSink::SetCallback([&](foundation::LogLevel, std::string_view text) { lines.emplace_back(text); });
        auto mesh = NavMesh::Build(source, c.settings);
        foundation::LogSink::SetCallback({});
        EXPECT_FALSE(mesh) << c.error;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("[Navigation] build failed: ") + c.error);
    }
}

// Far from the origin Recast wrote outside its grid; a vast ground took seconds and
// gigabytes. Both are refused before anything is allocated.
TEST(NavMeshBuilder, GroundsFarAwayOrTooLargeAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        glm::vec2 min, max;
        glm::vec2 blocker;
        NavMeshBuildSettings settings;
        const char* error;
    };
    // The limits apply separately. 4003 x 4003 keeps each side below 4096 but makes 16,024,009
    // cells, over the total of 4,194,304. The 65535 wide ground breaks both: one side has 218452
    // cells, and 218452 x 36 is 7,864,272.
    const Case cases[] = {
        {"far from the origin", {1e7f, 0}, {1e7f + 10, 10}, {1e7f + 1, 1}, {}, "a point lies farther than 100000 from the origin"},
        {"a blocker far away", {-10, -10}, {10, 10}, {-2e5f, 1}, {}, "a point lies farther than 100000 from the origin"},
        {"65535 wide", {0, 0}, {65535, 10}, {1, 1}, {}, "the grid of 218452 x 36 cells is too large (at most 4096 per side, 4194304 in all)"},
        {"too many cells in all", {0, 0}, {1200, 1200}, {1, 1}, {}, "the grid of 4003 x 4003 cells is too large (at most 4096 per side, 4194304 in all)"},
        {"a tiny cell height", {-10, -10}, {10, 10}, {1, 1}, {.cellHeight = 1e-9f}, "an agent size or edge length is too many cells long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshSource source;
        source.AddGroundRect(c.min, c.max);
        // A small triangle with the row's blocker point as one corner; for (1, 1) it is (0, 1),
        // (1, 1), (0, 2).
        source.AddBlocker({{c.blocker.x - 1, c.blocker.y}, c.blocker, {c.blocker.x - 1, c.blocker.y + 1}});
        std::vector<std::string> lines;
        foundation::LogSink::SetCallback([&](foundation::LogLevel, std::string_view text) { lines.emplace_back(text); });
        auto mesh = NavMesh::Build(source, c.settings);
        foundation::LogSink::SetCallback({});
        EXPECT_FALSE(mesh);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("[Navigation] build failed: ") + c.error);
    }
    // Just inside the bounds a build still succeeds.
    NavMeshSource near;
    // The limit holds per coordinate: the corner (99040, 99040) is about 140000 from the origin in
    // a straight line and still passes. At a cell size of 0.5 the ground is about 80 cells a side.
    near.AddGroundRect({99000, 99000}, {99040, 99040});
    EXPECT_TRUE(NavMesh::Build(near, {.cellSize = 0.5f}));
}

TEST(NavMeshSource, RoundBlockerCoversItsDisc) {
    ColliderDef disc;
    disc.shape = ShapeKind::Sphere;
    disc.radius = 3;
    NavMeshSource s;
    s.AddGroundRect({-10, -10}, {10, 10});
    s.AddBlocker(ShapeCore::Build(disc, {0, 0, 0}, 0));
    ASSERT_EQ(s.blockers.size(), 1u);
    // The disc becomes a polygon of 12 corners. Were these on the circle itself, the sides would
    // cut in to 3 x cos 15°, about 2.90.
    EXPECT_EQ(s.blockers[0].size(), 12u);
    auto mesh = NavMesh::Build(s);
    ASSERT_TRUE(mesh);
    auto p = mesh->FindNearest({0.5f, 0, 0.5f}, {5, 2, 5});
    ASSERT_TRUE(p);
    // The query lies about 0.71 from the centre, under the disc, so the answer has to come from
    // outside the radius of 3.
    EXPECT_GE(glm::length(glm::vec2(p->position.x, p->position.z)), 3.2f);
}
