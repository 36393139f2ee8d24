#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectCollideIndicator.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/PlayerView.h"
#include "game/hud/WorldViews.h"
#include "game/world/events/MapEventObject.h"
#include "game/world/staypoints/MapObjectComponentStayPoints.h"
#include "game/world/tutorial/CameraControls.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/ToxicZoneTimerView.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry::Register<Map>("Map");
    engine::ComponentRegistry::Register<MapObjectBase>("MapObjectBase");
    engine::ComponentRegistry::Register<MapObjectTrigger>("MapObjectTrigger");
    engine::ComponentRegistry::Register<MapObjectCollideIndicator>("MapObjectCollideIndicator");
    engine::ComponentRegistry::Register<PlayerView>("PlayerView");
    // zones, tutorial, stay points and event objects
    engine::ComponentRegistry::Register<MapObjectZone>("MapObjectZone");
    engine::ComponentRegistry::Register<MapObjectZoneGate>("MapObjectZoneGate");
    engine::ComponentRegistry::Register<MapObjectToxicZone>("MapObjectToxicZone");
    engine::ComponentRegistry::Register<ToxicZoneTimerView>("ToxicZoneTimerView");
    engine::ComponentRegistry::Register<MapIconView>("MapIconView");
    engine::ComponentRegistry::Register<MapZoneLockText>("MapZoneLockText");
    engine::ComponentRegistry::Register<EventItemCounter>("EventItemCounter");
    engine::ComponentRegistry::Register<MapEventObject>("MapEventObject");
    engine::ComponentRegistry::Register<TutorController>("TutorController");
    engine::ComponentRegistry::Register<CameraControls>("CameraControls");
    engine::ComponentRegistry::Register<MapObjectComponentStayPoints>("MapObjectComponentStayPoints");
    engine::ComponentRegistry::Register<MapObjectStayPoint>("MapObjectStayPoint");
}

} // namespace game
