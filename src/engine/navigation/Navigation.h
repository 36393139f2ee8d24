#pragma once

#include "engine/frame/FrameHooks.h"
#include "engine/navigation/NavAgents.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class NavMesh;
class NavMeshAgent;

/// The navigation of one engine: the mesh in use and the agents walking on it, stepped once
/// per fixed step (agents' transforms follow after each step). Lives on the object
/// "(singleton) Navigation" of the persistent scene, made on first use.
class Navigation : public Component {
public:
    static Navigation& Of(Engine& engine);

    /// The mesh agents walk on (not owned; the surface that built it keeps it), or null.
    const NavMesh* Mesh() const { return _agents.Mesh(); }
    void SetMesh(const NavMesh* mesh);
    NavAgents& Agents() { return _agents; }

    /// One step of every agent, then their transforms. Run by the fixed-step hook.
    void Simulate(float dt);

    std::string_view TypeName() const override { return "Navigation"; }

protected:
    void Awake() override;

private:
    friend class NavMeshAgent;
    NavAgents _agents;
    FrameHookToken _hook;
    std::vector<NavMeshAgent*> _components;
};

} // namespace engine
