#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace game {

/// One scene load through the asset system, advanced by that system; read every frame.
struct AddressableSceneLoad {
    float PercentComplete = 0;
    bool IsDone = false;
    bool Succeeded = false;
    /// The load ended with an exception (reported apart from a plain failure).
    bool HasException = false;
    /// The loaded scene once succeeded; owned by the engine.
    engine::Scene* Scene = nullptr;
};

/// Map scenes that come with the asset system (remote or addressable) instead of the
/// built-in scenes. Main thread only.
class IAddressableScenes {
public:
    virtual ~IAddressableScenes() = default;
    /// The asset system lists the name among its keys.
    virtual bool HasAddressable(const std::string& name) const = 0;
    /// Starts an additive load, activated when loaded, priority 100.
    virtual std::shared_ptr<AddressableSceneLoad> LoadSceneAsync(const std::string& name) = 0;
    /// Releases a scene it loaded; `done` runs once the scene is gone.
    virtual void UnloadScene(engine::Scene& scene, std::function<void()> done) = 0;
};

} // namespace game
