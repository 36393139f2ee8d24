#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/core/Lifetime.h"

using foundation::Lifetime;
using foundation::LifetimeHandle;

TEST(Lifetime, HandleOutlivesItsOwnerAndReportsDead) {
    LifetimeHandle handle;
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
    owner.reset();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    handle.OnEnd([&] { calls.push_back(3); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}
