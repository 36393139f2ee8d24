/*
 * Checks that promises can be gathered in a list, cancelled together and kept out of the
 * unhandled-rejection report. A watch object records whatever reaches the global hook during its
 * lifetime, and the tests that care about reports create it before their first promise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/core/util/PromiseUtils.h"

using foundation::Promise;
using game::PromiseUtils;

namespace {
// The hook is global and captures this, so the destructor has to clear it before messages dies.
// Declare the watch first in a test: locals die in reverse order, so the promises then go while it
// still listens.
struct UnhandledWatch {
    std::vector<std::string> messages;
    UnhandledWatch() {
        foundation::SetUnhandledRejectionHook([this](const std::exception_ptr& e, const std::string&) {
            messages.push_back(foundation::DescribeException(e));
        });
    }
    ~UnhandledWatch() { foundation::SetUnhandledRejectionHook({}); }
};
} // namespace

TEST(PromiseUtils, AddToListAppendsOnlyWhenAListIsGiven) {
    std::vector<Promise<int>> list;
    Promise<int> p;
    EXPECT_EQ(PromiseUtils::AddToList(p, &list), p);
    EXPECT_EQ(PromiseUtils::AddToList(Promise<int>(), static_cast<std::vector<Promise<int>>*>(nullptr)).State(),
              foundation::PromiseState::Pending);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], p);
}

TEST(PromiseUtils, CancelAllRejectsOnlyThePendingPromises) {
    UnhandledWatch watch;
    std::vector<Promise<void>> list;
    auto resolved = PromiseUtils::AddToList(Promise<void>::Resolved(), &list);
    auto rejected = PromiseUtils::AddToList(Promise<void>::Rejected(std::runtime_error("before")), &list);
    auto pending = PromiseUtils::AddToList(Promise<void>(), &list);
    std::string message;
    pending.Catch([&](std::exception_ptr e) { message = foundation::DescribeException(e); });
    // This rejection needs a handler of its own, or "before" could end up in the watch.
    rejected.Catch([](std::exception_ptr) {});

    EXPECT_EQ(PromiseUtils::CancelAll(&list), &list);
    EXPECT_TRUE(resolved.IsResolved());
    EXPECT_EQ(foundation::DescribeException(rejected.Error()), "before");
    ASSERT_TRUE(pending.IsRejected());
    EXPECT_EQ(message, "Canceled");
    EXPECT_EQ(PromiseUtils::CancelAll<void>(nullptr), nullptr);
    list.clear();
    EXPECT_TRUE(watch.messages.empty());
}

TEST(PromiseUtils, CatchExceptionKeepsARejectionFromBeingReported) {
    UnhandledWatch watch;
    {
        // Both promises leave scope before the check. The wrapped one stays quiet although no test
        // handler is attached to it; the bare one is reported.
        auto silenced = PromiseUtils::CatchException(Promise<int>());
        silenced.Reject(std::runtime_error("quiet"));
        Promise<int> loud;
        loud.Reject(std::runtime_error("loud"));
    }
    EXPECT_EQ(watch.messages, (std::vector<std::string>{"loud"}));
}
