#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Complete: reaches the target. Partial: ends at the reachable point nearest to it.
/// Invalid: no start or target on the mesh.
enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners; ///< from the start to the end, world units

    bool IsComplete() const { return status == NavPathStatus::Complete; }
    float Length() const;
};

/// A point on the mesh and the polygon under it; poly 0 means off the mesh.
struct NavPoint {
    std::uint64_t poly = 0;
    glm::vec3 position{0.f};
    bool IsValid() const { return poly != 0; }
};

} // namespace engine
