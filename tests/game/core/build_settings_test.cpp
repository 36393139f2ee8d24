/*
 * Checks how the build flavour is chosen and what depends on it. BuildSettings reads an asset set
 * through SetInstance, or the configured build values if there is none, and GameConsts derives its
 * entry points from the result. The asset is process-wide state, so the fixture installs its own
 * and removes it after each test. The last tests cover the local developer key file and the
 * made-up start data for local runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BuildConfig.h"
#include "game/core/BuildSettings.h"
#include "game/core/GameConsts.h"
#include "game/core/LocalSocialSettings.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

/// Puts a flavour asset in place for one test and takes it out again.
class FlavourTest : public ::testing::Test {
protected:
    // Only a pointer to the member is handed over, so TearDown must withdraw it before the fixture
    // and its asset are destroyed.
    void SetUp() override { BuildSettings::SetInstance(&asset); }
    void TearDown() override { BuildSettings::SetInstance(nullptr); }
    BuildSettings asset;
};

TEST(BuildSettings, ANewAssetIsAReleasePlayerBuildOfModelGroup99) {
    BuildSettings fresh;
    EXPECT_EQ(fresh.serverType, ServerTypeEnum::Release);
    EXPECT_EQ(fresh.gameType, GameTypeEnum::Game);
    EXPECT_EQ(fresh.modelGroup, 99);
    EXPECT_FALSE(fresh.isUsingObb);
    EXPECT_TRUE(fresh.sendMailOnBuildSuccess);
}

TEST(BuildSettings, WithoutAnAssetTheConfiguredFlavourIsUsed) {
    // States the precondition outright, so that the fallback is tested whatever ran before.
    BuildSettings::SetInstance(nullptr);
    const auto configured = BuildSettings::FromBuildConfig();
    EXPECT_EQ(BuildSettings::ServerType(), configured.serverType);
    EXPECT_EQ(BuildSettings::IsTest(), std::string_view(GAME_SERVER_TYPE_NAME) == "Test");
    EXPECT_EQ(BuildSettings::IsEditor(), std::string_view(GAME_TYPE_NAME) == "Editor");
    EXPECT_EQ(BuildSettings::ModelGroup(), GAME_MODEL_GROUP);
}

// The static setters write through to the installed asset, and the static getters read the same
// object back.
TEST_F(FlavourTest, AccessorsReadAndWriteTheAssetInUse) {
    BuildSettings::SetServerType(ServerTypeEnum::Test);
    BuildSettings::SetGameType(GameTypeEnum::Editor);
    BuildSettings::SetIsUsingObb(true);
    EXPECT_EQ(asset.serverType, ServerTypeEnum::Test);
    EXPECT_TRUE(asset.isUsingObb);
    EXPECT_TRUE(BuildSettings::IsTest());
    EXPECT_FALSE(BuildSettings::IsRelease());
    EXPECT_TRUE(BuildSettings::IsEditor());
}

TEST_F(FlavourTest, ServerEntryPointFollowsTheFlavour) {
    struct Case {
        ServerTypeEnum type;
        std::string expected;
    };
    // The value 3 lies outside the two named server types and stands for an unknown flavour: its
    // entry point and app id are both empty, with no fallback to either server.
    const Case cases[] = {{ServerTypeEnum::Release, GAME_RELEASE_ENTRY_POINT},
                          {ServerTypeEnum::Test, GAME_TEST_ENTRY_POINT},
                          {static_cast<ServerTypeEnum>(3), ""}};
    for (const auto& c : cases) {
        asset.serverType = c.type;
        EXPECT_EQ(GameConsts::ServerEntryPoint(), c.expected) << static_cast<int>(c.type);
        // The static update address is the test one for every flavour, so it does not change
        // within this loop.
        EXPECT_EQ(GameConsts::UpdateStaticEntryPoint(), GAME_TEST_ENTRY_POINT);
        EXPECT_EQ(GameConsts::FacebookAppId(), c.expected.empty() ? "" : GAME_FACEBOOK_APP_ID);
    }
}

TEST_F(FlavourTest, DeveloperToolsOnlyInTestOrEditorBuildsOrForTesters) {
    struct Case {
        ServerTypeEnum server;
        GameTypeEnum game;
        bool tester;
        bool allowed;
    };
    // One reason is enough: a test server, an editor build or a tester. Only the first row has
    // none of them and is refused.
    const Case cases[] = {
        {ServerTypeEnum::Release, GameTypeEnum::Game, false, false},
        {ServerTypeEnum::Release, GameTypeEnum::Game, true, true},
        {ServerTypeEnum::Test, GameTypeEnum::Game, false, true},
        {ServerTypeEnum::Release, GameTypeEnum::Editor, false, true},
    };
    for (const auto& c : cases) {
        asset.serverType = c.server;
        asset.gameType = c.game;
        EXPECT_EQ(BuildSettings::AllowsDeveloperTools(c.tester), c.allowed)
            << static_cast<int>(c.server) << " " << static_cast<int>(c.game) << " " << c.tester;
    }
}

TEST(GameConsts, HoldsTheConfiguredIdentifiers) {
    GameConsts consts;
    EXPECT_EQ(consts.AppId, GAME_APP_ID);
    EXPECT_EQ(consts.UpdateLink, GAME_UPDATE_LINK);
    EXPECT_EQ(consts.AppsFlyerSettings.AppId, consts.AppId);
    EXPECT_EQ(consts.AppsFlyerSettings.DevKey, GAME_APPSFLYER_DEV_KEY);
    EXPECT_TRUE(consts.GCMProjectNumber.empty());
    EXPECT_TRUE(consts.GDPRUrl1.empty());
    EXPECT_EQ(GameConsts::DEF_PACKAGE_NAME, GAME_APP_ID);
    // The store variants are the application id with a suffix appended, so a change of the id
    // carries over to them.
    EXPECT_EQ(GameConsts::HMS_PACKAGE_NAME, std::string(GAME_APP_ID) + GAME_HMS_PACKAGE_SUFFIX);
    EXPECT_EQ(GameConsts::AMAZON_PACKAGE_NAME, std::string(GAME_APP_ID) + GAME_AMAZON_PACKAGE_SUFFIX);
    EXPECT_EQ(GameConsts::IAPPrefixDefault, "aa_");
    EXPECT_EQ(GameConsts::BuildNameForModel, "main");
    EXPECT_EQ(GameConsts::NeedSocialNetwork(true), "vk");
    EXPECT_EQ(GameConsts::NeedSocialNetwork(false), "fb_2");
}

TEST(LocalSocialSettings, ReadsTheAuthKeyFromTheDeveloperFileWithoutLoggingIt) {
    ::test::TempDir dir;
    const std::string key = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string content;
        std::string expected;
    };
    // A valid key is 32 lowercase hex digits, and the line end after it is dropped. The same
    // digits in upper case, or too few characters, give an empty result and one warning.
    const Case cases[] = {{key + "\n", key}, {"0123456789ABCDEF0123456789ABCDEF", ""}, {"short", ""}};
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before it is read, and opening it again replaces the previous case's text.
        std::ofstream(dir / "key.txt") << c.content;
        LogCapture log;
        EXPECT_EQ(LocalSocialSettings::ReadAuthKey(dir / "key.txt"), c.expected) << c.content;
        EXPECT_EQ(log.Warnings(), c.expected.empty() ? 1 : 0);
        // Even the first five characters of the content must stay out of the log, whether the key
        // was accepted or rejected.
        EXPECT_FALSE(log.Contains(c.content.substr(0, 5)));
    }
    LogCapture log;
    // A missing file is treated like a malformed one: an empty key and one warning, no exception.
    EXPECT_EQ(LocalSocialSettings::ReadAuthKey(dir / "missing.txt"), "");
    EXPECT_EQ(log.Warnings(), 1);
}

TEST(LocalSocialSettings, FakeInitDataNamesTheLocalRun) {
    LogCapture log;  // the developer file is usually absent here
    const auto data = LocalSocialSettings::GetFakeInitData();
    EXPECT_EQ(data["sn"], "vk");
    EXPECT_EQ(data["viewer_id"], "23");
    EXPECT_EQ(data["locale"], "ru");
    EXPECT_EQ(data["isLocal"], true);
    EXPECT_EQ(data["server"], GameConsts::ServerEntryPoint());
    // Only the type is checked, since the value depends on whether the machine has a developer
    // file.
    EXPECT_TRUE(data["auth_key"].is_string());
}

} // namespace
} // namespace game
