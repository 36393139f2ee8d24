#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Subject.h"
#include "game/world/IAddressableScenes.h"
#include "game/world/IMapLoader.h"

namespace engine {
class Component;
class Scene;
}

namespace game {

class AssetsManager;
class IUserMap;

/// Loads the scene of a map (additively, from the asset system when it knows the name,
/// else from the built-in scenes), unloads the previous one and its assets first, runs
/// the map's `Init` and publishes it as the current map. Every failure is logged and the
/// load still resolves; `LastLoadError` tells the caller it failed and why. Main thread only.
class MapLoader : public IMapLoader {
public:
    /// Attempts at most of one asset-system scene load.
    static constexpr int maxLoadCount = 10;
    /// Real seconds between two attempts.
    static constexpr float RETRY_SECONDS = 1.f;

    /// `currentMap` (the central object's) must outlive the loader; `addressables` may be
    /// null (built-in scenes only) and must outlive it otherwise. Whether a map's scene
    /// comes from the asset system is the asset manager's answer (`assets`, else the
    /// central object's); without any manager the scenes' own.
    explicit MapLoader(foundation::ReactiveProperty<std::shared_ptr<MapBase>>& currentMap,
                       IAddressableScenes* addressables = nullptr, const AssetsManager* assets = nullptr);
    ~MapLoader() override;

    foundation::Promise<void> Load(const IUserMap* userMap, Progress onProgress) override;
    foundation::Promise<void> UnloadCurrentMap() override;
    std::optional<std::string> LastLoadError() const override { return _lastLoadError; }
    /// Loads the map's scene; progress is mapped into [progressStart, progressEnd].
    foundation::Promise<void> LoadMapScene(const IUserMap& userMap, Progress onProgress, float progressStart, float progressEnd);
    /// Finds the loaded map's controller, runs its `Init` and publishes it.
    foundation::Promise<void> CreateMap(const IUserMap& userMap, Progress onProgress);
    void BeforeChange(const IUserMap* userMap) { MapChangeEvent.OnNext(userMap); }
    /// Drops the listeners of the change and loaded events (not those of the full load).
    void ClearEvents();

    /// The component that hosts the load routines; the central object when unset.
    void SetRoutineHost(engine::Component* host);

    foundation::Subject<const IUserMap*> MapChangeEvent;
    foundation::Subject<const IUserMap*> MapLoadedEvent;
    foundation::Subject<const IUserMap*> MapAfterFullLoadEvent;

    /// Failed attempts of the current asset-system scene load.
    int LoadSceneCount() const { return loadSceneCount; }
    bool HasMapScene() const { return _mapSceneInstance.has_value() || _mapScene.has_value(); }

private:
    engine::Component* RoutineHost() const;
    bool HasAddressableScene(const std::string& name) const;
    void StartAddressableAttempt(const std::string& name, Progress onProgress, float progressStart, float progressEnd,
                                 foundation::Promise<engine::Scene*> result);

    foundation::ReactiveProperty<std::shared_ptr<MapBase>>& _currentMap;
    IAddressableScenes* _addressables;
    const AssetsManager* _assets;
    engine::Handle<engine::Component> _host;
    // The scene by name: the engine hands out no handle to scenes, and a name found
    // again cannot dangle.
    std::optional<std::string> _mapSceneInstance;
    std::optional<std::string> _mapScene;
    int loadSceneCount = 0;
    std::optional<std::string> _lastLoadError;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game
