/*
 * Turns flat ground outlines and blockers into a Detour mesh through six Recast stages, one for
 * each `Step`. `State` carries the input, the shared `rcConfig` and the intermediate results; a
 * stage reads what the one before it left, so the order is fixed. `Rasterize` checks the input and
 * fills the config, `Compact` cuts out blockers, `Regions`, `Contours` and `Polygons` shape the
 * surface, and `Finish` packs it for `NavMesh::FromData`. A failing stage calls `Fail` and
 * returns, and later steps then do nothing.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "foundation/log/LogSink.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The flag bit that marks a polygon as walkable. Detour filters compare polygon flags with their
// masks, so a polygon left at 0 matches no include mask.
constexpr unsigned short POLY_FLAG_WALK = 1;
// Must equal the number of cases in `Step`, since `IsDone` and `Progress` count against it.
constexpr int STAGES = 6;

// Recast objects come from its own `rcAlloc` functions and must go back through the matching
// `rcFree`, not `delete`; the same holds for the deleters below.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

} // namespace

// Everything one build needs between steps. The intermediate pointers are released as soon as no
// later stage reads them, which keeps peak memory down; after a failure they stay until the
// builder is destroyed.
struct NavMeshBuilder::State {
    NavMeshSource source;
    NavMeshBuildSettings settings;
    // False turns off Recast's own logging and timers, so failures are reported through `Fail`.
    rcContext ctx{false};
    rcConfig cfg{};
    int stage = 0;
    bool failed = false;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid;
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf;
    std::unique_ptr<rcContourSet, ContourDeleter> cset;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh;
    std::unique_ptr<NavMesh> result;

    // Logs and ends the build. It does not leave the calling stage, hence the `return Fail(...)`
    // form in the stages.
    void Fail(const std::string& what) {
        foundation::LogSink::Error("[Navigation] build failed: " + what);
        failed = true;
    }
    void Rasterize();
    void Compact();
    void Regions();
    void Contours();
    void Polygons();
    void Finish();
};

namespace {

// Recast turns these into cell counts: not-a-number or an infinity there is undefined.
bool Finite(const NavMeshSource& source, const NavMeshBuildSettings& s) {
    const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
    if (!finite(source.groundY, s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                s.maxEdgeLength, s.maxSimplificationError))
        return false;
    for (const auto* outlines : {&source.ground, &source.blockers})
        for (const auto& outline : *outlines)
            for (glm::vec2 p : outline)
                if (!finite(p.x, p.y)) return false;
    return true;
}

// Past these Recast's cell arithmetic leaves its grid (a float far from the origin has no
// room for a cell's fraction) or one build takes seconds and gigabytes.
constexpr float MAX_COORDINATE = 100000.f;
constexpr double MAX_CELLS_PER_SIDE = 4096;
constexpr double MAX_CELLS = 4096.0 * 1024;
// The settings become cell counts; none may leave the int range on the way.
constexpr double MAX_CELL_RATIO = 65535;

// Must run after `Finite`: a not-a-number compares false with the limit and would pass here. At
// 100000 neighbouring floats are 1/128 (about 0.008) apart, still fine against a 0.3 cell.
bool WithinBounds(const NavMeshSource& source) {
    if (std::fabs(source.groundY) > MAX_COORDINATE) return false;
    for (const auto* outlines : {&source.ground, &source.blockers})
        for (const auto& outline : *outlines)
            for (glm::vec2 p : outline)
                if (std::fabs(p.x) > MAX_COORDINATE || std::fabs(p.y) > MAX_COORDINATE) return false;
    return true;
}

} // namespace

void NavMeshBuilder::State::Rasterize() {
    if (!Finite(source, settings)) return Fail("a point or a setting is not a finite number");
    if (!(settings.cellSize > 0.f) || !(settings.cellHeight > 0.f)) return Fail("cell sizes must be above 0");
    if (!WithinBounds(source))
        return Fail("a point lies farther than " + std::to_string(static_cast<int>(MAX_COORDINATE)) + " from the origin");
    // These lengths are divided by a cell size and cast to int further down, so the ratio is
    // tested first, against the smaller cell size to cover both. The 2 added to the agent height
    // is the 1 unit of room below and above the ground in `bmin` and `bmax`.
    for (const float length : {settings.agentHeight + 2.f, settings.agentMaxClimb, settings.agentRadius, settings.maxEdgeLength})
        if (std::fabs(static_cast<double>(length)) / std::min(settings.cellSize, settings.cellHeight) > MAX_CELL_RATIO)
            return Fail("an agent size or edge length is too many cells long");
    std::vector<float> verts;
    std::vector<int> tris;
    // x and z start inverted so that the first point sets both ends; y is fixed because all ground
    // lies at `groundY`.
    float bmin[3] = {1e30f, source.groundY - 1.f, 1e30f};
    float bmax[3] = {-1e30f, source.groundY + settings.agentHeight + 1.f, -1e30f};
    for (const auto& poly : source.ground) {
        if (poly.size() < 3) continue;
        // Index of this outline's first vertex, since all outlines share one vertex array.
        int base = static_cast<int>(verts.size() / 3);
        for (glm::vec2 p : poly) {
            verts.insert(verts.end(), {p.x, source.groundY, p.y});
            bmin[0] = std::min(bmin[0], p.x);
            bmin[2] = std::min(bmin[2], p.y);
            bmax[0] = std::max(bmax[0], p.x);
            bmax[2] = std::max(bmax[2], p.y);
        }
        // Recast takes triangles wound clockwise seen from above in its right-handed (x, z):
        // fan in the order that gives an upward normal.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            glm::vec2 a = poly[0], b = poly[i], c = poly[i + 1];
            // Twice the signed area in (x, z). For (0,0), (1,0), (1,1) it is 1, and that order
            // gives a normal pointing down, so the last two indices are swapped.
            float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            int ib = base + static_cast<int>(i), ic = base + static_cast<int>(i + 1);
            if (cross > 0.f) std::swap(ib, ic);
            tris.insert(tris.end(), {base, ib, ic});
        }
    }
    // Also guards the bounds: without a usable outline they would still hold their inverted start
    // values.
    if (tris.empty()) return Fail("no ground");
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so whole cells never allow more than the
    // settings do. With a radius of 0.5 and cells of 0.3, 1.67 becomes 2 cells, or 0.6 units of
    // clearance.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    cfg.minRegionArea = settings.minRegionArea;
    cfg.mergeRegionArea = settings.mergeRegionArea;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6.f;
    cfg.detailSampleMaxError = ch * 1.f;
    // One cell of margin keeps the ground's edge inside the grid.
    bmin[0] -= cs;
    bmin[2] -= cs;
    bmax[0] += cs;
    bmax[2] += cs;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Counted in double and checked before `rcCalcGridSize` makes ints of them. The margin cells
    // count too: 4096 x 1024 passes, 4096 x 1025 does not.
    const double across = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / cs);
    const double along = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / cs);
    if (across > MAX_CELLS_PER_SIDE || along > MAX_CELLS_PER_SIDE || across * along > MAX_CELLS)
        return Fail("the grid of " + std::to_string(static_cast<long long>(across)) + " x " +
                    std::to_string(static_cast<long long>(along)) + " cells is too large (at most " +
                    std::to_string(static_cast<int>(MAX_CELLS_PER_SIDE)) + " per side, " +
                    std::to_string(static_cast<long long>(MAX_CELLS)) + " in all)");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &cfg.width, &cfg.height);

    solid.reset(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
        return Fail("heightfield");
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    // Areas start at 0, Recast's null area; the next call marks only triangles whose upward normal
    // is within the slope limit. A triangle wound the wrong way would stay unwalkable.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return Fail("rasterize");
}

void NavMeshBuilder::State::Compact() {
    chf.reset(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();
    // Blockers first, then erosion, so that agents keep their radius away from them too.
    std::vector<float> v;
    for (const auto& outline : source.blockers) {
        if (outline.size() < 3) continue;
        v.clear();
        for (glm::vec2 p : outline) v.insert(v.end(), {p.x, source.groundY, p.y});
        // The range spans the grid's full height, so a blocker cuts the ground whatever its own
        // height. The outline must be convex, as the call's name says.
        rcMarkConvexPolyArea(&ctx, v.data(), static_cast<int>(outline.size()), cfg.bmin[1], cfg.bmax[1], RC_NULL_AREA,
                             *chf);
    }
    // With a radius of 0 cells there is nothing to shrink, and the mesh reaches right up to the
    // blockers.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
}

void NavMeshBuilder::State::Regions() {
    // The region build floods along this distance field, so it must come first. The 0 passed below
    // is the border size: the mesh is a single tile with no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");
}

void NavMeshBuilder::State::Contours() {
    cset.reset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("contours");
}

void NavMeshBuilder::State::Polygons() {
    pmesh.reset(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygon mesh");
    dmesh.reset(rcAllocPolyMeshDetail());
    // The detail mesh samples heights from `chf`, which is why the compact heightfield outlives
    // the contour stage and is freed only below.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("detail mesh");
    chf.reset();
    cset.reset();
}

void NavMeshBuilder::State::Finish() {
    // Recast can succeed with no polygons, for example when erosion removes all the ground, so
    // this is checked separately.
    if (pmesh->npolys == 0) return Fail("nothing walkable");
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = POLY_FLAG_WALK;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in world units, hence the raw settings and not the cell counts in
    // `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("navigation data");
    // Spans end on whole cells above the ground: remember the lift to give results on the ground.
    const float surface = pmesh->bmin[1] + static_cast<float>(pmesh->verts[1]) * pmesh->ch;
    // `data` belongs to the mesh from here on, so it is not freed in this method.
    result = NavMesh::FromData(data, size, surface - source.groundY);
    if (!result) failed = true;
    pmesh.reset();
    dmesh.reset();
}

NavMeshBuilder::NavMeshBuilder(NavMeshSource source, const NavMeshBuildSettings& settings)
    : _state(std::make_unique<State>()) {
    _state->source = std::move(source);
    _state->settings = settings;
}

NavMeshBuilder::~NavMeshBuilder() = default;

// Failure counts as done, so a caller looping on `Step` stops either way; only `TakeResult` tells
// the two apart.
bool NavMeshBuilder::IsDone() const { return _state->failed || _state->stage >= STAGES; }

// Counts stages, not time: after two of six it gives about 0.33, and a failure jumps straight to
// 1.
float NavMeshBuilder::Progress() const {
    return IsDone() ? 1.f : static_cast<float>(_state->stage) / static_cast<float>(STAGES);
}

bool NavMeshBuilder::Step() {
    if (IsDone()) return true;
    State& s = *_state;
    switch (s.stage) {
    case 0: s.Rasterize(); break;
    case 1: s.Compact(); break;
    case 2: s.Regions(); break;
    case 3: s.Contours(); break;
    case 4: s.Polygons(); break;
    case 5: s.Finish(); break;
    default: break;
    }
    ++s.stage;
    return IsDone();
}

// Gives null before the last stage has run, and again on a second call, because the pointer is
// moved out.
std::unique_ptr<NavMesh> NavMeshBuilder::TakeResult() { return std::move(_state->result); }

} // namespace engine
