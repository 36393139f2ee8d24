#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"
#include "game/data/items/ItemCount.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"
#include "game/windows/quests/QuestWindows.h"

namespace game {

class UnitView;

/// A row of the ship windows: a quest's need, progress and reward; a search while it is
/// open, a claim once it can be rewarded, a lock while the previous quest is unfinished.
class ShipQuestItemView : public engine::Component {
public:
    engine::Handle<ItemCountView> _needItem, _rewardItem;
    engine::Handle<engine::ui::Text> _title, _desc, _progressText, _rewardText;
    engine::Handle<ButtonText> _btnClaim;
    engine::Handle<BasicButton> _searchBtn;
    engine::Handle<engine::GameObject> _done, _lock;
    engine::Handle<engine::ui::Slider> _progress;

    static void Describe(auto& d) {
        d.Field("_needItem", &ShipQuestItemView::_needItem);
        d.Field("_rewardItem", &ShipQuestItemView::_rewardItem);
        d.Field("_title", &ShipQuestItemView::_title);
        d.Field("_desc", &ShipQuestItemView::_desc);
        d.Field("_progressText", &ShipQuestItemView::_progressText);
        d.Field("_rewardText", &ShipQuestItemView::_rewardText);
        d.Field("_btnClaim", &ShipQuestItemView::_btnClaim);
        d.Field("_searchBtn", &ShipQuestItemView::_searchBtn);
        d.Field("_done", &ShipQuestItemView::_done);
        d.Field("_lock", &ShipQuestItemView::_lock);
        d.Field("_progress", &ShipQuestItemView::_progress);
    }

    void Init(const game::Quest& quest);
    void UpdateVisual(const game::Quest* ignored = nullptr);
    void OnUnitAdd(UnitView* unit);

    const game::Quest* Quest() const { return _quest; }
    /// The player's state of the quest; null without one.
    ServerQuest* State() const;
    BasicButton* BtnSearch() const { return _searchBtn.Get(); }
    /// The search button is shown and not locked.
    bool IsSearchAvailable() const;
    bool IsLocked() const { return _lock.Get() && _lock.Get()->ActiveSelf(); }

    std::string_view TypeName() const override { return "ShipQuestItemView"; }

protected:
    void OnDestroy() override;

private:
    void Claim();
    void Search();

    const game::Quest* _quest = nullptr;
    foundation::Disposable _questUpdates;
    foundation::Disposable _unitUpdates;
    /// One start per quest per window: a refused start is not sent again at each update.
    bool _initTried = false;
};

/// Shows the first searchable row's target; nothing without one.
void ShowFirstSearchableTarget(const std::vector<engine::Handle<ShipQuestItemView>>& rows);

/// The ship: its progress and looks, a row per ship part, and the repair of the part due.
class ShipQuestWindow : public QuestFlowWindow {
public:
    static constexpr std::string_view TYPE = "ShipQuestWindow";

    engine::Handle<engine::ui::Text> _title, _progressText, _repairText;
    engine::Handle<engine::ui::Image> _iconFrom, _iconTo;
    engine::Handle<engine::ui::Slider> _totalProgress;
    engine::Handle<ButtonText> _btnRepair;
    engine::Handle<engine::GameObject> _repairPanel, _addPriceContent, _nativeAd;
    engine::Handle<ShipQuestItemView> _rowTemplate;
    engine::Handle<ItemCountView> _priceTemplate;
    /// The player's amounts of the items the repair asks for.
    engine::Handle<SomeResourcesPanel> _someResourcesPanel;
    /// The ship's looks by stage (asset paths).
    std::vector<std::string> _upgradeIcons;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &ShipQuestWindow::_title);
        d.Field("_progressText", &ShipQuestWindow::_progressText);
        d.Field("_repairText", &ShipQuestWindow::_repairText);
        d.Field("_iconFrom", &ShipQuestWindow::_iconFrom);
        d.Field("_iconTo", &ShipQuestWindow::_iconTo);
        d.Field("_totalProgress", &ShipQuestWindow::_totalProgress);
        d.Field("_btnRepair", &ShipQuestWindow::_btnRepair);
        d.Field("_repairPanel", &ShipQuestWindow::_repairPanel);
        d.Field("_addPriceContent", &ShipQuestWindow::_addPriceContent);
        d.Field("_nativeAd", &ShipQuestWindow::_nativeAd);
        d.Field("_rowTemplate", &ShipQuestWindow::_rowTemplate);
        d.Field("_priceTemplate", &ShipQuestWindow::_priceTemplate);
        d.Field("_someResourcesPanel", &ShipQuestWindow::_someResourcesPanel);
        d.Field("_upgradeIcons", &ShipQuestWindow::_upgradeIcons);
    }

    static ShipQuestWindow* Of(const Entity& giver);
    void Init(const Entity& giver);
    void OnQuestUpdate(const game::Quest* quest);
    void UpdateProgress();
    void UpdateTopButton();
    void UpdateShipIcons();
    void OnTimer();
    void UpdateNativeAd();
    /// The speed-up price of the time left of the part under repair.
    ItemCount GetCurrentSpeedUpPrice() const;
    void SetPrice(const std::vector<ItemCount>& price);
    void TryShowComingSoon();

    const std::vector<engine::Handle<ShipQuestItemView>>& QuestItems() const { return _questItems; }
    /// The part brought and not yet repaired; null when none.
    const game::Quest* CurrentPart() const { return _currentPart; }
    /// The price views now shown.
    std::vector<ItemCountView*> PriceViews() const;
    int IconFromIndex() const { return _iconFromIndex; }
    int IconToIndex() const { return _iconToIndex; }

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    const game::Quest* _shipQuest = nullptr;
    std::vector<const game::Quest*> _childQuests;
    std::vector<engine::Handle<ShipQuestItemView>> _questItems;
    const game::Quest* _currentPart = nullptr;
    std::vector<engine::Handle<ItemCountView>> _price;
    foundation::Disposable _timer;
    foundation::Disposable _questUpdates;
    int _iconFromIndex = -1;
    int _iconToIndex = -1;
};

/// A ship part: its tasks as rows; the part quest ends by itself once complete and the
/// part flies to the ship when no window is left.
class ShipChildQuestWindow : public QuestFlowWindow {
public:
    static constexpr std::string_view TYPE = "ShipChildQuestWindow";

    engine::Handle<engine::ui::Text> _title, _desc, _progressText;
    engine::Handle<engine::ui::Image> _questGiverIcon;
    engine::Handle<ItemCountView> _reward;
    engine::Handle<engine::ui::Slider> _progress;
    engine::Handle<ShipQuestItemView> _rowTemplate;
    engine::Handle<engine::GameObject> _nativeAd;
    engine::Handle<engine::ui::ScrollRect> _scroll;

    static constexpr float SCROLL_SECONDS = 0.5f;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_scroll", &ShipChildQuestWindow::_scroll);
        d.Field("_title", &ShipChildQuestWindow::_title);
        d.Field("_desc", &ShipChildQuestWindow::_desc);
        d.Field("_progressText", &ShipChildQuestWindow::_progressText);
        d.Field("_questGiverIcon", &ShipChildQuestWindow::_questGiverIcon);
        d.Field("_reward", &ShipChildQuestWindow::_reward);
        d.Field("_progress", &ShipChildQuestWindow::_progress);
        d.Field("_rowTemplate", &ShipChildQuestWindow::_rowTemplate);
        d.Field("_nativeAd", &ShipChildQuestWindow::_nativeAd);
    }

    static ShipChildQuestWindow* Of(const Entity& giver);
    void Init(const Entity& giver);
    void OnQuestUpdate(const game::Quest* quest);
    void UpdateNativeAd();
    /// The first row whose state is open or still rewardable; null when none.
    ShipQuestItemView* CurrentRow() const;
    void ScrollToCurrent();
    /// Brings the row to the middle of the list over `SCROLL_SECONDS`; resolved at once
    /// when the row is missing, not in the list, or already on screen.
    foundation::Promise<void> ScrollTo(ShipQuestItemView* row);

    const std::vector<engine::Handle<ShipQuestItemView>>& QuestItems() const { return _questItems; }

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    void FollowValue();
    void OnValue(std::int32_t value);

    const game::Quest* _questData = nullptr;
    std::vector<engine::Handle<ShipQuestItemView>> _questItems;
    foundation::Disposable _questUpdates;
    foundation::Disposable _valueUpdates;
    foundation::Tween _scrollTween;
    bool _ended = false;
    bool _following = false;
};

} // namespace game
