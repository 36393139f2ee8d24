/*
 * Checks two components that turn their object, one by a fixed angle per frame about the object's
 * own axes, the other by degrees per second about the world's up axis. Each turning test tilts the
 * object first and steps a private engine, then compares orientations; the last test fills the
 * public fields from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "foundation/fields/Json.h"
#include "game/core/util/RotateCube.h"
#include "game/core/util/rotate.h"

namespace {

// Same orientation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions this is the cosine of half the angle between them, so the 0.99999 limit
    // accepts a difference of about half a degree.
    const float d = std::abs(glm::dot(a, b));
    if (d > 0.99999f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "dot " << d;
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

} // namespace

TEST(Rotate, TurnsByAFixedAmountPerFrameAboutItsOwnAxes) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Coin");
    // The tilt separates local up from world up. Without it, tilt * turn and turn * tilt would be
    // equal and the test could not tell the axes apart.
    const glm::quat tilt = AngleAxis(90.f, {1, 0, 0});
    object.GetTransform().SetRotation(tilt);
    auto& turner = object.AddComponent<game::rotate>();
    turner.rotationSpeed = {0.f, 10.f, 0.f};

    engine.Step(0.01);  // starts, then turns
    engine.Step(0.2);
    engine.Step(0.05);
    // Three frames of different lengths: 30 degrees about the object's own up axis.
    EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), tilt * AngleAxis(30.f, {0, 1, 0})));
}

TEST(RotateCube, TurnsAboutTheWorldUpAxisByDegreesPerSecond) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Cube");
    const glm::quat tilt = AngleAxis(90.f, {1, 0, 0});
    object.GetTransform().SetRotation(tilt);
    // 90 degrees per second over two steps of 0.25 s gives the 45 degrees expected below,
    // multiplied on the left because the axis is the world's.
    object.AddComponent<game::RotateCube>().Degree_per_second = 90;

    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), AngleAxis(45.f, {0, 1, 0}) * tilt));

    // Paused game time: no turn.
    engine.GetTime().SetTimeScale(0.f);
    engine.Step(0.25);
    EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), AngleAxis(45.f, {0, 1, 0}) * tilt));
}

TEST(Rotate, ReadsItsAuthoredFields) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Coin");
    auto& turner = object.AddComponent<game::rotate>();
    ASSERT_TRUE(foundation::fields::PopulateInPlace(R"({"rotationSpeed": {"x": 1, "y": 2, "z": 3}})", turner));
    EXPECT_EQ(turner.rotationSpeed, glm::vec3(1, 2, 3));
    auto& cube = object.AddComponent<game::RotateCube>();
    ASSERT_TRUE(foundation::fields::PopulateInPlace(R"({"Degree_per_second": 45})", cube));
    EXPECT_EQ(cube.Degree_per_second, 45);
}
