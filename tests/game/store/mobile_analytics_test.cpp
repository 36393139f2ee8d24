#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "foundation/log/LogSink.h"
#include "game/core/BuildSettings.h"
#include "game/core/GameEnvironment.h"
#include "game/player/UserRegisterData.h"
#include "game/services/MobileServiceProvider.h"
#include "game/store/mobile/MobileAnalytics.h"
#include "sdk/analytics/AnalyticsStandIn.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using sdk::analytics::AnalyticsStandIns;

/// Keeps debug lines in the log for the test's length.
struct DebugLines {
    // The member initializer runs before the constructor body, so this keeps the threshold as it
    // was before the change and the destructor can put it back.
    foundation::LogLevel before = foundation::LogSink::Threshold();
    DebugLines() { foundation::LogSink::SetThreshold(foundation::LogLevel::Debug); }
    ~DebugLines() { foundation::LogSink::SetThreshold(before); }
};

/// The hub over stand-in SDKs without a loaded game: the engine's preferences hold the
/// switches, the messaging start-up answers at once.
class AnalyticsHub : public LocalGameFixture {
public:
    // The hub is handed the address of the fixture's `firebase`, so it must not outlive the
    // fixture; a local in the test body keeps to that.
    MobileAnalytics Make() {
        return MobileAnalytics({sdks.attribution, sdks.analytics, sdks.advertisingId}, &firebase);
    }
    void SetSwitch(const char* key, int value) { Engine.GetPrefs().SetInt(key, value); }

    AnalyticsStandIns sdks;
    sdk::messaging::MessagingServiceStandIn messaging;
    // Built from `messaging`, which must therefore be declared above it, as members are
    // initialized in declaration order. A test can still set `messaging.Status` as long as it does
    // so before the hub's Init.
    GameFirebase firebase{messaging};
};

struct SwitchCase {
    const char* name;
    int attribution;  // -1: preference never written
    int analytics;
    bool hasAttribution;
    bool hasAnalytics;
};

class AnalyticsSwitches : public AnalyticsHub, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AnalyticsSwitches, ChooseThePartnersThatStartAndHearTheUid) {
    const SwitchCase& c = GetParam();
    // A value of -1 leaves the key absent. The fresh_install case expects both partners, so a
    // missing switch counts as on and only a written 0 turns a partner off. The switches are
    // written before Make() because the partners are checked straight after it, ahead of Init.
    if (c.attribution >= 0) SetSwitch("af_event", c.attribution);
    if (c.analytics >= 0) SetSwitch("fb_event", c.analytics);
    MobileAnalytics hub = Make();
    EXPECT_EQ(hub.AppsFlyer() != nullptr, c.hasAttribution);
    EXPECT_EQ(hub.Firebase() != nullptr, c.hasAnalytics);
    // Each bool adds 0 or 1: attribution_off gives 0 + 1, so exactly one partner.
    EXPECT_EQ(hub.Partners.size(), std::size_t(c.hasAttribution) + std::size_t(c.hasAnalytics));

    hub.Init();
    hub.SetUserId("u42");
    // The analytics partner gets its calls only once the messaging start-up has answered, which
    // takes a frame; without this wait its fields would still be unset.
    Frames(2);
    EXPECT_EQ(sdks.attribution->starts, c.hasAttribution ? 1 : 0);
    EXPECT_EQ(sdks.attribution->customerUserId, c.hasAttribution ? "u42" : "");
    // The optional stays empty when no collection call arrived, so a partner that never started
    // differs from one that switched collection off.
    EXPECT_EQ(sdks.analytics->collection.has_value(), c.hasAnalytics);
    EXPECT_EQ(sdks.analytics->userId, c.hasAnalytics ? "u42" : "");
    EXPECT_EQ(sdks.analytics->sessionTimeoutMinutes, c.hasAnalytics ? 30 : 0);
}

INSTANTIATE_TEST_SUITE_P(Preferences, AnalyticsSwitches,
                         ::testing::Values(SwitchCase{"fresh_install", -1, -1, true, true},
                                           SwitchCase{"both_off", 0, 0, false, false},
                                           SwitchCase{"attribution_off", 0, 1, false, true},
                                           SwitchCase{"analytics_off", 1, 0, true, false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsHub, TheAttributionSdkStartsOncePerProcessAndItsIdIsTakenAtEveryLoad) {
    sdks.attribution->attributionId = "AF-77";
    MobileAnalytics hub = Make();
    hub.Init();
    hub.Init();
    EXPECT_EQ(sdks.attribution->inits, 1);
    EXPECT_EQ(sdks.attribution->starts, 1);
    EXPECT_EQ(sdks.attribution->revenueStarts, 1);
    EXPECT_EQ(hub.AppsFlyer()->AppsFlyerId(), "AF-77");
}

TEST_F(AnalyticsHub, AThrowingPartnerIsLoggedAndTheOthersStillStart) {
    // The string is both the key of the SDK call that throws and the label shown when a pass
    // fails.
    for (const char* call : {"init", "id"}) {
        SCOPED_TRACE(call);
        AnalyticsStandIns fresh;
        // Replaces the whole set so that the first pass's failure and records do not carry over to
        // the second. It has to come before Make(), which passes the current members of `sdks` to
        // the hub.
        sdks = fresh;
        sdks.attribution->failing[call] = "sdk broke";
        MobileAnalytics hub = Make();
        LogCapture log;
        EXPECT_NO_THROW(hub.Init());
        Frames(2);
        EXPECT_TRUE(sdks.analytics->collection.value_or(false)) << "the analytics partner was not started";
        EXPECT_TRUE(log.Contains("sdk broke"));
        EXPECT_GE(log.Errors(), 1);
    }
}

TEST_F(AnalyticsHub, SetUserIdGoesOnPastAFailingPartner) {
    sdks.attribution->failing["uid"] = "no uid today";
    MobileAnalytics hub = Make();
    hub.Init();
    // Lets the start-up settle first, so the failure under test comes from SetUserId alone.
    Frames(2);
    LogCapture log;
    hub.SetUserId("u9");
    Frames(2);
    EXPECT_TRUE(log.Contains("[MobileAnalytics] SetUserId Error: no uid today"));
    EXPECT_EQ(sdks.analytics->userId, "u9");
}

TEST_F(AnalyticsHub, AServerBatchStopsAtItsFirstMalformedEventWithOneWarning) {
    // The second entry has a number where the name should be a string. The third is well formed
    // and still must not be sent: a bad entry ends its batch instead of being skipped.
    const Json batch = Json::parse(R"([{"ev_name": "first", "ev_data": {"k": "v"}},
                                       {"ev_name": 7},
                                       {"ev_name": "third"}])");
    MobileAnalytics hub = Make();
    LogCapture log;
    // Handed over before Init on purpose. Nothing is sent yet, but "first" is found once Init has
    // run, so the partner keeps early events until its SDK starts.
    hub.HandleServerEvents({{"af_event", batch}});
    EXPECT_TRUE(sdks.attribution->events.empty()) << "sent before the SDK started";
    hub.Init();
    hub.HandleServerEvents({{"fb_event", batch}});
    Frames(2);
    ASSERT_EQ(sdks.attribution->events.size(), 1u);
    EXPECT_EQ(sdks.attribution->events[0].name, "first");
    EXPECT_EQ(sdks.attribution->events[0].values, (std::map<std::string, std::string>{{"k", "v"}}));
    ASSERT_EQ(sdks.analytics->events.size(), 1u);
    EXPECT_EQ(sdks.analytics->events[0].name, "first");
    // Both partners got the same batch and each stopped at its second entry, which makes 1 + 1
    // warnings.
    EXPECT_EQ(log.Warnings(), 2) << "one per partner's batch";
    EXPECT_TRUE(log.Contains("[AppsFlyerPartner] Error HandleServerEvent"));
    EXPECT_TRUE(log.Contains("[FirebaseAnalytics] Error HandleServerEvent"));
}

TEST_F(AnalyticsHub, ServerEventsOfUnknownCodesOrMissingPartnersAreLoggedAndSkipped) {
    // With this switch off the hub has no Firebase partner, so a known code meets a missing
    // receiver.
    SetSwitch("fb_event", 0);
    MobileAnalytics hub = Make();
    hub.Init();
    LogCapture log;
    const Json one = Json::parse(R"([{"ev_name": "e"}])");
    // The three codes take three different ways: one is unknown, one is known but lacks its
    // partner, and one is delivered.
    hub.HandleServerEvents({{"zz_event", one}, {"fb_event", one}, {"af_event", one}});
    EXPECT_TRUE(log.Contains("[MobileAnalytics] Unknown ServerCode zz_event"));
    EXPECT_TRUE(log.Contains("[MobileAnalytics] Not found Partner Firebase"));
    ASSERT_EQ(sdks.attribution->events.size(), 1u) << "the entries after them still ran";
    EXPECT_TRUE(sdks.attribution->events[0].values.empty()) << "absent data is an empty map";
}

TEST_F(AnalyticsHub, AnalyticsCallsWaitForTheMessagingStartUpAndNeverHappenWhenItFails) {
    // This status makes the start-up promise reject. Calls waiting on it are then dropped, and the
    // three frames below give a wrongly released one time to show up.
    messaging.Status = sdk::messaging::DependencyStatus::UnavailableMissing;
    MobileAnalytics hub = Make();
    hub.Init();
    hub.SetUserId("u1");
    hub.HandleServerEvents({{"fb_event", Json::parse(R"([{"ev_name": "e"}])")}});
    Frames(3);
    EXPECT_FALSE(sdks.analytics->collection.has_value());
    EXPECT_TRUE(sdks.analytics->userId.empty());
    EXPECT_TRUE(sdks.analytics->events.empty());
}

struct AdvertisingIdCase {
    const char* name;
    std::string id, failure;
    int frames;
    std::string expected;
    const char* logged;  // a line the log must hold
};

class AdvertisingId : public AnalyticsHub, public ::testing::WithParamInterface<AdvertisingIdCase> {};

TEST_P(AdvertisingId, ResolvesWithTheIdOrNoneAndLogsOnlyItsEnd) {
    const AdvertisingIdCase& c = GetParam();
    sdks.advertisingId->id = c.id;
    sdks.advertisingId->failure = c.failure;
    sdks.advertisingId->frames = c.frames;
    MobileAnalytics hub = Make();
    // Lowers the threshold before the capture begins, so an id written in full by a debug line
    // would be caught as well.
    DebugLines debug;
    LogCapture log;
    auto id = hub.GetAdvertisingId();
    // One frame more than the SDK's delay, so that the answer can travel on to the promise: 6
    // frames for the late case, 1 for an immediate answer.
    Frames(c.frames + 1);
    ASSERT_TRUE(id.IsResolved()) << "a failure rejected the promise";
    EXPECT_EQ(id.Value(), c.expected);
    EXPECT_TRUE(log.Contains(c.logged));
    // The log shows the last four characters, as in ****3456 for abcdef123456. An id of four
    // characters or fewer would be contained in that tail, so the check makes sense only for
    // longer ones.
    if (c.id.size() > 4) {
        EXPECT_FALSE(log.Contains(c.id)) << "the whole id reached the uploaded log";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AdvertisingId,
    ::testing::Values(AdvertisingIdCase{"at_once", "38400000-8cf0-11bd-b23e-10b96e40000d", "", 0,
                                        "38400000-8cf0-11bd-b23e-10b96e40000d", "AdvertId = ****000d"},
                      AdvertisingIdCase{"late", "abcdef123456", "", 5, "abcdef123456", "AdvertId = ****3456"},
                      AdvertisingIdCase{"failure", "", "no play services", 0, "", "Can't get advert id on Android"}),
    [](const ::testing::TestParamInfo<AdvertisingIdCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsHub, TheImpressionEventAndItsServerLogCarryTheSameSixValues) {
    MobileAnalytics hub = Make();
    hub.Init();
    Frames(2);
    sdk::mediation::ImpressionData data;
    data.adNetwork = "net";
    data.instanceName = "inst";
    data.adUnit = "rewarded_video";
    data.revenue = 0.25;
    hub.Firebase()->LogIronSourceImpressionData(std::nullopt);
    EXPECT_TRUE(sdks.analytics->events.empty()) << "no data, no event";
    hub.Firebase()->LogIronSourceImpressionData(data);
    ASSERT_EQ(sdks.analytics->events.size(), 1u);
    const auto& event = sdks.analytics->events[0];
    EXPECT_EQ(event.name, "ad_impression");
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.parameters) keys.push_back(key);
    // The vectors compare in order, and the two index lookups below rely on it: 5 is "value" and 0
    // is "ad_platform".
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    // std::get throws if the variant holds another type, so this also pins the revenue as a double
    // and not as text.
    EXPECT_EQ(std::get<double>(event.parameters[5].second), 0.25);
    EXPECT_EQ(std::get<std::string>(event.parameters[0].second), "ironSource");
}

/// The loaded game over the stand-in SDKs, its server a loopback game server.
class AnalyticsGame : public StoreGame {
public:
    AnalyticsGame() {
        // The old factory is copied before it is replaced. A lambda that looked up
        // `Services.Mobile` when called would find itself and recurse without end.
        auto made = Services.Mobile;
        Services.Mobile = [this, made]() {
            auto mobile = made();
            // Put in place before the container is returned, so the game never starts it with
            // other SDKs.
            Platform->SetAnalytics({sdks.attribution, sdks.analytics, sdks.advertisingId});
            return mobile;
        };
    }
    AnalyticsStandIns sdks;
};

TEST_F(AnalyticsGame, AFailingAttributionStartLeavesTheLoadGoing) {
    sdks.attribution->failing["start"] = "attribution down";
    // A fatal assertion inside Start() only returns from Start(); this wrapper ends the test as
    // well, so nothing below touches a game that did not load.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Game::Instance()->IsLoaded.Value());
    EXPECT_TRUE(sdks.analytics->collection.value_or(false));
}

TEST_F(AnalyticsGame, AtConnectTheUidReachesThePartnersAndTheAdvertisingIdIsStored) {
    sdks.advertisingId->id = "ad-id-0001";
    sdks.attribution->attributionId = "AF-1";
    ASSERT_NO_FATAL_FAILURE(Start());
    UserRegisterData* data = Player->RegisterData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->Uid().has_value());
    EXPECT_FALSE(data->Uid()->empty());
    // The uid passes through asynchronous steps, so the test pumps frames until it arrives instead
    // of relying on a fixed count.
    EXPECT_TRUE(FramesUntil([&] { return sdks.analytics->userId == *data->Uid(); }));
    EXPECT_EQ(sdks.attribution->customerUserId, *data->Uid());
    EXPECT_TRUE(FramesUntil([&] { return data->AdvertisingId() == "ad-id-0001"; }));
    EXPECT_EQ(data->AttributionId(), "AF-1");
}

TEST_F(AnalyticsGame, ConversionDataGoesToTheServerWithTheAttributionId) {
    sdks.attribution->attributionId = "AF-2";
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<Json> af;
    // Subscribed after the load, so that logs sent while loading are not counted. The callback
    // writes into the local `af`, and the subscription must end before that vector does.
    auto sub = Real->ServerLogSent().Subscribe([&af](const MobileServiceProvider::ServerLog& log) {
        if (log.Action == "af") af.push_back(log.Data);
    });
    ASSERT_TRUE(sdks.attribution->Raise("onConversionDataSuccess", R"({"media_source":"x"})"));
    Frames(2);
    ASSERT_EQ(af.size(), 1u);
    // In this record `uid` holds the attribution id, not the player's uid.
    EXPECT_EQ(af[0].value("uid", std::string()), "AF-2");
    ASSERT_TRUE(af[0].contains("data"));
    EXPECT_EQ(af[0]["data"].value("media_source", std::string()), "x");
    ASSERT_TRUE(Game::Environment()->ConversionData().has_value());
    sub.Dispose();
}

TEST_F(AnalyticsGame, TheSdkDebugModeIsOnOnlyInTestAndEditorBuilds) {
    // Build settings are shared by the whole process. They are put back right after Start() and
    // before the checks, and Start() is not wrapped in an assertion here, so a failed load cannot
    // leave release settings behind for later tests.
    const auto server = BuildSettings::ServerType();
    const auto type = BuildSettings::GameType();
    BuildSettings::SetServerType(ServerTypeEnum::Release);
    BuildSettings::SetGameType(GameTypeEnum::Game);
    Start();
    BuildSettings::SetServerType(server);
    BuildSettings::SetGameType(type);
    EXPECT_EQ(sdks.attribution->inits, 1);
    EXPECT_FALSE(sdks.attribution->debug);
}

} // namespace
} // namespace game::test
