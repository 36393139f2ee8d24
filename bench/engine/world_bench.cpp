/*
 * Measures a physics world and a navigation mesh on one random but repeatable map: a fixed step
 * with walking agents among triggers, one long path search, and the mesh build itself. The first
 * two share a mesh built on first use. In the fixed step the agents move first, their poses are
 * copied to the matching colliders, and the physics step then reports to one shared Counter.
 */
#include "engine/navigation/NavAgents.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace engine;

namespace {

constexpr float HALF = 100.f; // a 200 x 200 map

struct Counter : ITriggerListener {
    std::size_t events = 0;
    void OnTriggerEnter(ColliderId, ColliderId) override { ++events; }
    void OnTriggerStay(ColliderId, ColliderId) override { ++events; }
    void OnTriggerExit(ColliderId, ColliderId) override { ++events; }
};

// Blockers start within -90..90 and their sides are 2 to 8 long, so they end at 98 at most, inside
// the ground's edge at 100.
NavMeshSource Map(std::mt19937& rng) {
    NavMeshSource s;
    s.AddGroundRect({-HALF, -HALF}, {HALF, HALF});
    std::uniform_real_distribution<float> pos(-HALF + 10, HALF - 10);
    std::uniform_real_distribution<float> size(2, 8);
    for (int i = 0; i < 40; ++i) {
        float x = pos(rng), z = pos(rng), w = size(rng), d = size(rng);
        s.AddBlocker({{x, z}, {x + w, z}, {x + w, z + d}, {x, z + d}});
    }
    return s;
}

const NavMesh& SharedMesh() {
    static std::unique_ptr<NavMesh> mesh = [] {
        std::mt19937 rng(11);
        return NavMesh::Build(Map(rng));
    }();
    return *mesh;
}

void FixedStepWithAgentsAndTriggers(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-HALF + 1, HALF - 1);
    std::uniform_real_distribution<float> radius(1.f, 3.f);
    PhysicsWorld world(PhysicsWorldDef{.origin = {-HALF, -HALF}, .size = {2 * HALF, 2 * HALF}, .cellSize = 8});
    Counter counter;
    for (int i = 0; i < 2000; ++i) {
        ColliderDef d;
        d.radius = radius(rng);
        d.isTrigger = true;
        d.isStatic = true;
        world.Add(d, {pos(rng), 0, pos(rng)}, 0, &counter);
    }
    NavAgents agents(&mesh);
    std::vector<NavAgentId> ids;
    std::vector<ColliderId> bodies;
    for (int i = 0; i < 1000; ++i) {
        glm::vec3 p(pos(rng), 0, pos(rng));
        ids.push_back(agents.Add(NavAgentDef{.speed = 4.f}, p));
        ColliderDef body;
        body.shape = ShapeKind::Capsule;
        body.radius = 0.5f;
        // Body i belongs to agent i: both lists grow together, and the timed loop pairs them by
        // index.
        bodies.push_back(world.Add(body, agents.Position(ids.back()), 0, &counter));
        agents.SetDestination(ids.back(), {pos(rng), 0, pos(rng)});
    }
    // Settle into walking before measuring.
    for (int i = 0; i < 5; ++i) agents.Step(0.02f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // An agent still waiting for its path is left alone; otherwise it would be given a new
            // destination on every step.
            if (!agents.HasPath(ids[i]) && !agents.PathPending(ids[i]))
                agents.SetDestination(ids[i], {pos(rng), 0, pos(rng)});
        }
        agents.Step(0.02f);
        // Poses go in after the agents move and before the physics step, so the triggers are
        // tested against this step's positions.
        for (std::size_t i = 0; i < ids.size(); ++i) world.SetPose(bodies[i], agents.Position(ids[i]), agents.Yaw(ids[i]));
        world.Step();
    }
    state.counters["pairs"] = static_cast<double>(world.PairCount());
    benchmark::DoNotOptimize(counter.events);
}
BENCHMARK(FixedStepWithAgentsAndTriggers)->Unit(benchmark::kMillisecond);

void PathAcrossTheMap(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    for (auto _ : state) {
        // From (-98, -98) to (98, 98), nearly the whole diagonal.
        NavPath path = mesh.FindPath({-HALF + 2, 0, -HALF + 2}, {HALF - 2, 0, HALF - 2});
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BuildTheMapNavMesh(benchmark::State& state) {
    // Seed 11 again, so this builds the same map as SharedMesh.
    std::mt19937 rng(11);
    NavMeshSource source = Map(rng);
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(source));
}
BENCHMARK(BuildTheMapNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
