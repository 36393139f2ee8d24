/*
 * Shows a quest giver's quest and carries the player from there to its target, its reward or the
 * next quest. Opening looks up the giver's quest and the player's state for it, starts the quest
 * if it may start, and draws need, progress and rewards from the two. Claiming ends the quest
 * through UserQuests, passing on whether an advert doubled the reward. What follows a close hangs
 * on one shared flag, set before the close begins and read in OnClose, which tells the window's
 * own buttons and the back key from a close forced from outside. Callbacks that can outlast a
 * window hold a handle to it and do nothing once it is gone.
 */
#include "game/windows/quests/QuestWindows.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/events/EventController.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/IHudController.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/WindowsController.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/quests/QuestWindowsCommon.h"
#include "game/world/MapBase.h"
#include "game/world/buildings/MapObjectQuest.h"

namespace game {

namespace {

using quest_windows::CurrentQuests;
using quest_windows::QuestTable;
using quest_windows::CurrentMap;
using quest_windows::Stack;
using quest_windows::GiversQuest;
using quest_windows::SetText;
using quest_windows::SetActive;

using AdsUpdated = GameEvents::UserAdsUpdated;

// A missing state or missing quest table counts as not claimable, so callers may pass the result
// of a lookup unchecked.
bool CanGetReward(const ServerQuest* state) {
    const Quests* table = QuestTable();
    return state && table && state->CanGetReward(*table);
}

bool IsQuestItem(const ItemCount& count) {
    const Item* item = count.Item();
    return item && item->Type == "quest";
}

bool ParentIsMain(const Quest& quest) {
    const game::Quest* parent = quest.ParentQuest();
    return parent && parent->ModelId == game::Quest::MAIN_QUEST;
}

/// The needed item, or the icon of the building to build.
void ShowNeed(ItemCountView* view, const Quest& quest) {
    if (!view) return;
    if (const Item* item = quest.NeedItem()) {
        // The load ends later and its failure is dropped here, so a missing picture stops nothing
        // else in the window.
        view->SetItem(item, {}).Catch([](const std::exception_ptr&) {});
    } else if (const Entity* entity = quest.QuestNeedEntity()) {
        view->SetItemWithoutImage(nullptr);
        IconPlacer::LoadFromAssets(view->Icon(), entity->IconPath(), true, true, false)
            .Catch([](const std::exception_ptr&) {});
    }
}

/// A copy of the template under the template's parent per reward.
void FillRewards(ItemCountView* tmpl, const std::vector<const ItemCount*>& rewards,
                 std::vector<engine::Handle<ItemCountView>>& out) {
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    // The copies are made while the template is active, and it is hidden again only after the
    // loop. What stays visible is one copy per reward, placed beside the template under the same
    // parent.
    object.SetActive(true);
    for (const ItemCount* reward : rewards) {
        engine::GameObject& copy = object.GetEngine().Instantiate(object, object.Parent());
        if (auto* view = copy.GetComponent<ItemCountView>()) {
            view->SetItemCount(*reward).Catch([](const std::exception_ptr&) {});
            out.emplace_back(view);
        }
    }
    object.SetActive(false);
}

} // namespace

namespace quest_windows {

ServerQuest* StateOf(const Quest& quest) {
    UserQuests* quests = CurrentQuests();
    return quests ? quests->Get(quest) : nullptr;
}

// Both numbers are rounded down, so a goal never reads as reached too early: 4.9 of 5 gives "4/5",
// and only 5.0 gives "5/5".
std::string ProgressText(double value, double need) {
    return std::to_string(static_cast<long long>(std::floor(value))) + "/" +
           std::to_string(static_cast<long long>(std::floor(need)));
}

void ShowQuestTarget(const Quest& quest) {
    MapBase* map = CurrentMap();
    if (!map) return;
    int needLevel = 0;
    engine::Transform* target = map->GetTransformForQuest(quest, needLevel);
    if (!target) return;
    const auto* units = quest.NeedUnit();
    // A quest that needs no units still shows its target, only with an empty title.
    const std::string title = units && !units->empty() ? Game::Localize("target_detected") : std::string();
    map->ShowTarget(target, title, needLevel);
}

void FlyRewards(const std::vector<ItemCount>& rewards) {
    if (rewards.empty() || !Game::Instance()) return;
    Game::HUD().DropItemsFromScreenCenter(rewards, true, false);
}

} // namespace quest_windows

// The parent test comes first, so a giver whose quest hangs under a quest of "Quester_Rocket_Main"
// is ShipChild whatever its own id is. The ship giver itself is kept out of that test and falls
// through to Ship. A giver without a quest, or whose quest has no parent, is judged by its id
// alone.
QuestWindowKind QuestWindowKindFor(const Entity& giver) {
    if (const game::Quest* quest = giver.GivingQuest()) {
        const game::Quest* parent = quest->ParentQuest();
        const Entity* parentGiver = parent ? parent->QuestGiverEntity() : nullptr;
        if (parentGiver && parentGiver->ModelId == "Quester_Rocket_Main" && giver.ModelId != "Quester_Rocket_Main")
            return QuestWindowKind::ShipChild;
    }
    if (giver.ModelId == "Quester_Main") return QuestWindowKind::Main;
    if (giver.ModelId == "Quester_Rocket_Main") return QuestWindowKind::Ship;
    return QuestWindowKind::Ordinary;
}

// --- QuestFlowWindow ---------------------------------------------------------------------

void QuestFlowWindow::Back() {
    // Raised before the base class acts, so OnClose already finds it set if the close runs inside
    // this call. When the close does not go ahead the flag is lowered again below; otherwise a
    // later close-all would pass for the player's own.
    _ownClose = true;
    AbstractWindow::Back();
    if (!IsClosing()) _ownClose = false;
}

void QuestFlowWindow::CloseByButton() {
    _ownClose = true;
    Close();
    // A close that did not start must leave no trace, for the same reason as in Back.
    if (!IsClosing()) _ownClose = false;
}

void QuestFlowWindow::InitAdButton(ButtonText* button, std::function<void()> onDoubled) {
    _adButton = button;
    _onDoubled = std::move(onDoubled);
    // The flag keeps the listener single however often the button is set up, and tells OnDestroy
    // whether there is one to remove.
    if (!_listening) {
        EventController::AddListener(EventController::EventDelegate<AdsUpdated>::Of(this, &QuestFlowWindow::OnAdsUpdated));
        _listening = true;
    }
    if (button) {
        engine::Handle<QuestFlowWindow> self(this);
        button->SetOnClick([self] {
            if (QuestFlowWindow* window = self.Get()) window->DoubleReward();
        });
    }
    UpdateAdBtn();
}

void QuestFlowWindow::UpdateAdBtn() {
    ButtonText* button = _adButton.Get();
    if (!button) return;
    // No advert point means there is nothing to offer, so the button disappears. With a point it
    // stays visible and is only locked while no advert is ready or a doubling is under way.
    if (!_adPoint) {
        button->GetGameObject().SetActive(false);
        return;
    }
    button->GetGameObject().SetActive(true);
    const bool available = Game::Instance() && Game::AdvertisingController().IsRewardAvailable(*_adPoint) &&
                           UserAds::IsRewardAdAvailable(*_adPoint, true);
    // Testing _doubling here keeps the button locked even when an adverts update redraws it in the
    // middle of a doubling.
    const bool locked = _doubling || !available;
    button->SetLock(locked, false);
}

// Runs in three steps: show the advert, report it to the server, then apply the answer and call
// the callback given to InitAdButton. Every early exit after the lock goes through end, which
// clears _doubling and redraws the button so the player can try again. A second click during the
// run is turned away by _doubling.
void QuestFlowWindow::DoubleReward() {
    if (!_adPoint || _doubling || !Game::Instance()) return;
    _doubling = true;
    UpdateAdBtn();
    engine::Handle<QuestFlowWindow> self(this);
    auto end = [self] {
        if (QuestFlowWindow* window = self.Get()) {
            window->_doubling = false;
            window->UpdateAdBtn();
        }
    };
    Game::AdvertisingController().ShowAdPoint(
        *_adPoint,
        [self, end](const AdOptions& options) {
            IServiceProvider* provider = Game::ServiceProvider();
            // An advert that ends after its window went does nothing.
            if (!self.Get() || !provider) return end();
            auto operation = std::make_shared<AdShowOperation>(options.Adp_id, options.PartnerAdp_id, std::string(),
                                                               std::vector<ItemCount>{}, false, options.AdvertParams);
            provider->RequestPromise(operation, true)
                .Then([self, end](const std::shared_ptr<AdShowResponse>& response) {
                    QuestFlowWindow* window = self.Get();
                    if (!window || !response) return end();
                    // The answer is applied to the player's data before its error is looked at, so
                    // an answer that carries an error still updates the data but does not double
                    // the reward.
                    Game::ServerDataUpdater().Update(*response);
                    if (response->Error && !response->Error->empty()) return end();
                    // Must be set before the callback runs: the callback claims or closes, and
                    // that path hands this flag to EndQuest. Set afterwards, the quest would be
                    // ended with the single reward.
                    window->_wasRewardDoubled = true;
                    window->_doubling = false;
                    if (window->_onDoubled) window->_onDoubled();
                })
                .Catch([end](const std::exception_ptr&) { end(); });
        },
        end);
}

void QuestFlowWindow::OnDestroy() {
    if (_listening) {
        // The delegate is built anew from the same object and method as in InitAdButton, which is
        // what identifies the listener to remove. It has to go before the window does, since it
        // points at this object.
        EventController::RemoveListener(
            EventController::EventDelegate<AdsUpdated>::Of(this, &QuestFlowWindow::OnAdsUpdated));
        _listening = false;
    }
    AbstractWindow::OnDestroy();
}

// --- QuestWindow -------------------------------------------------------------------------

AbstractWindow* QuestWindow::Of(const Entity& giver) {
    WindowsController* stack = Stack();
    UserQuests* quests = CurrentQuests();
    const game::Quest* quest = GiversQuest(giver);
    if (!stack || !quests || !quest) return nullptr;
    const Entity* entity = &giver;
    ServerQuest* state = quests->Get(*quest);
    // Tells Init that a start was already asked for. If InitQuest gave back no state, Init would
    // otherwise find none and ask a second time.
    bool initTried = false;
    // A locked quest is never started out of order.
    if (!state && quests->CanInitQuest(*quest)) {
        state = quests->InitQuest(*quest);
        initTried = true;
    }
    // Checked after the start, because a quest may be claimable as soon as it has a state. It then
    // goes straight to the complete window and this one is never opened.
    if (CanGetReward(state)) return QuestCompleteWindow::Of(giver);
    return stack->ScreenChange<QuestWindow>(true, [entity, initTried](QuestWindow& w) { w.Init(*entity, initTried); });
}

void QuestWindow::Init(const Entity& giver, bool initTried) {
    _questData = GiversQuest(giver);
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    // Has to be settled before DrawState, whose InitAdButton call hides the button when _adPoint
    // is empty.
    if (user && user->Ads() && user->Ads()->GetUserAdPoint(UserAdTypes::QUEST_REWARD_DOUBLE))
        _adPoint = UserAdTypes::QUEST_REWARD_DOUBLE;
    SetText(_rewardText, Game::Localize("reward"));
    SetText(_title, Game::Localize("quest_title"));
    if (ButtonText* ad = _btnForAd.Get()) ad->SetText(Game::Localize("double"));
    const game::Quest* quest = _questData;
    if (!quest) return;
    UserQuests* quests = CurrentQuests();
    // Serves callers that come through the one-argument Init, where no start has been tried yet.
    if (quests && !quests->Get(*quest) && !initTried && quests->CanInitQuest(*quest)) quests->InitQuest(*quest);
    ShowNeed(_needItem.Get(), *quest);
    if (!quest->Reward.empty()) {
        if (ItemCountView* first = _rewardItem.Get()) {
            first->SetItemCount(quest->Reward.front()).Catch([](const std::exception_ptr&) {});
            // The first reward has its own fixed view and is drawn whatever its type, but a quest
            // item is left out of _rewardItems.
            if (!IsQuestItem(quest->Reward.front())) _rewardItems.emplace_back(first);
        }
        if (quest->Reward.size() > 1) {
            if (engine::GameObject* container = _addRewardsContainer.Get()) container->SetActive(true);
            std::vector<const ItemCount*> rest;
            // Starts at 1 because the first reward is already in its own view. With three rewards,
            // the fixed view shows number 0 and the container gets two copies, for numbers 1 and
            // 2.
            for (std::size_t i = 1; i < quest->Reward.size(); ++i) rest.push_back(&quest->Reward[i]);
            FillRewards(_addRewardItem.Get(), rest, _rewardItems);
        } else if (engine::GameObject* container = _addRewardsContainer.Get()) {
            container->SetActive(false);
        }
    }
    SetText(_questTitle, Game::Localize(quest->TitleKey()));
    SetText(_questDesc, Game::Localize(quest->DescKey()));
    DrawState();
    // Drawn without a state (the start is refused or still out): drawn again when it comes.
    if (!quests || quests->Get(*quest)) return;
    engine::Handle<QuestWindow> self(this);
    // Waits for one event only: updates of other quests, and updates that still bring no state,
    // are passed over. The first one with a state ends the subscription and redraws.
    _stateWait = quests->OnQuestUpdate().Subscribe([self](const game::Quest* updated) {
        QuestWindow* window = self.Get();
        if (!window || updated != window->_questData || window->IsClosing()) return;
        if (!quest_windows::StateOf(*updated)) return;
        window->_stateWait.Dispose();
        window->DrawState();
    });
}

// May run twice for one window, first without a state and again when the state arrives, so it sets
// texts, clicks and visibility anew on each run. Without a state the progress is drawn as 0.
void QuestWindow::DrawState() {
    const game::Quest* quest = _questData;
    if (!quest) return;
    const ServerQuest* state = quest_windows::StateOf(*quest);
    const double value = state ? state->Progress : 0;
    if (ItemCountView* need = _needItem.Get()) {
        need->SetCount(static_cast<float>(value));
        need->SetCount2(static_cast<float>(quest->NeedCount));
    }
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(quest->NeedCount));
        bar->SetValue(static_cast<float>(value));
    }
    SetText(_progressText, quest_windows::ProgressText(value, quest->NeedCount));
    engine::Handle<QuestWindow> self(this);
    ButtonText* complete = _completeButton.Get();
    if (complete) {
        complete->SetText(Game::Localize("claim"));
        complete->SetOnClick([self] {
            if (QuestWindow* window = self.Get()) window->Complete();
        });
    }
    if (CanGetReward(state)) {
        if (complete) complete->SetLock(false, true);
        SetActive(_btnInfo.Get(), false);
        // After a doubling the quest is claimed at once through Complete, with no further click by
        // the player.
        InitAdButton(_btnForAd.Get(), [self] {
            if (QuestWindow* window = self.Get()) window->Complete();
        });
        return;
    }
    SetActive(_btnForAd.Get(), false);
    MapBase* map = CurrentMap();
    _needTarget = map ? map->GetTransformForQuest(*quest, _needLevel) : nullptr;
    if (!_needTarget.Get()) {
        SetActive(_btnInfo.Get(), false);
        return;
    }
    // The click only closes. Moving to the target is left to OnClose, so the info button, the
    // continue button and the back key all lead there by one path.
    auto close = [self] {
        if (QuestWindow* window = self.Get()) window->CloseByButton();
    };
    if (BasicButton* info = _btnInfo.Get()) {
        info->GetGameObject().SetActive(true);
        info->SetOnClick(close);
    }
    if (complete) {
        complete->SetText(Game::Localize("continue"));
        complete->SetOnClick(close);
    }
}

void QuestWindow::Complete() {
    const game::Quest* quest = _questData;
    UserQuests* quests = CurrentQuests();
    if (!quest || !quests || IsClosing()) return;
    // The quest is ended before the close starts, and the IsClosing test above stops a second
    // click from ending it again. After the close only the local quest pointer is used.
    quests->EndQuest(*quest, _wasRewardDoubled);
    CloseByButton();
    if (!ParentIsMain(*quest)) return;
    if (MapBase* map = CurrentMap())
        if (MapObjectQuestMain* main = map->MainQuest()) main->ShowPirateMove(*quest);
}

void QuestWindow::ShowTarget() {
    if (!_questData) return;
    MapBase* map = CurrentMap();
    // Looked up again because DrawState skips the lookup when the reward is claimable, and the map
    // may have changed since it drew.
    _needTarget = map ? map->GetTransformForQuest(*_questData, _needLevel) : nullptr;
    quest_windows::ShowQuestTarget(*_questData);
}

void QuestWindow::OnClose() {
    QuestFlowWindow::OnClose();
    // Dropped on close so that a late update cannot redraw a window on its way out. OnDestroy does
    // the same for a window destroyed without a close.
    _stateWait.Dispose();
    if (ClosedByOwnButton()) ShowTarget();
}

void QuestWindow::OnDestroy() {
    _stateWait.Dispose();
    QuestFlowWindow::OnDestroy();
}

// --- QuestCompleteWindow -----------------------------------------------------------------

QuestCompleteWindow* QuestCompleteWindow::Of(const Entity& giver) { return quest_windows::OpenForGiver<QuestCompleteWindow>(giver); }

void QuestCompleteWindow::Init(const Entity& giver) {
    _questData = GiversQuest(giver);
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (user && user->Ads() && user->Ads()->GetUserAdPoint(UserAdTypes::QUEST_REWARD_DOUBLE))
        _adPoint = UserAdTypes::QUEST_REWARD_DOUBLE;
    SetText(_rewardText, Game::Localize("reward"));
    SetText(_title, Game::Localize("quest_completed"));
    if (ButtonText* ad = _btnForAd.Get()) ad->SetText(Game::Localize("double"));
    const game::Quest* quest = _questData;
    if (!quest) return;
    ShowNeed(_needItem.Get(), *quest);
    std::vector<const ItemCount*> shown;
    for (const ItemCount& reward : quest->Reward)
        if (!IsQuestItem(reward)) shown.push_back(&reward);
    if (!shown.empty()) FillRewards(_addRewardItem.Get(), shown, _rewardItems);
    SetText(_questTitle, Game::Localize(quest->TitleKey()));
    engine::Handle<QuestCompleteWindow> self(this);
    // The button only closes, since the reward is paid from OnClose. Claim, continue, a finished
    // doubling and an outside close therefore all reach Complete by the same road.
    auto close = [self] {
        if (QuestCompleteWindow* window = self.Get()) window->CloseByButton();
    };
    ButtonText* complete = _completeButton.Get();
    if (complete) {
        complete->SetText(Game::Localize("claim"));
        complete->SetOnClick(close);
    }
    if (CanGetReward(quest_windows::StateOf(*quest))) {
        if (complete) complete->SetLock(false, true);
        InitAdButton(_btnForAd.Get(), close);
        return;
    }
    SetActive(_btnForAd.Get(), false);
    if (complete) complete->SetText(Game::Localize("continue"));
}

void QuestCompleteWindow::OnClose() {
    QuestFlowWindow::OnClose();
    Complete();
}

void QuestCompleteWindow::Complete() {
    const game::Quest* quest = _questData;
    UserQuests* quests = CurrentQuests();
    if (!quest || !quests) return;
    // Every close pays (once: an ended quest pays nothing more); only the player's own
    // close goes on to the camera scene and the flights.
    const std::vector<ItemCount> rewards = quests->EndQuest(*quest, _wasRewardDoubled);
    if (!ClosedByOwnButton()) return;
    const bool parentIsMain = ParentIsMain(*quest);
    const game::Quest* ended = quest;
    // The callback holds the quest pointer and a bool, not the window, so it can run after the
    // window is gone. The map is fetched when it runs.
    TryShowInterstitial().Then([parentIsMain, ended] {
        if (!parentIsMain) return;
        if (MapBase* map = CurrentMap())
            if (MapObjectQuestMain* main = map->MainQuest()) main->ShowPirateMove(*ended);
    });
    quest_windows::FlyRewards(rewards);
}

// --- ChildQuestView ----------------------------------------------------------------------

void ChildQuestView::Init(MainQuestWindow& window, const game::Quest& quest) {
    _window = &window;
    _quest = &quest;
    const ServerQuest* state = quest_windows::StateOf(quest);
    const Quests* table = QuestTable();
    const bool rewarded = state && state->IsRewarded;
    if (ItemCountView* view = _needItem.Get()) {
        if (!quest.Reward.empty()) {
            engine::Handle<ItemCountView> handle(view);
            view->SetItem(quest.Reward.front().Item(), {})
                .Then([handle, rewarded](const engine::ui::SpritePtr&) {
                    // The fade is applied once the picture is in place, through a handle because
                    // the row may be gone by then. A rewarded quest shows at full strength, any
                    // other at half.
                    if (ItemCountView* v = handle.Get()) v->SetAlpha(rewarded ? 1.f : 0.5f);
                })
                .Catch([](const std::exception_ptr&) {});
        }
        // Counts the child quest itself, not its progress: 1 of 1 when completed, 0 of 1 before,
        // even if it is half done.
        view->SetCount(state && table && state->IsCompleted(*table) ? 1.f : 0.f);
        view->SetCount2(1.f);
    }
    MapBase* map = CurrentMap();
    const Entity* giver = quest.QuestGiverEntity();
    MapObjectBase* giverObject = map && giver ? map->GetMapObjectById(giver->ModelId) : nullptr;
    _giver = giverObject ? &giverObject->GetTransform() : nullptr;
    const game::Quest* first = table ? table->FirstPirate() : nullptr;
    const ServerQuest* firstState = first ? quest_windows::StateOf(*first) : nullptr;
    // The rows open in two stages. Until the table's first pirate quest has been rewarded, only
    // that quest's own row can be searched; afterwards any row can, provided its giver stands on
    // the map and its reward has not been taken.
    const bool chainOpen = (firstState && firstState->IsRewarded) || (first && first->Id == quest.Id);
    BasicButton* search = _btnSearch.Get();
    if (!search) return;
    search->GetGameObject().SetActive(chainOpen && giverObject && !rewarded);
    engine::Handle<ChildQuestView> self(this);
    search->SetOnClick([self] {
        if (ChildQuestView* row = self.Get()) row->Search();
    });
}

bool ChildQuestView::IsSearchButtonAvailable() const {
    BasicButton* search = _btnSearch.Get();
    return search && search->GetGameObject().ActiveSelf() && !search->Locked;
}

int ChildQuestView::GiverNeedLevel() const {
    const Entity* giver = _quest ? _quest->QuestGiverEntity() : nullptr;
    const Zone* zone = giver ? giver->MapZone() : nullptr;
    return zone ? zone->NeedLevel : 0;
}

bool ChildQuestView::IsSearchAvailable() const {
    if (!IsSearchButtonAvailable()) return false;
    const Entity* giver = _quest ? _quest->QuestGiverEntity() : nullptr;
    const Zone* zone = giver ? giver->MapZone() : nullptr;
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    // A giver without a zone counts as open to everyone. With a zone a player is required, so a
    // missing player means not available.
    return !zone || (user && zone->IsAvailableByLevel(user->LevelNumber()));
}

void ChildQuestView::Search() {
    // Set before the map is asked to show the giver, because the target window can close this one.
    // OnClose then finds the flag and does not start a second search.
    if (MainQuestWindow* window = _window.Get()) window->IsSearchClicked = true;
    if (BasicButton* search = _btnSearch.Get()) search->GetGameObject().SetActive(false);
    MapBase* map = CurrentMap();
    engine::Transform* giver = _giver.Get();
    if (map && giver) map->ShowTarget(giver, std::string(), GiverNeedLevel());
}

// --- MainQuestWindow ---------------------------------------------------------------------

MainQuestWindow* MainQuestWindow::Of(const Entity& giver) { return quest_windows::OpenForGiver<MainQuestWindow>(giver); }

void MainQuestWindow::Init(const Entity& giver) {
    _questData = GiversQuest(giver);
    SetText(_title, Game::Localize("quest_title"));
    const game::Quest* quest = _questData;
    UserQuests* quests = CurrentQuests();
    if (!quest) return;
    ServerQuest* state = quests ? quests->Get(*quest) : nullptr;
    if (!state && quests && quests->CanInitQuest(*quest)) state = quests->InitQuest(*quest);
    const double value = state ? state->Progress : 0;
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(quest->NeedCount));
        bar->SetValue(static_cast<float>(value));
    }
    SetText(_progressText, quest_windows::ProgressText(value, quest->NeedCount));
    SetText(_questTitle, Game::Localize(quest->TitleKey()));
    SetText(_questDesc, Game::Localize(quest->DescKey()));
    if (ChildQuestView* tmpl = _rowTemplate.Get()) {
        engine::GameObject& object = tmpl->GetGameObject();
        object.SetActive(true);
        const Quests* table = QuestTable();
        // Without a table the loop runs over an empty list, so the window shows no rows but still
        // sets up its button.
        for (const game::Quest* child : table ? table->GetByParent(quest) : std::vector<const game::Quest*>{}) {
            engine::GameObject& copy = object.GetEngine().Instantiate(object, object.Parent());
            if (auto* row = copy.GetComponent<ChildQuestView>()) {
                row->Init(*this, *child);
                _questItems.emplace_back(row);
            }
        }
        object.SetActive(false);
    }
    engine::Handle<MainQuestWindow> self(this);
    ButtonText* complete = _completeButton.Get();
    if (!complete) return;
    // Decided once, from the state found at opening; the button does not change if the quest
    // becomes claimable while the window is open.
    if (CanGetReward(state)) {
        complete->SetText(Game::Localize("complete"));
        complete->SetOnClick([self] {
            MainQuestWindow* window = self.Get();
            UserQuests* userQuests = CurrentQuests();
            if (!window || window->IsClosing()) return;
            if (userQuests && window->_questData) userQuests->EndQuest(*window->_questData, false);
            window->CloseByButton();
        });
    } else {
        complete->SetText(Game::Localize("continue"));
        complete->SetOnClick([self] {
            if (MainQuestWindow* window = self.Get()) window->CloseByButton();
        });
    }
}

void MainQuestWindow::OnClose() {
    QuestFlowWindow::OnClose();
    // A close-all (a search's target window, a reload) goes nowhere.
    if (!ClosedByOwnButton() || IsSearchClicked) return;
    std::vector<ChildQuestView*> rows;
    for (const auto& handle : _questItems)
        if (ChildQuestView* row = handle.Get()) rows.push_back(row);
    // Takes the first row, in display order, whose giver the player's level already allows. Its
    // click is fired by code, so it runs the same Search as a tap would.
    auto open = std::find_if(rows.begin(), rows.end(), [](ChildQuestView* r) { return r->IsSearchAvailable(); });
    if (open != rows.end()) {
        (*open)->BtnSearch()->onClick().Invoke();
        return;
    }
    std::vector<ChildQuestView*> reachable;
    for (ChildQuestView* row : rows)
        if (row->IsSearchButtonAvailable()) reachable.push_back(row);
    // Reached when no giver is open at the player's level: the nearest one is shown instead, by
    // lowest need level. Being stable, the sort keeps row order among equals, so levels 12, 7, 7
    // pick the first of the two 7s.
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](ChildQuestView* a, ChildQuestView* b) { return a->GiverNeedLevel() < b->GiverNeedLevel(); });
    if (!reachable.empty()) reachable.front()->BtnSearch()->onClick().Invoke();
    TryShowComingSoon();
}

void MainQuestWindow::TryShowComingSoon() {
    const Quests* table = QuestTable();
    const ServerQuest* state = _questData ? quest_windows::StateOf(*_questData) : nullptr;
    // Asks for completed, not claimable, so it also holds when the main quest's reward has been
    // taken, as long as its state still counts as completed.
    if (state && table && state->IsCompleted(*table)) ComingSoonWindow::Of();
}

} // namespace game
