#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/core/util/ILocalizer.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

class DailyServerQuest;
class DailyServerQuests;
struct UnitQuest;
class UnitView;

namespace daily_windows {

/// The time to new quests in day, hour and minute words; under a minute "0 m".
std::string NewQuestsTimerText(const ILocalizer& texts, std::int64_t secondsLeft);
/// "value/need" with whole numbers printed without a fraction.
std::string ProgressText(float value, float need);
/// The unit quests in table order, those whose reward can be taken now first.
std::vector<const UnitQuest*> SortedUnitQuests(const std::vector<const UnitQuest*>& quests);

} // namespace daily_windows

/// One daily quest: its progress, rewards, a claim with an advert double and a search.
class DailyQuestItemView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _title, _complete, _progressBarCounter;
    engine::Handle<ButtonText> _btnGetReward;
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<ItemCountView> _reward;
    engine::Handle<BasicButton> _btnSearch;

    static void Describe(auto& d) {
        d.Field("_title", &DailyQuestItemView::_title);
        d.Field("_complete", &DailyQuestItemView::_complete);
        d.Field("_progressBarCounter", &DailyQuestItemView::_progressBarCounter);
        d.Field("_btnGetReward", &DailyQuestItemView::_btnGetReward);
        d.Field("_progressBar", &DailyQuestItemView::_progressBar);
        d.Field("_reward", &DailyQuestItemView::_reward);
        d.Field("_btnSearch", &DailyQuestItemView::_btnSearch);
    }
    std::string_view TypeName() const override { return "DailyQuestItemView"; }

    void Init(const DailyServerQuest& quest);
    void UpdateVisual();
    void UpdateSearchButtonVisibility();
    void OnSearch();
    void GetReward();

    std::int32_t QuestId() const { return _questId; }
    /// The player's record of the row's quest; null once it is gone.
    DailyServerQuest* Quest() const;
    const std::vector<engine::Handle<ItemCountView>>& RewardViews() const { return _rewardViews; }

protected:
    void OnDestroy() override;

private:
    void DrawRewards();

    std::int32_t _questId = 0;
    std::vector<engine::Handle<ItemCountView>> _rewardViews;
    foundation::Disposable _value, _offer;
};

/// The daily quests: a row each, the all-done reward and the time to new quests, which
/// the window asks for when it runs out. The HUD stays visible.
class DailyQuestsWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "DailyQuestsWindow";
    /// Seconds before an answer that left the renewal time unchanged is asked again.
    static constexpr std::int64_t REFRESH_RETRY_SECONDS = 60;

    engine::Handle<engine::ui::Text> _title, _allQuestsDesc, _allQuestsCounter, _newQuestsInText, _newQuestsTimer;
    engine::Handle<ButtonText> _allQuestsBtnReward;
    engine::Handle<engine::ui::Slider> _allProgressBar;
    engine::Handle<ItemCountView> _allQuestsReward;
    engine::Handle<DailyQuestItemView> _rowTemplate;
    engine::Handle<engine::GameObject> _itemsContainer, _nativeAd;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &DailyQuestsWindow::_title);
        d.Field("_allQuestsDesc", &DailyQuestsWindow::_allQuestsDesc);
        d.Field("_allQuestsCounter", &DailyQuestsWindow::_allQuestsCounter);
        d.Field("_newQuestsInText", &DailyQuestsWindow::_newQuestsInText);
        d.Field("_newQuestsTimer", &DailyQuestsWindow::_newQuestsTimer);
        d.Field("_allQuestsBtnReward", &DailyQuestsWindow::_allQuestsBtnReward);
        d.Field("_allProgressBar", &DailyQuestsWindow::_allProgressBar);
        d.Field("_allQuestsReward", &DailyQuestsWindow::_allQuestsReward);
        d.Field("_rowTemplate", &DailyQuestsWindow::_rowTemplate);
        d.Field("_itemsContainer", &DailyQuestsWindow::_itemsContainer);
        d.Field("_nativeAd", &DailyQuestsWindow::_nativeAd);
    }
    std::string_view TypeName() const override { return TYPE; }
    bool HideHudAll() const override { return false; }

    /// Closes the others; none while new windows are locked.
    static DailyQuestsWindow* Of();
    void Init();
    /// Each second: asks for new quests once the time is out (one request at a time, and
    /// not again for a minute after an answer that did not renew them), the timer, the totals.
    void OnTimer();
    void DrawQuests();
    void DrawQuestsTotal();
    void GetRewardForAll();

    const std::vector<engine::Handle<DailyQuestItemView>>& Rows() const { return _questItems; }
    bool IsRefreshing() const { return _refreshing; }

protected:
    void OnDestroy() override;

private:
    void Refresh();

    std::vector<engine::Handle<DailyQuestItemView>> _questItems;
    foundation::Disposable _timer;
    bool _refreshing = false;
    std::int64_t _nextRefreshAt = 0;
};

/// One unit quest: the unit, the level's progress and rewards, a claim with an advert
/// double, and a search locked while no such unit is on the map.
class UnitQuestItemView : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<ButtonText> _btnGetReward;
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _progressBarCounter, _needLevelTxt, _completedText;
    engine::Handle<ItemCountView> _reward;
    engine::Handle<BasicButton> _btnSearch;
    engine::Handle<engine::GameObject> _normal, _needLevel, _completed;

    static void Describe(auto& d) {
        d.Field("_icon", &UnitQuestItemView::_icon);
        d.Field("_btnGetReward", &UnitQuestItemView::_btnGetReward);
        d.Field("_progressBar", &UnitQuestItemView::_progressBar);
        d.Field("_progressBarCounter", &UnitQuestItemView::_progressBarCounter);
        d.Field("_needLevelTxt", &UnitQuestItemView::_needLevelTxt);
        d.Field("_completedText", &UnitQuestItemView::_completedText);
        d.Field("_reward", &UnitQuestItemView::_reward);
        d.Field("_btnSearch", &UnitQuestItemView::_btnSearch);
        d.Field("_normal", &UnitQuestItemView::_normal);
        d.Field("_needLevel", &UnitQuestItemView::_needLevel);
        d.Field("_completed", &UnitQuestItemView::_completed);
    }
    std::string_view TypeName() const override { return "UnitQuestItemView"; }

    void Init(const UnitQuest& quest);
    void UpdateVisual();
    void OnUnitAdd(UnitView* unit);
    void OnSearch();
    void GetReward();

    const UnitQuest* Quest() const { return _quest; }

protected:
    void OnDestroy() override;

private:
    void DrawRewards();

    const UnitQuest* _quest = nullptr;
    foundation::Disposable _count, _units;
};

/// Every unit quest of the design data, those ready to claim first. The HUD stays visible.
class UnitQuestsWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "UnitQuestsWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<UnitQuestItemView> _rowTemplate;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &UnitQuestsWindow::_title);
        d.Field("_rowTemplate", &UnitQuestsWindow::_rowTemplate);
    }
    std::string_view TypeName() const override { return TYPE; }
    bool HideHudAll() const override { return false; }

    static UnitQuestsWindow* Of();
    void Init();
    void DrawQuests();
    const std::vector<engine::Handle<UnitQuestItemView>>& Rows() const { return _questItems; }

private:
    std::vector<engine::Handle<UnitQuestItemView>> _questItems;
};

/// Registers the daily and unit quest windows' components.
void RegisterDailyWindowComponents();

} // namespace game
