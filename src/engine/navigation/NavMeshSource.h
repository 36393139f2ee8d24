#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

struct ShapeCore;

/// Settings of a navigation mesh build. Lengths in world units, angles in degrees.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;        ///< horizontal resolution
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;     ///< walkable area keeps this far from blockers
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;
    float maxEdgeLength = 12.f;
    float maxSimplificationError = 1.3f;
    int minRegionArea = 8;        ///< cells; smaller islands are dropped
    int mergeRegionArea = 20;     ///< cells

    static void Describe(auto& d) {
        d.Field("cell_size", &NavMeshBuildSettings::cellSize);
        d.Field("cell_height", &NavMeshBuildSettings::cellHeight);
        d.Field("agent_radius", &NavMeshBuildSettings::agentRadius);
        d.Field("agent_height", &NavMeshBuildSettings::agentHeight);
        d.Field("agent_max_climb", &NavMeshBuildSettings::agentMaxClimb);
        d.Field("agent_max_slope", &NavMeshBuildSettings::agentMaxSlope);
    }
};

/// What a map walks on: convex ground outlines at one height and convex blockers, all in (x, z).
struct NavMeshSource {
    float groundY = 0.f;
    std::vector<std::vector<glm::vec2>> ground;
    std::vector<std::vector<glm::vec2>> blockers;

    void AddGroundRect(glm::vec2 min, glm::vec2 max);
    /// Adds the outline of a placed collider, discs rounded to a 12-sided polygon.
    void AddBlocker(const ShapeCore& shape);
    void AddBlocker(std::vector<glm::vec2> outline) { blockers.push_back(std::move(outline)); }
};

} // namespace engine
