#pragma once

#include "engine/frame/FrameProfile.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeCore.h"
#include "engine/physics/SpatialGrid.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Area the broad phase covers; outside it colliders still work, only slower.
struct PhysicsWorldDef {
    glm::vec2 origin{-256.f, -256.f}; ///< (x, z) of the lowest corner, world units
    glm::vec2 size{512.f, 512.f};     ///< world units
    float cellSize = 4.f;             ///< world units; a few times a unit's trigger
};

/// Colliders on the ground plane with trigger events per step, ray casts and the slide of
/// character controllers. Pairs where at least one collider is a trigger get enter, stay
/// and exit, on both colliders' listeners; two static colliders never pair. Main thread only.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The listener is not owned and must outlive the collider (or the step that removes it).
    ColliderId Add(const ColliderDef& def, const glm::vec3& position = glm::vec3(0.f), float yawDegrees = 0.f,
                   ITriggerListener* listener = nullptr, std::string name = {});
    /// Gives exit to both sides of every pair of the collider, then frees it.
    void Remove(ColliderId id);
    bool IsValid(ColliderId id) const;

    void SetPose(ColliderId id, const glm::vec3& position, float yawDegrees);
    /// A disabled collider takes part in nothing; disabling gives exit to its pairs.
    void SetEnabled(ColliderId id, bool enabled);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetRadius(ColliderId id, float radius);
    void SetDef(ColliderId id, const ColliderDef& def);
    void SetListener(ColliderId id, ITriggerListener* listener);
    void SetName(ColliderId id, std::string name);

    /// Transient: the reference dies with the next change of the world.
    const ColliderDef& Def(ColliderId id) const;
    const ShapeCore& Shape(ColliderId id) const;
    const std::string& Name(ColliderId id) const;
    glm::vec3 Position(ColliderId id) const;
    bool IsEnabled(ColliderId id) const;
    std::size_t Count() const { return _live; }
    /// Number of touching pairs with a trigger after the last step.
    std::size_t PairCount() const { return _pairs.size(); }

    /// Keeps character controllers inside the (x, z) rectangle; none by default.
    void SetBounds(glm::vec2 min, glm::vec2 max);
    void ClearBounds() { _hasBounds = false; }

    /// Finds the pairs touching now and tells the listeners: exits, then enters, then a stay
    /// for every touching pair (also on the step it entered). Run once per fixed step.
    /// With a profile, its stages are timed into the sections "physics: broad phase",
    /// "physics: narrow phase", "physics: pair sort" and "physics: trigger dispatch".
    void Step(FrameProfile* profile = nullptr);

    /// The closest collider the ray enters within maxDistance. A collider that holds the
    /// origin is not hit. The direction need not be unit length.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = ALL_LAYERS,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;

    /// Moves a standing disc (radius, height range [bottom, top] above its position) by delta,
    /// sliding along enabled non-trigger colliders other than `self` and inside the bounds.
    /// Colliders whose top is at most `stepOffset` above the bottom (the ground) are walked
    /// over. Returns the position reached.
    glm::vec3 SlideMove(ColliderId self, const glm::vec3& from, const glm::vec3& delta, float radius, float bottom,
                        float top, float stepOffset = 0.3f) const;

private:
    struct Meta {
        ColliderDef def;
        std::string name;
        glm::vec3 position{0.f};
        float yaw = 0.f;
        ITriggerListener* listener = nullptr;
        SpatialGrid::CellRange range;
        std::uint32_t generation = 1;
        bool alive = false;
        bool inGrid = false;
    };
    struct Event {
        ColliderId a, b;
        ITriggerListener* la = nullptr;
        ITriggerListener* lb = nullptr;
    };
    enum class Kind { Enter, Stay, Exit };

    Meta* Find(ColliderId id);
    const Meta* Find(ColliderId id) const;
    ColliderId IdOf(std::uint32_t slot) const { return ColliderId::Make(slot, _meta[slot].generation); }
    void Rebuild(std::uint32_t slot);
    void Unlink(std::uint32_t slot);
    void DropPairs(std::uint32_t slot);
    static void Tell(Kind kind, ITriggerListener* listener, ColliderId self, ColliderId other);
    void Deliver(Kind kind, const Event& e);
    /// Only while both colliders are there and enabled (a listener may have changed that).
    void DeliverIfLive(Kind kind, const Event& e);
    template <typename F>
    void ForEachNear(glm::vec2 min, glm::vec2 max, F&& f) const;

    SpatialGrid _grid;
    std::vector<ShapeCore> _cores;
    std::vector<Meta> _meta;
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
    std::vector<std::uint64_t> _pairs;   // sorted, slot pairs (low << 32 | high)
    // Scratch of Step: the pairs whose boxes meet, in the order their shapes are tested.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _candidates;
    std::vector<std::uint64_t> _current;    // scratch of Step
    std::vector<std::uint64_t> _sortScratch;
    // Per slot, what the pair walk rejects on before the shape test: the shape's box
    // and height range, packed apart from the cores.
    struct Box {
        glm::vec2 min{0.f}, max{0.f};
        float minY = 0.f, maxY = 0.f;
    };
    std::vector<Box> _boxes;
    // Scratch of Step: one cell's entries by their boxes' lowest x, box and flags side by side.
    struct Swept {
        float minX, maxX, minZ, maxZ, minY, maxY;
        std::uint32_t key;
        std::uint32_t bits; // flags, whether the cell is the entry's first, its place in the cell
    };
    std::vector<std::uint64_t> _cellKeys;   // scratch of Step: the cell's sort keys
    std::vector<Swept> _sweep;
    std::vector<Event> _enter, _stay, _exit;
    std::vector<Event> _deferredExit;
    std::vector<Event> _deferredRun;  // the deferred exits being delivered
    std::vector<Event> _dropped;      // exits of DropPairs outside a step, being delivered
    bool _inStep = false;
    bool _hasBounds = false;
    glm::vec2 _boundsMin{0.f}, _boundsMax{0.f};
    mutable std::vector<std::uint32_t> _stamp;
    mutable std::uint32_t _stampNow = 0;
};

} // namespace engine
