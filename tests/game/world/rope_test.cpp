/*
 * Tests the rope solver on bare points, then the rope component on engine objects. The solver
 * moves a chain in place, with passes that run in turn from the root and from the target. Several
 * tests pin down its results where the geometry is known in advance, and one compares it bit by
 * bit with a plain reference that runs every pass, so stopping early must not change the outcome.
 * The component tests check when a chain gets solved at all: not while it is invisible, and at
 * once when it becomes visible.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/rope/IKUtils.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

// With one point the root and the end are the same element. The target is written after the root,
// as in SolveEveryPass, so it wins whichever direction the last pass has.
TEST(RopeSolver, OnePointEndsOnTheTarget) {
    std::vector<glm::vec3> points{{1.f, 2.f, 3.f}};
    const glm::vec3 target{5.f, 0.f, 5.f};
    for (int iterations : {1, 2, 101}) {
        // Solving changes the points in place, so each iteration count needs a fresh start.
        points = {{1.f, 2.f, 3.f}};
        game::IKUtils::SolvePointsFB(points, {}, target, std::vector<float>{0.f}, iterations);
        ExpectNear(points[0], target);
    }
}

TEST(RopeSolver, NoIterationsOrNoPointsLeaveTheChainAlone) {
    std::vector<glm::vec3> points{{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}};
    const std::vector<float> distances{1.f};
    // With zero iterations not even the end is put on the target.
    game::IKUtils::SolvePointsFB(points, distances, {9.f, 9.f, 9.f}, std::vector<float>{0.f, 0.f}, 0);
    ExpectNear(points[1], {0.f, 1.f, 0.f});
    std::vector<glm::vec3> none;
    EXPECT_TRUE(game::IKUtils::SolvePointsFB(none, {}, {1.f, 0.f, 0.f}, {}, 101).empty());
}

TEST(RopeSolver, ATargetOutOfReachStretchesTheChainTowardsIt) {
    std::vector<glm::vec3> points{{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 2.f, 0.f}, {0.f, 3.f, 0.f}};
    const std::vector<float> distances{1.f, 1.f, 1.f};
    const std::vector<float> lift(4, 0.f);
    const glm::vec3 target{10.f, 0.f, 0.f};
    // 101 passes finish with index 100, an even one, which runs from the root. The root is
    // therefore exact, and the end stops at x = 3, which is 10 - 3 = 7 away from the target.
    game::IKUtils::SolvePointsFB(points, distances, target, lift, 101);
    ExpectNear(points[0], {0.f, 0.f, 0.f});
    for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], {static_cast<float>(i), 0.f, 0.f}, 1e-3f);
    EXPECT_LT(glm::distance(points.back(), target), 7.01f) << "the end stops short, at the chain's length";
}

TEST(RopeSolver, CoincidentJointsLandAboveTheirNeighbourByTheLift) {
    std::vector<glm::vec3> points{{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
    const std::vector<float> distances{2.f};
    const std::vector<float> lift{0.f, 0.25f};
    // One forward pass: the end is put on the target first, then moved back towards the root.
    game::IKUtils::SolvePointsFB(points, distances, {0.f, 0.f, 0.f}, lift, 1);
    // Both points coincide, so the direction between them is zero and only the lift counts: (0 +
    // 0.25) * 2 = 0.5 upwards.
    ExpectNear(points[1], {0.f, 0.5f, 0.f});
}

namespace {

// The solver as first written: every pass run, however early the chain settles.
void SolveEveryPass(std::vector<glm::vec3>& points, const std::vector<float>& distances, const glm::vec3& target,
                    const std::vector<float>& uplift, int iterations) {
    const std::size_t n = points.size();
    if (iterations <= 0 || n == 0) return;
    const glm::vec3 up(0.f, 1.f, 0.f);
    // Indices past the end of either list read as 0, so short or empty lists are accepted.
    auto lift = [&](std::size_t i) { return i < uplift.size() ? uplift[i] : 0.f; };
    auto distance = [&](std::size_t i) { return i < distances.size() ? distances[i] : 0.f; };
    const glm::vec3 root = points[0];
    for (int i = 0; i < iterations; ++i) {
        // Both ends are pinned before each pass, but the pass overwrites every point except the
        // one it starts from. Only the root is exact after an even pass and only the target after
        // an odd one. With a single point neither loop runs and the target stays.
        points[0] = root;
        points[n - 1] = target;
        if (i % 2 == 0) {
            for (std::size_t j = 1; j < n; ++j)
                points[j] = points[j - 1] + (game::IKUtils::SafeNormalize(points[j] - points[j - 1]) + up * lift(j)) * distance(j - 1);
        } else {
            // The decrement inside the condition makes k run from n - 2 down to 0 without an
            // unsigned wrap in the body. The link between k and k + 1 has length distance(k), the
            // same entry that the forward pass reads as j - 1.
            for (std::size_t k = n - 1; k-- > 0;)
                points[k] = points[k + 1] + (game::IKUtils::SafeNormalize(points[k] - points[k + 1]) + up * lift(k)) * distance(k);
        }
    }
}

} // namespace

TEST(RopeSolver, GivesBitForBitWhatRunningEveryPassGives) {
    struct Case {
        const char* what;
        int joints;
        glm::vec3 target;
        float lift;
        float spacing;
    };
    // Reachable, out of reach, on the root, lifted, and a chain longer than the solver compares.
    const Case cases[] = {
        {"a harpoon's rope reaching a unit", 5, {2.f, 0.5f, 4.f}, 0.f, 3.f},
        {"a target out of reach", 5, {40.f, 0.f, 0.f}, 0.f, 3.f},
        {"a target on the root", 5, {0.f, 0.f, 0.f}, 0.f, 3.f},
        {"a lifted rope", 5, {3.f, -1.f, 2.f}, 0.2f, 3.f},
        {"two joints", 2, {1.f, 1.f, 1.f}, 0.f, 1.f},
        {"one joint", 1, {1.f, 2.f, 3.f}, 0.f, 1.f},
        {"a long chain", 40, {5.f, 5.f, 5.f}, 0.01f, 0.5f},
    };
    for (const Case& c : cases) {
        // Odd counts end with a pass from the root, even ones with a pass from the target. The
        // small counts leave the chain little time to settle, the large ones plenty.
        for (int iterations : {1, 2, 3, 4, 7, 100, 101}) {
            SCOPED_TRACE(std::string(c.what) + ", iterations " + std::to_string(iterations));
            std::vector<glm::vec3> start;
            for (int i = 0; i < c.joints; ++i)
                start.push_back({0.1f * static_cast<float>(i % 3), c.spacing * static_cast<float>(i), 0.f});
            const std::vector<float> distances(c.joints > 0 ? c.joints - 1 : 0, c.spacing);
            std::vector<float> lift(c.joints, c.lift);
            // Both chains begin equal and carry their own result into the next frame, so a
            // difference in one frame would feed into the following ones.
            std::vector<glm::vec3> solved = start, expected = start;
            // Frame after frame, as a rope follows a moving target from where it was left.
            for (int frame = 0; frame < 3; ++frame) {
                const glm::vec3 target = c.target + glm::vec3(0.25f * static_cast<float>(frame), 0.f, 0.f);
                game::IKUtils::SolvePointsFB(solved, distances, target, lift, iterations);
                SolveEveryPass(expected, distances, target, lift, iterations);
                // Comparing bytes is stricter than comparing floats: it tells 0 from -0, which ==
                // does not.
                ASSERT_EQ(0, std::memcmp(solved.data(), expected.data(), solved.size() * sizeof(glm::vec3)))
                    << "frame " << frame;
            }
        }
    }
}

TEST(RopeSolver, QuaternionSmoothDampTakesTheNearSideAndStaysUnit) {
    const glm::quat from = engine::Transform::FromEulerDegrees({0.f, 0.f, 0.f});
    // Negating all four components keeps the rotation but makes the dot product with the start
    // about -0.707, so a plain blend would take the long way round.
    const glm::quat to = -engine::Transform::FromEulerDegrees({0.f, 90.f, 0.f});  // the same turn, far side
    glm::vec4 velocity(0.f);
    glm::quat q = from;
    // 120 steps of 1/60 s make 2 s, twenty times the smoothing time, so the turn has practically
    // ended.
    for (int i = 0; i < 120; ++i) q = game::IKUtils::QuaternionSmoothDamp(q, to, velocity, 0.1f, 1.f / 60.f);
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.f, 1e-5f);
    // The result may carry either sign of the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, to)), 1.f, 1e-4f);
    EXPECT_EQ(game::IKUtils::QuaternionSmoothDamp(from, to, velocity, 0.1f, 0.f), from) << "no time, no turn";
}

TEST(RopeChain, AnInvisibleRopeIsNotSolvedAndBecomingVisibleSolvesAtOnce) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("Rope");
    auto& rope = root.AddComponent<game::IKManager_Freeform>();
    engine::GameObject& tip = engine.CreateObject("Tip");
    rope.target = &tip.GetTransform();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& joint = engine.CreateObject("Joint" + std::to_string(i), &root);
        joint.GetTransform().SetLocalPosition({0.f, 3.f * static_cast<float>(i), 0.f});
        rope.joints.emplace_back(&joint.GetTransform());
    }
    rope.Init();
    // Two links of 3 reach 6 units and the tip is 4 away, so a solved chain can touch it.
    tip.GetTransform().SetPosition({0.f, 0.f, 4.f});
    engine.Step(1.0 / 60);
    ExpectNear(rope.joints[2]->Position(), {0.f, 6.f, 0.f});
    // No engine step follows, so the solve has to happen inside this call.
    rope.SetIsVisible(true);
    EXPECT_LT(glm::distance(rope.joints[2]->Position(), tip.GetTransform().Position()), 1e-2f);
    ExpectNear(rope.joints[0]->Position(), {0.f, 0.f, 0.f});
}

TEST(RopeChain, AChainWithoutJointsDoesNothing) {
    engine::Engine engine;
    auto& rope = engine.CreateObject("Rope").AddComponent<game::IKManager_Freeform>();
    rope.target = &engine.CreateObject("Tip").GetTransform();
    // Init, becoming visible, a manual update and an engine step each meet the empty joint list
    // here, and none of them may index into it.
    rope.Init();
    rope.SetIsVisible(true);
    rope.ManualUpdate();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(rope.JointsPos().empty());
}
