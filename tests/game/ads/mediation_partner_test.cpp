#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdsGameFixture.h"
#include "game/ads/partners/IronSourceAdvertising.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserRegisterData.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/analytics/AnalyticsStandIn.h"
#include "sdk/mediation/MediationScripted.h"
#include "sdk/messaging/MessagingService.h"

namespace game::test {
namespace {

using sdk::mediation::AdUnit;
using sdk::mediation::MediationAnswer;
using sdk::mediation::MediationScripted;

// Builds an answer that fails with a code and a text; both turn up again in the statistics line,
// as in "509 - no ad".
MediationAnswer Failure(int code, std::string description) {
    MediationAnswer answer;
    answer.success = false;
    answer.code = code;
    answer.description = std::move(description);
    return answer;
}

/// The loaded game with the mediation partner over the scripted SDKs and the platform
/// container's analytics over stand-ins.
class MediationPartner : public AdsGame {
public:
    MediationPartner() {
        // One scripted object plays both SDKs, so their calls are recorded in one place. The
        // partner holds the shared ownership and Sdk is a borrowed pointer, null until the partner
        // has been made.
        IronSourceAdvertising::SdkFactory = [this] {
            auto sdk = std::make_shared<MediationScripted>(Mediation);
            Sdk = sdk.get();
            return IronSourceAdvertising::Sdks{sdk, sdk};
        };
        Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
            auto mobile = std::make_unique<PlatformMobile>(nullptr, std::make_unique<sdk::messaging::MessagingServiceStandIn>());
            mobile->SetAnalytics({analytics.attribution, analytics.analytics, analytics.advertisingId});
            return mobile;
        };
    }
    // The factory is static and its lambda captures this fixture. Left in place, it would be
    // called by a later test with a pointer to a destroyed object.
    ~MediationPartner() override { IronSourceAdvertising::SdkFactory = nullptr; }

    // A failed assertion in here leaves only this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The default keys cover all three ad units.
    void Start(std::map<std::string, std::string> data = {{"is_rwrd", "r1"}, {"is_int", "i1"}, {"is_bn", "b1"}}) {
        ASSERT_NO_FATAL_FAILURE(Load());
        Controller->UpdatePartner("iron_source", data);
        ASSERT_NE(Partner(), nullptr);
        Settle();
    }
    IronSourceAdvertising* Partner() const {
        auto it = Controller->Partners().find("iron_source");
        // Null when there is no entry under that name or when the entry is of another type, so
        // tests can assert on it.
        return it == Controller->Partners().end() ? nullptr : dynamic_cast<IronSourceAdvertising*>(it->second.get());
    }
    int Stats(const std::string& stat) const {
        // Counts whole lines that match exactly; a line that merely contains the text is not
        // counted.
        return static_cast<int>(std::count(AdsProvider->adStats.begin(), AdsProvider->adStats.end(), stat));
    }
    int Logs(const std::string& action) const {
        int n = 0;
        for (const auto& [a, data] : AdsProvider->logs) n += a == action;
        return n;
    }

    sdk::mediation::MediationScript Mediation;
    MediationScripted* Sdk = nullptr;
    sdk::analytics::AnalyticsStandIns analytics;
    Received received;
};

TEST_F(MediationPartner, EachUnitKeyIsTakenOnceAndTheAdQualitySdkStartsOnce) {
    // The empty interstitial key does not count as taken, so "i1" can still be accepted in the
    // next update, while the reward key is fixed at "r1" from here on.
    ASSERT_NO_FATAL_FAILURE(Start({{"is_rwrd", "r1"}, {"is_int", ""}, {"app_key_ad_quality", "q1"}}));
    Controller->UpdatePartner("iron_source",
                              {{"is_rwrd", "r2"}, {"is_int", "i1"}, {"is_bn", "b1"}, {"app_key_ad_quality", "q2"}});
    // By now every unit has its key, so neither "i2" nor "b2" may have an effect.
    Controller->UpdatePartner("iron_source", {{"is_int", "i2"}, {"is_bn", "b2"}});
    Settle();
    // The list proves both rules at once: three starts in the order in which usable keys arrived,
    // and none for "r2", "i2" or "b2".
    EXPECT_EQ(Sdk->inits, (std::vector<std::pair<std::string, AdUnit>>{
                              {"r1", AdUnit::RewardedVideo}, {"i1", AdUnit::Interstitial}, {"b1", AdUnit::Banner}}));
    EXPECT_EQ(Partner()->RewardId(), "r1");
    EXPECT_EQ(Partner()->InterstitialId(), "i1");
    EXPECT_EQ(Partner()->BannerUnitId, "b1");
    ASSERT_EQ(Sdk->adQualityInits.size(), 1u);
    EXPECT_EQ(Sdk->adQualityInits[0].appKey, "q1");
    EXPECT_TRUE(Partner()->AdQualityInit.IsResolved());
    EXPECT_EQ(Sdk->metaData["is_child_directed"], "false");
    EXPECT_TRUE(Partner()->Inited());
    EXPECT_TRUE(Partner()->IsRewardLoaded()) << "the start-up's availability loads the video";
    EXPECT_EQ(Sdk->interstitialLoads, 1) << "the interstitial key after the start-up loads at once";
}

TEST_F(MediationPartner, TheAdQualitySdkHearsOfUidChangesOnlyOnceItIsUp) {
    // Thirty frames have to outlast the Settle inside Start and two frames more. Otherwise the SDK
    // would be up before the check that nothing was passed on too early.
    Mediation.adQualityInit.frames = 30;
    ASSERT_NO_FATAL_FAILURE(Start({{"app_key_ad_quality", "q1"}}));
    ASSERT_EQ(Sdk->adQualityInits.size(), 1u);
    EXPECT_EQ(Sdk->adQualityInits[0].userId, Player->Uid());
    EXPECT_TRUE(Sdk->adQualityInits[0].verbose);
    ASSERT_NE(Player->RegisterData(), nullptr);
    // The start-up already carried the old uid, and the change comes while it is still running. It
    // must be kept and delivered once the SDK is up, not lost.
    Player->RegisterData()->ChangeUid("u77", "key");
    Frames(2);
    EXPECT_TRUE(Sdk->adQualityUserIds.empty()) << "passed on before the SDK was up";
    Frames(30);
    EXPECT_TRUE(Partner()->AdQualityInit.IsResolved());
    EXPECT_EQ(Sdk->adQualityUserIds, std::vector<std::string>{"u77"});
}

TEST_F(MediationPartner, NoSettingsChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // An empty set of settings still creates the partner, but no unit is started.
    Controller->UpdatePartner("iron_source", {});
    ASSERT_NE(Partner(), nullptr);
    EXPECT_FALSE(Partner()->Inited());
    EXPECT_TRUE(Sdk->inits.empty());
}

TEST_F(MediationPartner, ARewardedViewCompletesAndAShowWithoutAVideoTakesTheClosePath) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Partner()->ShowRewardAd(4, received.Complete(), received.Close()));
    Settle();
    EXPECT_EQ(received.completions, 1);
    EXPECT_EQ(received.closes, 0);
    ASSERT_TRUE(received.params.has_value());
    EXPECT_EQ(received.params->at("auctionId"), "auction-1");

    Partner()->LoadRewardAd();
    Settle();
    ASSERT_TRUE(Partner()->IsRewardLoaded());
    // Takes the video away after the partner has seen it loaded, so the request below meets an SDK
    // with nothing to show.
    Sdk->SetRewardedAvailable(false);
    Settle();
    Received second;
    // The request is still accepted with true; that no video was shown reaches the caller later,
    // through the close callback alone.
    ASSERT_TRUE(Partner()->ShowRewardAd(4, second.Complete(), second.Close()));
    Settle();
    // The single show belongs to the first view above.
    EXPECT_EQ(Sdk->rewardedShows, 1) << "asked the SDK to show a video it does not have";
    EXPECT_EQ(second.completions, 0);
    EXPECT_EQ(second.closes, 1);
    EXPECT_FALSE(Partner()->IsAdShowing());
}

// One way for an interstitial to fail. With expire set, the loaded advert lapses before the show;
// otherwise the scripted show answers decide. The last field is the exact statistics line
// expected.
struct InterstitialCase {
    const char* name;
    bool expire;
    std::vector<MediationAnswer> shows;
    const char* stat;
};

class InterstitialFailures : public MediationPartner, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialFailures, AreAFailureForTheCallerNeverAFinishedView) {
    const InterstitialCase& c = GetParam();
    Mediation.interstitialShows = c.shows;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Partner()->IsInterstitialLoadedReactive.Value());
    // Expires only after the loaded flag was checked, so the partner goes into the show with an
    // advert that it had seen loaded.
    if (c.expire) Sdk->ExpireInterstitial();
    Partner()->ShowInterstitial(12, received.Complete(), received.Close());
    Settle();
    EXPECT_EQ(received.completions, 0) << "reported as a finished interstitial";
    EXPECT_EQ(received.closes, 1);
    EXPECT_EQ(Stats(c.stat), 1);
    EXPECT_FALSE(Partner()->IsAdShowing());
    // A view that failed must not be counted as income.
    EXPECT_TRUE(Sdk->revenues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shows, InterstitialFailures,
    ::testing::Values(InterstitialCase{"not_ready", true, {}, "INTERSTITIAL failed to show: interstitial not ready"},
                      InterstitialCase{"show_failed", false, {Failure(509, "no ad")}, "INTERSTITIAL show failed: 509 - no ad"}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return std::string(info.param.name); });

TEST_F(MediationPartner, AShownInterstitialCompletesWithItsRevenueRecord) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Partner()->ShowInterstitial(12, received.Complete(), received.Close());
    Settle();
    EXPECT_EQ(received.completions, 1);
    ASSERT_EQ(Sdk->revenues.size(), 1u);
    EXPECT_EQ(Sdk->revenues[0].adType, sdk::mediation::AdQualityAdType::Interstitial);
    const foundation::fields::Json* record = AdsProvider->Log("ad_qual");
    ASSERT_NE(record, nullptr);
    // The server record carries the ad type as a number: an interstitial appears as 1.
    EXPECT_EQ((*record)["AdType"], 1);
    EXPECT_EQ((*record)["MediationNetwork"], 6);
}

TEST_F(MediationPartner, BannerImpressionsReachOnlyTheAnalyticsPartner) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Partner()->LoadBannerAd(AdSizeType::Standard, AdPosition::Top);
    Settle();
    ASSERT_TRUE(Partner()->IsBannerLoaded());
    Partner()->BannerShow();
    Settle();
    EXPECT_EQ(Logs("af_ad_revenue"), 0);
    EXPECT_TRUE(analytics.attribution->revenues.empty());
    ASSERT_EQ(analytics.analytics->events.size(), 1u);
    EXPECT_EQ(analytics.analytics->events[0].name, "ad_impression");
    EXPECT_EQ(Logs("fb_ad_impression"), 1);

    // The rewarded view is the contrast: it does reach attribution, and it raises the analytics
    // count from 1 to 2.
    ASSERT_TRUE(Partner()->ShowRewardAd(4, received.Complete(), received.Close()));
    Settle();
    EXPECT_EQ(Logs("af_ad_revenue"), 1);
    ASSERT_EQ(analytics.attribution->revenues.size(), 1u);
    EXPECT_EQ(analytics.attribution->revenues[0].currency, "USD");
    EXPECT_EQ(analytics.attribution->revenues[0].mediationNetwork, sdk::analytics::MediationNetwork::IronSource);
    EXPECT_EQ(analytics.attribution->revenues[0].parameters.size(), 9u);
    EXPECT_EQ(analytics.analytics->events.size(), 2u);
}

TEST_F(MediationPartner, BannerOpenedIsReportedOncePerLoad) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Partner()->LoadBannerAd(AdSizeType::AnchoredAdaptive, AdPosition::BottomLeft);
    Settle();
    Partner()->BannerShow();
    Partner()->BannerHide();
    // Shown twice from a single load: the SDK displays the banner two times, but the opening is
    // reported once.
    Partner()->BannerShow();
    EXPECT_EQ(Stats("BANNER opened"), 1);
    EXPECT_EQ(Sdk->bannerDisplays, 2);
    Partner()->LoadBannerAd(AdSizeType::SmartBanner, AdPosition::Top);
    Settle();
    Partner()->BannerShow();
    EXPECT_EQ(Stats("BANNER opened"), 2) << "a new load re-arms the report";
    ASSERT_EQ(Sdk->bannerLoads.size(), 2u);
    EXPECT_EQ(Sdk->bannerLoads[0].size, sdk::mediation::BannerSize::Adaptive);
    // The requested BottomLeft reaches the SDK as plain Bottom, just as AnchoredAdaptive arrives
    // as Adaptive.
    EXPECT_EQ(Sdk->bannerLoads[0].position, sdk::mediation::BannerPosition::Bottom);
    EXPECT_EQ(Sdk->bannerLoads[1].size, sdk::mediation::BannerSize::Smart);
    EXPECT_EQ(Sdk->bannerLoads[1].position, sdk::mediation::BannerPosition::Top);
    EXPECT_TRUE(Sdk->bannerLoads[1].respectCutouts);

    Partner()->BannerDestroy();
    EXPECT_EQ(Sdk->bannerDestroys, 1);
    // Destroying also drops the stored load parameters, and the flag beside it records that the
    // banner was removed on purpose.
    EXPECT_FALSE(Partner()->BannerParams.has_value());
    EXPECT_TRUE(Partner()->BannerWasDestroyed);
}

TEST_F(MediationPartner, HandlersFiredFromAWorkerThreadRunOnTheMainThread) {
    MediationAnswer worker;
    worker.worker = true;
    // The answer to the show is raised on a worker thread, so its handlers begin away from the
    // main thread.
    Mediation.rewardedShows = {worker};
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Partner()->ShowRewardAd(4, received.Complete(), received.Close()));
    // The worker has ended: only the ad-quality call was made on it.
    EXPECT_EQ(Sdk->revenues.size(), 1u);
    EXPECT_EQ(Logs("ad_qual"), 0) << "the server log was written on the SDK's thread";
    EXPECT_EQ(Stats("REWARD opened"), 0);
    // Running frames lets the queued steps happen on the main thread; only then do the log and the
    // caller's completion appear.
    Settle();
    EXPECT_EQ(Logs("ad_qual"), 1);
    EXPECT_EQ(received.completions, 1);
}

TEST_F(MediationPartner, ThePauseStateReachesTheSdk) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The SDK is told the opposite of the active state: inactive is passed on as paused true,
    // active again as false.
    SetActive(false);
    Frames(5);
    SetActive(true);
    Frames(5);
    EXPECT_EQ(Sdk->pauses, (std::vector<bool>{true, false}));
}

TEST_F(MediationPartner, TheSegmentGoesToTheSdkAndTheServer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The values are the level, the creation time, the paying mark and an amount. The mark 1 must
    // arrive at the SDK as a true flag, and 1700000000 must appear unchanged in the server log.
    IronSourceServerSegment segment{12, 1700000000, 1, 4.5};
    Controller->UpdateSegment(segment);
    ASSERT_EQ(Sdk->segments.size(), 1u);
    EXPECT_EQ(Sdk->segments[0].level, 12);
    EXPECT_TRUE(Sdk->segments[0].isPaying);
    const foundation::fields::Json* log = AdsProvider->Log("iron_source_set_segment");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ((*log)["user_creation_data"], 1700000000);
}

} // namespace
} // namespace game::test
