/*
 * Checks the geometry under the colliders: which placed shapes overlap, which way yaw turns them,
 * how a circle is pushed out of a box and how far apart two discs are. Small builders make
 * ColliderDef values, ShapeCore::Build places them with a position and a yaw in degrees, and the
 * functions in shapes are asked about the results. Expected values are worked out by hand, except
 * in the disc case, which compares two ways to the same distance.
 */
#include "engine/physics/ShapeCore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

ColliderDef Sphere(float r) {
    ColliderDef d;
    d.shape = ShapeKind::Sphere;
    d.radius = r;
    return d;
}
ColliderDef Box(float x, float y, float z) {
    ColliderDef d;
    d.shape = ShapeKind::Box;
    d.size = {x, y, z};
    return d;
}
ColliderDef Capsule(float r, float h, CapsuleAxis axis) {
    ColliderDef d;
    d.shape = ShapeKind::Capsule;
    d.radius = r;
    d.height = h;
    d.axis = axis;
    return d;
}
ColliderDef Prism(std::vector<glm::vec2> pts, float minY, float maxY) {
    ColliderDef d;
    d.shape = ShapeKind::Prism;
    d.points = std::move(pts);
    d.minY = minY;
    d.maxY = maxY;
    return d;
}

// One row of the overlap table. The text in what is printed on failure, as nothing else in the
// loop tells the rows apart.
struct OverlapCase {
    std::string what;
    ColliderDef a;
    glm::vec3 pa;
    float yawA;
    ColliderDef b;
    glm::vec3 pb;
    float yawB;
    bool overlaps;
};

} // namespace

TEST(ColliderShapes, OverlapFollowsOutlineAndHeight) {
    // Box sizes are full widths, and a capsule's height includes its round ends. Box(2, 2, 2) has
    // a corner at (1, 1), 1.13 from a sphere centre at (1.8, 1.8), so radius 1 misses it. Turned
    // by 45 degrees the corner reaches 1.41 along x, and 1.41 + 1 exceeds 2.1. A lying capsule of
    // height 4 ends at 2, past the sphere's near side at 2.4 - 0.5 = 1.9.
    const std::vector<OverlapCase> cases = {
        {"spheres apart", Sphere(1), {0, 0, 0}, 0, Sphere(1), {2.1f, 0, 0}, 0, false},
        {"spheres touching", Sphere(1), {0, 0, 0}, 0, Sphere(1), {1.9f, 0, 0}, 0, true},
        {"sphere above sphere's reach", Sphere(1), {0, 0, 0}, 0, Sphere(1), {0, 2.5f, 0}, 0, false},
        {"sphere beside box face", Sphere(1), {2.05f, 0, 0}, 0, Box(2, 2, 2), {0, 0, 0}, 0, false},
        {"sphere at box face", Sphere(1), {1.95f, 0, 0}, 0, Box(2, 2, 2), {0, 0, 0}, 0, true},
        {"sphere near box corner misses", Sphere(1), {1.8f, 0, 1.8f}, 0, Box(2, 2, 2), {0, 0, 0}, 0, false},
        {"turned box reaches the sphere", Sphere(1), {2.1f, 0, 0}, 0, Box(2, 2, 2), {0, 0, 0}, 45, true},
        {"thin box turned away", Sphere(0.5f), {0, 0, 3}, 0, Box(0.2f, 2, 8), {0, 0, 0}, 90, false},
        {"thin box along its length", Sphere(0.5f), {0, 0, 3}, 0, Box(0.2f, 2, 8), {0, 0, 0}, 0, true},
        {"box inside box", Box(1, 1, 1), {0, 0, 0}, 0, Box(5, 5, 5), {0, 0, 0}, 10, true},
        {"crossing boxes without corners inside", Box(6, 1, 1), {0, 0, 0}, 0, Box(1, 1, 6), {0, 0, 0}, 0, true},
        {"lying capsule end", Capsule(0.5f, 4, CapsuleAxis::X), {0, 0, 0}, 0, Sphere(0.5f), {2.4f, 0, 0}, 0, true},
        {"lying capsule turned away", Capsule(0.5f, 4, CapsuleAxis::X), {0, 0, 0}, 90, Sphere(0.5f), {2.4f, 0, 0}, 0, false},
        {"standing capsule height", Capsule(0.5f, 2, CapsuleAxis::Y), {0, 1, 0}, 0, Sphere(0.5f), {0, 2.4f, 0}, 0, true},
        {"standing capsule over the top", Capsule(0.5f, 2, CapsuleAxis::Y), {0, 1, 0}, 0, Sphere(0.5f), {0, 2.6f, 0}, 0, false},
        {"prism from unordered points", Prism({{2, 2}, {-2, -2}, {2, -2}, {-2, 2}}, 0, 1), {0, 0, 0}, 0, Sphere(0.5f), {0, 0, 0}, 0, true},
        {"prism below its range", Prism({{0, 0}, {2, 0}, {0, 2}}, 0, 1), {0, 0, 0}, 0, Sphere(0.4f), {0.5f, -1, 0.5f}, 0, false},
        {"triangle hypotenuse", Prism({{0, 0}, {2, 0}, {0, 2}}, -1, 1), {0, 0, 0}, 0, Sphere(0.2f), {1.3f, 0, 1.3f}, 0, false},
    };
    for (const auto& c : cases) {
        ShapeCore a = ShapeCore::Build(c.a, c.pa, c.yawA);
        ShapeCore b = ShapeCore::Build(c.b, c.pb, c.yawB);
        EXPECT_EQ(shapes::Overlaps(a, b), c.overlaps) << c.what;
        // The answer must not depend on argument order, so a branch that handles a pair of kinds
        // one way round shows up here.
        EXPECT_EQ(shapes::Overlaps(b, a), c.overlaps) << c.what << " (swapped)";
    }
}

TEST(ColliderShapes, PositiveYawTurnsForwardTowardsRight) {
    ColliderDef d = Sphere(0.1f);
    d.center = {0, 0, 2};
    ShapeCore s = ShapeCore::Build(d, {0, 0, 0}, 90);
    // Points lie in the ground plane with world z stored as y: the centre (0, 0, 2) ends at (2, 0)
    // after a quarter turn.
    EXPECT_NEAR(s.points[0].x, 2.f, 1e-5f);
    EXPECT_NEAR(s.points[0].y, 0.f, 1e-5f);
}

TEST(ColliderShapes, PushOutLeavesThroughTheNearestSide) {
    ShapeCore box = ShapeCore::Build(Box(4, 2, 2), {0, 0, 0}, 0);
    glm::vec2 push;
    // Leaving past x = 2 takes 2 + 0.5 - 1.8 = 0.7, and past y = 1 it takes 1 + 0.5 - 0.2 = 1.3,
    // so the shorter push along x is expected.
    ASSERT_TRUE(shapes::PushOut(box, {1.8f, 0.2f}, 0.5f, push));
    EXPECT_NEAR(push.x, 0.7f, 1e-4f);
    EXPECT_NEAR(push.y, 0.f, 1e-4f);
    // The gap of 0.6 from the side at 2 is more than the radius, so there is nothing to push.
    EXPECT_FALSE(shapes::PushOut(box, {2.6f, 0.f}, 0.5f, push));
}

TEST(ColliderShapes, TwoDiscsAreAsFarApartAsTheGeneralWalkMakesThem) {
    // A disc given as a segment of no length takes the general walk over edges: the distance
    // of two discs is that one to the last bit, and so is whether they touch.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coordinate(-300.f, 300.f);
    std::uniform_real_distribution<float> nudge(-2.f, 2.f);
    std::uniform_real_distribution<float> radius(0.f, 3.f);
    std::vector<std::pair<glm::vec3, glm::vec3>> centres = {
        {{0, 0, 0}, {0, 0, 0}},          // the same point
        {{-0.f, 0, -0.f}, {0, 0, 0}},    // signed zeros
        {{1, 0, 1}, {3, 0, 1}},          // exactly the sum of radii of 1 and 1 apart
        {{1e-7f, 0, 0}, {-1e-7f, 0, 0}}, // almost the same point
    };
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 a(coordinate(rng), 0, coordinate(rng));
        // The second centre stays close to the first, so that with radii of up to 3 a pair may
        // touch or not.
        centres.emplace_back(a, a + glm::vec3(nudge(rng), 0, nudge(rng)));
    }
    for (const auto& [pa, pb] : centres) {
        const ShapeCore a = ShapeCore::Build(Sphere(radius(rng)), pa, 0);
        const ShapeCore b = ShapeCore::Build(Sphere(radius(rng)), pb, 0);
        // Copied from a, so the two differ only in how many points they have.
        ShapeCore segment = a;
        segment.count = 2;
        segment.points[1] = segment.points[0];
        const std::string at = std::to_string(pa.x) + "," + std::to_string(pa.z) + " to " + std::to_string(pb.x) + "," +
                               std::to_string(pb.z);
        EXPECT_EQ(shapes::CoreDistance(a, b), shapes::CoreDistance(segment, b)) << at;
        EXPECT_EQ(shapes::CoreDistance(b, a), shapes::CoreDistance(b, segment)) << at;
        EXPECT_EQ(shapes::Overlaps(a, b), shapes::Overlaps(segment, b)) << at;
    }
}
