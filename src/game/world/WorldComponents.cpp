#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectCollideIndicator.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/PlayerView.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry::Register<Map>("Map");
    engine::ComponentRegistry::Register<MapObjectBase>("MapObjectBase");
    engine::ComponentRegistry::Register<MapObjectTrigger>("MapObjectTrigger");
    engine::ComponentRegistry::Register<MapObjectCollideIndicator>("MapObjectCollideIndicator");
    engine::ComponentRegistry::Register<PlayerView>("PlayerView");
}

} // namespace game
