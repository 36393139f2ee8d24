/*
 * Hands backend answers straight to the provider of a loaded game and checks which settings they
 * change: frame rate, ping interval, crash log delay, analytics switches, languages and the push
 * channel. The server's port is closed before the game is made, so the answers given by the tests
 * are the ones that count. The last test reopens the port to follow a registration request through
 * to the loopback server. Static settings changed on the way are put back in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Quality.h"
#include "game/core/GameEnvironment.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/net/NetJson.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/net/push/UserSockets.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "support/game/LoopbackGameFixture.h"

namespace game::test {
namespace {

/// Opens the backend step of the login chain to the tests.
class ProviderProbe : public MobileServiceProvider {
public:
    using MobileServiceProvider::ApplyBackendAnswer;
};

/// The loaded game, its provider a probe whose backend step the tests feed directly.
class BackendSettingsInGame : public ::testing::Test, public LoopbackGameFixture {
public:
    // The factory must be in place before Make builds the game. Ownership of the provider goes to
    // the caller, while Probe and Real stay plain pointers to the same object and are usable just
    // as long as the game keeps it.
    BackendSettingsInGame() {
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<ProviderProbe>();
            Probe = provider.get();
            Real = provider.get();
            return provider;
        };
    }
    void SetUp() override {
        ASSERT_TRUE(StartServer());
        // The server is started first and then closed, so its port can be reopened later; the game
        // still has to reach its loaded state without a reachable server.
        server.ClosePort();  // the chain's own backend answer must not interfere
        Make();
        ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    }
    // The locale, the language list and the crash log delay are static and would carry over into
    // the next test. The user and its sockets are checked for null because SetUp may have stopped
    // before they existed.
    void TearDown() override {
        if (IUserData* user = Game::User())
            if (UserSockets* sockets = user->Sockets()) sockets->Dispose();
        GameLocalization::Locale = GameLocalization::DEFAULT;
        GameLocalization::AvailableLangs = savedLangs;
        GameLogger::CrashlogDelay = 60;
    }
    // A text that does not parse fails here and is printed. The failed assertion leaves only this
    // helper, so the calling test goes on.
    void Apply(const std::string& json) {
        GetServerResponse answer;
        ASSERT_TRUE(answer.ReadJson(json)) << json;
        Probe->ApplyBackendAnswer(answer, true);
    }

    ProviderProbe* Probe = nullptr;
    // Copied when the fixture is constructed, before a test can add a language.
    std::vector<std::string> savedLangs = GameLocalization::AvailableLangs;
};

TEST_F(BackendSettingsInGame, ZeroOrAbsentSwitchesKeepTheirTargetsAndGivenOnesApply) {
    engine::Quality& quality = Engine.GetQuality();
    UserSockets* sockets = UserData::Current()->Sockets();
    ASSERT_NE(sockets, nullptr);
    // Non-zero starting values, so that a zero written by the next answer could not go unnoticed.
    quality.SetTargetFrameRate(60);
    sockets->PingInterval = 60;
    UserSettings::SetIsAppAnalyticsAvailable(true);
    UserSettings::SetIsFacebookAnalyticsAvailable(true);
    UserSettings::SetIsAttributionAnalyticsAvailable(true);

    // The three numbers are given as zero and the analytics switches are left out, which covers
    // both ways of not setting a value.
    Apply(R"({"fps":0,"ping_int":0,"crashlog_tm":0})");
    EXPECT_EQ(quality.TargetFrameRate(), 60);
    EXPECT_EQ(sockets->PingInterval, 60);
    EXPECT_EQ(GameLogger::CrashlogDelay, 60);
    EXPECT_TRUE(UserSettings::IsAppAnalyticsAvailable());
    EXPECT_TRUE(UserSettings::IsFacebookAnalyticsAvailable());
    EXPECT_TRUE(UserSettings::IsAttributionAnalyticsAvailable());

    // The two switches turned off come in different JSON forms, the number 0 and the literal
    // false, and both must read as off.
    Apply(R"({"fps":45,"ping_int":7,"crashlog_tm":30,"fb_event":0,"facebook_event":false,"af_event":true})");
    EXPECT_EQ(quality.TargetFrameRate(), 45);
    EXPECT_EQ(sockets->PingInterval, 7);
    EXPECT_EQ(GameLogger::CrashlogDelay, 30);
    EXPECT_FALSE(UserSettings::IsAppAnalyticsAvailable());
    EXPECT_FALSE(UserSettings::IsFacebookAnalyticsAvailable());
    EXPECT_TRUE(UserSettings::IsAttributionAnalyticsAvailable());
    // The provider also keeps the answer itself, readable through Backend().
    EXPECT_EQ(Probe->Backend().TargetFrameRate, 45);
}

TEST_F(BackendSettingsInGame, ServerLocalesAreAddedBeforeTheLocaleIsChosen) {
    // The saved choice is a language the game does not list yet. Were the locale chosen before the
    // answer's languages are added, "xx" would not be among the available ones and "en" would
    // stay.
    UserRegisterData::SaveLocale("xx");
    GameLocalization::Locale = "en";
    Apply(R"({"langs":["xx"]})");
    EXPECT_NE(std::find(GameLocalization::AvailableLangs.begin(), GameLocalization::AvailableLangs.end(), "xx"),
              GameLocalization::AvailableLangs.end());
    EXPECT_EQ(GameLocalization::Locale, "xx");
    EXPECT_EQ(GameLocalization::GetValidLocale(), "xx");
}

TEST_F(BackendSettingsInGame, TheWebsocketAddressStartsThePushChannel) {
    // The state is asked through a static call, so a channel still running from another test would
    // make the next check meaningless.
    ASSERT_FALSE(UserSockets::IsInited());
    Apply(R"({})");
    EXPECT_FALSE(UserSockets::IsInited()) << "no address, no channel";
    Apply(R"({"wss":{"host":"push.example","port":443,"vhost":"game"}})");
    ASSERT_TRUE(UserSockets::IsInited());
    const UserSocketSettings* settings = UserSockets::GetSettingsById(UserSockets::WEB_SOCKET_KEY);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Host, "push.example");
    EXPECT_EQ(settings->Port, 443);
    ASSERT_TRUE(Probe->Backend().WebSocket);
    EXPECT_EQ(Probe->Backend().WebSocket->vhost, "game");
}

/// The attribution partner's conversion data reaches a registration made later.
TEST_F(BackendSettingsInGame, ConversionDataGoesWithALaterRegistration) {
    // The data arrives while the port is closed, before a registration could get through, so it
    // has to be held until the request is built.
    ServerLogs::SendAppsFlyerConversionData(R"({"media_source":"ads","campaign":"c1"})");
    ASSERT_TRUE(server.ReopenPort());
    ASSERT_TRUE(FramesUntil([&] { return Count("reg_guest.php") > 0; }, 30));
    const auto received = server.Received();
    const auto registration = std::find_if(received.begin(), received.end(),
                                           [](const ReceivedRequest& r) { return r.endpoint == "reg_guest.php"; });
    ASSERT_NE(registration, received.end());
    ASSERT_TRUE(registration->parsed.contains("af")) << registration->json;
    // The partner's text must arrive as a nested object under "data", not as an escaped string, or
    // these lookups would fail.
    EXPECT_EQ(registration->parsed["af"]["data"]["media_source"], "ads");
    EXPECT_EQ(registration->parsed["af"]["data"]["campaign"], "c1");
}

} // namespace
} // namespace game::test
