/*
 * Checks how an owner tells outside holders that it has ended. A handle taken from a Lifetime can
 * outlive it, and callbacks given to either side run when the owner ends, through End() or through
 * its destructor. The tests record calls in locals that the callbacks capture by reference, so
 * those locals must still exist when the end comes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/core/Lifetime.h"

using foundation::Lifetime;
using foundation::LifetimeHandle;

TEST(Lifetime, HandleOutlivesItsOwnerAndReportsDead) {
    LifetimeHandle handle;
    // A default-made handle belongs to no owner. IsSet() tells it apart from a handle whose owner
    // has ended, which stays set but is not alive.
    EXPECT_FALSE(handle.IsSet());
    {
        Lifetime owner;
        handle = owner.Handle();
        EXPECT_TRUE(handle.IsAlive());
    }
    EXPECT_TRUE(handle.IsSet());
    EXPECT_FALSE(handle.IsAlive());
}

TEST(Lifetime, EndCallbacksRunOnceInOrderAndLateOnesRunAtOnce) {
    std::vector<int> calls;
    auto owner = std::make_unique<Lifetime>();
    auto handle = owner->Handle();
    handle.OnEnd([&] { calls.push_back(1); });
    owner->OnEnd([&] { calls.push_back(2); });
    owner->End();
    // The destructor follows an explicit End() here and must not add a second 1 or 2 to the list.
    owner.reset();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    handle.OnEnd([&] { calls.push_back(3); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

namespace {
enum class TakenWhen { BeforeEnd, InAnEndCallback, AfterEnd };

struct TakenCase {
    const char* name;
    TakenWhen when;
    bool aliveWhenTaken;
    bool callbackRanAtOnce;  // the OnEnd callback given to the new handle
};
} // namespace

// Most owners are never watched and make their shared state only when asked: a handle
// must tell the same whenever it was asked for.
TEST(Lifetime, HandleTellsTheSameWhenItsStateIsMadeLate) {
    const TakenCase cases[] = {
        {"before the end", TakenWhen::BeforeEnd, true, false},
        {"in an end callback", TakenWhen::InAnEndCallback, false, true},
        {"after the end", TakenWhen::AfterEnd, false, true},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<Lifetime>();
        LifetimeHandle handle;
        int runs = 0;
        bool aliveWhenTaken = false;
        bool ranAtOnce = false;
        auto take = [&] {
            handle = owner->Handle();
            aliveWhenTaken = handle.IsAlive();
            handle.OnEnd([&] { ++runs; });
            ranAtOnce = runs == 1;
        };
        if (c.when == TakenWhen::BeforeEnd) take();
        // Here take() runs while the owner is ending: the handle must already report dead, and the
        // callback added to it runs inside OnEnd, so runs is 1 on return.
        if (c.when == TakenWhen::InAnEndCallback) owner->OnEnd(take);
        if (c.when == TakenWhen::AfterEnd) {
            owner->End();
            take();
        }
        // In the AfterEnd case this is the second End() and must leave runs at 1; in the BeforeEnd
        // case it raises runs from 0 to 1.
        owner->End();
        EXPECT_FALSE(owner->IsAlive());
        owner.reset();
        EXPECT_EQ(aliveWhenTaken, c.aliveWhenTaken);
        EXPECT_TRUE(handle.IsSet());
        EXPECT_FALSE(handle.IsAlive());
        EXPECT_EQ(ranAtOnce, c.callbackRanAtOnce);
        EXPECT_EQ(runs, 1) << "every callback runs exactly once";
    }
}

TEST(Lifetime, UnwatchedOwnerEndsOnceAndOwnerCallbacksNeedNoHandle) {
    Lifetime quiet;
    EXPECT_TRUE(quiet.IsAlive());
    quiet.End();
    quiet.End();
    EXPECT_FALSE(quiet.IsAlive());

    std::vector<int> calls;
    {
        Lifetime owner;
        owner.OnEnd([&] { calls.push_back(1); });
        owner.OnEnd([&] { calls.push_back(2); });
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Lifetime, HandlesOfOneOwnerShareOneState) {
    LifetimeHandle first;
    LifetimeHandle second;
    {
        Lifetime owner;
        first = owner.Handle();
        second = owner.Handle();
        // Declared after owner, runs is destroyed before it, so the explicit End() makes both
        // callbacks run while the counter still exists.
        int runs = 0;
        first.OnEnd([&] { ++runs; });
        second.OnEnd([&] { ++runs; });
        owner.End();
        EXPECT_EQ(runs, 2);
        EXPECT_FALSE(first.IsAlive());
        EXPECT_FALSE(second.IsAlive());
    }
    EXPECT_FALSE(first.IsAlive());
}
