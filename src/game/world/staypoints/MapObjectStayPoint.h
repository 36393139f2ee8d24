#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class MapObjectBase;

/// A marked place in front of a map object where characters stand or queue; it tracks
/// who stands on it and who walks to it.
class MapObjectStayPoint : public engine::Component {
public:
    using Character = MapObjectBase;

    // --- scene settings ------------------------------------------------------------------
    /// The owning object; when not set, the first map object above the point.
    engine::Handle<MapObjectBase> _mapObject;

    static void Describe(auto& d) { d.Field("_mapObject", &MapObjectStayPoint::_mapObject); }

    /// The number in its row, from 1; set by the row's `Init`.
    std::int32_t Id = 0;

    MapObjectBase* MapObject();
    /// True without an owning object, else while that object is active.
    bool IsAvailable();

    /// Characters gone since they were added are left out.
    std::vector<Character*> CharactersOnPoint() const { return Live(_onPoint); }
    std::vector<Character*> CharactersMoveTo() const { return Live(_moveTo); }
    Character* CharacterOnPoint() const;
    Character* CharacterMoveTo() const;

    /// Nobody on the point, or only `c`.
    bool IsEmptyForCharacter(const Character* c) const { return IsEmptyFor(_onPoint, c); }
    /// The same for the characters walking to it.
    bool IsEmptyByMoveForCharacter(const Character* c) const { return IsEmptyFor(_moveTo, c); }

    void AddCharacterStayOnPoint(Character* c) { Add(_onPoint, c); }
    void AddCharacterMoveToPoint(Character* c) { Add(_moveTo, c); }
    void RemoveCharacterStayOnPoint(const Character* c) { Remove(_onPoint, c); }
    void RemoveCharacterMoveToPoint(const Character* c) { Remove(_moveTo, c); }
    void Remove(const Character* c) {
        Remove(_onPoint, c);
        Remove(_moveTo, c);
    }

    std::string_view TypeName() const override { return "MapObjectStayPoint"; }

private:
    using List = std::vector<engine::Handle<Character>>;
    static std::vector<Character*> Live(const List& list);
    static bool IsEmptyFor(const List& list, const Character* c);
    static void Add(List& list, Character* c);
    static void Remove(List& list, const Character* c);

    List _onPoint;
    List _moveTo;
    bool _ownerLookedUp = false;
};

} // namespace game
