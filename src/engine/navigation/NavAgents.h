#pragma once

#include "engine/navigation/NavPath.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class NavMesh;

/// Settings of one agent. Units: world units, seconds, degrees.
struct NavAgentDef {
    float radius = 0.5f;
    float speed = 3.5f;              ///< units per second
    float acceleration = 8.f;        ///< units per second squared
    float angularSpeed = 120.f;      ///< degrees per second
    float stoppingDistance = 0.f;
    int avoidancePriority = 50;      ///< 0..99; of two agents in contact the greater number steps aside
    bool updateRotation = true;
    bool autoBraking = true;

    static void Describe(auto& d) {
        d.Field("radius", &NavAgentDef::radius);
        d.Field("speed", &NavAgentDef::speed);
        d.Field("acceleration", &NavAgentDef::acceleration);
        d.Field("angular_speed", &NavAgentDef::angularSpeed);
        d.Field("stopping_distance", &NavAgentDef::stoppingDistance);
        d.Field("avoidance_priority", &NavAgentDef::avoidancePriority);
        d.Field("update_rotation", &NavAgentDef::updateRotation);
        d.Field("auto_braking", &NavAgentDef::autoBraking);
    }
};

/// Handle of an agent; zero means none.
struct NavAgentId {
    std::uint64_t value = 0;
    bool IsSet() const { return value != 0; }
    friend bool operator==(NavAgentId, NavAgentId) = default;
};

/// Agents walking on one navigation mesh: paths, steering with acceleration, turning and a
/// simple separation between agents in contact. `Step` runs once per fixed step; a path asked
/// for with `SetDestination` is computed on the next step (`PathPending` until then).
/// Hot data per agent is kept in one dense array. Main thread only.
class NavAgents {
public:
    explicit NavAgents(const NavMesh* mesh = nullptr);

    /// Changes the mesh; every agent is placed again on the new one (or left off it).
    void SetMesh(const NavMesh* mesh);
    const NavMesh* Mesh() const { return _mesh; }

    NavAgentId Add(const NavAgentDef& def, const glm::vec3& position);
    void Remove(NavAgentId id);
    bool IsValid(NavAgentId id) const;
    std::size_t Count() const { return _agents.size(); }

    /// Places the agent on the mesh point nearest to position, dropping its path; false when
    /// there is none (the agent is then off the mesh).
    bool Warp(NavAgentId id, const glm::vec3& position);
    bool IsOnNavMesh(NavAgentId id) const;
    void SetEnabled(NavAgentId id, bool enabled);
    bool IsEnabled(NavAgentId id) const;
    void SetStopped(NavAgentId id, bool stopped);
    bool IsStopped(NavAgentId id) const;

    void SetSpeed(NavAgentId id, float speed);
    float Speed(NavAgentId id) const;
    void SetAcceleration(NavAgentId id, float acceleration);
    float Acceleration(NavAgentId id) const;
    void SetAngularSpeed(NavAgentId id, float degreesPerSecond);
    void SetStoppingDistance(NavAgentId id, float distance);
    float StoppingDistance(NavAgentId id) const;
    void SetAvoidancePriority(NavAgentId id, int priority);
    int AvoidancePriority(NavAgentId id) const;
    void SetUpdateRotation(NavAgentId id, bool update);

    /// Asks for a path to the target; false when the agent is off the mesh or disabled.
    bool SetDestination(NavAgentId id, const glm::vec3& target);
    glm::vec3 Destination(NavAgentId id) const;
    /// Computes a path now without changing the agent; false when none was found.
    bool CalculatePath(NavAgentId id, const glm::vec3& target, NavPath& path) const;
    /// Follows the given path; false when it is invalid or the agent is off the mesh.
    bool SetPath(NavAgentId id, const NavPath& path);
    void ResetPath(NavAgentId id);
    bool HasPath(NavAgentId id) const;
    bool PathPending(NavAgentId id) const;
    NavPathStatus PathStatus(NavAgentId id) const;
    /// Along the path that is left; 0 without a path.
    float RemainingDistance(NavAgentId id) const;

    glm::vec3 Position(NavAgentId id) const;
    /// Position and yaw in one look-up; false, with neither given, unless the agent is on the mesh.
    bool Pose(NavAgentId id, glm::vec3& position, float& yaw) const;
    glm::vec3 Velocity(NavAgentId id) const;
    /// Takes over the velocity; the agent moves with it and brakes unless a path steers it.
    void SetVelocity(NavAgentId id, const glm::vec3& velocity);
    /// Facing, degrees about the up axis (0 looks along +z, 90 along +x).
    float Yaw(NavAgentId id) const;
    void SetYaw(NavAgentId id, float degrees);

    void Step(float dt);

private:
    struct Agent {
        NavAgentDef def;
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        glm::vec3 destination{0.f};
        glm::vec3 push{0.f};
        std::uint64_t poly = 0;
        float yaw = 0.f;
        std::vector<glm::vec3> corners;
        std::size_t corner = 0;
        NavPathStatus pathStatus = NavPathStatus::Invalid;
        std::uint32_t slot = 0;
        bool enabled = true;
        bool stopped = false;
        bool pathPending = false;
        bool hasPath = false;
    };

    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    void Separate();
    void Steer(Agent& a, float dt);

    const NavMesh* _mesh = nullptr;
    std::vector<Agent> _agents;            // dense
    NavPath _path;                         // the step's path search, kept for its storage
    std::vector<std::uint32_t> _slotIndex; // slot -> dense index
    std::vector<std::uint32_t> _slotGeneration;
    std::vector<std::uint32_t> _free;
    std::vector<std::vector<glm::vec3>> _spareCorners; // empty, with removed agents' storage
    std::vector<std::uint32_t> _cellStart, _cellItems, _cellOf, _cellFill; // scratch of the separation
    // What the separation's pair walk reads and writes of each agent, side by side.
    struct Crowded {
        glm::vec3 position;
        float radius;
        glm::vec3 push;
        int priority;
    };
    std::vector<Crowded> _crowded;
};

} // namespace engine
