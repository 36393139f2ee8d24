#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "game/data/items/ItemCount.h"
#include "game/hud/WorldViews.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/BasicButton.h"
#include "game/ui/BasicToggle.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/Label.h"

namespace game {

struct EventLeaderboardStage;
struct EventStage;
class EventsController;
class ServerUser;
class UserBankItem;

namespace event_windows {

/// The progress over all stages: whole stages reached plus the fraction of the stage in
/// progress, from the stages' cumulative requirements in order.
float StageProgress(const std::vector<float>& requirements, float amount);
/// The stage's main reward: reward 1 when the stage has two or more, else reward 0; none
/// for a stage without rewards.
std::optional<std::size_t> MainRewardIndex(std::size_t rewardCount);
/// Items still needed to the next rating stage as shown: a part of an item reads as one.
float ItemsToGoShown(float itemsToGo);
/// A number in the "0.##" form: at most two decimals, none when whole.
std::string ShortDecimal(float value);

} // namespace event_windows

/// The base of the event windows: the timer of the event's next step, and a close asked
/// when the event finishes (a window that may not close then stays).
class EventWindowBase : public AbstractWindow {
public:
    engine::Handle<EventTimersView> _eventTimersView;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_eventTimersView", &EventWindowBase::_eventTimersView);
    }

    virtual void Initialize();
    void HandleEventFinishing() { Close(); }
    static EventsController* Events();
    static ServerUser* Profile();

protected:
    void OnDestroy() override;

private:
    foundation::Disposable _finished;
};

/// The event's introduction: the level it needs, the time to its start, or the way to the
/// event's unit once it runs. Only its own buttons close it.
class ZodUzEdevaEventWindow : public EventWindowBase {
public:
    static constexpr std::string_view TYPE = "ZodUzEdevaEventWindow";
    static constexpr std::int32_t EVENT_ID = 1;

    engine::Handle<ButtonText> _continueButton, _iSeeButton;
    engine::Handle<engine::GameObject> _timerLabel;
    engine::Handle<Label> _levelLabel;

    static void Describe(auto& d) {
        EventWindowBase::Describe(d);
        d.Field("_continueButton", &ZodUzEdevaEventWindow::_continueButton);
        d.Field("_iSeeButton", &ZodUzEdevaEventWindow::_iSeeButton);
        d.Field("_timerLabel", &ZodUzEdevaEventWindow::_timerLabel);
        d.Field("_levelLabel", &ZodUzEdevaEventWindow::_levelLabel);
    }
    std::string_view TypeName() const override { return TYPE; }

    /// Nothing while one is open.
    static ZodUzEdevaEventWindow* Of();
    static ZodUzEdevaEventWindow* Instance();
    void Initialize() override;
    void UpdateView();
    void ShowEventTarget();
    void CloseByButton();

protected:
    void OnDestroy() override;

private:
    foundation::Disposable _tick;
};

/// The vault: its fill, what opening it pays, and the purchase that opens it.
class ZodUzEdevaVaultWindow : public EventWindowBase {
public:
    static constexpr std::string_view TYPE = "ZodUzEdevaVaultWindow";

    engine::Handle<engine::GameObject> _infoPanel;
    engine::Handle<ButtonText> _infoButton;
    engine::Handle<BasicButton> _hideInfoButton;
    engine::Handle<EventVaultSlider> _progressSlider;
    engine::Handle<Label> _exchangeLabel, _infoLabel;
    engine::Handle<BasicToggle> _purchaseButton;
    std::vector<engine::Handle<ItemCountView>> _additionalRewardViews;
    engine::Handle<engine::GameObject> _defaultState, _fullState;

    static void Describe(auto& d) {
        EventWindowBase::Describe(d);
        d.Field("_infoPanel", &ZodUzEdevaVaultWindow::_infoPanel);
        d.Field("_infoButton", &ZodUzEdevaVaultWindow::_infoButton);
        d.Field("_hideInfoButton", &ZodUzEdevaVaultWindow::_hideInfoButton);
        d.Field("_progressSlider", &ZodUzEdevaVaultWindow::_progressSlider);
        d.Field("_exchangeLabel", &ZodUzEdevaVaultWindow::_exchangeLabel);
        d.Field("_infoLabel", &ZodUzEdevaVaultWindow::_infoLabel);
        d.Field("_purchaseButton", &ZodUzEdevaVaultWindow::_purchaseButton);
        d.Field("_additionalRewardViews", &ZodUzEdevaVaultWindow::_additionalRewardViews);
        d.Field("_defaultState", &ZodUzEdevaVaultWindow::_defaultState);
        d.Field("_fullState", &ZodUzEdevaVaultWindow::_fullState);
    }
    std::string_view TypeName() const override { return TYPE; }

    static ZodUzEdevaVaultWindow* Of();
    void Initialize() override;
    void UpdateView();
    void ShowInfoPanel();
    void HideInfoPanel();
    /// Buys the level's bank item while the vault is full enough; the events controller
    /// pays out once the purchase is confirmed.
    void Purchase();
    const UserBankItem* BankItem() const { return _userBankItem; }

protected:
    void OnDestroy() override;

private:
    void InitializeUi();
    void Redraw();

    const UserBankItem* _userBankItem = nullptr;
    foundation::Disposable _opened;
};

/// Rewards just granted. Only the collect button closes it; rewards granted while it is
/// open join it, and their callbacks run in order at the collect.
class EventRewardsWindow : public AbstractWindow {
public:
    engine::Handle<engine::GameObject> _rewardState, _finishedState, _rewardsContainer;
    engine::Handle<ButtonText> _collectButton;
    engine::Handle<ItemCountView> _rewardTemplate;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_rewardState", &EventRewardsWindow::_rewardState);
        d.Field("_finishedState", &EventRewardsWindow::_finishedState);
        d.Field("_rewardsContainer", &EventRewardsWindow::_rewardsContainer);
        d.Field("_collectButton", &EventRewardsWindow::_collectButton);
        d.Field("_rewardTemplate", &EventRewardsWindow::_rewardTemplate);
    }

    static EventRewardsWindow* Instance();
    void Initialize(const std::vector<ItemCount>& rewards, bool isFinished, std::function<void()> onCollect);
    void UpdateRewards(const std::vector<ItemCount>& rewards);
    void ClaimRewards();
    void AddOnCollect(std::function<void()> onCollect);

    bool IsFinishedState() const { return _finishedState.Get() && _finishedState.Get()->ActiveSelf(); }
    const std::vector<engine::Handle<ItemCountView>>& RewardViews() const { return _rewardViews; }

protected:
    void OnDestroy() override;

private:
    std::vector<std::function<void()>> _onCollect;
    std::vector<engine::Handle<ItemCountView>> _rewardViews;
};

class ZodUzEdevaEventRewardsWindow : public EventRewardsWindow {
public:
    static constexpr std::string_view TYPE = "ZodUzEdevaEventRewardsWindow";
    std::string_view TypeName() const override { return TYPE; }

    /// Joins the open rewards window (its state kept), else opens one over the others.
    static EventRewardsWindow* Of(const std::vector<ItemCount>& rewards, bool isFinished,
                                  std::function<void()> onCollect);
};

/// One stage of the event: its rewards, the amount against its requirement and its state.
class EventStageView : public engine::Component {
public:
    engine::Handle<ItemCountView> _itemCountView;
    std::vector<engine::Handle<ItemCountView>> _rewardCountViews;
    std::vector<engine::Handle<EventItemCounter>> _eventItemCounters;
    engine::Handle<engine::ui::Text> _descriptionLabel;
    engine::Handle<engine::GameObject> _uncompletedView, _completedView, _unavailableView;

    static void Describe(auto& d) {
        d.Field("_itemCountView", &EventStageView::_itemCountView);
        d.Field("_rewardCountViews", &EventStageView::_rewardCountViews);
        d.Field("_eventItemCounters", &EventStageView::_eventItemCounters);
        d.Field("_descriptionLabel", &EventStageView::_descriptionLabel);
        d.Field("_uncompletedView", &EventStageView::_uncompletedView);
        d.Field("_completedView", &EventStageView::_completedView);
        d.Field("_unavailableView", &EventStageView::_unavailableView);
    }
    std::string_view TypeName() const override { return "EventStageView"; }

    /// `stageIndex`: the stage's place in the event's list.
    void Initialize(const EventStage& stage, std::int32_t stageIndex);
    void UpdateViews();
    std::int32_t StageIndex() const { return _stageIndex; }
    float Requirement() const;
    bool IsUncompleted() const { return Shown(_uncompletedView); }
    bool IsUnavailable() const { return Shown(_unavailableView); }
    bool IsCompleted() const { return Shown(_completedView); }

protected:
    void OnDestroy() override;

private:
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }
    void SetView(const engine::Handle<engine::GameObject>& view);

    const EventStage* _eventStage = nullptr;
    std::int32_t _stageIndex = 0;
    engine::Handle<engine::GameObject> _currentView;
    foundation::Disposable _rewarded;
};

/// The stages tab: a view per stage, the progress over all of them and the claim.
class EventTab : public engine::Component {
public:
    engine::Handle<engine::GameObject> _eventStagesRoot, _defaultState, _rewardsState;
    engine::Handle<ButtonText> _claimButton;
    engine::Handle<engine::ui::Slider> _progressSlider;
    engine::Handle<EventStageView> _stageTemplate;

    static void Describe(auto& d) {
        d.Field("_eventStagesRoot", &EventTab::_eventStagesRoot);
        d.Field("_defaultState", &EventTab::_defaultState);
        d.Field("_rewardsState", &EventTab::_rewardsState);
        d.Field("_claimButton", &EventTab::_claimButton);
        d.Field("_progressSlider", &EventTab::_progressSlider);
        d.Field("_stageTemplate", &EventTab::_stageTemplate);
    }
    std::string_view TypeName() const override { return "EventTab"; }

    void Initialize();
    void UpdateProgressSlider();
    void ClaimRewards();
    const std::vector<engine::Handle<EventStageView>>& StageViews() const { return _eventStageViews; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeStates();

    std::vector<engine::Handle<EventStageView>> _eventStageViews;
    foundation::Disposable _received;
};

/// One leaderboard stage: its place range (a medal for the first three) and rewards.
class RankView : public engine::Component {
public:
    std::string _firstPlaceSprite, _secondPlaceSprite, _thirdPlaceSprite;
    std::vector<engine::Handle<ItemCountView>> _rewardViews;
    engine::Handle<engine::ui::Image> _ratingImage;
    engine::Handle<Label> _ratingLabel;

    static void Describe(auto& d) {
        d.Field("_firstPlaceSprite", &RankView::_firstPlaceSprite);
        d.Field("_secondPlaceSprite", &RankView::_secondPlaceSprite);
        d.Field("_thirdPlaceSprite", &RankView::_thirdPlaceSprite);
        d.Field("_rewardViews", &RankView::_rewardViews);
        d.Field("_ratingImage", &RankView::_ratingImage);
        d.Field("_ratingLabel", &RankView::_ratingLabel);
    }
    std::string_view TypeName() const override { return "RankView"; }

    void Initialize(const EventLeaderboardStage& stage);
    /// The medal's asset path for places 0 to 2; empty otherwise.
    std::string GetRatingSprite() const;
    bool IsRatingIconAvailable() const;
    const EventLeaderboardStage* LeaderboardStage() const { return _stage; }

private:
    const EventLeaderboardStage* _stage = nullptr;
};

/// The rating tab: the leaderboard, the player's place and stage, and the items to go.
class RatingTab : public engine::Component {
public:
    engine::Handle<engine::GameObject> _rankViewsContainer, _currentProgressPanel, _noProgressInfo;
    std::vector<engine::Handle<ItemCountView>> _rewardViews;
    engine::Handle<RankView> _rankTemplate;
    engine::Handle<Label> _currentPlaceLabel, _currentStageLabel, _nextStageLabel;

    static void Describe(auto& d) {
        d.Field("_rankViewsContainer", &RatingTab::_rankViewsContainer);
        d.Field("_currentProgressPanel", &RatingTab::_currentProgressPanel);
        d.Field("_noProgressInfo", &RatingTab::_noProgressInfo);
        d.Field("_rewardViews", &RatingTab::_rewardViews);
        d.Field("_rankTemplate", &RatingTab::_rankTemplate);
        d.Field("_currentPlaceLabel", &RatingTab::_currentPlaceLabel);
        d.Field("_currentStageLabel", &RatingTab::_currentStageLabel);
        d.Field("_nextStageLabel", &RatingTab::_nextStageLabel);
    }
    std::string_view TypeName() const override { return "RatingTab"; }

    void Initialize();
    void UpdateView();
    const std::vector<engine::Handle<RankView>>& RankViews() const { return _rankViews; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<RankView>> _rankViews;
    foundation::Disposable _received, _rating;
};

/// The running event's stages and rating in two tabs.
class ZodUzEdevaProgressWindow : public EventWindowBase {
public:
    static constexpr std::string_view TYPE = "ZodUzEdevaProgressWindow";

    std::vector<engine::Handle<EventItemCounter>> _eventItemCounters;
    engine::Handle<EventTab> _eventTab;
    engine::Handle<RatingTab> _ratingTab;
    engine::Handle<BasicToggle> _eventButton, _ratingButton;

    static void Describe(auto& d) {
        EventWindowBase::Describe(d);
        d.Field("_eventItemCounters", &ZodUzEdevaProgressWindow::_eventItemCounters);
        d.Field("_eventTab", &ZodUzEdevaProgressWindow::_eventTab);
        d.Field("_ratingTab", &ZodUzEdevaProgressWindow::_ratingTab);
        d.Field("_eventButton", &ZodUzEdevaProgressWindow::_eventButton);
        d.Field("_ratingButton", &ZodUzEdevaProgressWindow::_ratingButton);
    }
    std::string_view TypeName() const override { return TYPE; }

    static ZodUzEdevaProgressWindow* Of();
    void Initialize() override;
    void SetTab(bool isEvent);
};

/// Registers the event windows' components.
void RegisterEventWindowComponents();

} // namespace game
