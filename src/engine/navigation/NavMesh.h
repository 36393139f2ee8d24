#pragma once

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavPath.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// A built navigation mesh (Detour) and its queries. Queries are synchronous and
/// allocate nothing but their results. Main thread only (the query object keeps state).
class NavMesh {
public:
    /// Builds synchronously; null, with an error logged, when nothing walkable comes out.
    static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    /// Takes Detour navigation data made by `dtCreateNavMeshData` (ownership passes).
    /// `heightOffset` is how far the data's surface lies above the walked ground; results are
    /// given on the ground.
    static std::unique_ptr<NavMesh> FromData(unsigned char* data, int size, float heightOffset = 0.f);
    ~NavMesh();

    /// The mesh point nearest to p within the half extents (world units).
    std::optional<NavPoint> FindNearest(const glm::vec3& p, const glm::vec3& halfExtents = {2.f, 4.f, 2.f}) const;
    /// Straight path (corners) from one point to another; Partial when the target cannot be reached.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to) const;
    /// The same into `path`, whose corner storage is reused.
    void FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const;
    /// Moves along the surface from a mesh point towards a target, stopping at the mesh's edges.
    NavPoint MoveAlongSurface(const NavPoint& from, const glm::vec3& to) const;

    int PolygonCount() const { return _polyCount; }
    glm::vec3 BoundsMin() const { return _bmin; }
    glm::vec3 BoundsMax() const { return _bmax; }

private:
    NavMesh();
    glm::vec3 In(const glm::vec3& p) const { return {p.x, p.y + _heightOffset, p.z}; }
    glm::vec3 Out(const float* p) const { return {p[0], p[1] - _heightOffset, p[2]}; }

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    float _heightOffset = 0.f;
    int _polyCount = 0;
    glm::vec3 _bmin{0.f}, _bmax{0.f};
};

} // namespace engine
