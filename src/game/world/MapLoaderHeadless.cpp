/*
 * Performs a map load without any scene: it clears the current map, reports progress 0 and 1 and
 * publishes a plain MapBase, all before Load returns.
 */
#include "game/world/IMapLoader.h"

#include <string>

#include "game/core/logging/GameLogger.h"
#include "game/player/IUserData.h"

namespace game {

foundation::Promise<void> MapLoaderHeadless::Load(const IUserMap* userMap, Progress onProgress) {
    if (!userMap) {
        GameLogger::error("[MapLoader] no user map to load");
        // Resolves rather than rejects, leaving the current map and the progress callback
        // untouched.
        return foundation::Promise<void>::Resolved();
    }
    GameLogger::debug("[MapLoader] Start load " + std::to_string(userMap->Id()) + " map");
    _currentMap.SetValue(nullptr);
    if (onProgress) onProgress(0.f);
    if (onProgress) onProgress(1.f);
    _currentMap.SetValue(std::make_shared<MapBase>());
    return foundation::Promise<void>::Resolved();
}

} // namespace game
