/*
 * Checks that a handle to an object or component resolves only while that very target lives, and
 * that its type can be widened and narrowed again.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Handle;

namespace {
struct Probe : engine::Component {};
struct Other : engine::Component {};
} // namespace

TEST(Handle, DefaultHandleIsNone) {
    Handle<GameObject> none;
    // Id 0 stands for no target.
    EXPECT_EQ(none.Id(), 0u);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(Handle<GameObject>(nullptr).IsValid());
}

TEST(Handle, ReportsDestroyedTargetsAndNeverResolvesToTheSlotsNextOccupant) {
    Engine engine;
    GameObject& first = engine.CreateObject("first");
    Handle<GameObject> object = first.GetHandle();
    Handle<Probe> component = &first.AddComponent<Probe>();
    EXPECT_EQ(object.Get(), &first);
    engine::Destroy(&first);
    EXPECT_TRUE(object.IsValid()) << "until the end of the frame";
    engine.Step(0.01);
    EXPECT_FALSE(object.IsValid());
    // The component's handle ends with its object, without having been destroyed by name.
    EXPECT_FALSE(component.IsValid());
    // New objects reuse the freed slots with a new generation.
    for (int i = 0; i < 4; ++i) engine.CreateObject("new").AddComponent<Probe>();
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
}

TEST(Handle, ConvertsToBaseAndCastsBackOnlyToTheRightType) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Handle<Probe> probe = &o.AddComponent<Probe>();
    Handle<engine::Component> base = probe;
    // Widening keeps the id, so both handles mean the same target. Narrowing checks the real type
    // and gives an invalid handle for a wrong one.
    EXPECT_EQ(base.Id(), probe.Id());
    EXPECT_TRUE(engine::HandleCast<Probe>(base).IsValid());
    EXPECT_FALSE(engine::HandleCast<Other>(base).IsValid());
    EXPECT_TRUE(Handle<engine::Transform>(&o.GetTransform()).IsValid());
}
