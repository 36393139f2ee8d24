#pragma once

#include <cstdint>

#include "foundation/fields/RecordDecl.h"

namespace game {

enum class ServerTypeEnum { Release = 1, Test = 2 };
enum class GameTypeEnum { Game = 1, Editor = 2 };

/// The build flavour: which game server the build talks to and whether it is an editor
/// build. The values of this build come from its configuration; a loaded flavour asset
/// replaces them through SetInstance. Main thread only.
class BuildSettings {
public:
    ServerTypeEnum serverType = ServerTypeEnum::Release;
    GameTypeEnum gameType = GameTypeEnum::Game;
    std::int32_t modelGroup = 99;
    bool isUsingObb = false;
    bool sendMailOnBuildSuccess = true;

    static void Describe(auto& d) {
        d.Field("serverType", &BuildSettings::serverType);
        d.Field("gameType", &BuildSettings::gameType);
        d.Field("modelGroup", &BuildSettings::modelGroup);
        d.Field("isUsingObb", &BuildSettings::isUsingObb);
        d.Field("sendMailOnBuildSuccess", &BuildSettings::sendMailOnBuildSuccess);
    }

    /// The flavour this build was configured with.
    static BuildSettings FromBuildConfig();

    /// The flavour in use; never null: the configured one until an asset is set.
    static BuildSettings* Instance();
    /// Makes `asset` (not owned) the flavour in use; null goes back to the configured one.
    static void SetInstance(BuildSettings* asset);

    static ServerTypeEnum ServerType() { return Instance()->serverType; }
    static void SetServerType(ServerTypeEnum value) { Instance()->serverType = value; }
    static GameTypeEnum GameType() { return Instance()->gameType; }
    static void SetGameType(GameTypeEnum value) { Instance()->gameType = value; }
    static std::int32_t ModelGroup() { return Instance()->modelGroup; }
    static bool IsUsingObb() { return Instance()->isUsingObb; }
    static void SetIsUsingObb(bool value) { Instance()->isUsingObb = value; }
    static bool SendMailOnBuildSuccess() { return Instance()->sendMailOnBuildSuccess; }
    static void SetSendMailOnBuildSuccess(bool value) { Instance()->sendMailOnBuildSuccess = value; }

    static bool IsTest() { return ServerType() == ServerTypeEnum::Test; }
    static bool IsRelease() { return ServerType() == ServerTypeEnum::Release; }
    static bool IsEditor() { return GameType() == GameTypeEnum::Editor; }
    /// Developer switches sent by the server (cheats, the debug console) act only in a
    /// test or editor build, or for a player the server marks as a tester.
    static bool AllowsDeveloperTools(bool isTester) { return isTester || IsTest() || IsEditor(); }
};
FIELDS_RECORD(BuildSettings);

} // namespace game
