#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/hud/WorldViews.h"

namespace game {

class CargoBarView;
class CharacterDeliveryComponent;

/// The small cargo panel over a helper bot, bound to the bot's cargo.
class BotDeliveryPanelView : public MapIconView {
public:
    engine::Handle<CargoBarView> _cargoBarView;

    static void Describe(auto& d) {
        MapIconView::Describe(d);
        d.Field("_cargoBarView", &BotDeliveryPanelView::_cargoBarView);
    }

    /// `cargo` is not owned; the panel follows it while both live.
    virtual void Init(CharacterDeliveryComponent* cargo);
    /// Null before `Init` or once the cargo is gone.
    CharacterDeliveryComponent* Cargo() const;
    bool Inited() const { return _inited; }

    std::string_view TypeName() const override { return "BotDeliveryPanelView"; }

private:
    engine::Handle<CharacterDeliveryComponent> _cargo;
    bool _inited = false;
};

} // namespace game
