#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/tween/Tween.h"
#include "game/data/items/ItemCount.h"
#include "game/hud/WorldViews.h"
#include "game/ui/ItemCountView.h"

namespace game {

class CharacterDeliveryComponent;
class ItemCountView;
class PlayerView;
class UnitView;
struct Item;

/// A cargo bar: the load against the capacity ("MAX" on a red fill when full), one item
/// view per kind of goods inside, the toxic level and a short no-space message.
class CargoBarView : public engine::Component {
public:
    static constexpr float FULL_TEXT_TIME = 2.f;  // seconds shown, then as long again before the next

    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::GameObject> _itemsContainer;
    engine::Handle<ItemCountView> _template;
    engine::Handle<engine::ui::Image> _progressFill;
    engine::Handle<engine::ui::Text> _fullText;
    bool _showToxicLevel = false;
    /// Its children are the toxic icons, one per level, in order.
    engine::Handle<engine::GameObject> _toxicIcons;

    static void Describe(auto& d) {
        d.Field("_progressBar", &CargoBarView::_progressBar);
        d.Field("_text", &CargoBarView::_text);
        d.Field("_itemsContainer", &CargoBarView::_itemsContainer);
        d.Field("_template", &CargoBarView::_template);
        d.Field("_progressFill", &CargoBarView::_progressFill);
        d.Field("_fullText", &CargoBarView::_fullText);
        d.Field("_showToxicLevel", &CargoBarView::_showToxicLevel);
        d.Field("_toxicIcons", &CargoBarView::_toxicIcons);
    }

    /// `deliveryComponent` is not owned and may go first.
    void Init(CharacterDeliveryComponent* deliveryComponent);
    void ShowFullText();
    CharacterDeliveryComponent* Cargo() const;
    /// The view of an item inside; null when it has none.
    ItemCountView* ViewOf(const Item* item) const;
    std::size_t ItemViewCount() const { return _itemCountViews.size(); }
    bool FullTextTimerRunning() const { return _timerRunning; }

    std::string_view TypeName() const override { return "CargoBarView"; }

protected:
    void OnDestroy() override;

private:
    void UpdateCurrentCargo();
    void UpdateToxicLevel(int level);
    void Redraw();

    engine::Handle<CharacterDeliveryComponent> _deliveryComponent;
    std::map<const Item*, engine::Handle<ItemCountView>> _itemCountViews;
    foundation::CompositeDisposable _subscriptions;
    foundation::Tween _sub;
    bool _timerRunning = false;
    // The load and capacity texts for the "cargo" line, kept for the next change.
    std::vector<std::string> _cargoArgs;
};

/// The player's health bar on the HUD; a loss of health flashes the hit indicator.
class HPBarView : public engine::Component {
public:
    static constexpr float FLASH_FADE_TIME = 0.25f;  // seconds
    static constexpr float FLASH_HOLD_TIME = 1.f;    // seconds

    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _text;

    static void Describe(auto& d) {
        d.Field("_progressBar", &HPBarView::_progressBar);
        d.Field("_text", &HPBarView::_text);
    }

    /// The image the bar flashes; null: none.
    void SetAttackIndicator(engine::ui::Image* indicator) { _attackIndicator = indicator; }
    void Init(PlayerView* player);
    bool IsFlashing() const { return _flash.IsActive(); }

    std::string_view TypeName() const override { return "HPBarView"; }

protected:
    void OnDestroy() override;

private:
    void UpdateCurrentHP();

    engine::Handle<PlayerView> _player;
    engine::Handle<engine::ui::Image> _attackIndicator;
    foundation::CompositeDisposable _subscriptions;
    foundation::Sequence _flash;
};

/// The bar over a wounded unit: health in percent and what catching it gives.
class HealthBarView : public MapIconView {
public:
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::GameObject> _itemsContainer;
    engine::Handle<ItemCountView> _template;

    static void Describe(auto& d) {
        MapIconView::Describe(d);
        d.Field("_progressBar", &HealthBarView::_progressBar);
        d.Field("_text", &HealthBarView::_text);
        d.Field("_itemsContainer", &HealthBarView::_itemsContainer);
        d.Field("_template", &HealthBarView::_template);
    }

    void Init(UnitView& bot);
    bool Inited() const { return _inited; }
    /// What the player would get for the item: the upgrades' bonus, and for the first
    /// currency the unit cost and the running currency boost.
    static void UpdateRewardVisual(ItemCountView& itemView, const ItemCount& item);
    std::span<const engine::Handle<ItemCountView>> QuestItemViews() const {
        return ItemViews().first(_questViewCount);
    }
    std::span<const engine::Handle<ItemCountView>> CommonItemViews() const {
        return ItemViews().subspan(_questViewCount);
    }

    std::string_view TypeName() const override { return "HealthBarView"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowHealth(float health);
    std::span<const engine::Handle<ItemCountView>> ItemViews() const {
        if (_inlineViews) return std::span(_fewViews).first(_itemViewCount);
        return _manyViews;
    }
    void AddItemView(ItemCountView* view);

    // Most units give a few items: their views' handles then fit in the bar itself.
    static constexpr std::size_t FEW_VIEWS = 4;

    engine::Handle<UnitView> _bot;
    // The quest reward's views, then the common reward's: in the bar for a few, else in one
    // list made once at its size.
    std::array<engine::Handle<ItemCountView>, FEW_VIEWS> _fewViews{};
    std::vector<engine::Handle<ItemCountView>> _manyViews;
    bool _inlineViews = true;
    std::size_t _itemViewCount = 0;
    std::size_t _questViewCount = 0;
    bool _hasQuestReward = false;
    bool _inited = false;
    float _shownHealth = -1.f;
    long long _shownPercent = -1;
};

} // namespace game
