/*
 * Opens a building's window for a player who stands still next to it. `Init` ties the building to
 * its panel and hides the panel; `OnPlayerCollideStay` then fires the panel's click once and sets
 * a flag that `OnPlayerCollideExit` clears. For the currency changer the button calls the same
 * `OnClick`, so both ways of opening end in one place.
 */
#include "game/world/buildings/WindowBuildings.h"

#include "game/core/Game.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/tables/Entities.h"
#include "game/player/IUserData.h"
#include "game/ui/ButtonText.h"
#include "game/ui/IWindowsController.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/StayRule.h"

namespace game {

void MapObjectWindowBuilding::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    if (MapObjectPanelView* panel = Panel()) {
        panel->Init(*this);
        panel->Show(false);
    }
}

void MapObjectWindowBuilding::OnPlayerCollideStay(PlayerView& player) {
    if (_wasWindowOpened || !IsPlayerStill(player)) return;
    // Set before the click and also without a panel, so a visit gets one attempt: walking and
    // stopping again inside the area opens nothing.
    _wasWindowOpened = true;
    if (MapObjectPanelView* panel = Panel()) panel->OnClick();
}

void MapObjectWindowBuilding::OnPlayerCollideExit(PlayerView& /*player*/) { _wasWindowOpened = false; }

void MapObjectFactory::Init(IUserMapObject* userMapObject, MapBase* map) {
    // The bottom bar is set up before the panel and stays visible.
    if (FactoryBottomBarView* bottom = _factoryBottomBarView.Get()) bottom->Init(*this);
    MapObjectWindowBuilding::Init(userMapObject, map);
}

void CurrencyChangerPanelView::Init(MapObjectBase& owner) {
    MapObjectPanelView::Init(owner);
    ButtonText* button = _button.Get();
    if (!button) return;
    const IUserMapObject* record = owner.UserMapObject();
    const Entity* entity = record ? record->GetEntity() : nullptr;
    if (entity) {
        GameLocalization* localization = Game::Instance() ? Game::Localization() : nullptr;
        button->SetText(localization ? localization->Localize(entity->NameKey().c_str()) : entity->NameKey());
    }
    // The button keeps the callback, so it holds a handle and looks the view up at each click
    // instead of keeping a raw `this`.
    engine::Handle<CurrencyChangerPanelView> self(this);
    button->SetOnClick([self] {
        if (CurrencyChangerPanelView* view = self.Get()) view->OnClick();
    });
}

void CurrencyChangerPanelView::OnClick() {
    MapObjectBase* owner = Owner();
    const IUserMapObject* record = owner ? owner->UserMapObject() : nullptr;
    const Entity* entity = record ? record->GetEntity() : nullptr;
    if (entity && Game::Instance()) Game::Windows().OpenCurrencyChangerWindow(*entity);
}

} // namespace game
