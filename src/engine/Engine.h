#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame/FrameHooks.h"
#include "engine/frame/FrameProfile.h"
#include "engine/frame/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/services/EngineServices.h"
#include "engine/threading/MainThreadQueue.h"

namespace engine {

class Renderer;

struct EngineDef {
    float fixedDeltaTime = 0.02f;        // seconds of scaled time per fixed step
    float maximumDeltaTime = 1.f / 3.f;  // seconds; a longer frame counts as this long
    std::function<double()> realTimeClock = {};  // seconds, any origin; empty: the steady clock
    /// The persistent data directory; empty: a temporary one, and preferences kept in
    /// memory only (tests).
    std::string dataDir = {};
    /// The built-in resources; empty: the source tree's assets.
    std::string resourcesDir = {};
    EngineServices services = {};
};

/// The kernel: scenes and their objects, the frame loop and its clocks. Driven from
/// outside by `Step`; single-threaded apart from `MainThread().Execute/Post`.
/// The frame order and the lifecycle are described once, in Lifecycle.h.
class Engine {
public:
    explicit Engine(EngineDef def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The most recently created engine that still lives (the game has one).
    static Engine* Current();

    /// One frame of `dt` seconds of unscaled time (cut to the maximum delta).
    void Step(double dt);
    /// The system paused or resumed the application: `OnApplicationPause` of every active
    /// and enabled component, in `FindObjectsOfType` order. A throwing one is logged.
    void SetApplicationPaused(bool paused);

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }

    /// Where new root objects go; created ("Main") on first use when none was made.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    /// A new empty loaded scene, after the others.
    Scene& CreateScene(std::string name);
    /// A loaded scene by name (the persistent one included), or null.
    Scene* FindScene(std::string_view name) const;
    /// Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> Scenes() const;
    /// Holds the objects kept across scene loads (`DontDestroyOnLoad`).
    Scene& PersistentScene() { return *_persistent; }
    /// Destroys the scene's objects (with their callbacks) and removes it at once.
    /// The persistent scene cannot be unloaded.
    void UnloadSceneNow(Scene& scene);

    /// A new root object in the active scene, or a child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// An active object by name, or by path "Root/Child", over the loaded scenes.
    GameObject* Find(std::string_view nameOrPath) const;

    /// Every T in the loaded scenes: scenes in load order (persistent last), then roots
    /// in order, depth first, components in order on each object.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    /// Every renderer on an active object of the loaded scenes, in the order they were put
    /// on their objects: the set `FindObjectsOfType<Renderer>()` gives, without the walk
    /// over the tree. Renderers added meanwhile wait for the next walk; removed ones are
    /// skipped.
    void ForEachRenderer(const std::function<void(Renderer&)>& visit);

    /// Queues destruction for the end of the frame step; safe at any time.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys at once (callbacks included). Not during a tree walk.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    /// The text of a built-in resource by path without extension ("Scenes/Boot"): the
    /// first of ".json", ".txt" under the resources directory. Nothing, with the reason,
    /// for a missing file or a path that leaves the directory.
    std::optional<std::string> LoadResourceText(std::string_view path, std::string* error = nullptr) const;

    /// The template at a resource path ("Prefabs/Player"), read and built once, then
    /// cached. Null when it cannot be read or built: the one error is logged and given.
    const Template* LoadTemplate(std::string_view path, std::string* error = nullptr);
    /// A template from JSON text, cached under `name` (a file name for the errors).
    const Template* ParseTemplate(std::string_view text, std::string name, std::string* error = nullptr);
    /// A copy of the template under `parent` (or a root of the active scene); Awake and
    /// OnEnable have run when it returns. References inside it point into the copy.
    GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
    /// A copy of a live tree (its authored fields through the component registry;
    /// components of unregistered types are left out with a warning). References into
    /// the tree point into the copy, references out of it are kept.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    /// Loads "Scenes/<name>" additively over the next frames.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name);
    /// Unloads the first loaded scene of that name in the next frame step.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string name);
    /// Loads "Scenes/<name>" additively at once; null (error logged and given) on failure.
    Scene* LoadSceneNow(std::string_view name, std::string* error = nullptr);

    [[nodiscard]] FrameHookToken AddFrameHook(FramePhase phase, std::string_view name, std::function<void()> hook) {
        return _hooks.Add(phase, name, std::move(hook));
    }
    MainThreadQueue& MainThread() { return _mainThread; }
    /// Times the frame steps into the profile (not owned; null, the default, times nothing).
    void SetFrameProfile(FrameProfile* profile) { _profile = profile; }
    FrameProfile* GetFrameProfile() const { return _profile; }

    Files& GetFiles() const { return *_services.files; }
    Prefs& GetPrefs() const { return *_services.prefs; }
    Screen& GetScreen() const { return *_services.screen; }
    Input& GetInput() const { return *_services.input; }
    Device& GetDevice() const { return *_services.device; }
    Quality& GetQuality() const { return *_services.quality; }
    SecretStore& GetSecrets() const { return *_services.secrets; }
    RoutineScheduler& Routines() { return _routines; }

    /// Live game objects of this engine's scenes (template prototypes not counted).
    std::size_t ObjectCount() const;
    /// Components whose Update runs each frame.
    std::size_t UpdatingCount() const { return _updating.size() - _updateHoles; }

    /// Marks a walk over the tree; changing the tree while one is open fails a check.
    class TreeWalk {
    public:
        explicit TreeWalk(const Engine& e) : _e(const_cast<Engine&>(e)) { ++_e._treeWalks; }
        ~TreeWalk() { --_e._treeWalks; }
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;

    private:
        Engine& _e;
    };
    /// False (after a failed check) when a tree walk is open.
    bool CheckTreeMutable(std::string_view operation) const;

private:
    friend class Component;
    friend class GameObject;
    friend class Renderer;
    friend class Scene;
    friend class TemplateBuilder;

    GameObject& CreateObjectIn(Scene& scene, GameObject* parent, std::string name,
                               const ComponentType* transformType = nullptr);
    void RefreshComponent(Component& c);
    void RefreshObjects(const std::vector<Handle<GameObject>>& objects);
    void Invoke(Component& c, LifecycleEvent e);
    void AddUpdating(Component& c);
    void RemoveUpdating(Component& c);
    void CompactUpdating();
    void AddRenderer(Renderer& r);
    void RemoveRenderer(Renderer& r);
    void CompactRenderers();
    void QueueStart(Component& c);
    void RunStarts();
    template <LifecycleEvent E>
    void RunPhase();
    void FlushDestroyed();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReportException(Component& c, std::string_view callback, std::string_view what);
    GameObject& CopyTree(const GameObject& original, Scene& scene, GameObject* parent, bool rootActive);
    GameObject& CopyObject(const GameObject& original, Scene& scene, GameObject* parent, void* state);
    GameObject& CopyOne(const GameObject& original, Scene& scene, GameObject* parent, void* state, bool isRoot);
    const Template* CacheTemplate(std::string name, GameObject* root, bool rootActive);
    bool BuildScene(SceneOperation& op);
    void AdvanceSceneOperations();
    void FinishOperation(SceneOperation& op);

    Time _time;
    EngineServices _services;  // before the scenes: components use them to the end
    FrameHooks _hooks;
    FrameProfile* _profile = nullptr;
    MainThreadQueue _mainThread;
    RoutineScheduler _routines{_time};
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _templates;  // never loaded: holds the prototypes
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _templateCache;
    std::vector<std::shared_ptr<SceneOperation>> _sceneOperations;
    Scene* _activeScene = nullptr;
    std::vector<Component*> _updating;  // started and enabled, in the order they got there
    std::vector<std::uint8_t> _updatingHooks;  // beside each, the update hooks its type declares
    std::size_t _updateHoles = 0;
    std::vector<Renderer*> _renderers;  // every live one, template prototypes too, in attach order
    std::size_t _rendererHoles = 0;
    int _rendererWalks = 0;
    std::vector<Handle<Component>> _startQueue;
    std::vector<std::uint64_t> _destroyQueue;  // object ids
    std::int64_t _fixedAccumulatorNs = 0;
    std::size_t _objectCount = 0;
    int _treeWalks = 0;
    bool _tearingDown = false;
    bool _stepping = false;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* scene : Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (T* t : scene->GetRoot(i)->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (Scene* scene : Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (T* t = scene->GetRoot(i)->GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

/// The usual spellings, for objects and components that may be null.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
