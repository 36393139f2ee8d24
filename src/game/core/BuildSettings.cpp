/*
 * Builds the configured flavour from the build's macros and holds the pointer to the flavour in
 * use, which Instance resolves anew on each call.
 */
#include "game/core/BuildSettings.h"

#include <string_view>

#include "BuildConfig.h"
#include "foundation/fields/Json.h"

namespace game {

namespace {
// Made on first use and kept for the whole run. While no asset is set, the class's static setters
// change this object.
BuildSettings& Configured() {
    static BuildSettings settings = BuildSettings::FromBuildConfig();
    return settings;
}
BuildSettings*& Current() {
    static BuildSettings* current = nullptr;
    return current;
}
} // namespace

BuildSettings BuildSettings::FromBuildConfig() {
    BuildSettings settings;
    // The comparison is exact: any name other than "Test" gives Release.
    settings.serverType = std::string_view(GAME_SERVER_TYPE_NAME) == "Test" ? ServerTypeEnum::Test : ServerTypeEnum::Release;
    settings.gameType = std::string_view(GAME_TYPE_NAME) == "Editor" ? GameTypeEnum::Editor : GameTypeEnum::Game;
    settings.modelGroup = GAME_MODEL_GROUP;
    settings.isUsingObb = GAME_IS_USING_OBB;
    settings.sendMailOnBuildSuccess = GAME_SEND_MAIL_ON_BUILD_SUCCESS;
    return settings;
}

BuildSettings* BuildSettings::Instance() { return Current() ? Current() : &Configured(); }
void BuildSettings::SetInstance(BuildSettings* asset) { Current() = asset; }

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(BuildSettings)

} // namespace game
