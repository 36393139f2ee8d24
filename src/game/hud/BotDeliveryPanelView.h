#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class CharacterDeliveryComponent;

/// The small cargo panel over a helper bot, bound to the bot's cargo.
class BotDeliveryPanelView : public engine::Component {
public:
    /// `cargo` is not owned; the panel follows it while both live.
    virtual void Init(CharacterDeliveryComponent* cargo) = 0;
};

/// The stand-in until the HUD draws the panel: it only keeps the cargo it is bound to.
class BotDeliveryPanelViewHeadless : public BotDeliveryPanelView {
public:
    void Init(CharacterDeliveryComponent* cargo) override;
    /// Null before `Init` or once the cargo is gone.
    CharacterDeliveryComponent* Cargo() const;
    bool Inited() const { return _inited; }

    std::string_view TypeName() const override { return "BotDeliveryPanelViewHeadless"; }

private:
    engine::Handle<CharacterDeliveryComponent> _cargo;
    bool _inited = false;
};

} // namespace game
