#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/core/GameReloader.h"
#include "game/net/operations/ProfileOperations.h"
#include "support/game/LoopbackGameFixture.h"

namespace game::test {
namespace {

class ReloadDuringAnOfflineChain : public ::testing::Test, public LoopbackGameFixture {};

// A refresh asked for while the old provider could not connect must not keep the one
// refresh at a time busy once a reload brought a provider that does.
TEST_F(ReloadDuringAnOfflineChain, TheUserInfoRefreshStillGoesOnceTheNewProviderConnects) {
    ASSERT_TRUE(StartServer());
    server.ClosePort();
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    ASSERT_NE(Game::GameReloader(), nullptr);
    Game::GameReloader()->GetServerUserInfo();  // waits on a chain that cannot connect

    GameReloader::Reload(false, false);
    ASSERT_TRUE(FramesUntil([&] { return realProvidersMade == 2 && Game::Instance()->LoadCount() >= 2; }, 30));
    ASSERT_TRUE(server.ReopenPort());
    ASSERT_TRUE(FramesUntil([&] { return Connected(); }, 30)) << ::testing::PrintToString(Steps());
    Frames(10);

    server.ClearReceived();
    Game::GameReloader()->GetServerUserInfo();
    ASSERT_TRUE(FramesUntil([&] { return Count("info_server") == 1; })) << ::testing::PrintToString(Steps());
    const auto received = server.Received();
    for (const ReceivedRequest& r : received) {
        if (r.action == "info_server") {
            EXPECT_EQ(r.parsed["relogin"], true);
        }
    }
}

// An action after quit is not logged, so it must not take a number either: the next
// start would leave a gap in what the server receives.
TEST_F(ReloadDuringAnOfflineChain, AnActionAfterQuitTakesNoSequenceNumber) {
    ASSERT_TRUE(StartServer());
    server.ClosePort();
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    auto act = [] {
        Game::ServiceProvider()->RequestAny(
            std::make_shared<SettingsSetOperation>(std::map<std::string, foundation::fields::Json>{{"k", 1}}), true);
    };
    act();
    const std::int64_t before = Real->Logs().back()["req"]["seq"].get<std::int64_t>();
    Game::Alive = false;
    act();
    Game::Alive = true;
    act();
    EXPECT_EQ(Real->Logs().back()["req"]["seq"].get<std::int64_t>(), before + 1);
}

} // namespace
} // namespace game::test
