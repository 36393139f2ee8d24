#include "game/hud/MapObjectPanels.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/player/IUserData.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapObjectBase.h"

namespace game {

namespace {

/// The owner's saved record when the windows exist; else null.
IUserMapObject* RecordForWindow(const MapObjectPanelView& view) {
    MapObjectBase* owner = view.Owner();
    if (!owner || !Game::Instance()) return nullptr;
    return owner->UserMapObject();
}

} // namespace

void MapObjectPanelView::Show(bool visible) { GetGameObject().SetActive(visible); }

}

} // namespace game
