#include <string>

#include "BuildConfig.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/ServerData.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/static/StaticData.h"
#include "game/core/util/UtilsVersion.h"
#include "game/net/BaseApiResponse.h"
#include "game/player/IServerDataUpdater.h"

namespace game {

bool CheckVersionAndSessionKey(const BaseApiResponse& response, const Game& game) {
    if (response.Version) {
        // Part by part: "1.10" is newer than "1.9", which one weighted number gets wrong
        // for versions of different lengths.
        const std::optional<int> order = Utils::CompareVersions(*response.Version, GAME_APP_VERSION);
        if (order && *order > 0) {
            GameLogger::debug(std::string("[Game] app version = ") + GAME_APP_VERSION);
            GameLogger::debug("[Game] server version = " + *response.Version);
            Game::OnVersionError();
            return false;
        }
    }
    if (response.Ssk && !response.Fstssk && game.IsLoaded.Value() && Game::SessionKey &&
        *Game::SessionKey != *response.Ssk) {
        // Session keys are secrets of the session: the line says that they differ, not what they are.
        GameLogger::debug("Game.SessionKey.Value = ***; response.Ssk = ***");
        Game::OnSskError();
        return false;
    }
    return true;
}

void ServerDataUpdaterHeadless::Update(const BaseApiResponse& response) {
    Game* game = Game::Instance();
    IServiceProvider* provider = Game::ServiceProvider();
    if (!game || !Game::User() || !provider || !provider->IsValid()) return;

    if (!CheckVersionAndSessionKey(response, *game)) return;
    if (response.NeedGroup) {
        // The new group's tables are used from the next load on; this answer changes nothing else.
        Game::Static().ChangeGroup(*response.NeedGroup);
        return;
    }
    if (response.DebugConsole) game->SetIsDebugConsole(*response.DebugConsole);
    if (ServerData* server = Game::Server(); server && response.Server) {
        server->Update(foundation::fields::ToJson(*response.Server), !response.IsLocal, response.IsSyncProfile());
    }
}

} // namespace game
