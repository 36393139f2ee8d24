#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

class ToxicZoneTimerView;

/// The paid visit of the toxic zone: its price and how long the gate stays open; a purchase
/// opens the gate through the zone's timer label and closes the window.
class ToxicZoneWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "ToxicZoneWindow";
    /// The zone's trigger object; the characters compare the triggers they meet with it.
    static constexpr const char* TOXIC_ZONE_TRIGGER_NAME = "ToxicZoneTrigger";

    engine::Handle<ButtonText> _btnOpen;
    engine::Handle<ItemCountView> _itemCountView;
    engine::Handle<engine::ui::Text> _titleLabel;
    engine::Handle<engine::ui::Text> _timerLabel;
    engine::Handle<engine::ui::Text> _descriptionLabel;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_btnOpen", &ToxicZoneWindow::_btnOpen);
        d.Field("_itemCountView", &ToxicZoneWindow::_itemCountView);
        d.Field("_titleLabel", &ToxicZoneWindow::_titleLabel);
        d.Field("_timerLabel", &ToxicZoneWindow::_timerLabel);
        d.Field("_descriptionLabel", &ToxicZoneWindow::_descriptionLabel);
    }

    /// Closes the others; none while new windows are locked.
    static ToxicZoneWindow* Of(ToxicZoneTimerView& toxicZoneTimerView);
    void Init(ToxicZoneTimerView& toxicZoneTimerView);
    /// Nothing without the whole price (the bank may open at the missing item); else pays,
    /// saves "toxic_zone_open", starts the visit and closes.
    void TryPurchase();
    std::string_view TypeName() const override { return TYPE; }

private:
    engine::Handle<ToxicZoneTimerView> _toxicZoneTimerView;
};

} // namespace game
