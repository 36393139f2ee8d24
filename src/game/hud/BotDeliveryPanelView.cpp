/*
 * Hands one cargo both to the panel's own handle and, where a bar is wired, to the nested cargo
 * bar.
 */
#include "game/hud/BotDeliveryPanelView.h"

#include "game/hud/Bars.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"

namespace game {

void BotDeliveryPanelView::Init(CharacterDeliveryComponent* cargo) {
    _cargo = cargo;
    _inited = true;
    if (CargoBarView* bar = _cargoBarView.Get()) bar->Init(cargo);
}

CharacterDeliveryComponent* BotDeliveryPanelView::Cargo() const { return _cargo.Get(); }

} // namespace game
