/*
 * Makes the world's component types known to the engine's registry, each under a text name, so
 * that scene and template files can refer to them. One function does all of it and ends by calling
 * the registration of the world view components. It has to run before a file that uses these names
 * is read.
 */
#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/BotDeliveryPanelView.h"
#include "game/hud/DirectionIndicator.h"
#include "game/hud/WorldViewComponents.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectCollideAnimation.h"
#include "game/world/MapObjectCollideIndicator.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/PlayerView.h"
#include "game/world/events/MapEventObject.h"
#include "game/world/staypoints/MapObjectComponentStayPoints.h"
#include "game/world/tutorial/CameraControls.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/ToxicZoneTimerView.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/buildings/WindowBuildings.h"
#include "game/world/spawners/MapBoostSpawner.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "foundation/fields/MathFields.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/rope/IKBody.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/rope/IKManager_Step.h"
#include "game/world/rope/SimpleMover.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/UnitViewFlying.h"
#include "game/world/bots/BotCatcher.h"
#include "game/world/bots/BotDelivery.h"

namespace game {

void RegisterWorldComponents() {
    // Nothing ties the text to the class at compile time: a misspelt or swapped name still builds.
    // After renaming a class, keep the old text or change the files that use it.
    engine::ComponentRegistry::Register<Map>("Map");
    // The base class is registered in its own right, so a file can place a plain map object whose
    // player hooks are empty.
    engine::ComponentRegistry::Register<MapObjectBase>("MapObjectBase");
    engine::ComponentRegistry::Register<MapObjectTrigger>("MapObjectTrigger");
    // While its collider field is unset, Update returns early and the object keeps its scale.
    engine::ComponentRegistry::Register<MapObjectCollideIndicator>("MapObjectCollideIndicator");
    // With no animation controller set, it still counts the objects inside but plays nothing.
    engine::ComponentRegistry::Register<MapObjectCollideAnimation>("MapObjectCollideAnimation");
    engine::ComponentRegistry::Register<PlayerView>("PlayerView");
    // zones, tutorial, stay points and event objects
    engine::ComponentRegistry::Register<MapObjectZone>("MapObjectZone");
    // This type has no include of its own name; its declaration arrives through one of the headers
    // above. Check for such types before dropping an include that looks unused.
    engine::ComponentRegistry::Register<MapObjectZoneGate>("MapObjectZoneGate");
    engine::ComponentRegistry::Register<MapObjectToxicZone>("MapObjectToxicZone");
    engine::ComponentRegistry::Register<ToxicZoneTimerView>("ToxicZoneTimerView");
    engine::ComponentRegistry::Register<MapEventObject>("MapEventObject");
    engine::ComponentRegistry::Register<TutorController>("TutorController");
    engine::ComponentRegistry::Register<CameraControls>("CameraControls");
    engine::ComponentRegistry::Register<MapObjectComponentStayPoints>("MapObjectComponentStayPoints");
    // Registered apart from MapObjectComponentStayPoints: each class needs its own entry, even
    // where two are used together.
    engine::ComponentRegistry::Register<MapObjectStayPoint>("MapObjectStayPoint");
    // buildings, quest givers and their panels
    engine::ComponentRegistry::Register<MapObjectMain>("MapObjectMain");
    // From here to CurrencyChangerPanelView, too, the classes come from headers with other names.
    engine::ComponentRegistry::Register<MapObjectFactory>("MapObjectFactory");
    engine::ComponentRegistry::Register<MapObjectUpgradeMarket>("MapObjectUpgradeMarket");
    engine::ComponentRegistry::Register<MapObjectBotMarket>("MapObjectBotMarket");
    engine::ComponentRegistry::Register<MapObjectCurrencyChanger>("MapObjectCurrencyChanger");
    engine::ComponentRegistry::Register<CurrencyChangerPanelView>("CurrencyChangerPanelView");
    engine::ComponentRegistry::Register<MapObjectQuest>("MapObjectQuest");
    engine::ComponentRegistry::Register<MapObjectQuestMain>("MapObjectQuestMain");
    engine::ComponentRegistry::Register<MapObjectShip>("MapObjectShip");
    // spawners and units
    engine::ComponentRegistry::Register<MapObjectSpawner>("MapObjectSpawner");
    engine::ComponentRegistry::Register<MapBoostSpawner>("MapBoostSpawner");
    engine::ComponentRegistry::Register<SpawnPoint>("SpawnPoint");
    engine::ComponentRegistry::Register<UnitView>("UnitView");
    engine::ComponentRegistry::Register<BoostOfferUnit>("BoostOfferUnit");
    engine::ComponentRegistry::Register<UnitViewFlying>("UnitViewFlying");
    engine::ComponentRegistry::Register<BoostSpeedUnit>("BoostSpeedUnit");
    engine::ComponentRegistry::Register<CharacterDeliveryComponent>("CharacterDeliveryComponent");
    engine::ComponentRegistry::Register<HarpoonController>("HarpoonController");
    engine::ComponentRegistry::Register<HarpoonView>("HarpoonView");
    // The underscore is part of the registered name here and in the next line, so files must spell
    // it the same way.
    engine::ComponentRegistry::Register<IKManager_Freeform>("IKManager_Freeform");
    engine::ComponentRegistry::Register<IKManager_Step>("IKManager_Step");
    engine::ComponentRegistry::Register<IKBody>("IKBody");
    engine::ComponentRegistry::Register<SimpleMover>("SimpleMover");
    engine::ComponentRegistry::Register<SimpleMoverTarget>("SimpleMoverTarget");
    engine::ComponentRegistry::Register<BotCatcher>("BotCatcher");
    engine::ComponentRegistry::Register<BotDelivery>("BotDelivery");
    // Called from here so that whoever registers the world components gets the view components as
    // well, without a second call.
    RegisterWorldViewComponents();
}

} // namespace game
