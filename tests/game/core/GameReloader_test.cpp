/*
 * Exercises GameReloader on a headless engine whose frames and game clock move only when a test
 * moves them. Pausing and resuming lead, by the time spent away, to a full reload, a user info
 * refresh or a plain focus notice, and the tests also call the reload, refresh and auto exit
 * directly. The host fake records its calls in one list, which is how the order of the teardown is
 * checked. Requests are held by the provider or the HTTP client until a test answers them, so
 * states between two steps can be inspected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "foundation/http/IHttpClient.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/GameReloader.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/time/GameTime.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "support/ClockFake.h"
#include "support/NetFakes.h"
#include "support/game/ReloaderHostFake.h"
#include "support/game/ServiceProviderFake.h"
#include "support/HttpClientHeld.h"

using foundation::Promise;
using game::GameMode;
using game::GameReloader;
using Calls = std::vector<std::string>;

namespace {

using ::test::HttpClientHeld;

/// Keeps the answer of every request for the test to settle.
class ProviderHeld final : public game::test::ServiceProviderFake {
public:
    // Records the request and hands out a promise that the test settles later through the stored
    // one. A refused request throws before anything is recorded, so it leaves no entry in sent or
    // answers, and the flag drops first so that the following request is accepted.
    Promise<ResponsePtr> RequestAny(std::shared_ptr<game::AbstractOperation> operation, bool needLock) override {
        if (refuse) {
            refuse = false;
            throw std::invalid_argument("Invalid parameters");
        }
        sent.push_back({operation, needLock});
        answers.emplace_back();
        return answers.back();
    }
    // The index is that of the request since answers was last cleared; at() throws for one that
    // was never sent.
    void Answer(std::size_t i) { answers.at(i).Resolve(std::make_shared<game::BaseApiResponse>()); }

    std::vector<Promise<ResponsePtr>> answers;
    bool refuse = false;  ///< the next request throws instead of answering
};

// A reloader on the central object of a headless engine, with a recording host, a game
// clock that moves only when told and frames of 0.1 s.
class Reloader : public ::testing::Test {
protected:
    // The members, with the bus and the reloader among them, already exist when this body runs.
    // The tween engine, frame pump, game time and rejection hook are shared by the whole process,
    // so they are reset here to keep an earlier test's state out.
    Reloader() {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        game::GameTime::ResetForTests();
        game::GameTime::SetClock(&clock);
        // Collects rejections nobody handled, so a test can show that a failure was either handled
        // or never happened.
        foundation::SetUnhandledRejectionHook([this](const std::exception_ptr& e, const std::string&) {
            unhandled.push_back(foundation::DescribeException(e));
        });
        reloader.SetHost(&host);
        host.network = &network;
        host.provider = &provider;
        // The event goes into the same list as the host's calls, which lets its place in the
        // teardown be compared with theirs.
        game::EventController::AddListener(game::EventController::EventDelegate<game::GameEvents::DeleteDataOnGameReload>::Keyed(
            this, 1, [this](const game::GameEvents::DeleteDataOnGameReload&) { host.Record("DeleteDataOnGameReload"); }));
    }
    ~Reloader() override {
        // The game time holds a pointer to the clock member and the rejection hook captures this,
        // so both must be withdrawn before the fixture's members are destroyed.
        game::GameTime::SetClock(nullptr);
        game::GameTime::ResetForTests();
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        foundation::SetUnhandledRejectionHook({});
    }

    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    /// Frames of 0.25 s (a frame counts at most a third of a second).
    void Seconds(int seconds) { Frames(seconds * 4, 0.25); }
    /// Background for `seconds` of the game clock, then back, and the handling's frames.
    void AwayFor(int seconds) {
        reloader.OnApplicationPause(true);
        clock.Advance(seconds * 1000LL);
        reloader.OnApplicationPause(false);
        Frames(GameReloader::RESUME_DELAY_FRAMES);
    }
    // Replaces the manager with a fresh one on the held HTTP client. The fixture owns it and the
    // host gets only a raw pointer, so call this again after resetting the manager and before the
    // next reload.
    void UseRequestManager() {
        manager = std::make_unique<game::QueryManager>(http, network);
        manager->SetServer("http://127.0.0.1:1/");
        host.requestManager = manager.get();
    }
    /// A request of the game that is sent and not yet answered.
    Promise<game::IServiceProvider::ResponsePtr> RequestInFlight() {
        // Needs an online network and no earlier transfer in the client, because exactly one is
        // expected afterwards.
        auto answer = manager->RequestAny(std::make_shared<game::test::TestOperation>(), false);
        EXPECT_EQ(http.transfers.size(), 1u);
        return answer;
    }
    int Focuses() const { return *focuses; }
    std::string SentJson(std::size_t i) const { return provider.sent.at(i).operation->RequestObject()->ToJson().dump(); }

    game::test::LogCapture logs;
    game::test::ClockFake clock;
    game::test::NetEnvironmentFake environment;
    // Members are built in this order: the engine has to exist before the bus and the reloader's
    // object, and the clock, logs and environment before all of them.
    engine::Engine engine;
    game::EventController* bus = game::EventController::Create();
    game::test::ReloaderHostFake host;
    game::GameNetwork network;
    ProviderHeld provider;
    HttpClientHeld http;
    std::unique_ptr<game::QueryManager> manager;
    // The engine owns the component. After a test destroys its object this reference must not be
    // used, only the static functions of GameReloader.
    GameReloader& reloader = engine.CreateObject("Game").AddComponent<GameReloader>();
    // Shared with the subscription's lambda, so the counter lives as long as either side and can
    // still be read once the reloader is gone.
    std::shared_ptr<int> focuses = std::make_shared<int>(0);
    foundation::Disposable focusSub =
        reloader.ApplicationFocus().Subscribe([f = focuses](const foundation::Unit&) { ++*f; });
    std::vector<std::string> unhandled;
};

// The teardown after the request queue, in order, for the objects of generation 1.
Calls TeardownCalls(const std::string& startLoad) {
    return {"DisposeUserSockets",  "CloseAllScreensPromise([Reloader], force)",
            "ShowPreloader",       "UnloadAllAssets#1",
            "FreeHud#1",           "DeleteDataOnGameReload",
            "FreeUserData",        "FreeSocial#1",
            "ClearCheckedGroups",  "DestroyAdPartners",
            startLoad,             "ClearLocks"};
}

Calls Concat(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(Reloader, GoingToTheBackgroundSavesFlushesTheProfileAndTellsListeners) {
    host.settings->INACTIVE_RELOAD_MENU = 600;
    int unfocused = 0;
    // The listener writes into the host's list too, which proves that saving and flushing are done
    // before anyone is told.
    auto sub = reloader.ApplicationUnFocus().Subscribe([&](const foundation::Unit&) {
        host.Record("ApplicationUnFocus");
        ++unfocused;
    });
    reloader.OnApplicationPause(true);
    EXPECT_FALSE(reloader.IsActive());
    EXPECT_EQ(host.calls, (Calls{"Save", "FlushLocalProfile", "SaveClientLog", "ApplicationUnFocus"}));
    EXPECT_TRUE(logs.Contains("[Reloader] ApplicationFocus = False"));
    EXPECT_TRUE(logs.Contains("[Reloader] AutoReload with 600 seconds in "));

    // Only a change of state counts: repeating false neither saves again nor notifies the
    // listeners a second time.
    reloader.SetIsActive(false);  // the same value again
    EXPECT_EQ(unfocused, 1);
    EXPECT_EQ(host.Count("Save"), 1);
    sub.Dispose();
}

TEST_F(Reloader, ResumeReloadsRefreshesOrOnlyTellsByTheTimeAway) {
    struct Case {
        const char* name;
        int reloadMenu;
        int inactiveTime;
        int away;
        bool reload;
        bool refresh;
    };
    // Both limits are strict and the reload limit wins. With limits of 600 and 1, 600 s away only
    // refreshes, while 601 s reloads and sends no refresh. A reload limit of 0 means no limit, so
    // even 100000 s away ends in a refresh.
    const std::vector<Case> cases = {
        {"no reload limit, long away", 0, 1, 100000, false, true},
        {"exactly the reload limit", 600, 1, 600, false, true},
        {"one second over the reload limit", 600, 1, 601, true, false},
        {"exactly the refresh limit", 0, 1, 1, false, false},
        {"one second over the refresh limit", 0, 1, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        // A reload is refused while the host is not loaded, so the flag is set again for each
        // case.
        host.loaded = true;
        host.settings->INACTIVE_RELOAD_MENU = c.reloadMenu;
        host.settings->INACTIVE_TIME = c.inactiveTime;
        network.SetMode(GameMode::Online);
        provider.sent.clear();
        // The count runs on through the cases, so each one compares with its own starting value.
        const int focusesBefore = Focuses();

        reloader.OnApplicationPause(true);
        clock.Advance(c.away * 1000LL);
        reloader.OnApplicationPause(false);
        // Stops one frame short of the delay to show that nothing is handled early; the single
        // frame after it triggers the handling.
        Frames(GameReloader::RESUME_DELAY_FRAMES - 1);
        EXPECT_EQ(Focuses(), focusesBefore) << "handled before the third frame";
        Frames(1);

        EXPECT_EQ(Focuses(), focusesBefore + 1);
        EXPECT_EQ(host.Count("OnStartReload"), c.reload ? 1 : 0);
        EXPECT_EQ(provider.sent.size(), c.refresh ? 1u : 0u);
        Frames(GameReloader::FREE_DELAY_FRAMES + 1);  // let a reload finish
        // A refresh that is still pending would keep the next case from sending its own, so it is
        // answered here.
        for (std::size_t i = 0; i < provider.answers.size(); ++i)
            if (provider.answers[i].IsPending()) provider.Answer(i);
        provider.answers.clear();
    }
    // The log gathers over the whole table: 601 comes from the third case, 2 from the last and the
    // delta of 600 from the second, which sat exactly on its limit.
    EXPECT_TRUE(logs.Contains("[Reloader] RunAutoReload app was inactive for 601 sec"));
    EXPECT_TRUE(logs.Contains("[Reloader] App was inactive for 2 sec"));
    EXPECT_TRUE(logs.Contains("[Reloader] Current Time: "));
    EXPECT_TRUE(logs.Contains(", Delta Time: 600, InGame: False, RestartDelta: 600"));
}

// Becoming active and being handled are separate: IsActive turns true at once, but the focus
// notice, the waiting promise, the reload and the refresh all stay away in both cases.
TEST_F(Reloader, ReturnAfterASessionKeyErrorOrWithoutSettingsIsNotHandled) {
    struct Case {
        const char* name;
        bool sskError;
        bool settings;
    };
    for (const Case& c : {Case{"session-key error", true, true}, Case{"no settings block", false, false}}) {
        SCOPED_TRACE(c.name);
        host.sskError = c.sskError;
        // A new settings block holds its defaults, so the reload limit is set afterwards, and only
        // if there is a block.
        if (c.settings) host.settings.emplace();
        else host.settings.reset();
        if (host.settings) host.settings->INACTIVE_RELOAD_MENU = 600;
        network.SetMode(GameMode::Online);

        reloader.OnApplicationPause(true);
        Promise<void> activated = reloader.WaitActivate();
        // 700 s is over the limit of 600 s, so in the first case the session-key error is what
        // holds the reload back.
        clock.Advance(700'000);
        reloader.OnApplicationPause(false);
        Frames(10);

        EXPECT_TRUE(reloader.IsActive());
        EXPECT_TRUE(activated.IsPending());
        EXPECT_EQ(Focuses(), 0);
        EXPECT_EQ(host.Count("OnStartReload"), 0);
        EXPECT_TRUE(provider.sent.empty());
    }
}

TEST_F(Reloader, WaitActivateResolvesAtOnceWhileActiveElseAtTheNextFocus) {
    EXPECT_TRUE(reloader.WaitActivate().IsResolved());

    reloader.OnApplicationPause(true);
    Promise<void> activated = reloader.WaitActivate();
    reloader.OnApplicationPause(false);
    // The promise follows the focus notice and not the active flag, so it is still pending during
    // the delay although the application is already back.
    Frames(GameReloader::RESUME_DELAY_FRAMES - 1);
    EXPECT_TRUE(activated.IsPending());
    Frames(1);
    EXPECT_TRUE(activated.IsResolved());
    EXPECT_TRUE(logs.Contains("[Reloader] ApplicationFocus = True"));
}

TEST_F(Reloader, AReturnLeftAgainWithinItsDelayIsNotHandled) {
    reloader.OnApplicationPause(true);
    reloader.OnApplicationPause(false);
    Frames(1);
    // Leaving again within the delay cancels the handling of the first return.
    reloader.OnApplicationPause(true);
    // Longer than the whole delay, so a handling that had survived the second pause would show up
    // in the count.
    Frames(GameReloader::RESUME_DELAY_FRAMES + 2);
    EXPECT_EQ(Focuses(), 0) << "no focus while in the background";

    reloader.OnApplicationPause(false);
    Frames(GameReloader::RESUME_DELAY_FRAMES);
    EXPECT_EQ(Focuses(), 1);
}

TEST_F(Reloader, ReloadStopsTheQueueThenTearsDownInOrderAndStartsTheLoadAgain) {
    struct Case {
        const char* name;
        bool force;
        bool online;
        bool waitsForAnswer;
        std::string startLoad;
    };
    // An unforced reload waits for the request in flight only while online; offline or forced it
    // goes straight on. The second StartLoad argument is true in the unforced cases and false in
    // the forced one.
    const std::vector<Case> cases = {
        {"not forced, online", false, true, true, "StartLoad(true, true, false)"},
        {"not forced, offline", false, false, false, "StartLoad(true, true, false)"},
        {"forced", true, true, false, "StartLoad(true, false, false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRequestManager();
        host.calls.clear();
        host.loaded = true;
        network.SetMode(GameMode::Online);
        // Sent while online in every case, so that the offline case also has a request in flight
        // when the reload starts.
        auto inFlight = RequestInFlight();
        if (!c.online) network.SetMode(GameMode::Offline);
        std::vector<bool> validAt;
        // Samples the manager at two neighbouring steps of the teardown: still invalid at
        // FreeSocial, valid again at ClearCheckedGroups. The lambda refers to locals of this loop,
        // which is why onCall is cleared before the case ends.
        host.onCall = [&](const std::string& name) {
            if (name == "FreeSocial#1" || name == "ClearCheckedGroups") validAt.push_back(manager->IsValid());
        };

        Promise<void> reload = GameReloader::Reload(!c.force, c.force);
        // With no answer to wait for, the teardown runs inside Reload itself up to FreeHud and
        // then pauses for FREE_DELAY_FRAMES. Otherwise it stops before the first teardown step,
        // DisposeUserSockets.
        const Calls atOnce = c.waitsForAnswer ? Calls{"ClearNotifications", "OnStartReload"}
                                              : Calls{"ClearNotifications", "OnStartReload", "DisposeUserSockets",
                                                      "CloseAllScreensPromise([Reloader], force)", "ShowPreloader",
                                                      "UnloadAllAssets#1", "FreeHud#1"};
        EXPECT_EQ(host.calls, atOnce);
        if (!c.force) {
            auto refused = manager->RequestAny(std::make_shared<game::test::TestOperation>(), false);
            EXPECT_TRUE(refused.IsRejected()) << "no new requests once the queue is locked";
            // Handles the expected rejection, which would otherwise be collected as unhandled and
            // fail the check at the end.
            refused.Catch([](std::exception_ptr) {});
        }
        EXPECT_EQ(manager->IsValid(), c.waitsForAnswer) << "invalid at once unless it waits";

        // Passing frames do not release a waiting reload; only the answer given below does.
        Frames(2);
        EXPECT_EQ(host.Count("DisposeUserSockets"), c.waitsForAnswer ? 0 : 1);
        // Answering empties the queue, which invalidates the manager and lets the waiting teardown
        // begin. The check covers the cases in which no transfer is left by now.
        if (!http.transfers.empty()) http.AnswerFirst();
        EXPECT_FALSE(manager->IsValid());
        Frames(GameReloader::FREE_DELAY_FRAMES);

        EXPECT_EQ(host.calls, Concat({"ClearNotifications", "OnStartReload"}, TeardownCalls(c.startLoad)));
        EXPECT_EQ(validAt, (std::vector<bool>{false, true})) << "reset after the social adapter";
        EXPECT_TRUE(reload.IsResolved());
        host.onCall = nullptr;
        http.transfers.clear();
        manager.reset();
    }
    EXPECT_TRUE(logs.Contains("[Reloader] Start Reload Game"));
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(Reloader, ReloadDoesNothingWhileNotLoadedOrWithoutAReloader) {
    host.loaded = false;
    EXPECT_TRUE(GameReloader::Reload(true, true).IsResolved());
    EXPECT_TRUE(host.calls.empty());

    host.loaded = true;
    // A pending close holds the reload at that step, so the second call meets one in progress.
    // That call resolves at once and starts nothing.
    host.closeScreens = Promise<void>();  // the first reload stays in its teardown
    Promise<void> first = GameReloader::Reload(false, false);
    Promise<void> second = GameReloader::Reload(true, true);
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(host.Count("OnStartReload"), 1);

    engine.DestroyImmediate(reloader.GetGameObject());
    EXPECT_EQ(GameReloader::Current(), nullptr);
    // Loaded again, so the missing reloader is the only reason left for the next call to do
    // nothing.
    host.loaded = true;
    EXPECT_TRUE(GameReloader::Reload(false, false).IsResolved());
    EXPECT_EQ(host.Count("OnStartReload"), 1);
    // Released only after the reloader is destroyed: the continuation must notice this and not go
    // on to ShowPreloader, the step after the close.
    host.closeScreens.Resolve();
    Frames(GameReloader::FREE_DELAY_FRAMES + 1);
    EXPECT_EQ(host.Count("ShowPreloader"), 0) << "a destroyed reloader's teardown stops";
}

TEST_F(Reloader, ReloadWorksOnTheObjectsCurrentWhenItStarted) {
    UseRequestManager();
    game::QueryManager laterManager(http, network);
    // Made invalid on purpose: if the teardown reset this manager by mistake, it would become
    // valid and the last check would fail.
    laterManager.Invalidate();
    // Holds the teardown before the assets, HUD and social adapter are freed, which leaves time to
    // swap the host's objects.
    host.closeScreens = Promise<void>();

    Promise<void> reload = GameReloader::Reload(true, true);
    // Objects fetched from the host after this point would be recorded with #2, so the #1 entries
    // below show that the reload took its objects when it started.
    host.generation = 2;  // the game replaced its objects meanwhile
    host.requestManager = &laterManager;
    host.closeScreens.Resolve();
    Frames(GameReloader::FREE_DELAY_FRAMES + 1);

    EXPECT_TRUE(reload.IsResolved());
    EXPECT_EQ(host.Count("UnloadAllAssets#1"), 1);
    EXPECT_EQ(host.Count("FreeHud#1"), 1);
    EXPECT_EQ(host.Count("FreeSocial#1"), 1);
    EXPECT_TRUE(manager->IsValid()) << "the first manager was reset";
    EXPECT_FALSE(laterManager.IsValid()) << "the later one was left alone";
}

TEST_F(Reloader, WindowsKeptOpenByACreationLockAreClosedOnceItGoesBeforeTheTeardownGoesOn) {
    host.lockedCloses = {false};
    host.creationAvailable = Promise<void>();

    Promise<void> reload = GameReloader::Reload(false, true);
    // Enough frames for a whole teardown, so a reload still pending after them is waiting for the
    // lock and not for time.
    Frames(GameReloader::FREE_DELAY_FRAMES + 1);
    EXPECT_TRUE(reload.IsPending());
    EXPECT_EQ(host.Count("ShowPreloader"), 0) << "nothing is freed under an open window";
    EXPECT_EQ(host.Count("WhenWindowsCreationAvailable"), 1);

    // Once creation is available the windows are closed a second time, and only then does the
    // teardown continue with ShowPreloader.
    host.creationAvailable.Resolve();
    Frames(GameReloader::FREE_DELAY_FRAMES + 1);
    EXPECT_TRUE(reload.IsResolved());
    EXPECT_EQ(host.Count("CloseAllScreensPromise([Reloader], force)"), 2) << "closed again once the lock went";
    EXPECT_EQ(host.Count("ShowPreloader"), 1);
    EXPECT_EQ(host.Count("FreeUserData"), 1);
}

TEST_F(Reloader, AFailedStepIsLoggedClearsTheLocksAndLeavesTheQueueUsable) {
    UseRequestManager();
    // The close fails, so every step after it is skipped except ClearLocks, without which the
    // locks would outlive the failed reload.
    host.closeScreens = Promise<void>::Rejected(std::runtime_error("window stuck"));

    // No handler is attached to this promise, yet its rejection must not reach the hook, because
    // the reloader has already logged the failure.
    Promise<void> reload = GameReloader::Reload(false, true);
    Frames(GameReloader::FREE_DELAY_FRAMES + 1);

    EXPECT_TRUE(reload.IsRejected());
    EXPECT_EQ(host.calls, (Calls{"ClearNotifications", "OnStartReload", "DisposeUserSockets",
                                 "CloseAllScreensPromise([Reloader], force)", "ClearLocks"}));
    EXPECT_TRUE(manager->IsValid());
    auto accepted = manager->RequestAny(std::make_shared<game::test::TestOperation>(), false);
    // The manager had no transfer before, so this one is the new request, accepted because the
    // queue was reset despite the failure.
    ASSERT_EQ(http.transfers.size(), 1u) << "sent again";
    http.AnswerFirst();
    EXPECT_TRUE(accepted.IsResolved());
    EXPECT_TRUE(logs.Contains("[Reloader] Reload failed: window stuck", foundation::LogLevel::Error));
    EXPECT_TRUE(unhandled.empty()) << "reported once, by the reloader";
}

TEST_F(Reloader, RefreshWaitsForTheConnectionAndOnlineSendsOnceAndApplies) {
    // The refresh passes two gates in order, first the connection and then the online mode.
    // Opening the first alone sends nothing.
    host.onConnect = Promise<void>();
    reloader.GetServerUserInfo();
    EXPECT_TRUE(provider.sent.empty());
    host.onConnect.Resolve();
    EXPECT_TRUE(provider.sent.empty()) << "offline";

    network.SetMode(GameMode::Online);
    ASSERT_EQ(provider.sent.size(), 1u);
    EXPECT_FALSE(provider.sent[0].needLock);
    EXPECT_NE(SentJson(0).find(R"("action":"info_server")"), std::string::npos);
    EXPECT_NE(SentJson(0).find(R"("relogin":true)"), std::string::npos);

    // Neither a second call nor a new switch to online may send again while the first request is
    // unanswered.
    reloader.GetServerUserInfo();
    network.SetMode(GameMode::Offline);
    network.SetMode(GameMode::Online);
    EXPECT_EQ(provider.sent.size(), 1u) << "pending: no second request";

    provider.Answer(0);
    EXPECT_EQ(host.applied.size(), 1u);
    // After the answer the refresh has stopped following the mode, so going offline and online
    // again sends nothing.
    network.SetMode(GameMode::Offline);
    network.SetMode(GameMode::Online);
    EXPECT_EQ(provider.sent.size(), 1u) << "the mode is no longer followed";

    reloader.GetServerUserInfo();
    EXPECT_EQ(provider.sent.size(), 2u) << "a new refresh goes at once while online";
}

TEST_F(Reloader, AFailedRefreshLetsALaterOneGo) {
    enum class Failure { Connection, Answer, Refused };
    struct Case {
        const char* name;
        Failure failure;
        const char* logged;
    };
    // The refresh can fail at three points: before sending, in the answer, or by an exception
    // thrown from the request itself. Each must be logged and must clear the pending state, or
    // later refreshes would be blocked.
    const std::vector<Case> cases = {
        {"connection failed", Failure::Connection, "[Reloader] User info refresh failed: no login"},
        {"request failed", Failure::Answer, "[Reloader] User info refresh failed: InternetReachability NotReachable"},
        {"request refused", Failure::Refused, "[Reloader] User info refresh failed: Invalid parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.sent.clear();
        provider.answers.clear();
        network.SetMode(GameMode::Online);
        host.onConnect = c.failure == Failure::Connection ? Promise<void>::Rejected(std::runtime_error("no login"))
                                                          : Promise<void>::Resolved();
        provider.refuse = c.failure == Failure::Refused;
        reloader.GetServerUserInfo();
        if (c.failure == Failure::Answer)
            provider.answers.at(0).Reject(std::runtime_error("InternetReachability NotReachable"));
        EXPECT_TRUE(logs.Contains(c.logged));

        host.onConnect = Promise<void>::Resolved();
        reloader.GetServerUserInfo();
        // A rejected answer stays in the list beside the new one, giving 2. The other two failures
        // left no answer behind, giving 1.
        ASSERT_EQ(provider.answers.size(), c.failure == Failure::Answer ? 2u : 1u) << "the later refresh was sent";
        provider.Answer(provider.answers.size() - 1);
    }
    // Only the later refresh of each case is answered with success, so there is one applied answer
    // per case.
    EXPECT_EQ(host.applied.size(), cases.size());
}

TEST_F(Reloader, AutoExitQuitsAfterTheDelayUnlessKilledOrRestarted) {
    host.settings->INACTIVE_RELOAD_MENU = 10;
    reloader.StartAutoExit();
    EXPECT_TRUE(logs.Contains("[Reloader] StartAutoExit with 10 seconds in "));
    Seconds(5);
    // The restart drops the time already counted. Nine seconds later 14 s have passed since the
    // first start but only 9 of the 10 since this one, so nothing quits; two more seconds make 11.
    reloader.StartAutoExit();  // starts over
    Seconds(9);
    EXPECT_EQ(host.Count("Quit"), 0);
    Seconds(2);
    EXPECT_EQ(host.Count("Quit"), 1);

    reloader.StartAutoExit();
    reloader.KillAutoExit();
    EXPECT_TRUE(logs.Contains("[Reloader] KillAutoExit"));
    // Twice the limit, so a timer that survived KillAutoExit would have quit a second time.
    Seconds(20);
    EXPECT_EQ(host.Count("Quit"), 1);

    host.settings->INACTIVE_RELOAD_MENU = 0;  // no limit: nothing quits
    reloader.StartAutoExit();
    Seconds(2);
    EXPECT_EQ(host.Count("Quit"), 1);
    EXPECT_TRUE(unhandled.empty());
}

// Three things are outstanding when the object goes: a refresh waiting for the online mode, the
// exit timer and the delayed handling of a return. None of them may run afterwards.
TEST_F(Reloader, ADestroyedReloaderLeavesNothingBehindThatCallsIt) {
    host.settings->INACTIVE_RELOAD_MENU = 600;
    reloader.GetServerUserInfo();  // offline: follows the mode
    reloader.StartAutoExit();
    reloader.OnApplicationPause(true);
    clock.Advance(700'000);
    reloader.OnApplicationPause(false);  // the handling is three frames away

    engine.DestroyImmediate(reloader.GetGameObject());
    // Pausing has already recorded calls such as Save, so the list is emptied to catch only what
    // comes after the destruction.
    host.calls.clear();
    network.SetMode(GameMode::Online);
    // Longer than the limit of 600 s and far more than three frames, so the timer and the resume
    // handling would both have fired by now.
    Seconds(700);

    EXPECT_TRUE(provider.sent.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Focuses(), 0);
}
