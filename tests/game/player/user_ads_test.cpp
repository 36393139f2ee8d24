/*
 * Checks when an ad point counts as available, which partner serves it and how adverts sent by the
 * server are shown one after another. Points are built straight from JSON records, or reach the
 * player's UserAds through Apply. The partner is a fake named net, whose loaded flags the tests
 * set and whose recorded shows they finish by calling the callbacks by hand. Two clocks are moved
 * separately: Advance drives the availability times, RunTweens the delays after which a disabled
 * point returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/player/ServerDataUpdater.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"

using game::ServerAd;
using game::UserAdPoint;
using game::UserAds;
using game::test::AdsFixture;

namespace {

// Uses EXPECT because a fatal assertion is not allowed in a function that returns a value; after a
// failed read the test goes on with what was filled in.
ServerAd AdRecord(const std::string& json) {
    ServerAd record;
    auto result = foundation::fields::Read(json, record);
    EXPECT_TRUE(result) << result.Error();
    return record;
}

/// A point of that kind, available since 10 s, served by the partners in order.
std::unique_ptr<UserAdPoint> Point(const std::string& type, std::int64_t tm,
                                   const std::string& partners = R"([{"id":7,"partner":"net","available":true}])") {
    // tm is a point in time in seconds, not a duration: Now() - 10 makes the point ready, Now() +
    // 60 leaves it a minute short.
    return std::make_unique<UserAdPoint>(
        5, AdRecord(R"({"type":")" + type + R"(","tm":)" + std::to_string(tm) + R"(,"partners":)" + partners + "}"));
}

// Moves the shared engine in a single jump without running game frames; the first of its two time
// arguments stays at zero.
void RunTweens(float seconds) { foundation::TweenEngine::Default().Update(0.f, seconds); }

class AdPoints : public AdsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load());
        // Net stays in use after a test adds another partner, so Add must not move the fakes it
        // already holds.
        Net = &Partners->Add("net");
        Net->LoadAll(true);
    }
    game::test::PartnerFake* Net = nullptr;
};

} // namespace

TEST_F(AdPoints, EachKindIsAvailableOnlyThroughItsOwnTestAndFlags) {
    using Op = bool (UserAdPoint::*)() const;
    // The three flags say which state turns the method's answer to false; a false flag means that
    // the state is ignored.
    struct Case {
        const char* type;
        Op op;
        bool dirtyBlocks;
        bool dislinedBlocks;
        bool timeBlocks;
    };
    // The kinds differ on purpose: app_open ignores the time, interstitial heeds nothing but the
    // time, banner ignores the disabled state, and nbanner ignores all three.
    const Case cases[] = {
        {"app_open", &UserAdPoint::IsAvailableAppOpen, true, true, false},
        {"reward", &UserAdPoint::IsAvailableReward, true, true, true},
        {"reward", &UserAdPoint::IsLoadedReward, true, true, true},
        {"rewarded_interstitial", &UserAdPoint::IsAvailableRewardedInterstitial, true, true, true},
        {"rewarded_interstitial", &UserAdPoint::IsLoadedRewardedInterstitial, true, true, true},
        {"interstitial", &UserAdPoint::IsAvailableInterstitial, false, false, true},
        {"banner", &UserAdPoint::IsAvailableBanner, true, false, true},
        {"nbanner", &UserAdPoint::IsAvailableNativeBanner, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto point = Point(c.type, Now() - 10);
        EXPECT_TRUE(((*point).*c.op)());
        for (const Case& other : cases) {
            // Compares types and not rows, since both reward methods hold for a reward point, and
            // likewise for rewarded_interstitial.
            if (std::string(other.type) != c.type) {
                EXPECT_FALSE(((*point).*other.op)()) << other.type;
            }
        }

        // Each state is tried alone: the dirty and disabled marks are cleared again before the
        // next one is set, or a result could come from the wrong cause.
        point->SetDirty();
        EXPECT_EQ(((*point).*c.op)(), !c.dirtyBlocks);
        point->IsDirty = false;
        point->IsDislined = true;
        EXPECT_EQ(((*point).*c.op)(), !c.dislinedBlocks);
        point->IsDislined = false;
        point->TimeWhenAvailable = static_cast<std::int32_t>(Now() + 60);
        EXPECT_EQ(((*point).*c.op)(), !c.timeBlocks);
    }
}

TEST_F(AdPoints, ThePartnerChosenIsTheFirstAllowedReadyOne) {
    game::test::PartnerFake& off = Partners->Add("off");
    // Loaded but not initialised, so this partner is refused for that one reason.
    off.inited = false;
    off.LoadAll(true);
    // Walked in order: 1 is not allowed, 2 names no known partner, 3 is not initialised, so 4 is
    // chosen.
    const std::string partners = R"([{"id":1,"partner":"net","available":false},
        {"id":2,"partner":"missing","available":true},{"id":3,"partner":"off","available":true},
        {"id":4,"partner":"net","available":true}])";
    auto point = Point("reward", Now() - 10, partners);
    ASSERT_NE(point->GetAvailableRewardPartner(), nullptr);
    EXPECT_EQ(point->GetAvailableRewardPartner()->ServerPoint, 4);
    EXPECT_EQ(point->GetLoadedRewardPartner()->ServerPoint, 4);
    // Looks up by name alone and returns the first match, even though that entry is not allowed to
    // serve.
    EXPECT_EQ(point->GetPartner("net")->ServerPoint, 1);

    // Availability does not ask for a loaded ad, so the two answers part here.
    Net->IsRewardLoadedReactive.SetValue(false);
    EXPECT_TRUE(point->IsAvailableReward());
    EXPECT_FALSE(point->IsLoadedReward());
}

TEST_F(AdPoints, TimeLeftCountsDownToTheAvailableSecond) {
    auto point = Point("reward", Now() + 60);
    EXPECT_EQ(point->GetTimeLeftToAvailable(), 60);
    EXPECT_FALSE(point->IsAvailableReward());
    Advance(45);
    EXPECT_EQ(point->GetTimeLeftToAvailable(), 15);
    // 45 and 20 seconds make 65, past the 60 asked for; the time left stops at 0 and does not
    // become -5.
    Advance(20);
    EXPECT_EQ(point->GetTimeLeftToAvailable(), 0);
    EXPECT_TRUE(point->IsAvailableReward());
}

TEST_F(AdPoints, ARecordWithoutPartnersKeepsThemAndClearsTheDirtyMark) {
    auto point = Point("reward", Now() - 10);
    point->SetDirty();
    EXPECT_FALSE(point->IsAvailableReward());
    // The time 5 is long past, so once the dirty mark is gone the point is available again through
    // its old partner.
    point->Update(AdRecord(R"({"tm":5,"type":"banner"})"));
    EXPECT_FALSE(point->IsDirty);
    ASSERT_EQ(point->Partners.size(), 1u);
    EXPECT_EQ(point->Partners[0]->ServerPoint, 7);
    EXPECT_EQ(point->TimeWhenAvailable, 5);
    EXPECT_EQ(point->AdvertType, "reward");  // the kind stays as first received
    EXPECT_TRUE(point->IsAvailableReward());
}

TEST_F(AdPoints, ADisabledPointComesBackAfterThePartnersDelayOrTenMinutes) {
    auto served = Point("reward", Now() - 10);
    auto unserved = Point("reward", Now() - 10, R"([{"id":1,"partner":"missing","available":true}])");
    served->DislinePoint();
    unserved->DislinePoint();
    EXPECT_TRUE(served->IsDislined);
    EXPECT_TRUE(unserved->IsDislined);
    // Stops just short of the partner's 30 seconds; the next step reaches 30.5 and brings the
    // served point back.
    RunTweens(29.5f);
    EXPECT_TRUE(served->IsDislined);
    RunTweens(1.f);
    EXPECT_FALSE(served->IsDislined);
    // 29.5 + 1 + 568 makes 598.5 seconds, still below the 600 of a point without a known partner;
    // 2 more pass it.
    RunTweens(568.f);
    EXPECT_TRUE(unserved->IsDislined);
    RunTweens(2.f);
    EXPECT_FALSE(unserved->IsDislined);

    // Other kinds are never disabled, and a point gone before its delay is left alone.
    auto banner = Point("banner", Now() - 10);
    banner->DislinePoint();
    EXPECT_FALSE(banner->IsDislined);
    auto gone = Point("interstitial", Now() - 10);
    gone->DislinePoint();
    // The delay is still pending when the point is destroyed. Running past it has nothing to
    // compare: the test is that the callback does not touch the freed point.
    gone.reset();
    RunTweens(31.f);
}

TEST_F(AdPoints, PartnerRewardTextsAndItemsComeFromTheEntry) {
    auto point = Point("reward", 0,
                       R"([{"id":1,"partner":"net","available":true,"reward":{"items":[{"id":1,"cnt":5}],
                           "transl_key":"you_got"}},{"id":2,"partner":"net","available":true},
                           {"id":3,"partner":"net","available":true,"reward":{"transl_key":""}}])");
    ASSERT_EQ(point->Partners.size(), 3u);
    ASSERT_TRUE(point->Partners[0]->RewardItems);
    EXPECT_EQ(point->Partners[0]->RewardItems->size(), 1u);
    EXPECT_EQ(point->Partners[0]->YouGotItemsTextKey, "you_got");
    // An entry without a reward has an empty list, while a reward that lacks items leaves the list
    // unset. Code that reads RewardItems must tell the two apart.
    ASSERT_TRUE(point->Partners[1]->RewardItems);
    EXPECT_TRUE(point->Partners[1]->RewardItems->empty());
    EXPECT_FALSE(point->Partners[2]->RewardItems);
    EXPECT_EQ(point->Partners[2]->YouGotItemsText(), "");
}

namespace {

class UserAdsTest : public AdPoints {
protected:
    UserAds& Ads() { return *Player->Ads(); }
    void ApplyAdverts(const std::string& adverts, bool byServer) { Apply(R"({"adverts":)" + adverts + "}", byServer); }
    // The advert ends with this call, yet its turn may come much later, so the queue cannot rely
    // on the pointer it is given.
    void ServerAdvert(int id) {
        game::UserServerAdvert advert;
        advert.Id = id;
        Ads().OnServerAd(&advert);
    }
};

} // namespace

TEST_F(UserAdsTest, ServerRecordsAreStoredLocallyAndEveryApplyIsAnnounced) {
    int announced = 0;
    // Its address is the listener's key. The listener also refers to announced, so it is removed
    // before either of them goes out of scope.
    const int tag = 0;
    auto listener = game::EventController::EventDelegate<game::GameEvents::UserAdsUpdated>::Keyed(
        &tag, 1, [&](const game::GameEvents::UserAdsUpdated&) { ++announced; });
    game::EventController::AddListener(listener);

    ApplyAdverts(R"({"3":{"type":"reward","tm":1,"partners":[{"id":1,"partner":"net","available":true}]}})", false);
    EXPECT_EQ(Requests("local_save_serv_ad"), 0);
    EXPECT_EQ(announced, 1);
    ASSERT_NE(Ads().GetUserAdPoint(3), nullptr);
    // Remembered to show that the next record changes this same object, so pointers held elsewhere
    // stay valid.
    UserAdPoint* first = Ads().GetUserAdPoint(3);

    ApplyAdverts(R"({"3":{"type":"banner","tm":2},"4":{"type":"interstitial"}})", true);
    EXPECT_EQ(Requests("local_save_serv_ad"), 1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(Ads().GetUserAdPoint(3), first);  // updated, not replaced
    EXPECT_EQ(first->AdvertType, "reward");
    EXPECT_EQ(first->TimeWhenAvailable, 2);
    EXPECT_NE(Ads().GetUserAdPoint(4), nullptr);
    game::EventController::RemoveListener(listener);

    // The advert_data section follows the same rule with a request of its own: saved when it comes
    // from the server, not when it is local.
    Apply(R"({"advert_data":{"buy_moves":2}})", false);
    EXPECT_EQ(Requests("local_save_user_advert_data"), 0);
    Apply(R"({"advert_data":{"buy_moves":2}})", true);
    EXPECT_EQ(Requests("local_save_user_advert_data"), 1);
}

TEST_F(UserAdsTest, TheUniversalPointIsAlwaysAvailableAndMissingPointsNever) {
    // No points have been applied yet, so 999 is answered without one, whereas 10 is refused for
    // lack of a point.
    EXPECT_TRUE(UserAds::IsRewardAdAvailable(999, true));
    EXPECT_TRUE(UserAds::IsInterstitialAdAvailable(999));
    EXPECT_TRUE(UserAds::IsAppOpenAdAvailable(999));
    EXPECT_TRUE(UserAds::IsRewardedInterstitialAdAvailable(999, false));
    EXPECT_FALSE(UserAds::IsRewardAdAvailable(10, false));
    EXPECT_FALSE(UserAds::IsInterstitialAdAvailable(10));

    ApplyAdverts(R"({"10":{"type":"reward","tm":1,"partners":[{"id":1,"partner":"net","available":true}]}})", false);
    EXPECT_TRUE(UserAds::IsRewardAdAvailable(10, true));
    Net->IsRewardLoadedReactive.SetValue(false);
    // The second argument asks for a loaded ad: with the reward unloaded, true is refused and
    // false still passes.
    EXPECT_FALSE(UserAds::IsRewardAdAvailable(10, true));
    EXPECT_TRUE(UserAds::IsRewardAdAvailable(10, false));
}

TEST_F(UserAdsTest, PartnerSettingsReachTheAdvertisingController) {
    Apply(R"({"adv_partners":{"a":{"key":"1"},"b":{}}})");
    // b has no settings at all and is still passed on, hence two entries.
    ASSERT_EQ(Partners->updated.size(), 2u);
    EXPECT_EQ(Partners->updated[0].first, "a");
    EXPECT_EQ(Partners->updated[0].second.at("key"), "1");
    ASSERT_TRUE(Ads().Settings);
    EXPECT_EQ(Ads().Settings->size(), 2u);
}

TEST_F(UserAdsTest, ServerAdvertsShowOneAtATimeAndAFailureLetsThePassGoOn) {
    ApplyAdverts(R"({"12":{"type":"interstitial","tm":1,"partners":[{"id":1,"partner":"net","available":true}]},
                     "13":{"type":"banner","tm":1,"partners":[{"id":1,"partner":"net","available":true}]},
                     "14":{"type":"reward","tm":1,"partners":[{"id":1,"partner":"net","available":true}]}})",
                 false);
    // 12 goes up at once; 14 and the second 12 have to wait for it to end.
    ServerAdvert(12);
    ServerAdvert(13);  // a banner: passed over at once
    ServerAdvert(14);
    ServerAdvert(12);
    ASSERT_EQ(Net->shown.size(), 1u) << "a second advert went up over the first";
    EXPECT_EQ(Net->shown[0].point, 12);

    // A failure moves the queue on just as a completion does, and 12 is recorded in rewards all
    // the same.
    Net->shown[0].onOther();  // the interstitial failed to show
    ASSERT_EQ(Net->shown.size(), 2u);
    EXPECT_EQ(Net->shown[1].kind, "reward");
    EXPECT_EQ(Partners->rewards, std::vector<game::UserAdType>{12});

    Net->shown[1].onComplete({{"net", 1}});
    // Both callbacks belong to one show. Were the second one counted, the queue would move on
    // twice and a show would be skipped.
    Net->shown[1].onOther();  // the close after the completion settles nothing twice
    ASSERT_EQ(Net->shown.size(), 3u);
    EXPECT_EQ((Partners->rewards), (std::vector<game::UserAdType>{12, 14}));
    EXPECT_EQ(Partners->rewardParams[1].at("net"), 1);

    Net->shown[2].onComplete({});
    EXPECT_EQ(Ads().QueueSize(), 0u);
    ServerAdvert(12);  // a new pass after the last one ended
    EXPECT_EQ(Net->shown.size(), 4u);
}

TEST_F(UserAdsTest, AnAdvertArrivingDuringLoadingWaitsForTheNextArrival) {
    ApplyAdverts(R"({"12":{"type":"interstitial","tm":1,"partners":[{"id":1,"partner":"net","available":true}]}})",
                 false);
    // An advert that arrives now is queued but not started, and the change back to loaded does not
    // start it either.
    game::Game::Instance()->IsLoaded.SetValue(false);
    ServerAdvert(12);
    game::Game::Instance()->IsLoaded.SetValue(true);
    EXPECT_TRUE(Net->shown.empty());

    // Through the updater, as the server sends it.
    game::ServerDataUpdater updater;
    game::BaseApiResponse response;
    ASSERT_TRUE(response.ReadJson(R"({"show_adv":{"id":12,"aid":3}})"));
    ASSERT_TRUE(response.ServerAdvert);
    EXPECT_EQ(response.ServerAdvert->OfferId, 3);
    updater.Update(response);
    // The new arrival starts the queue, which holds the waiting advert as well; completing one
    // show brings up the other.
    ASSERT_EQ(Net->shown.size(), 1u);
    Net->shown[0].onComplete({});
    EXPECT_EQ(Net->shown.size(), 2u);
}
