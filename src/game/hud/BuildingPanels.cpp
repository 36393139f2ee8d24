/*
 * Fills the panels that stand over buildings, routes their clicks to the matching window, and
 * decides whether the upgrade sign shows. A panel's `Init` binds it to its owner and then sets the
 * name, the click or the counters; the factory panels go on re-reading the owner's record every
 * frame, while the sign waits for the user's items to report a change. The panels look the record
 * up again through the owner at each use instead of keeping it. Callbacks hold engine handles, so
 * one that fires after its view is gone does nothing.
 */
#include <algorithm>

#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/core/util/Utils.h"
#include "game/data/items/Item.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/hud/MapObjectPanels.h"
#include "game/hud/MapObjectUpgradeSignView.h"
#include "game/hud/WorldViews.h"
#include "game/player/GameChecks.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/IconPlacer.h"
#include "game/world/MapObjectBase.h"

namespace game {

namespace {

/// The owner's saved record when the windows exist; else null.
IUserMapObject* RecordForWindow(const MapObjectPanelView& view) {
    MapObjectBase* owner = view.Owner();
    if (!owner || !Game::Instance()) return nullptr;
    return owner->UserMapObject();
}

/// The factory record behind a panel's owner; null for any other object.
UserMapObject* FactoryOf(const MapObjectPanelView& view) {
    MapObjectBase* owner = view.Owner();
    // `dynamic_cast` of a null record is null too, so no owner, no record and a record of another
    // kind look the same to callers.
    return owner ? dynamic_cast<UserMapObject*>(owner->UserMapObject()) : nullptr;
}

// 0 stands for both no record and no capacity, so a result above 0 proves that `record` is not
// null; `UpdateFill` relies on that.
float CapacityOf(const UserMapObject* record) {
    const auto* capacity = record ? record->Capacity() : nullptr;
    return capacity ? capacity->Value() : 0.f;
}

std::string EntityName(const MapObjectBase& owner) {
    const IUserMapObject* record = owner.UserMapObject();
    const Entity* entity = record ? record->GetEntity() : nullptr;
    return entity ? Game::Localize(entity->NameKey()) : std::string();
}

void WireClick(ButtonText* button, MapObjectPanelView& view) {
    if (!button) return;
    engine::Handle<MapObjectPanelView> self(&view);
    button->SetOnClick([self] {
        if (MapObjectPanelView* panel = self.Get()) panel->OnClick();
    });
}

} // namespace

// Turned here as well as in `LateUpdate`, so a panel that has just been switched on does not wait
// for that step to face the camera.
void MapObjectIconPanelView::OnEnable() { MapIconView::FaceMainCamera(GetTransform(), _disableScaleChanging); }
void MapObjectIconPanelView::LateUpdate() { MapIconView::FaceMainCamera(GetTransform(), _disableScaleChanging); }

// --- factory -------------------------------------------------------------------------------------

void FactoryBarView::Init(MapObjectBase& owner) {
    MapObjectPanelView::Init(owner);
    // A second `Init` would otherwise leave the earlier capacity and frame callbacks running
    // beside the new ones.
    _subscriptions.Clear();
    if (UserMapObject* record = FactoryOf(*this); record && record->Capacity()) {
        engine::Handle<FactoryBarView> self(this);
        _subscriptions.Add(record->Capacity()->Subscribe([self](const float& capacity) {
            if (FactoryBarView* view = self.Get())
                if (engine::ui::Slider* slider = view->_progressBar.Get()) slider->SetMaxValue(capacity);
        }));
    }
    engine::Handle<FactoryBarView> self(this);
    _subscriptions.Add(Utils::ForEachFrame([self] {
        if (FactoryBarView* view = self.Get()) view->UpdateCurrentCount();
    }));
    UpdateCurrentCount();
    if (ButtonText* button = _button.Get()) button->SetText(EntityName(owner));
    WireClick(_button.Get(), *this);
}

void FactoryBarView::UpdateCurrentCount() {
    UserMapObject* record = FactoryOf(*this);
    const float inside = record ? record->ItemCountInside() : 0.f;
    if (engine::ui::Text* text = _text.Get())
        text->SetText(TextFormatting::ToKiloFormat(inside) + "/" + TextFormatting::ToKiloFormat(CapacityOf(record)));
    if (engine::ui::Slider* slider = _progressBar.Get()) slider->SetValue(inside);
    // Both sides are bools, so the object is switched only on the change between empty and not
    // empty: going from 0 to 3 items turns the alarm on, going from 3 to 5 leaves it alone.
    if (engine::GameObject* alarm = _alarm.Get(); alarm && alarm->ActiveSelf() != (inside > 0.f))
        alarm->SetActive(inside > 0.f);
}

void FactoryBarView::OnClick() {
    if (IUserMapObject* record = RecordForWindow(*this)) Game::Windows().OpenFactoryWindow(*record);
}

void FactoryBottomBarView::Init(MapObjectBase& owner) {
    MapObjectPanelView::Init(owner);
    _frames.Dispose();
    engine::Handle<FactoryBottomBarView> self(this);
    _frames = Utils::ForEachFrame([self] {
        if (FactoryBottomBarView* view = self.Get()) view->UpdateFill();
    });
    UpdateFill();
}

void FactoryBottomBarView::UpdateFill() {
    engine::ui::Image* progress = _progress.Get();
    if (!progress) return;
    const UserMapObject* record = FactoryOf(*this);
    // 30 items of 40 fill 0.75 of the bar, and 50 of 40 are clamped to 1. `record` is read below
    // only when the capacity is above 0, which rules out null.
    const float capacity = CapacityOf(record);
    // A factory without capacity yet would divide by zero.
    const float fill = capacity > 0.f ? std::clamp(record->ItemCountInside() / capacity, 0.f, 1.f) : 0.f;
    if (progress->FillAmount() != fill) progress->SetFillAmount(fill);
}

// --- name panels ---------------------------------------------------------------------------------

void BuildingNamePanelView::Init(MapObjectBase& owner) {
    MapObjectPanelView::Init(owner);
    if (ButtonText* button = _button.Get()) button->SetText(EntityName(owner));
    WireClick(_button.Get(), *this);
}

void UpgradeMarketPanelView::OnClick() {
    if (IUserMapObject* record = RecordForWindow(*this)) Game::Windows().OpenUpgradeMarketWindow(*record);
}

void UpgradePanelView::OnClick() {
    if (IUserMapObject* record = RecordForWindow(*this)) Game::Windows().OpenUpgradesWindow(*record);
}

// --- ship part cloud -----------------------------------------------------------------------------

void ShipPartCloudView::Init(const Item* item) {
    _item = item;
    engine::SpriteRenderer* sprite = _spriteRenderer.Get();
    // The wired renderer wins; without one the object's own is used, and with neither the item is
    // still remembered but no icon is loaded.
    if (!sprite) sprite = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    IconPlacer::LoadFromAssets(sprite, item ? item->IconPath() : std::string(), true, true, false);
}

// --- upgrade sign --------------------------------------------------------------------------------

MapObjectBase* MapObjectUpgradeSignView::MapObject() const { return _mapObject.Get(); }

void MapObjectUpgradeSignView::Init(MapObjectBase& mapObject) {
    _mapObject = &mapObject;
    _inited = true;
    _upgrades.clear();
    const IUserMapObject* record = mapObject.UserMapObject();
    const Entity* entity = record ? record->GetEntity() : nullptr;
    if (entity && Game::Instance() && Game::Settings()) {
        // The list keeps addresses of table entries, not copies, so it must not outlive the static
        // table. Without an entity or game settings it stays empty.
        for (const auto& [id, upgrade] : Game::Static().Upgrades().All())
            if (upgrade.Entity() == entity) _upgrades.push_back(&upgrade);
    }
    // Dropped before the user is looked up, so a repeated `Init` that finds no items does not keep
    // the old subscription.
    _itemsUpdated = foundation::ScopedDisposable{};
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (UserItems* items = user ? user->Items() : nullptr) {
        engine::Handle<MapObjectUpgradeSignView> self(this);
        _itemsUpdated = items->Updated().Subscribe([self](const foundation::Unit&) {
            if (MapObjectUpgradeSignView* sign = self.Get()) sign->OnItemsUpdated();
        });
    }
    SetState(EXCLAMATION_ON());
    OnItemsUpdated();
}

bool MapObjectUpgradeSignView::IsAffordable(const UpgradeData& upgrade) {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    if (!upgrades || !checks) return false;
    // The entity's own level caps the upgrade: at level 3 with a cap of 3 the answer is no before
    // a price is asked for. Below the cap, a missing price also means no.
    const std::int32_t level = upgrades->Data.GetCurrentLevel(&upgrade);
    const std::int32_t entityLevel = upgrades->Data.GetEntityLevel(upgrade.Entity());
    if (level >= upgrade.GetMaxLevelByEntityLevel(entityLevel)) return false;
    UpgradeData::Price price = upgrade.GetPrice(level, entityLevel);
    return price && checks->EnoughItems(price.get(), false, false);
}

void MapObjectUpgradeSignView::OnItemsUpdated() {
    if (_upgrades.empty()) return;
    MapObjectBase* mapObject = _mapObject.Get();
    // The zone is tested first so that upgrades of an unavailable building are not priced. The
    // search stops at the first one the player can afford.
    bool show = mapObject && mapObject->IsAvailableOnZone();
    if (show) show = std::any_of(_upgrades.begin(), _upgrades.end(), [](const UpgradeData* u) { return IsAffordable(*u); });
    // Hiding the object does not end the subscription, so a later item change can show the sign
    // again.
    if (GetGameObject().ActiveSelf() != show) GetGameObject().SetActive(show);
}

} // namespace game
