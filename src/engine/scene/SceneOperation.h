#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Scene;

/// An additive scene load or an unload spread over frames; advanced by the engine's
/// frame step (scene-load phase). Progress goes 0 -> 0.5 (file read and built, objects
/// still inactive) -> 1 (loaded: Awake and OnEnable have run; Start comes next frame).
/// A failed load ends done with an error and leaves no scene behind.
class SceneOperation {
public:
    const std::string& SceneName() const { return _name; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    /// The loaded scene once done (null for an unload or a failure).
    Scene* GetScene() const { return _scene; }
    /// Runs once when done; at once when it already is.
    void OnDone(std::function<void(const SceneOperation&)> callback) {
        if (_done) {
            if (callback) callback(*this);
        } else {
            _onDone = std::move(callback);
        }
    }

private:
    friend class Engine;
    enum class Kind { Load, Unload };
    Kind _kind = Kind::Load;
    std::string _name;
    float _progress = 0;
    bool _done = false;
    int _stage = 0;
    std::string _error;
    Scene* _scene = nullptr;
    std::function<void(const SceneOperation&)> _onDone;
    std::vector<std::pair<Handle<GameObject>, bool>> _roots;  // built roots, authored active flag
};

} // namespace engine
