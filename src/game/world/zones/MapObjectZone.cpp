/*
 * Ties a blocker to its zone record by the object's name and hides it once the zone is open. The
 * record decides everything: without it the zone counts as closed and the blocker's active state
 * is left alone.
 */
#include "game/world/zones/MapObjectZone.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/WorldViews.h"
#include "game/player/UserData.h"
#include "game/world/tutorial/TutorController.h"

namespace game {

const Zone* MapObjectZone::Data() const {
    // A failed lookup is remembered too, as null; only a call made before the settings exist is
    // left to be repeated.
    if (_lookedUp) return _data;
    if (!Game::Instance() || !Game::Settings()) return nullptr;
    _lookedUp = true;
    const std::string& name = GetGameObject().Name();
    // The table warns once for a missing code and hands out its fall-back record then.
    const Zone* found = Game::Static().Zones().Get(name);
    // The name check rejects the fall-back record, which would otherwise lend its NeedLevel to an
    // unknown zone.
    _data = found && found->ModelId == name ? found : nullptr;
    return _data;
}

bool MapObjectZone::IsOpened() const {
    const Zone* zone = Data();
    if (!zone) return false;
    if (zone->NeedLevel == 1) return TutorController::SavedStep() > 0;
    UserData* user = UserData::Current();
    return user && user->Level() >= zone->NeedLevel;
}

void MapObjectZone::UpdateByPlayerLevel(bool /*refreshNavmesh*/) {
    if (!Data()) return;
    GetGameObject().SetActive(!IsOpened());
}

void MapObjectZone::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    for (auto& handle : _lockTexts)
        if (MapZoneLockText* text = handle.Get()) text->Init(*this);
    UpdateByPlayerLevel(false);
}

} // namespace game
