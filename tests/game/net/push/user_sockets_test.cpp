/*
 * Tests the layer that turns a player's channel list into subscriptions and hands pushed records
 * to the game. The host fake stands for the game: it records the calls it gets, and supplies the
 * clock, the profile time and the stored resume point. Messages enter through fake sockets and
 * reach the host on a pump tick. Settings are static and set by Init, so each test starts with
 * Init and ends with Dispose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/push/UserSockets.h"
#include "support/game/LogCapture.h"
#include "support/game/WebSocketFake.h"

namespace game {
namespace {

// Calls about the link go into one list, so their order can be checked, while pushed records go
// into another.
struct HostFake final : IUserSocketsHost {
    std::vector<std::string> calls;
    std::vector<std::string> updates;
    std::int64_t now = 1'700'000'000;

    void UpdateServerData(const BaseApiResponse& response) override {
        updates.push_back(response.ToJson().dump());
    }
    void OnHaveInternet() override { calls.push_back("online"); }
    void OnNoInternet() override { calls.push_back("offline"); }
    void LogSocketConnect() override { calls.push_back("log connect"); }
    void LogSocketDisconnect(int type) override { calls.push_back("log disconnect " + std::to_string(type)); }
    void GetServerUserInfo() override { calls.push_back("user info"); }
    std::int64_t Now() const override { return now; }
    // The resume point is kept here as plain text, so a test can see what was stored and what the
    // next socket is given.
    std::string PushResumePoint() const override { return resumePoint; }
    void SetPushResumePoint(const std::string& id) override { resumePoint = id; }
    std::int64_t ProfileServerTime() const override { return profileTime; }
    std::string resumePoint;
    std::int64_t profileTime = 0;
    // Keeps the listener where a test can call it. Disposing the subscription empties it, so an
    // empty `focus` means that nobody listens any more.
    foundation::Disposable SubscribeApplicationFocus(std::function<void(bool)> onFocus) override {
        focus = std::move(onFocus);
        return foundation::Disposable::Create([this] { focus = nullptr; });
    }
    std::function<void(bool)> focus;
};

std::shared_ptr<ServerSocketChannel> Channel(std::string name, std::string pool = "main") {
    return std::make_shared<ServerSocketChannel>(ServerSocketChannel{std::move(name), "db0", std::move(pool)});
}

struct UserSocketsFixture : ::testing::Test {
    foundation::FramePump pump;
    test::WebSocketFakeFactory sockets;
    HostFake host;
    LogCapture logs;
    // Built from the host, the pump and the factory, so it must be declared after them and is
    // destroyed before them.
    UserSockets user{host, pump, sockets.Factory()};

    foundation::LogLevel threshold = foundation::LogSink::Threshold();

    void SetUp() override {
        foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
        // Init is static, so its settings are shared by the whole process; doing this for each
        // test replaces what the previous one left.
        UserSockets::Init(WebSocketSetup{"push.example", 443, "vh"});
    }
    void TearDown() override {
        // Some tests dispose the user themselves, so Dispose has to stand a second call.
        user.Dispose();
        foundation::LogSink::SetThreshold(threshold);
    }
    void Flush() { pump.Tick(0.0, 0.0); }
    std::string Address(const std::string& ids) { return "wss://push.example:443/vh/msub?id=" + ids; }
};

TEST_F(UserSocketsFixture, SubscribesTheChannelsOfOnePoolWithOneSocket) {
    // Channels are grouped by pool: three in "main" share one socket, and "x" gets its own.
    user.Subscribe({Channel("a"), Channel("b"), Channel("c"), Channel("x", "other")});
    ASSERT_EQ(sockets.sockets.size(), 2u);
    EXPECT_EQ(sockets.sockets[0]->url, Address("a,b,c"));
    EXPECT_EQ(sockets.sockets[1]->url, Address("x"));
    EXPECT_TRUE(user.IsConnectedToChannel(*Channel("b")));

    user.Subscribe({Channel("a"), Channel("b")});
    user.Subscribe(Channel("c"));
    EXPECT_EQ(sockets.sockets.size(), 2u) << "subscribed channels are skipped";
}

TEST_F(UserSocketsFixture, BatchesTheChannelsOfOneResponse) {
    auto a = Channel("a");
    user.StartDelaySubscribing();
    user.Subscribe({a, Channel("b")});
    // The same channel again is not queued twice, hence the two entries expected below.
    user.Subscribe(a);
    EXPECT_TRUE(sockets.sockets.empty());
    EXPECT_EQ(user.DelayChannels().size(), 2u);
    // Ends the batch with one address for both channels; subscribing them one by one would have
    // opened a socket for each change of the list.
    user.StopDelaySubscribing();
    ASSERT_EQ(sockets.sockets.size(), 1u);
    EXPECT_EQ(sockets.Last().url, Address("a,b"));
    EXPECT_TRUE(user.DelayChannels().empty());
}

TEST_F(UserSocketsFixture, HandsPushedRecordsToTheUpdaterOnce) {
    user.Subscribe(Channel("a"));
    sockets.Last().Open();
    Flush();
    // The first two texts are not records and pass without an error. The third starts like one but
    // cannot be parsed, which gives the single error, and the fourth reaches the host.
    sockets.Last().Message("pong");
    sockets.Last().Message("ch:1:frndinfo");
    sockets.Last().Message("{not json");
    sockets.Last().Message(R"({"need_grp":3,"auth_key":"secret-key"})");
    Flush();
    ASSERT_EQ(host.updates.size(), 1u);
    EXPECT_NE(host.updates[0].find("\"need_grp\":3"), std::string::npos);
    EXPECT_EQ(logs.Errors(), 1) << "the unreadable record";
    // Looks at every captured line, debug output included, because the key must not show up at any
    // level.
    for (const auto& [level, line] : logs.Lines) EXPECT_EQ(line.find("secret-key"), std::string::npos) << line;
}

TEST_F(UserSocketsFixture, ResumesAfterTheLastMessageTakenInAndSkipsRecordsOlderThanTheProfile) {
    // The dividing line for the cases: a record stamped 1700000050 is older and is skipped, while
    // one stamped 1700000200 is applied.
    host.profileTime = 1'700'000'100;
    user.Subscribe(Channel("a"));
    ASSERT_EQ(sockets.sockets.size(), 1u);
    EXPECT_EQ(sockets.Last().subprotocols, std::vector<std::string>{UserSockets::META_SUBPROTOCOL});
    EXPECT_TRUE(sockets.Last().headers.empty()) << "nothing taken in yet: the server's whole buffer";
    sockets.Last().Open();
    Flush();
    struct Case {
        const char* name;
        std::string text;
        bool applied;
        const char* resumeAfter;
    };
    // The resume point moves on for each text with an id, even if the text is skipped or is no
    // record. Otherwise the next socket would ask for it again. A text without an id leaves the
    // point alone.
    const std::vector<Case> cases = {
        {"stamped after the profile", "id: 7:0\ncontent-type: application/json\n\n{\"tm\":1700000200,\"need_grp\":1}",
         true, "7:0"},
        {"without a content type", "id: 8:0\n\n{\"need_grp\":2}", true, "8:0"},
        {"stamped before the profile", "id: 9:0\n\n{\"tm\":1700000050,\"need_grp\":3}", false, "9:0"},
        {"not a record", "id: 10:0\n\nping", false, "10:0"},
        {"without an id", "{\"need_grp\":4}", true, "10:0"},
    };
    // The order of the cases matters: the last one expects the 10:0 stored by the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted for each case, since the updates pile up over the loop.
        const std::size_t before = host.updates.size();
        sockets.Last().Message(c.text);
        Flush();
        EXPECT_EQ(host.updates.size() - before, c.applied ? 1u : 0u);
        EXPECT_EQ(host.resumePoint, c.resumeAfter) << "taken in, applied or not";
    }
    ASSERT_EQ(host.updates.size(), 3u);
    EXPECT_NE(host.updates[0].find("\"need_grp\":1"), std::string::npos) << "the id prefix is not part of the record";

    // The next socket (a new channel list, a reconnect, the next start) names the resume point.
    user.Subscribe(Channel("b"));
    ASSERT_EQ(sockets.sockets.size(), 2u);
    const std::vector<std::pair<std::string, std::string>> resume = {{UserSockets::RESUME_HEADER, "10:0"}};
    EXPECT_EQ(sockets.Last().headers, resume);
}

TEST_F(UserSocketsFixture, DropsPushedTextsNestedTooDeepWithoutLoggingThem) {
    user.Subscribe(Channel("a"));
    sockets.Last().Open();
    Flush();
    // About 95 KB: once enough to overflow the stack while the debug line was built.
    const std::string arrays = std::string(48000, '[') + std::string(48000, ']');
    sockets.Last().Message(arrays);
    // The same arrays inside an object, so that the text looks like a record. Two texts arrive but
    // one error is expected.
    sockets.Last().Message(R"({"need_grp":3,"x":)" + arrays + "}");
    Flush();
    EXPECT_TRUE(host.updates.empty());
    EXPECT_EQ(logs.Errors(), 1) << "the record is unreadable";
    EXPECT_TRUE(logs.Contains("nesting too deep"));
    EXPECT_TRUE(logs.Contains("[UserSockets] [OnDataReceive] [Not Logged: nested too deep]"));
    // No line may hold the raw brackets; the failure text is cut to 80 characters because such a
    // line would be huge.
    for (const auto& [level, line] : logs.Lines) EXPECT_EQ(line.find("[[[["), std::string::npos) << line.substr(0, 80);
}

TEST_F(UserSocketsFixture, FollowsTheLinkWithTheNetworkMode) {
    user.Subscribe(Channel("a"));
    sockets.Last().Open();
    Flush();
    // The first connect does not ask for the user info, as no outage came before it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"online", "log connect"}));

    host.calls.clear();
    sockets.Last().Closed(1006);
    Flush();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"log disconnect 5", "offline"}));

    host.calls.clear();
    // Time away is measured on the host's clock, which the pump does not move. These 2 s are what
    // makes the reconnect fetch the user info.
    host.now += 2;
    pump.Tick(5.0, 5.0);
    sockets.Last().Open();
    Flush();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"online", "log connect", "user info"}));

    host.calls.clear();
    sockets.Last().Closed(1006);
    Flush();
    // Five seconds of pump time trigger the reconnect, but the host's clock has not moved, so the
    // outage counts as 0 s.
    pump.Tick(5.0, 5.0);
    sockets.Last().Open();
    Flush();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"log disconnect 5", "offline", "online", "log connect"}))
        << "back within a second: no user info";
}

TEST_F(UserSocketsFixture, UnsubscribesChannelsALaterProfileDrops) {
    UserSocketChannels channels("7");
    auto first = foundation::fields::Json::parse(
        R"({"1":{"name":"ch:7:frndinfo","pool":"main"},"2":{"name":"ev:1","pool":"main"}})");
    // Both channels are in "main", so they end up in one address, in the order of the keys.
    user.ApplyChannels(channels, &first);
    ASSERT_EQ(sockets.sockets.size(), 1u);
    EXPECT_EQ(sockets.Last().url, Address("ch:7:frndinfo,ev:1"));
    EXPECT_NE(channels.FriendInfoChannel(), nullptr);

    auto second = foundation::fields::Json::parse(R"({"1":{"name":"ch:7:frndinfo","pool":"main"}})");
    // "ev:1" is absent from the second profile and is unsubscribed, which opens a socket with the
    // shorter list.
    user.ApplyChannels(channels, &second);
    EXPECT_EQ(sockets.Last().url, Address("ch:7:frndinfo"));
    EXPECT_FALSE(user.IsConnectedToChannel(ServerSocketChannel{"ev:1", "", "main"}));

    // A null pointer means the profile says nothing about channels, which differs from a list that
    // leaves some out.
    user.ApplyChannels(channels, nullptr);
    EXPECT_EQ(channels.All.size(), 1u) << "a profile without channels changes nothing";
}

TEST_F(UserSocketsFixture, IgnoresSubscriptionsFromDisposeUntilTheNextInit) {
    user.Dispose();
    user.Subscribe(Channel("a"));
    EXPECT_TRUE(sockets.sockets.empty());
    // Init alone turns subscribing on again; the same user object is used further.
    UserSockets::Init(WebSocketSetup{"push.example", 443, "vh"});
    user.Subscribe(Channel("a"));
    EXPECT_EQ(sockets.sockets.size(), 1u);
}

TEST_F(UserSocketsFixture, KeepsOneSettingsEntryAcrossReloads) {
    user.Dispose();
    UserSockets::Init(WebSocketSetup{"other.example", 8443, "vh"});
    // The second Init replaces the entry from SetUp instead of adding to it.
    ASSERT_EQ(UserSockets::Settings().size(), 1u);
    EXPECT_EQ(UserSockets::Settings()[0].ToString(), "wss | other.example:8443");
}

TEST_F(UserSocketsFixture, LeavesThePushChannelOffWithoutWebsocketSettings) {
    user.Dispose();
    // Without settings there is nowhere to connect, so Init leaves the feature off and a later
    // Subscribe opens nothing.
    UserSockets::Init(std::nullopt);
    EXPECT_FALSE(UserSockets::IsInited());
    EXPECT_TRUE(logs.Contains("No websocket settings"));
    user.Subscribe(Channel("a"));
    EXPECT_TRUE(sockets.sockets.empty());
}

TEST_F(UserSocketsFixture, FollowsTheApplicationFocusUntilDisposed) {
    user.Subscribe(Channel("a"));
    sockets.Last().Open();
    Flush();
    ASSERT_TRUE(host.focus);
    host.focus(false);
    Flush();
    EXPECT_EQ(sockets.sockets[0]->closeCodes, std::vector<int>{1000}) << "the link stops in the background";
    // No Flush follows, because the socket is created inside the focus call.
    host.focus(true);
    ASSERT_EQ(sockets.sockets.size(), 2u) << "and opens again on return";
    EXPECT_EQ(sockets.Last().url, Address("a"));
    user.Dispose();
    // Dispose must drop the focus subscription, or the host would keep a callback into an object
    // that is finished.
    EXPECT_FALSE(host.focus) << "a disposed user no longer listens";
}

} // namespace
} // namespace game
