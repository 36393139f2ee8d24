#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/world/MapBase.h"

namespace game {

class IUserMap;

/// The map loader (`MapLoader`, reached as `Game.MapLoader`; made once by the central
/// object). The world subsystem implements it. Main thread only.
class IMapLoader {
public:
    using Progress = std::function<void(float fraction)>;
    virtual ~IMapLoader() = default;
    /// Unloads the current map, loads the user's map and stores it as the current map.
    /// Errors are logged and the promise still resolves.
    virtual foundation::Promise<void> Load(const IUserMap* userMap, Progress onProgress) = 0;
    virtual foundation::Promise<void> UnloadCurrentMap() = 0;
    /// Why the last `Load` ended without a map (its promise resolves either way); empty
    /// while it loads, when it published its map, and before any load.
    virtual std::optional<std::string> LastLoadError() const { return std::nullopt; }
};

/// Loads an empty map at once: progress 0 and 1, then the current map is an empty one.
class MapLoaderHeadless : public IMapLoader {
public:
    /// `currentMap` (the central object's) must outlive the loader.
    explicit MapLoaderHeadless(foundation::ReactiveProperty<std::shared_ptr<MapBase>>& currentMap)
        : _currentMap(currentMap) {}
    foundation::Promise<void> Load(const IUserMap* userMap, Progress onProgress) override;
    foundation::Promise<void> UnloadCurrentMap() override {
        _currentMap.SetValue(nullptr);
        return foundation::Promise<void>::Resolved();
    }

protected:
    foundation::ReactiveProperty<std::shared_ptr<MapBase>>& _currentMap;
};

} // namespace game
