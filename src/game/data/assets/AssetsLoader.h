#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/data/assets/IAssetSource.h"

namespace engine {
class GameObject;
}

namespace game {

/// Loads assets by path from the catalog-listed assets or else the built-in resources.
/// Loads of one path and type share one result; caching loads keep what loaded until
/// the path is unloaded. Loads never reject: nothing when the asset cannot be had.
/// Main thread only.
class AssetsLoader {
public:
    using Progress = std::function<void(float fraction)>;
    /// Who loaded a path, so that one owner's unload leaves the others' assets alone.
    using OwnerId = int;
    static constexpr OwnerId SHARED_OWNER = 0;

    AssetsLoader(IAssetSource& addressables, IAssetSource& resources)
        : _addressables(addressables), _resources(resources) {}

    template <class T>
    foundation::Promise<std::shared_ptr<T>> Load(const std::string& path, Progress onProgress = {},
                                                  OwnerId owner = SHARED_OWNER) {
        return LoadErased(path, typeid(T), std::move(onProgress), false, owner).Then([](const std::shared_ptr<void>& a) {
            return std::static_pointer_cast<T>(a);
        });
    }

    /// As Load, and keeps what loaded (only a success) for later loads of the path.
    template <class T>
    foundation::Promise<std::shared_ptr<T>> LoadAndCache(const std::string& path, Progress onProgress = {},
                                                         OwnerId owner = SHARED_OWNER) {
        return LoadErased(path, typeid(T), std::move(onProgress), true, owner).Then([](const std::shared_ptr<void>& a) {
            return std::static_pointer_cast<T>(a);
        });
    }

    /// Every path of the list; progress is the share of paths done, then 1.
    template <class T>
    foundation::Promise<std::map<std::string, std::shared_ptr<T>>> Load(const std::vector<std::string>& paths,
                                                                        Progress onProgress = {},
                                                                        OwnerId owner = SHARED_OWNER) {
        using Map = std::map<std::string, std::shared_ptr<T>>;
        foundation::Promise<Map> result;
        auto map = std::make_shared<Map>();
        if (paths.empty()) {
            if (onProgress) onProgress(1.f);
            result.Resolve(*map);
            return result;
        }
        auto left = std::make_shared<std::size_t>(paths.size());
        auto done = std::make_shared<float>(0.f);
        float share = 1.f / static_cast<float>(paths.size());
        for (const auto& path : paths) {
            Load<T>(path, {}, owner).Then([=](const std::shared_ptr<T>& asset) mutable {
                (*map)[path] = asset;
                *done += share;
                if (onProgress) onProgress(*done);
                if (--*left == 0) {
                    if (onProgress) onProgress(1.f);
                    result.Resolve(*map);
                }
            });
        }
        return result;
    }

    /// The asset from the built-in resources at once, or nothing; neither shared nor cached.
    template <class T>
    std::shared_ptr<T> LoadSync(const std::string& path) {
        return std::static_pointer_cast<T>(_resources.LoadSync(path, typeid(T)));
    }

    /// Drops the owner's hold of the path; the cache entry and the handles go when no owner
    /// holds it any longer.
    void UnloadAddressable(const std::string& path, OwnerId owner = SHARED_OWNER);
    /// Empties the cache and `LoadedResources`; handles stay until their paths are unloaded.
    void UnloadAll();

    /// Some current locator of the catalog-listed assets lists the path among its keys.
    bool HasAddressable(const std::string& path) const;
    /// Every key of every current locator that begins with the prefix, locator by locator;
    /// a key two locators list comes twice.
    std::vector<std::string> GetAssetsPath(const std::string& prefix) const;
    /// What the built-in resources gave since the last `UnloadAll`, in load order: one
    /// entry per path and type (a picture decoded again is not listed again), kept alive
    /// until then.
    const std::vector<std::shared_ptr<void>>& LoadedResources() const { return _loadedResources; }

    /// Re-binds the materials of a loaded template's tree (inactive objects included) to
    /// the shaders of the running build: sprite and tile-map renderers take the shader of
    /// their shader's name, world skeletons their atlas materials.
    static void FixSpritesShaders(engine::GameObject& root);

    bool IsCached(const std::string& path) const { return _cache.count(path) != 0; }
    std::size_t HandleCount(const std::string& path) const;

private:
    struct Loading {
        foundation::Promise<std::shared_ptr<void>> promise;
        std::vector<Progress> listeners;
    };
    // Loads of one path for two types run side by side: each settles its own promise.
    using LoadKey = std::pair<std::string, std::type_index>;

    foundation::Promise<std::shared_ptr<void>> LoadErased(const std::string& path, std::type_index type,
                                                          Progress onProgress, bool cache, OwnerId owner);
    void Start(const std::string& path, std::type_index type, int retriesLeft);

    IAssetSource& _addressables;
    IAssetSource& _resources;
    std::map<LoadKey, Loading> _nowLoading;
    std::map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> _cache;
    std::map<std::string, std::vector<int>> _handles;
    std::map<std::string, std::map<OwnerId, int>> _owners;
    std::vector<std::shared_ptr<void>> _loadedResources;
    std::set<LoadKey> _loadedResourceKeys;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game
