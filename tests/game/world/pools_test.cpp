/*
 * Checks three utilities against a running engine: a keyed pool that makes copies from templates,
 * the single-template pool, and a delay checker driven by fixed steps. The pool tests share a
 * fixture whose templates sit under their own holder, so a rented copy can be told from its
 * template by address and by parent. The delay tests step an engine of their own and note at which
 * step the checker first passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/InstancePool.h"
#include "game/world/PoolObjectList.h"
#include "game/world/TimeDelayChecker.h"

namespace {

struct Decoration : engine::Component {};

struct PoolFixture : ::testing::Test {
    // Members initialise in declaration order: the engine comes first because the objects below
    // are created from it, and root precedes pool because pool takes its address.
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("MapRoot");
    engine::GameObject& elsewhere = engine.CreateObject("Elsewhere");
    engine::GameObject& holder = engine.CreateObject("Templates");
    Decoration& small = engine.CreateObject("Small", &holder).AddComponent<Decoration>();
    Decoration& big = engine.CreateObject("Big", &holder).AddComponent<Decoration>();
    int getterCalls = 0;
    game::PoolObjectList<int, Decoration> pool{&root, [this](const int& key) -> const Decoration* {
                                                   ++getterCalls;
                                                   if (key == 1) return &small;
                                                   if (key == 2) return &big;
                                                   return nullptr;
                                               }};
    PoolFixture() { engine::ComponentRegistry::Register<Decoration>("PoolTestDecoration"); }
};

} // namespace

TEST_F(PoolFixture, RentingTwiceMakesTwoAndAReturnedOneComesBackActiveUnderTheParent) {
    Decoration* first = pool.Rent(2);
    Decoration* second = pool.Rent(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, &big) << "a copy, never the template itself";
    EXPECT_EQ(first->GetGameObject().Name(), "Big");
    EXPECT_EQ(getterCalls, 1) << "one pool per key, made on first use";

    // Moved away before the return, so finding it under root again proves that renting sets the
    // parent.
    first->GetGameObject().SetParent(&elsewhere);
    pool.Return(2, first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());

    Decoration* again = pool.Rent(2);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetGameObject().Parent(), &root);
    EXPECT_NE(pool.Rent(1), nullptr);
}

TEST_F(PoolFixture, UnknownKeysAndMissingTemplatesGiveNothing) {
    Decoration* item = pool.Rent(1);
    pool.Return(7, item);  // never rented: ignored
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.Rent(9), nullptr);
    // Whatever the first miss left behind for key 9, a second rent must give null too.
    EXPECT_EQ(pool.Rent(9), nullptr);
}

TEST_F(PoolFixture, SpareInstancesDestroyedMeanwhileAreSkipped) {
    game::InstancePool<Decoration> instances(&small, &root);
    Decoration* a = instances.Rent();
    Decoration* b = instances.Rent();
    instances.Return(a);
    instances.Return(b);
    // Both a and b are spare here. With a gone, the next rent has to give b and the one after has
    // to build a new copy.
    engine.DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(instances.Rent(), b);
    Decoration* fresh = instances.Rent();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
}

TEST(TimeDelayChecker, ADelayPassesOnTheStepThatReachesIt) {
    // 0.45 s is 22.5 steps, so it passes on step 23, at 0.46 s. The other delays are whole
    // multiples of 0.02 s and must pass on that very step in spite of rounding.
    const struct {
        float delay;
        int stepsToPass;  // fixed steps of 0.02 s
    } cases[] = {{0.1f, 5}, {0.3f, 15}, {0.45f, 23}, {1.1f, 55}};
    for (const auto& c : cases) {
        engine::Engine engine;
        game::TimeDelayChecker checker(c.delay);
        int passedAt = 0;
        // Going on to twice the expected step makes a late pass show up as its real step number
        // instead of 0.
        for (int step = 1; step <= 2 * c.stepsToPass && !passedAt; ++step) {
            engine.Step(0.02);
            if (checker.Check()) passedAt = step;
        }
        EXPECT_EQ(passedAt, c.stepsToPass) << "delay " << c.delay;
    }
}

TEST(TimeDelayChecker, PassesOncePerDelayOfFixedStepTime) {
    engine::Engine engine;
    game::TimeDelayChecker checker(1.f);
    std::vector<double> passedAt;
    // Four calls at fixed times 0.5, 1.0, 1.5, 2.0 (25 steps of 0.02 s apart).
    for (int call = 0; call < 4; ++call) {
        for (int i = 0; i < 25; ++i) engine.Step(0.02);
        if (checker.Check()) passedAt.push_back(engine.GetTime().FixedTime());
    }
    ASSERT_EQ(passedAt.size(), 2u);
    EXPECT_NEAR(passedAt[0], 1.0, 1e-9);
    EXPECT_NEAR(passedAt[1], 2.0, 1e-9);
}
