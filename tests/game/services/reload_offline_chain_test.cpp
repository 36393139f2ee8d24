#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <memory>

#include "game/core/GameReloader.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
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

// The quit save was not logged, yet it cleared the units caught since the last save: the
// profile counted them and the server never heard of them.
TEST_F(ReloadDuringAnOfflineChain, TheQuitSaveIsLoggedWithTheUnitsCaughtSinceTheLastSave) {
    ASSERT_TRUE(StartServer());
    server.ClosePort();
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    Frames(2);
    CharacterDeliveryComponent::LAST_CONSUME_UNITS = {{5, 2}};
    Game::Instance()->OnApplicationQuit();
    EXPECT_TRUE(CharacterDeliveryComponent::LAST_CONSUME_UNITS.empty());
    const std::vector<foundation::fields::Json> logs = Real->Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()["req"]["action"], "save_data");
    EXPECT_EQ(logs.back()["req"]["units"], foundation::fields::Json::parse(R"({"5":2})"));
    // On disk already: the quit has no frame end after it.
    std::stringstream written;
    written << std::ifstream(DataDir / "logs.json.journal").rdbuf();
    const std::string last = written.str().substr(written.str().rfind('\n', written.str().size() - 2) + 1);
    EXPECT_NE(last.find(R"("action":"save_data")"), std::string::npos) << last;
    EXPECT_NE(last.find(R"("units":{"5":2})"), std::string::npos) << last;
}

} // namespace
} // namespace game::test
