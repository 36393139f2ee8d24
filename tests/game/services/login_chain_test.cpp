#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "game/core/Game.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/services/MobileServiceProvider.h"
#include "support/game/GameFakes.h"

namespace game::test {
namespace {

/// The game with the real provider and player model, its server a loopback game server.
class LoginChainInGame : public ::testing::Test, public GameFixture {
public:
    LoginChainInGame() {
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<MobileServiceProvider>();
            Real = provider.get();
            return provider;
        };
        Services.UserData = []() -> std::shared_ptr<IUserData> { return std::make_shared<UserData>(); };
    }
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        Services.Server = server.BaseUrl();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }
    void TearDown() override {
        if (Game* game = Game::Instance()) game->OnApplicationQuit();
        server.Stop();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }

    /// Steps frames until `done` or 10 s of wall time.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const ReceivedRequest& r : server.Received())
            steps.push_back(r.endpoint == "api.php" ? r.action : r.endpoint);
        return steps;
    }
    std::size_t ChainRequests() const {
        std::size_t n = 0;
        for (const std::string& step : Steps())
            n += step == "reg_guest.php" || step == "get_profile.php" || step == "server" || step == "info_server";
        return n;
    }
    bool Connected() const { return Real && Real->OnConnect().IsResolved(); }

    GameTestServer server;
    MobileServiceProvider* Real = nullptr;
};

TEST_F(LoginChainInGame, AFirstStartRunsTheFourStepsInOrderThenTheLogDrainsInBatches) {
    server.SetDefault("api.php", "server", ScriptedAnswer::Json(R"({"logs_batch":2})"));
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Connected(); })) << ::testing::PrintToString(Steps());
    const std::vector<std::string> login = {"reg_guest.php", "get_profile.php", "server", "info_server"};
    std::vector<std::string> steps = Steps();
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 4), login);
    EXPECT_EQ(MobileServiceProvider::MaxLogsPerReq, 2);
    UserRegisterData* registration = UserData::Current()->RegisterData();
    ASSERT_TRUE(registration && registration->HasValidUid());

    // Everything played so far leaves in batches of the backend's size, none twice.
    ASSERT_TRUE(FramesUntil([&] { return Real->LogCount() == 0 && !Real->IsProcess(); }));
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
    Frames(static_cast<int>(5 / Dt));
    EXPECT_EQ(server.ReceivedCount(), 0u) << "no new attempt before ten seconds";
    ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
    EXPECT_EQ(Steps().front(), "reg_guest.php");
}

TEST_F(LoginChainInGame, ABadUidAtTheBackendStepEndsTheRetries) {
    server.SetDefault("api.php", "server", ScriptedAnswer::Error("bad uid"));
    Make();
    ASSERT_TRUE(FramesUntil([&] { return ChainRequests() >= 3; }));
    Frames(60);
    EXPECT_EQ(ChainRequests(), 3u);
    Frames(static_cast<int>(25 / Dt));
    EXPECT_EQ(ChainRequests(), 3u) << ::testing::PrintToString(Steps());
    EXPECT_FALSE(Logged("GetProfile skipped")) << "no attempt after the bad uid";
    EXPECT_FALSE(Connected());
}

} // namespace
} // namespace game::test
