/*
 * Fills the engine's component registry with pairs of name and type, so that scene files can
 * create these components by name. Larger families are added through their own register functions,
 * the remaining types one by one, and the canvas sorting layers are set at the end. It has to run
 * before a scene that uses these names is loaded.
 */
#include "game/core/Game.h"

#include "engine/UiComponents.h"
#include "engine/WorldComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/ads/views/AdBannerView.h"
#include "game/ads/views/AdOfferIconView.h"
#include "game/core/BasePrefabs.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/hud/shell/HudContent.h"
#include "game/store/RateUsController.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonText.h"
#include "game/ui/FloatingText.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/SimpleItemDropAnimated.h"
#include "game/ui/UiKitComponents.h"
#include "game/ui/WindowCloser.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/hud/shell/BoostIcons.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/world/WorldComponents.h"
#include "game/world/animation/AnimationHelper.h"

// The registrations instantiate every component's field reader and writer: kept apart
// from the central object's own code.

namespace game {

void Game::RegisterComponents() {
    engine::RegisterUiComponents();
    engine::RegisterWorldComponents();
    // Shares its name with the engine's function called just before, but belongs to the other
    // namespace and adds the game's own set, so both calls are needed.
    game::RegisterWorldComponents();
    // The central object is itself created from the scene by this name. It therefore has only a
    // constructor without arguments, and its services must be handed over earlier through
    // `SetServices`.
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<game::BasePrefabs>("BasePrefabs");
    engine::ComponentRegistry::Register<game::InfoWindow>("InfoWindow");
    engine::ComponentRegistry::Register<game::InfoWindowEditor>("InfoWindowEditor");
    engine::ComponentRegistry::Register<game::WindowCloser>("WindowCloser");
    engine::ComponentRegistry::Register<game::BasicButton>("BasicButton");
    engine::ComponentRegistry::Register<engine::AudioListener>("AudioListener");
    engine::ComponentRegistry::Register<game::FloatingText>("FloatingText");
    game::RegisterAnimationComponents();
    game::RegisterEffectComponents();
    engine::ComponentRegistry::Register<game::ItemCountView>("ItemCountView");
    engine::ComponentRegistry::Register<game::ItemCountViewWithTape>("ItemCountViewWithTape");
    engine::ComponentRegistry::Register<game::ItemCountViewWithName>("ItemCountViewWithName");
    // As with every registration here, the string is the key that files use. It is independent of
    // the class name, so changing its spelling alone would leave existing files pointing at an
    // unknown component.
    engine::ComponentRegistry::Register<game::ItemDecriptionView>("ItemDecriptionView");
    engine::ComponentRegistry::Register<game::ItemCountLoadUtil>("ItemCountLoadUtil");
    engine::ComponentRegistry::Register<game::ItemTapeSelector>("ItemTapeSelector");
    engine::ComponentRegistry::Register<game::SimpleItemDropAnimated>("SimpleItemDropAnimated");
    engine::ComponentRegistry::Register<game::ButtonText>("ButtonText");
    engine::ComponentRegistry::Register<game::ButtonTextIcon>("ButtonTextIcon");
    engine::ComponentRegistry::Register<game::YouReceiveWindow>("YouReceiveWindow");
    engine::ComponentRegistry::Register<game::FreeLiveView>("FreeLiveView");
    engine::ComponentRegistry::Register<game::AdBannerView>("AdBannerView");
    engine::ComponentRegistry::Register<game::AdOfferIconView>("AdOfferIconView");
    // Registered so that a scene can place it on the central object; `Game::RateUsController` then
    // finds that one and adds its own only when there is none.
    engine::ComponentRegistry::Register<game::RateUsController>("RateUsController");
    game::RegisterUiKitComponents();
    game::RegisterHudComponents();
    game::RegisterEventHudComponents();
    game::RegisterBoostIconComponents();
    // The tutorial's overlay and arrow draw in front of everything else.
    engine::ui::Canvas::SetSortingLayers({"Default", "Foreground"});
}

} // namespace game
