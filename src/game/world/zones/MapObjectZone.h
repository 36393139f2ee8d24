#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/world/MapObjectBase.h"

namespace game {

struct Zone;
class MapZoneLockText;

/// The blocker of one area of the map: active exactly while its zone is closed. Its scene
/// object is named with the zone's code.
class MapObjectZone : public MapObjectBase {
public:
    // --- scene settings ------------------------------------------------------------------
    std::vector<engine::Handle<MapZoneLockText>> _lockTexts;

    static void Describe(auto& d) { d.Field("_lockTexts", &MapObjectZone::_lockTexts); }

    /// The static zone of the object's name, looked up once the static data is there;
    /// null for a name the zones table lacks (warned once).
    const Zone* Data() const;
    /// A zone of level 1 opens with the first tutorial step, others with the player's
    /// level. A zone without its record never opens.
    bool IsOpened() const;
    /// The blocker is shown exactly while the zone is closed; a zone without its record
    /// stays as placed. The argument has no effect.
    void UpdateByPlayerLevel(bool refreshNavmesh);

    void Init(IUserMapObject* userMapObject, MapBase* map) override;

    std::string_view TypeName() const override { return "MapObjectZone"; }

private:
    mutable const Zone* _data = nullptr;
    mutable bool _lookedUp = false;
};

} // namespace game
