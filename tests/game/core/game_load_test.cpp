/*
 * Drives a complete game load on a fixture of fakes and checks what the load leaves behind. A test
 * sets its options, service factories or request hook first, builds the central object with Make,
 * then lets the load advance by running frames. Results are read from what the fakes recorded,
 * such as progress logs, call names, opened windows and logged text, and from the static accessors
 * of Game. Those accessors are shared state, so hooks must be in place before Make, and tests that
 * set a static value themselves clear it again. Later tests cover reloads, server answers, the
 * debug console and the boot scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BuildConfig.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "game/core/DataLoader.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/IDebugConsole.h"
#include "game/core/Locker.h"
#include "game/core/PreloaderScreen.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/GameNetwork.h"
#include "game/net/operations/ProfileOperations.h"
#include "support/game/GameFakes.h"
#include "game/player/IServerDataUpdater.h"

using game::Game;
using game::test::GameFixture;

namespace {

// The full progress log of a non-social load, in order. Tests compare against it exactly, so a
// missing, extra or swapped step fails them. The names must stay distinct, because Prefix cuts at
// the first match.
const std::vector<std::string> LOAD_STEPS = {
    "wait load start", "init analytics start", "init analytics end", "init texts start",
    "static start",    "user info start",      "check stats start",  "user frnds start",
    "init mobile start", "init mobile end"};

// Enough frames for the chain, its three frames, the closing chain's ten and the fade.
constexpr int LOAD_FRAMES = 150;

// Returns the steps up to and including last, the expected log of a chain that stopped there.
// Prefix(LOAD_STEPS, "init analytics start") gives two entries. A name that isn't in the list
// gives the whole list, so a misspelt one would expect a complete load.
std::vector<std::string> Prefix(const std::vector<std::string>& steps, const std::string& last) {
    auto it = std::find(steps.begin(), steps.end(), last);
    return {steps.begin(), it == steps.end() ? it : it + 1};
}

bool Has(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Unqualified names in the tests, such as Provider, Calls, Windows and Frames, come from
// GameFixture. Tests that loop over cases build a local fixture for each pass instead, so that
// nothing recorded in one case reaches the next.
class GameLoad : public ::testing::Test, public GameFixture {};

TEST_F(GameLoad, SendsTheLoadProgressLogsInOrderAndCompletes) {
    Game& game = Make();
    // Taken before any frame runs, while the load is still under way, so it shows what an early
    // waiter sees.
    foundation::Promise<void> loading = game.GameLoadingPromise;
    Frames(LOAD_FRAMES);

    EXPECT_EQ(Provider->progress, LOAD_STEPS);
    EXPECT_TRUE(game.IsLoaded.Value());
    EXPECT_TRUE(loading.IsResolved());
    ASSERT_NE(Game::Preloader(), nullptr);
    EXPECT_EQ(Game::Preloader()->Progress(), 100);
    EXPECT_FALSE(Game::Preloader()->GetGameObject().ActiveSelf()) << "faded out";
    // The completion: the game-loaded log after the chain, then the game start.
    auto gl = std::find(Provider->events.begin(), Provider->events.end(), "gl");
    auto enter = std::find(Provider->events.begin(), Provider->events.end(), "game_enter");
    ASSERT_NE(gl, Provider->events.end());
    EXPECT_LT(gl, enter);
    EXPECT_EQ(Maps->loads, 1);
    EXPECT_NE(game.CurrentMap.Value(), nullptr);
    // The user is initialised by the user-info answer and told of the load once.
    std::vector<std::string> userCalls;
    // With a start position of 0, rfind can match only at the beginning of the string, which makes
    // this a prefix test.
    for (const std::string& c : *Calls)
        if (c.rfind("user", 0) == 0) userCalls.push_back(c);
    EXPECT_EQ(userCalls, (std::vector<std::string>{"user init", "user onload"}));
    EXPECT_FALSE(Game::Locker()->IsLocked.Value());
    EXPECT_EQ(LoggedErrors(), 0);
}

TEST_F(GameLoad, TheCompletedLoadTurnsTheMusicOnOnlyWhenThePlayerHasItOn) {
    // Three states matter here: no stored settings, music off and music on. The first must behave
    // like off, which is what value_or(false) expects below.
    for (std::optional<bool> music : {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
        SCOPED_TRACE(music ? (*music ? "on" : "off") : "no settings");
        GameFixture fixture;
        fixture.music = music;
        fixture.Make();
        ASSERT_NE(Game::Sound(), nullptr);
        fixture.Frames(LOAD_FRAMES);
        ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
        // No sound assets exist here, so a started track shows as the clip it could not load.
        EXPECT_EQ(fixture.Logged("ms_level_music"), music.value_or(false));
    }
}

TEST_F(GameLoad, TheNetworkIsNotAvailableWhileTheApplicationIsInTheBackground) {
    Make();
    Frames(LOAD_FRAMES);
    ASSERT_NE(Game::GameReloader(), nullptr);
    EXPECT_TRUE(Game::Network().IsOnlineAvailable(true));
    // The pause callback is called directly to stand for the application going to the background.
    // The second call, with false, must undo it completely.
    Game::GameReloader()->OnApplicationPause(true);
    EXPECT_FALSE(Game::Network().IsOnlineAvailable(true));
    EXPECT_TRUE(Game::Network().IsOnlineAvailable(false)) << "only the checks that ask for the foreground";
    Game::GameReloader()->OnApplicationPause(false);
    EXPECT_TRUE(Game::Network().IsOnlineAvailable(true));
}

TEST_F(GameLoad, PreloaderProgressNeverGoesDown) {
    Make();
    // The first sample is taken before any frame, so the list ends up with 151 values and the
    // starting progress is part of the order check.
    std::vector<int> seen{Game::Preloader()->Progress()};
    for (int i = 0; i < LOAD_FRAMES; ++i) {
        // Frames are run one at a time because a single large step would show only the final value
        // and miss a drop in between.
        Frames(1);
        seen.push_back(Game::Preloader()->Progress());
    }
    // is_sorted accepts equal neighbours, so progress may stand still for many frames but may not
    // fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Each mark must be the exact value at the end of at least one frame. A jump from 10 straight
    // to 40 would keep the order but fail here for 20.
    for (int mark : {10, 20, 40, 60, 100}) EXPECT_NE(std::count(seen.begin(), seen.end(), mark), 0) << mark;
    EXPECT_EQ(seen.back(), 100);
}

// A session-key or version error stops the chain at its next check: no later progress
// log, no completion, the loaded flag stays off.
TEST_F(GameLoad, SessionKeyErrorStopsTheChainAtTheNextCheck) {
    // raisedDuring picks the hook that raises the error, and lastLog is the last progress entry
    // expected after it.
    struct Case {
        const char* raisedDuring;
        const char* lastLog;
    };
    // The three cases hit the chain early, in the middle and near its end: 2, 6 and 9 of the 10
    // steps are expected. In the first, "init analytics end" is already missing, so the check
    // comes before that log.
    for (const Case c : {Case{"analytics", "init analytics start"}, Case{"user info", "user info start"},
                         Case{"consent", "init mobile start"}}) {
        SCOPED_TRACE(c.raisedDuring);
        GameFixture f;
        const std::string during = c.raisedDuring;
        // The hook raises the error but gives no answer of its own, so the user-info request isn't
        // rejected here. The chain has to stop because of the error and not because of a failed
        // request.
        f.onRequest = [during](game::AbstractOperation& op) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
            if (during == "user info" && dynamic_cast<game::UserInfoOperation*>(&op)) Game::OnBadUid();
            return std::nullopt;
        };
        // The service factories have to be replaced before Make builds the central object, so both
        // happen in this lambda, which is called on the spot. The explicit Game& return type
        // matters: with a deduced type the lambda would return by value.
        Game& game = [&]() -> Game& {
            if (during == "analytics") {
                f.Services.Mobile = [] {
                    // Held as the fake's own type first, since the callback can't be set through
                    // the interface pointer that the factory returns.
                    auto mobile = std::make_unique<game::test::PlatformMobileFake>();
                    mobile->onAnalytics = [] { Game::OnBadUid(); };
                    return std::unique_ptr<game::IPlatformMobile>(std::move(mobile));
                };
            }
            if (during == "consent") {
                f.Services.Windows = [](engine::GameObject* holder) {
                    auto windows = std::make_unique<game::test::WindowsControllerFake>(holder);
                    windows->onGdpr = [] { Game::OnBadUid(); };
                    return std::unique_ptr<game::IWindowsController>(std::move(windows));
                };
            }
            return f.Make();
        }();
        f.Frames(LOAD_FRAMES);

        EXPECT_EQ(f.Provider->progress, Prefix(LOAD_STEPS, c.lastLog));
        EXPECT_FALSE(game.IsLoaded.Value());
        // The promise is neither resolved nor rejected after such an error, so code waiting for
        // the load simply keeps waiting.
        EXPECT_TRUE(game.GameLoadingPromise.IsPending());
        EXPECT_FALSE(Has(f.Provider->events, "gl"));
        EXPECT_TRUE(f.Logged("SSK Error"));
        EXPECT_TRUE(Game::Preloader()->GetGameObject().ActiveSelf()) << "the preloader stays";
    }
}

TEST_F(GameLoad, AFailedUserInfoRequestEndsTheLoad) {
    onRequest = [](game::AbstractOperation& op) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        // The cast singles out one request type; the others get nullopt and the load proceeds
        // normally up to this point.
        if (dynamic_cast<game::UserInfoOperation*>(&op))
            return game::test::ServiceProviderRecorder::Answer::Rejected(std::runtime_error("InternetReachability NotReachable"));
        return std::nullopt;
    };
    Game& game = Make();
    Frames(LOAD_FRAMES);

    // The step is logged before its request is answered, so "user info start" is still present
    // although the request failed.
    EXPECT_EQ(Provider->progress, Prefix(LOAD_STEPS, "user info start"));
    EXPECT_FALSE(game.IsLoaded.Value());
    // User initialisation depends on the answer, so a rejected request must leave the user
    // untouched.
    EXPECT_FALSE(Has(*Calls, "user init"));
    EXPECT_TRUE(Logged("[DataLoaderMobile] InternetReachability NotReachable"));
}

TEST_F(GameLoad, VersionErrorDuringLoadShowsThePreloadersMessageAndNoWindow) {
    onRequest = [](game::AbstractOperation& op) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        // The error is raised while the request is being handled, which guarantees that the load
        // is still running when it arrives.
        if (dynamic_cast<game::UserInfoOperation*>(&op)) Game::OnVersionError();
        return std::nullopt;
    };
    Game& game = Make();
    Frames(LOAD_FRAMES);

    game::PreloaderScreen* preloader = Game::Preloader();
    EXPECT_TRUE(preloader->messageContainer->ActiveSelf());
    EXPECT_TRUE(preloader->updateBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(preloader->ProgressBar->GetGameObject().ActiveSelf());
    EXPECT_EQ(Windows->forcedUpdates, 0);
    EXPECT_FALSE(game.IsLoaded.Value());
    EXPECT_TRUE(Logged("!!!WRONG MOBILE VERSION!!!"));
}

TEST_F(GameLoad, VersionErrorAfterLoadOpensTheForcedUpdateWindowOnceAndHidesTheSessionError) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(game.IsLoaded.Value());

    // The order matters. The first version error sets the flag that WasSskError reads, and the
    // repeated call and the session error then find it set and open nothing.
    Game::OnVersionError();
    Game::OnVersionError();
    Game::OnSskError();

    EXPECT_EQ(Windows->forcedUpdates, 1);
    EXPECT_TRUE(Windows->infos.empty()) << "the shared flag was already set";
    EXPECT_TRUE(game.WasSskError());
}

TEST_F(GameLoad, SessionErrorOnlyLogsWhileLoadingAndAfterLoadQuitsWhenItsWindowCloses) {
    Game& game = Make();
    // No frame has run since Make, so the load is still in progress. The flag must stay off here,
    // or the session error raised after the load would no longer open its window.
    Game::OnSskError();
    EXPECT_FALSE(game.WasSskError()) << "only the warning while loading";
    EXPECT_TRUE(Logged("!!!WRONG SESSION KEY!!!"));
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(game.IsLoaded.Value());

    Game::OnSskError();
    // The repeated error must not add a second window, hence the exact count of one below.
    Game::OnSskError();
    ASSERT_EQ(Windows->infos.size(), 1u);
    EXPECT_EQ(Windows->infos[0].Text, Game::Localize("second_game_copy"));
    EXPECT_EQ(Windows->infos[0].Text.find('@'), std::string::npos) << "a built-in text, not the missing key";
    EXPECT_FALSE(Windows->infos[0].CanClose);
    EXPECT_EQ(quits, 0);
    // The fake window closes only when the test resolves this promise, which separates showing the
    // message from quitting: quits is 0 before and 1 after.
    Windows->infoClosed.Resolve();
    EXPECT_EQ(quits, 1);
}

TEST_F(GameLoad, AMapLoadFailureStillReleasesTheFadeOutLockAndKeepsThePreloader) {
    Services.MapLoader = [this](game::GameServices::CurrentMapProperty& map) -> std::unique_ptr<game::IMapLoader> {
        auto loader = std::make_unique<game::test::MapLoaderFake>(map);
        loader->fail = true;
        // Maps is a plain pointer to a loader that the returned unique_ptr owns, so it must not be
        // used once that owner has released it.
        Maps = loader.get();
        return loader;
    };
    Game& game = Make();
    Game::Locker()->Lock(Game::FADEOUT_LOCK);  // as if a fade of an earlier load were cut short
    Frames(LOAD_FRAMES);

    // The loaded flag doesn't depend on the map: it is on even though the map failed, while the
    // later "game_enter" event is missing.
    EXPECT_TRUE(game.IsLoaded.Value());
    EXPECT_FALSE(Game::Locker()->IsLockedByKey(Game::FADEOUT_LOCK));
    EXPECT_TRUE(Game::Preloader()->GetGameObject().ActiveSelf()) << "the fade-out was skipped";
    EXPECT_FALSE(Has(Provider->events, "game_enter"));
    EXPECT_TRUE(Logged("map failed"));
}

TEST_F(GameLoad, TheFadeOutHoldsItsLockUntilThePreloaderIsGone) {
    Make();
    bool heldDuringFade = false;
    for (int i = 0; i < LOAD_FRAMES; ++i) {
        Frames(1);
        // Both conditions must hold in the same frame, and one such frame is enough. After the
        // full run the lock is already released, so the overlap can only be caught by looking
        // frame by frame.
        heldDuringFade |= Game::Locker()->IsLockedByKey(Game::FADEOUT_LOCK) && Game::Preloader()->GetGameObject().ActiveSelf();
    }
    EXPECT_TRUE(heldDuringFade);
    EXPECT_TRUE(Game::Locker()->GetAllLocks().empty());
}

TEST_F(GameLoad, QuitSavesAndWritesTheLocalProfileAtOnce) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    // Drops the calls of the load, so that index 0 below is the first call made by quitting.
    Calls->clear();

    // No frames run after this call, so saving, flushing and freeing the user must all finish
    // inside it. The save comes before the flush so that the written profile contains it, and the
    // user is freed last.
    game.OnApplicationQuit();

    // Stops the test here if there are too few calls, because the lines below index the list
    // directly.
    ASSERT_GE(Calls->size(), 3u);
    EXPECT_NE((*Calls)[0].find("SaveDataOperation"), std::string::npos) << (*Calls)[0];
    EXPECT_EQ((*Calls)[1], "flush");
    EXPECT_EQ((*Calls)[2], "user free");
    EXPECT_FALSE(Game::Alive);
    EXPECT_EQ(Game::User(), nullptr);
}

// A new load started while one is pending keeps the loading promise: its waiters see
// the completion, and the superseded chain stops without a report.
TEST_F(GameLoad, ALoadReplacedWhileRunningKeepsItsWaitersAndStopsQuietly) {
    Game& game = Make();
    foundation::Promise<void> waiter = game.GameLoadingPromise;
    ASSERT_TRUE(waiter.IsPending());

    game.OnStartReload();
    // Starts the second load before any frame has run, so the first chain is replaced while still
    // pending.
    game.StartLoad(true, false, false);
    Frames(LOAD_FRAMES);

    EXPECT_TRUE(waiter.IsResolved());
    // Two loads were started but only one finished, so the count follows completed loads and not
    // starts.
    EXPECT_EQ(game.LoadCount(), 1);
    EXPECT_EQ(LoggedErrors(), 0);
    EXPECT_FALSE(Logged("Promise Exception"));
}

TEST_F(GameLoad, AReloadKeepsTheNetworkAndPlatformAndRenewsTheRest) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    // These pointers are kept only to compare identity after the reload. They must not be
    // dereferenced then, as the objects behind the renewed ones may be gone.
    game::GameNetwork* network = &Game::Network();
    game::IPlatformMobile* mobile = &Game::Mobile();
    game::StaticData* data = &Game::Static();
    game::IUserData* user = Game::User();
    game::IServiceProvider* provider = Game::ServiceProvider();

    game.OnStartReload();
    game.StartLoad(true, true, false);
    Frames(LOAD_FRAMES);

    EXPECT_TRUE(game.IsLoaded.Value());
    EXPECT_EQ(&Game::Network(), network);
    EXPECT_EQ(&Game::Mobile(), mobile);
    EXPECT_NE(&Game::Static(), data);
    EXPECT_NE(Game::User(), user);
    EXPECT_NE(Game::ServiceProvider(), provider);
    // One provider for the first load and one for the reload.
    EXPECT_EQ(providersMade, 2);
}

TEST_F(GameLoad, DebugConsoleSwitchActsOnlyForATesterInAPlayerBuild) {
    for (bool isTester : {false, true}) {
        SCOPED_TRACE(isTester);
        GameFixture f;
        f.tester = isTester;
        Game& game = f.Make();
        f.Frames(LOAD_FRAMES);
        game.SetIsDebugConsole(true);
        EXPECT_EQ(game.IsDebugConsole(), isTester);
        // The warning must appear exactly when the switch is refused: for a non-tester it is
        // logged and the console stays off, for a tester neither happens.
        EXPECT_EQ(f.Logged("debug console switch ignored"), !isTester);
    }
}

TEST_F(GameLoad, ExecuteOnMainThreadRunsAtOnceOnTheMainThreadAndQueuesOthers) {
    Make();
    std::vector<int> ran;
    Game::ExecuteOnMainThread([&] { ran.push_back(1); });
    EXPECT_EQ(ran, std::vector<int>{1});
    std::thread other([&] { Game::ExecuteOnMainThread([&] { ran.push_back(2); }); });
    // Joining first ensures that the call from the other thread has returned before ran is read,
    // so an unchanged list means the action was queued and not merely late.
    other.join();
    EXPECT_EQ(ran, std::vector<int>{1});
    // Queued actions run on the main thread as frames advance, so 2 is appended after 1 here.
    Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(GameLoad, AScreenChangeRaisesTheResizeEventOneFrameLater) {
    Game& game = Make();
    Frames(2);
    int raised = 0;
    auto token = game.OnScreenResize().Subscribe([&](const foundation::Unit&) { ++raised; });
    Screen->Set(800, 600, engine::ScreenOrientation::Portrait);  // orientation alone
    Frames(1);
    // The first frame after the change must stay silent; the event is due in the second.
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
    // Three more frames show that one change raises one event and isn't reported again.
    Frames(3);
    EXPECT_EQ(raised, 1);
    // The handler refers to the local counter, so the subscription is ended before that counter
    // goes out of scope.
    token.Dispose();
}

TEST_F(GameLoad, SocialBuildStopsOnAFailedStepInsteadOfCompleting) {
    // Selects the social chain, whose first progress entry is "get load start" where the other
    // chain logs "wait load start". It has to be set before Make.
    Services.SocialBuild = true;
    onRequest = [](game::AbstractOperation& op) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (dynamic_cast<game::LoadUserOperation*>(&op))
            return game::test::ServiceProviderRecorder::Answer::Rejected(std::runtime_error("load_profile failed"));
        return std::nullopt;
    };
    Game& game = Make();
    Frames(LOAD_FRAMES);

    EXPECT_FALSE(game.IsLoaded.Value());
    EXPECT_FALSE(Has(Provider->events, "gl"));
    EXPECT_TRUE(Logged("[DataLoaderSocial] load_profile failed"));
    EXPECT_EQ(Provider->progress.front(), "get load start");
}

// The whole in-process reload on the central object: teardown in order, the network and
// the platform survive, everything the chain makes is new, and a waiter of the loading
// promise sees the new load complete.
TEST_F(GameLoad, AReloadTearsDownInOrderAndItsWaitersSeeTheNewLoad) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(game.IsLoaded.Value());
    game::GameNetwork* network = &Game::Network();
    game::IPlatformMobile* mobile = &Game::Mobile();
    game::StaticData* data = &Game::Static();
    game::IUserData* user = Game::User();
    Calls->clear();

    foundation::Promise<void> reload = game::GameReloader::Reload(true, false);
    // Read after Reload has been called, so this is the promise of the new load. It is already
    // pending and the loaded flag already off before a single frame has run.
    foundation::Promise<void> waiter = game.GameLoadingPromise;
    EXPECT_TRUE(waiter.IsPending());
    EXPECT_FALSE(game.IsLoaded.Value());
    Frames(LOAD_FRAMES);

    EXPECT_TRUE(reload.IsResolved());
    EXPECT_TRUE(waiter.IsResolved());
    EXPECT_TRUE(game.IsLoaded.Value());
    EXPECT_EQ(game.LoadCount(), 2);
    std::vector<std::string> teardown;
    for (const std::string& c : *Calls) {
        // Everything recorded before the next provider is made counts as teardown. Requests are
        // left out, since only the order of the releasing calls is compared.
        if (c == "provider made") break;
        if (c.rfind("request", 0) != 0) teardown.push_back(c);
    }
    // The old provider writes the local profile before the next one reads it.
    EXPECT_EQ(teardown, (std::vector<std::string>{"notifications cleared", "close all [Reloader]", "hud free",
                                                  "user free", "social free", "ads destroy", "flush"}));
    EXPECT_EQ(&Game::Network(), network);
    EXPECT_EQ(&Game::Mobile(), mobile);
    EXPECT_NE(&Game::Static(), data);
    EXPECT_NE(Game::User(), user);
    // The list holds the steps once, not twice, so Provider now refers to the recorder made for
    // the second load.
    EXPECT_EQ(Provider->progress, LOAD_STEPS) << "the whole chain again";
    EXPECT_FALSE(Logged("Promise Exception"));
}

TEST_F(GameLoad, AReloadBeforeTheFirstLoadCompletedDoesNothing) {
    Game& game = Make();
    Calls->clear();
    // The refused reload returns a promise that is already resolved, so a caller waiting on it
    // isn't left hanging. The first load goes on undisturbed and is the one counted below.
    EXPECT_TRUE(game::GameReloader::Reload(true, true).IsResolved());
    Frames(LOAD_FRAMES);
    EXPECT_EQ(game.LoadCount(), 1);
    EXPECT_EQ(providersMade, 1);
}

// The application version (1.0.0 in the test build) against the server's required one,
// part by part: "1.1" is newer although its weighted number (1001) is below 1.0.0's.
TEST_F(GameLoad, TheRequiredVersionIsComparedPartByPart) {
    struct Case {
        const char* required;
        bool outdated;
    };
    // The first differing part decides: "2" is newer by its first part and "0.9.99" older despite
    // its 99. A shorter "1.0" isn't newer than 1.0.0, and "x.1", whose first part is no number,
    // must not lock the player out.
    for (const Case c : {Case{"1.0.1", true}, Case{"1.1", true}, Case{"2", true}, Case{"1.0.0", false},
                         Case{"1.0", false}, Case{"0.9.99", false}, Case{"x.1", false}}) {
        SCOPED_TRACE(c.required);
        GameFixture f;
        Game& game = f.Make();
        f.Frames(LOAD_FRAMES);
        game::BaseApiResponse answer;
        answer.Version = c.required;
        Game::ServerDataUpdater().Update(answer);
        // Version errors set the same flag as session errors, so it serves as the check here too.
        EXPECT_EQ(game.WasSskError(), c.outdated);
        EXPECT_EQ(f.Windows->forcedUpdates, c.outdated ? 1 : 0);
    }
}

TEST_F(GameLoad, AnotherCopysSessionKeyEndsTheGameWithoutLoggingTheKeys) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    Game::SessionKey = 4711;
    game::BaseApiResponse first;
    first.Ssk = 9876;
    first.Fstssk = 9876;  // a first key of this session: not another copy
    Game::ServerDataUpdater().Update(first);
    EXPECT_FALSE(game.WasSskError());

    game::BaseApiResponse other;
    // The same key as before, but without Fstssk. That missing field alone turns the answer into
    // one from another copy.
    other.Ssk = 9876;
    Game::ServerDataUpdater().Update(other);

    EXPECT_TRUE(game.WasSskError());
    ASSERT_EQ(Windows->infos.size(), 1u);
    EXPECT_TRUE(Logged("Game.SessionKey.Value = ***; response.Ssk = ***"));
    // Neither the received key nor the own one may reach the log; the line expected above shows
    // both as asterisks.
    EXPECT_FALSE(Logged("9876"));
    EXPECT_FALSE(Logged("4711"));
    // The key is static and would otherwise carry over into the next test.
    Game::SessionKey.reset();
}

namespace {

// Records what the game registers and shows, so a test can call a command by name as if it had
// been typed. Registering a name again replaces the earlier command.
class ConsoleFake final : public game::IDebugConsole {
public:
    void AddCommand(const std::string& name, const std::string&, Command command) override { commands[name] = command; }
    void RemoveCommand(const std::string& name) override { commands.erase(name); }
    void SetVisible(bool value) override { visible = value; }
    std::string Name() const override { return "IngameDebugConsole"; }

    std::map<std::string, Command> commands;
    // Empty until SetVisible is first called. An empty optional doesn't equal false, so comparing
    // with false also proves that the console was actually hidden.
    std::optional<bool> visible;
};

} // namespace

TEST_F(GameLoad, TheDebugConsoleIsShownByItsSwitchAndHiddenAtEveryLoadStart) {
    ConsoleFake console;  // outlives the central object, which unregisters from it
    GameFixture f;
    f.Services.Console = &console;
    f.tester = true;
    Game& game = f.Make();
    EXPECT_EQ(console.visible, false) << "hidden when the first load starts";
    f.Frames(LOAD_FRAMES);

    game.SetIsDebugConsole(true);
    EXPECT_EQ(console.visible, true);
    EXPECT_TRUE(f.Logged("DebugConsole updated false dc = IngameDebugConsole"));

    game.StartLoad(true, false, false);
    // Checked before any frame runs, so hiding must happen inside StartLoad itself.
    EXPECT_EQ(console.visible, false);
    EXPECT_FALSE(game.IsDebugConsole());
    f.Frames(LOAD_FRAMES);
    EXPECT_TRUE(game.IsLoaded.Value());
}

TEST_F(GameLoad, OnlyAnAnswerThatCarriesTheConsoleSwitchChangesIt) {
    ConsoleFake console;
    GameFixture f;
    f.Services.Console = &console;
    f.tester = true;
    Game& game = f.Make();
    f.Frames(LOAD_FRAMES);

    struct Case {
        const char* answer;
        bool shown;
    };
    // The cases build on each other within one game, so their order matters. The switch goes on,
    // an answer without it leaves it on, 0 turns it off, and an empty answer leaves it off.
    for (const Case c : {Case{R"({"debug_console":1})", true}, Case{R"({"fv":"1.0"})", true},
                         Case{R"({"debug_console":0})", false}, Case{"{}", false}}) {
        SCOPED_TRACE(c.answer);
        game::BaseApiResponse answer;
        // The answers are parsed from text so that a field that is absent stays distinguishable
        // from one sent as 0.
        ASSERT_TRUE(foundation::fields::Read(c.answer, answer));
        Game::ServerDataUpdater().Update(answer);
        EXPECT_EQ(game.IsDebugConsole(), c.shown);
        EXPECT_EQ(console.visible, c.shown);
    }
}

TEST_F(GameLoad, TheConsolesLangCommandOverridesTheLocaleAndReloads) {
    ConsoleFake console;
    GameFixture f;
    f.Services.Console = &console;
    Game& game = f.Make();
    f.Frames(LOAD_FRAMES);
    // Must hold before the lookup below, because operator[] on the map would insert an empty
    // command for an unknown name.
    ASSERT_EQ(console.commands.count("lang"), 1u);

    console.commands["lang"]({"de"});
    f.Frames(LOAD_FRAMES);

    EXPECT_EQ(game::GameLocalization::DEBUG_LOCALE_KEY, "de");
    EXPECT_EQ(f.providersMade, 2);
    EXPECT_TRUE(game.IsLoaded.Value());
    // The override is static, so leaving "de" in it would change the locale of later tests.
    game::GameLocalization::DEBUG_LOCALE_KEY.clear();
}

TEST_F(GameLoad, TheAudioListenerIsTheOneOnTheBootScenesMainCamera) {
    EXPECT_EQ(Game::AudioListener(), nullptr) << "no central object";
    // Make isn't used here: the scene brings the central object with it. Services and component
    // types must therefore be registered before the scene is loaded.
    Game::SetServices(Services);
    Game::RegisterComponents();
    std::string error;
    ASSERT_NE(Engine.LoadSceneNow("Boot", &error), nullptr) << error;
    Frames(1);
    ASSERT_NE(Game::Instance(), nullptr);
    engine::AudioListener* listener = Game::AudioListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetGameObject().Name(), "Main Camera");
    EXPECT_EQ(Game::AudioListener(), listener);

    Engine.Destroy(*listener);
    // The destroyed listener is checked after a frame has passed, and the accessor must then
    // return null and not the pointer it gave out before.
    Frames(1);
    EXPECT_EQ(Game::AudioListener(), nullptr) << "a destroyed listener is not handed out";
}

TEST_F(GameLoad, ThePreloaderShowsTheLoadedAndTheAskedGroupAfterTheStaticData) {
    struct Case {
        int asked;
        const char* shown;
    };
    // Group 3 has no files of its own and plays group 1's, whose settings name group 1.
    const Case cases[] = {{1, " (1/1)"}, {2, " (2/2)"}, {3, " (1/3)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        GameFixture f;
        // The asked group is stored in the preferences before Make, so that the load finds it. The
        // label shows the loaded group first and the asked one second.
        f.Engine.GetPrefs().SetInt("grp", c.asked);
        f.Make();
        f.Frames(LOAD_FRAMES);
        ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
        ASSERT_NE(Game::Preloader(), nullptr);
        ASSERT_NE(Game::Preloader()->version.Get(), nullptr);
        EXPECT_EQ(Game::Preloader()->version.Get()->GetText(), std::string(GAME_APP_VERSION) + c.shown);
    }
}

TEST_F(GameLoad, AnAnswerNamingARequiredGroupStoresItAndStillAppliesTheRest) {
    tester = true;
    Game& game = Make();
    Frames(LOAD_FRAMES);
    // The required group is derived from the loaded one, so it is sure to differ: with group 1
    // loaded, the answer asks for 5.
    const int loaded = Game::Static().Group();

    game::BaseApiResponse answer;
    answer.NeedGroup = loaded + 4;
    answer.DebugConsole = true;
    Game::ServerDataUpdater().Update(answer);

    EXPECT_EQ(Game::Static().Group(), loaded + 4);
    // The group is also written to the preferences under "grp", the key from which a load takes
    // the asked group.
    EXPECT_EQ(Engine.GetPrefs().GetInt("grp"), loaded + 4);
    EXPECT_TRUE(game.IsDebugConsole()) << "a group change drops nothing else of the answer";
}
