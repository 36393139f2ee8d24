/*
 * Tests the life of a particle effect from playing, through a fade-out delay of two seconds, to
 * the destruction of its object. `FreeWhenCompleted` first waits for the longest system, while
 * `Free` starts the delay at once. The call that starts the delay returns a promise that settles
 * when the object goes. Most tests step time to just before a deadline and then just past it.
 */
#include "AnimationFixture.h"
#include "engine/rendering/Renderers.h"
#include "game/world/animation/ParticlesView.h"
#include "support/engine/LogCapture.h"

using namespace game;

namespace {

class ParticlesViewTest : public test::AnimationFixture {
protected:
    // An effect object with systems of the given durations below it.
    ParticlesView& Effect(std::initializer_list<float> durations, bool loop = false) {
        engine::GameObject& go = engine.CreateObject("Effect");
        for (float d : durations) go.CreateChild("System").AddComponent<engine::ParticleSystem>(d, loop);
        // The object is destroyed during the tests, so it is followed through a handle, which
        // gives null afterwards, and not through a pointer.
        handle = engine::Handle<engine::GameObject>(&go);
        return *ParticlesView::GetOrAddParticlesView(go);
    }
    bool Alive() const { return handle.Get() != nullptr; }

    engine::Handle<engine::GameObject> handle;
};

} // namespace

TEST_F(ParticlesViewTest, OneShotEffectStopsAfterItsLongestSystemAndGoesTwoSecondsLater) {
    ParticlesView& view = Effect({0.5f, 1.5f});
    auto systems = handle.Get()->GetComponentsInChildren<engine::ParticleSystem>();
    auto done = view.FreeWhenCompleted();
    Run(1.4f);
    EXPECT_FALSE(view.IsDestroyed());
    EXPECT_TRUE(systems[1]->IsPlaying());
    Run(0.15f);
    EXPECT_TRUE(view.IsDestroyed());
    EXPECT_FALSE(systems[1]->IsPlaying());
    // The effect was freed at 1.5 s, so its object is due to go at 3.5 s. This step ends at 3.45
    // s, with the object still there, and the next at 3.6 s.
    Run(1.9f);
    EXPECT_TRUE(Alive());
    EXPECT_TRUE(done.IsPending());
    Run(0.15f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(Alive());
}

TEST_F(ParticlesViewTest, LoopingEffectIsFreedAtOnceAndASecondFreeDoesNotRestartTheDelay) {
    ParticlesView& view = Effect({1.f}, true);
    auto first = view.FreeWhenCompleted();
    EXPECT_TRUE(view.IsDestroyed());
    Run(1.5f);
    // A repeated free resolves at once without waiting for the object. The first delay still ends
    // 2 s after it began, so the object is gone at 2.05 s; a restart here would have kept it until
    // 3.5 s.
    auto second = view.Free();
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(first.IsPending());
    Run(0.55f);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_FALSE(Alive());
}

TEST_F(ParticlesViewTest, DestroyedFirstStillSettlesEveryWaiter) {
    for (bool whileWaiting : {true, false}) {
        SCOPED_TRACE(whileWaiting ? "before the effect ended" : "during the fade-out delay");
        ParticlesView& view = Effect({1.f});
        auto done = whileWaiting ? view.FreeWhenCompleted() : view.Free();
        Run(0.5f);
        // Half a second lies inside both the one-second effect and the two-second delay, so the
        // promise is still pending when the object dies. It must resolve all the same, or its
        // waiter would hang.
        engine.Destroy(*handle.Get());
        engine.Step(0.01);
        EXPECT_TRUE(done.IsResolved());
    }
}

TEST_F(ParticlesViewTest, MissingResourceLogsAndGivesNothing) {
    test::LogCapture logs;
    engine::GameObject& parent = engine.CreateObject("Parent");
    EXPECT_EQ(ParticlesView::Create(&parent, "Effects/None"), nullptr);
    EXPECT_TRUE(logs.Contains("View not found: Effects/None"));
}

TEST_F(ParticlesViewTest, EmptyEffectWaitsOneSecondAndSortingGoesToItsGroup) {
    ParticlesView& view = Effect({});
    // The group is added after the view, yet the setters below reach it.
    auto& group = view.GetGameObject().AddComponent<engine::SortingGroup>();
    view.SetSortingOrder(7).SetSortingLayer(2).SetLocalPosition({1, 2, 3});
    EXPECT_EQ(group.SortingOrder(), 7);
    EXPECT_EQ(group.SortingLayerId(), 2);
    view.FreeWhenCompleted();
    // With no system to measure, the wait falls back to one second: the view is still in use at
    // 0.9 s and freed by 1.05 s.
    Run(0.9f);
    EXPECT_FALSE(view.IsDestroyed());
    Run(0.15f);
    EXPECT_TRUE(view.IsDestroyed());
}
