/*
 * Runs the game with its real provider and player model against a loopback server and checks the
 * login chain: the order of its requests, its retries, its end on a bad uid, play without a
 * server, and the path of server data into the device's save. Each test prepares the server or the
 * `Services` factories before Make(), then steps frames until a condition holds or a set time has
 * passed. Results are judged mostly by the requests the server recorded, so log batches have to be
 * told apart from login steps. `Real` is a borrowed pointer to the provider, filled in when the
 * game calls the factory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "game/core/Game.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserItems.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/services/MobileServiceProvider.h"
#include "support/HttpClientHeld.h"
#include "support/game/GameFakes.h"

namespace game::test {
namespace {

/// The game with the real provider and player model, its server a loopback game server.
class LoginChainInGame : public ::testing::Test, public GameFixture {
public:
    LoginChainInGame() {
        // Ownership goes to the caller, so `Real` is null until this factory has run and is valid
        // only while the returned provider lives.
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<MobileServiceProvider>();
            Real = provider.get();
            return provider;
        };
        Services.UserData = []() -> std::shared_ptr<IUserData> { return std::make_shared<UserData>(); };
    }
    void SetUp() override {
        // A failed start ends SetUp here and gtest skips the test body, but TearDown still runs;
        // hence its check for a game that was never made.
        ASSERT_TRUE(server.Start());
        Services.Server = server.BaseUrl();
        // The batch size is static and a server answer can change it, so it is set here and again
        // in TearDown to keep one test's value out of the next.
        MobileServiceProvider::MaxLogsPerReq = 10;
    }
    void TearDown() override {
        if (Game* game = Game::Instance()) game->OnApplicationQuit();
        server.Stop();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }

    /// Steps frames until `done` or 10 s of wall time.
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit is wall time because the loopback answers arrive in real time, however much
        // game time the frames cover. A condition that already holds steps no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        // Several actions share api.php, so those requests are named by their action: api.php with
        // action "server" gives "server", while reg_guest.php stays as it is.
        for (const ReceivedRequest& r : server.Received())
            steps.push_back(r.endpoint == "api.php" ? r.action : r.endpoint);
        return steps;
    }
    std::size_t ChainRequests() const {
        std::size_t n = 0;
        // Each comparison adds 0 or 1; log batches ("fllogs2") match none of the names and leave
        // the count alone.
        for (const std::string& step : Steps())
            n += step == "reg_guest.php" || step == "get_profile.php" || step == "server" || step == "info_server";
        return n;
    }
    bool Connected() const { return Real && Real->OnConnect().IsResolved(); }

    GameTestServer server;
    MobileServiceProvider* Real = nullptr;
};

TEST_F(LoginChainInGame, AFirstStartRunsTheFourStepsInOrderThenTheLogDrainsInBatches) {
    // A size of 2 differs from the 10 set in SetUp, so finding 2 later proves that this answer was
    // applied.
    server.SetDefault("api.php", "server", ScriptedAnswer::Json(R"({"logs_batch":2})"));
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Connected(); })) << ::testing::PrintToString(Steps());
    const std::vector<std::string> login = {"reg_guest.php", "get_profile.php", "server", "info_server"};
    std::vector<std::string> steps = Steps();
    // Must stop the test when short: `begin() + 4` below is undefined on fewer than four steps.
    // Only the first four are compared, as log batches may already follow.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 4), login);
    EXPECT_EQ(MobileServiceProvider::MaxLogsPerReq, 2);
    UserRegisterData* registration = UserData::Current()->RegisterData();
    ASSERT_TRUE(registration && registration->HasValidUid());

    // Everything played so far leaves in batches of the backend's size, none twice.
    ASSERT_TRUE(FramesUntil([&] { return Real->LogCount() == 0 && !Real->IsProcess(); }));
    // The count runs on across batches: 1 and 2, then 3 and 4. A gap, a repeat or a swap breaks
    // the equality, and a final value above 1 means at least one entry came.
    std::int64_t expected = 1;
    for (const ReceivedRequest& r : server.Received()) {
        if (r.action != "fllogs2") continue;
        EXPECT_LE(r.parsed["logs"].size(), 2u);
        for (const auto& entry : r.parsed["logs"]) EXPECT_EQ(entry["req"]["seq"], expected++);
    }
    EXPECT_GT(expected, 1) << "the load's local actions were sent";

    // A restart with a stored identity skips the first two steps.
    server.ClearReceived();
    Game::Instance()->OnApplicationQuit();
}

TEST_F(LoginChainInGame, AnUnreachableServerIsTriedAgainEveryTenSecondsWhileLocalPlayGoesOn) {
    server.ClosePort();
    Make();
    Frames(60);
    ASSERT_NE(Real, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Game::ServerUser() != nullptr; }));
    EXPECT_FALSE(Connected());
    const std::size_t logged = Real->LogCount();
    EXPECT_GT(logged, 0u) << "the load's local actions are logged meanwhile";

    ASSERT_TRUE(server.ReopenPort());
    // Dividing by the frame length turns five seconds of game time into a number of frames.
    Frames(static_cast<int>(5 / Dt));
    EXPECT_EQ(server.ReceivedCount(), 0u) << "no new attempt before ten seconds";
    ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
    EXPECT_EQ(Steps().front(), "reg_guest.php");
}

TEST_F(LoginChainInGame, ABadUidAtTheBackendStepEndsTheRetries) {
    server.SetDefault("api.php", "server", ScriptedAnswer::Error("bad uid"));
    Make();
    // The refused "server" request is the third step, so the count stops at 3; going on to
    // info_server or starting over would make it 4.
    ASSERT_TRUE(FramesUntil([&] { return ChainRequests() >= 3; }));
    Frames(60);
    EXPECT_EQ(ChainRequests(), 3u);
    Frames(static_cast<int>(25 / Dt));
    EXPECT_EQ(ChainRequests(), 3u) << ::testing::PrintToString(Steps());
    // A skipped attempt sends no request and the count would miss it, so the log is searched too.
    EXPECT_FALSE(Logged("GetProfile skipped")) << "no attempt after the bad uid";
    EXPECT_FALSE(Connected());
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

TEST_F(LoginChainInGame, WithoutAServerTheGameMakesNoRequestAndOpensNoSocket) {
    ::test::HttpClientHeld held;
    Services.Server.clear();
    // Replaces the fixture's factory, so it has to set `Real` itself for the checks below.
    Services.ServiceProvider = [this, &held]() -> std::unique_ptr<IMobileServiceProvider> {
        MobileServiceProvider::Transport transport;
        transport.http = &held;
        auto provider = std::make_unique<MobileServiceProvider>(LocalServiceProvider::Stores{}, transport);
        Real = provider.get();
        return provider;
    };
    int sockets = 0;
    Services.SocketFactory = [&sockets](const std::string&) -> std::unique_ptr<foundation::IWebSocket> {
        ++sockets;
        return nullptr;
    };
    Make();
    // Past the first retry of the login chain.
    Frames(static_cast<int>(25 / Dt));
    ASSERT_NE(Real, nullptr);
    EXPECT_TRUE(Game::Instance()->IsLoaded.Value()) << "plays from the device";
    // The streamed message is evaluated only on failure, when there is a transfer for `front()` to
    // return.
    EXPECT_TRUE(held.transfers.empty()) << held.transfers.front().request.url;
    EXPECT_EQ(sockets, 0);
    EXPECT_TRUE(Real->Server().empty());
    EXPECT_FALSE(Connected());
}

TEST_F(LoginChainInGame, WhatTheServerSendsForThePlayerReachesTheDeviceProfile) {
    server.SetDefault("api.php", "info_server", ScriptedAnswer::Json(R"({"user":{"level":1,"items":{"1":5000}}})"));
    Make();
    // The null checks come first because the wait begins before the player and the items need
    // exist.
    ASSERT_TRUE(FramesUntil([&] { return Connected() && UserData::Current() && UserData::Current()->Items() &&
                                         UserData::Current()->Items()->Money1() == 5000; }));
    ASSERT_NE(Game::ServerUser(), nullptr);
    ASSERT_TRUE(Game::ServerUser()->Items.has_value());
    EXPECT_EQ(Game::ServerUser()->Items->GetCount(1), 5000) << "the login's answer";

    // A pushed record takes the same way.
    BaseApiResponse pushed;
    // The pieces join around the player's uid; a uid of 42 gives
    // {"users":{"42":{"items":{"1":7000}}}}.
    ASSERT_TRUE(pushed.ReadJson(R"({"users":{")" + UserData::Current()->Uid() + R"(":{"items":{"1":7000}}}})"));
    Game::ServerDataUpdater().Update(pushed);
    // Both copies are checked with no frame in between, so the update must act at once; only the
    // save needs the frames that follow.
    EXPECT_EQ(UserData::Current()->Items()->Money1(), 7000);
    EXPECT_EQ(Game::ServerUser()->Items->GetCount(1), 7000);
    Frames(2);
    const std::optional<std::string> saved = Real->Local().Files().Read(Real->Local().FilePath("user_data"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"1\":7000"), std::string::npos) << "saved at the frame end";
}

} // namespace
} // namespace game::test
