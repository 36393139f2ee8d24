#include "engine/physics/PhysicsWorld.h"

#include "foundation/log/LogSink.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
std::uint32_t Low(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t High(std::uint64_t key) { return static_cast<std::uint32_t>(key & 0xffffffffu); }

bool FinitePose(const glm::vec3& position, float yaw) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) && std::isfinite(yaw);
}

void Refused(const std::string& name, const char* what) {
    foundation::LogSink::Error("[Physics] collider '" + name + "': " + what + " is not a finite number; refused");
}

// Sorts pair keys with a byte-wise radix sort over the bytes that differ among them (slots
// are small, so most bytes are zero); the same order as a comparison sort, in a few passes.
// The counts of every such byte are taken in one read of the keys.
void SortKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch) {
    if (keys.size() < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::uint64_t varying = 0;
    for (std::uint64_t k : keys) varying |= k ^ keys[0];
    int shifts[8];
    int passes = 0;
    for (int shift = 0; shift < 64; shift += 8)
        if (((varying >> shift) & 0xffu) != 0) shifts[passes++] = shift;
    std::uint32_t count[8][256] = {};
    for (std::uint64_t k : keys)
        for (int p = 0; p < passes; ++p) ++count[p][(k >> shifts[p]) & 0xffu];
    scratch.resize(keys.size());
    for (int p = 0; p < passes; ++p) {
        std::uint32_t offset[256];
        std::uint32_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            offset[b] = sum;
            sum += count[p][b];
        }
        const int shift = shifts[p];
        for (std::uint64_t k : keys) scratch[offset[(k >> shift) & 0xffu]++] = k;
        keys.swap(scratch);
    }
}

// Bits of a float that sort as unsigned integers in the float's order (-0 just below +0).
std::uint32_t OrderedBits(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// What the pair walk keeps of an entry beside its flags (bit 0 trigger, bit 1 static).
constexpr std::uint32_t FIRST_COLUMN = 4u;
constexpr std::uint32_t FIRST_ROW = 8u;
constexpr std::uint32_t NEEDED = 1u | FIRST_COLUMN | FIRST_ROW;
constexpr int PLACE_SHIFT = 4; // the entry's place in its cell

const ColliderDef NO_DEF{};
const ShapeCore NO_SHAPE{};
const std::string NO_NAME;

} // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : _grid(def.origin, def.size, def.cellSize) {}

PhysicsWorld::Meta* PhysicsWorld::Find(ColliderId id) {
    if (!id.IsSet()) return nullptr;
    std::uint32_t slot = id.Slot();
    if (slot >= _meta.size()) return nullptr;
    Meta& m = _meta[slot];
    return m.alive && m.generation == id.Generation() ? &m : nullptr;
}

const PhysicsWorld::Meta* PhysicsWorld::Find(ColliderId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return Find(id) != nullptr; }

ColliderId PhysicsWorld::Add(const ColliderDef& def, const glm::vec3& position, float yawDegrees,
                             ITriggerListener* listener, std::string name) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_meta.size());
        _meta.emplace_back();
        _cores.emplace_back();
        _boxes.emplace_back();
        _stamp.push_back(0);
    }
    Meta& m = _meta[slot];
    m.def = def;
    m.name = std::move(name);
    m.position = position;
    m.yaw = yawDegrees;
    m.listener = listener;
    m.alive = true;
    m.inGrid = false;
    ++_live;
    // Kept, but out of every query until a finite shape and pose replace these.
    if (!HasFiniteSizes(def)) Refused(m.name, "a size");
    else if (!FinitePose(position, yawDegrees)) Refused(m.name, "the position");
    Rebuild(slot);
    return IdOf(slot);
}

void PhysicsWorld::Remove(ColliderId id) {
    Meta* m = Find(id);
    if (!m) return;
    std::uint32_t slot = id.Slot();
    Unlink(slot);
    DropPairs(slot);
    m->alive = false;
    m->listener = nullptr;
    ++m->generation;
    --_live;
    _free.push_back(slot);
}

void PhysicsWorld::Rebuild(std::uint32_t slot) {
    Meta& m = _meta[slot];
    if (!HasFiniteSizes(m.def) || !FinitePose(m.position, m.yaw)) {
        _cores[slot] = ShapeCore{};
        _boxes[slot] = Box{};
        Unlink(slot);
        return;
    }
    _cores[slot] = ShapeCore::Build(m.def, m.position, m.yaw);
    const ShapeCore& core = _cores[slot];
    _boxes[slot] = Box{core.aabbMin, core.aabbMax, core.minY, core.maxY};
    if (!m.def.enabled) {
        Unlink(slot);
        return;
    }
    SpatialGrid::CellRange range = _grid.RangeOf(_cores[slot].aabbMin, _cores[slot].aabbMax);
    if (m.inGrid && range == m.range) return;
    Unlink(slot);
    _grid.Insert(slot, range, (m.def.isTrigger ? 1u : 0u) | (m.def.isStatic ? 2u : 0u));
    m.range = range;
    m.inGrid = true;
}

void PhysicsWorld::Unlink(std::uint32_t slot) {
    Meta& m = _meta[slot];
    if (!m.inGrid) return;
    _grid.Remove(slot, m.range);
    m.inGrid = false;
}

void PhysicsWorld::DropPairs(std::uint32_t slot) {
    // Inside a step the exits wait for its end; outside, they go out now from the kept list,
    // where a listener's own removal appends its exits behind these and takes them off again.
    std::vector<Event>& exits = _inStep ? _deferredExit : _dropped;
    const std::size_t first = exits.size();
    auto it = std::remove_if(_pairs.begin(), _pairs.end(), [&](std::uint64_t key) {
        if (Low(key) != slot && High(key) != slot) return false;
        std::uint32_t other = Low(key) == slot ? High(key) : Low(key);
        exits.push_back(Event{IdOf(slot), IdOf(other), _meta[slot].listener, _meta[other].listener});
        return true;
    });
    _pairs.erase(it, _pairs.end());
    if (_inStep) return;
    const std::size_t end = exits.size();
    for (std::size_t i = first; i < end; ++i) {
        const Event e = exits[i]; // a copy: the list may grow under the call
        Deliver(Kind::Exit, e);
    }
    exits.resize(first);
}

void PhysicsWorld::SetPose(ColliderId id, const glm::vec3& position, float yawDegrees) {
    Meta* m = Find(id);
    if (!m) return;
    if (!FinitePose(position, yawDegrees)) return Refused(m->name, "the position");
    m->position = position;
    m->yaw = yawDegrees;
    Rebuild(id.Slot());
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Meta* m = Find(id);
    if (!m || m->def.enabled == enabled) return;
    m->def.enabled = enabled;
    Rebuild(id.Slot());
    if (!enabled) DropPairs(id.Slot());
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Meta* m = Find(id);
    if (!m || m->def.isTrigger == isTrigger) return;
    m->def.isTrigger = isTrigger;
    Unlink(id.Slot()); // the grid keeps the flag
    Rebuild(id.Slot());
}

void PhysicsWorld::SetRadius(ColliderId id, float radius) {
    Meta* m = Find(id);
    if (!m || m->def.radius == radius) return;
    if (!std::isfinite(radius)) return Refused(m->name, "the radius");
    m->def.radius = radius;
    Rebuild(id.Slot());
}

void PhysicsWorld::SetDef(ColliderId id, const ColliderDef& def) {
    Meta* m = Find(id);
    if (!m) return;
    if (!HasFiniteSizes(def)) return Refused(m->name, "a size");
    bool wasEnabled = m->def.enabled;
    m->def = def;
    Unlink(id.Slot());
    Rebuild(id.Slot());
    if (wasEnabled && !def.enabled) DropPairs(id.Slot());
}

void PhysicsWorld::SetListener(ColliderId id, ITriggerListener* listener) {
    if (Meta* m = Find(id)) m->listener = listener;
}

void PhysicsWorld::SetName(ColliderId id, std::string name) {
    if (Meta* m = Find(id)) m->name = std::move(name);
}

const ColliderDef& PhysicsWorld::Def(ColliderId id) const {
    const Meta* m = Find(id);
    return m ? m->def : NO_DEF;
}

const ShapeCore& PhysicsWorld::Shape(ColliderId id) const {
    const Meta* m = Find(id);
    return m ? _cores[id.Slot()] : NO_SHAPE;
}

const std::string& PhysicsWorld::Name(ColliderId id) const {
    const Meta* m = Find(id);
    return m ? m->name : NO_NAME;
}

glm::vec3 PhysicsWorld::Position(ColliderId id) const {
    const Meta* m = Find(id);
    return m ? m->position : glm::vec3(0.f);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Meta* m = Find(id);
    return m && m->def.enabled;
}

void PhysicsWorld::SetBounds(glm::vec2 min, glm::vec2 max) {
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y)) {
        foundation::LogSink::Error("[Physics] bounds: a corner is not a finite number; refused");
        return;
    }
    _hasBounds = true;
    _boundsMin = glm::min(min, max);
    _boundsMax = glm::max(min, max);
}

void PhysicsWorld::Step(FrameProfile* profile) {
    _inStep = true;
    auto lap = [profile, start = profile ? FrameProfile::Clock::now() : FrameProfile::Clock::time_point{}](
                   std::string_view section) mutable {
        if (!profile) return;
        const auto now = FrameProfile::Clock::now();
        profile->Add(section, now - start);
        start = now;
    };
    // Broad phase: the pairs whose packed boxes meet, a trigger among them and not both static.
    _candidates.clear();
    const int columns = _grid.Columns();
    for (std::uint32_t index : _grid.Occupied()) {
        const int x = static_cast<int>(index) % columns;
        const int z = static_cast<int>(index) / columns;
        const auto& cell = _grid.Cell(x, z);
        const std::size_t n = cell.size();
        if (n < 2) continue;
        // The cell's boxes side by side in the order of their lowest x: a box meets none of
        // those after the first that starts beyond its end. The order is by the key
        // (lowest x, then place in the cell); not-a-number goes first, as minus infinity
        // (it is rejected below, never a reason to stop).
        _cellKeys.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            float v = _boxes[cell[i].key].min.x;
            if (v != v) v = -std::numeric_limits<float>::infinity();
            _cellKeys[i] = (static_cast<std::uint64_t>(OrderedBits(v)) << 32) | i;
        }
        std::sort(_cellKeys.begin(), _cellKeys.end());
        _sweep.resize(n);
        for (std::size_t s = 0; s < n; ++s) {
            const std::uint32_t i = static_cast<std::uint32_t>(_cellKeys[s] & 0xffffffffu);
            const SpatialGrid::Entry& e = cell[i];
            const Box& b = _boxes[e.key];
            // Whether the entry's range starts in this column and in this row: a pair sharing
            // several cells is taken in the first of them only, where both hold.
            const std::uint32_t bits = (e.flags & 3u) | (e.x0 == x ? FIRST_COLUMN : 0u) |
                                       (e.z0 == z ? FIRST_ROW : 0u) | (i << PLACE_SHIFT);
            _sweep[s] = Swept{b.min.x, b.max.x, b.min.y, b.max.y, b.minY, b.maxY, e.key, bits};
        }
        for (std::size_t s = 0; s + 1 < n; ++s) {
            const Swept a = _sweep[s];
            for (std::size_t t = s + 1; t < n; ++t) {
                const Swept& b = _sweep[t];
                if (b.minX > a.maxX) break;
                // A trigger among them, not both static, and this cell the first they share.
                const std::uint32_t any = a.bits | b.bits;
                if ((any & NEEDED) != NEEDED || (a.bits & b.bits & 2u) != 0) continue;
                // The shape test's own first rejections, on the packed boxes.
                if (a.minY > b.maxY || b.minY > a.maxY || a.minX > b.maxX || a.minZ > b.maxZ || b.minZ > a.maxZ)
                    continue;
                // The shapes are tested in the cell's order, as they always were.
                if ((a.bits >> PLACE_SHIFT) < (b.bits >> PLACE_SHIFT)) _candidates.push_back({a.key, b.key});
                else _candidates.push_back({b.key, a.key});
            }
        }
    }
    const auto& big = _grid.Big();
    for (std::uint32_t b : big) {
        for (std::uint32_t s = 0; s < _meta.size(); ++s) {
            const Meta& m = _meta[s];
            if (s == b || !m.alive || !m.inGrid) continue;
            if (m.range.big && s < b) continue; // big pairs once
            if (!_meta[b].def.isTrigger && !m.def.isTrigger) continue;
            if (_meta[b].def.isStatic && m.def.isStatic) continue;
            _candidates.push_back({b, s});
        }
    }
    lap("physics: broad phase");
    // Narrow phase: the shape tests.
    _current.clear();
    for (const auto& [a, b] : _candidates)
        if (shapes::Overlaps(_cores[a], _cores[b])) _current.push_back(PairKey(a, b));
    lap("physics: narrow phase");
    SortKeys(_current, _sortScratch);
    lap("physics: pair sort");

    _enter.clear();
    _stay.clear();
    _exit.clear();
    auto eventOf = [&](std::uint64_t key) {
        std::uint32_t a = Low(key), b = High(key);
        return Event{IdOf(a), IdOf(b), _meta[a].listener, _meta[b].listener};
    };
    std::size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i] < _current[j])) {
            _exit.push_back(eventOf(_pairs[i++]));
        } else if (i == _pairs.size() || _current[j] < _pairs[i]) {
            _enter.push_back(eventOf(_current[j]));
            _stay.push_back(eventOf(_current[j++]));
        } else {
            _stay.push_back(eventOf(_current[j++]));
            ++i;
        }
    }
    _pairs.swap(_current);

    // A listener may disable or remove colliders; their exits are queued and events of
    // colliders that stopped taking part are skipped.
    for (const Event& e : _exit) Deliver(Kind::Exit, e);
    for (const Event& e : _enter) DeliverIfLive(Kind::Enter, e);
    for (const Event& e : _stay) DeliverIfLive(Kind::Stay, e);
    // Both lists keep their storage from step to step.
    while (!_deferredExit.empty()) {
        _deferredRun.swap(_deferredExit);
        for (const Event& e : _deferredRun) Deliver(Kind::Exit, e);
        _deferredRun.clear();
    }
    _inStep = false;
    lap("physics: trigger dispatch");
}

void PhysicsWorld::Tell(Kind kind, ITriggerListener* l, ColliderId self, ColliderId other) {
    if (!l) return;
    switch (kind) {
    case Kind::Enter: l->OnTriggerEnter(self, other); break;
    case Kind::Stay: l->OnTriggerStay(self, other); break;
    case Kind::Exit: l->OnTriggerExit(self, other); break;
    }
}

void PhysicsWorld::Deliver(Kind kind, const Event& e) {
    // Read the listeners now for live colliders: one may have been replaced since the event was made.
    // The second is read after the first call, by slot: a collider added by that call may
    // have moved every Meta.
    const Meta* ma = Find(e.a);
    const bool bLive = Find(e.b) != nullptr;
    Tell(kind, ma ? ma->listener : e.la, e.a, e.b);
    Tell(kind, bLive ? _meta[e.b.Slot()].listener : e.lb, e.b, e.a);
}

void PhysicsWorld::DeliverIfLive(Kind kind, const Event& e) {
    // As Deliver, for two colliders found enabled.
    const Meta* ma = Find(e.a);
    const Meta* mb = Find(e.b);
    if (!ma || !mb || !ma->def.enabled || !mb->def.enabled) return;
    Tell(kind, ma->listener, e.a, e.b);
    Tell(kind, _meta[e.b.Slot()].listener, e.b, e.a);
}

template <typename F>
void PhysicsWorld::ForEachNear(glm::vec2 min, glm::vec2 max, F&& f) const {
    ++_stampNow;
    auto visit = [&](std::uint32_t s) {
        if (_stamp[s] == _stampNow) return;
        _stamp[s] = _stampNow;
        f(s);
    };
    for (std::uint32_t s : _grid.Big()) visit(s);
    int x0 = _grid.CellX(min.x), x1 = _grid.CellX(max.x), z0 = _grid.CellZ(min.y), z1 = _grid.CellZ(max.y);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (const auto& e : _grid.Cell(x, z)) visit(e.key);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                TriggerQuery triggers) const {
    float len = glm::length(direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return std::nullopt;
    const glm::vec3 dir = direction / len;
    float best = maxDistance;
    std::optional<std::uint32_t> bestSlot;
    glm::vec3 bestNormal(0.f);
    ++_stampNow;
    auto test = [&](std::uint32_t s) {
        if (_stamp[s] == _stampNow) return;
        _stamp[s] = _stampNow;
        const Meta& m = _meta[s];
        if (!m.alive || !m.def.enabled) return;
        if (((1u << (m.def.layer & 31)) & layerMask) == 0) return;
        if (triggers == TriggerQuery::Ignore && m.def.isTrigger) return;
        RayInterval hit;
        if (!shapes::RayCast(_cores[s], origin, dir, hit)) return;
        if (hit.tIn < 0.f || hit.tIn > best) return; // behind, or the origin is inside
        if (bestSlot && hit.tIn == best) return;
        best = hit.tIn;
        bestSlot = s;
        bestNormal = hit.normal;
    };
    for (std::uint32_t s : _grid.Big()) test(s);

    // Walk the cells under the ray in order, stopping once the best hit lies before the next cell.
    const glm::vec2 o(origin.x, origin.z);
    const glm::vec2 d(dir.x, dir.z);
    const glm::vec2 gmin = _grid.Origin();
    const glm::vec2 gmax = gmin + glm::vec2(_grid.Columns(), _grid.Rows()) * _grid.CellSize();
    float tStart = 0.f;
    float tEnd = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) continue;
        float t1 = (gmin[axis] - o[axis]) / d[axis];
        float t2 = (gmax[axis] - o[axis]) / d[axis];
        tStart = std::max(tStart, std::min(t1, t2));
        tEnd = std::min(tEnd, std::max(t1, t2));
    }
    if (glm::dot(d, d) < 1e-12f) {
        for (const auto& e : _grid.Cell(_grid.CellX(o.x), _grid.CellZ(o.y))) test(e.key);
    } else if (tStart <= tEnd) {
        glm::vec2 p = o + d * tStart;
        int cx = _grid.CellX(p.x), cz = _grid.CellZ(p.y);
        const float cs = _grid.CellSize();
        int stepX = d.x > 0.f ? 1 : -1;
        int stepZ = d.y > 0.f ? 1 : -1;
        const float inf = std::numeric_limits<float>::infinity();
        float tMaxX = std::abs(d.x) < 1e-9f ? inf
                                            : (gmin.x + (cx + (stepX > 0 ? 1 : 0)) * cs - o.x) / d.x;
        float tMaxZ = std::abs(d.y) < 1e-9f ? inf
                                            : (gmin.y + (cz + (stepZ > 0 ? 1 : 0)) * cs - o.y) / d.y;
        float tDeltaX = std::abs(d.x) < 1e-9f ? inf : cs / std::abs(d.x);
        float tDeltaZ = std::abs(d.y) < 1e-9f ? inf : cs / std::abs(d.y);
        while (true) {
            for (const auto& e : _grid.Cell(cx, cz)) test(e.key);
            float tExit = std::min(tMaxX, tMaxZ);
            if ((bestSlot && best <= tExit) || tExit >= tEnd) break;
            if (tMaxX < tMaxZ) {
                cx += stepX;
                tMaxX += tDeltaX;
            } else {
                cz += stepZ;
                tMaxZ += tDeltaZ;
            }
            if (cx < 0 || cz < 0 || cx >= _grid.Columns() || cz >= _grid.Rows()) break;
        }
    }
    if (!bestSlot) return std::nullopt;
    const Meta& m = _meta[*bestSlot];
    RaycastHit hit;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    hit.distance = best;
    hit.collider = IdOf(*bestSlot);
    hit.name = m.name;
    hit.layer = m.def.layer;
    return hit;
}

glm::vec3 PhysicsWorld::SlideMove(ColliderId self, const glm::vec3& from, const glm::vec3& delta, float radius,
                                  float bottom, float top, float stepOffset) const {
    if (!FinitePose(from + delta, radius + bottom + top + stepOffset)) return from;
    glm::vec3 pos = from;
    const glm::vec2 move(delta.x, delta.z);
    const float moveLen = glm::length(move);
    // Sub-steps of at most half the radius keep thin walls from being passed through.
    const float maxStep = std::max(radius * 0.5f, 0.01f);
    const int steps = std::clamp(static_cast<int>(std::ceil(moveLen / maxStep)), 1, 256);
    const glm::vec2 step = move / static_cast<float>(steps);
    const std::uint32_t selfSlot = self.IsSet() ? self.Slot() : std::numeric_limits<std::uint32_t>::max();
    pos.y += delta.y;
    for (int k = 0; k < steps; ++k) {
        glm::vec2 p(pos.x + step.x, pos.z + step.y);
        for (int iter = 0; iter < 4; ++iter) {
            bool moved = false;
            const float minY = pos.y + bottom;
            const float maxY = pos.y + top;
            ForEachNear(p - glm::vec2(radius), p + glm::vec2(radius), [&](std::uint32_t s) {
                if (s == selfSlot) return;
                const Meta& m = _meta[s];
                if (!m.alive || !m.def.enabled || m.def.isTrigger) return;
                const ShapeCore& c = _cores[s];
                // What lies no higher than the step offset is walked over, not pushed against.
                if (c.minY > maxY || c.maxY <= minY + stepOffset) return;
                glm::vec2 push;
                if (shapes::PushOut(c, p, radius, push)) {
                    p += push * 1.0001f;
                    moved = true;
                }
            });
            if (_hasBounds) {
                glm::vec2 lo = _boundsMin + glm::vec2(radius);
                glm::vec2 hi = glm::max(lo, _boundsMax - glm::vec2(radius));
                p = glm::clamp(p, lo, hi);
            }
            if (!moved) break;
        }
        pos.x = p.x;
        pos.z = p.y;
    }
    return pos;
}

} // namespace engine
