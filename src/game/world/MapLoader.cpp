/*
 * Replaces the loaded map with another one: the old scene is unloaded, assets are released, the
 * new scene is loaded, its Map component is initialised and then published as the current map.
 * Load chains these steps as promises, and a failure in one skips the rest. Scenes come either
 * from the addressable system, with retries, or from the engine's built-in scenes, and the loader
 * remembers the scene's name by kind so that the next load can unload it. Work that finishes later
 * holds a weak reference to _alive and checks it before touching the loader, which may be gone by
 * then.
 */
#include "game/world/MapLoader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/routine/Routine.h"
#include "foundation/log/LogSink.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/player/IUserData.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

using ProgressFn = IMapLoader::Progress;

// An exception_ptr can only be read by rethrowing it. A null pointer, or a thrown object not
// derived from std::exception, ends up as "unknown error".
std::string ErrorText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

// Polls once per frame and calls done exactly once, for failed operations as well, so the callback
// has to judge success. The arguments are taken by value because the routine outlives the call
// that started it.
engine::Routine WatchAddressable(std::shared_ptr<AddressableSceneLoad> op, ProgressFn report, float start, float end,
                                 std::function<void()> done) {
    while (!op->IsDone) {
        // Maps the operation's 0..1 onto start..end: with 0.2 and 0.6, a half-finished load
        // reports 0.4. An operation that is already done reports nothing.
        if (report) report(start + (end - start) * op->PercentComplete);
        co_await engine::NextFrame{};
    }
    done();
}

// The built-in counterpart of WatchAddressable, with the same progress mapping and the same single
// call of done.
engine::Routine WatchBuiltIn(std::shared_ptr<engine::SceneOperation> op, ProgressFn report, float start, float end,
                             std::function<void()> done) {
    while (!op->IsDone()) {
        if (report) report(start + (end - start) * op->Progress());
        co_await engine::NextFrame{};
    }
    done();
}

} // namespace

MapLoader::MapLoader(foundation::ReactiveProperty<std::shared_ptr<MapBase>>& currentMap, IAddressableScenes* addressables,
                     const AssetsManager* assets)
    : _currentMap(currentMap), _addressables(addressables), _assets(assets) {}

bool MapLoader::HasAddressableScene(const std::string& name) const {
    // No asset system: the built-in scenes.
    if (!_addressables) return false;
    // An assets manager given to the constructor wins over the game's own one. With neither, the
    // scene system itself is asked.
    const AssetsManager* assets = _assets ? _assets : (Game::Instance() ? Game::Assets() : nullptr);
    return assets ? assets->HasAddressable(name) : _addressables->HasAddressable(name);
}

MapLoader::~MapLoader() = default;

void MapLoader::SetRoutineHost(engine::Component* host) { _host = host; }

engine::Component* MapLoader::RoutineHost() const {
    // The host is held through a handle, so one that has been destroyed falls back to the game
    // instance. The result can still be null, and callers check for that.
    if (engine::Component* host = _host.Get()) return host;
    return Game::Instance();
}

void MapLoader::ClearEvents() {
    MapChangeEvent.Clear();
    MapLoadedEvent.Clear();
}

// The returned promise resolves on failure too, so success has to be read from _lastLoadError. The
// steps keep the raw userMap pointer, which must stay valid until the promise resolves.
foundation::Promise<void> MapLoader::Load(const IUserMap* userMap, Progress onProgress) {
    if (!userMap) {
        GameLogger::error("[MapLoader] no user map to load");
        _lastLoadError = "no user map to load";
        return foundation::Promise<void>::Resolved();
    }
    // Clears the error of an earlier load, so that a value found after this one belongs to this
    // one.
    _lastLoadError.reset();
    GameLogger::info("[MapLoader] Start load " + std::to_string(userMap->Id()) + " map");
    std::weak_ptr<int> alive = _alive;
    foundation::Promise<void> done;
    auto report = [onProgress](float p) {
        if (onProgress) onProgress(p);
    };
    UnloadCurrentMap()
        .Then([] {
            // Assets are released only after the old scene has been unloaded, since its objects
            // may still be using them before that.
            if (Game::Instance() && Game::Assets()) Game::Assets()->Loader().UnloadAll();
            foundation::LogSink::Info("[MapLoader] all unloaded");
        })
        .Then([this, alive, userMap, report] {
            // The rejection skips the remaining steps and lands in the Catch below, so the
            // caller's promise still settles.
            if (alive.expired()) return foundation::Promise<void>::Rejected(std::runtime_error("map loader gone"));
            // Scene loading fills the first half of the bar: 0.6 here is reported as 0.3.
            return LoadMapScene(*userMap, [report](float p) { report(p * 0.5f); }, 0.f, 1.f);
        })
        .Then([this, alive, userMap, report] {
            if (alive.expired()) return foundation::Promise<void>::Rejected(std::runtime_error("map loader gone"));
            // Map initialisation fills the second half: 0 is reported as 0.5, 0.5 as 0.75 and 1 as
            // 1.
            return CreateMap(*userMap, [report](float p) { report((p + 1.f) * 0.5f); });
        })
        .Then([this, alive, userMap] {
            // CreateMap has already published the map at this point, so listeners find the new one
            // in the current map property.
            if (!alive.expired()) MapAfterFullLoadEvent.OnNext(userMap);
        })
        .Then([done]() mutable { done.TryResolve(); })
        .Catch([this, alive, done](std::exception_ptr error) mutable {
            const std::string reason = ErrorText(error);
            GameLogger::error("[MapLoader] map load failed: " + reason);
            // Only this member needs the loader alive. Logging and settling the promise happen
            // either way, so a waiting caller is not left hanging.
            if (!alive.expired()) _lastLoadError = reason;
            done.TryResolve();
        });
    return done;
}

// An addressable scene is tracked in _mapSceneInstance and a built-in one in _mapScene, and each
// has its own way of unloading. With neither set there is nothing to unload and the promise is
// already resolved.
foundation::Promise<void> MapLoader::UnloadCurrentMap() {
    engine::Engine* engine = engine::Engine::Current();
    if (_mapSceneInstance) {
        foundation::Promise<void> done;
        // Only the name is stored, so the scene is looked up now. If it is already gone, clear
        // runs directly and the loader's state is reset all the same.
        engine::Scene* scene = engine ? engine->FindScene(*_mapSceneInstance) : nullptr;
        std::weak_ptr<int> alive = _alive;
        // Runs after the unload, possibly once the loader is destroyed. The state is then left
        // alone, but the promise is still resolved.
        auto clear = [this, alive, done]() mutable {
            if (!alive.expired()) {
                _mapSceneInstance.reset();
                _mapScene.reset();
                // The map went with its scene.
                _currentMap.SetValue(nullptr);
            }
            done.TryResolve();
        };
        if (scene && _addressables) {
            _addressables->UnloadScene(*scene, clear);
        } else {
            clear();
        }
        return done;
    }
    if (_mapScene) {
        foundation::Promise<void> done;
        std::weak_ptr<int> alive = _alive;
        auto clear = [this, alive, done]() mutable {
            if (!alive.expired()) {
                _mapSceneInstance.reset();
                _mapScene.reset();
                // The map went with its scene.
                _currentMap.SetValue(nullptr);
            }
            done.TryResolve();
        };
        // The same rule as for addressable scenes: a scene the engine no longer knows needs no
        // unload, only the reset.
        if (engine && engine->FindScene(*_mapScene)) {
            engine->UnloadSceneAsync(*_mapScene)->OnDone([clear](const engine::SceneOperation&) mutable { clear(); });
        } else {
            clear();
        }
        return done;
    }
    return foundation::Promise<void>::Resolved();
}

foundation::Promise<void> MapLoader::LoadMapScene(const IUserMap& userMap, Progress onProgress, float progressStart,
                                                  float progressEnd) {
    const std::string name = userMap.MapScenePath();
    engine::Engine* engine = engine::Engine::Current();
    engine::Component* host = RoutineHost();
    if (!engine || !host) return foundation::Promise<void>::Rejected(std::runtime_error("no engine to load " + name));
    std::weak_ptr<int> alive = _alive;

    if (HasAddressableScene(name)) {
        // Reset here and not in StartAddressableAttempt, because that method calls itself for each
        // retry and would otherwise never reach the limit.
        loadSceneCount = 0;
        foundation::Promise<engine::Scene*> scene;
        // One promise is handed through all attempts, so the first success or the final failure
        // settles it for the step below.
        StartAddressableAttempt(name, onProgress, progressStart, progressEnd, scene);
        return scene.Then([this, alive](engine::Scene* loaded) {
            if (!alive.expired() && loaded) _mapSceneInstance = loaded->Name();
        });
    }

    foundation::Promise<void> done;
    std::shared_ptr<engine::SceneOperation> op = engine->LoadSceneAsync(name);
    // The callback holds the operation as well, because the result and the error text are read
    // from it after the load has finished.
    host->StartRoutine(WatchBuiltIn(op, onProgress, progressStart, progressEnd, [this, alive, op, name, done]() mutable {
        if (op->Failed() || !op->GetScene()) {
            done.TryReject(std::runtime_error("scene " + name + " not loaded: " + op->Error()));
            return;
        }
        // The name is taken from the loaded scene, not from the requested path, since
        // UnloadCurrentMap later looks the scene up by it.
        if (!alive.expired()) _mapScene = op->GetScene()->Name();
        done.TryResolve();
    }));
    return done;
}

// Makes one attempt and settles result only on success, on the last failure, or when the host or
// the loader is gone. Otherwise result stays pending while a retry is scheduled.
void MapLoader::StartAddressableAttempt(const std::string& name, Progress onProgress, float progressStart,
                                        float progressEnd, foundation::Promise<engine::Scene*> result) {
    engine::Component* host = RoutineHost();
    if (!host) {
        result.TryReject(std::runtime_error("no routine host to load " + name));
        return;
    }
    std::shared_ptr<AddressableSceneLoad> op = _addressables->LoadSceneAsync(name);
    // A null operation is replaced by one already marked as done, so it takes the same path
    // through the callback as a real one and is never dereferenced as null.
    if (!op) {
        op = std::make_shared<AddressableSceneLoad>();
        op->IsDone = true;
    }
    std::weak_ptr<int> alive = _alive;
    host->StartRoutine(WatchAddressable(op, onProgress, progressStart, progressEnd,
                                        [this, alive, op, name, onProgress, progressStart, progressEnd, result]() mutable {
        if (op->HasException) foundation::LogSink::Debug("Exception");
        if (!op->Succeeded) foundation::LogSink::Debug("Failed");
        // Both are required: a success flag without a scene counts as a failed attempt.
        if (op->Succeeded && op->Scene) {
            foundation::LogSink::Debug("Succeeded");
            result.TryResolve(op->Scene);
            return;
        }
        foundation::LogSink::Error("Failed to load scene at address: " + name);
        if (alive.expired()) {
            result.TryReject(std::runtime_error("map loader gone"));
            return;
        }
        ++loadSceneCount;
        // The count covers all attempts, the first included. If maxLoadCount were 3, the first two
        // failures would each schedule a retry and the third would reject.
        if (loadSceneCount >= maxLoadCount) {
            // The last attempt failed: the load ends as a failure instead of hanging.
            result.TryReject(std::runtime_error("scene " + name + " not loaded after " + std::to_string(maxLoadCount) +
                                                " attempts"));
            return;
        }
        foundation::TweenEngine::Default().DelayedCall(
            RETRY_SECONDS,
            [this, alive, name, onProgress, progressStart, progressEnd, result]() mutable {
                // The loader may have been destroyed during the delay, so this is checked again
                // before a member is called. Rejecting keeps the waiting chain from hanging.
                if (alive.expired()) {
                    result.TryReject(std::runtime_error("map loader gone"));
                    return;
                }
                foundation::LogSink::Debug("Try again load scene: " + name);
                StartAddressableAttempt(name, onProgress, progressStart, progressEnd, result);
            },
            true);
    }));
}

foundation::Promise<void> MapLoader::CreateMap(const IUserMap& userMap, Progress onProgress) {
    engine::Engine* engine = engine::Engine::Current();
    Map* map = engine ? engine->FindObjectOfType<Map>(true) : nullptr;
    if (!map) {
        // A scene without a Map component is a load failure. The scene's name is already stored by
        // now, so the next load still unloads it.
        return foundation::Promise<void>::Rejected(std::runtime_error("scene " + userMap.MapScenePath() + " has no Map"));
    }
    // A handle is kept instead of the raw pointer, because the component may be destroyed together
    // with its scene before the step after Init runs.
    engine::Handle<Map> handle(map);
    std::weak_ptr<int> alive = _alive;
    return map->Init(&userMap, [onProgress](float p) {
                  if (onProgress) onProgress(p);
              })
        .Then([this, alive, handle, onProgress] {
            Map* live = handle.Get();
            // The throw leaves before the map is published, so the current map is never set to a
            // component that no longer exists.
            if (alive.expired() || !live) throw std::runtime_error("map gone while it was made");
            // The component belongs to its scene: the current map holds it without owning
            // it, and the map lets go of it when destroyed.
            _currentMap.SetValue(std::shared_ptr<MapBase>(std::shared_ptr<void>(), live));
            // Published: the preloader may now reach its end.
            if (onProgress) onProgress(1.f);
        });
}

} // namespace game
