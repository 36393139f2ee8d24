#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "WebSocketTestServer.h"
#include "foundation/reactive/FramePump.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/push/UserSockets.h"
#include "game/net/push/WebSocketController.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// The loopback server speaks plain websockets; the address the controller builds is
// otherwise kept as it is.
std::unique_ptr<foundation::IWebSocket> PlainSocket(const std::string& url) {
    std::string plain = url;
    if (plain.rfind("wss://", 0) == 0) plain = "ws://" + plain.substr(6);
    return foundation::CreateWebSocketAsio(plain);
}

struct LoopbackFixture : ::testing::Test {
    test::WebSocketTestServer server;
    foundation::FramePump pump;
    LogCapture logs;
    std::unique_ptr<WebSocketController> controller;
    std::vector<std::string> events;
    std::vector<std::string> messages;

    void SetUp() override {
        // The server must run before its port is read for both settings below. If it fails to
        // start, the assertion leaves SetUp with no controller, and the reset in TearDown then
        // works on an empty pointer.
        ASSERT_TRUE(server.Start());
        controller = std::make_unique<WebSocketController>(UserSocketSettings{"wss", "127.0.0.1", server.Port()},
                                                           WebSocketSetup{"127.0.0.1", server.Port(), "push"}, pump,
                                                           &PlainSocket);
        // Connects and disconnects go into one list, so a test can check their order as well as
        // their number.
        controller->OnConnect.Add([this](AbstractSocketController*) { events.push_back("connect"); });
        controller->OnDisconnect.Add(
            [this](AbstractSocketController*, const std::string& m) { events.push_back("disconnect " + m); });
        controller->OnDataStringReceive.Add([this](const std::string& t) { messages.push_back(t); });
    }
    void TearDown() override {
        // The controller goes while the server still runs, so stopping the server can't reach
        // these handlers as one more disconnect.
        controller.reset();
        server.Stop();
    }

    // Ticks frames without moving the fake clock until `done` or 10 s of wall time.
    bool PumpUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds returns true
        // without a tick.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            pump.Tick(0.0, 0.0);
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(LoopbackFixture, OpensTheNewListBeforeClosingTheOldSocket) {
    controller->Subscribe("A", "p");
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1; }));
    controller->Subscribe("B", "p");
    // Two connections recorded but one open means that the new socket was accepted and the old one
    // is gone.
    ASSERT_TRUE(PumpUntil([&] { return server.Connections().size() == 2 && server.OpenCount() == 1; }));
    // The second address names the whole list, "A,B", not only the channel that was added.
    EXPECT_EQ(server.Connections(), (std::vector<std::string>{"/push/msub?id=A", "/push/msub?id=A,B"}));
    // The swap stays invisible to listeners: neither a disconnect nor a second connect is
    // reported.
    EXPECT_EQ(events, std::vector<std::string>{"connect"});

    ASSERT_EQ(server.PushAll("{\"x\":1}"), 1);
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 1; }));
    EXPECT_EQ(messages[0], "{\"x\":1}");
}

TEST_F(LoopbackFixture, ReconnectsFiveSecondsAfterTheLinkDrops) {
    controller->Subscribe("A", "p");
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1 && server.OpenCount() == 1; }));
    server.DropAll();
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], "disconnect CheckConnection");

    // 4.9 s is just short of the delay, so no second connection may exist yet; the 0.2 s tick
    // below brings the sum to 5.1 s and lets it start.
    pump.Tick(4.9, 4.9);
    EXPECT_EQ(server.Connections().size(), 1u);
    pump.Tick(0.2, 0.2);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 3 && server.Connections().size() == 2; }));
    EXPECT_EQ(events[2], "connect");
    EXPECT_EQ(server.Connections(), (std::vector<std::string>{"/push/msub?id=A", "/push/msub?id=A"}));
}

TEST_F(LoopbackFixture, ReconnectsWhateverCodeTheServerClosesWith) {
    controller->Subscribe("A", "p");
    // The client may see the socket open before the server has recorded it.
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 1 && server.OpenCount() == 1; }));
    // 1000 too: a push server's idle time-out closes normally.
    for (int code : {1000, 1001}) {
        SCOPED_TRACE(code);
        // Both lists keep growing across the rounds, so each round counts from its own start:
        // events go from 1 to 3, then from 3 to 5, and connections from 1 to 2, then to 3.
        const std::size_t connections = server.Connections().size();
        const std::size_t seen = events.size();
        server.CloseAll(code);
        ASSERT_TRUE(PumpUntil([&] { return events.size() == seen + 1; }));
        EXPECT_EQ(events.back(), "disconnect CheckConnection");
        pump.Tick(5.0, 5.0);
        // Waiting for the server's open count as well gives the next round a recorded socket to
        // close.
        ASSERT_TRUE(PumpUntil([&] {
            return events.size() == seen + 2 && server.Connections().size() == connections + 1 && server.OpenCount() == 1;
        }));
        EXPECT_EQ(events.back(), "connect");
    }
}

TEST_F(LoopbackFixture, RefusesAnUntrustedTlsPeer) {
    // The loopback server speaks no TLS: a wss:// handshake against it must fail.
    auto socket = foundation::CreateWebSocketAsio("wss://127.0.0.1:" + std::to_string(server.Port()) + "/push/msub?id=A");
    bool opened = false;
    int closeCode = 0;
    std::string error;
    foundation::IWebSocket::Handlers h;
    h.onOpen = [&] { opened = true; };
    h.onClose = [&](int code) { closeCode = code; };
    h.onError = [&](const std::string& text) { error = text; };
    socket->SetHandlers(h);
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] {
        // No controller owns this socket, so the test has to poll it itself for the handlers to
        // run.
        socket->Poll();
        return closeCode != 0;
    }));
    EXPECT_FALSE(opened);
    // 1006 is the websocket code for a link that ended without a close frame.
    EXPECT_EQ(closeCode, 1006);
    EXPECT_FALSE(error.empty());
}

// Keeps link changes and user info requests in one ordered list, and counts data updates apart so
// that pushed records don't disturb the checks on the list's size.
struct RecordingHost final : IUserSocketsHost {
    std::vector<std::string> calls;
    int updates = 0;
    std::int64_t now = 1'700'000'000;
    void UpdateServerData(const BaseApiResponse&) override { ++updates; }
    void OnHaveInternet() override { calls.push_back("online"); }
    void OnNoInternet() override { calls.push_back("offline"); }
    void LogSocketConnect() override {}
    void LogSocketDisconnect(int) override {}
    void GetServerUserInfo() override { calls.push_back("user info"); }
    std::int64_t Now() const override { return now; }
};

TEST_F(LoopbackFixture, UserSocketsApplyPushedRecordsAndFollowTheLink) {
    RecordingHost host;
    UserSockets::Init(WebSocketSetup{"127.0.0.1", server.Port(), "push"});
    UserSockets user(host, pump, &PlainSocket);
    user.Subscribe({std::make_shared<ServerSocketChannel>(ServerSocketChannel{"ch:1:frndinfo", "", "main"})});
    // The server thread records the connection after the client may already have seen it open.
    ASSERT_TRUE(PumpUntil([&] { return host.calls.size() == 1 && !server.Connections().empty(); }));
    EXPECT_EQ(server.Connections(), std::vector<std::string>{"/push/msub?id=ch:1:frndinfo"});

    // Of the three pushes, the valid record gives the one update and the broken JSON the one
    // logged error; "pong" adds to neither.
    server.PushAll("pong");
    server.PushAll("{bad json");
    server.PushAll(R"({"need_grp":2})");
    ASSERT_TRUE(PumpUntil([&] { return host.updates == 1 && logs.Errors() == 1; }));

    server.DropAll();
    ASSERT_TRUE(PumpUntil([&] { return host.calls.size() == 2; }));
    EXPECT_EQ(host.calls[1], "offline");
    // The host's clock and the frame clock are separate, so both are moved by the same five
    // seconds.
    host.now += 5;
    pump.Tick(5.0, 5.0);
    ASSERT_TRUE(PumpUntil([&] { return host.calls.size() == 4; }));
    // The first connection made a single call. The reconnect makes two, and asks for the user info
    // after reporting the link.
    EXPECT_EQ(host.calls[2], "online");
    EXPECT_EQ(host.calls[3], "user info");
    user.Dispose();
}

} // namespace
} // namespace game
