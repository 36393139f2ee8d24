/*
 * Runs a loaded game through a reload and through a system pause, with HTTP answers that arrive
 * when the test lets them. The reload tests load the game with Make and Frames, point the provider
 * at a QueryManager of their own, go Online, leave a ping unanswered and call
 * GameReloader::Reload. How far the reload has come is read from its promise, the recorded Calls
 * and the load count. The manager and its HTTP client are locals, so the provider's pointer must
 * be set back to null before the test body ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/http/IHttpClient.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/Locker.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/net/GameNetwork.h"
#include "game/net/Operation.h"
#include "game/net/QueryManager.h"
#include "game/services/StaticDataUpdater.h"
#include "support/game/GameFakes.h"
#include "support/HttpClientHeld.h"

using game::Game;
using game::test::GameFixture;

namespace {

// Enough frames for the chain, its three frames, the closing chain's ten and the fade.
constexpr int LOAD_FRAMES = 150;

using ::test::HttpClientHeld;

// Carries no field of its own: Describe just forwards to the base request.
struct PingRequest : game::RequestRecord<PingRequest, game::BaseApiRequest> {
    PingRequest() : RequestRecord("ping") {}
    static void Describe(auto& d) { game::BaseApiRequest::Describe(d); }
};

// The request object is set on construction, so a new operation can go straight to RequestAny.
class PingOperation : public game::BaseApiOperation<PingRequest> {
public:
    PingOperation() { SetRequestObject(std::make_shared<PingRequest>()); }
};

bool Has(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

class GameReload : public ::testing::Test, public GameFixture {};

// The reload on the central object works on the provider's request manager: it waits for
// the answer already on its way, tears down, resets the manager and clears the locks.
TEST_F(GameReload, AReloadWaitsForTheAnswersThenTearsDownAndResetsTheRequestManager) {
    Game& game = Make();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(game.IsLoaded.Value());
    // Declared before the manager built on it, so it is destroyed after it.
    HttpClientHeld http;
    game::QueryManager manager(http, Game::Network());
    manager.SetServer("http://127.0.0.1:1/");
    Provider->queryManager = &manager;
    Game::Network().SetMode(game::GameMode::Online);
    // The held client keeps this transfer open until AnswerFirst, so the reload starts with an
    // answer still owed.
    auto inFlight = manager.RequestAny(std::make_shared<PingOperation>(), false);
    ASSERT_EQ(http.transfers.size(), 1u);
    // The lock and the checked group are left behind on purpose: the checks at the end show that
    // the reload cleared both.
    Game::Locker()->Lock("bankBuy");
    game::StaticDataUpdater::CheckedGroupsInCurrentSession = {3};
    // What the player models see when they are told to free themselves.
    auto seen = std::make_shared<std::vector<int>>();
    // Keyed by this and 1, so the same listener can be found again for removal without keeping the
    // delegate.
    game::EventController::AddListener(
        game::EventController::EventDelegate<game::GameEvents::DeleteDataOnGameReload>::Keyed(
            this, 1, [seen](const game::GameEvents::DeleteDataOnGameReload&) {
                game::PreloaderScreen* preloader = Game::Preloader();
                // -1 stands for a missing or hidden preloader, so a recorded 0 also proves that it
                // was on screen.
                seen->push_back(preloader && preloader->GetGameObject().ActiveSelf() ? preloader->Progress() : -1);
            }));
    // Drops the calls of the first load, so that a "close all" found later belongs to the reload.
    Calls->clear();

    foundation::Promise<void> reload = game::GameReloader::Reload(false, false);
    EXPECT_TRUE(manager.RequestAny(std::make_shared<PingOperation>(), false).IsRejected()) << "no new requests";
    // Frames alone must not move the reload on: no answer has come yet.
    Frames(10);
    EXPECT_FALSE(Has(*Calls, "close all [Reloader]")) << "the answer already sent is awaited";
    EXPECT_TRUE(reload.IsPending());

    http.AnswerFirst();
    Frames(LOAD_FRAMES);

    EXPECT_TRUE(inFlight.IsResolved());
    EXPECT_TRUE(reload.IsResolved());
    EXPECT_TRUE(game.IsLoaded.Value());
    // One load from the start of the test and one from the reload.
    EXPECT_EQ(game.LoadCount(), 2);
    EXPECT_TRUE(Has(*Calls, "close all [Reloader]"));
    EXPECT_EQ(*seen, (std::vector<int>{0})) << "raised once, behind the preloader reset to 0";
    EXPECT_TRUE(game::StaticDataUpdater::CheckedGroupsInCurrentSession.empty());
    EXPECT_FALSE(Game::Locker()->IsLockedByKey("bankBuy"));
    EXPECT_TRUE(manager.IsValid());
    manager.RequestAny(std::make_shared<PingOperation>(), false);
    // The answered ping has left the list and the refused one never entered it, so the one
    // transfer is the new ping.
    EXPECT_EQ(http.transfers.size(), 1u) << "the reset manager sends again";
    game::EventController::RemoveListener(
        game::EventController::EventDelegate<game::GameEvents::DeleteDataOnGameReload>::Keyed(this, 1, {}));
    Provider->queryManager = nullptr;
}

TEST_F(GameReload, AForcedReloadDoesNotWaitForTheAnswersAlreadySent) {
    Make();
    Frames(LOAD_FRAMES);
    HttpClientHeld http;
    game::QueryManager manager(http, Game::Network());
    manager.SetServer("http://127.0.0.1:1/");
    Provider->queryManager = &manager;
    Game::Network().SetMode(game::GameMode::Online);
    manager.RequestAny(std::make_shared<PingOperation>(), false);
    Calls->clear();

    foundation::Promise<void> reload = game::GameReloader::Reload(true, true);
    // The ping is never answered here, so the promise can resolve within these frames only if the
    // reload does not wait.
    Frames(LOAD_FRAMES);

    EXPECT_TRUE(reload.IsResolved());
    EXPECT_TRUE(Has(*Calls, "close all [Reloader]"));
    EXPECT_EQ(Game::Instance()->LoadCount(), 2);
    Provider->queryManager = nullptr;
}

// The system's pause reaches the reloader through the engine: the game saves and writes
// the local profile at once, and the return is handled three frames later.
TEST_F(GameReload, ThePauseOfTheApplicationReachesTheReloaderAndGameIsActive) {
    Make();
    Frames(LOAD_FRAMES);
    int focuses = 0;
    foundation::Disposable sub =
        Game::GameReloader()->ApplicationFocus().Subscribe([&focuses](const foundation::Unit&) { ++focuses; });
    Calls->clear();
    // Counted before the pause, because earlier steps may have saved logs too.
    const std::size_t logFiles = Game::GameLogger()->GetFileNamesSavedLogs().size();

    Engine.SetApplicationPaused(true);

    // No frame is run between the pause and these checks, so the saving has to happen inside the
    // pause call itself.
    EXPECT_FALSE(Game::IsActive());
    EXPECT_EQ(Game::GameLogger()->GetFileNamesSavedLogs().size(), logFiles + 1) << "the client log is saved";
    ASSERT_GE(Calls->size(), 2u);
    EXPECT_NE((*Calls)[0].find("SaveDataOperation"), std::string::npos) << (*Calls)[0];
    EXPECT_EQ((*Calls)[1], "flush");
    EXPECT_TRUE(Logged("[Reloader] ApplicationFocus = False"));

    Engine.SetApplicationPaused(false);
    EXPECT_TRUE(Game::IsActive());
    // The game is active again at once, but the focus subscribers hear of it only after this
    // delay.
    Frames(game::GameReloader::RESUME_DELAY_FRAMES);
    EXPECT_EQ(focuses, 1);
    sub.Dispose();
}
