#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

namespace {
std::unordered_map<const Engine*, Handle<Physics>>& Instances() {
    static std::unordered_map<const Engine*, Handle<Physics>> instances;
    return instances;
}
} // namespace

Physics& Physics::Of(Engine& engine) {
    auto& instances = Instances();
    auto it = instances.find(&engine);
    if (it != instances.end()) {
        // The handle dies with its engine, so a new engine at the same address is not fooled.
        if (Physics* p = it->second.Get(); p && &p->GetEngine() == &engine) return *p;
    }
    GameObject& object = engine.PersistentScene().CreateObject("(singleton) Physics");
    Physics& physics = object.AddComponent<Physics>();
    instances[&engine] = Handle<Physics>(&physics);
    return physics;
}

void Physics::Awake() {
    _hook = GetEngine().AddFrameHook(FramePhase::FixedStep, "physics", [this] { Simulate(); });
}

Collider* Physics::Find(ColliderId id) const {
    auto it = _byId.find(id.value);
    return it == _byId.end() ? nullptr : it->second;
}

void Physics::Register(Collider& c) {
    _byId[c._id.value] = &c;
    _colliders.push_back(&c);
}

void Physics::Unregister(Collider& c) {
    _byId.erase(c._id.value);
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
}

void Physics::SyncTransforms() {
    for (Collider* c : _colliders) c->Sync();
}

void Physics::Simulate() {
    SyncTransforms();
    _world.Step();
}

} // namespace engine
