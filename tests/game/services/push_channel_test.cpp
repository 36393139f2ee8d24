/*
 * Runs the game against a loopback game server and a loopback websocket endpoint to check the push
 * channel. The scripted login answers supply the push address and the profile's channels, from
 * which the game opens its socket. The tests then watch the endpoint's open count and its list of
 * connections, and count the pushed records that reach the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WebSocketTestServer.h"
#include "game/net/push/UserSockets.h"
#include "game/player/IServerDataUpdater.h"
#include "support/game/LoopbackGameFixture.h"

namespace game::test {
namespace {

// The loopback push endpoint speaks plain websockets; the game's address is kept otherwise.
std::unique_ptr<foundation::IWebSocket> PlainSocket(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, so just the
    // six-character scheme is swapped and any other address passes through unchanged.
    std::string plain = url;
    if (plain.rfind("wss://", 0) == 0) plain = "ws://" + plain.substr(6);
    return foundation::CreateWebSocketAsio(plain);
}

/// The game logged in at the loopback game server, whose backend answer points the push
/// channel at the loopback websocket endpoint and whose profile lists two channels.
class PushChannelInGame : public ::testing::Test, public LoopbackGameFixture {
public:
    // The order matters: the push server must run first because its port goes into the scripted
    // answer, and the socket factory and both answers must be in place before Make starts the
    // game.
    void SetUp() override {
        ASSERT_TRUE(push.Start());
        ASSERT_TRUE(StartServer());
        Services.SocketFactory = &PlainSocket;
        server.SetDefault("api.php", "server",
                          ScriptedAnswer::Json(R"({"wss":{"host":"127.0.0.1","port":)" + std::to_string(push.Port()) +
                                               R"(,"vhost":"push"}})"));
        server.SetDefault("api.php", "info_server",
                          ScriptedAnswer::Json(R"({"user":{"level":1,"channels":{)"
                                               R"("a":{"name":"ch:1:frndinfo","pool":"main"},)"
                                               R"("b":{"name":"news","pool":"main"}}}})"));
        Make();
        ASSERT_TRUE(FramesUntil([&] { return Loaded() && Connected(); })) << ::testing::PrintToString(Steps());
        // Counts only records carrying the pushed name, so updates caused by the login do not
        // disturb the total. Record and Info may be absent from an event.
        _updates = Game::ServerDataUpdater().UpdatedUser().Subscribe([this](const UpdatedUserEvent& e) {
            if (e.Record && e.Record->Info && e.Record->Info->FirstName == "Pushed") ++pushedRecords;
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is detached before anything else is taken
        // down.
        _updates.Dispose();
        // The channel's settings are class-wide: the next game of this process starts clean.
        if (IUserData* user = Game::User())
            if (UserSockets* sockets = user->Sockets()) sockets->Dispose();
        push.Stop();
    }

    WebSocketTestServer push;
    int pushedRecords = 0;

private:
    foundation::Disposable _updates;
};

TEST_F(PushChannelInGame, OneSocketCarriesTheProfilesChannelsAndAPushedRecordReachesThePlayerOnce) {
    ASSERT_TRUE(FramesUntil([&] { return push.OpenCount() == 1 && !push.Connections().empty(); }));
    // Leaves time for an unwanted second connection to appear. Both channels must share one
    // request, joined by a comma.
    Frames(30);
    EXPECT_EQ(push.Connections(), std::vector<std::string>{"/push/msub?id=ch:1:frndinfo,news"});
    EXPECT_EQ(push.OpenCount(), 1);

    ASSERT_EQ(push.PushAll(R"({"user":{"info":{"fn":"Pushed"}}})"), 1);
    ASSERT_TRUE(FramesUntil([&] { return pushedRecords > 0; }));
    // The wait above ends at the first delivery; these frames would expose a repeated one.
    Frames(30);
    EXPECT_EQ(pushedRecords, 1);
    EXPECT_EQ(UserData::Current()->FirstName(), "Pushed");
}

TEST_F(PushChannelInGame, TheBackgroundClosesTheSocketAndTheForegroundReopensIt) {
    ASSERT_TRUE(FramesUntil([&] { return push.OpenCount() == 1; }));
    Engine.SetApplicationPaused(true);
    ASSERT_TRUE(FramesUntil([&] { return push.OpenCount() == 0; }));
    Frames(30);
    EXPECT_EQ(push.Connections().size(), 1u) << "nothing reconnects in the background";

    Engine.SetApplicationPaused(false);
    // Connections keeps closed sockets too, so one open socket with two entries means a fresh
    // connection, made with the same channels.
    ASSERT_TRUE(FramesUntil([&] { return push.OpenCount() == 1 && push.Connections().size() == 2; }));
    EXPECT_EQ(push.Connections()[1], "/push/msub?id=ch:1:frndinfo,news");
}

} // namespace
} // namespace game::test
