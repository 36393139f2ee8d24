/*
 * Moves agents over a navigation mesh step by step and keeps them from overlapping. Agents sit in
 * a dense array reached through handles, and a call with a stale handle changes nothing.
 * SetDestination only records a request; Step then answers pending requests, works out the pushes
 * between agents in contact, and finally steers and moves each walking agent. An agent walks only
 * while it is enabled and its poly is nonzero, which means it stands on the mesh. The mesh is
 * borrowed, so it must stay alive until SetMesh replaces it.
 */
#include "engine/navigation/NavAgents.h"

#include "engine/navigation/NavMesh.h"
#include "foundation/log/LogSink.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// Used in three places in Steer: how near a corner counts as passed, the smallest distance that
// counts as arrival, and the base of the lowest braking speed.
constexpr float ARRIVE_EPSILON = 0.05f;
constexpr float SEPARATION_SHARE = 0.5f; // of the overlap resolved per step: steadier than all at once

// The low half of a handle holds slot + 1, so no live handle has the value 0, which stands for
// none. Slot 0 in generation 1 gives 0x100000001.
std::uint32_t SlotOf(NavAgentId id) { return static_cast<std::uint32_t>(id.value & 0xffffffffu) - 1u; }
std::uint32_t GenerationOf(NavAgentId id) { return static_cast<std::uint32_t>(id.value >> 32); }

// Length in the horizontal plane. Steering works without height because the mesh supplies y after
// each move.
float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Shortest signed turn in degrees, within -180 to 180. From 170 to -170 the difference is -340,
// which is folded to +20, so the agent turns across the seam and not the long way round.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const NavAgentDef& d) {
    return std::isfinite(d.radius) && std::isfinite(d.speed) && std::isfinite(d.acceleration) &&
           std::isfinite(d.angularSpeed) && std::isfinite(d.stoppingDistance);
}

// Not-a-number and infinities ("NaN", "Infinity" in files) would reach the mesh queries.
bool Refuse(const char* what) {
    foundation::LogSink::Error(std::string("[Navigation] agent: ") + what + " is not a finite number; refused");
    return false;
}

} // namespace

NavAgents::NavAgents(const NavMesh* mesh) : _mesh(mesh) {}

// Polygon references belong to one mesh, so paths and polys are dropped before the agent is looked
// up on the new one. An agent with no mesh point nearby keeps its position with poly 0 and stands
// still until it is placed again. Disabled agents are placed too.
void NavAgents::SetMesh(const NavMesh* mesh) {
    _mesh = mesh;
    for (Agent& a : _agents) {
        a.hasPath = a.pathPending = false;
        a.corners.clear();
        a.poly = 0;
        if (_mesh) {
            if (auto p = _mesh->FindNearest(a.position)) {
                a.poly = p->poly;
                a.position = p->position;
            }
        }
    }
}

NavAgents::Agent* NavAgents::Find(NavAgentId id) {
    if (!id.IsSet()) return nullptr;
    std::uint32_t slot = SlotOf(id);
    // Remove raises the slot's generation, so a handle kept from before fails here even when the
    // slot already serves another agent.
    if (slot >= _slotIndex.size() || _slotGeneration[slot] != GenerationOf(id)) return nullptr;
    std::uint32_t index = _slotIndex[slot];
    return index < _agents.size() ? &_agents[index] : nullptr;
}

const NavAgents::Agent* NavAgents::Find(NavAgentId id) const { return const_cast<NavAgents*>(this)->Find(id); }

bool NavAgents::IsValid(NavAgentId id) const { return Find(id) != nullptr; }

// The handle is valid even if no mesh point lies near the position; the agent then exists off the
// mesh, and Warp or SetMesh can place it later. Only non-finite input gives back an unset handle.
NavAgentId NavAgents::Add(const NavAgentDef& def, const glm::vec3& position) {
    if (!Finite(def)) return Refuse("a size or speed"), NavAgentId{};
    if (!Finite(position)) return Refuse("the position"), NavAgentId{};
    std::uint32_t slot;
    if (!_free.empty()) {
        // The slot's generation was already raised when it was freed, so the new handle differs
        // from the old one.
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slotIndex.size());
        _slotIndex.push_back(0);
        _slotGeneration.push_back(1);
    }
    // Must come before the push_back below: the current size is the index the new agent will get.
    _slotIndex[slot] = static_cast<std::uint32_t>(_agents.size());
    Agent a;
    // A removed agent's corner storage serves the new one.
    if (!_spareCorners.empty()) {
        a.corners.swap(_spareCorners.back());
        _spareCorners.pop_back();
    }
    a.def = def;
    a.def.avoidancePriority = std::clamp(def.avoidancePriority, 0, 99);
    a.slot = slot;
    a.position = position;
    _agents.push_back(std::move(a));
    NavAgentId id{(static_cast<std::uint64_t>(_slotGeneration[slot]) << 32) | (slot + 1u)};
    Warp(id, position);
    return id;
}

// Fills the gap with the last agent, so the array stays dense but its order changes. Removing
// index 0 of three moves index 2 to 0. Indices and pointers into the array do not survive this
// call; handles do.
void NavAgents::Remove(NavAgentId id) {
    if (!Find(id)) return;
    std::uint32_t slot = SlotOf(id);
    std::uint32_t index = _slotIndex[slot];
    _spareCorners.emplace_back();
    _spareCorners.back().swap(_agents[index].corners);
    _spareCorners.back().clear();
    // The last agent needs no move, and skipping it avoids moving an element onto itself.
    if (index + 1 != _agents.size()) {
        _agents[index] = std::move(_agents.back());
        // The moved agent carries its own slot, which is how its handle is pointed at the new
        // index.
        _slotIndex[_agents[index].slot] = index;
    }
    _agents.pop_back();
    // Makes all copies of the old handle stale before the slot can be given out again.
    ++_slotGeneration[slot];
    _free.push_back(slot);
}

// A non-finite position is refused before anything changes. After that the path and velocity are
// dropped even if the placing fails, and the agent is left at the raw position with poly 0.
bool NavAgents::Warp(NavAgentId id, const glm::vec3& position) {
    Agent* a = Find(id);
    if (!a) return false;
    if (!Finite(position)) return Refuse("the position");
    a->velocity = glm::vec3(0.f);
    a->hasPath = a->pathPending = false;
    a->corners.clear();
    a->pathStatus = NavPathStatus::Invalid;
    a->poly = 0;
    a->position = position;
    if (!_mesh) return false;
    auto p = _mesh->FindNearest(position);
    if (!p) return false;
    a->poly = p->poly;
    a->position = p->position;
    return true;
}

bool NavAgents::IsOnNavMesh(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->enabled && a->poly != 0;
}

// Disabling keeps position and poly, which is why other methods test enabled as well as poly.
// Enabling goes through Warp, so the agent gets a fresh mesh point from where it was left.
void NavAgents::SetEnabled(NavAgentId id, bool enabled) {
    Agent* a = Find(id);
    if (!a || a->enabled == enabled) return;
    a->enabled = enabled;
    if (!enabled) {
        a->velocity = glm::vec3(0.f);
        a->hasPath = a->pathPending = false;
        a->corners.clear();
    } else {
        Warp(id, a->position);
    }
}

bool NavAgents::IsEnabled(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->enabled;
}

// A stopped agent keeps its path and brakes to rest within its acceleration; clearing the flag
// lets it go on along the same path.
void NavAgents::SetStopped(NavAgentId id, bool stopped) {
    if (Agent* a = Find(id)) a->stopped = stopped;
}
bool NavAgents::IsStopped(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->stopped;
}
// Negative values become 0 here and in the setters for acceleration, turning and stopping
// distance. Steer reads them afresh, so a change counts from the next step.
void NavAgents::SetSpeed(NavAgentId id, float speed) {
    if (!std::isfinite(speed)) return (void)Refuse("a speed or distance");
    if (Agent* a = Find(id)) a->def.speed = std::max(0.f, speed);
}
float NavAgents::Speed(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->def.speed : 0.f;
}
void NavAgents::SetAcceleration(NavAgentId id, float acceleration) {
    if (!std::isfinite(acceleration)) return (void)Refuse("a speed or distance");
    if (Agent* a = Find(id)) a->def.acceleration = std::max(0.f, acceleration);
}
float NavAgents::Acceleration(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->def.acceleration : 0.f;
}
void NavAgents::SetAngularSpeed(NavAgentId id, float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return (void)Refuse("a speed or distance");
    if (Agent* a = Find(id)) a->def.angularSpeed = std::max(0.f, degreesPerSecond);
}
void NavAgents::SetStoppingDistance(NavAgentId id, float distance) {
    if (!std::isfinite(distance)) return (void)Refuse("a speed or distance");
    if (Agent* a = Find(id)) a->def.stoppingDistance = std::max(0.f, distance);
}
float NavAgents::StoppingDistance(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->def.stoppingDistance : 0.f;
}
void NavAgents::SetAvoidancePriority(NavAgentId id, int priority) {
    if (Agent* a = Find(id)) a->def.avoidancePriority = std::clamp(priority, 0, 99);
}
int NavAgents::AvoidancePriority(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->def.avoidancePriority : 0;
}
void NavAgents::SetUpdateRotation(NavAgentId id, bool update) {
    if (Agent* a = Find(id)) a->def.updateRotation = update;
}

// Stores the request without searching, so of several calls between two steps only the last costs
// a search. The old path stays in place until Step replaces it. True means the request was taken,
// not that the target can be reached.
bool NavAgents::SetDestination(NavAgentId id, const glm::vec3& target) {
    Agent* a = Find(id);
    if (!a || !a->enabled || a->poly == 0) return false;
    if (!Finite(target)) return Refuse("the destination");
    a->destination = target;
    a->pathPending = true;
    return true;
}

glm::vec3 NavAgents::Destination(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->destination : glm::vec3(0.f);
}

bool NavAgents::CalculatePath(NavAgentId id, const glm::vec3& target, NavPath& path) const {
    const Agent* a = Find(id);
    // The caller's corner storage is kept for the search.
    path.status = NavPathStatus::Invalid;
    // Cleared before the checks, so a false return leaves an empty, invalid path and not the
    // caller's old corners.
    path.corners.clear();
    if (!a || !a->enabled || a->poly == 0 || !_mesh) return false;
    if (!Finite(target)) return Refuse("the destination");
    _mesh->FindPath(a->position, target, path);
    // A partial path counts as found; the caller must look at the status to tell it from a
    // complete one.
    return path.status != NavPathStatus::Invalid;
}

// A refused path also drops the one the agent was following, and any pending request, so after
// false the agent brakes to a halt.
bool NavAgents::SetPath(NavAgentId id, const NavPath& path) {
    Agent* a = Find(id);
    const bool finite = std::all_of(path.corners.begin(), path.corners.end(), [](const glm::vec3& c) { return Finite(c); });
    if (!a || !a->enabled || a->poly == 0 || path.status == NavPathStatus::Invalid || path.corners.empty() || !finite) {
        if (a) ResetPath(id);
        return false;
    }
    // Grown with room: an agent soon holds any path it is given without allocating.
    if (a->corners.capacity() < path.corners.size())
        a->corners.reserve(std::max({path.corners.size(), 2 * a->corners.capacity(), std::size_t{8}}));
    a->corners = path.corners;
    // Corner 0 is where the path starts, so the agent aims at corner 1. A path with a single
    // corner aims at that one. The index must stay below corners.size() while hasPath is true.
    a->corner = a->corners.size() > 1 ? 1 : 0;
    a->pathStatus = path.status;
    a->destination = path.corners.back();
    a->hasPath = true;
    // Otherwise the next Step would search for a path and overwrite this one.
    a->pathPending = false;
    return true;
}

void NavAgents::ResetPath(NavAgentId id) {
    Agent* a = Find(id);
    if (!a) return;
    a->hasPath = a->pathPending = false;
    a->corners.clear();
}

bool NavAgents::HasPath(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->hasPath;
}
bool NavAgents::PathPending(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->pathPending;
}
NavPathStatus NavAgents::PathStatus(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->pathStatus : NavPathStatus::Invalid;
}

// Distance to the corner being approached plus the legs after it, without height. From (0,0,0)
// with corners (3,0,4) and (3,0,10) left, it is 5 + 6 = 11. During a pending request it still
// measures the old path.
float NavAgents::RemainingDistance(NavAgentId id) const {
    const Agent* a = Find(id);
    if (!a || !a->hasPath || a->corners.empty()) return 0.f;
    float total = Flat(a->corners[a->corner] - a->position);
    for (size_t i = a->corner + 1; i < a->corners.size(); ++i) total += Flat(a->corners[i] - a->corners[i - 1]);
    return total;
}

glm::vec3 NavAgents::Position(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->position : glm::vec3(0.f);
}
bool NavAgents::Pose(NavAgentId id, glm::vec3& position, float& yaw) const {
    const Agent* a = Find(id);
    if (!a || !a->enabled || a->poly == 0) return false;
    position = a->position;
    yaw = a->yaw;
    return true;
}
glm::vec3 NavAgents::Velocity(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->velocity : glm::vec3(0.f);
}
void NavAgents::SetVelocity(NavAgentId id, const glm::vec3& velocity) {
    if (!Finite(velocity)) return (void)Refuse("the velocity");
    // Height is dropped because the mesh sets it. Steer starts from this velocity and pulls it
    // towards the desired one at the agent's acceleration.
    if (Agent* a = Find(id); a && a->enabled) a->velocity = glm::vec3(velocity.x, 0.f, velocity.z);
}
float NavAgents::Yaw(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? a->yaw : 0.f;
}
void NavAgents::SetYaw(NavAgentId id, float degrees) {
    if (!std::isfinite(degrees)) return (void)Refuse("the yaw");
    if (Agent* a = Find(id)) a->yaw = degrees;
}

// The order of the three passes matters. Paths come first so that a new destination is steered to
// in the same step, and all pushes are worked out before any agent moves, so they rest on the same
// set of positions.
void NavAgents::Step(float dt) {
    // Steer divides by dt, so a zero step must not get through.
    if (!_mesh || dt <= 0.f) return;
    for (Agent& a : _agents) {
        if (!a.enabled || a.poly == 0 || !a.pathPending) continue;
        NavPath& path = _path;
        _mesh->FindPath(a.position, a.destination, path);
        // Cleared whatever the search gives: a failed request is not tried again until
        // SetDestination is called once more.
        a.pathPending = false;
        if (path.status == NavPathStatus::Invalid || path.corners.empty()) {
            // The old path goes too, as it led to an earlier destination. With no path, Steer
            // brakes the agent.
            a.hasPath = false;
            a.corners.clear();
            a.pathStatus = NavPathStatus::Invalid;
            continue;
        }
        // The agent's old corners become the next search's storage.
        a.corners.swap(path.corners);
        a.corner = a.corners.size() > 1 ? 1 : 0;
        a.pathStatus = path.status;
        a.hasPath = true;
    }
    Separate();
    for (Agent& a : _agents) {
        if (a.enabled && a.poly != 0) Steer(a, dt);
    }
}

// Picks a desired velocity, moves the current one towards it within the acceleration limit, then
// moves and turns the agent.
void NavAgents::Steer(Agent& a, float dt) {
    // Stays zero for an agent that is stopped, has arrived or has no path, so all of these brake
    // through the same code below.
    glm::vec3 desired(0.f);
    if (a.hasPath) {
        while (a.corner + 1 < a.corners.size() && Flat(a.corners[a.corner] - a.position) < ARRIVE_EPSILON) ++a.corner;
        float remaining = Flat(a.corners[a.corner] - a.position);
        for (size_t i = a.corner + 1; i < a.corners.size(); ++i) remaining += Flat(a.corners[i] - a.corners[i - 1]);
        // The lower bound lets an agent with stopping distance 0 arrive without having to hit the
        // last corner exactly.
        if (remaining <= std::max(a.def.stoppingDistance, ARRIVE_EPSILON)) {
            a.hasPath = false;
            a.corners.clear();
        } else if (!a.stopped) {
            glm::vec3 to = a.corners[a.corner] - a.position;
            to.y = 0.f;
            float len = Flat(to);
            float speed = a.def.speed;
            if (a.def.autoBraking) {
                // The speed from which the agent can just stop in the distance left, v =
                // sqrt(2as). With acceleration 8 and 0.25 units to go it is 2, so a speed of 3.5
                // is cut to 2.
                float brake = std::sqrt(2.f * a.def.acceleration * std::max(0.f, remaining - a.def.stoppingDistance));
                // The floor is worth half of ARRIVE_EPSILON per step, 1.25 units per second at dt
                // 0.02, so the agent does not creep ever more slowly towards its goal. The agent's
                // own speed still caps it.
                speed = std::min(speed, std::max(brake, ARRIVE_EPSILON / dt * 0.5f));
            }
            // An agent exactly on its corner has no direction, and dividing by zero would put NaN
            // into its position.
            if (len > 0.f) desired = to / len * speed;
        }
    }
    glm::vec3 dv = desired - a.velocity;
    dv.y = 0.f;
    float maxDv = a.def.acceleration * dt;
    float dvLen = Flat(dv);
    // Scales the whole change, which keeps its direction. Acceleration 8 at dt 0.02 allows 0.16
    // per step, so reaching 3.5 from rest takes 22 steps.
    if (dvLen > maxDv && dvLen > 0.f) dv *= maxDv / dvLen;
    a.velocity += dv;

    // The push is a distance for this step, not a speed, so it is not multiplied by dt. Kept out
    // of the velocity, it neither builds up over steps nor turns the agent.
    glm::vec3 move = a.velocity * dt + a.push;
    if (Flat(move) > 1e-6f) {
        NavPoint next = _mesh->MoveAlongSurface({a.poly, a.position}, a.position + move);
        // Poly and position must be stored together, since the next move starts from this pair.
        a.poly = next.poly;
        a.position = next.position;
    }
    // Below this speed the direction of the velocity means little, so the agent keeps its facing
    // while it comes to rest.
    if (a.def.updateRotation && Flat(a.velocity) > 0.1f) {
        float target = glm::degrees(std::atan2(a.velocity.x, a.velocity.z));
        float delta = DeltaAngle(a.yaw, target);
        // At 120 degrees per second and dt 0.02 the agent turns at most 2.4 degrees.
        float maxTurn = a.def.angularSpeed * dt;
        a.yaw += std::clamp(delta, -maxTurn, maxTurn);
        if (a.yaw > 180.f) a.yaw -= 360.f;
        if (a.yaw < -180.f) a.yaw += 360.f;
    }
}

// Finds agents in contact through a grid and stores a push for each. Cells are as wide as twice
// the largest walking radius, so two agents in contact are never more than one cell apart and a 3
// by 3 search finds each pair. Runs before Steer, which applies the pushes.
void NavAgents::Separate() {
    constexpr std::uint32_t OFF = std::numeric_limits<std::uint32_t>::max();
    const size_t n = _agents.size();
    // One walk over the agents: what the separation reads of them goes side by side, and
    // those off the mesh or disabled are marked out.
    float maxRadius = 0.1f;
    _crowded.resize(n);
    _cellOf.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Agent& a = _agents[i];
        // Cleared before the early returns below, so no push from an earlier step is applied
        // again.
        a.push = glm::vec3(0.f);
        _crowded[i] = Crowded{a.position, a.def.radius, glm::vec3(0.f), a.def.avoidancePriority};
        const bool walking = a.enabled && a.poly;
        if (walking) maxRadius = std::max(maxRadius, a.def.radius);
        // The 0 only means taking part; the real cell number is written once the window is known.
        _cellOf[i] = walking ? 0u : OFF;
    }
    if (n < 2) return;
    const glm::vec3 bmin = _mesh->BoundsMin();
    const glm::vec3 bmax = _mesh->BoundsMax();
    // maxRadius starts at 0.1, so the cell is never narrower than 0.2 and the divisions below
    // cannot be by zero.
    const float cell = maxRadius * 2.f;
    const int cols = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / cell)));
    const int rows = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / cell)));
    // Positions beyond the bounds fall into the edge cells. Clamping never moves two neighbours
    // further apart, so the 3 by 3 search still holds.
    auto cx = [&](float x) { return std::clamp(static_cast<int>((x - bmin.x) / cell), 0, cols - 1); };
    auto cz = [&](float z) { return std::clamp(static_cast<int>((z - bmin.z) / cell), 0, rows - 1); };
    // The counting sort runs over the window of cells that hold agents, not the whole mesh;
    // the cells and their order are the mesh's all the same.
    int wx0 = cols, wz0 = rows, wx1 = -1, wz1 = -1;
    for (size_t i = 0; i < n; ++i) {
        if (_cellOf[i] == OFF) continue;
        const glm::vec3& p = _crowded[i].position;
        const int x = cx(p.x), z = cz(p.z);
        wx0 = std::min(wx0, x), wx1 = std::max(wx1, x);
        wz0 = std::min(wz0, z), wz1 = std::max(wz1, z);
    }
    // The window was never widened, so no agent is walking.
    if (wx1 < wx0) return;
    const int wcols = wx1 - wx0 + 1, wrows = wz1 - wz0 + 1;
    auto windowCell = [&](int x, int z) { return static_cast<size_t>((z - wz0) * wcols + (x - wx0)); };
    const size_t cells = static_cast<size_t>(wcols) * static_cast<size_t>(wrows);
    // The window wanders with the agents: grown with room, it soon stops growing.
    if (_cellStart.capacity() < cells + 1) _cellStart.reserve(2 * (cells + 1));
    _cellStart.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (_cellOf[i] == OFF) continue;
        const glm::vec3& p = _crowded[i].position;
        _cellOf[i] = static_cast<std::uint32_t>(windowCell(cx(p.x), cz(p.z)));
        // Counted one place ahead, so that the running sum turns counts into starts. Cells with 2,
        // 0 and 3 agents give 0, 2, 0, 3 and then 0, 2, 2, 5: cell c owns the items from entry c
        // up to entry c + 1.
        ++_cellStart[_cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _cellItems.resize(_cellStart[cells]);
    if (_cellFill.capacity() < cells) _cellFill.reserve(_cellStart.capacity());
    // A copy serves as write cursors, because the pair walk still needs the starts unchanged.
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    // Filled in the agents' order: each cell lists its agents by rising index.
    for (size_t i = 0; i < n; ++i)
        if (_cellOf[i] != OFF) _cellItems[_cellFill[_cellOf[i]]++] = static_cast<std::uint32_t>(i);
    for (size_t i = 0; i < n; ++i) {
        if (_cellOf[i] == OFF) continue;
        // The agent's own push only grows in its own turn from here on (the others' pairs
        // with it came earlier): summed aside, in the same order, and stored once.
        const glm::vec3 position = _crowded[i].position;
        const float radius = _crowded[i].radius;
        const int priority = _crowded[i].priority;
        glm::vec3 push = _crowded[i].push;
        // Undoes windowCell. With 4 columns, cell 6 is column 2 of row 1 in the window.
        const int x = wx0 + static_cast<int>(_cellOf[i] % static_cast<std::uint32_t>(wcols));
        const int z = wz0 + static_cast<int>(_cellOf[i] / static_cast<std::uint32_t>(wcols));
        for (int zz = std::max(wz0, z - 1); zz <= std::min(wz1, z + 1); ++zz) {
            for (int xx = std::max(wx0, x - 1); xx <= std::min(wx1, x + 1); ++xx) {
                const size_t c = windowCell(xx, zz);
                std::uint32_t k = _cellStart[c];
                const std::uint32_t end = _cellStart[c + 1];
                // Pairs are taken once, from their lower index: the cell's first agents are passed.
                while (k < end && _cellItems[k] <= i) ++k;
                for (; k < end; ++k) {
                    const std::uint32_t j = _cellItems[k];
                    Crowded& b = _crowded[j];
                    glm::vec3 d = position - b.position;
                    d.y = 0.f;
                    const float reach = radius + b.radius;
                    const float dist2 = d.x * d.x + d.z * d.z;
                    // Compares squares, so the root is taken only for pairs in contact.
                    if (dist2 >= reach * reach) continue;
                    float dist = std::sqrt(dist2);
                    // Agents on the same spot have no direction between them. The lower index, odd
                    // or even, picks +x or -x, so they part the same way on each run.
                    glm::vec3 dir = dist > 1e-4f ? d / dist : glm::vec3((i & 1) ? 1.f : -1.f, 0.f, 0.f);
                    // Radii of 0.5 at distance 0.8 overlap by 0.2, of which 0.1 is resolved now.
                    // With equal priorities each agent moves 0.05; otherwise the one with the
                    // greater number moves the full 0.1.
                    float overlap = (reach - dist) * SEPARATION_SHARE;
                    float wa = 0.5f, wb = 0.5f;
                    if (priority > b.priority) wa = 1.f, wb = 0.f;
                    else if (priority < b.priority) wa = 0.f, wb = 1.f;
                    push += dir * overlap * wa;
                    // Written straight to the entry: j is greater than i, so agent j has not yet
                    // read its push and will start its own turn with this included.
                    b.push -= dir * overlap * wb;
                }
            }
        }
        _crowded[i].push = push;
    }
    for (size_t i = 0; i < n; ++i) _agents[i].push = _crowded[i].push;
}

} // namespace engine
