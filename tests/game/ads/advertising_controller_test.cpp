/*
 * Checks how the advertising controller turns a request to show an ad point into exactly one
 * outcome for its caller: completion, failure or a settled promise. The tests play the SDK's part
 * by calling the partner's event handlers directly, and run frames in between so that deferred
 * steps take effect. The same view is requested through callbacks, promises, the ShowAdvertising
 * call and a server advert, which differ in how they report a view that cannot start. A point that
 * earned its reward is also marked dirty, and that has to happen before the caller is told.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdsGameFixture.h"
#include "foundation/fields/Json.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"

using game::AdOptions;
using game::AdvertParams;
using game::test::AdsGame;

namespace {

class ShowAdPoint : public AdsGame {
protected:
    // Each point covers one ad type served by "test_ad", with partner entry ids 70 to 72. Point 6
    // names a partner that was never set up, so it exists but has nobody to serve it. The partner
    // must be loaded before the adverts are applied.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWithPartner());
        Apply(R"({"adverts":{
            "4":{"type":"reward","tm":1,"partners":[{"id":70,"partner":"test_ad","available":true}]},
            "5":{"type":"rewarded_interstitial","tm":1,"partners":[{"id":71,"partner":"test_ad","available":true}]},
            "12":{"type":"interstitial","tm":1,"partners":[{"id":72,"partner":"test_ad","available":true}]},
            "6":{"type":"reward","tm":1,"partners":[{"id":73,"partner":"nobody","available":true}]}}})");
    }
    void Show(game::UserAdType point) {
        Controller->ShowAdPoint(
            point, [this](const AdOptions& o) {
                ++completions;
                options = o;
                // Read inside the callback on purpose. A look at the flag after the view would
                // show that the point is dirty, but not that it was so before the caller heard.
                dirtyAtCompletion = Player->Ads()->GetUserAdPoint(o.Adp_id)->IsDirty;
            },
            [this] { ++fails; });
    }
    int completions = 0;
    int fails = 0;
    std::optional<AdOptions> options;
    bool dirtyAtCompletion = false;
};

TEST_F(ShowAdPoint, FailsAtOnceWithTheReasonLogged) {
    struct Case {
        const char* name;
        game::UserAdType point;
        // Puts the partner into the state the case needs before the request; the first two cases
        // fail on the point itself and need nothing.
        std::function<void(game::test::TestPartner&)> prepare;
        const char* line;
    };
    const Case cases[] = {
        {"no point", 77, [](auto&) {}, "[ShowAdPoint] Fail, no point 77"},
        {"no partner", 6, [](auto&) {}, "[ShowAdPoint] Fail, no partner at AD_SPECIAL3"},
        {"a reward still loading", 4, [](auto& p) { p.LoadRewardAd(); },
         "[ShowAdPoint] Fail, no available partner of type: \"rwrd\" "},
        {"a rewarded interstitial still loading", 5, [](auto& p) { p.LoadRewardedInterstitialAd(); },
         "[ShowAdPoint] Fail, no available partner of type: \"rwrd_int\" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the failure count starts anew for each case. The completion count runs on, so a
        // completion in an earlier case would also show up later.
        fails = 0;
        c.prepare(*Partner);
        if (std::string(c.name) == "a reward still loading") {
            // A reward that is still loading counts as available here, yet the request right after
            // it fails: availability of the point does not promise that a view can start.
            EXPECT_TRUE(Controller->IsRewardAvailable(4));
        }
        Show(c.point);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(Logged(c.line));
    }
    EXPECT_EQ(Partner->starts, 0);
}

TEST_F(ShowAdPoint, ARewardMarksThePointDirtyBeforeTheCallerHearsOfIt) {
    Partner->OnRewardLoaded();
    // The loaded event takes effect in a deferred step, so a frame has to pass before the point
    // can be shown.
    Frames(1);
    Show(4);
    ASSERT_EQ(Partner->starts, 1);
    const AdvertParams params{{"network", "x"}};
    Partner->OnRewarded("ok", &params);
    // The close follows a reward that was already granted, so it must not be reported as a
    // failure; the fail count stays 0.
    Partner->OnRewardClosed(nullptr);
    Settle();
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(dirtyAtCompletion);
    EXPECT_EQ(options->Adp_id, 4);
    EXPECT_EQ(options->PartnerAdp_id, 70);
    EXPECT_EQ(options->Tp, 1);
    EXPECT_EQ(options->AdvertParams, params);

    // A mobile view's options carry no view start: the request leaves "stm" out.
    game::ItemBuyOperation buy(1, &*options);
    const auto json = foundation::fields::ToJson(*buy.Request());
    EXPECT_EQ(json["adp_id"], 4);
    EXPECT_EQ(json["tp"], 1);
    EXPECT_FALSE(json.contains("stm")) << json.dump();
}

TEST_F(ShowAdPoint, ARefusedStartAndAViewWithoutRewardFail) {
    Partner->OnRewardLoaded();
    Frames(1);
    ASSERT_TRUE(Partner->ShowRewardAd(9, nullptr, nullptr));  // another view is on screen
    EXPECT_TRUE(Controller->IsAdShowing());
    // The check after this runs without a frame in between, so the refusal has to reach the caller
    // during the call.
    Show(4);
    EXPECT_EQ(fails, 1) << "the refused view left its caller waiting";
    Partner->OnRewardClosed(nullptr);
    Settle();
    EXPECT_FALSE(Controller->IsAdShowing());

    Partner->OnRewardLoaded();
    Frames(1);
    Show(4);
    Partner->OnRewardClosed(nullptr);
    Settle();
    // The total is two: one for the view refused while another was on screen, one for the view
    // closed without a reward.
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(completions, 0);
}

TEST_F(ShowAdPoint, InterstitialAndRewardedInterstitialCompleteOnTheirOwnEvents) {
    Partner->OnInterstitialLoaded(nullptr);
    Partner->OnRewardedInterstitialLoaded();
    Frames(1);
    Show(12);
    // An interstitial has no reward, so its close is what completes it, whereas for a reward view
    // a bare close is a failure.
    Partner->OnInterstitialClosed(nullptr);
    Settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(options->PartnerAdp_id, 72);
    Show(5);
    // The rewarded interstitial completes on its reward event, before any close and without a
    // frame in between. The count of 2 includes the interstitial above.
    Partner->OnRewardedInterstitialRewarded("ok");
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(options->AdvertParams.has_value()) << "a rewarded interstitial has no description";
    EXPECT_EQ(fails, 0);
}

TEST_F(ShowAdPoint, BothCallbacksAbsentStillRunsTheViewAndMarksThePoint) {
    Partner->OnRewardLoaded();
    Frames(1);
    // Callbacks are optional. Marking the point is the controller's own work and must not depend
    // on someone listening.
    Controller->ShowAdPoint(4, nullptr, nullptr);
    Partner->OnRewarded("ok", nullptr);
    Settle();
    EXPECT_TRUE(Player->Ads()->GetUserAdPoint(4)->IsDirty);
}

TEST_F(ShowAdPoint, UnknownPartnersAreIgnoredAndADestroyedPartnerIsNoPartner) {
    // The call must not create an entry for a name it does not know, nor bring up an AdMob partner
    // because of the familiar setting key.
    Controller->UpdatePartner("someone_else", {{"ga_nbanner", "x"}});
    EXPECT_EQ(Controller->Partners().count("someone_else"), 0u);
    EXPECT_EQ(Controller->GetAdMob(), nullptr);

    Partner->OnRewardLoaded();
    Frames(1);
    Controller->DestroyPartners();
    EXPECT_TRUE(Controller->Partners().empty());
    Partner->OnRewardLoaded();  // a destroyed partner's deferred steps are dropped
    Show(4);
    EXPECT_EQ(fails, 1);
    // After the destruction point 4 fails with the same reason as a point whose partner never
    // existed, although its advert had been loaded.
    EXPECT_TRUE(Logged("[ShowAdPoint] Fail, no partner at AD_SPECIAL1"));
    EXPECT_EQ(Partner->starts, 0);
}

TEST_F(ShowAdPoint, PromiseFormsSettleOnceWhateverTheViewDoes) {
    enum { PENDING, RESOLVED, REJECTED };
    // Writes the outcome into a variable of the test by reference, so that variable has to outlive
    // the promise's handlers. PENDING stays until one of the two handlers runs.
    auto follow = [](foundation::Promise<AdOptions> promise, int& state) {
        promise.Then([&state](const AdOptions&) { state = RESOLVED; }).Catch([&state](const std::exception_ptr&) {
            state = REJECTED;
        });
    };
    // A view without reward: rejected one frame after the close.
    Partner->OnRewardLoaded();
    Frames(1);
    int state = PENDING;
    follow(Controller->ShowAdPromise(4), state);
    Partner->OnRewardClosed(nullptr);
    Frames(11);
    int frames = 0;
    // The limit of ten frames makes a promise that never settles end as a failed check instead of
    // an endless loop.
    while (state == PENDING && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(state, REJECTED);

    // One that cannot start (still loading) is rejected too, never at once.
    Partner->LoadRewardAd();
    int refused = PENDING;
    follow(Controller->ShowAdPromise(4), refused);
    // Read before any frame: the refusal must arrive later, so that a caller has time to attach
    // its handlers.
    EXPECT_EQ(refused, PENDING);
    Frames(2);
    EXPECT_EQ(refused, REJECTED);

    // A reward resolves it; the close after it changes nothing.
    Partner->OnRewardLoaded();
    Frames(1);
    int rewarded = PENDING;
    // The point keeps ownership of the entry; the pointer is only borrowed to reach the overload
    // that takes a partner entry instead of a point id.
    const game::UserPartnersPoint* entry = Player->Ads()->GetUserAdPoint(4)->Partners.front().get();
    follow(Controller->ShowAdPromise(entry), rewarded);
    Partner->OnRewarded("ok", nullptr);
    Partner->OnRewardClosed(nullptr);
    // Twenty frames leave room for the delayed rejection that a close can cause. If it still came,
    // it would overwrite the RESOLVED state.
    Frames(20);
    EXPECT_EQ(rewarded, RESOLVED);
}

TEST_F(ShowAdPoint, RewardOnlyViewsReportAFailedWatchOnCloseAndNothingWithoutAnAdvert) {
    int failedWatches = 0;
    const int tag = 0;
    auto listener = game::EventController::EventDelegate<game::GameEvents::UserAdsWatchStatusUpdate>::Keyed(
        &tag, 1, [&](const game::GameEvents::UserAdsWatchStatusUpdate& e) {
            failedWatches += e.Status == game::AdUpdateStatus::Failed;
        });
    game::EventController::AddListener(listener);
    int closed = 0;
    // Nothing loaded: no callback at all.
    Controller->ShowAdvertising(4, [&](const AdOptions&) { ++completions; }, [&] { ++closed; });
    Controller->ShowAdvertising(12, [&](const AdOptions&) { ++completions; }, [&] { ++closed; });
    // One sum covers all three counters, so neither callback nor the event may fire. ShowAdPoint,
    // by contrast, reports failure in this situation.
    EXPECT_EQ(completions + closed + failedWatches, 0);

    Partner->OnRewardLoaded();
    Frames(1);
    Controller->ShowAdvertising(4, [&](const AdOptions&) { ++completions; }, [&] { ++closed; });
    Partner->OnRewardClosed(nullptr);
    Settle();
    EXPECT_EQ(closed, 1);
    // A close without a reward is told twice: to the caller through the close callback and to
    // everyone else through the failed watch event.
    EXPECT_EQ(failedWatches, 1);

    Partner->OnRewardLoaded();
    Frames(1);
    Controller->ShowAdvertising(Player->Ads()->GetUserAdPoint(4)->Partners.front().get(),
                                [&](const AdOptions& o) {
                                    ++completions;
                                    options = o;
                                },
                                [&] { ++closed; });
    Partner->OnRewarded("ok", nullptr);
    Settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(options->PartnerAdp_id, 70);
    // Still 1 from the first view. This view ended with a reward and no close event was raised for
    // it.
    EXPECT_EQ(closed, 1);
    // The listener refers to local counters, so it has to be removed before the test returns and
    // later events are raised.
    game::EventController::RemoveListener(listener);
}

TEST_F(ShowAdPoint, ServerAdvertPassEndsWhenThePartnerRefusesTheView) {
    Partner->OnRewardLoaded();
    Frames(1);
    ASSERT_TRUE(Partner->ShowRewardAd(9, nullptr, nullptr));  // the partner is busy
    game::UserServerAdvert advert;
    advert.Id = 4;
    bool ended = false;
    // No frame runs before the check, so the promise has to settle within the refused request for
    // the handler to have run by then.
    game::UserAds::Show(advert).Then([&] { ended = true; });
    EXPECT_TRUE(ended) << "the pass waits for a view that never started";
}

} // namespace
