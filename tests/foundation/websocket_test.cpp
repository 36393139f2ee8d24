/*
 * Connects the asio WebSocket client to a local test server and checks both sides of its message
 * size limit. The handlers only record what they receive in the fixture's fields. The test pushes
 * from the server, pumps the socket with PollUntil until the awaited event is recorded, then
 * compares those fields.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WebSocketTestServer.h"
#include "foundation/websocket/IWebSocket.h"

namespace {

struct WebSocketLimit : ::testing::Test {
    game::test::WebSocketTestServer server;
    std::unique_ptr<foundation::IWebSocket> socket;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<int> closes;
    bool open = false;

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        socket = foundation::CreateWebSocketAsio("ws://127.0.0.1:" + std::to_string(server.Port()) + "/push/msub?id=A");
        socket->SetHandlers({[this] { open = true; }, [this](const std::string& m) { messages.push_back(m); },
                             [this](int code) { closes.push_back(code); },
                             [this](const std::string& e) { errors.push_back(e); }});
        socket->Connect();
        // Both ends must report the connection, because the test next expects PushAll to reach
        // exactly one peer.
        ASSERT_TRUE(PollUntil([&] { return open && server.OpenCount() == 1; }));
    }
    void TearDown() override {
        // Destroys the socket while the vectors its handlers write to still exist; plain member
        // destruction would take the vectors first.
        socket.reset();
        server.Stop();
    }

    // Polls until `done` or 10 s of wall time.
    bool PollUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            socket->Poll();
            std::this_thread::yield();
        }
        return true;
    }
};

} // namespace

TEST_F(WebSocketLimit, TakesAMessageAtTheLimitAndRefusesALargerOneClearly) {
    const std::string atLimit(foundation::WEBSOCKET_MAX_MESSAGE_BYTES, 'a');
    ASSERT_EQ(server.PushAll(atLimit), 1);
    ASSERT_TRUE(PollUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].size(), atLimit.size());

    // One byte over: 1048576 + 1 = 1048577. Status 1009 is the WebSocket code for a message too
    // big, and the whole-vector comparisons also prove a single close and a single error.
    ASSERT_EQ(server.PushAll(atLimit + "b"), 1);
    ASSERT_TRUE(PollUntil([&] { return !closes.empty(); }));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(closes, std::vector<int>{1009});
    EXPECT_EQ(errors, std::vector<std::string>{"message larger than 1048576 bytes refused"});
    EXPECT_EQ(socket->State(), foundation::WebSocketState::Closed);
}
