#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectCollideIndicator.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/PlayerView.h"
#include "foundation/fields/MathFields.h"
#include "game/hud/DirectionIndicator.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/rope/IKBody.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/rope/IKManager_Step.h"
#include "game/world/rope/SimpleMover.h"
#include "game/world/units/UnitView.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry::Register<Map>("Map");
    engine::ComponentRegistry::Register<MapObjectBase>("MapObjectBase");
    engine::ComponentRegistry::Register<MapObjectTrigger>("MapObjectTrigger");
    engine::ComponentRegistry::Register<MapObjectCollideIndicator>("MapObjectCollideIndicator");
    engine::ComponentRegistry::Register<PlayerView>("PlayerView");
    engine::ComponentRegistry::Register<CharacterDeliveryComponent>("CharacterDeliveryComponent");
    engine::ComponentRegistry::Register<HarpoonController>("HarpoonController");
    engine::ComponentRegistry::Register<HarpoonView>("HarpoonView");
    engine::ComponentRegistry::Register<IKManager_Freeform>("IKManager_Freeform");
    engine::ComponentRegistry::Register<IKManager_Step>("IKManager_Step");
    engine::ComponentRegistry::Register<IKBody>("IKBody");
    engine::ComponentRegistry::Register<SimpleMover>("SimpleMover");
    engine::ComponentRegistry::Register<SimpleMoverTarget>("SimpleMoverTarget");
    engine::ComponentRegistry::Register<UnitView>("UnitView");
    engine::ComponentRegistry::Register<DirectionIndicator>("DirectionIndicator");
    engine::ComponentRegistry::Register<QuestsIndicatorsController>("QuestsIndicatorsController");
}

} // namespace game
