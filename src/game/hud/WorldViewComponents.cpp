/*
 * Ties component types to the string names under which templates ask for them, with one registry
 * call per type. The function keeps no state of its own; what it leaves behind is the set of
 * entries in the component registry, so it has to run before a template that uses one of these
 * names is built.
 */
#include "game/hud/WorldViewComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/Bars.h"
#include "game/hud/BotDeliveryPanelView.h"
#include "game/hud/DirectionIndicator.h"
#include "game/hud/MapObjectPanels.h"
#include "game/hud/MapObjectUpgradeSignView.h"
#include "game/hud/QuestViews.h"
#include "game/hud/WorldViews.h"
#include "game/world/MapObjectBase.h"
#include "game/world/PlayerView.h"

// Apart from the world's own registrations: together they made one object too slow to build.
namespace game {

// The string is the lookup key and does not follow the C++ name, so renaming a class leaves
// templates working as long as the string stays. A derived type needs its own line:
// MapZoneLockText is registered although its base MapIconView is too.
void RegisterWorldViewComponents() {
    engine::ComponentRegistry::Register<MapObjectUpgradeSignView>("MapObjectUpgradeSignView");
    engine::ComponentRegistry::Register<MapIconView>("MapIconView");
    engine::ComponentRegistry::Register<MapZoneLockText>("MapZoneLockText");
    engine::ComponentRegistry::Register<EventItemCounter>("EventItemCounter");
    engine::ComponentRegistry::Register<FactoryBarView>("FactoryBarView");
    engine::ComponentRegistry::Register<FactoryBottomBarView>("FactoryBottomBarView");
    engine::ComponentRegistry::Register<UpgradeMarketPanelView>("UpgradeMarketPanelView");
    engine::ComponentRegistry::Register<UpgradePanelView>("UpgradePanelView");
    engine::ComponentRegistry::Register<QuestIconView>("QuestIconView");
    engine::ComponentRegistry::Register<QuestSignView>("QuestSignView");
    engine::ComponentRegistry::Register<HealthBarView>("HealthBarView");
    engine::ComponentRegistry::Register<ShipPartCloudView>("ShipPartCloudView");
    engine::ComponentRegistry::Register<DirectionIndicator>("DirectionIndicator");
    engine::ComponentRegistry::Register<QuestsIndicatorsController>("QuestsIndicatorsController");
    engine::ComponentRegistry::Register<BotDeliveryPanelView>("BotDeliveryPanelView");
    engine::ComponentRegistry::Register<CargoBarView>("CargoBarView");
    engine::ComponentRegistry::Register<HPBarView>("HPBarView");
}

} // namespace game
