/*
 * Starts the game with the real mobile provider, no server and an empty data directory, and checks
 * that the load creates and saves a local user while a server action is refused with a dialog. A
 * separate test, which needs no game, checks that an answer's message is kept out of the log both
 * as raw text and as a parsed answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/Game.h"
#include "game/net/NetExceptions.h"
#include "game/net/RequestSigning.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/MobileServiceProvider.h"
#include "support/game/GameFakes.h"

namespace game::test {
namespace {

/// The game loaded with the real provider on an empty data directory.
class MobileProviderInGame : public ::testing::Test, public GameFixture {
public:
    MobileProviderInGame() {
        // The factory has to be in place before Make builds the game. It hands over ownership and
        // keeps a plain pointer in Real, which stays null until the factory has run.
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<MobileServiceProvider>();
            Real = provider.get();
            return provider;
        };
    }
    MobileServiceProvider* Real = nullptr;
};

TEST_F(MobileProviderInGame, AFreshDevicePlaysLocallyAndRefusesServerActionsWithTheDialog) {
    Make();
    Frames(360);  // the start waits three seconds for fresh static data without a server
    ASSERT_NE(Real, nullptr);
    ServerUser* local = Game::ServerUser();
    ASSERT_NE(local, nullptr) << "the load's \"info\" made the user on the device";
    EXPECT_EQ(local->Level, std::optional<std::int32_t>(1));
    ASSERT_TRUE(local->Maps);
    EXPECT_EQ(local->Maps->Current, std::optional<std::int32_t>(1));
    EXPECT_GT(local->RegisterTime, 0);
    EXPECT_TRUE(DataDir.Path().size() && Engine.GetFiles().Exists(DataDir / "user_data.json"));

    // Both counts are taken after the load, which may add logs and dialogs of its own; the refusal
    // must add one dialog and no log entry.
    const std::size_t logged = Real->Logs().size();
    const std::size_t dialogs = Windows->infos.size();
    auto server = Game::ServiceProvider()->RequestAny(std::make_shared<ServerUserInfoOperation>(false), true);
    ASSERT_TRUE(server.IsRejected());
    EXPECT_THROW(std::rethrow_exception(server.Error()), NoInternetException);
    ASSERT_EQ(Windows->infos.size(), dialogs + 1);
    EXPECT_EQ(Windows->infos.back().Title, Game::Localize("no connection"));
    EXPECT_FALSE(Windows->infos.back().ShowCloseButton);
    EXPECT_EQ(Real->Logs().size(), logged) << "a refused server action is not logged";
}

TEST(ServerMessageLogForm, TheMessageNeverReachesALogLine) {
    const std::string answer = R"({"message":"/forcechangeuid 77 key77","users":{"1":{"info":{"fn":"A"}}}})";
    EXPECT_EQ(RequestSigning::RedactForLog(answer).find("key77"), std::string::npos);
    BaseApiResponse parsed;
    ASSERT_TRUE(parsed.ReadJson(answer));
    EXPECT_TRUE(parsed.ToJson({.forLog = true})["message"].is_null());
}

} // namespace
} // namespace game::test
