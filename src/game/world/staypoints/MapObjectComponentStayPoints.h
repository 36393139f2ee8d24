#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/world/MapObjectComponentBase.h"
#include "game/world/staypoints/MapObjectStayPoint.h"

namespace game {

/// The row of stay points of a map object, head of the queue first: numbers them and
/// answers the queue's questions (room, a free point, the next place in line).
class MapObjectComponentStayPoints : public MapObjectComponentBase {
public:
    using Character = MapObjectStayPoint::Character;

    // --- scene settings ------------------------------------------------------------------
    std::vector<engine::Handle<MapObjectStayPoint>> _all;

    static void Describe(auto& d) { d.Field("_all", &MapObjectComponentStayPoints::_all); }

    /// The points that still exist, in queue order.
    std::vector<MapObjectStayPoint*> All() const;

    /// Numbers the points 1, 2, 3... in list order.
    void Init(MapObjectBase* mapObject) override;

    int BusyStayPointsCount() const;
    int BusyStayPointsCountWithMoveTo() const;
    bool HasEmptyStayPoint() const;
    bool HasEmptyStayPointWithMoveTo() const;
    int FreeStayPointsCountWithMoveTo() const;

    MapObjectStayPoint* GetRandomPoint() const;
    MapObjectStayPoint* GetFirstEmptyStayPoint(const Character* c) const;
    bool TryGetFirstEmptyStayPoint(const Character* c, MapObjectStayPoint*& point) const;
    MapObjectStayPoint* GetRandomEmptyStayPoint(const Character* c) const;
    bool TryGetRandomEmptyStayPoint(const Character* c, MapObjectStayPoint*& point) const;
    /// The first point of the empty tail of the queue; without an empty tail the first gap
    /// anywhere, or null.
    MapObjectStayPoint* GetLastEmptyStayPoint(const Character* c) const;
    /// One place nearer the head; null for the head or a point not in the row.
    MapObjectStayPoint* GetNextStayPoint(const MapObjectStayPoint* current) const;
    bool TryGetNextStayPoint(const MapObjectStayPoint* current, MapObjectStayPoint*& point) const;

    std::string_view TypeName() const override { return "MapObjectComponentStayPoints"; }
};

} // namespace game
