#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/data/items/Upgrades.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

class IUserMapObject;

/// One star of a building-level row: the lit or the locked look.
class StarView : public engine::Component {
public:
    engine::Handle<engine::GameObject> _locker;
    engine::Handle<engine::GameObject> _active;

    static void Describe(auto& d) {
        d.Field("_locker", &StarView::_locker);
        d.Field("_active", &StarView::_active);
    }

    void SetEnabled(bool val);
    bool IsEnabled() const;
    std::string_view TypeName() const override { return "StarView"; }
};

/// A row of stars, one per building level, the first ones lit.
class LockerByLevelView : public engine::Component {
public:
    engine::Handle<StarView> _starTemplate;
    engine::Handle<engine::GameObject> _starContent;

    static void Describe(auto& d) {
        d.Field("_starTemplate", &LockerByLevelView::_starTemplate);
        d.Field("_starContent", &LockerByLevelView::_starContent);
    }

    /// `maxLevels` stars; star i is lit exactly when i < `needLevel`.
    void Init(int maxLevels, int needLevel);
    int StarCount() const;
    int LitCount() const;
    std::string_view TypeName() const override { return "LockerByLevelView"; }
};

/// Where a characteristic's bonus comes from: the upgrades, the buildings, the events, and
/// the total. Any new press hides it while it shows.
class InfoPopUp : public engine::Component {
public:
    engine::Handle<engine::GameObject> _panel;
    engine::Handle<engine::ui::Text> _titleLabel;
    engine::Handle<engine::ui::Text> _upgradesInfo;
    engine::Handle<engine::ui::Text> _buildingsInfo;
    engine::Handle<engine::ui::Text> _eventsInfo;
    engine::Handle<engine::ui::Text> _totalInfo;

    static void Describe(auto& d) {
        d.Field("_panel", &InfoPopUp::_panel);
        d.Field("_titleLabel", &InfoPopUp::_titleLabel);
        d.Field("_upgradesInfo", &InfoPopUp::_upgradesInfo);
        d.Field("_buildingsInfo", &InfoPopUp::_buildingsInfo);
        d.Field("_eventsInfo", &InfoPopUp::_eventsInfo);
        d.Field("_totalInfo", &InfoPopUp::_totalInfo);
    }

    UpgradeHero Hero = UpgradeHero::MAIN;
    UpgradeType Type = UpgradeType::CATCHING_SPEED;

    void ShowPanel(const std::string& title, UpgradeHero hero, UpgradeType type, const glm::vec3& position);
    void HidePanel();
    bool IsActive() const;
    /// The characteristic for the current levels over the upgrades of those entity types (all
    /// when empty).
    float GetCharacteristicValue(const std::vector<std::string>& entityTypes) const;
    /// The value's whole part in short form ("+" first with `addPrefix`); the label's row shows
    /// only for a whole part above 0.
    static void SetValue(engine::ui::Text* label, float value, bool addPrefix);
    std::string_view TypeName() const override { return "InfoPopUp"; }

protected:
    void Start() override { HidePanel(); }
    void Update() override;

private:
    bool _wasPressed = false;
};

/// One upgrade of a building: level, effect, price and buy button. Optional parts may be
/// missing; the row skips them.
class UpgradesItemView : public engine::Component {
public:
    /// A maximum at or above this shows no limit.
    static constexpr std::int32_t NO_MAX_LEVEL = 99999;

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _desc;
    engine::Handle<engine::ui::Text> _levelDesc;
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::GameObject> _addPriceContent;
    engine::Handle<ItemCountView> _addPriceTemplate;
    engine::Handle<ButtonTextIcon> _buyButton;
    engine::Handle<engine::ui::CanvasGroup> _available;
    engine::Handle<LockerByLevelView> _lockedByLevelPanel;
    engine::Handle<InfoPopUp> _infoPopUp;
    engine::Handle<BasicButton> _infoButton;

    static void Describe(auto& d) {
        d.Field("_title", &UpgradesItemView::_title);
        d.Field("_desc", &UpgradesItemView::_desc);
        d.Field("_levelDesc", &UpgradesItemView::_levelDesc);
        d.Field("_icon", &UpgradesItemView::_icon);
        d.Field("_addPriceContent", &UpgradesItemView::_addPriceContent);
        d.Field("_addPriceTemplate", &UpgradesItemView::_addPriceTemplate);
        d.Field("_buyButton", &UpgradesItemView::_buyButton);
        d.Field("_available", &UpgradesItemView::_available);
        d.Field("_lockedByLevelPanel", &UpgradesItemView::_lockedByLevelPanel);
        d.Field("_infoPopUp", &UpgradesItemView::_infoPopUp);
        d.Field("_infoButton", &UpgradesItemView::_infoButton);
    }

    const UpgradeData* Data = nullptr;
    std::int32_t EntityLevel = 0;
    std::int32_t CurrentLevel = 0;
    std::int32_t MaxLevel = 0;
    float CurrentValue = 0;
    bool IsMaxLevelAchieved() const { return CurrentLevel >= MaxLevel; }

    void Init(const UpgradeData& data);
    void UpdateVisual();
    void UpdateLockedView();
    /// An empty key: the upgrade's own text keys.
    void UpdateDescVisual(const std::string& key);
    void UpdateBuButtonView();
    /// The price at `CurrentLevel` and `EntityLevel`; empty without data.
    std::vector<ItemCount> GetUpgradePrice() const;
    void TryPurchase();
    void OnUpgrade(const UpgradeData* upgraded);
    /// The extra price views now shown (price entries 1 onward).
    int ExtraPriceCount() const;

    std::string_view TypeName() const override { return "UpgradesItemView"; }

protected:
    void OnDestroy() override { _upgradeEvent = foundation::ScopedDisposable{}; }

private:
    foundation::ScopedDisposable _upgradeEvent;
};

/// The list of a building's upgrades, its own level upgrade left out, in table order.
class UpgradesListView : public engine::Component {
public:
    engine::Handle<UpgradesItemView> _template;
    engine::Handle<engine::GameObject> _itemsContent;

    static void Describe(auto& d) {
        d.Field("_template", &UpgradesListView::_template);
        d.Field("_itemsContent", &UpgradesListView::_itemsContent);
    }

    void Init(const IUserMapObject& userMapObject);
    /// The distinct items of every row's current price, in first-seen order.
    std::vector<const Item*> GetUniqPriceItems() const;
    engine::GameObject* ItemsContent() const { return _itemsContent.Get(); }
    const std::vector<engine::Handle<UpgradesItemView>>& Items() const { return _items; }
    std::string_view TypeName() const override { return "UpgradesListView"; }

private:
    std::vector<engine::Handle<UpgradesItemView>> _items;
};

/// The panel that raises a building's own level: the stars from and to, how many of the
/// building's upgrades are bought at this level, then the level-up price; at the top level the
/// max content.
class UpgradeObjectPanelView : public engine::Component {
public:
    engine::Handle<LockerByLevelView> _starsFrom;
    engine::Handle<LockerByLevelView> _starsTo;
    engine::Handle<LockerByLevelView> _maxUpgradeContent;
    engine::Handle<engine::ui::Image> _iconFrom;
    engine::Handle<engine::ui::Image> _iconTo;
    engine::Handle<engine::ui::Text> _upgradeText;
    engine::Handle<engine::ui::Slider> _totalProgressBar;
    engine::Handle<engine::ui::Text> _totalCount;
    engine::Handle<engine::GameObject> _upgradePriceContent;
    engine::Handle<engine::GameObject> _addPriceContent;
    engine::Handle<ItemCountView> _addPriceTemplate;
    engine::Handle<ButtonTextIcon> _btnUpgradeMapObject;
    engine::Handle<engine::GameObject> _currentUpgradeContent;
    engine::Handle<engine::ui::Text> _maxUpgradeText;
    /// Icon asset paths, one per building level.
    std::vector<std::string> _upgradeIcons;

    static void Describe(auto& d) {
        d.Field("_starsFrom", &UpgradeObjectPanelView::_starsFrom);
        d.Field("_starsTo", &UpgradeObjectPanelView::_starsTo);
        d.Field("_maxUpgradeContent", &UpgradeObjectPanelView::_maxUpgradeContent);
        d.Field("_iconFrom", &UpgradeObjectPanelView::_iconFrom);
        d.Field("_iconTo", &UpgradeObjectPanelView::_iconTo);
        d.Field("_upgradeText", &UpgradeObjectPanelView::_upgradeText);
        d.Field("_totalProgressBar", &UpgradeObjectPanelView::_totalProgressBar);
        d.Field("_totalCount", &UpgradeObjectPanelView::_totalCount);
        d.Field("_upgradePriceContent", &UpgradeObjectPanelView::_upgradePriceContent);
        d.Field("_addPriceContent", &UpgradeObjectPanelView::_addPriceContent);
        d.Field("_addPriceTemplate", &UpgradeObjectPanelView::_addPriceTemplate);
        d.Field("_btnUpgradeMapObject", &UpgradeObjectPanelView::_btnUpgradeMapObject);
        d.Field("_currentUpgradeContent", &UpgradeObjectPanelView::_currentUpgradeContent);
        d.Field("_maxUpgradeText", &UpgradeObjectPanelView::_maxUpgradeText);
        d.Field("_upgradeIcons", &UpgradeObjectPanelView::_upgradeIcons);
    }

    /// The record is not owned; it outlives the window (the player's map holds it).
    void Init(const IUserMapObject& userMapObject);
    void UpdateByCurrentLevel();
    /// The level-up price shown now (empty while upgrades are still to buy or at the top).
    const std::vector<ItemCount>& ShownPrice() const { return _price; }
    std::string_view TypeName() const override { return "UpgradeObjectPanelView"; }

private:
    void TryUpgradeBuilding();

    const IUserMapObject* _userMapObject = nullptr;
    std::vector<const UpgradeData*> _upgrades;
    std::vector<ItemCount> _price;
};

} // namespace game
