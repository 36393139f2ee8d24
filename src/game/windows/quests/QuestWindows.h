#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/core/events/GameEvents.h"
#include "game/player/UserAdPoint.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

struct Entity;
struct Quest;
class ServerQuest;
class MainQuestWindow;

/// Which window a quest giver's tap opens.
enum class QuestWindowKind { ShipChild, Main, Ship, Ordinary };
/// The giver's window: a ship part's giver (its quest's parent is given by the ship
/// giver), the main giver, the ship giver, else an ordinary giver.
QuestWindowKind QuestWindowKindFor(const Entity& giver);

/// A quest window whose close may lead on (a camera search, a window). Only the window's
/// own buttons and the back key lead on: a close-all (another window that closes all, a
/// reload) ends it quietly.
class QuestFlowWindow : public AbstractWindow {
public:
    void Back() override;
    /// Closes as the window's own buttons do.
    void CloseByButton();
    bool ClosedByOwnButton() const { return _ownClose; }

protected:
    /// The advert double of both reward windows: hidden without the point, locked while no
    /// rewarded advert is ready; `onDoubled` runs once the advert's answer was applied.
    void InitAdButton(ButtonText* button, std::function<void()> onDoubled);
    void UpdateAdBtn();
    void OnAdsUpdated(const GameEvents::UserAdsUpdated&) { UpdateAdBtn(); }
    void DoubleReward();
    void OnDestroy() override;

    engine::Handle<ButtonText> _adButton;
    std::optional<UserAdType> _adPoint;
    bool _wasRewardDoubled = false;

private:
    std::function<void()> _onDoubled;
    bool _listening = false;
    bool _doubling = false;
    bool _ownClose = false;
};

/// What an ordinary giver's quest needs, its progress and rewards; its close shows the
/// quest's target on the map.
class QuestWindow : public QuestFlowWindow {
public:
    static constexpr std::string_view TYPE = "QuestWindow";

    engine::Handle<engine::ui::Text> _title, _questTitle, _questDesc, _rewardText, _progressText;
    engine::Handle<ItemCountView> _needItem, _rewardItem, _addRewardItem;
    engine::Handle<engine::GameObject> _addRewardsContainer;
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<ButtonText> _completeButton, _btnForAd;
    engine::Handle<BasicButton> _btnInfo;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &QuestWindow::_title);
        d.Field("_questTitle", &QuestWindow::_questTitle);
        d.Field("_questDesc", &QuestWindow::_questDesc);
        d.Field("_rewardText", &QuestWindow::_rewardText);
        d.Field("_progressText", &QuestWindow::_progressText);
        d.Field("_needItem", &QuestWindow::_needItem);
        d.Field("_rewardItem", &QuestWindow::_rewardItem);
        d.Field("_addRewardItem", &QuestWindow::_addRewardItem);
        d.Field("_addRewardsContainer", &QuestWindow::_addRewardsContainer);
        d.Field("_progressBar", &QuestWindow::_progressBar);
        d.Field("_completeButton", &QuestWindow::_completeButton);
        d.Field("_btnForAd", &QuestWindow::_btnForAd);
        d.Field("_btnInfo", &QuestWindow::_btnInfo);
    }

    /// The complete window when the quest's reward can be taken (starting the quest first
    /// when it has no state and may start), else this window. None while windows are locked.
    static AbstractWindow* Of(const Entity& giver);
    void Init(const Entity& giver) { Init(giver, false); }
    void Init(const Entity& giver, bool initTried);
    void Complete();
    void ShowTarget();

    const game::Quest* QuestData() const { return _questData; }
    const std::vector<engine::Handle<ItemCountView>>& RewardItems() const { return _rewardItems; }
    engine::Transform* NeedTarget() const { return _needTarget.Get(); }
    int NeedLevel() const { return _needLevel; }
    bool WasRewardDoubled() const { return _wasRewardDoubled; }

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    void DrawState();

    const game::Quest* _questData = nullptr;
    std::vector<engine::Handle<ItemCountView>> _rewardItems;
    engine::Handle<engine::Transform> _needTarget;
    int _needLevel = 0;
    foundation::Disposable _stateWait;
};

/// The reward of a finished quest: every close ends the quest and flies its rewards.
class QuestCompleteWindow : public QuestFlowWindow {
public:
    static constexpr std::string_view TYPE = "QuestCompleteWindow";

    engine::Handle<engine::ui::Text> _title, _questTitle, _rewardText;
    engine::Handle<ItemCountView> _needItem, _addRewardItem;
    engine::Handle<ButtonText> _completeButton, _btnForAd;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &QuestCompleteWindow::_title);
        d.Field("_questTitle", &QuestCompleteWindow::_questTitle);
        d.Field("_rewardText", &QuestCompleteWindow::_rewardText);
        d.Field("_needItem", &QuestCompleteWindow::_needItem);
        d.Field("_addRewardItem", &QuestCompleteWindow::_addRewardItem);
        d.Field("_completeButton", &QuestCompleteWindow::_completeButton);
        d.Field("_btnForAd", &QuestCompleteWindow::_btnForAd);
    }

    static QuestCompleteWindow* Of(const Entity& giver);
    void Init(const Entity& giver);
    /// Resolved at once: no advert is shown here.
    foundation::Promise<void> TryShowInterstitial() { return foundation::Promise<void>::Resolved(); }

    const game::Quest* QuestData() const { return _questData; }
    const std::vector<engine::Handle<ItemCountView>>& RewardItems() const { return _rewardItems; }
    bool WasRewardDoubled() const { return _wasRewardDoubled; }

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;

private:
    void Complete();

    const game::Quest* _questData = nullptr;
    std::vector<engine::Handle<ItemCountView>> _rewardItems;
};

/// One child quest of the main quest: its reward icon, done or not, and a search for its
/// giver.
class ChildQuestView : public engine::Component {
public:
    engine::Handle<ItemCountView> _needItem;
    engine::Handle<BasicButton> _btnSearch;

    static void Describe(auto& d) {
        d.Field("_needItem", &ChildQuestView::_needItem);
        d.Field("_btnSearch", &ChildQuestView::_btnSearch);
    }

    void Init(MainQuestWindow& window, const game::Quest& quest);
    const game::Quest* Quest() const { return _quest; }
    BasicButton* BtnSearch() const { return _btnSearch.Get(); }
    bool IsSearchButtonAvailable() const;
    /// The search button is available and the giver's zone is open at the player's level.
    bool IsSearchAvailable() const;
    /// The need level of the giver's zone (0 without one).
    int GiverNeedLevel() const;

    std::string_view TypeName() const override { return "ChildQuestView"; }

private:
    void Search();

    const game::Quest* _quest = nullptr;
    engine::Handle<MainQuestWindow> _window;
    engine::Handle<engine::Transform> _giver;
};

/// The main quest: its progress and a row per child quest; its close sends the player on
/// to the next child quest it can reach.
class MainQuestWindow : public QuestFlowWindow {
public:
    static constexpr std::string_view TYPE = "MainQuestWindow";

    engine::Handle<engine::ui::Text> _title, _questTitle, _questDesc, _progressText;
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<ButtonText> _completeButton;
    engine::Handle<ChildQuestView> _rowTemplate;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &MainQuestWindow::_title);
        d.Field("_questTitle", &MainQuestWindow::_questTitle);
        d.Field("_questDesc", &MainQuestWindow::_questDesc);
        d.Field("_progressText", &MainQuestWindow::_progressText);
        d.Field("_progressBar", &MainQuestWindow::_progressBar);
        d.Field("_completeButton", &MainQuestWindow::_completeButton);
        d.Field("_rowTemplate", &MainQuestWindow::_rowTemplate);
    }

    /// Set by a row's search, by the player or by the window's close.
    bool IsSearchClicked = false;

    static MainQuestWindow* Of(const Entity& giver);
    void Init(const Entity& giver);
    void TryShowComingSoon();

    const std::vector<engine::Handle<ChildQuestView>>& QuestItems() const { return _questItems; }
    const game::Quest* QuestData() const { return _questData; }

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;

private:
    const game::Quest* _questData = nullptr;
    std::vector<engine::Handle<ChildQuestView>> _questItems;
};

namespace quest_windows {
/// The player's state of the quest; null without one (or without a player).
ServerQuest* StateOf(const game::Quest& quest);
/// "{0}/{1}" of whole numbers.
std::string ProgressText(double value, double need);
/// Shows the quest's map target with the target window: "target_detected" as title when
/// the quest needs units. Nothing without a map or a target.
void ShowQuestTarget(const game::Quest& quest);
/// Flies the items from the HUD's centre to their counters, rising first.
void FlyRewards(const std::vector<ItemCount>& rewards);
} // namespace quest_windows

} // namespace game
