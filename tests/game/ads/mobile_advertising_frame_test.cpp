/*
 * Plays an ad network's callbacks into a test partner and checks what the game makes of them. A
 * view is started with a show call, the network's events are then raised by hand, and the tests
 * compare the completion and close callbacks, the published state and the moment of the next load.
 * The load timing is measured by moving the game clock to just before and just after the expected
 * second. A second fixture covers events raised on a worker thread and events that arrive while
 * the game is inactive.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsGameFixture.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"

using game::AbstractMobileAdvertising;
using game::AdvertParams;
using game::test::AdsGame;
using game::test::Received;
using game::test::TestPartner;
using State = game::AbstractMobileAdvertising::State;

namespace {

/// One view of a format: what the network reports after the start, and what follows.
struct ViewCase {
    const char* name;
    // Raised after the show call was accepted, so the events always meet a running view.
    std::function<void(TestPartner&)> events;
    // Exact counts for one view, so a callback that runs twice fails the case just like one that
    // never runs.
    int completions;
    int closes;
    State state;
    bool loaded;
    /// Seconds after the view's end until the next load; none: never within a minute.
    std::optional<double> nextLoad;
    // Passed as text, the way server settings arrive. A case overrides it to change the retry
    // after a failure, and "-1" means that no retry follows.
    const char* errTimeout = "7";
};

class FrameViews : public AdsGame {
protected:
    // The tests use Partner without checking it, so a failed load has to stop the test here.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadWithPartner()); }

    // The success time-out stays at 3 while the error time-out is 7 by default. The two differ so
    // that the second of the next load tells which one was applied: 3.0 in a case means success,
    // 7.0 means error.
    void Configure(const char* errTimeout) {
        std::map<std::string, std::string> settings{{"err_timeout", errTimeout}, {"succ_timeout", "3"}};
        Partner->UpdateServerSettings(&settings);
    }

    /// Runs the case's events, then checks the callbacks, the state and when the next load comes.
    void Check(const ViewCase& c, const std::function<State()>& state, const std::function<bool()>& loaded) {
        SCOPED_TRACE(c.name);
        // Taken before the events, since an event may itself load, as the case with a retry's load
        // does. Such loads go into loadsAfterView and are not mistaken for the scheduled one.
        const int loadsBefore = Partner->loads;
        c.events(*Partner);
        Settle();
        EXPECT_EQ(received.completions, c.completions);
        EXPECT_EQ(received.closes, c.closes);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(loaded(), c.loaded);
        EXPECT_FALSE(Partner->IsAdShowing()) << "a finished view left the partner showing";
        const int loadsAfterView = Partner->loads - loadsBefore;
        if (c.nextLoad) {
            // Brackets the expected moment by half a second on either side. For 3.0 the count must
            // be unchanged at 2.5 s and exactly one higher at 3.5 s.
            Seconds(*c.nextLoad - 0.5);
            EXPECT_EQ(Partner->loads - loadsBefore, loadsAfterView) << "loaded too early";
            Seconds(1.0);
            EXPECT_EQ(Partner->loads - loadsBefore, loadsAfterView + 1) << "no load after " << *c.nextLoad << " s";
        } else {
            // Far longer than both configured time-outs, 7 s and 3 s, so a load scheduled by
            // either of them would show up.
            Seconds(60);
            EXPECT_EQ(Partner->loads - loadsBefore, loadsAfterView) << "a load came although none should";
        }
    }

    // Shared by the cases of a test, which reset it before each view because Check compares
    // totals.
    Received received;
};

// Each case runs a full cycle of load, show and events on the same partner, so a view that was not
// ended properly also breaks the show of the next case.
TEST_F(FrameViews, RewardedAdvertsEndAsTheNetworkReports) {
    const AdvertParams params{{"net", "x"}};
    const ViewCase cases[] = {
        {"reward and close in one frame", [&](TestPartner& p) { p.OnRewarded("ok", &params); p.OnRewardClosed(nullptr); },
         1, 0, State::LOADING, false, 3.0},
        {"close without reward", [](TestPartner& p) { p.OnRewardClosed(nullptr); }, 0, 1, State::LOADING, false, 3.0},
        {"failed show", [](TestPartner& p) { p.OnRewardFailedToShow("boom"); }, 0, 1, State::FAILED, false, 7.0},
        {"failed show, no retry at -1", [](TestPartner& p) { p.OnRewardFailedToShow("boom"); }, 0, 1, State::FAILED, false,
         std::nullopt, "-1"},
        // A retry's load during the view clears the loaded flag: the close still ends the view.
        {"close after a retry's load", [](TestPartner& p) { p.LoadRewardAd(); p.OnRewardClosed(nullptr); }, 0, 1,
         State::LOADING, false, std::nullopt},
        {"load failure during the view", [](TestPartner& p) { p.OnRewardLoadFailed("gone", false); }, 0, 1,
         State::LOADING, false, 7.0},
        {"reward after the close", [&](TestPartner& p) {
             // Settling between the two events lets the close take effect first. The caller then
             // gets its close and still gets the late reward, hence 1 and 1, while a reward and
             // close raised together give 1 and 0.
             p.OnRewardClosed(nullptr);
             Settle();
             p.OnRewarded("late", &params);
         },
         1, 1, State::LOADING, false, 3.0},
    };
    for (const ViewCase& c : cases) {
        received = {};
        Configure(c.errTimeout);
        Partner->OnRewardLoaded();
        ASSERT_TRUE(Partner->ShowRewardAd(4, received.Complete(), received.Close())) << c.name;
        EXPECT_TRUE(Partner->IsAdShowing());
        // The refused call gets the same recorder, so a callback run by the refusal would upset
        // the counts in Check.
        EXPECT_FALSE(Partner->ShowRewardAd(4, received.Complete(), received.Close())) << "a second view over the first";
        Check(c, [&] { return Partner->CurrentRewardState.Value(); }, [&] { return Partner->IsRewardLoadedReactive.Value(); });
        if (c.completions) {
            // Cases without a completion are left out, as they have no reward description to
            // compare.
            EXPECT_EQ(received.params, params) << c.name;
        }
    }
}

// Starting a load makes a reward possible but not yet showable. The caller learns of the refusal
// from the return value alone, whereas the interstitial and offerwall shows below answer through
// the close callback.
TEST_F(FrameViews, ARewardedAdvertNotLoadedIsRefusedWithoutCallbacks) {
    Partner->LoadRewardAd();
    EXPECT_TRUE(Partner->IsRewardPossible());
    EXPECT_FALSE(Partner->ShowRewardAd(4, received.Complete(), received.Close()));
    Settle();
    EXPECT_EQ(received.completions + received.closes, 0);
    EXPECT_TRUE(Logged("ShowRewardAd Not Loaded"));
}

// In the first case the dismiss that follows the reward must not add a close, and the state ends
// as LOADED although the loaded flag is already false. The other cases end without a reward and
// report one close.
TEST_F(FrameViews, RewardedInterstitialsEndAsTheNetworkReports) {
    const ViewCase cases[] = {
        // The reward ends the view: left showing, the partner would refuse every rewarded advert.
        {"reward", [](TestPartner& p) { p.OnRewardedInterstitialRewarded("ok"); p.OnRewardedInterstitialDismiss(); }, 1, 0,
         State::LOADED, false, 3.0},
        {"dismiss without reward", [](TestPartner& p) { p.OnRewardedInterstitialDismiss(); }, 0, 1, State::LOADING, false,
         3.0},
        {"failed full screen", [](TestPartner& p) { p.OnRewardedInterstitialFailedFullScreen(); }, 0, 1, State::LOADING,
         false, 3.0},
        {"load failure during the view", [](TestPartner& p) { p.OnRewardedInterstitialLoadFailed("gone", true); }, 0, 1,
         State::FAILED, false, 7.0},
    };
    for (const ViewCase& c : cases) {
        received = {};
        Configure(c.errTimeout);
        Partner->OnRewardedInterstitialLoaded();
        ASSERT_TRUE(Partner->ShowRewardedInterstitialAd(4, received.Complete(), received.Close())) << c.name;
        Check(c, [&] { return Partner->CurrentRewardedInterstitialState.Value(); },
              [&] { return Partner->IsRewardedInterstitialLoadedReactive.Value(); });
        if (c.completions) {
            EXPECT_EQ(received.params, AdvertParams{}) << "a rewarded interstitial has no description";
        }
    }
    // After a reward the partner still serves a rewarded advert.
    Partner->OnRewardLoaded();
    Frames(1);
    // Only the acceptance matters here, so the view is started without callbacks.
    EXPECT_TRUE(Partner->ShowRewardAd(4, nullptr, nullptr));
}

// Configure is not called here: the expected delays are 5 s after a normal close and 30 s after
// either failure. For an interstitial the close after being shown counts as the completion, so the
// close callback is left for a failed show.
TEST_F(FrameViews, InterstitialsRetryAfterThirtyThirtyAndFiveSeconds) {
    struct Case {
        const char* name;
        std::function<void(TestPartner&)> events;
        int completions, closes;
        double nextLoad;
    };
    const Case cases[] = {
        {"closed after being shown", [](TestPartner& p) { p.OnInterstitialClosed(nullptr); }, 1, 0, 5.0},
        {"failed to show", [](TestPartner& p) { p.OnInterstitialFailedToShow("boom"); }, 0, 1, 30.0},
        {"load failed", [](TestPartner& p) { p.OnInterstitialLoadFailed("boom"); }, 0, 0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received = {};
        Partner->OnInterstitialLoaded(nullptr);
        Partner->ShowInterstitial(12, received.Complete(), received.Close());
        EXPECT_TRUE(Partner->IsAdShowing());
        // Read after the show, so the comparison covers just the loads that follow the events.
        const int loads = Partner->loads;
        c.events(*Partner);
        Settle();
        EXPECT_EQ(received.completions, c.completions);
        EXPECT_EQ(received.closes, c.closes);
        EXPECT_FALSE(Partner->IsInterstitialLoadedReactive.Value());
        Seconds(c.nextLoad - 0.5);
        EXPECT_EQ(Partner->loads, loads);
        Seconds(1.0);
        EXPECT_EQ(Partner->loads, loads + 1);
        if (std::string(c.name) == "load failed") {
            // A load failure ends no view: the shown one still closes normally.
            Partner->OnInterstitialClosed(nullptr);
            Settle();
            // The recorder was not reset after the load failure, so the 1 is made up of 0 from
            // before and 1 from this close.
            EXPECT_EQ(received.completions, 1);
        }
    }
}

TEST_F(FrameViews, AnInterstitialFailingInsideItsStartReachesItsCaller) {
    // The hook raises the failure while ShowInterstitial is still running, before the call has
    // returned to its caller.
    Partner->onStart = [this] { Partner->OnInterstitialFailedToShow("at once"); };
    Partner->OnInterstitialLoaded(nullptr);
    Partner->ShowInterstitial(12, received.Complete(), received.Close());
    // Checked without settling: the close callback must already have run when ShowInterstitial
    // returns.
    EXPECT_EQ(received.closes, 1);
    EXPECT_FALSE(Partner->IsAdShowing());
    // Nothing loaded: refused at once.
    Partner->ShowInterstitial(12, received.Complete(), received.Close());
    EXPECT_EQ(received.closes, 2);
    // The second call was turned down before it reached the network, so the count stays at the one
    // start made above.
    EXPECT_EQ(Partner->starts, 1);
}

TEST_F(FrameViews, AnOfferwallShownWithNothingLoadedCallsItsCallerBack) {
    int closedEvents = 0;
    const int tag = 0;
    auto listener = game::EventController::EventDelegate<game::GameEvents::UserAdsWatchStatusUpdate>::Keyed(
        &tag, 1, [&](const game::GameEvents::UserAdsWatchStatusUpdate& e) { closedEvents += e.Status == game::AdUpdateStatus::Closed; });
    // The listener holds references to locals of this test and has to be removed before they go.
    // The checks up to the removal do not end the test early, so it is reached even when one
    // fails.
    game::EventController::AddListener(listener);
    Configure("7");
    Partner->ShowOfferwallAd(received.Complete(), received.Close());
    EXPECT_EQ(received.closes, 1);
    EXPECT_EQ(received.completions, 0);
    EXPECT_EQ(closedEvents, 1);
    // With a success time-out of 3 s, nothing may load by 2.5 s and one load is due by 3.5 s.
    Seconds(2.5);
    EXPECT_EQ(Partner->loads, 0);
    Seconds(1.0);
    EXPECT_EQ(Partner->loads, 1) << "no load after the success time-out";

    // A credited offerwall reports its close too.
    received = {};
    Partner->OnOfferwallLoaded();
    Frames(1);
    Partner->ShowOfferwallAd(received.Complete(), received.Close());
    Partner->OnOfferwallRewarded({});
    Partner->OnOfferwallClosed();
    // Unlike a rewarded advert, where a reward followed by a close gives no close callback, an
    // offerwall gives both.
    EXPECT_EQ(received.completions, 1);
    EXPECT_EQ(received.closes, 1);
    game::EventController::RemoveListener(listener);
}

TEST_F(FrameViews, ServerTimeOutsThatAreNotWholeNumbersKeepTheirValues) {
    std::map<std::string, std::string> settings{{"err_timeout", "12"}, {"succ_timeout", "4"}, {"dis_timeout", "60"}};
    Partner->UpdateServerSettings(&settings);
    settings = {{"err_timeout", "1.5"}, {"succ_timeout", ""}, {"dis_timeout", "x"}};
    Partner->UpdateServerSettings(&settings);
    // None of the second batch is a whole number, so the first batch stays in force. In particular
    // "1.5" is not cut down to 1: the error time-out is still 12.
    EXPECT_EQ(Partner->LoadingErrorTimeout(), 12);
    EXPECT_EQ(Partner->LoadingSuccessTimeout(), 4);
    EXPECT_EQ(Partner->LoadingDislineTimeout(), 60);
}

/// SDK events that arrive on other threads, or while the game is in the background.
class FrameTiming : public AdsGame {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadWithPartner()); }
};

TEST_F(FrameTiming, EventsFromAWorkerThreadRunAtTheNextFixedStepInTheirOrder) {
    std::vector<std::string> order;
    auto a = Partner->IsRewardLoadedReactive.Subscribe([&](const bool& v) { order.push_back(v ? "reward" : "no reward"); });
    // Records only the change to true, which keeps the expected order down to the three reported
    // events.
    auto b = Partner->IsInterstitialLoadedReactive.Subscribe([&](const bool& v) {
        if (v) order.push_back("interstitial");
    });
    // Drops anything recorded while subscribing, so that the list holds just what the events below
    // cause.
    order.clear();
    auto report = [](std::function<void()> event) {
        // The callback on the worker thread does no more than queue the event, and the partner is
        // touched later on the main thread.
        sdk::MobileAdsScripted::Raise(
            [event] { game::Game::ExecuteOnMainThread(event); }, true);
    };
    report([this] { Partner->OnRewardLoaded(); });
    report([this] { Partner->OnInterstitialLoaded(nullptr); });
    report([this] { Partner->LoadRewardAd(); });
    EXPECT_TRUE(order.empty()) << "an event ran on the worker thread";
    EXPECT_FALSE(Partner->IsRewardLoadedReactive.Value());
    Frames(2);  // at least one fixed step
    // The last entry comes from LoadRewardAd, which clears the loaded flag set by the first event.
    // Run in another order, the events would give a different list.
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "interstitial", "no reward"}));
    // The subscriptions write to the local list, while the partner they hang on outlives this test
    // body.
    a.Dispose();
    b.Dispose();
}

TEST_F(FrameTiming, EventsInTheBackgroundWaitForTheFocusAndTenFrames) {
    Received received;
    Partner->OnRewardLoaded();
    Frames(1);
    ASSERT_TRUE(Partner->ShowRewardAd(4, received.Complete(), received.Close()));
    SetActive(false);
    // Raised while inactive, so it must be held back however much time passes, here 5 s.
    Partner->OnRewardClosed(nullptr);
    Seconds(5);
    EXPECT_EQ(received.closes, 0) << "the close ran while the game was in the background";
    SetActive(true);
    int frames = 0;
    // The limit of 100 frames turns a lost close into a failed check instead of an endless loop.
    while (received.closes == 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(received.closes, 1);
    // The resume handling takes three frames, then ten more and the close's own frame.
    EXPECT_GE(frames, 13);
}

} // namespace
