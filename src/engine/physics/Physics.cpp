/*
 * Owns an engine's collider world and maps its ids back to scene components. Each fixed step
 * Simulate first pulls poses from the transforms and then steps the world, whose trigger events
 * look up the other collider through Find. Register and Unregister keep the slot table and the
 * sync list in agreement.
 */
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
    const std::uint32_t slot = id.Slot();
    if (slot >= _bySlot.size()) return nullptr;
    const Registered& r = _bySlot[slot];
    // A reused slot carries a higher generation, so an old id fails the comparison; the IsSet test
    // keeps an unset id from matching an empty entry.
    return r.id == id && id.IsSet() ? r.collider : nullptr;
}

void Physics::Register(Collider& c) {
    const std::uint32_t slot = c._id.Slot();
    if (slot >= _bySlot.size()) _bySlot.resize(static_cast<std::size_t>(slot) + 1);
    _bySlot[slot] = Registered{c._id, &c};
    _colliders.push_back(&c);
}

// Must run while the collider still holds its id, since the slot is derived from it.
void Physics::Unregister(Collider& c) {
    const std::uint32_t slot = c._id.Slot();
    if (slot < _bySlot.size() && _bySlot[slot].id == c._id) _bySlot[slot] = Registered{};
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
}

void Physics::SyncTransforms() {
    // Sync leaves the enabled flag as it was, so the world calls no listener here and the list
    // cannot change under the loop.
    for (Collider* c : _colliders) c->Sync();
}

void Physics::Simulate() {
    FrameProfile* profile = GetEngine().GetFrameProfile();
    {
        ProfileScope scope(profile, "physics: collider sync");
        SyncTransforms();
    }
    _world.Step(profile);
}

} // namespace engine
