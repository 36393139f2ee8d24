/*
 * Wraps a Detour mesh and its query object behind glm types. Build or FromData makes a ready
 * object or gives null; after that FindNearest puts a point on the mesh, FindPath joins two points
 * by corners, and MoveAlongSurface carries a point along without leaving the mesh. Positions go
 * through In before Detour sees them and results through Out on the way back. The queries share
 * one query object and one filter.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshBuilder.h"
#include "foundation/log/LogSink.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Size of the query's node pool, fixed at init. A search that uses it up ends with the best path
// found so far, which FindPath reports as partial.
constexpr int MAX_NODES = 4096;
constexpr int MAX_POLYS = 512;
constexpr int MAX_CORNERS = 256;
} // namespace

float NavPath::Length() const {
    float total = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

// A default dtQueryFilter passes polygons that have at least one flag set and gives each area the
// same cost.
NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()) {}

// The query points into the mesh, so it is freed first.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// Blocks until the mesh is done: each Step call does a piece of the work and returns true at the
// end, so the loop needs no body.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    NavMeshBuilder builder(source, settings);
    while (!builder.Step()) {
    }
    return builder.TakeResult();
}

// Takes over data in every case, so the caller must not free it. It must come from Detour's
// allocator, because both the mesh and the failure branch free it that way.
std::unique_ptr<NavMesh> NavMesh::FromData(unsigned char* data, int size, float heightOffset) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->_heightOffset = heightOffset;
    nav->_mesh = dtAllocNavMesh();
    if (!nav->_mesh || dtStatusFailed(nav->_mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // A failed init has not taken the buffer, so it is freed here. In the query failure below
        // the mesh already owns it and frees it with nav.
        dtFree(data);
        foundation::LogSink::Error("[Navigation] bad navigation data");
        return nullptr;
    }
    nav->_query = dtAllocNavMeshQuery();
    if (!nav->_query || dtStatusFailed(nav->_query->init(nav->_mesh, MAX_NODES))) {
        foundation::LogSink::Error("[Navigation] query init failed");
        return nullptr;
    }
    // Init from a single buffer makes a mesh of one tile, so tile 0 describes all of it. The cast
    // selects the public const overload of getTile.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav->_mesh)->getTile(0);
    if (tile && tile->header) {
        nav->_polyCount = tile->header->polyCount;
        nav->_bmin = nav->Out(tile->header->bmin);
        nav->_bmax = nav->Out(tile->header->bmax);
    }
    return nav;
}

std::optional<NavPoint> NavMesh::FindNearest(const glm::vec3& p, const glm::vec3& halfExtents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    const glm::vec3 q = In(p);
    const float center[3] = {q.x, q.y, q.z};
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success with a zero reference when the box around the point holds no polygon,
    // so the status alone is not enough.
    if (dtStatusFailed(_query->findNearestPoly(center, ext, _filter.get(), &ref, nearest)) || ref == 0)
        return std::nullopt;
    return NavPoint{ref, Out(nearest)};
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    FindPath(from, to, path);
    return path;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls a line of
// corners through it. The status is set last, so each early return leaves an invalid path with no
// corners.
void NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const {
    path.status = NavPathStatus::Invalid;
    path.corners.clear();
    auto start = FindNearest(from);
    auto end = FindNearest(to);
    if (!start || !end) return;
    dtPolyRef polys[MAX_POLYS];
    int count = 0;
    const glm::vec3 sp = In(start->position);
    const glm::vec3 ep = In(end->position);
    const float s[3] = {sp.x, sp.y, sp.z};
    float e[3] = {ep.x, ep.y, ep.z};
    const dtPolyRef endRef = static_cast<dtPolyRef>(end->poly);
    dtStatus status = _query->findPath(static_cast<dtPolyRef>(start->poly), endRef, s, e, _filter.get(), polys, &count,
                                       MAX_POLYS);
    if (dtStatusFailed(status) || count == 0) return;
    // A chain that stops short of the target's polygon is partial, even if the status bit does not
    // say so.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) {
        // End on the reachable polygon's point nearest to the target.
        float closest[3];
        // Without this the last corner would be sought for a target outside the chain's last
        // polygon.
        if (dtStatusSucceed(_query->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) dtVcopy(e, closest);
    }
    float corners[MAX_CORNERS * 3];
    int cornerCount = 0;
    if (dtStatusFailed(
            _query->findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &cornerCount, MAX_CORNERS)))
        return;
    path.corners.reserve(static_cast<size_t>(cornerCount));
    // The buffer holds x, y, z in a row, so corner 2 starts at entry 6.
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Out(corners + i * 3));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Slides along the mesh border where the straight way leaves it, so the result can lie short of
// the target. On failure the start point comes back and the agent stays put.
NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, const glm::vec3& to) const {
    if (!from.IsValid()) return from;
    const glm::vec3 sp = In(from.position);
    const glm::vec3 ep = In(to);
    const float s[3] = {sp.x, sp.y, sp.z};
    const float e[3] = {ep.x, ep.y, ep.z};
    float result[3];
    dtPolyRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(_query->moveAlongSurface(static_cast<dtPolyRef>(from.poly), s, e, _filter.get(), result, visited,
                                                &visitedCount, 16)) ||
        visitedCount == 0)
        return from;
    float h = 0.f;
    // moveAlongSurface does not fit its result to the surface height, so y is read from the
    // polygon reached, the last one visited. If that fails, the y of the move is kept.
    if (dtStatusSucceed(_query->getPolyHeight(visited[visitedCount - 1], result, &h))) result[1] = h;
    NavPoint out{visited[visitedCount - 1], Out(result)};
    return out;
}

} // namespace engine
