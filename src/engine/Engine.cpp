/*
 * Runs a tree of game objects and their components through frames. Step advances time, runs fixed
 * steps, starts, updates, routines, tweens and late updates in a fixed order, then carries out the
 * destruction queued meanwhile. RefreshComponent works out from the flags of a component and its
 * object whether Awake, OnEnable or OnDisable is due; it feeds the start queue, from which
 * RunStarts moves components to the update list that RunPhase walks. Callbacks may change the
 * tree, so their callers hold handles or indexes and check again afterwards. Lists that may be
 * under a walk get holes, which are compacted later.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "engine/rendering/Renderers.h"
#include "engine/scene/NestedLists.h"
#include "engine/services/EngineLog.h"
#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "engine/services/ScreenHeadless.h"
#include "engine/services/SecretStoreHeadless.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"

namespace engine {

namespace {
// This name and the next reach the default stores when dataDir is set; a caller that supplies its
// own prefs or secrets service bypasses them.
constexpr const char* PREFS_FILE = "prefs.json";
constexpr const char* SECRETS_FILE = "secrets.json";

// Live engines in creation order; the last one is current. A list, not a chain of
// "previous" pointers: engines may end in any order.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// A steady clock does not jump when the system time is changed, so differences from _realStart
// cannot go backwards.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rounds to the nearest nanosecond, which removes float error: 0.02f is about 0.01999999955 and
// becomes exactly 20,000,000. Truncation would give 19,999,999 and let fixed steps drift.
std::int64_t ToNanoseconds(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1e9)); }

// Library pumps run their listeners' code; nothing thrown there may leave the frame.
template <class F>
void Guarded(const char* what, F&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("[Engine] ") + what + " threw: " + e.what());
    } catch (...) {
        EngineLog::Error(std::string("[Engine] ") + what + " threw");
    }
}
} // namespace

Engine::Engine(EngineDef def)
    : _persistent(new Scene(*this, "DontDestroyOnLoad")), _templates(new Scene(*this, "Templates")) {
    // Marked as not loaded so that objects kept here are passed over by ForEachRenderer, and
    // SetActiveScene refuses the scene.
    _templates->_loaded = false;
    // Written as "greater than zero, else the default", so zero, negative and NaN values all fall
    // back.
    _time._fixedDeltaTime = def.fixedDeltaTime > 0 ? def.fixedDeltaTime : 0.02f;
    _time._maximumDeltaTime = def.maximumDeltaTime > 0 ? def.maximumDeltaTime : 1.f / 3.f;
    _time._realClock = def.realTimeClock ? std::move(def.realTimeClock) : SteadySeconds;
    _time._realStart = _time._realClock();
    _services = std::move(def.services);
    // Files come first because the default prefs and secret stores below are given a raw pointer
    // to this service.
    if (!_services.files)
        _services.files = std::make_unique<FilesHeadless>(
            FilesDef{.persistentDataPath = def.dataDir, .temporaryPath = {}, .resourcesPath = def.resourcesDir});
    // Writes a kill cut short left their temporaries beside their targets.
    if (!def.dataDir.empty())
        if (const int stale = _services.files->RemoveStaleTemporaries(); stale > 0)
            EngineLog::Write(foundation::LogLevel::Info, "[Engine] removed " + std::to_string(stale) + " stale temporary files");
    if (!_services.prefs)
        _services.prefs = std::make_unique<PrefsHeadless>(_services.files.get(), def.dataDir.empty() ? "" : PREFS_FILE);
    if (!_services.screen) _services.screen = std::make_unique<ScreenHeadless>();
    if (!_services.input) _services.input = std::make_unique<InputHeadless>();
    if (!_services.device) _services.device = std::make_unique<DeviceHeadless>();
    if (!_services.quality) _services.quality = std::make_unique<QualityHeadless>();
    if (!_services.secrets)
        _services.secrets = std::make_unique<SecretStoreHeadless>(
            _services.files.get(), def.dataDir.empty() ? "" : SECRETS_FILE);
    _mainThread.MarkMainThread();
    // Last, so Current() does not return an engine whose services are still being filled in.
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Set before the first callback runs, so code called during the teardown can tell it from a
    // normal frame.
    _tearingDown = true;
    // Every object gets its OnDisable / OnDestroy, as at a quit. Callbacks that create
    // objects meanwhile are destroyed in the next round; a few rounds settle any tree.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        auto destroyAll = [&](Scene& scene) {
            while (!scene._roots.empty()) {
                any = true;
                DestroyObjectNow(*scene._roots.back());
            }
        };
        for (auto& s : _scenes) destroyAll(*s);
        destroyAll(*_persistent);
        destroyAll(*_templates);
        if (!any) break;
    }
    _templateCache.clear();
    _scenes.clear();
    _persistent.reset();
    _templates.reset();
    // Removed only after the callbacks have run, so Current() could still find this engine from
    // them. The newest of the remaining engines, if there is one, is current from here on.
    std::erase(LiveEngines(), this);
    // The memory of the objects goes back to the heap; classes still in use (another
    // engine's, or a handle's state kept past its owner) keep theirs.
    foundation::BlockStore::Trim();
}

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

// ---- scenes and objects ---------------------------------------------------------

Scene& Engine::ActiveScene() {
    // The first use creates a scene when none is active, so callers get a valid reference even on
    // an empty engine or after the last scene was unloaded.
    if (!_activeScene) _activeScene = &CreateScene("Main");
    return *_activeScene;
}

// The loaded check also turns away a scene that UnloadSceneNow is taking down, since that clears
// the flag before it destroys the objects.
void Engine::SetActiveScene(Scene& scene) {
    if (&scene == _persistent.get() || !scene.IsLoaded()) {
        ENGINE_CHECK(false, "the active scene must be a loaded scene other than the persistent one");
        return;
    }
    _activeScene = &scene;
}

Scene& Engine::CreateScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    Scene& scene = *_scenes.back();
    if (!_activeScene) _activeScene = &scene;
    return scene;
}

Scene* Engine::FindScene(std::string_view name) const {
    // Ordinary scenes are searched in creation order and the persistent one last, so an ordinary
    // scene with the same name wins.
    for (const auto& s : _scenes) {
        if (s->Name() == name && s->IsLoaded()) return s.get();
    }
    return _persistent->Name() == name ? _persistent.get() : nullptr;
}

// Returns a list of its own, so a caller may create or unload scenes while going through it,
// though a pointer to an unloaded scene then dangles. The persistent scene is last.
std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) {
        if (s->IsLoaded()) out.push_back(s.get());
    }
    out.push_back(_persistent.get());
    return out;
}

void Engine::UnloadSceneNow(Scene& scene) {
    if (&scene == _persistent.get()) {
        ENGINE_CHECK(false, "the persistent scene cannot be unloaded");
        return;
    }
    if (!CheckTreeMutable("UnloadScene")) return;
    // Cleared before any callback runs, so FindScene and Scenes no longer offer the scene while
    // its objects are dying.
    scene._loaded = false;
    while (!scene._roots.empty()) DestroyObjectNow(*scene._roots.back());
    // Moved on only now: while the callbacks ran, the scene could still be the active one. The
    // first loaded scene in creation order takes over; with none left the pointer stays null and
    // ActiveScene makes a new scene when next asked.
    if (_activeScene == &scene) {
        _activeScene = nullptr;
        for (const auto& s : _scenes) {
            if (s.get() != &scene && s->IsLoaded()) {
                _activeScene = s.get();
                break;
            }
        }
    }
    // Must stay last, as it frees the scene. The caller's reference is invalid once this returns.
    std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return CreateObjectIn(parent ? parent->GetScene() : ActiveScene(), parent, std::move(name));
}

// Builds the object and hands its ownership to the parent's child list or, without a parent, to
// the scene's root list. A parent is expected to be in the given scene; CreateObject ensures this
// by passing the parent's own. The returned reference does not own the object.
GameObject& Engine::CreateObjectIn(Scene& scene, GameObject* parent, std::string name, const ComponentType* transformType) {
    std::unique_ptr<GameObject> owned(new GameObject(scene, std::move(name), transformType));
    GameObject& object = *owned;
    object._parent = parent;
    if (parent) {
        // A child born under a dying parent dies with it and is owed no callbacks.
        object._destroying = parent->_destroying;
        object._activeInHierarchy = parent->_activeInHierarchy && !parent->_destroying;
        parent->_children.push_back(std::move(owned));
    } else {
        object._activeInHierarchy = true;
        scene.AddRoot(std::move(owned));
    }
    return object;
}

// Considers one hit per scene: if that object is inactive, the search moves on to the next scene.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    for (Scene* scene : Scenes()) {
        GameObject* found = scene->Find(nameOrPath);
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent()) {
        foundation::LogSink::Warning("[Engine] DontDestroyOnLoad only works for root objects: '" + object.Path() + "'");
        return;
    }
    if (&object.GetScene() == _persistent.get()) return;
    if (!CheckTreeMutable("DontDestroyOnLoad")) return;
    // Ownership moves through a local: the object leaves its old root list before it joins the new
    // one, so two scenes never own it at once. Its descendants then have their scene updated too.
    auto owned = object._scene->TakeRoot(object);
    _persistent->AddRoot(std::move(owned));
    object.SetSceneRecursive(*_persistent);
}

// Guards operations that change root or child lists at once, which would break a walk in progress.
// A false result means the caller must return without touching the tree.
bool Engine::CheckTreeMutable(std::string_view operation) const {
    if (_treeWalks == 0) return true;
    return ENGINE_CHECK(false, std::string(operation) + " while the object tree is being walked");
}

// ---- lifecycle ------------------------------------------------------------------

void Engine::ReportException(Component& c, std::string_view callback, std::string_view what) {
    // Reads the component's type name and its object's path, so callers must first make sure that
    // the component still exists.
    const std::string where = std::string(c.TypeName()) + "." + std::string(callback);
    const std::string path = c.GetGameObject().Path();
    EngineLog::Error("[Engine] " + where + " on '" + path + "' threw: " + std::string(what),
                     "  at " + where + " (" + path + ")\n  at engine::Engine::Step");
}

// Runs one callback and keeps its exceptions from reaching the caller, so the state change around
// it goes on. For example, a Start that throws still counts as started, and RunStarts then adds
// the component to the updates if it is still enabled.
void Engine::Invoke(Component& c, LifecycleEvent e) {
    try {
        switch (e) {
        case LifecycleEvent::Awake: c.Awake(); break;
        case LifecycleEvent::OnEnable: c.OnEnable(); break;
        case LifecycleEvent::Start: c.Start(); break;
        case LifecycleEvent::FixedUpdate: c.FixedUpdate(); break;
        case LifecycleEvent::Update: c.Update(); break;
        case LifecycleEvent::LateUpdate: c.LateUpdate(); break;
        case LifecycleEvent::OnDisable: c.OnDisable(); break;
        case LifecycleEvent::OnDestroy: c.OnDestroy(); break;
        }
    } catch (const std::exception& ex) {
        // The component may have destroyed itself before throwing.
        if (ObjectRegistry::Resolve(c.InstanceId()) == &c) ReportException(c, LifecycleEventName(e), ex.what());
        else EngineLog::Error("[Engine] " + std::string(LifecycleEventName(e)) + " threw: " + ex.what());
    } catch (...) {
        if (ObjectRegistry::Resolve(c.InstanceId()) == &c) ReportException(c, LifecycleEventName(e), "unknown exception");
        else EngineLog::Error("[Engine] " + std::string(LifecycleEventName(e)) + " threw");
    }
}

void Engine::SetApplicationPaused(bool paused) {
    // Taken first: a handler may add, remove or destroy components.
    std::vector<Handle<Component>> targets;
    for (Component* c : FindObjectsOfType<Component>()) targets.emplace_back(c);
    for (Handle<Component>& handle : targets) {
        // Resolved anew for each target, because an earlier handler may have destroyed or disabled
        // this component since the list was made.
        Component* c = handle.Get();
        if (!c || c->_destroying || !c->IsActiveAndEnabled()) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& ex) {
            // Compares pointers without reading through c, which may be gone if the handler
            // destroyed its component before throwing.
            if (handle.Get() == c) ReportException(*c, "OnApplicationPause", ex.what());
            else EngineLog::Error(std::string("[Engine] OnApplicationPause threw: ") + ex.what());
        } catch (...) {
            if (handle.Get() == c) ReportException(*c, "OnApplicationPause", "unknown exception");
            else EngineLog::Error("[Engine] OnApplicationPause threw");
        }
    }
}

// Brings a component's callbacks in line with its flags and may be called again at no cost when
// nothing changed. Awake depends on the object being active, not on _enabled, so a disabled
// component on an active object still awakes. Transforms are left out and get no callbacks here.
void Engine::RefreshComponent(Component& component) {
    if (component._gameObject->_transform == &component) return;
    Handle<Component> handle(&component);
    GameObject& object = *component._gameObject;
    const bool objectLive = object._activeInHierarchy && !object._destroying;
    if (objectLive && !component._awoken && !component._destroying) {
        // Set before the call, so a refresh triggered from inside Awake does not run Awake a
        // second time.
        component._awoken = true;
        Invoke(component, LifecycleEvent::Awake);
        if (!handle.IsValid()) return;
    }
    // Read again: Awake may have changed any of these.
    const bool want = component._enabled && component._awoken && !component._destroying &&
                      component._gameObject->_activeInHierarchy && !component._gameObject->_destroying;
    if (want && !component._enabledState) {
        component._enabledState = true;
        Invoke(component, LifecycleEvent::OnEnable);
        // OnEnable may have destroyed the component or disabled it again through a nested refresh;
        // queuing it then would start or update something that is off.
        if (!handle.IsValid() || !component._enabledState) return;
        if (!component._started) QueueStart(component);
        else AddUpdating(component);
    } else if (!want && component._enabledState) {
        // The flag is cleared and the update slot emptied before OnDisable, so a nested refresh
        // does not repeat the callback and a phase in progress skips the component.
        component._enabledState = false;
        RemoveUpdating(component);
        Invoke(component, LifecycleEvent::OnDisable);
        if (!handle.IsValid()) return;
        // Routines live as long as their object is active, not the component's flag.
        if (!component._gameObject->_activeInHierarchy || component._gameObject->_destroying)
            _routines.StopAll(component);
    }
}

namespace {
struct ComponentLists {
    std::vector<Handle<Component>> components;
    void Clear() { components.clear(); }
};

// RefreshComponent runs callbacks that can lead back into RefreshObjects, so lists are taken per
// call; a single shared one would be overwritten under the outer loop.
detail::NestedLists<ComponentLists>& KeptRefreshLists() {
    static detail::NestedLists<ComponentLists> lists;
    return lists;
}

struct DestroyLists {
    std::vector<Handle<GameObject>> tree;
    std::vector<Handle<Component>> components;
    std::vector<GameObject*> stack;
    // Clearing a vector keeps its capacity, so lists that are reused soon stop allocating.
    void Clear() {
        tree.clear();
        components.clear();
        stack.clear();
    }
};

struct IdLists {
    std::vector<std::uint64_t> ids;
    void Clear() { ids.clear(); }
};

detail::NestedLists<IdLists>& KeptFlushLists() {
    static detail::NestedLists<IdLists> lists;
    return lists;
}

// An OnDestroy may destroy other trees at once: each gets lists of its own.
detail::NestedLists<DestroyLists>& KeptDestroyLists() {
    static detail::NestedLists<DestroyLists> lists;
    return lists;
}
} // namespace

void Engine::RefreshObjects(const std::vector<Handle<GameObject>>& objects) {
    auto lists = KeptRefreshLists().Take();
    auto& components = lists->components;
    for (const auto& h : objects) {
        GameObject* o = h.Get();
        if (!o) continue;
        components.clear();
        // The component list is copied as handles because callbacks may add or remove components,
        // which would invalidate iterators into _components.
        for (const auto& c : o->_components) components.emplace_back(c.get());
        for (const auto& ch : components) {
            if (Component* c = ch.Get()) {
                // This may destroy the object as well. The check of ch afterwards also protects
                // the read of o, since a component that still exists has an object that still owns
                // it.
                RefreshComponent(*c);
                // A disabled component on a deactivated object still loses its routines.
                if (ch.IsValid() && !o->_activeInHierarchy && c->_routineCount > 0) _routines.StopAll(*c);
            }
        }
    }
}

void Engine::QueueStart(Component& c) {
    // At most one entry per component. If it is disabled and enabled again before RunStarts, the
    // entry already queued serves; if it is still disabled then, RunStarts drops the entry and a
    // later enable queues a new one.
    if (c._startQueued) return;
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

void Engine::AddUpdating(Component& c) {
    // A slot of -1 means "not in the list", so adding twice has no effect. _updating and
    // _updatingHooks are parallel and must grow, shrink and move together.
    if (c._updateSlot >= 0) return;
    c._updateSlot = static_cast<std::int32_t>(_updating.size());
    _updating.push_back(&c);
    // The hook mask is copied at this moment; a later change to the component's own mask has no
    // effect until it is added again.
    _updatingHooks.push_back(c._updateHooks);
}

void Engine::RemoveUpdating(Component& c) {
    if (c._updateSlot < 0) return;
    // A hole, not an erase: a phase may be walking the list right now.
    _updating[c._updateSlot] = nullptr;
    // The entry in _updatingHooks may stay as it is, because walks test the pointer first.
    c._updateSlot = -1;
    ++_updateHoles;
}

// Closes the holes while keeping the order, and corrects each component's slot. With A, hole, C,
// the last moves from slot 2 to 1 and the size becomes 2. Must not run during a walk, whose
// indexes would then skip entries; RunPhase calls it after its loop.
void Engine::CompactUpdating() {
    if (_updateHoles == 0) return;
    std::size_t out = 0;
    // out never passes i, so entries can be moved in place without overwriting one not yet read.
    for (std::size_t i = 0; i < _updating.size(); ++i) {
        Component* c = _updating[i];
        if (!c) continue;
        c->_updateSlot = static_cast<std::int32_t>(out);
        _updatingHooks[out] = _updatingHooks[i];
        _updating[out++] = c;
    }
    _updating.resize(out);
    _updatingHooks.resize(out);
    _updateHoles = 0;
}

void Engine::AddRenderer(Renderer& r) {
    if (r._rendererSlot >= 0) return;
    // The slot lets RemoveRenderer find the entry without a search, so each move in the list must
    // update it.
    r._rendererSlot = static_cast<std::int32_t>(_renderers.size());
    _renderers.push_back(&r);
}

void Engine::RemoveRenderer(Renderer& r) {
    if (r._rendererSlot < 0) return;
    // A hole, not an erase: a walk may be on the list right now.
    _renderers[r._rendererSlot] = nullptr;
    r._rendererSlot = -1;
    ++_rendererHoles;
    // Without walks (no camera pass) the holes are closed now and then.
    if (_rendererWalks == 0 && _rendererHoles > 64 && _rendererHoles * 2 > _renderers.size()) CompactRenderers();
}

// Same in-place move as for the update list. No walk may be active, because walks hold indexes
// into the list.
void Engine::CompactRenderers() {
    std::size_t out = 0;
    for (Renderer* r : _renderers) {
        if (!r) continue;
        r->_rendererSlot = static_cast<std::int32_t>(out);
        _renderers[out++] = r;
    }
    _renderers.resize(out);
    _rendererHoles = 0;
}

// Visits renderers that are active and in a loaded scene. The visitor may add or remove renderers
// or start another walk: removals leave holes, and additions lie beyond the count taken at the
// start.
void Engine::ForEachRenderer(const std::function<void(Renderer&)>& visit) {
    struct Walk {
        Engine& e;
        explicit Walk(Engine& engine) : e(engine) { ++e._rendererWalks; }
        ~Walk() {
            // Only the outermost walk compacts, as an inner one would shift entries under the
            // indexes of the outer. Being in a destructor, this also happens when a visitor
            // throws.
            if (--e._rendererWalks == 0 && e._rendererHoles > 0) e.CompactRenderers();
        }
    } walk(*this);
    const std::size_t count = _renderers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Renderer* r = _renderers[i];
        if (!r) continue;
        const GameObject& object = r->GetGameObject();
        if (object.ActiveInHierarchy() && object.GetScene().IsLoaded()) visit(*r);
    }
}

void Engine::RunStarts() {
    // Starts queued by a Start run in this same phase.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        // Copied, not referenced: a Start may queue more components and so reallocate the queue.
        const Handle<Component> handle = _startQueue[i];
        Component* c = handle.Get();
        if (!c) continue;
        // Cleared even if the component is skipped below, otherwise QueueStart would refuse it
        // when it is enabled later.
        c->_startQueued = false;
        if (!c->_enabledState || c->_started) continue;
        // Starting what the end of this frame destroys would only leak side effects.
        if (c->_destroyQueued || c->_gameObject->IsDestroying()) continue;
        c->_started = true;
        Invoke(*c, LifecycleEvent::Start);
        // Start may have destroyed or disabled its component. One that was disabled joins the
        // updates later through RefreshComponent, which sees _started and calls AddUpdating
        // directly.
        c = handle.Get();
        if (c && c->_enabledState) AddUpdating(*c);
    }
    _startQueue.clear();
}

template <LifecycleEvent E>
void Engine::RunPhase() {
    // Those added during the phase wait for the next one; removed ones left a hole.
    const std::size_t count = _updating.size();
    // Read once for the whole phase, so that a callback changing _profile cannot lead to a
    // duration measured from a start time that was never taken.
    FrameProfile* const profile = _profile;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed access, because a callback may add components and reallocate the vector.
        Component* c = _updating[i];
        if (!c) continue;
        constexpr std::uint8_t hook = E == LifecycleEvent::FixedUpdate ? Component::FIXED_UPDATE_HOOK
                                      : E == LifecycleEvent::Update    ? Component::UPDATE_HOOK
                                                                       : Component::LATE_UPDATE_HOOK;
        if (!(_updatingHooks[i] & hook)) {
            // Counted as the call it stands for, which would have done nothing.
            if (profile) profile->Add(c->TypeName(), FrameProfile::Clock::duration::zero());
            continue;
        }
        const auto start = profile ? FrameProfile::Clock::now() : FrameProfile::Clock::time_point{};
        try {
            if constexpr (E == LifecycleEvent::FixedUpdate) c->FixedUpdate();
            else if constexpr (E == LifecycleEvent::Update) c->Update();
            else c->LateUpdate();
        } catch (const std::exception& ex) {
            // Removal empties the slot, so a slot that still holds c shows that it can be read.
            // Testing through c itself could touch freed memory.
            if (_updating[i] == c) ReportException(*c, LifecycleEventName(E), ex.what());
            else EngineLog::Error("[Engine] " + std::string(LifecycleEventName(E)) + " threw: " + ex.what());
        } catch (...) {
            if (_updating[i] == c) ReportException(*c, LifecycleEventName(E), "unknown exception");
            else EngineLog::Error("[Engine] " + std::string(LifecycleEventName(E)) + " threw");
        }
        if (profile) profile->Add(_updating[i] == c ? c->TypeName() : "(destroyed)", FrameProfile::Clock::now() - start);
    }
    // Safe for the indexes only at this point, with the loop over; Step refuses to be re-entered,
    // so no outer phase is walking the list.
    CompactUpdating();
}

// ---- the frame ------------------------------------------------------------------

void Engine::Step(double dt) {
    // A nested step would compact and clear lists that the outer one is still walking.
    if (!ENGINE_CHECK(!_stepping, "Engine::Step called from inside a frame step")) return;
    _stepping = true;
    // Resets the flag on each way out, including an exception. It is declared first, so it
    // outlives the other locals and the flag still holds during the final destruction.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_stepping};
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    // Limits the work after a long stall. With the defaults and a time scale of 1, a 5 s frame
    // counts as about 0.333 s and gives 16 fixed steps from an empty accumulator, with about 13.3
    // ms carried over.
    const double unscaled = std::min(dt, static_cast<double>(_time._maximumDeltaTime));
    const double scaled = unscaled * _time._timeScale;
    _time._frameCount += 1;
    _services.input->NewFrame();
    _time._unscaledDeltaTime = static_cast<float>(unscaled);
    _time._deltaTime = static_cast<float>(scaled);
    _time._seconds += scaled;
    _time._unscaledSeconds += unscaled;

    // Fixed steps from an accumulator of whole nanoseconds: 0.03 s frames over 0.02 s
    // steps give exactly 1, 2, 1, 2, ... with no drift from binary fractions.
    const std::int64_t fixedNs = ToNanoseconds(_time._fixedDeltaTime);
    // The remainder is kept between frames: 0.03 s brings 30,000,000 ns, one step leaves
    // 10,000,000, and the next frame makes 40,000,000, enough for two steps.
    _fixedAccumulatorNs += ToNanoseconds(scaled);
    int fixedSteps = 0;
    while (_fixedAccumulatorNs >= fixedNs) {
        _fixedAccumulatorNs -= fixedNs;
        ++fixedSteps;
        _time._fixedStepCount += 1;
        _time._fixedTimeNs += fixedNs;
        _time._inFixedStep = true;
        RunPhase<LifecycleEvent::FixedUpdate>();
        _hooks.Run(FramePhase::FixedStep, _profile);
        _time._inFixedStep = false;
        ProfileScope scope(_profile, "main thread queue");
        // Drained after each fixed step, so work queued before or during one step is done before
        // the next.
        _mainThread.Drain();
    }
    // A paused clock runs no fixed step; work from other threads must not wait for it.
    if (fixedSteps == 0) {
        ProfileScope scope(_profile, "main thread queue");
        _mainThread.Drain();
    }

    {
        ProfileScope scope(_profile, "starts");
        // After the fixed steps and before Update: a component starting now gets its first Update
        // in this frame, but its first FixedUpdate in a later one.
        RunStarts();
    }
    RunPhase<LifecycleEvent::Update>();
    {
        ProfileScope scope(_profile, "routines");
        // Between Update and LateUpdate, so LateUpdate sees what routines and the regular tweens
        // changed in this frame.
        _routines.Tick();
    }
    {
        ProfileScope scope(_profile, "tweens");
        Guarded("tweens", [&] { foundation::TweenEngine::Default().Update(static_cast<float>(scaled), static_cast<float>(unscaled)); });
    }
    RunPhase<LifecycleEvent::LateUpdate>();
    {
        ProfileScope scope(_profile, "tweens");
        Guarded("late tweens", [&] { foundation::TweenEngine::Default().LateUpdate(static_cast<float>(scaled), static_cast<float>(unscaled)); });
    }
    _hooks.Run(FramePhase::EndOfFrame, _profile);
    _hooks.Run(FramePhase::EventDrain, _profile);
    {
        ProfileScope scope(_profile, "frame pump");
        Guarded("reactive frame pump", [&] { foundation::FramePump::Default().Tick(scaled, unscaled); });
    }
    ProfileScope scope(_profile, "scene operations and destruction");
    AdvanceSceneOperations();
    // The last work of the frame, so objects passed to Destroy stay usable through the phases and
    // hooks before it.
    FlushDestroyed();
}

// ---- destruction ----------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
    if (object._destroyQueued || object._destroying) return;
    object._destroyQueued = true;
    // Queued by id, not by pointer: if the object is destroyed at once before the flush, the stale
    // id is skipped instead of a dangling pointer being followed.
    _destroyQueue.push_back(object.InstanceId());
}

void Engine::Destroy(Component& component) {
    if (component._gameObject->_transform == &component) {
        ENGINE_CHECK(false, "a transform is destroyed with its object, not alone");
        return;
    }
    if (component._destroyQueued || component._destroying) return;
    component._destroyQueued = true;
    _destroyQueue.push_back(component.InstanceId());
}

void Engine::DestroyImmediate(GameObject& object) {
    // The queued Destroy needs no such check, because it leaves the tree unchanged until the
    // flush.
    if (!CheckTreeMutable("DestroyImmediate")) return;
    DestroyObjectNow(object);
}

void Engine::DestroyImmediate(Component& component) {
    if (component._gameObject->_transform == &component) {
        ENGINE_CHECK(false, "a transform is destroyed with its object, not alone");
        return;
    }
    DestroyComponentNow(component);
}

void Engine::FlushDestroyed() {
    // OnDestroy may queue more; they go in the same flush.
    // The batch and the queue trade their room, so a steady flush allocates nothing.
    auto lists = KeptFlushLists().Take();
    auto& batch = lists->ids;
    while (!_destroyQueue.empty()) {
        batch.clear();
        // Takes the queued ids away, so callbacks append to an empty queue without disturbing the
        // loop over the batch.
        batch.swap(_destroyQueue);
        for (std::uint64_t id : batch) {
            Object* o = ObjectRegistry::Resolve(id);
            // Happens when an earlier entry took this one with it, for example a queued child
            // whose parent came first in the batch.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
}

// Ends a whole tree in passes: all its objects are marked, then all its components get OnDisable,
// and only then does OnDestroy begin. Thus a component's OnDisable can still reach siblings that
// have not had OnDestroy. A call on a tree already being destroyed returns at once.
void Engine::DestroyObjectNow(GameObject& root) {
    if (root._destroying) return;
    const Handle<GameObject> rootHandle(&root);
    auto lists = KeptDestroyLists().Take();
    auto& tree = lists->tree;
    auto& components = lists->components;
    auto& stack = lists->stack;
    // Rounds: a callback may add children or components to the dying tree.
    for (int round = 0; round < 8; ++round) {
        GameObject* r = rootHandle.Get();
        if (!r) return;
        tree.clear();
        stack.clear();
        stack.push_back(r);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->_destroying = true;
            o->_activeInHierarchy = false;
            tree.emplace_back(o);
            // Children are pushed in reverse so that they are popped in order, parents before
            // children: a root with A and B, where A has child A1, gives root, A, A1, B.
            for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
        }
        components.clear();
        for (const auto& h : tree) {
            if (GameObject* o = h.Get()) {
                for (const auto& c : o->_components) {
                    // The transform is held back from this list and ended after the other
                    // components, so their callbacks can still use it.
                    if (!c->_destroying && c.get() != o->_transform) components.emplace_back(c.get());
                }
            }
        }
        // A tree with components normally needs two rounds: the first handles them, the second
        // finds none left unmarked and stops.
        if (components.empty()) break;
        for (const auto& ch : components) {
            if (Component* c = ch.Get()) RefreshComponent(*c);  // OnDisable
        }
        for (const auto& ch : components) {
            Component* c = ch.Get();
            if (!c) continue;
            // Marked one by one just before its OnDestroy, which also keeps the next round from
            // collecting it again.
            c->_destroying = true;
            // A component that never awoke, such as one added to the dying tree, gets no
            // OnDestroy.
            if (c->_awoken) Invoke(*c, LifecycleEvent::OnDestroy);
            if ((c = ch.Get())) {
                _routines.StopAll(*c);
                c->EndLifetime();
            }
        }
    }
    for (const auto& h : tree) {
        if (GameObject* o = h.Get()) {
            static_cast<Component*>(o->_transform)->EndLifetime();
            o->EndLifetime();
        }
    }
    GameObject* r = rootHandle.Get();
    if (!r) return;
    // Freed by taking it from its owner; the unique_ptr dies at the end of this scope.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = r->_parent) {
        auto& list = parent->_children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == r; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else {
        owned = r->_scene->TakeRoot(*r);
    }
}

// Destroys one component while its object lives on. Marking it first makes RefreshComponent see it
// as unwanted, so an enabled one gets OnDisable and one that has not awoken does not awake now.
void Engine::DestroyComponentNow(Component& component) {
    if (component._destroying) return;
    const Handle<Component> handle(&component);
    component._destroying = true;
    RefreshComponent(component);  // OnDisable
    Component* c = handle.Get();
    if (!c) return;
    if (c->_awoken) Invoke(*c, LifecycleEvent::OnDestroy);
    if (!(c = handle.Get())) return;
    // Needed here because RefreshComponent stops routines only when the object is inactive or
    // dying, and this object may be neither.
    _routines.StopAll(*c);
    RemoveUpdating(*c);
    c->EndLifetime();
    auto& list = c->_gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Held until the end of the block: the next lines still read through c, and its destructor
        // runs when the list no longer contains it.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        ++c->_gameObject->_componentsVersion;
    }
}

// ---- free functions ---------------------------------------------------------------

void Destroy(GameObject* object) {
    // Null is accepted and ignored. The call goes to the engine that owns the object, which need
    // not be the current one.
    if (object) object->GetEngine().Destroy(*object);
}
void Destroy(Component* component) {
    if (component) component->GetEngine().Destroy(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object) object->GetEngine().DestroyImmediate(*object);
}
void DestroyImmediate(Component* component) {
    if (component) component->GetEngine().DestroyImmediate(*component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) object->GetEngine().DontDestroyOnLoad(*object);
}

} // namespace engine
