/*
 * Pins the transform conventions (left-handed axes, Euler angles in degrees, parent and child
 * composition) and then checks that world values stay right while a hierarchy changes. The early
 * tests compare against numbers worked out by hand. The later ones recompute the world pose from
 * the local values up the parent chain and compare that with what the transform reports. They read
 * world values before changing anything, since a value kept from an earlier read can be out of
 * date only if that read took place.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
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
    // Negative and overlarge inputs come back in the range from 0 up to 360: -90 returns as 270,
    // -45 as 315 and 370 as 10.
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
    // A yaw of +90 turns +Z into +X and +X into -Z, which fixes the sign of rotation that the
    // hand-worked numbers in later tests depend on.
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
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns
    // it to (2,0,0), and the parent's position adds up to (12,0,0).
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    c.SetPosition({10, 4, 0});
    // The same path backwards: (10,4,0) less (10,0,0) is (0,4,0), the yaw leaves the Y axis alone,
    // and dividing by the scale of 2 gives (0,2,0).
    ExpectNear(c.LocalPosition(), {0, 2, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is only rotated, while a vector is also scaled, so the same input gives length 1
    // here and 2 on the next line. Neither picks up the parent's position.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p.InverseTransformVector({2, 0, 0}), {0, 0, 1});
    // glm's constructor takes w first, so this is the identity rotation. Under a parent turned by
    // 90 the local yaw must be -90, reported as 270.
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
    // Keeping the world pose covers scale as well: under a parent scaled by 2, the local scale has
    // to become a half.
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});

    GameObject& b = engine.CreateObject("b");
    b.GetTransform().SetPosition({1, 0, 0});
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(b.GetTransform().LocalPosition(), {1, 0, 0});
    // The local position is kept, so the world one changes: (1,0,0) doubles to (2,0,0), the yaw
    // turns it to (0,0,-2), and the parent adds (5,0,0).
    ExpectNear(b.GetTransform().Position(), {5, 0, -2});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    Transform& t = engine.CreateObject("o").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt(glm::vec3(1, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    // The argument is a point, not a direction: from (1,0,1) to (-3,0,1) is (-4,0,0), which
    // normalizes to -X.
    t.LookAt(glm::vec3(-3, 0, 1));
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt(glm::vec3(1, 9, 1));  // straight up: no NaN
    ExpectNear(t.Forward(), {0, 1, 0});
    const glm::quat before = t.Rotation();
    t.LookAt(t.Position());  // no direction: unchanged
    // Compared exactly rather than within a tolerance, because looking at one's own position must
    // leave the rotation untouched.
    EXPECT_EQ(t.Rotation(), before);
}

namespace {
// Counts change notifications, and also serves as the derived type that takes the place of an
// object's default transform.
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
    // The added component becomes the object's one transform instead of sitting beside the
    // default, so code must fetch the transform again after such an AddComponent.
    EXPECT_EQ(&o.GetTransform(), &w);
    EXPECT_EQ(o.GetComponents<Transform>().size(), 1u);
    ExpectNear(w.LocalPosition(), {3, 4, 5});
    // Adding the component may itself have raised the counter, so the check is on the difference.
    const int before = w.changes;
    w.SetLocalScale({2, 2, 2});
    EXPECT_EQ(w.changes, before + 1);
}

namespace {
// The world values composed afresh from the local ones, the way they are defined.
glm::mat4 Composed(const Transform& t) {
    // With column vectors the rightmost factor acts first: scale, then rotation, then translation.
    // The parent's matrix goes on the left, and the recursion ends at an object without a parent.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.f), t.LocalScale());
    return t.Parent() ? Composed(*t.Parent()) * local : local;
}
// Built from quaternions alone, because a matrix that includes uneven scale, as in the "root
// scaled" case, no longer holds a pure rotation.
glm::quat ComposedRotation(const Transform& t) {
    return t.Parent() ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
// Called for its effect on whatever the transform keeps between reads; the results themselves are
// discarded.
void ReadWorld(const Transform& t) {
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LocalToWorldMatrix();
    (void)t.InverseTransformPoint({1, 2, 3});
}
void ExpectWorldFollowsLocals(const Transform& t) {
    SCOPED_TRACE(t.GetGameObject().Name());
    // The reference value comes from local values alone, so it cannot share a stale world value
    // with the transform under test. Points are multiplied with w = 1 to include translation and
    // vectors with w = 0 to leave it out.
    const glm::mat4 world = Composed(t);
    ExpectNear(t.Position(), glm::vec3(world[3]));
    ExpectNear(t.TransformPoint({1, 2, 3}), glm::vec3(world * glm::vec4(1, 2, 3, 1)));
    ExpectNear(t.InverseTransformPoint({1, 2, 3}), glm::vec3(glm::inverse(world) * glm::vec4(1, 2, 3, 1)));
    ExpectNear(t.TransformVector({0, 0, 1}), glm::vec3(world * glm::vec4(0, 0, 1, 0)));
    ExpectNear(t.Forward(), ComposedRotation(t) * glm::vec3(0, 0, 1));
}
} // namespace

TEST(Transform, WorldValuesReadOnceFollowEveryLaterChangeUpTheChain) {
    struct Case {
        const char* change;
        void (*apply)(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. They share one
    // signature with all four objects and leave unnamed those they do not use.
    const Case cases[] = {
        {"root moved", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.GetTransform().SetLocalPosition({4, 5, 6}); }},
        {"root turned", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.GetTransform().SetEulerAngles({0, 30, 10}); }},
        {"root scaled", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.GetTransform().SetLocalScale({3, 1, 2}); }},
        {"middle placed in the world", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.GetTransform().SetPosition({-7, 0, 2}); }},
        {"middle turned in the world", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.GetTransform().Rotate({0, 45, 0}, true); }},
        {"leaf moved to another parent, keeping its local pose",
         [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.SetParent(&o, false); }},
        {"middle moved to the scene root, keeping its local pose",
         [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.SetParent(nullptr, false); }},
        {"leaf moved under the other object, keeping its world pose, which then moves",
         [](GameObject&, GameObject&, GameObject& l, GameObject& o) {
             // The order matters: the leaf must first belong to the other object, so that the move
             // that follows has to carry it along.
             l.SetParent(&o, true);
             o.GetTransform().SetLocalPosition({0, 9, 0});
         }},
        {"root transform replaced by a derived one, which then moves",
         [](GameObject& r, GameObject&, GameObject&, GameObject&) {
             // The middle and the leaf hang below the replaced transform, so they must follow the
             // new one when it moves.
             r.AddComponent<PoseWatcher>().SetLocalPosition({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new hierarchy for each case keeps one change from hiding or adding to another.
        Engine engine;
        GameObject& root = engine.CreateObject("root");
        GameObject& mid = root.CreateChild("mid");
        GameObject& leaf = mid.CreateChild("leaf");
        GameObject& other = engine.CreateObject("other");
        root.GetTransform().SetLocalPosition({10, 0, 0});
        root.GetTransform().SetLocalScale({2, 2, 2});
        root.GetTransform().SetEulerAngles({0, 90, 0});
        mid.GetTransform().SetLocalPosition({0, 1, 3});
        mid.GetTransform().SetLocalEulerAngles({20, 0, 0});
        leaf.GetTransform().SetLocalPosition({1, 0, 1});
        other.GetTransform().SetLocalPosition({-5, 2, 0});
        other.GetTransform().SetLocalEulerAngles({0, -60, 0});
        // Has to run before the change, so that world values have already been asked for under the
        // old pose.
        for (GameObject* o : {&root, &mid, &leaf, &other}) ReadWorld(o->GetTransform());
        c.apply(root, mid, leaf, other);
        for (GameObject* o : {&root, &mid, &leaf, &other}) ExpectWorldFollowsLocals(o->GetTransform());
    }
}

TEST(Transform, WorldValuesFollowRoundsOfChangesWhateverWasReadBetweenThem) {
    // Each round reads a part of the world values, then changes the chain: what was kept
    // below a change is dropped, also when only a child deep down kept anything, and also
    // after an earlier round dropped it once. Children are placed in the world under parents
    // that keep moving, one after another under the same parent and under different ones.
    struct Read {
        const char* what;
        void (*read)(GameObject& root, GameObject& mid, GameObject& leaf);
    };
    const Read reads[] = {
        {"nothing", [](GameObject&, GameObject&, GameObject&) {}},
        {"the leaf's rotation", [](GameObject&, GameObject&, GameObject& l) { (void)l.GetTransform().Rotation(); }},
        {"the leaf's position", [](GameObject&, GameObject&, GameObject& l) { (void)l.GetTransform().Position(); }},
        {"the leaf's matrix", [](GameObject&, GameObject&, GameObject& l) { (void)l.GetTransform().LocalToWorldMatrix(); }},
        {"the middle's matrix", [](GameObject&, GameObject& m, GameObject&) { (void)m.GetTransform().LocalToWorldMatrix(); }},
        {"the root's rotation and the leaf's matrix",
         [](GameObject& r, GameObject&, GameObject& l) {
             (void)r.GetTransform().Rotation();
             (void)l.GetTransform().LocalToWorldMatrix();
         }},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        // Created once for each read pattern and kept through its four rounds, so later rounds
        // start from what earlier ones left behind.
        Engine engine;
        GameObject& root = engine.CreateObject("root");
        GameObject& mid = root.CreateChild("mid");
        GameObject& leaf = mid.CreateChild("leaf");
        GameObject& sibling = mid.CreateChild("sibling");
        GameObject& other = engine.CreateObject("other");
        GameObject& stranger = other.CreateChild("stranger");
        root.GetTransform().SetLocalScale({2, 2, 2});
        mid.GetTransform().SetLocalPosition({0, 1, 3});
        mid.GetTransform().SetLocalEulerAngles({20, 0, 0});
        leaf.GetTransform().SetLocalPosition({1, 0, 1});
        other.GetTransform().SetLocalEulerAngles({0, -60, 0});
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            // Runs from 1 to 4, so the rounds set different values. Round 0 moves the root to
            // (1,0,-1), and round 1 turns it by (0,50,10).
            const float f = static_cast<float>(round + 1);
            read.read(root, mid, leaf);
            if (round % 2 == 0) root.GetTransform().SetLocalPosition({f, 0, -f});
            else root.GetTransform().SetEulerAngles({0, 25 * f, 5 * f});
            // Reading again between the two changes lets values be kept after the root's change,
            // which the middle's change must then drop for the leaf and its sibling.
            read.read(root, mid, leaf);
            mid.GetTransform().SetLocalEulerAngles({20, 10 * f, 0});
            for (GameObject* o : {&root, &mid, &leaf, &sibling}) ExpectWorldFollowsLocals(o->GetTransform());
            // Placed in the world: under the same parent, then another, then the first again.
            const glm::vec3 at(3 * f, 1, -2 * f);
            // The leaf and the sibling share a parent, with the stranger's different parent in
            // between. In round 0 the targets are (3,1,-2), (4,1,-2) and (3,1,-1), so a conversion
            // that used the wrong parent would miss its own.
            leaf.GetTransform().SetPosition(at);
            stranger.GetTransform().SetPosition(at + glm::vec3(1, 0, 0));
            sibling.GetTransform().SetPosition(at + glm::vec3(0, 0, 1));
            ExpectNear(leaf.GetTransform().Position(), at);
            ExpectNear(stranger.GetTransform().Position(), at + glm::vec3(1, 0, 0));
            ExpectNear(sibling.GetTransform().Position(), at + glm::vec3(0, 0, 1));
            for (GameObject* o : {&root, &mid, &leaf, &sibling, &stranger}) ExpectWorldFollowsLocals(o->GetTransform());
        }
    }
}
