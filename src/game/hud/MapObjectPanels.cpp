/*
 * Shows or hides a panel by switching its whole game object.
 */
#include "game/hud/MapObjectPanels.h"

#include "engine/scene/GameObject.h"
#include "game/world/MapObjectBase.h"

namespace game {

void MapObjectPanelView::Show(bool visible) { GetGameObject().SetActive(visible); }

} // namespace game
