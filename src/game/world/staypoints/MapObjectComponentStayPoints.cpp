/*
 * Tracks which characters stand on or walk to the places around a map object and picks places for
 * them. Each point keeps two lists of handles, one for standing and one for walking, and reads
 * them through Live, so characters that no longer exist stop counting without being removed. The
 * row asks its points in list order, where the first is the head of the queue. Nothing is reserved
 * by a query: a caller that gets a point has to add its character there itself.
 */
#include "game/world/staypoints/MapObjectComponentStayPoints.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/GameObject.h"
#include "foundation/random/Random.h"
#include "game/world/MapObjectBase.h"

namespace game {

namespace {

// One generator shared by all rows, seeded from the clock at the first call.
foundation::Random& StayRandom() {
    static foundation::Random random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

MapObjectStayPoint* Pick(const std::vector<MapObjectStayPoint*>& points) {
    // Guards the indexing below: an empty list gives null instead of a pick.
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(StayRandom().Range(0, static_cast<int>(points.size())))];
}

} // namespace

// --- one point ---------------------------------------------------------------------------

MapObjectBase* MapObjectStayPoint::MapObject() {
    // The search upward runs at most once, even when it finds nothing. An owner set in the scene
    // is used as it is while it exists.
    if (!_mapObject.Get() && !_ownerLookedUp) {
        _ownerLookedUp = true;
        if (engine::GameObject* parent = GetGameObject().Parent())
            _mapObject = parent->GetComponentInParent<MapObjectBase>(true);
    }
    return _mapObject.Get();
}

bool MapObjectStayPoint::IsAvailable() {
    MapObjectBase* owner = MapObject();
    return !owner || owner->IsActive();
}

MapObjectStayPoint::Character* MapObjectStayPoint::CharacterOnPoint() const {
    const auto live = Live(_onPoint);
    return live.empty() ? nullptr : live.front();
}

MapObjectStayPoint::Character* MapObjectStayPoint::CharacterMoveTo() const {
    const auto live = Live(_moveTo);
    return live.empty() ? nullptr : live.front();
}

std::vector<MapObjectStayPoint::Character*> MapObjectStayPoint::Live(const List& list) {
    std::vector<Character*> out;
    for (const auto& h : list)
        if (Character* c = h.Get()) out.push_back(c);
    return out;
}

bool MapObjectStayPoint::IsEmptyFor(const List& list, const Character* c) {
    const auto live = Live(list);
    // The character does not block itself: with only `c` in the list the point is empty for `c`
    // but taken for others.
    return live.empty() || (live.size() == 1 && live.front() == c);
}

void MapObjectStayPoint::Add(List& list, Character* c) {
    if (!c) return;
    // A character already listed is not added twice, so one removal is enough and repeated calls
    // do no harm.
    for (const auto& h : list)
        if (h.Get() == c) return;
    list.emplace_back(c);
}

void MapObjectStayPoint::Remove(List& list, const Character* c) {
    // Entries of characters that are gone leave with any removal.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const engine::Handle<Character>& h) { return !h.Get() || h.Get() == c; }),
               list.end());
}

// --- the row -----------------------------------------------------------------------------

std::vector<MapObjectStayPoint*> MapObjectComponentStayPoints::All() const {
    std::vector<MapObjectStayPoint*> out;
    out.reserve(_all.size());
    for (const auto& h : _all)
        if (MapObjectStayPoint* p = h.Get()) out.push_back(p);
    return out;
}

void MapObjectComponentStayPoints::Init(MapObjectBase* mapObject) {
    MapObjectComponentBase::Init(mapObject);
    std::int32_t id = 1;
    // Points that no longer exist get no number: with the second of three gone, the others become
    // 1 and 2.
    for (MapObjectStayPoint* p : All()) p->Id = id++;
}

int MapObjectComponentStayPoints::BusyStayPointsCount() const {
    int n = 0;
    for (MapObjectStayPoint* p : All()) n += p->CharacterOnPoint() != nullptr;
    return n;
}

int MapObjectComponentStayPoints::BusyStayPointsCountWithMoveTo() const {
    int n = 0;
    // A point with both a standing and a walking character adds 1, not 2.
    for (MapObjectStayPoint* p : All()) n += p->CharacterOnPoint() || p->CharacterMoveTo();
    return n;
}

bool MapObjectComponentStayPoints::HasEmptyStayPoint() const {
    for (MapObjectStayPoint* p : All())
        if (!p->CharacterOnPoint()) return true;
    return false;
}

bool MapObjectComponentStayPoints::HasEmptyStayPointWithMoveTo() const { return FreeStayPointsCountWithMoveTo() > 0; }

int MapObjectComponentStayPoints::FreeStayPointsCountWithMoveTo() const {
    int n = 0;
    for (MapObjectStayPoint* p : All()) n += !p->CharacterOnPoint() && !p->CharacterMoveTo();
    return n;
}

MapObjectStayPoint* MapObjectComponentStayPoints::GetRandomPoint() const { return Pick(All()); }

MapObjectStayPoint* MapObjectComponentStayPoints::GetFirstEmptyStayPoint(const Character* c) const {
    // Only standing characters are considered, so a point that someone else is walking to can
    // still be returned.
    for (MapObjectStayPoint* p : All())
        if (p->IsEmptyForCharacter(c)) return p;
    return nullptr;
}

bool MapObjectComponentStayPoints::TryGetFirstEmptyStayPoint(const Character* c, MapObjectStayPoint*& point) const {
    // The output is overwritten on failure too, and is then null.
    point = GetFirstEmptyStayPoint(c);
    return point != nullptr;
}

MapObjectStayPoint* MapObjectComponentStayPoints::GetRandomEmptyStayPoint(const Character* c) const {
    // Collects the candidates first, so each draw is made among free points only and needs no
    // retry.
    std::vector<MapObjectStayPoint*> empty;
    for (MapObjectStayPoint* p : All())
        if (p->IsEmptyForCharacter(c)) empty.push_back(p);
    return Pick(empty);
}

bool MapObjectComponentStayPoints::TryGetRandomEmptyStayPoint(const Character* c, MapObjectStayPoint*& point) const {
    point = GetRandomEmptyStayPoint(c);
    return point != nullptr;
}

MapObjectStayPoint* MapObjectComponentStayPoints::GetLastEmptyStayPoint(const Character* c) const {
    const std::vector<MapObjectStayPoint*> all = All();
    MapObjectStayPoint* tail = nullptr;
    // Walks from the end towards the head and stops at the first taken point. With points 1 and 3
    // of five taken, it passes 5 and 4, stops at 3 and returns 4, leaving gap 2 unused. If point 5
    // is taken there is no tail, and the first gap is returned.
    for (auto it = all.rbegin(); it != all.rend() && (*it)->IsEmptyForCharacter(c); ++it) tail = *it;
    return tail ? tail : GetFirstEmptyStayPoint(c);
}

MapObjectStayPoint* MapObjectComponentStayPoints::GetNextStayPoint(const MapObjectStayPoint* current) const {
    const std::vector<MapObjectStayPoint*> all = All();
    auto it = std::find(all.begin(), all.end(), current);
    // The head has nothing before it, so stepping back from `begin` has to be ruled out here. For
    // the third point the result is the second.
    if (it == all.end() || it == all.begin()) return nullptr;
    return *(it - 1);
}

bool MapObjectComponentStayPoints::TryGetNextStayPoint(const MapObjectStayPoint* current,
                                                       MapObjectStayPoint*& point) const {
    point = GetNextStayPoint(current);
    return point != nullptr;
}

} // namespace game
