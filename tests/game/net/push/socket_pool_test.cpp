/*
 * Drives a WebSocket controller over fake sockets and follows what its pools do with them.
 * Subscribing opens a socket whose address carries the pool's channel list, and a changed list
 * means a new socket. A test plays the server by opening, closing or sending on a fake; the pool
 * sees this when the pump ticks, which also runs the reconnect delay. The checks read the list of
 * sockets made, their close codes, the recorded events and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/reactive/FramePump.h"
#include "support/game/LogCapture.h"
#include "support/game/WebSocketFake.h"
#include "game/net/push/SocketPool.h"
#include "game/net/push/WebSocketController.h"

namespace game {
namespace {

using test::WebSocketFakeFactory;

// A controller over fake sockets, its pump on a fake clock and a record of its events.
struct PoolFixture : ::testing::Test {
    // The pump and the socket factory are declared before the controller that is built on them, so
    // they also outlive it.
    foundation::FramePump pump;
    WebSocketFakeFactory sockets;
    LogCapture logs;
    WebSocketController controller{UserSocketSettings{"wss", "push.example", 443},
                                   WebSocketSetup{"push.example", 443, "vh"}, pump, sockets.Factory()};
    std::vector<std::string> events;
    std::vector<std::string> messages;

    // The log threshold belongs to the whole process, so it is saved before SetUp lowers it to
    // Debug and put back in TearDown. Otherwise later tests would run with the lower level.
    foundation::LogLevel threshold = foundation::LogSink::Threshold();

    void SetUp() override {
        foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
        controller.OnConnect.Add([this](AbstractSocketController*) { events.push_back("connect"); });
        controller.OnDisconnect.Add(
            [this](AbstractSocketController*, const std::string& m) { events.push_back("disconnect " + m); });
        controller.OnDataStringReceive.Add([this](const std::string& t) { messages.push_back(t); });
    }
    void TearDown() override { foundation::LogSink::SetThreshold(threshold); }
    // A tick of 0 handles posted events without bringing the reconnect any nearer; a positive one
    // also lets the delay run.
    void Tick(double seconds = 0.0) { pump.Tick(seconds, seconds); }
    // Handles what the sockets posted.
    void Flush() { Tick(0.0); }
};

TEST_F(PoolFixture, BuildsTheSubscriberAddressFromTheSetup) {
    EXPECT_EQ(controller.WebSocketUrl(), "wss://push.example:443/vh/msub?id=");
    // Three names in one call make one socket, created and connected before any tick. Membership
    // is kept per pool, so "b" is known in "p" but not in "other".
    controller.Subscribe(std::vector<std::string>{"a", "b", "c"}, "p");
    ASSERT_EQ(sockets.sockets.size(), 1u);
    EXPECT_EQ(sockets.Last().url, "wss://push.example:443/vh/msub?id=a,b,c");
    EXPECT_TRUE(sockets.Last().connectCalled);
    EXPECT_TRUE(controller.IsConnectedToChannel("b", "p"));
    EXPECT_FALSE(controller.IsConnectedToChannel("b", "other"));
}

TEST_F(PoolFixture, KeepsTheCurrentSocketDeliveringUntilTheNextOneOpens) {
    controller.Subscribe("A", "p");
    auto first = sockets.sockets[0];
    first->Open();
    Flush();
    EXPECT_EQ(events, std::vector<std::string>{"connect"});

    // The new socket asks for the full list A,B, not just the added channel, because it is going
    // to replace the first one.
    controller.Subscribe("B", "p");
    auto second = sockets.sockets[1];
    EXPECT_EQ(second->url, "wss://push.example:443/vh/msub?id=A,B");
    first->Message("from A");
    // This socket has not opened yet, so its text is logged and dropped while the first still
    // delivers.
    second->Message("early from A,B");
    Flush();
    EXPECT_EQ(messages, std::vector<std::string>{"from A"});
    EXPECT_TRUE(logs.Contains("Ignore message early from A,B"));
    // The warning carries the text's log form, which must survive any nesting.
    second->Message(std::string(48000, '[') + std::string(48000, ']'));
    Flush();
    EXPECT_TRUE(logs.Contains("Ignore message [Not Logged: nested too deep]"));

    // Makes the fake finish the requested close with 1006 instead of a normal end.
    first->closeEndsWith = 1006;
    second->Open();
    Flush();
    // The old socket is closed only after the new one has opened, so the pool keeps a delivering
    // link during the change.
    EXPECT_EQ(first->closeCodes, std::vector<int>{1000});
    first->Message("late from A");
    second->Message("from A,B");
    Flush();
    EXPECT_EQ(messages, (std::vector<std::string>{"from A", "from A,B"}));
    // The replaced socket's close was asked for: final, even when its link broke on the way.
    Tick(10.0);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_EQ(sockets.sockets.size(), 2u);
}

TEST_F(PoolFixture, ReplacesASocketStillOpeningWhenTheListChangesAgain) {
    // This socket has not opened, so there is no delivery to preserve: the second Subscribe closes
    // it at once and clears its open handler.
    controller.Subscribe("A", "p");
    controller.Subscribe("B", "p");
    ASSERT_EQ(sockets.sockets.size(), 2u);
    EXPECT_EQ(sockets.sockets[0]->closeCodes, std::vector<int>{1000});
    EXPECT_TRUE(sockets.sockets[0]->handlers.onOpen == nullptr);
}

// One way for a socket to end: with or without an error before the close, and with which code. The
// name becomes part of the test's name.
struct CloseCase {
    const char* name;
    bool errorFirst;
    int code;
};

class PoolCloseTable : public PoolFixture, public ::testing::WithParamInterface<CloseCase> {};

// A close the pool did not ask for, whatever its code, loses the channel: it is reported
// and answered by one reconnect 5 s later.
TEST_P(PoolCloseTable, ReconnectsAfterAnyCloseOfTheCurrentSocketItDidNotAskFor) {
    const auto& c = GetParam();
    controller.Subscribe("A", "p");
    sockets.Last().Open();
    Flush();
    if (c.errorFirst) sockets.Last().Error("boom");
    sockets.Last().Closed(c.code);
    Flush();
    // One disconnect is expected even where an error came before the close.
    std::vector<std::string> expected{"connect", "disconnect CheckConnection"};
    EXPECT_EQ(events, expected);

    // 4.9 s is just short of the delay, and 0.2 s more makes 5.1 s, just past it.
    Tick(4.9);
    EXPECT_EQ(sockets.sockets.size(), 1u) << "nothing before 5 s";
    Tick(0.2);
    ASSERT_EQ(sockets.sockets.size(), 2u);
    EXPECT_EQ(sockets.Last().url, "wss://push.example:443/vh/msub?id=A");
    sockets.Last().Open();
    Flush();
    expected.push_back("connect");
    EXPECT_EQ(events, expected);
    // Twice the delay, so a second timer left behind would show as a third socket.
    Tick(10.0);
    EXPECT_EQ(sockets.sockets.size(), 2u) << "one reconnect per close";
}

INSTANTIATE_TEST_SUITE_P(Codes, PoolCloseTable,
                         ::testing::Values(CloseCase{"NormalFromTheServer", false, 1000},
                                           CloseCase{"NormalAfterError", true, 1000},
                                           CloseCase{"Abnormal", false, 1006},
                                           CloseCase{"GoingAwayAfterError", true, 1001},
                                           CloseCase{"GoingAwayWithoutError", false, 1001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolFixture, ALostLinkIsNotReopenedWhileTheApplicationIsInTheBackground) {
    controller.Subscribe("A", "p");
    sockets.Last().Open();
    Flush();
    sockets.Last().Closed(1006);
    Flush();
    // Two of the five seconds are used up when the focus goes; the ten that follow would be ample
    // for the reconnect.
    Tick(2.0);
    controller.OnApplicationUnFocus();
    Tick(5.0);
    Tick(5.0);
    EXPECT_EQ(sockets.sockets.size(), 1u) << "the pending reconnect went with the focus";
    // Focus opens the socket inside the call, without a tick. The 10 s afterwards show that the
    // old delay does not add another.
    controller.OnApplicationFocus();
    ASSERT_EQ(sockets.sockets.size(), 2u);
    Tick(10.0);
    EXPECT_EQ(sockets.sockets.size(), 2u);
}

TEST_F(PoolFixture, ReconnectsAFailedConnectWithItsChannelList) {
    controller.Subscribe(std::vector<std::string>{"A", "B"}, "p");
    sockets.Last().Error("refused");
    sockets.Last().Closed(1006);
    Flush();
    EXPECT_TRUE(events.empty()) << "never connected, so no disconnect";
    // The 1000 in this line is a socket id, not the close code of the same value used elsewhere.
    EXPECT_TRUE(logs.Contains("WebSocket error. Socket ID = 1000. Pool name = p. Error message = refused"));
    Tick(5.0);
    ASSERT_EQ(sockets.sockets.size(), 2u);
    EXPECT_EQ(sockets.Last().url, "wss://push.example:443/vh/msub?id=A,B");
}

TEST_F(PoolFixture, StopsOnFocusLossWithoutReportingAndReopensOnFocus) {
    controller.Subscribe("A", "p");
    sockets.Last().Open();
    Flush();
    controller.OnApplicationUnFocus();
    Flush();
    // The pool asked for this close itself, so no disconnect is recorded and no delay is needed
    // before reopening. The channel list is kept, which is how focus can rebuild the same address.
    EXPECT_EQ(sockets.sockets[0]->closeCodes, std::vector<int>{1000});
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_TRUE(controller.IsConnectedToChannel("A", "p"));
    controller.OnApplicationFocus();
    ASSERT_EQ(sockets.sockets.size(), 2u);
    EXPECT_EQ(sockets.Last().url, "wss://push.example:443/vh/msub?id=A");
}

TEST_F(PoolFixture, ClosesThePoolWhenItsLastChannelLeaves) {
    controller.Subscribe("A", "p");
    EXPECT_TRUE(logs.Contains("[WebSocketPool] WebSocket pool p opened"));
    sockets.Last().Open();
    Flush();
    // An empty list is not turned into a new address: the pool goes away and the socket count
    // stays at 1.
    controller.Unsubscribe("A", "p");
    EXPECT_TRUE(logs.Contains("[WebSocketPool] WebSocket pool p closed"));
    EXPECT_FALSE(controller.IsConnectedToChannel("A", "p"));
    EXPECT_EQ(sockets.sockets.size(), 1u);
    // Without clearing, the "opened" line from the first Subscribe would satisfy the last check.
    logs.Clear();
    controller.Subscribe("A", "p");
    EXPECT_TRUE(logs.Contains("[WebSocketPool] WebSocket pool p opened"));
}

TEST_F(PoolFixture, SkipsChannelNamesThatWouldChangeTheAddress) {
    // The characters & and = would alter the query, and a comma would split one name into two.
    // Both such names are left out with one error each, and the other two still share a socket.
    controller.Subscribe(std::vector<std::string>{"ch:1:frndinfo", "a&b=c", "x,y", "ok.name-2_"}, "p");
    ASSERT_EQ(sockets.sockets.size(), 1u);
    EXPECT_EQ(sockets.Last().url, "wss://push.example:443/vh/msub?id=ch:1:frndinfo,ok.name-2_");
    EXPECT_EQ(logs.Errors(), 2);
    controller.Subscribe("bad name", "q");
    // With its single name refused, "q" does not come into being.
    EXPECT_EQ(controller.Pool("q"), nullptr);
    EXPECT_EQ(logs.Errors(), 3);
}

TEST_F(PoolFixture, DisconnectEndsEveryPoolAndReportsTheEnd) {
    controller.Subscribe("A", "p");
    controller.Subscribe("B", "q");
    sockets.sockets[0]->Open();
    sockets.sockets[1]->Open();
    Flush();
    controller.Disconnect();
    Flush();
    EXPECT_EQ(events.back(), "disconnect [WebSocketController] End Connection");
    EXPECT_FALSE(controller.IsConnectedToChannel("A", "p"));
    EXPECT_EQ(sockets.sockets[0]->closeCodes, std::vector<int>{1000});
    EXPECT_EQ(sockets.sockets[1]->closeCodes, std::vector<int>{1000});
}

TEST_F(PoolFixture, DropsSocketEventsThatArriveAfterThePoolIsGone) {
    {
        // The inner scope destroys this controller while its open event is still waiting in the
        // pump, which outlives it.
        WebSocketController other(UserSocketSettings{"wss", "h", 1}, WebSocketSetup{"h", 1, "v"}, pump,
                                  sockets.Factory());
        other.Subscribe("A", "p");
        sockets.Last().Open();
    }
    Flush();  // must not touch the destroyed pool
    SUCCEED();
}

} // namespace
} // namespace game
