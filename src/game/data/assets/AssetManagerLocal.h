/*
 * Gives one owner its own view of the shared loader: each load made here is noted by path and
 * passed on under this instance's owner id. Unload then drops that id's hold on the noted paths
 * and forgets them, so the instance can be used again afterwards.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/assets/AssetsLoader.h"

namespace game {

/// The paths one owner (a window, a map) loaded, released together by `Unload`. Paths
/// other owners still hold stay loaded for them. Main thread only.
class AssetManagerLocal {
public:
    explicit AssetManagerLocal(AssetsLoader& loader) : _loader(loader), _owner(NextOwner()) {}

    template <class T>
    foundation::Promise<std::shared_ptr<T>> Load(const std::string& path, AssetsLoader::Progress onProgress = {}) {
        // Noted before the load starts, so Unload also covers a path whose load fails.
        AddPath(path);
        return _loader.Load<T>(path, std::move(onProgress), _owner);
    }
    template <class T>
    foundation::Promise<std::shared_ptr<T>> LoadAndCache(const std::string& path,
                                                         AssetsLoader::Progress onProgress = {}) {
        AddPath(path);
        return _loader.LoadAndCache<T>(path, std::move(onProgress), _owner);
    }
    template <class T>
    auto Load(const std::vector<std::string>& paths, AssetsLoader::Progress onProgress = {}) {
        for (const auto& p : paths) AddPath(p);
        return _loader.Load<T>(paths, std::move(onProgress), _owner);
    }

    // Duplicates are dropped because one UnloadAddressable call ends the owner's whole hold,
    // however often it loaded the path.
    void AddPath(const std::string& path) {
        if (std::find(_paths.begin(), _paths.end(), path) == _paths.end()) _paths.push_back(path);
    }
    void Unload() {
        for (const auto& p : _paths) _loader.UnloadAddressable(p, _owner);
        _paths.clear();
    }
    const std::vector<std::string>& Paths() const { return _paths; }

private:
    // Increments before returning: the first instance gets 1, so SHARED_OWNER (0) is never handed
    // out.
    static AssetsLoader::OwnerId NextOwner() {
        static AssetsLoader::OwnerId next = AssetsLoader::SHARED_OWNER;
        return ++next;
    }

    AssetsLoader& _loader;
    AssetsLoader::OwnerId _owner;
    std::vector<std::string> _paths;
};

} // namespace game
