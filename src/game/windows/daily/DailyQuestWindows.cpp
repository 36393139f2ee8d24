/*
 * Fills two quest windows, one for the daily quests the server sends and one for the unit quests
 * of the static tables, by copying a row template per quest and letting the rows redraw themselves
 * when their progress changes. Claims for a single quest go through a shared reward dialog, and
 * the reward is booked on the player's data only when that dialog completes. The daily window also
 * runs a timer that updates the countdown and totals and asks the server for a new set once the
 * time is up. Callbacks hold engine handles instead of raw pointers, so one that arrives after its
 * row or window is gone does nothing to it.
 */
#include "game/windows/daily/DailyQuestWindows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Units.h"
#include "game/data/items/Item.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserMaps.h"
#include "game/player/UserUnitQuests.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ViewHandles.h"
#include "game/ui/WindowsController.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/units/UnitView.h"

namespace game {

namespace {

// Null before the game exists as well as without a current user. The lookups below pass that null
// on, so callers test one pointer instead of the whole chain.
UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

UserDailyQuests* Daily() {
    UserData* user = Player();
    return user ? user->DailyQuests() : nullptr;
}

UserUnitQuests* PlayerUnitQuests() {
    UserData* user = Player();
    return user ? user->UnitQuests() : nullptr;
}

MapBase* CurrentMap() { return Game::Instance() ? Game::Instance()->CurrentMap.Value().get() : nullptr; }

using views::SetShown;
using views::SetText;

/// One copy of the reward template per reward under the template's parent.
std::vector<engine::Handle<ItemCountView>> MakeRewardViews(ItemCountView* tmpl, const std::vector<ItemCount>& rewards) {
    // A missing template or an empty reward list returns before the template is touched, so its
    // active state then stays as it was.
    std::vector<engine::Handle<ItemCountView>> views;
    if (!tmpl || rewards.empty()) return views;
    engine::GameObject& object = tmpl->GetGameObject();
    // The template is switched on only while it is being copied, and off again after the loop, so
    // it does not show up as an extra reward itself.
    object.SetActive(true);
    for (const ItemCount& reward : rewards) {
        engine::GameObject& copy = object.GetEngine().Instantiate(object, object.Parent());
        // A copy without an ItemCountView stays in the scene but is left out of the result, so the
        // list can be shorter than `rewards`.
        if (auto* view = copy.GetComponent<ItemCountView>()) {
            view->SetItemCount(reward);
            views.emplace_back(view);
        }
    }
    object.SetActive(false);
    return views;
}

// Accepts a null target or no current map and then does nothing, which lets callers pass on a
// lookup result unchecked.
void ShowOnMap(engine::Transform* target, const std::string& titleKey) {
    MapBase* map = CurrentMap();
    if (map && target) map->ShowTarget(target, Game::Localize(titleKey), 0);
}

// An empty list is ignored, so a claim that yielded nothing starts no animation.
void Fly(const std::vector<ItemCount>& items) {
    if (!items.empty() && Game::Instance()) Game::HUD().DropItemsFromScreenCenter(items, true, false);
}

/// The reward dialog with its advert double; `take(doubled)` runs when it is done.
void ClaimThroughDialog(const std::vector<ItemCount>& rewards, UserAdType point, std::function<void(bool)> take) {
    YouReceiveWindow* dialog = YouReceiveWindow::Of(rewards, true, point);
    // When no dialog opens, `take` never runs: nothing is booked and the quest can be claimed
    // again later.
    if (!dialog) return;
    engine::Handle<YouReceiveWindow> handle(dialog);
    dialog->OnCompletePromise.Then([handle, take = std::move(take)] {
        // The dialog may be gone by the time the promise completes. `take` still runs then, with
        // false, so the player gets the plain reward.
        YouReceiveWindow* done = handle.Get();
        take(done && done->WasRewardDoubled);
    });
}

} // namespace

namespace daily_windows {

// Negative time is clamped, so 5 seconds past the end is formatted as 0 while the new set is still
// on its way.
std::string NewQuestsTimerText(const ILocalizer& texts, std::int64_t secondsLeft) {
    return TextFormatting::GetCharNumericTime(texts, static_cast<double>(std::max<std::int64_t>(0, secondsLeft)), false,
                                              -1, false, false);
}

// Whole numbers are written without decimals and others without trailing zeros: 2.5 of 4 gives
// "2.500000", cut to "2.5", and the result is "2.5/4".
std::string ProgressText(float value, float need) {
    auto number = [](float v) {
        // The bound keeps the cast within the range of long long. Larger values and infinity fall
        // through to the plain float text.
        if (std::floor(v) == v && std::fabs(v) < 1e15f) return std::to_string(static_cast<long long>(v));
        std::string text = std::to_string(v);
        while (!text.empty() && text.back() == '0') text.pop_back();
        // The point is left over when the six decimals were all zeros: 0.0000001 prints as
        // "0.000000", shrinks to "0." and ends as "0".
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    return number(value) + "/" + number(need);
}

// Moves quests with a reward waiting to the front. The sort is stable, so within both groups the
// incoming order survives: with only C claimable, A B C D becomes C A B D. Without player data no
// quest counts as claimable and the order is unchanged.
std::vector<const UnitQuest*> SortedUnitQuests(const std::vector<const UnitQuest*>& quests) {
    std::vector<const UnitQuest*> sorted = quests;
    UserUnitQuests* units = PlayerUnitQuests();
    std::stable_sort(sorted.begin(), sorted.end(), [units](const UnitQuest* a, const UnitQuest* b) {
        const bool ra = units && units->Data.CanGetReward(*a);
        const bool rb = units && units->Data.CanGetReward(*b);
        return ra && !rb;
    });
    return sorted;
}

} // namespace daily_windows

// --- DailyQuestItemView -------------------------------------------------------------------

DailyServerQuest* DailyQuestItemView::Quest() const {
    // The record is looked up by id on every call rather than kept as a pointer, because a refresh
    // can replace the quest list while this row still exists. Null means the quest is not in the
    // current set, and callers must check for it.
    UserDailyQuests* daily = Daily();
    return daily ? daily->Data.GetCurrentQuestById(_questId) : nullptr;
}

void DailyQuestItemView::Init(const DailyServerQuest& quest) {
    // Has to be set before DrawRewards and UpdateVisual, which reach the record through Quest()
    // and this id. It also forms the text key: id 3 reads "daily_quest_3".
    _questId = quest.Id;
    const std::string titleKey = "daily_quest_" + std::to_string(quest.Id);
    SetText(_title, Game::Localize(titleKey));
    SetText(_complete, Game::Localize("complete"));
    engine::Handle<DailyQuestItemView> self(this);
    if (ButtonText* claim = _btnGetReward.Get()) {
        claim->SetText(Game::Localize("claim"));
        claim->SetOnClick([self] {
            if (DailyQuestItemView* row = self.Get()) row->GetReward();
        });
    }
    if (BasicButton* search = _btnSearch.Get())
        search->SetOnClick([self] {
            if (DailyQuestItemView* row = self.Get()) row->OnSearch();
        });
    // Only the advert quest ties its search button to something other than its own progress, so
    // only this row listens for offers coming and going.
    if (quest.Id == DailyServerQuests::AD_REWARD && Game::Instance())
        if (AdOfferIcon* icon = Game::HUD().OfferIcon())
            _offer = icon->CurrentOffer.Subscribe([self](const std::optional<std::int32_t>&) {
                if (DailyQuestItemView* row = self.Get()) row->UpdateSearchButtonVisibility();
            });
    DrawRewards();
    if (DailyServerQuest* record = Quest())
        _value = record->Value().Property().Subscribe([self](const float&) {
            if (DailyQuestItemView* row = self.Get()) row->UpdateVisual();
        });
    UpdateVisual();
}

void DailyQuestItemView::DrawRewards() {
    DailyServerQuest* quest = Quest();
    if (!quest || !quest->Reward || quest->Reward->empty()) return;
    _rewardViews = MakeRewardViews(_reward.Get(), *quest->Reward);
}

void DailyQuestItemView::UpdateVisual() {
    // A progress change can still reach a row whose object is already being destroyed.
    if (GetGameObject().IsDestroying()) return;
    DailyServerQuest* quest = Quest();
    if (!quest) return;
    // Three looks follow from two flags. An open quest shows the search button, a claimable one
    // shows the claim button, and one completed with nothing left to claim shows the "complete"
    // text and hides the rewards.
    const bool taken = quest->IsCompleted() && !quest->CanGetReward();
    SetShown(_btnGetReward, !taken && quest->CanGetReward());
    SetShown(_complete, taken);
    // The copies were placed beside the template, so hiding their common parent hides all the
    // rewards at once.
    engine::GameObject* rewardsParent = _reward.Get() ? _reward.Get()->GetGameObject().Parent() : nullptr;
    SetShown(rewardsParent, !taken);
    UpdateSearchButtonVisibility();
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(1.f);
        // The bar runs from 0 to 1, and a quest without a positive need gives an empty bar instead
        // of a division by zero. The counter text below shows the raw numbers.
        bar->SetValue(quest->NeedCount > 0 ? quest->Progress / quest->NeedCount : 0.f);
    }
    SetText(_progressBarCounter, daily_windows::ProgressText(quest->Progress, quest->NeedCount));
}

void DailyQuestItemView::UpdateSearchButtonVisibility() {
    DailyServerQuest* quest = Quest();
    if (!quest) return;
    bool shown = !quest->IsCompleted() && !quest->CanGetReward();
    // Searching for the advert quest means opening the current offer, so without an icon or a
    // running offer the button would lead nowhere and is hidden.
    if (shown && quest->Id == DailyServerQuests::AD_REWARD) {
        AdOfferIcon* icon = Game::Instance() ? Game::HUD().OfferIcon() : nullptr;
        shown = icon && icon->CurrentOffer.Value().has_value();
    }
    SetShown(_btnSearch, shown);
}

// Leads the player to where the quest can be advanced: a map target, the upgrades window or the
// advert offer. Whatever it needs may be absent, and then the tap has no effect, as it has for
// quest ids without a case.
void DailyQuestItemView::OnSearch() {
    DailyServerQuest* quest = Quest();
    MapBase* map = CurrentMap();
    if (!quest) return;
    switch (quest->Id) {
    case DailyServerQuests::UNIT_CATCH: {
        if (!map) return;
        PlayerView* player = map->Player();
        // Without a player view, distances are measured from the map origin.
        const glm::vec3 from = player ? player->GetTransform().Position() : glm::vec3(0.f);
        UnitView* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (UnitView* unit : map->GetMapObjects<UnitView>()) {
            MapObjectBase* spawner = unit ? unit->Spawner() : nullptr;
            // Units without a spawner, or whose spawner is not available on its zone, are passed
            // over even when they are the closest.
            if (!spawner || !spawner->IsAvailableOnZone()) continue;
            const glm::vec3 d = unit->GetTransform().Position() - from;
            // Squared distance is enough to rank units and spares the root: an offset of (3, 0, 4)
            // gives 25. On a tie the unit found first wins.
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (distance < best) {
                best = distance;
                nearest = unit;
            }
        }
        if (nearest) ShowOnMap(&nearest->GetTransform(), "target_detected");
        return;
    }
    case DailyServerQuests::UPGRADE_PLAYER: {
        UserData* user = Player();
        UserMap* main = user && user->Maps() ? user->Maps()->Main() : nullptr;
        const Entity* upgrades = Game::Static().HasTables() ? Game::Static().Entities().Upgrades() : nullptr;
        // The conditional covers both lookups, so a missing main map or upgrades entity gives null
        // and no window opens.
        if (IUserMapObject* object = main && upgrades ? main->GetByEntity(upgrades) : nullptr)
            Game::Windows().OpenUpgradesWindow(*object);
        return;
    }
    case DailyServerQuests::AD_REWARD:
        if (AdOfferIcon* icon = Game::Instance() ? Game::HUD().OfferIcon() : nullptr) icon->OnClick(false);
        return;
    case DailyServerQuests::FACTORY_1:
        if (MapObjectBase* factory = map ? map->GetMapObjectById("Factory_1") : nullptr)
            ShowOnMap(&factory->GetTransform(), "target_detected");
        return;
    case DailyServerQuests::MONEY1:
        if (map && map->Main()) ShowOnMap(&map->Main()->GetTransform(), "catch_and_bring_to_main");
        return;
    default:
        return;
    }
}

void DailyQuestItemView::GetReward() {
    DailyServerQuest* quest = Quest();
    if (!quest || !quest->CanGetReward()) return;
    // The dialog can stay open while the quest set or this row is replaced. The callback therefore
    // carries the id and fetches the player's data anew; the reward does not depend on the row,
    // only the redraw does.
    const std::int32_t id = quest->Id;
    engine::Handle<DailyQuestItemView> self(this);
    ClaimThroughDialog(*quest->Reward, UserAdTypes::DAILY_QUEST_DOUBLE, [id, self](bool doubled) {
        UserDailyQuests* daily = Daily();
        if (!daily) return;
        Fly(daily->GetRewardForQuest(id, doubled));
        if (DailyQuestItemView* row = self.Get()) row->UpdateVisual();
    });
}

void DailyQuestItemView::OnDestroy() {
    _value.Dispose();
    _offer.Dispose();
    engine::Component::OnDestroy();
}

// --- DailyQuestsWindow --------------------------------------------------------------------

DailyQuestsWindow* DailyQuestsWindow::Of() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<DailyQuestsWindow>(true, [](DailyQuestsWindow& w) { w.Init(); }) : nullptr;
}

void DailyQuestsWindow::Init() {
    SetText(_title, Game::Localize("daily_quests_title"));
    SetText(_allQuestsDesc, Game::Localize("complete_all_quests"));
    SetText(_newQuestsInText, Game::Localize("new_quests_in"));
    engine::Handle<DailyQuestsWindow> self(this);
    if (ButtonText* all = _allQuestsBtnReward.Get()) {
        all->SetText(Game::Localize("claim"));
        all->SetOnClick([self] {
            if (DailyQuestsWindow* w = self.Get()) w->GetRewardForAll();
        });
    }
    // The subscription is kept in `_timer` and ends with the window. The direct OnTimer call below
    // fills the countdown and totals without waiting for the first tick.
    _timer = GameTime::Subscribe([self] {
        if (DailyQuestsWindow* w = self.Get()) w->OnTimer();
    }, 1000);
    SetShown(_nativeAd, false);
    OnTimer();
    DrawQuests();
}

void DailyQuestsWindow::OnTimer() {
    UserDailyQuests* daily = Daily();
    // Missing daily data counts as no time left, so it leads to a request too.
    const std::int64_t left = daily ? daily->Data.TimeLeft() : 0;
    // `_refreshing` prevents a second request while one is under way, and `_nextRefreshAt` spaces
    // out attempts after one that brought nothing new. Without them every tick past the end would
    // send another request.
    if (left <= 0 && !_refreshing && GameTime::Now() >= _nextRefreshAt) Refresh();
    SetText(_newQuestsTimer, daily_windows::NewQuestsTimerText(event_views::GameTexts(), left));
    DrawQuestsTotal();
}

void DailyQuestsWindow::Refresh() {
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    if (!provider) return;
    UserDailyQuests* daily = Daily();
    // Remembered to tell a new set from a repeat of the old one. If the end time is 5000 before
    // and after the reply, the attempt counts as fruitless and the next has to wait.
    const std::int64_t before = daily ? daily->Data.TimeEnd : 0;
    // Set only after the provider check, as the early return above would otherwise leave the flag
    // on with no reply to clear it.
    _refreshing = true;
    engine::Handle<DailyQuestsWindow> self(this);
    auto settle = [self, before](bool applied) {
        DailyQuestsWindow* w = self.Get();
        if (!w) return;
        // The flag and the next allowed time must be settled before OnTimer runs below, because
        // OnTimer reads both to decide whether to request again.
        w->_refreshing = false;
        UserDailyQuests* now = Daily();
        if (!applied || !now || now->Data.TimeEnd == before)
            w->_nextRefreshAt = GameTime::Now() + REFRESH_RETRY_SECONDS;
        if (applied) w->DrawQuests();
        w->OnTimer();
    };
    provider->RequestPromise(std::make_shared<DailyQuestsRefreshOperation>(), true)
        .Then([settle](const std::shared_ptr<BaseApiResponse>& response) {
            // The reply is applied before `settle`, which compares the new end time with the old.
            // It is applied even if the window has closed meanwhile; only the redraw is skipped
            // then.
            if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
            settle(response != nullptr);
        })
        .Catch([settle](const std::exception_ptr&) { settle(false); });
}

// Rebuilds the rows from scratch: old ones are destroyed, then the template is copied for the
// current quests. Without daily data the list just ends up empty.
void DailyQuestsWindow::DrawQuests() {
    DailyQuestItemView* tmpl = _rowTemplate.Get();
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    object.SetActive(true);
    for (const auto& handle : _questItems)
        if (DailyQuestItemView* row = handle.Get()) row->GetGameObject().GetEngine().Destroy(row->GetGameObject());
    _questItems.clear();
    UserDailyQuests* daily = Daily();
    // Rows go into the container if one is set, else beside the template.
    engine::GameObject* parent = _itemsContainer.Get() ? _itemsContainer.Get() : object.Parent();
    if (daily && daily->Data.Current)
        for (const DailyServerQuest& quest : *daily->Data.Current) {
            engine::GameObject& copy = object.GetEngine().Instantiate(object, parent);
            if (auto* row = copy.GetComponent<DailyQuestItemView>()) {
                row->Init(quest);
                _questItems.emplace_back(row);
            }
        }
    object.SetActive(false);
}

// Counts completed quests, whether or not their own reward was taken. With 2 of 3 done the bar
// stands at 2 on a scale of 3 and the text reads "2/3".
void DailyQuestsWindow::DrawQuestsTotal() {
    UserDailyQuests* daily = Daily();
    int done = 0, total = 0;
    if (daily && daily->Data.Current)
        for (const DailyServerQuest& quest : *daily->Data.Current) {
            ++total;
            done += quest.IsCompleted() ? 1 : 0;
        }
    if (engine::ui::Slider* bar = _allProgressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(total));
        bar->SetValue(static_cast<float>(done));
    }
    SetText(_allQuestsCounter, std::to_string(done) + "/" + std::to_string(total));
    const std::vector<ItemCount>* all = daily && daily->Data.RewardForAll ? &*daily->Data.RewardForAll : nullptr;
    const bool hasReward = all && !all->empty();
    if (ItemCountView* reward = _allQuestsReward.Get()) {
        SetShown(&reward->GetGameObject(), hasReward);
        // This runs on every timer tick, so the view is set again only when the item or amount
        // differs from what it shows. Only the first entry of the reward is displayed.
        if (hasReward && (reward->Item() == nullptr || reward->Item()->Id != all->front().ItemId ||
                          reward->Count() != all->front().Count))
            reward->SetItemCount(all->front());
    }
    if (ButtonText* button = _allQuestsBtnReward.Get()) {
        const bool locked = !(daily && daily->Data.RewardForAll && done == total);
        // The lock is set only when the button's flag or its touch state disagrees with the wanted
        // one, which avoids repeating it on every tick.
        if (button->Locked != locked || button->Touchable() == locked) button->SetLock(locked, false);
    }
}

void DailyQuestsWindow::GetRewardForAll() {
    UserDailyQuests* daily = Daily();
    if (!daily) return;
    Fly(daily->GetRewardForAll());
    // Redraws the totals and the button's lock at once instead of on the next tick.
    OnTimer();
}

void DailyQuestsWindow::OnDestroy() {
    // Ends the ticks before the base class takes the window down.
    _timer.Dispose();
    AbstractWindow::OnDestroy();
}

// --- UnitQuestItemView --------------------------------------------------------------------

void UnitQuestItemView::Init(const UnitQuest& quest) {
    // Keeps a pointer, not a copy, so the record must outlive the row. DrawQuests passes records
    // of the static tables.
    _quest = &quest;
    engine::Handle<UnitQuestItemView> self(this);
    if (ButtonText* claim = _btnGetReward.Get()) {
        claim->SetText(Game::Localize("claim"));
        claim->SetOnClick([self] {
            if (UnitQuestItemView* row = self.Get()) row->GetReward();
        });
    }
    if (BasicButton* search = _btnSearch.Get())
        search->SetOnClick([self] {
            if (UnitQuestItemView* row = self.Get()) row->OnSearch();
        });
    if (engine::ui::Image* icon = _icon.Get(); icon && quest.Unit())
        IconPlacer::LoadFromAssets(icon, quest.Unit()->IconPath(), true, true, true);
    DrawRewards();
    if (UserUnitQuests* units = PlayerUnitQuests())
        _count = units->Data.GetCountReactive(quest).Property().Subscribe([self](const std::int32_t&) {
            if (UnitQuestItemView* row = self.Get()) row->UpdateVisual();
        });
    // The search button is locked while no matching unit is on the map, so the row has to hear of
    // units created later.
    if (MapBase* map = CurrentMap())
        _units = map->OnUnitCreatedEvent().Subscribe([self](UnitView* unit) {
            if (UnitQuestItemView* row = self.Get()) row->OnUnitAdd(unit);
        });
    UpdateVisual();
}

void UnitQuestItemView::DrawRewards() {
    UserUnitQuests* units = PlayerUnitQuests();
    const UnitQuestLevel* level = units && _quest ? units->Data.GetCurrentLevel(*_quest) : nullptr;
    if (!level || level->Reward.empty()) return;
    MakeRewardViews(_reward.Get(), level->Reward);
}

// Picks one of three looks in order: completed, waiting for a level, normal. Completion is tested
// first and returns early, so a finished quest never shows the level note.
void UnitQuestItemView::UpdateVisual() {
    if (GetGameObject().IsDestroying() || !_quest) return;
    UserUnitQuests* units = PlayerUnitQuests();
    if (!units) return;
    ServerUnitQuests& data = units->Data;
    if (data.IsCompleted(*_quest)) {
        SetShown(_completed, true);
        SetText(_completedText, Game::Localize("completed"));
        SetShown(_needLevel, false);
        SetShown(_normal, false);
        return;
    }
    SetShown(_completed, false);
    // A unit without a zone record has nothing to wait for: the normal look.
    const Zone* zone = nullptr;
    if (Game::Static().HasTables())
        for (const auto& [id, record] : Game::Static().UnitZones().All())
            if (record.UnitId == _quest->UnitId) {
                // The first zone record for the unit decides; further records for the same unit
                // are not looked at.
                zone = record.MapZone();
                break;
            }
    ServerUser* profile = Game::ServerUser();
    // An unknown player level is treated as 0.
    const std::int32_t level = profile && profile->Level ? *profile->Level : 0;
    const bool open = !zone || zone->IsAvailableByLevel(level);
    SetShown(_normal, open);
    SetShown(_needLevel, !open);
    // `zone` cannot be null here, because a missing zone makes `open` true.
    if (!open) SetText(_needLevelTxt, Game::Localize("need_level", {std::to_string(zone->NeedLevel)}));
    const bool rewardable = data.CanGetReward(*_quest);
    SetShown(_btnGetReward, rewardable);
    if (BasicButton* search = _btnSearch.Get()) {
        SetShown(&search->GetGameObject(), !rewardable);
        MapBase* map = CurrentMap();
        const bool unitOnMap = map && _quest->Unit() && map->GetUnitForTarget(*_quest->Unit());
        // `Locked == unitOnMap` means the lock is the wrong way round: locked with a unit present,
        // or free with none. Only then is it changed, and a button hidden by a waiting reward is
        // left as it is.
        if (!rewardable && search->Locked == unitOnMap) search->SetLock(!unitOnMap, false);
    }
    const UnitQuestLevel* current = data.GetCurrentLevel(*_quest);
    const std::int32_t count = data.GetCurrentCount(*_quest);
    const std::int32_t need = current ? current->NeedCount : 0;
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(1.f);
        // Both counts are integers, so they are cast first: 3 of 4 gives 0.75, where integer
        // division would give 0. A missing level makes the need 0 and the bar empty.
        bar->SetValue(need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 0.f);
    }
    SetText(_progressBarCounter, std::to_string(count) + "/" + std::to_string(need));
}

void UnitQuestItemView::OnUnitAdd(UnitView* unit) {
    // Compares the static unit records by address, so creating a unit of another kind costs no
    // redraw.
    if (unit && _quest && unit->Data && unit->Data == _quest->Unit()) UpdateVisual();
}

void UnitQuestItemView::OnSearch() {
    MapBase* map = CurrentMap();
    BasicButton* search = _btnSearch.Get();
    // The lock is checked here as well as shown on the button, so a call on a locked button does
    // nothing.
    if (!map || !_quest || !_quest->Unit() || (search && search->Locked)) return;
    ShowOnMap(map->GetUnitForTarget(*_quest->Unit()), "target_detected");
}

void UnitQuestItemView::GetReward() {
    UserUnitQuests* units = PlayerUnitQuests();
    const UnitQuestLevel* level = units && _quest ? units->Data.GetCurrentLevel(*_quest) : nullptr;
    if (!level || !units->Data.CanGetReward(*_quest)) return;
    // The record pointer is copied out of the row because the row may be destroyed while the
    // dialog is open. The claim still goes through then, without a redraw.
    const UnitQuest* quest = _quest;
    engine::Handle<UnitQuestItemView> self(this);
    ClaimThroughDialog(level->Reward, UserAdTypes::UNIT_QUEST_DOUBLE, [quest, self](bool doubled) {
        UserUnitQuests* now = PlayerUnitQuests();
        if (!now) return;
        Fly(now->GetRewardForQuest(*quest, doubled));
        if (UnitQuestItemView* row = self.Get()) row->UpdateVisual();
    });
}

void UnitQuestItemView::OnDestroy() {
    _count.Dispose();
    _units.Dispose();
    engine::Component::OnDestroy();
}

// --- UnitQuestsWindow ---------------------------------------------------------------------

UnitQuestsWindow* UnitQuestsWindow::Of() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<UnitQuestsWindow>(true, [](UnitQuestsWindow& w) { w.Init(); }) : nullptr;
}

void UnitQuestsWindow::Init() {
    SetText(_title, Game::Localize("unit_quests_title"));
    DrawQuests();
}

// The order is fixed when the rows are built. A quest that becomes claimable later updates its own
// row but does not move up until the list is drawn again.
void UnitQuestsWindow::DrawQuests() {
    UnitQuestItemView* tmpl = _rowTemplate.Get();
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    object.SetActive(true);
    for (const auto& handle : _questItems)
        if (UnitQuestItemView* row = handle.Get()) row->GetGameObject().GetEngine().Destroy(row->GetGameObject());
    _questItems.clear();
    std::vector<const UnitQuest*> quests;
    if (Game::Static().HasTables())
        for (const auto& [id, quest] : Game::Static().UnitQuests().All()) quests.push_back(&quest);
    for (const UnitQuest* quest : daily_windows::SortedUnitQuests(quests)) {
        engine::GameObject& copy = object.GetEngine().Instantiate(object, object.Parent());
        if (auto* row = copy.GetComponent<UnitQuestItemView>()) {
            row->Init(*quest);
            _questItems.emplace_back(row);
        }
    }
    object.SetActive(false);
}

// Makes the two windows and their rows known to the component registry by name. The DrawQuests
// methods look for the row component on each copy and leave copies without it out of their lists.
void RegisterDailyWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DailyQuestsWindow>("DailyQuestsWindow");
    ComponentRegistry::Register<DailyQuestItemView>("DailyQuestItemView");
    ComponentRegistry::Register<UnitQuestsWindow>("UnitQuestsWindow");
    ComponentRegistry::Register<UnitQuestItemView>("UnitQuestItemView");
}

} // namespace game
