/*
 * Runs agent movement for an engine and copies the result into the scene. Of finds or creates the
 * engine's component through a process-wide map, and Awake hooks Simulate to the fixed step.
 * Simulate advances the shared agent set first and then writes the new poses to the transforms.
 */
#include "engine/navigation/Navigation.h"

#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<const Engine*, Handle<Navigation>>& Instances() {
    static std::unordered_map<const Engine*, Handle<Navigation>> instances;
    return instances;
}
} // namespace

Navigation& Navigation::Of(Engine& engine) {
    auto& instances = Instances();
    auto it = instances.find(&engine);
    if (it != instances.end()) {
        if (Navigation* n = it->second.Get(); n && &n->GetEngine() == &engine) return *n;
    }
    GameObject& object = engine.PersistentScene().CreateObject("(singleton) Navigation");
    Navigation& navigation = object.AddComponent<Navigation>();
    instances[&engine] = Handle<Navigation>(&navigation);
    return navigation;
}

void Navigation::Awake() {
    // The time scale stretches the step itself: a fixed delta of 0.02 at scale 0.5 moves agents by
    // 0.01.
    _hook = GetEngine().AddFrameHook(FramePhase::FixedStep, "navigation",
                                     [this] { Simulate(GetTime().FixedDeltaTime() * GetTime().TimeScale()); });
}

void Navigation::SetMesh(const NavMesh* mesh) { _agents.SetMesh(mesh); }

void Navigation::Simulate(float dt) {
    _agents.Step(dt);
    for (NavMeshAgent* a : _components) {
        glm::vec3 position;
        float yaw;
        // Pose fills position and yaw, which start uninitialised, so they are read only after it
        // returns true.
        if (!a->_id.IsSet() || !_agents.Pose(a->_id, position, yaw)) continue;
        Transform& t = a->GetTransform();
        t.SetPosition(position);
        if (a->_def.updateRotation) t.SetRotation(Transform::FromEulerDegrees({0.f, yaw, 0.f}));
    }
}

} // namespace engine
