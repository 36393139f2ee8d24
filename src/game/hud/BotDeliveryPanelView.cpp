#include "game/hud/BotDeliveryPanelView.h"

#include "game/world/cargo/CharacterDeliveryComponent.h"

namespace game {

void BotDeliveryPanelViewHeadless::Init(CharacterDeliveryComponent* cargo) {
    _cargo = cargo;
    _inited = true;
}

CharacterDeliveryComponent* BotDeliveryPanelViewHeadless::Cargo() const { return _cargo.Get(); }

} // namespace game
