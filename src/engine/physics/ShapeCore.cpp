/*
 * Reduces collider definitions to convex cores on the ground plane (a point, a segment or a
 * polygon, grown by a radius) with a separate height range, and answers geometric queries on them.
 * Build places a core in the world and derives its bounding box, which Overlaps uses for early
 * rejection and PushOut for a fallback direction. The polygon tests share one rule: points run
 * counter-clockwise, with the 2D y holding world z. Overlaps and RayCast look at heights; the
 * distance, containment and push-out queries work on the plane alone.
 */
#include "engine/physics/ShapeCore.h"

#include "foundation/log/LogSink.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Yaw about the vertical axis: at 90 degrees local (1, 0) becomes (0, -1). It is a pure rotation,
// so the winding of turned points is kept.
glm::vec2 Turn(glm::vec2 local, float c, float s) { return {local.x * c + local.y * s, -local.x * s + local.y * c}; }

glm::vec2 ClosestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment without length stands for a point; returning here avoids dividing by zero.
    if (len2 <= 0.f) return a;
    // Clamping keeps the result between the ends: for a = (0, 0), b = (4, 0), p = (6, 3), t is 24
    // / 16 = 1.5, cut to 1, which gives b.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// True only for a proper crossing, where each segment has its ends strictly on both sides of the
// other. Touching or collinear segments give false; SegmentDistance finds those through its end
// point distances.
bool SegmentsCross(glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
    float d1 = Cross(a1 - a0, b0 - a0);
    float d2 = Cross(a1 - a0, b1 - a0);
    float d3 = Cross(b1 - b0, a0 - b0);
    float d4 = Cross(b1 - b0, a1 - b0);
    return ((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f));
}

// Segments that do not cross are nearest at an end of one of them, so four point-to-segment
// distances are enough.
float SegmentDistance(glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
    if (SegmentsCross(a0, a1, b0, b1)) return 0.f;
    float d = glm::length(a0 - ClosestOnSegment(a0, b0, b1));
    d = std::min(d, glm::length(a1 - ClosestOnSegment(a1, b0, b1)));
    d = std::min(d, glm::length(b0 - ClosestOnSegment(b0, a0, a1)));
    d = std::min(d, glm::length(b1 - ClosestOnSegment(b1, a0, a1)));
    return d;
}

// Needs counter-clockwise points: inside means not to the right of any edge, and the outline
// itself counts as inside. Points and segments have no interior.
bool InsidePolygon(const ShapeCore& s, glm::vec2 p) {
    if (s.count < 3) return false;
    for (int i = 0; i < s.count; ++i) {
        glm::vec2 a = s.points[i];
        glm::vec2 b = s.points[(i + 1) % s.count];
        if (Cross(b - a, p - a) < 0.f) return false;
    }
    return true;
}

// A point or a segment counts as one edge, so callers walk every core with the same loop; Edge
// supplies a zero-length edge for a point.
int EdgeCount(const ShapeCore& s) { return s.count >= 3 ? s.count : 1; }

void Edge(const ShapeCore& s, int i, glm::vec2& a, glm::vec2& b) {
    if (s.count == 1) {
        a = b = s.points[0];
    } else if (s.count == 2) {
        a = s.points[0];
        b = s.points[1];
    } else {
        a = s.points[i];
        b = s.points[(i + 1) % s.count];
    }
}

// Searches the outline only: for a point inside a polygon the result lies on the nearest edge, so
// callers test InsidePolygon first where the interior matters.
glm::vec2 ClosestOnCore(const ShapeCore& s, glm::vec2 p) {
    glm::vec2 best = s.points[0];
    float bestD = INF;
    for (int i = 0; i < EdgeCount(s); ++i) {
        glm::vec2 a, b;
        Edge(s, i, a, b);
        glm::vec2 q = ClosestOnSegment(p, a, b);
        float d = glm::dot(p - q, p - q);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

// Ray (2D, not normalised) against a disc: parameter interval and normal at entry.
bool RayDisc(glm::vec2 o, glm::vec2 d, glm::vec2 c, float r, float& tIn, float& tOut, glm::vec2& n) {
    glm::vec2 m = o - c;
    float a = glm::dot(d, d);
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    // The linear term is halved in b, so no factor 4 appears. With m = (-5, 0), d = (1, 0), r = 2:
    // b = -5, cc = 21, disc = 4, giving tIn = 3 and tOut = 7.
    float disc = b * b - a * cc;
    if (disc < 0.f || a <= 0.f) return false;
    float sq = std::sqrt(disc);
    tIn = (-b - sq) / a;
    tOut = (-b + sq) / a;
    glm::vec2 hit = m + d * tIn;
    float len = glm::length(hit);
    n = len > 0.f ? hit / len : glm::vec2(0.f);
    return true;
}

// Cyrus-Beck clip of a ray against a convex polygon.
bool RayPolygon(glm::vec2 o, glm::vec2 d, const glm::vec2* pts, int count, float& tIn, float& tOut, glm::vec2& n) {
    tIn = -INF;
    tOut = INF;
    n = glm::vec2(0.f);
    for (int i = 0; i < count; ++i) {
        glm::vec2 a = pts[i];
        glm::vec2 b = pts[(i + 1) % count];
        glm::vec2 e = b - a;
        // With counter-clockwise points the outside lies to the right of each edge, which is where
        // this normal points.
        glm::vec2 outward = glm::normalize(glm::vec2(e.y, -e.x));
        float denom = glm::dot(outward, d);
        float dist = glm::dot(outward, o - a); // > 0 outside this edge
        // A ray parallel to the edge never crosses its line: it either misses the polygon or this
        // edge sets no limit.
        if (denom == 0.f) {
            if (dist > 0.f) return false;
            continue;
        }
        float t = -dist / denom;
        // Against the normal the ray enters this edge's half-plane, along it the ray leaves. The
        // latest entry and the earliest exit bound the hit, and the latest entry's edge gives the
        // normal.
        if (denom < 0.f) {
            if (t > tIn) {
                tIn = t;
                n = outward;
            }
        } else {
            tOut = std::min(tOut, t);
        }
        if (tIn > tOut) return false;
    }
    return true;
}

} // namespace

ShapeCore ShapeCore::Build(const ColliderDef& def, const glm::vec3& position, float yawDegrees) {
    ShapeCore s;
    float yaw = glm::radians(yawDegrees);
    float c = std::cos(yaw);
    float sn = std::sin(yaw);
    glm::vec2 center = glm::vec2(position.x, position.z) + Turn({def.center.x, def.center.z}, c, sn);
    float cy = position.y + def.center.y;
    switch (def.shape) {
    case ShapeKind::Circle:
        s.count = 1;
        s.points[0] = center;
        s.radius = def.radius;
        s.minY = cy + def.minY;
        s.maxY = cy + def.maxY;
        break;
    case ShapeKind::Sphere:
        // On the plane a sphere is a disc with its full radius at every height of its range, so it
        // acts as an upright cylinder.
        s.count = 1;
        s.points[0] = center;
        s.radius = def.radius;
        s.minY = cy - def.radius;
        s.maxY = cy + def.radius;
        break;
    case ShapeKind::Capsule: {
        s.radius = def.radius;
        // A height below the diameter is raised to it: height 1 with radius 1 gives half = 1, so a
        // lying capsule's two points coincide and no offset turns negative.
        float half = std::max(def.height * 0.5f, def.radius);
        if (def.axis == CapsuleAxis::Y) {
            s.count = 1;
            s.points[0] = center;
            s.minY = cy - half;
            s.maxY = cy + half;
        } else {
            glm::vec2 axis = def.axis == CapsuleAxis::X ? glm::vec2(1.f, 0.f) : glm::vec2(0.f, 1.f);
            glm::vec2 offset = Turn(axis, c, sn) * (half - def.radius);
            s.count = 2;
            s.points[0] = center - offset;
            s.points[1] = center + offset;
            s.minY = cy - def.radius;
            s.maxY = cy + def.radius;
        }
        break;
    }
    case ShapeKind::Box: {
        glm::vec2 h(def.size.x * 0.5f, def.size.z * 0.5f);
        // Listed counter-clockwise, as the polygon tests require.
        const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        s.count = 4;
        for (int i = 0; i < 4; ++i) s.points[i] = center + Turn(corners[i], c, sn);
        s.minY = cy - def.size.y * 0.5f;
        s.maxY = cy + def.size.y * 0.5f;
        break;
    }
    case ShapeKind::Prism: {
        std::vector<glm::vec2> pts;
        pts.reserve(def.points.size());
        for (glm::vec2 p : def.points) pts.push_back(center + Turn(p, c, sn));
        std::vector<glm::vec2> hull = shapes::ConvexHull(std::move(pts));
        if (hull.size() > static_cast<size_t>(MAX_POINTS)) {
            foundation::LogSink::Warning("[Physics] prism outline has more than 8 corners; every other one is dropped");
            // Halves until the outline fits: 9 corners become 5, 17 become 9 and then 5. Corners
            // left out of a convex outline leave it convex and in the same winding.
            while (hull.size() > static_cast<size_t>(MAX_POINTS)) {
                std::vector<glm::vec2> half;
                for (size_t i = 0; i < hull.size(); i += 2) half.push_back(hull[i]);
                hull.swap(half);
            }
        }
        s.count = static_cast<std::uint8_t>(hull.size());
        for (size_t i = 0; i < hull.size(); ++i) s.points[i] = hull[i];
        // An outline without points still needs one, since the box below and the queries read
        // points[0].
        if (s.count == 0) {
            s.count = 1;
            s.points[0] = center;
        }
        s.minY = cy + def.minY;
        s.maxY = cy + def.maxY;
        break;
    }
    }
    s.aabbMin = s.aabbMax = s.points[0];
    for (int i = 1; i < s.count; ++i) {
        s.aabbMin = glm::min(s.aabbMin, s.points[i]);
        s.aabbMax = glm::max(s.aabbMax, s.points[i]);
    }
    // The box covers the grown shape, not just the core, so box tests need no radius of their own.
    s.aabbMin -= glm::vec2(s.radius);
    s.aabbMax += glm::vec2(s.radius);
    return s;
}

namespace shapes {

// Andrew's monotone chain; counter-clockwise, collinear points dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Removes only neighbouring duplicates, which is enough because equal points are adjacent
    // after the sort.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<glm::vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0.f) --k;
        hull[k++] = pts[i];
    }
    // The way back builds the other side of the hull. The limit t keeps it from popping points of
    // the finished first chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0.f) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so the last entry is dropped. Points all on one
    // line come out as just their two ends.
    hull.resize(k - 1);
    return hull;
}

float CoreDistance(const ShapeCore& a, const ShapeCore& b) {
    // Two discs, the crowd's usual pair: what the general walk below comes to for them.
    if (a.count == 1 && b.count == 1) return glm::length(a.points[0] - b.points[0]);
    // A core lying wholly within a polygon crosses none of its edges, so the edge walk would
    // report a gap; the corner tests catch that first.
    for (int i = 0; i < b.count; ++i) {
        if (InsidePolygon(a, b.points[i])) return 0.f;
    }
    for (int i = 0; i < a.count; ++i) {
        if (InsidePolygon(b, a.points[i])) return 0.f;
    }
    float best = INF;
    for (int i = 0; i < EdgeCount(a); ++i) {
        glm::vec2 a0, a1;
        Edge(a, i, a0, a1);
        for (int j = 0; j < EdgeCount(b); ++j) {
            glm::vec2 b0, b1;
            Edge(b, j, b0, b1);
            best = std::min(best, SegmentDistance(a0, a1, b0, b1));
            if (best == 0.f) return 0.f;
        }
    }
    return best;
}

// Touching counts as overlap: discs of radius 1 and 2 with centres 3 apart pass. The height and
// box comparisons come first because they are far cheaper than the distance walk.
bool Overlaps(const ShapeCore& a, const ShapeCore& b) {
    if (a.minY > b.maxY || b.minY > a.maxY) return false;
    if (a.aabbMin.x > b.aabbMax.x || b.aabbMin.x > a.aabbMax.x || a.aabbMin.y > b.aabbMax.y || b.aabbMin.y > a.aabbMax.y)
        return false;
    return CoreDistance(a, b) <= a.radius + b.radius;
}

bool Contains2D(const ShapeCore& s, glm::vec2 p) {
    if (InsidePolygon(s, p)) return true;
    glm::vec2 q = ClosestOnCore(s, p);
    return glm::dot(p - q, p - q) <= s.radius * s.radius;
}

// Computes the shift that takes a disc of radius r at p just clear of the shape. False means no
// contact or mere touching, and leaves push unchanged. Heights are up to the caller.
bool PushOut(const ShapeCore& s, glm::vec2 p, float r, glm::vec2& push) {
    float reach = r + s.radius;
    if (InsidePolygon(s, p)) {
        float bestDepth = INF;
        glm::vec2 bestNormal(0.f);
        for (int i = 0; i < s.count; ++i) {
            glm::vec2 a = s.points[i];
            glm::vec2 b = s.points[(i + 1) % s.count];
            glm::vec2 outward = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
            // Depth below each edge; the shallowest is the shortest way out. At depth 0.2 with
            // reach 0.5 the disc moves 0.7, so that its rim clears the edge too.
            float depth = -glm::dot(outward, p - a);
            if (depth < bestDepth) {
                bestDepth = depth;
                bestNormal = outward;
            }
        }
        push = bestNormal * (bestDepth + reach);
        return true;
    }
    glm::vec2 q = ClosestOnCore(s, p);
    glm::vec2 d = p - q;
    float len = glm::length(d);
    if (len >= reach) return false;
    if (len <= 1e-6f) {
        // Exactly on the core: leave along the direction away from its middle.
        glm::vec2 mid = (s.aabbMin + s.aabbMax) * 0.5f;
        glm::vec2 away = p - mid;
        float al = glm::length(away);
        // For a single-point core the middle is the point itself and gives no direction, so +x is
        // used.
        push = (al > 1e-6f ? away / al : glm::vec2(1.f, 0.f)) * reach;
        return true;
    }
    push = d / len * (reach - len);
    return true;
}

// Parameters are in multiples of direction, which need not be unit length. The interval covers the
// whole line, so tIn is negative when the origin is already inside or past the entry.
bool RayCast(const ShapeCore& s, const glm::vec3& origin, const glm::vec3& direction, RayInterval& out) {
    float t2In = -INF;
    float t2Out = INF;
    glm::vec2 n2(0.f);
    glm::vec2 o(origin.x, origin.z);
    glm::vec2 d(direction.x, direction.z);
    // A vertical ray has no direction on the plane: it needs its foot inside the shape, and then
    // the height range alone bounds the interval.
    if (glm::dot(d, d) < 1e-12f) {
        if (!Contains2D(s, o)) return false;
    } else if (s.count == 1) {
        if (!RayDisc(o, d, s.points[0], s.radius, t2In, t2Out, n2)) return false;
    } else if (s.count == 2) {
        // A rounded segment: the union of two discs and the band between them is convex,
        // so the hit interval spans the pieces' intervals.
        glm::vec2 a = s.points[0];
        glm::vec2 b = s.points[1];
        glm::vec2 axis = b - a;
        float len = glm::length(axis);
        glm::vec2 side = len > 0.f ? glm::vec2(-axis.y, axis.x) / len * s.radius : glm::vec2(0.f);
        const glm::vec2 band[4] = {a - side, b - side, b + side, a + side};
        bool any = false;
        float ti, to;
        glm::vec2 n;
        // Merges one piece into the span: the earliest entry wins and brings its normal, the
        // latest exit is kept. The intersection call fills ti, to and n before this body reads
        // them.
        auto take = [&](bool hit) {
            if (!hit) return;
            if (!any || ti < t2In) {
                t2In = ti;
                n2 = n;
            }
            t2Out = any ? std::max(t2Out, to) : to;
            any = true;
        };
        take(RayDisc(o, d, a, s.radius, ti, to, n));
        take(RayDisc(o, d, b, s.radius, ti, to, n));
        if (len > 0.f && s.radius > 0.f) {
            // Orientation of the band depends on the segment's direction; make it counter-clockwise.
            glm::vec2 ccw[4] = {band[0], band[1], band[2], band[3]};
            if (Cross(ccw[1] - ccw[0], ccw[2] - ccw[0]) < 0.f) std::reverse(ccw, ccw + 4);
            take(RayPolygon(o, d, ccw, 4, ti, to, n));
        }
        if (!any) return false;
    } else {
        if (!RayPolygon(o, d, s.points, s.count, t2In, t2Out, n2)) return false;
    }
    float tyIn = -INF;
    float tyOut = INF;
    // A level ray stays at one height, so it either misses the range or is not limited by it;
    // dividing by direction.y would be meaningless.
    if (std::abs(direction.y) < 1e-9f) {
        if (origin.y < s.minY || origin.y > s.maxY) return false;
    } else {
        float t1 = (s.minY - origin.y) / direction.y;
        float t2 = (s.maxY - origin.y) / direction.y;
        // A falling ray meets the top first: from y = 5 with direction.y = -1 and range 0 to 2, t1
        // = 5 and t2 = 3, hence the reordering.
        tyIn = std::min(t1, t2);
        tyOut = std::max(t1, t2);
    }
    // The ray is inside only while within both outline and height range. Plane 2 to 6 with height
    // 3 to 5 gives 3 to 5; an empty result is a miss, though out's interval is already
    // overwritten.
    out.tIn = std::max(t2In, tyIn);
    out.tOut = std::min(t2Out, tyOut);
    if (out.tIn > out.tOut) return false;
    // The later entry decides the face that is hit, and a tie goes to the top or bottom. Vertical
    // rays get such a normal too, as their plane entry is minus infinity.
    if (tyIn >= t2In) out.normal = glm::vec3(0.f, direction.y < 0.f ? 1.f : -1.f, 0.f);
    else out.normal = glm::vec3(n2.x, 0.f, n2.y);
    return true;
}

} // namespace shapes

} // namespace engine
