/*
 * Runs loads keyed by path and type, so that callers asking for the same pair while it loads share
 * one promise. LoadErased records the owner, looks for a running load, then in the cache, and only
 * then calls Start, which picks a source and settles the promise from that source's completion
 * callback. The continuation attached in LoadErased then removes the running entry and fills the
 * cache if asked. UnloadAddressable drops a path's cache entry and handles once its last owner
 * lets go.
 */
#include "game/data/assets/AssetsLoader.h"

#include <algorithm>

#include "engine/animation/SkeletonComponent.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"
#include "game/world/animation/SkeletonAnimationControllers.h"

namespace game {

foundation::Promise<std::shared_ptr<void>> AssetsLoader::LoadErased(const std::string& path, std::type_index type,
                                                                    Progress onProgress, bool cache, OwnerId owner) {
    // Recorded before the outcome is known, so failed loads and cache hits count as holds too.
    // Unloading erases the owner's entry whatever the number: three loads by one owner need one
    // unload.
    ++_owners[path][owner];
    // No key is made while nothing loads: a cached path then costs no copy.
    if (auto it = _nowLoading.empty() ? _nowLoading.end() : _nowLoading.find(LoadKey{path, type});
        it != _nowLoading.end()) {
        if (onProgress) it->second.listeners.push_back(std::move(onProgress));
        auto promise = it->second.promise;
        // The first caller's continuation knows only its own cache flag, so a caching caller that
        // joins a plain load must add its own step.
        if (cache) {
            promise.Then([this, path, type](const std::shared_ptr<void>& asset) {
                if (asset) _cache.insert_or_assign(path, std::make_pair(type, asset));
            });
        }
        return promise;
    }
    // The cache is keyed by path alone. A path cached as a sprite and then asked for as a template
    // resolves to nothing, since the erased pointer must not be cast to another type.
    if (auto it = _cache.find(path); it != _cache.end()) {
        return foundation::Promise<std::shared_ptr<void>>::Resolved(it->second.first == type ? it->second.second
                                                                                              : std::shared_ptr<void>{});
    }
    const LoadKey key{path, type};
    foundation::Promise<std::shared_ptr<void>> promise;
    Loading loading{promise, {}};
    if (onProgress) loading.listeners.push_back(std::move(onProgress));
    _nowLoading.insert_or_assign(key, std::move(loading));
    // Expires together with the loader, so a callback that arrives later returns before it touches
    // any member.
    std::weak_ptr<int> alive = _alive;
    promise.Then([this, alive, key, cache](const std::shared_ptr<void>& asset) {
        if (alive.expired()) return;
        // Only a success is kept: a transient failure must not last until the unload.
        _nowLoading.erase(key);
        const auto& [path, type] = key;
        if (cache && asset) _cache.insert_or_assign(path, std::make_pair(type, asset));
    });
    // The entry must already be in _nowLoading here: a completion that finds none settles nothing.
    // The 1 allows one retry, so a catalog asset gets at most two attempts; built-in resources are
    // not retried.
    Start(path, type, 1);
    return promise;
}

void AssetsLoader::Start(const std::string& path, std::type_index type, int retriesLeft) {
    bool addressable = _addressables.CanLocate(path, type);
    IAssetSource& source = addressable ? _addressables : _resources;
    std::weak_ptr<int> alive = _alive;
    // Listeners are looked up at each report, so callers that joined after the start are told as
    // well.
    auto progress = [this, alive, path, type](float fraction) {
        if (alive.expired()) return;
        auto it = _nowLoading.find(LoadKey{path, type});
        if (it == _nowLoading.end()) return;
        for (auto& l : it->second.listeners) l(fraction);
    };
    // The id is known only when Load returns, but the callback passed to that call needs it, hence
    // the shared integer. Zero means there is no handle to release.
    auto handle = std::make_shared<int>(0);
    *handle = source.Load(path, type, progress, [this, alive, path, type, retriesLeft, addressable, handle, progress](
                                                    std::shared_ptr<void> asset) {
        if (alive.expired()) return;
        progress(1.f);
        if (!addressable && asset && _loadedResourceKeys.insert(LoadKey{path, type}).second)
            _loadedResources.push_back(asset);
        auto it = _nowLoading.find(LoadKey{path, type});
        if (it == _nowLoading.end()) {
            // Nobody waits for it any more; a handle must not outlive its load.
            if (addressable && *handle != 0) _addressables.Release(*handle);
            return;
        }
        if (addressable) {
            if (!asset) {
                if (*handle != 0) _addressables.Release(*handle);
                if (retriesLeft > 0) {
                    Start(path, type, retriesLeft - 1);
                    return;
                }
                foundation::LogSink::Error("Error while loading Addressable " + path);
            } else if (*handle != 0) {
                _handles[path].push_back(*handle);
            }
        }
        // Copied out of the entry, because the continuation run by settling erases that entry from
        // the map.
        auto promise = it->second.promise;
        promise.Resolve(asset);
    });
}

void AssetsLoader::UnloadAddressable(const std::string& path, OwnerId owner) {
    auto owners = _owners.find(path);
    if (owners != _owners.end()) {
        owners->second.erase(owner);
        if (!owners->second.empty()) return;  // another owner still uses it
        _owners.erase(owners);
    }
    _cache.erase(path);
    // One path can have several handles, for instance from two types or from repeated uncached
    // loads; all are released together.
    if (auto it = _handles.find(path); it != _handles.end()) {
        for (int h : it->second) _addressables.Release(h);
        _handles.erase(it);
    }
}

void AssetsLoader::FixSpritesShaders(engine::GameObject& root) {
    // Sprites and tile maps; headless particle systems draw with no material of their own.
    for (auto* r : root.GetComponentsInChildren<engine::Renderer>(true)) {
        if (auto m = r->GetMaterial()) m->SetShader(engine::FindShader(m->Shader()));
    }
    for (auto* s : root.GetComponentsInChildren<engine::SkeletonAnimation>(true))
        SkeletonAnimationController::ChangeShader(s);
}

// The keys must be cleared along with the list, or a resource loaded again would count as already
// listed and not be kept. Owners and running loads are untouched.
void AssetsLoader::UnloadAll() {
    _cache.clear();
    _loadedResources.clear();
    _loadedResourceKeys.clear();
}

bool AssetsLoader::HasAddressable(const std::string& path) const {
    for (const auto& keys : _addressables.LocatorKeys())
        if (std::find(keys.begin(), keys.end(), path) != keys.end()) return true;
    return false;
}

std::vector<std::string> AssetsLoader::GetAssetsPath(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& keys : _addressables.LocatorKeys())
        for (const auto& key : keys)
            if (key.starts_with(prefix)) out.push_back(key);
    return out;
}

std::size_t AssetsLoader::HandleCount(const std::string& path) const {
    auto it = _handles.find(path);
    return it == _handles.end() ? 0 : it->second.size();
}

} // namespace game
