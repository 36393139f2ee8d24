#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
} // namespace

TEST(Transform, EulerAnglesRoundTripInDegreesWrappedTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{30, 0, 0}, {30, 0, 0}},     {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}}, {{-45, 135, 60}, {315, 135, 60}},
        {{0, 0, 370}, {0, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Transform::ToEulerDegrees(Transform::FromEulerDegrees(c.in)), c.out, 1e-3f);
    }
}

TEST(Transform, AxesAreLeftHandedWithForwardAlongZ) {
    Engine engine;
    Transform& t = engine.CreateObject("o").GetTransform();
    ExpectNear(t.Forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({-90, 0, 0});  // pitch up
    ExpectNear(t.Forward(), {0, 1, 0});
}

TEST(Transform, WorldValuesComposeThroughParents) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    c.SetPosition({10, 4, 0});
    ExpectNear(c.LocalPosition(), {0, 2, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p.InverseTransformVector({2, 0, 0}), {0, 0, 1});
    c.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(c.LocalEulerAngles(), {0, 270, 0});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    GameObject& a = engine.CreateObject("a");
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetEulerAngles({0, 45, 0});
    a.SetParent(&parent, true);
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    ExpectNear(a.GetTransform().EulerAngles(), {0, 45, 0}, 1e-3f);
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});

    GameObject& b = engine.CreateObject("b");
    b.GetTransform().SetPosition({1, 0, 0});
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(b.GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(b.GetTransform().Position(), {5, 0, -2});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    Transform& t = engine.CreateObject("o").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt(glm::vec3(1, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(glm::vec3(-3, 0, 1));
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt(glm::vec3(1, 9, 1));  // straight up: no NaN
    ExpectNear(t.Forward(), {0, 1, 0});
    const glm::quat before = t.Rotation();
    t.LookAt(t.Position());  // no direction: unchanged
    EXPECT_EQ(t.Rotation(), before);
}

namespace {
struct PoseWatcher : Transform {
    int changes = 0;

protected:
    void OnTransformChanged() override { ++changes; }
};
} // namespace

TEST(Transform, DerivedTransformReplacesTheDefaultAndKeepsThePose) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    o.GetTransform().SetLocalPosition({3, 4, 5});
    PoseWatcher& w = o.AddComponent<PoseWatcher>();
    EXPECT_EQ(&o.GetTransform(), &w);
    EXPECT_EQ(o.GetComponents<Transform>().size(), 1u);
    ExpectNear(w.LocalPosition(), {3, 4, 5});
    const int before = w.changes;
    w.SetLocalScale({2, 2, 2});
    EXPECT_EQ(w.changes, before + 1);
}
