/*
 * Runs the rows and the two windows through which the player follows a ship quest: the ship with
 * its parts, and one part with its tasks. Each window finds its quest from the giver, starts it if
 * it may, and clones one row per child quest. Rows and windows hold no progress of their own; they
 * read the player's quest states again when a quest update, a new unit or the timer calls them.
 * Callbacks hold handles to their view, not raw pointers, because a view can go while a
 * subscription or promise is pending. In the ship window, the quest update picks the part due for
 * repair, and the button, price and timer code work from that choice.
 */
#include "game/windows/quests/ShipQuestWindows.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/sound/SoundManager.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/GameChecks.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/WindowsController.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/quests/QuestWindowsCommon.h"
#include "game/world/MapBase.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/units/UnitView.h"

namespace game {

namespace {

using quest_windows::CurrentQuests;
using quest_windows::QuestTable;
using quest_windows::CurrentMap;
using quest_windows::Stack;
using quest_windows::GiversQuest;
using quest_windows::SetText;
using quest_windows::SetActive;

// Joins the component overload brought in by the using declaration, for fields that hold a game
// object directly. An unset or vanished object is ignored, so callers need no check.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

/// The state, starting the quest when it has none and may start.
ServerQuest* StateOrInit(const Quest& quest) {
    UserQuests* quests = CurrentQuests();
    if (!quests) return nullptr;
    // An existing state is returned before the start is considered, so opening a window again does
    // not start a running or finished quest a second time.
    if (ServerQuest* state = quests->Get(quest)) return state;
    return quests->CanInitQuest(quest) ? quests->InitQuest(quest) : nullptr;
}

/// The player's amounts of the items of `counts`, in order.
void ShowResources(SomeResourcesPanel* panel, const std::vector<ItemCount>& counts) {
    if (!panel) return;
    std::vector<const Item*> items;
    for (const ItemCount& count : counts) {
        // Entries whose item cannot be resolved are left out, so the panel can show fewer items
        // than `counts` has entries.
        if (const Item* item = count.Item()) items.push_back(item);
    }
    panel->Init(items);
}

/// Rows for the children of `parent` under the template's parent.
std::vector<engine::Handle<ShipQuestItemView>> MakeRows(ShipQuestItemView* tmpl, const std::vector<const game::Quest*>& quests) {
    std::vector<engine::Handle<ShipQuestItemView>> rows;
    if (!tmpl) return rows;
    engine::GameObject& object = tmpl->GetGameObject();
    // The template is switched on while it is cloned so that the copies come out active, and
    // switched off again below so that it does not show as an extra row.
    object.SetActive(true);
    for (const game::Quest* child : quests) {
        engine::GameObject& copy = object.GetEngine().Instantiate(object, object.Parent());
        // Only copies that carry the row component are initialised and returned. The windows keep
        // handles because the scene, not the vector, decides how long a row lives.
        if (auto* row = copy.GetComponent<ShipQuestItemView>()) {
            row->Init(*child);
            rows.emplace_back(row);
        }
    }
    object.SetActive(false);
    return rows;
}

/// Closes the windows of the ship as their own search does.
template <class T>
void CloseByOwnButton() {
    WindowsController* stack = Stack();
    if (T* window = stack ? stack->GetOpenWindow<T>() : nullptr) window->CloseByButton();
}

} // namespace

// Walks the rows in list order and stops at the first usable one. A row that is gone, has no
// quest, or has its search button hidden or locked is passed over.
void ShowFirstSearchableTarget(const std::vector<engine::Handle<ShipQuestItemView>>& rows) {
    for (const auto& handle : rows) {
        ShipQuestItemView* row = handle.Get();
        if (!row || !row->IsSearchAvailable() || !row->Quest()) continue;
        quest_windows::ShowQuestTarget(*row->Quest());
        return;
    }
}

// --- ShipQuestItemView -------------------------------------------------------------------

void ShipQuestItemView::Init(const game::Quest& quest) {
    // The quest is kept as a pointer, so the quest passed in has to outlive the row; the callbacks
    // and later redraws read it long after this call.
    _quest = &quest;
    SetText(_title, Game::Localize(quest.TitleKey()));
    SetText(_desc, Game::Localize(quest.DescKey()));
    if (ItemCountView* need = _needItem.Get())
        if (const Item* item = quest.NeedItem()) need->SetItem(item, {}).Catch([](const std::exception_ptr&) {});
    SetText(_rewardText, Game::Localize("reward"));
    // Only the first reward has a view, the same one that Claim shows in its dialog. A failure to
    // fill the view is dropped and the rest of the row still works.
    if (ItemCountView* reward = _rewardItem.Get(); reward && !quest.Reward.empty())
        reward->SetItemCount(quest.Reward.front()).Catch([](const std::exception_ptr&) {});
    engine::Handle<ShipQuestItemView> self(this);
    if (ButtonText* claim = _btnClaim.Get())
        claim->SetOnClick([self] {
            if (ShipQuestItemView* row = self.Get()) row->Claim();
        });
    if (BasicButton* search = _searchBtn.Get())
        search->SetOnClick([self] {
            if (ShipQuestItemView* row = self.Get()) row->Search();
        });
    UpdateVisual();
    // Earlier subscriptions go first, so that a second Init without a map or without quests does
    // not leave the row listening through the old ones.
    _unitUpdates.Dispose();
    _questUpdates.Dispose();
    if (MapBase* map = CurrentMap())
        _unitUpdates = map->OnUnitCreatedEvent().Subscribe([self](UnitView* unit) {
            if (ShipQuestItemView* row = self.Get()) row->OnUnitAdd(unit);
        });
    if (UserQuests* quests = CurrentQuests())
        _questUpdates = quests->OnQuestUpdate().Subscribe([self](const game::Quest* q) {
            if (ShipQuestItemView* row = self.Get()) row->UpdateVisual(q);
        });
}

ServerQuest* ShipQuestItemView::State() const { return _quest ? quest_windows::StateOf(*_quest) : nullptr; }

bool ShipQuestItemView::IsSearchAvailable() const {
    BasicButton* search = _searchBtn.Get();
    return search && search->GetGameObject().ActiveSelf() && !search->Locked;
}

// The argument is unused because an update of another quest can change this row too: finishing the
// previous quest is what unlocks it. The row is therefore worked out afresh each time, testing
// locked first, then completed, then open.
void ShipQuestItemView::UpdateVisual(const game::Quest* /*ignored*/) {
    const Quests* table = QuestTable();
    UserQuests* quests = CurrentQuests();
    if (!_quest || !table || !quests) return;
    ServerQuest* state = quests->Get(*_quest);
    const game::Quest* previous = _quest->PreviousQuest();
    const ServerQuest* previousState = previous ? quests->Get(*previous) : nullptr;
    // A quest without a predecessor is open at once. Otherwise the predecessor must be both
    // rewarded and repaired: a part that was claimed but still waits for its repair keeps the next
    // row locked.
    const bool open = !previous || (previousState && previousState->IsRewarded && previousState->IsRepaired(*table));
    ButtonText* claim = _btnClaim.Get();
    BasicButton* search = _searchBtn.Get();
    if (!open) {
        SetActive(_lock, true);
        SetActive(_done, false);
        SetActive(search, false);
        SetActive(claim, false);
    } else if (state && state->IsCompleted(*table)) {
        // A completed quest shows either the claim button or the done mark, never both: claim
        // while the reward is outstanding, done afterwards.
        const bool rewardable = state->CanGetReward(*table);
        SetActive(_lock, false);
        SetActive(_done, !rewardable);
        SetActive(search, false);
        SetActive(claim, rewardable);
    } else {
        const game::Quest* parent = _quest->ParentQuest();
        // Showing a row can start its quest. Children of a quest with the `SHIP_QUEST` model are
        // excepted, so the parts listed in the ship window are not started merely by being drawn,
        // while the tasks of a part are.
        if (!state && !_initTried && !(parent && parent->ModelId == game::Quest::SHIP_QUEST) && quests->CanInitQuest(*_quest)) {
            // Set before the call, so that an update raised during InitQuest, which leads back
            // into UpdateVisual, cannot start the quest again.
            _initTried = true;
            state = quests->InitQuest(*_quest);
        }
        SetActive(claim, false);
        SetActive(_lock, false);
        SetActive(_done, false);
        SetActive(search, true);
        int needLevel = 0;
        MapBase* map = CurrentMap();
        // The search button stays visible without a target on the map but is locked, which also
        // makes IsSearchAvailable false. `needLevel` is only there to receive the call's output
        // and is not read.
        const bool hasTarget = map && map->GetTransformForQuest(*_quest, needLevel);
        if (search) search->SetLock(!hasTarget, false);
    }
    const double value = state ? state->Progress : 0;
    if (engine::ui::Slider* progress = _progress.Get()) {
        progress->SetMaxValue(static_cast<float>(_quest->NeedCount));
        progress->SetValue(static_cast<float>(value));
    }
    SetText(_progressText, quest_windows::ProgressText(value, _quest->NeedCount));
}

// A new unit may be the target an open quest was lacking, so the search lock has to be worked out
// again. Units the quest does not need are filtered out to avoid redrawing the row for each one
// created.
void ShipQuestItemView::OnUnitAdd(UnitView* unit) {
    if (unit && unit->Data && _quest && _quest->IsUnitNeedForQuest(*unit->Data)) UpdateVisual();
}

// Picks no target itself. It closes both windows through their own button, and their OnClose then
// goes to the first searchable row of its list.
void ShipQuestItemView::Search() {
    CloseByOwnButton<ShipChildQuestWindow>();
    CloseByOwnButton<ShipQuestWindow>();
}

// Ends the quest in one of two ways. Without a reward it ends at once; with one, the receive
// dialog opens first and the quest ends when that dialog completes, doubled if the player earned
// it there.
void ShipQuestItemView::Claim() {
    const game::Quest* quest = _quest;
    if (!quest || !CurrentQuests()) return;
    // Captures the quest and not the row, so the claim still goes through if the row is destroyed
    // while the dialog is open. The quests are looked up again because the player data may be gone
    // by then.
    auto end = [quest](bool doubled) {
        UserQuests* quests = CurrentQuests();
        if (!quests) return;
        quest_windows::FlyRewards(quests->EndQuest(*quest, doubled));
    };
    if (quest->Reward.empty()) return end(false);
    YouReceiveWindow* dialog = YouReceiveWindow::Of(quest->Reward.front(), false, UserAdTypes::QUEST_REWARD_DOUBLE);
    // Without a dialog the quest is not ended, so the reward remains to be claimed later.
    if (!dialog) return;
    engine::Handle<YouReceiveWindow> handle(dialog);
    dialog->OnCompletePromise.Then([handle, end] {
        YouReceiveWindow* d = handle.Get();
        // A dialog that no longer exists when the promise runs counts as not doubled.
        end(d && d->WasRewardDoubled);
    });
}

void ShipQuestItemView::OnDestroy() {
    _questUpdates.Dispose();
    _unitUpdates.Dispose();
    engine::Component::OnDestroy();
}

// --- ShipQuestWindow ---------------------------------------------------------------------

ShipQuestWindow* ShipQuestWindow::Of(const Entity& giver) { return quest_windows::OpenForGiver<ShipQuestWindow>(giver); }

// Sets the title even when the giver has no quest, then stops; the other methods check for a null
// `_shipQuest` or an empty child list for that reason.
void ShipQuestWindow::Init(const Entity& giver) {
    _shipQuest = GiversQuest(giver);
    SetText(_title, Game::Localize(giver.NameKey()));
    if (!_shipQuest) return;
    StateOrInit(*_shipQuest);
    const Quests* table = QuestTable();
    _childQuests = table ? table->GetByParent(_shipQuest) : std::vector<const game::Quest*>{};
    if (engine::ui::Slider* total = _totalProgress.Get()) total->SetMaxValue(static_cast<float>(_shipQuest->NeedCount));
    _questItems = MakeRows(_rowTemplate.Get(), _childQuests);
    engine::Handle<ShipQuestWindow> self(this);
    _timer = GameTime::Subscribe([self] {
        if (ShipQuestWindow* window = self.Get()) window->OnTimer();
    }, 1000);
    if (UserQuests* quests = CurrentQuests())
        _questUpdates = quests->OnQuestUpdate().Subscribe([self](const game::Quest* q) {
            if (ShipQuestWindow* window = self.Get()) window->OnQuestUpdate(q);
        });
    // Has to run before UpdateTopButton and OnTimer, since it chooses the `_currentPart` both of
    // them read. In the other order the window would open without its repair panel.
    OnQuestUpdate(_shipQuest);
    UpdateProgress();
    UpdateTopButton();
    UpdateShipIcons();
    OnTimer();
    UpdateNativeAd();
}

// Picks the first child that is rewarded and whose repair has either not begun (`TimeEnd` is 0) or
// is still running (time left above 0). A part with `TimeEnd` set and no time left is finished and
// passed over. The choice is cleared first, so no match means no part is due.
void ShipQuestWindow::OnQuestUpdate(const game::Quest* /*quest*/) {
    const Quests* table = QuestTable();
    _currentPart = nullptr;
    for (const game::Quest* child : _childQuests) {
        const ServerQuest* state = quest_windows::StateOf(*child);
        if (state && state->IsRewarded && (state->TimeEnd == 0 || state->TimeLeft() > 0) && table) {
            _currentPart = child;
            break;
        }
    }
    UpdateProgress();
    UpdateShipIcons();
}

void ShipQuestWindow::UpdateProgress() {
    if (!_shipQuest) return;
    const ServerQuest* state = quest_windows::StateOf(*_shipQuest);
    const double value = state ? state->Progress : 0;
    if (engine::ui::Slider* total = _totalProgress.Get()) {
        total->SetMaxValue(static_cast<float>(_shipQuest->NeedCount));
        total->SetValue(static_cast<float>(value));
    }
    SetText(_progressText, quest_windows::ProgressText(value, _shipQuest->NeedCount));
}

// Shows the present look and the next one, with progress as the index. With 4 icons, progress 1
// gives 1 and 2; progress 3 gives 3 and 3, as the last look has no successor. Progress 4 lies
// outside the list: the from index keeps its former value and the to index is 3.
void ShipQuestWindow::UpdateShipIcons() {
    if (!_shipQuest || _upgradeIcons.empty()) return;
    const ServerQuest* state = quest_windows::StateOf(*_shipQuest);
    const int v = state ? state->Progress : 0;
    const int count = static_cast<int>(_upgradeIcons.size());
    if (v >= 0 && v < count) _iconFromIndex = v;
    _iconToIndex = v + 1 >= 0 && v + 1 < count ? v + 1 : count - 1;
    // The index is still -1 if progress has not yet fallen within the list, and then there is no
    // present look to load.
    if (_iconFromIndex >= 0 && _iconFrom.Get())
        IconPlacer::LoadFromAssets(_iconFrom.Get(), _upgradeIcons[_iconFromIndex], true, false, true)
            .Catch([](const std::exception_ptr&) {});
    if (_iconTo.Get())
        IconPlacer::LoadFromAssets(_iconTo.Get(), _upgradeIcons[_iconToIndex], true, false, true)
            .Catch([](const std::exception_ptr&) {});
}

// Puts the top of the window in one of three states: no part due shows the total progress, a
// running repair offers to complete it for a price, and a part not yet begun offers to start the
// repair.
void ShipQuestWindow::UpdateTopButton() {
    ButtonText* repair = _btnRepair.Get();
    ServerQuest* part = _currentPart ? quest_windows::StateOf(*_currentPart) : nullptr;
    if (!part) {
        SetActive(_repairPanel, false);
        SetActive(_totalProgress.Get(), true);
        if (_shipQuest) SetText(_repairText, Game::Localize(_shipQuest->DescKey()));
        return;
    }
    SetActive(_repairPanel, true);
    SetActive(_totalProgress.Get(), false);
    engine::Handle<ShipQuestWindow> self(this);
    // The clicks keep the quest they were set up for, because `_currentPart` can move to another
    // part between drawing the button and the tap.
    const game::Quest* partQuest = _currentPart;
    // A nonzero `TimeEnd` means the repair has begun. Only the panel and the button's text and
    // click are set here; the countdown, the price views and the lock come from OnTimer.
    if (part->TimeEnd != 0) {
        ShowResources(_someResourcesPanel.Get(), {GetCurrentSpeedUpPrice()});
        if (repair) {
            repair->SetText(Game::Localize("complete"));
            repair->SetOnClick([self, partQuest] {
                ShipQuestWindow* window = self.Get();
                GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
                UserQuests* quests = CurrentQuests();
                ServerQuest* state = quest_windows::StateOf(*partQuest);
                if (!window || !checks || !quests || !state) return;
                // The price is worked out anew at the tap, since it depends on the time left and
                // the one drawn earlier may be out of date.
                if (!checks->EnoughItems(window->GetCurrentSpeedUpPrice(), true, false)) return;
                quests->CompleteRepair(*state);
                window->UpdateTopButton();
                window->TryShowComingSoon();
            });
        }
        return;
    }
    SetText(_repairText, Game::Localize("repair_desc"));
    // Starting a repair costs the first level's price of the entity that gives the part quest.
    // With no giver or no levels the price list is empty, and SetPrice then removes the price
    // views.
    const Entity* giver = partQuest->QuestGiverEntity();
    const std::vector<ItemCount> price =
        giver && !giver->Levels.empty() ? giver->Levels.front().Price : std::vector<ItemCount>{};
    SetPrice(price);
    ShowResources(_someResourcesPanel.Get(), price);
    if (!repair) return;
    repair->SetText(Game::Localize("repair"));
    // Clears a lock that OnTimer may have left on this same button during an earlier part's
    // countdown.
    repair->SetLock(false, true);
    repair->SetOnClick([self, partQuest, price] {
        ShipQuestWindow* window = self.Get();
        GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
        UserQuests* quests = CurrentQuests();
        ServerQuest* state = quest_windows::StateOf(*partQuest);
        if (!window || !checks || !quests || !state) return;
        if (!checks->EnoughItems(&price, true, false)) return;
        if (SoundManager* sound = Game::Sound()) sound->RepairStart();
        quests->StartRepair(*state);
        window->UpdateTopButton();
        // Fills in the countdown, speed-up price and lock straight away, so the panel does not
        // keep the start texts until the next tick.
        window->OnTimer();
    });
}

// The item comes from the quest's speed-up price, the count from the state's time left. A default
// ItemCount is returned when there is no part, state or price. The panel, the timer and the click
// all use this one calculation.
ItemCount ShipQuestWindow::GetCurrentSpeedUpPrice() const {
    const ItemCount* speedUp = _currentPart ? _currentPart->SpeedUpPrice() : nullptr;
    const ServerQuest* state = _currentPart ? quest_windows::StateOf(*_currentPart) : nullptr;
    if (!speedUp || !state) return ItemCount();
    return ItemCount(speedUp->ItemId, _currentPart->GetSpeedUpPriceCount(static_cast<double>(state->TimeLeft())));
}

void ShipQuestWindow::OnTimer() {
    const ServerQuest* part = _currentPart ? quest_windows::StateOf(*_currentPart) : nullptr;
    // Leaves the panel alone unless a repair is counting down, so the start price and text set by
    // UpdateTopButton are not overwritten.
    if (!part || part->TimeLeft() <= 0) return;
    // The colour is passed into the localized text as its second argument; the fixed hex value
    // serves when the base prefabs cannot be found.
    const std::string colour =
        Game::FindBasePrefabs() ? ColorUtils::ColorToHex(Game::FindBasePrefabs()->TextGoodColor) : std::string("00FF00");
    SetText(_repairText, Game::Localize("repair_timer", {TextFormatting::GetNumericTime(part->TimeLeft(), true, true), colour}));
    const ItemCount price = GetCurrentSpeedUpPrice();
    SetPrice({price});
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    // Locked but touchable: a tap still reaches the click, which opens the bank.
    if (ButtonText* repair = _btnRepair.Get()) repair->SetLock(!checks || !checks->EnoughItems(price, false, false), true);
}

// Matches the views to `price` by item id instead of rebuilding them, as OnTimer calls this on its
// ticks. If A and B are shown and the price is B and C, A is destroyed, B is kept with its new
// count, and C is cloned from the template. An empty price removes all views.
void ShipQuestWindow::SetPrice(const std::vector<ItemCount>& price) {
    std::erase_if(_price, [&price](const engine::Handle<ItemCountView>& handle) {
        ItemCountView* view = handle.Get();
        // Handles whose view is already gone are dropped here, so the list does not gather empty
        // entries.
        if (!view) return true;
        const bool kept = std::any_of(price.begin(), price.end(),
                                      [view](const ItemCount& entry) { return view->Item() && view->Item()->Id == entry.ItemId; });
        if (!kept) view->GetEngine().Destroy(view->GetGameObject());
        return !kept;
    });
    ItemCountView* tmpl = _priceTemplate.Get();
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    object.SetActive(true);
    for (const ItemCount& entry : price) {
        ItemCountView* view = nullptr;
        for (const auto& handle : _price)
            if (ItemCountView* v = handle.Get(); v && v->Item() && v->Item()->Id == entry.ItemId) view = v;
        if (!view) {
            // New views go under the price container if one is set, otherwise beside the template.
            engine::GameObject* parent = _addPriceContent.Get() ? _addPriceContent.Get() : object.Parent();
            engine::GameObject& copy = object.GetEngine().Instantiate(object, parent);
            view = copy.GetComponent<ItemCountView>();
            if (!view) continue;
            _price.emplace_back(view);
        }
        view->SetItemCount(entry).Catch([](const std::exception_ptr&) {});
    }
    object.SetActive(false);
}

// Leaves out views that are being destroyed, which a handle can still return until the destruction
// is carried out.
std::vector<ItemCountView*> ShipQuestWindow::PriceViews() const {
    std::vector<ItemCountView*> out;
    for (const auto& handle : _price)
        if (ItemCountView* view = handle.Get(); view && !view->GetGameObject().IsDestroying()) out.push_back(view);
    return out;
}

void ShipQuestWindow::UpdateNativeAd() {
    // The native advert view is not part of the game yet: its slot stays hidden.
    SetActive(_nativeAd, false);
}

void ShipQuestWindow::TryShowComingSoon() {
    const Quests* table = QuestTable();
    // An empty child list has to stop here: the loop below would find nothing against it and the
    // window would appear for a ship without parts.
    if (!table || _childQuests.empty()) return;
    for (const game::Quest* child : _childQuests) {
        const ServerQuest* state = quest_windows::StateOf(*child);
        // One part that has no state, is incomplete or is not repaired is enough to hold the
        // window back.
        if (!state || !state->IsCompleted(*table) || !state->IsRepaired(*table)) return;
    }
    ComingSoonWindow::Of();
}

void ShipQuestWindow::OnClose() {
    QuestFlowWindow::OnClose();
    _timer.Dispose();
    // Only a close through the window's own button leads on to a target or the coming-soon window;
    // closing it any other way just stops the timer.
    if (!ClosedByOwnButton()) return;
    ShowFirstSearchableTarget(_questItems);
    TryShowComingSoon();
}

void ShipQuestWindow::OnDestroy() {
    _timer.Dispose();
    _questUpdates.Dispose();
    QuestFlowWindow::OnDestroy();
}

// --- ShipChildQuestWindow ----------------------------------------------------------------

ShipChildQuestWindow* ShipChildQuestWindow::Of(const Entity& giver) { return quest_windows::OpenForGiver<ShipChildQuestWindow>(giver); }

void ShipChildQuestWindow::Init(const Entity& giver) {
    _questData = GiversQuest(giver);
    SetText(_title, Game::Localize(giver.NameKey()));
    const game::Quest* quest = _questData;
    if (!quest) return;
    SetText(_desc, Game::Localize(quest->DescKey()));
    // The part quest gets its state before the rows are built, because building a row may start
    // that row's own task.
    StateOrInit(*quest);
    if (engine::ui::Image* icon = _questGiverIcon.Get())
        IconPlacer::LoadFromAssets(icon, giver.IconPath(), true, true, true).Catch([](const std::exception_ptr&) {});
    if (ItemCountView* reward = _reward.Get(); reward && !quest->Reward.empty())
        reward->SetItem(quest->Reward.front().Item(), {}).Catch([](const std::exception_ptr&) {});
    const Quests* table = QuestTable();
    _questItems = MakeRows(_rowTemplate.Get(), table ? table->GetByParent(quest) : std::vector<const game::Quest*>{});
    engine::Handle<ShipChildQuestWindow> self(this);
    if (UserQuests* quests = CurrentQuests())
        _questUpdates = quests->OnQuestUpdate().Subscribe([self](const game::Quest* q) {
            if (ShipChildQuestWindow* window = self.Get()) window->OnQuestUpdate(q);
        });
    ScrollToCurrent();
    UpdateNativeAd();
    // Comes last because a value can complete the quest and make OnValue close the window; the
    // rows and the update subscription are in place by then.
    FollowValue();
}

void ShipChildQuestWindow::FollowValue() {
    ServerQuest* state = _questData ? quest_windows::StateOf(*_questData) : nullptr;
    if (!state) {
        // Without a state yet the progress reads 0; the state's first update brings it.
        OnValue(0);
        return;
    }
    engine::Handle<ShipChildQuestWindow> self(this);
    _valueUpdates.Dispose();
    // Set before subscribing, so that a quest update raised while the subscription is being made
    // does not lead OnQuestUpdate back in here.
    _following = true;
    _valueUpdates = state->Value().Property().Subscribe([self](const std::int32_t& value) {
        if (ShipChildQuestWindow* window = self.Get()) window->OnValue(value);
    });
}

// Redraws the progress and, once the reward can be taken, ends the part quest without a claim
// button or a doubling offer. With no state, as in FollowValue's call with 0, it only draws.
void ShipChildQuestWindow::OnValue(std::int32_t value) {
    const game::Quest* quest = _questData;
    if (!quest) return;
    if (engine::ui::Slider* progress = _progress.Get()) {
        progress->SetMaxValue(static_cast<float>(quest->NeedCount));
        progress->SetValue(static_cast<float>(value));
    }
    SetText(_progressText, quest_windows::ProgressText(value, quest->NeedCount));
    const Quests* table = QuestTable();
    const ServerQuest* state = quest_windows::StateOf(*quest);
    UserQuests* quests = CurrentQuests();
    if (_ended || !state || !table || !quests || !state->CanGetReward(*table)) return;
    // Set before EndQuest, since ending the quest can change the value or raise an update and
    // bring control back here; the quest must be ended once.
    _ended = true;
    quests->EndQuest(*quest, false);
    CloseByButton();
    if (quest->Reward.empty() || !Game::Instance()) return;
    // Waits until no window covers the map. The callback keeps the quest and not the window, which
    // is closed by then, and looks up the map and ship only when it runs, skipping the move if
    // either is missing.
    Game::Windows().WhenAllClosed().Then([quest] {
        if (MapBase* map = CurrentMap())
            if (MapObjectShip* ship = map->Ship()) ship->ShowPartMove(*quest);
    });
}

void ShipChildQuestWindow::OnQuestUpdate(const game::Quest* quest) {
    // Covers a window opened before its quest had a state: the first update that finds one begins
    // following its value. `_following` keeps later updates from subscribing again.
    if (quest && quest == _questData && !_following && quest_windows::StateOf(*quest)) FollowValue();
    ScrollToCurrent();
}

void ShipChildQuestWindow::ScrollToCurrent() { ScrollTo(CurrentRow()); }

foundation::Promise<void> ShipChildQuestWindow::ScrollTo(ShipQuestItemView* row) {
    engine::ui::ScrollRect* scroll = _scroll.Get();
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    // The row is only compared with the list, not read, until it is known to be one of this
    // window's living rows.
    const bool listed = row && std::any_of(_questItems.begin(), _questItems.end(),
                                           [row](const engine::Handle<ShipQuestItemView>& h) { return h.Get() == row; });
    if (!listed || !content) return foundation::Promise<void>::Resolved();
    engine::ui::RectTransform* viewport = scroll->Viewport();
    // A scroll without a separate viewport is measured by its own rectangle.
    if (!viewport) viewport = scroll->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (!viewport) return foundation::Promise<void>::Resolved();
    // Rows cloned a moment ago may not have been laid out yet; without this the sizes and
    // positions read below could be out of date.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const float h = viewport->Size().y;
    const float contentHeight = content->Size().y;
    engine::Transform& space = scroll->GetTransform();
    // Both positions are taken into the scroll's space, so their difference is the row's depth
    // within the content, whatever the present scroll offset.
    const float contentY = space.InverseTransformPoint(content->GetTransform().Position()).y;
    const float rowY = space.InverseTransformPoint(row->GetTransform().Position()).y;
    // Centres the row within the scroll range. With a view of 600 and content of 2000, a row 900
    // down gives 900 - 300 = 600; one 100 down gives -200, held to 0; one 1900 down gives 1600,
    // held to 1400. The inner max keeps the upper bound from falling below 0 when the content is
    // shorter than the view, which `std::clamp` does not allow.
    const float target = std::clamp(contentY - rowY - h / 2.f, 0.f, std::max(0.f, contentHeight - h));
    const glm::vec2 from = content->AnchoredPosition();
    // Moves of up to half a view are skipped: with a view of 600, going from 400 to 600 does
    // nothing, going from 0 to 600 scrolls.
    if (std::abs(target - from.y) <= h / 2.f) return foundation::Promise<void>::Resolved();
    // Two running tweens would both set the content's position, so the earlier one ends first.
    if (_scrollTween.IsActive()) _scrollTween.Kill();
    engine::Handle<engine::ui::RectTransform> moved(content);
    _scrollTween = foundation::TweenEngine::Default()
                       .Float(from.y, target, SCROLL_SECONDS,
                              [moved, x = from.x](float y) {
                                  if (engine::ui::RectTransform* c = moved.Get()) c->SetAnchoredPosition({x, y});
                              })
                       .SetEase(foundation::Ease::InOutQuart)
                       .SetLink(GetGameObject().Lifetime());
    // Settled by a separate delayed call and not by the scroll tween, so a later ScrollTo that
    // kills the tween does not settle this promise early.
    foundation::Promise<void> done;
    // Settled also when the window goes first.
    foundation::TweenEngine::Default()
        .DelayedCall(SCROLL_SECONDS, [] {}, false)
        .OnKill([done]() mutable { done.TryResolve(); })
        .SetLink(GetGameObject().Lifetime());
    return done;
}

ShipQuestItemView* ShipChildQuestWindow::CurrentRow() const {
    const Quests* table = QuestTable();
    for (const auto& handle : _questItems) {
        ShipQuestItemView* row = handle.Get();
        const ServerQuest* state = row ? row->State() : nullptr;
        // Rows without a state, such as locked ones, are passed over, and so are completed ones
        // already rewarded. When nothing is left the null result makes ScrollTo resolve without
        // moving.
        if (state && table && (!state->IsCompleted(*table) || state->CanGetReward(*table))) return row;
    }
    return nullptr;
}

void ShipChildQuestWindow::UpdateNativeAd() { SetActive(_nativeAd, false); }

void ShipChildQuestWindow::OnClose() {
    QuestFlowWindow::OnClose();
    if (ClosedByOwnButton()) ShowFirstSearchableTarget(_questItems);
}

void ShipChildQuestWindow::OnDestroy() {
    // The tween may never have been started or may have finished, hence the check before killing
    // it.
    if (_scrollTween.IsActive()) _scrollTween.Kill();
    _questUpdates.Dispose();
    _valueUpdates.Dispose();
    QuestFlowWindow::OnDestroy();
}

} // namespace game
