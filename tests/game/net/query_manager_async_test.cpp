/*
 * Checks the manager that sends requests side by side instead of through the queue. The fixture
 * builds it on NetFixture's HTTP client and network state, so the tests can also show that it
 * leaves the mode, the windows and the ordinary manager's queue alone.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "game/net/QueryManagerAsync.h"

namespace game::test {
namespace {

class QueryManagerAsyncTest : public NetFixture {
protected:
    void SetUp() override {
        // The base comes first because the client and server used below are its members.
        NetFixture::SetUp();
        async = std::make_unique<QueryManagerAsync>(*http, network);
        async->SetServer(server.BaseUrl());
    }
    void TearDown() override {
        // Goes before the base tears down the client and network state it was built on.
        async.reset();
        NetFixture::TearDown();
    }
    auto Send(const std::string& action) { return async->RequestPromise(std::make_shared<TestOperation>(action), false); }

    std::unique_ptr<QueryManagerAsync> async;
};

TEST_F(QueryManagerAsyncTest, SendsUnnumberedBesideTheQueueInAnyOrder) {
    environment.uid = "u1";
    server.Script("api.php", "slow", ScriptedAnswer::Sleep(100));
    auto slow = Send("slow");
    auto fast = Send("fast");
    // Both count as running before any poll, so the second didn't wait for the first.
    EXPECT_EQ(async->RunningCount(), 2u);
    ASSERT_TRUE(PollUntil([&] { return fast.IsResolved(); }));
    EXPECT_TRUE(slow.IsPending());
    ASSERT_TRUE(PollUntil([&] { return slow.IsResolved(); }));
    for (const auto& r : server.Received()) {
        EXPECT_FALSE(r.parsed.contains("seq"));
        EXPECT_TRUE(r.signatureValid);
        EXPECT_NE(r.rawQuery.find("&uid=u1"), std::string::npos);
    }
    EXPECT_TRUE(network.IsOffline()) << "never changes the mode";
}

TEST_F(QueryManagerAsyncTest, RejectsWithTheRequestManagersExceptions) {
    struct Case {
        Fault fault;
        const char* message;
    };
    const Case cases[] = {{Fault::ErrorText, "scripted error"},
                          {Fault::Status500, "InternetReachability NotReachable"},
                          {Fault::Status204, "Success code=204"}};
    // A 500 answer is reported as a missing connection, while a 204 keeps its code in the message.
    for (const auto& c : cases) {
        server.Script("api.php", "x", ScriptedAnswer::Of(c.fault));
        auto p = Send("x");
        ASSERT_TRUE(PollUntil([&] { return Settled(p); }));
        ASSERT_TRUE(p.IsRejected());
        ASSERT_TRUE(p.Error()) << "carries an exception object";
        EXPECT_EQ(Message(p.Error()), c.message);
    }
    EXPECT_TRUE(host.windows.opened.empty());
    EXPECT_EQ(manager->QueueSize(), 0u);
}

TEST_F(QueryManagerAsyncTest, SendsNothingWhileInvalidOrUnreachable) {
    network.SetReachability([] { return false; });
    auto unreachable = Send("profile");
    // Reachability is restored before the manager is invalidated, so each rejection has one cause.
    network.SetReachability({});
    async->Invalidate();
    auto invalid = Send("profile");
    for (auto* p : {&unreachable, &invalid}) {
        // Both promises are already rejected when Send returns; no polling is needed.
        ASSERT_TRUE(p->IsRejected());
        EXPECT_EQ(Message(p->Error()), "InternetReachability NotReachable");
    }
    EXPECT_EQ(http->ActiveCount(), 0u);
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

} // namespace
} // namespace game::test
