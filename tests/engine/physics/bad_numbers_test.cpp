/*
 * Feeds NaN, infinite and huge numbers into the spatial grid, the physics world and a collider
 * loaded from a template. The grid must keep its cell indices in range, and the world must refuse
 * the bad value, log it and keep its last good state. The world tests place the bad shapes where a
 * trigger would overlap them, so a pair count of zero shows the refusal.
 */
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/fields/MathFields.h"
#include "support/engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>

using namespace engine;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

ColliderDef Sphere(float r, bool trigger = false) {
    ColliderDef d;
    d.shape = ShapeKind::Sphere;
    d.radius = r;
    d.isTrigger = trigger;
    return d;
}

// Counts an entry once for every cell it occupies, and leaves out those in the separate Big list.
std::size_t EntriesInCells(const SpatialGrid& grid) {
    std::size_t n = 0;
    for (int z = 0; z < grid.Rows(); ++z)
        for (int x = 0; x < grid.Columns(); ++x) n += grid.Cell(x, z).size();
    return n;
}

} // namespace

TEST(SpatialGrid, AnyCoordinateLandsInsideTheCells) {
    SpatialGrid grid({-16.f, -16.f}, {32.f, 32.f}, 8.f);
    // big marks a range that goes to the separate list instead of the cells. NaN or an infinity
    // leads there; finite values do not, however far out they are.
    struct Case {
        glm::vec2 min, max;
        bool big;
    };
    const Case cases[] = {
        {{NaN, NaN}, {NaN, NaN}, true},
        {{NaN, 0.f}, {1.f, 1.f}, true},
        {{-INF, -INF}, {INF, INF}, true},
        {{-INF, 0.f}, {-INF, 0.f}, true},
        {{1e30f, 1e30f}, {1e30f, 1e30f}, false}, // finite, far out: the border cell
        {{-1e30f, 0.f}, {-1e30f, 0.f}, false},
        {{0.f, 0.f}, {1.f, 1.f}, false},
    };
    std::uint32_t key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(key);
        const SpatialGrid::CellRange r = grid.RangeOf(c.min, c.max);
        EXPECT_EQ(r.big, c.big);
        // The indices must be usable even when the range is marked big.
        for (int v : {r.x0, r.x1}) EXPECT_TRUE(v >= 0 && v < grid.Columns()) << v;
        for (int v : {r.z0, r.z1}) EXPECT_TRUE(v >= 0 && v < grid.Rows()) << v;
        grid.Insert(key++, r);
    }
    for (float v : {NaN, INF, -INF, 1e30f, -1e30f}) {
        EXPECT_TRUE(grid.CellX(v) >= 0 && grid.CellX(v) < grid.Columns()) << v;
        EXPECT_TRUE(grid.CellZ(v) >= 0 && grid.CellZ(v) < grid.Rows()) << v;
    }
    // A range from elsewhere that leaves the grid is kept apart, never written past the cells.
    grid.Insert(99, SpatialGrid::CellRange{-5, 0, 1000, 2, false});
    EXPECT_EQ(grid.Big().back(), 99u);
    // Removal gets the same out-of-range cells as the insertion and has to find the entry in the
    // separate list too.
    grid.Remove(99, SpatialGrid::CellRange{-5, 0, 1000, 2, false});
    // Keys 0 to 3 are the four big cases. Keys 4 to 6 fill one cell each, which gives the three
    // entries counted next.
    EXPECT_EQ(grid.Big().size(), 4u);
    EXPECT_EQ(EntriesInCells(grid), 3u);
}

TEST(PhysicsWorld, RefusesShapesAndPosesThatAreNotFinite) {
    test::LogCapture logs;
    PhysicsWorld world;
    // A trigger of radius 2 at the origin, where the bad shapes are added as well: any of them
    // that got through would form a pair.
    ColliderId zone = world.Add(Sphere(2.f, true), {0, 0, 0}, 0, nullptr, "Zone");

    ColliderDef badBox;
    badBox.shape = ShapeKind::Box;
    badBox.size = {1.f, INF, 1.f};
    ColliderDef badPrism;
    badPrism.shape = ShapeKind::Prism;
    badPrism.points = {{0.f, 0.f}, {1.f, NaN}, {1.f, 1.f}};
    ColliderDef badCenter = Sphere(1.f);
    badCenter.center.x = NaN;
    // Each definition has a single bad number, in the radius, box size, prism point or centre.
    for (const ColliderDef& def : {Sphere(NaN), Sphere(INF), badBox, badPrism, badCenter}) {
        ColliderId id = world.Add(def, {0, 0, 0}, 0, nullptr, "Bad");
        world.Step();
        EXPECT_EQ(world.PairCount(), 0u) << "a refused shape touches nothing";
        auto hit = world.Raycast({0, 0.5f, -5}, {0, 0, 1}, 10.f);
        // The ray runs through the spot where the shape was added. Hitting nothing, or something
        // else, is fine; only the refused shape must not answer.
        EXPECT_TRUE(!hit || hit->name != "Bad");
        // A refused collider still has an id that can be removed, which leaves only the zone for
        // the next round.
        world.Remove(id);
    }
    EXPECT_TRUE(logs.Contains("[Physics] collider 'Bad': a size is not a finite number; refused"));

    // Here the shape is good and only the pose is bad, so the collider stays out of the pairs
    // until it gets a finite position.
    ColliderId body = world.Add(Sphere(0.5f), {NaN, 0, 0}, 0, nullptr, "Body");
    world.Step();
    EXPECT_EQ(world.PairCount(), 0u);
    // A finite pose brings it in; a later bad pose or size is refused and the last good one kept.
    world.SetPose(body, {1, 0, 0}, 0);
    world.Step();
    // The centres are 1 apart and the radii add up to 2.5, so the two overlap.
    EXPECT_EQ(world.PairCount(), 1u);
    // Position, angle, radius and whole definition are each spoiled in turn. The checks after the
    // step expect position 1, radius 0.5 and the pair unchanged.
    world.SetPose(body, {INF, 0, 0}, 0);
    world.SetPose(body, {1, 0, 0}, NaN);
    world.SetRadius(body, NaN);
    world.SetDef(body, Sphere(-INF));
    world.Step();
    EXPECT_EQ(world.Position(body), glm::vec3(1, 0, 0));
    EXPECT_EQ(world.Def(body).radius, 0.5f);
    EXPECT_EQ(world.PairCount(), 1u);
    EXPECT_TRUE(logs.Contains("[Physics] collider 'Body': the position is not a finite number; refused"));

    world.SetBounds({0, 0}, {NaN, 10});
    // A move of 100 from x = 1 reaches 101 in full, so the bounds with a NaN in them limit
    // nothing. The next move has a NaN itself and leaves the body where it was.
    EXPECT_EQ(world.SlideMove(body, {1, 0, 0}, {100, 0, 0}, 0.5f, 0, 1), glm::vec3(101, 0, 0)) << "no bounds were set";
    EXPECT_EQ(world.SlideMove(body, {1, 0, 0}, {NaN, 0, 0}, 0.5f, 0, 1), glm::vec3(1, 0, 0));
    EXPECT_TRUE(world.IsValid(zone));
}

TEST(Collider, ATemplateWithANotANumberSizeLoadsButNeverReachesTheGrid) {
    ComponentRegistry::Register<Collider>("Collider");
    Engine engine;
    test::LogCapture logs;
    // JSON has no literal for NaN, so the radius is given as a string. The object has no name
    // either, which is why the log line calls it 'GameObject'.
    const char* text = R"({"components":[{"type":"Collider","collider":{"radius":"NaN"}}]})";
    const Template* t = engine.ParseTemplate(text, "Bad.json");
    ASSERT_NE(t, nullptr);
    GameObject* bad = engine.Instantiate(*t);
    ASSERT_NE(bad, nullptr);
    GameObject& other = engine.CreateObject("Other");
    // A sound trigger for the bad collider to overlap if it were let in.
    other.AddComponent<Collider>(Sphere(1.f, true));
    engine.Step(0.1f);
    EXPECT_EQ(Physics::Of(engine).World().PairCount(), 0u);
    EXPECT_TRUE(logs.Contains("[Physics] collider 'GameObject': a size is not a finite number; refused"));
}
