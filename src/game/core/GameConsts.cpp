/*
 * Turns the build configuration's macros into typed constants and picks the server address by the
 * build's server type. The static strings are filled during program start-up, the instance members
 * when the load chain makes a `GameConsts`.
 */
#include "game/core/GameConsts.h"

#include "BuildConfig.h"
#include "game/core/BuildSettings.h"

namespace game {

// These strings are initialised at start-up in no fixed order relative to other source files, so
// static initialisers elsewhere must not read them.
const std::string GameConsts::DEF_PACKAGE_NAME = GAME_APP_ID;
const std::string GameConsts::IOS_PACKAGE_NAME = GAME_APP_ID;
// The first operand is made a `std::string` because two string literals cannot be joined with `+`.
// An id `x.y` with suffix `.z` gives `x.y.z`.
const std::string GameConsts::HMS_PACKAGE_NAME = std::string(GAME_APP_ID) + GAME_HMS_PACKAGE_SUFFIX;
const std::string GameConsts::AMAZON_PACKAGE_NAME = std::string(GAME_APP_ID) + GAME_AMAZON_PACKAGE_SUFFIX;
const std::string GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_ANDROID = GAME_GOOGLE_SIGN_IN_CLIENT_ID_ANDROID;
const std::string GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_IOS = GAME_GOOGLE_SIGN_IN_CLIENT_ID_IOS;
const std::string GameConsts::GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE = GAME_GOOGLE_SIGN_IN_CLIENT_ID_IOS_REVERSE;
const std::string GameConsts::WINDOWS_STORE_PACKAGE_IDENTITY_NAME = GAME_WINDOWS_STORE_PACKAGE_IDENTITY_NAME;
const std::string GameConsts::WINDOWS_STORE_PRODUCT_ID = GAME_WINDOWS_STORE_PRODUCT_ID;
const std::string GameConsts::WINDOWS_STORE_PACKAGE_PUBLISHER_ID = GAME_WINDOWS_STORE_PACKAGE_PUBLISHER_ID;
const std::string GameConsts::WINDOWS_STORE_NOTIFICATION_TITLE = GAME_WINDOWS_STORE_NOTIFICATION_TITLE;
const std::string GameConsts::WINDOWS_STORE_NOTIFICATION_ICON = GAME_WINDOWS_STORE_NOTIFICATION_ICON;

GameConsts::GameConsts() : AppId(GAME_APP_ID), UpdateLink(GAME_UPDATE_LINK) {
    AppsFlyerSettings.AppId = AppId;
    AppsFlyerSettings.DevKey = GAME_APPSFLYER_DEV_KEY;
}

std::string GameConsts::ServerEntryPoint() {
    switch (BuildSettings::ServerType()) {
    case ServerTypeEnum::Test: return GAME_TEST_ENTRY_POINT;
    case ServerTypeEnum::Release: return GAME_RELEASE_ENTRY_POINT;
    }
    // Reached only for a value outside the two listed types; the caller then gets an empty
    // address.
    return {};
}

std::string GameConsts::DefaultServer() { return GAME_USE_BUILT_IN_SERVER ? ServerEntryPoint() : std::string(); }

// Ignores the server type: a Release build gets the test address here too, unlike from
// `ServerEntryPoint`.
std::string GameConsts::UpdateStaticEntryPoint() { return GAME_TEST_ENTRY_POINT; }

std::string GameConsts::FacebookAppId() {
    switch (BuildSettings::ServerType()) {
    case ServerTypeEnum::Test:
    case ServerTypeEnum::Release: return GAME_FACEBOOK_APP_ID;
    }
    return {};
}

std::int64_t GameConsts::VkAppId() { return GAME_VK_APP_ID; }
std::string GameConsts::GoogleSignInClientId() { return GAME_GOOGLE_SIGN_IN_CLIENT_ID_ANDROID; }

} // namespace game
