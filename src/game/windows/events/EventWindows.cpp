/*
 * Runs the timed event's windows: the announcement, the vault, the rewards and the progress window
 * with its stage and rating tabs. Each static Of asks the window stack for a screen, and the setup
 * callback runs the window's Initialize, which wires buttons, subscribes to the events controller
 * and draws once. After that the controller's signals trigger redraws, which read the controller,
 * profile and static tables afresh. The announcement and rewards windows also keep a global
 * handle, so a second request finds the open one. Subscriptions are disposed on destroy, or on
 * disable for the tabs, and callbacks hold handles that they check before use.
 */
#include "game/windows/events/EventWindows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Events.h"
#include "game/net/records/ServerUser.h"
#include "game/player/EventsController.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserData.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ViewHandles.h"
#include "game/ui/WindowsController.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

using views::SetShown;

// Null until the game exists, which makes every Of in here return null instead of touching the
// controller too early.
WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

engine::Handle<ZodUzEdevaEventWindow>& EventWindowInstance() {
    static engine::Handle<ZodUzEdevaEventWindow> instance;
    return instance;
}

// Typed on the base window, so code that only knows EventRewardsWindow can reach the one opened by
// ZodUzEdevaEventRewardsWindow::Of.
engine::Handle<EventRewardsWindow>& RewardsWindowInstance() {
    static engine::Handle<EventRewardsWindow> instance;
    return instance;
}

// Null before the static tables are loaded, so callers have to cope with a missing item.
const Item* ItemOf(std::int32_t id) {
    return Game::Instance() && Game::Static().HasTables() ? Game::Static().Items().Get(id, false) : nullptr;
}

// A missing profile or unset level counts as 0, which puts the player below any positive MinLevel.
std::int32_t ProfileLevel() {
    ServerUser* profile = EventWindowBase::Profile();
    return profile && profile->Level ? *profile->Level : 0;
}

} // namespace

namespace event_windows {

// Counts the stages reached plus the fraction of the way to the next, so the requirements must be
// in ascending order. With {10, 30, 60} and an amount of 20 the first stage gives 1, the second
// (20 - 10) / (30 - 10) = 0.5, and the result is 1.5. An amount past the last requirement gives
// the number of stages.
float StageProgress(const std::vector<float>& requirements, float amount) {
    float sum = 0.f;
    float previous = 0.f;
    for (float requirement : requirements) {
        if (amount >= requirement) {
            sum += 1.f;
            previous = requirement;
            continue;
        }
        // The check keeps a zero gap out of the division. Later stages cannot add anything once
        // one is unfinished, so the loop ends here.
        if (requirement > previous) sum += (amount - previous) / (requirement - previous);
        break;
    }
    return sum;
}

// The second reward is the main one when there are several, a lone reward is its own main one, and
// an empty list has none.
std::optional<std::size_t> MainRewardIndex(std::size_t rewardCount) {
    if (rewardCount == 0) return std::nullopt;
    return rewardCount > 1 ? 1 : 0;
}

// Raises 0 up to just under 1 to 1, so 0.4 left reads as 1. Negative values pass unchanged because
// RatingTab::UpdateView hides the label on them.
float ItemsToGoShown(float itemsToGo) { return itemsToGo >= 0 && itemsToGo < 1 ? 1.f : itemsToGo; }

// At most two decimals, without trailing zeros: 2.5 goes from "2.50" to "2.5", and 3 from "3.00"
// through "3." to "3". Zeros of the whole part survive, since stripping stops at the point: 1200
// stays "1200".
std::string ShortDecimal(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.001 rounds to negative zero and prints as "-0.00", which the
    // stripping leaves as "-0".
    return text == "-0" ? "0" : text;
}

} // namespace event_windows

// --- EventWindowBase ----------------------------------------------------------------------

EventsController* EventWindowBase::Events() { return event_views::Controller(); }

ServerUser* EventWindowBase::Profile() { return Game::Instance() ? Game::ServerUser() : nullptr; }

// Derived windows call this first from their own Initialize. The subscription lives in _finished
// and ends in OnDestroy, so a derived OnDestroy must call the base one.
void EventWindowBase::Initialize() {
    if (EventTimersView* timers = _eventTimersView.Get()) timers->Initialize();
    if (EventsController* events = Events()) {
        engine::Handle<EventWindowBase> self(this);
        _finished = events->OnEventFinished().Subscribe([self](const foundation::Unit&) {
            if (EventWindowBase* w = self.Get()) w->HandleEventFinishing();
        });
    }
}

void EventWindowBase::OnDestroy() {
    AbstractWindow::OnDestroy();
    _finished.Dispose();
}

// --- ZodUzEdevaEventWindow ----------------------------------------------------------------

ZodUzEdevaEventWindow* ZodUzEdevaEventWindow::Instance() { return EventWindowInstance().Get(); }

// Returns null when the window is already open, not the open window, so a null result does not
// mean that nothing is on screen. The handle is stored before Initialize runs, so Instance()
// already answers during the setup.
ZodUzEdevaEventWindow* ZodUzEdevaEventWindow::Of() {
    if (Instance()) return nullptr;
    WindowsController* stack = Stack();
    ZodUzEdevaEventWindow* window =
        stack ? stack->ScreenChange<ZodUzEdevaEventWindow>(true, [](ZodUzEdevaEventWindow& w) {
            EventWindowInstance() = engine::Handle<ZodUzEdevaEventWindow>(&w);
            w.Initialize();
        })
              : nullptr;
    return window;
}

void ZodUzEdevaEventWindow::Initialize() {
    EventWindowBase::Initialize();
    // From here the window is meant to leave through its two buttons; CloseByButton sets the flag
    // back.
    CanClose.SetValue(false);
    engine::Handle<ZodUzEdevaEventWindow> self(this);
    if (ButtonText* b = _continueButton.Get()) {
        b->SetText(Game::Localize("continue"));
        b->SetOnClick([self] {
            if (ZodUzEdevaEventWindow* w = self.Get()) w->ShowEventTarget();
        });
    }
    if (ButtonText* b = _iSeeButton.Get()) {
        b->SetText(Game::Localize("i_see"));
        b->SetOnClick([self] {
            if (ZodUzEdevaEventWindow* w = self.Get()) w->CloseByButton();
        });
    }
    EventsController* events = Events();
    // The level is written once here; UpdateView only shows or hides the label and never rewrites
    // its text.
    if (Label* level = _levelLabel.Get(); level && events && events->CurrentEvent)
        level->Localize({std::to_string(events->CurrentEvent->MinLevel)});
    if (events)
        _tick = events->OnEventTimerTick().Subscribe([self](const std::int64_t&) {
            if (ZodUzEdevaEventWindow* w = self.Get()) w->UpdateView();
        });
    UpdateView();
}

// Runs on opening and on each timer tick, so the window changes over by itself when the event
// starts. With MinLevel 10, a level 8 player sees the level label, while a level 10 player sees
// the timer until the start time has passed. Without an event both labels are hidden and the
// "i_see" button remains. The button choice depends only on whether the event is active, not on
// the level.
void ZodUzEdevaEventWindow::UpdateView() {
    EventsController* events = Events();
    const std::optional<EventSchedule> current = events ? events->CurrentEvent : std::nullopt;
    const std::int32_t level = ProfileLevel();
    const bool reaches = current && level >= current->MinLevel;
    const bool active = events && events->IsCurrentEventActive();
    SetShown(_timerLabel, reaches && current && !GameTime::IsTimePassed(current->StartTime));
    SetShown(_levelLabel, current && !reaches);
    SetShown(_continueButton, active);
    SetShown(_iSeeButton, !active);
}

void ZodUzEdevaEventWindow::CloseByButton() {
    // Initialize locked the window, so the lock has to be lifted before Close is called.
    CanClose.SetValue(true);
    Close();
}

// Closes first and then points at the event's unit on the map. Nothing after the close reads the
// window's own fields, so they may be gone by then. With no map, no unit data or no such unit on
// the map, the button just closes the window.
void ZodUzEdevaEventWindow::ShowEventTarget() {
    CloseByButton();
    EventsController* events = Events();
    MapBase* map = Game::Instance() ? Game::Instance()->CurrentMap.Value().get() : nullptr;
    const UnitData* unit = events ? events->GetEventUnitData() : nullptr;
    if (engine::Transform* target = map && unit ? map->GetUnitForTarget(*unit) : nullptr)
        map->ShowTarget(target, Game::Localize("target_detected"), 0);
}

void ZodUzEdevaEventWindow::OnDestroy() {
    // Clears the slot only while it still refers to this window, so a late destroy cannot wipe the
    // handle of a newer one.
    if (EventWindowInstance().Get() == this) EventWindowInstance() = {};
    _tick.Dispose();
    EventWindowBase::OnDestroy();
}

// --- ZodUzEdevaVaultWindow ----------------------------------------------------------------

ZodUzEdevaVaultWindow* ZodUzEdevaVaultWindow::Of() {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<ZodUzEdevaVaultWindow>(true, [](ZodUzEdevaVaultWindow& w) { w.Initialize(); })
                 : nullptr;
}

void ZodUzEdevaVaultWindow::Initialize() {
    EventWindowBase::Initialize();
    // Has to come before UpdateView, which takes its progress from the slider that is initialized
    // here.
    InitializeUi();
    UpdateView();
    if (EventsController* events = Events()) {
        engine::Handle<ZodUzEdevaVaultWindow> self(this);
        _opened = events->OnVaultOpened().Subscribe([self](const foundation::Unit&) {
            if (ZodUzEdevaVaultWindow* w = self.Get()) w->Redraw();
        });
    }
    ServerUser* profile = Profile();
    // The info panel opens by itself only until the profile's flag is set; after that the info
    // button brings it up. Without a profile it starts hidden.
    if (profile && !profile->EventVaultInfoShowed) {
        ShowInfoPanel();
        profile->EventVaultInfoShowed = true;
    } else {
        HideInfoPanel();
    }
}

void ZodUzEdevaVaultWindow::InitializeUi() {
    if (EventVaultSlider* slider = _progressSlider.Get()) slider->Initialize();
    engine::Handle<ZodUzEdevaVaultWindow> self(this);
    if (ButtonText* info = _infoButton.Get())
        info->SetOnClick([self] {
            if (ZodUzEdevaVaultWindow* w = self.Get()) w->ShowInfoPanel();
        });
    if (BasicButton* hide = _hideInfoButton.Get())
        hide->SetOnClick([self] {
            if (ZodUzEdevaVaultWindow* w = self.Get()) w->HideInfoPanel();
        });
    if (BasicToggle* purchase = _purchaseButton.Get())
        purchase->SetOnClick([self] {
            if (ZodUzEdevaVaultWindow* w = self.Get()) w->Purchase();
        });
}

// Two separate thresholds are at work: NeedCount turns the purchase toggle on, Capacity switches
// to the full state. With a NeedCount of 100 and a Capacity of 300, progress 40 shows 60 still
// missing and the toggle off, 120 hides the missing amount and turns it on, and 300 shows the full
// state as well. Without vault data the view stays as it was.
void ZodUzEdevaVaultWindow::UpdateView() {
    EventsController* events = Events();
    const PBEventLevel* level = events ? events->GetCurrentEventVaultData() : nullptr;
    if (!level) return;
    if (Label* exchange = _exchangeLabel.Get())
        exchange->Localize({events->GetEventItemKey(), event_windows::ShortDecimal(level->ExchangeRate)});
    // The slider's own value comes first so that the texts agree with the bar; the controller's
    // amount serves a layout without a slider.
    const float progress = _progressSlider.Get() ? _progressSlider.Get()->Progress() : events->GetVaultItemsAmount();
    const float remaining = level->NeedCount - progress;
    if (Label* info = _infoLabel.Get()) {
        SetShown(&info->GetGameObject(), remaining > 0);
        if (remaining > 0) info->Localize({TextFormatting::ToKiloFormat(remaining)});
    }
    UserData* user = UserData::Current();
    // Looked up by the vault level's Pos and then kept, also across repeated calls. Redraw must
    // clear it before another level's item can appear.
    if (!_userBankItem && user && user->Bank()) _userBankItem = user->Bank()->GetById(level->Pos);
    if (BasicToggle* purchase = _purchaseButton.Get()) {
        purchase->SetIsOn(remaining <= 0);
        if (_userBankItem) purchase->SetText(_userBankItem->Label());
    }
    if (_userBankItem)
        if (std::optional<ItemCount> item = _userBankItem->BuyItemCount())
            for (const auto& handle : _additionalRewardViews)
                if (ItemCountView* view = handle.Get()) view->SetItemCount(*item);
    SetShown(_defaultState, progress < level->Capacity);
    SetShown(_fullState, progress >= level->Capacity);
}

void ZodUzEdevaVaultWindow::ShowInfoPanel() { SetShown(_infoPanel, true); }

void ZodUzEdevaVaultWindow::HideInfoPanel() { SetShown(_infoPanel, false); }

// The toggle's on state doubles as the permission to buy: UpdateView sets it once nothing is
// missing, and a click in the off state does nothing. The bank item must have been found by then
// too.
void ZodUzEdevaVaultWindow::Purchase() {
    BasicToggle* purchase = _purchaseButton.Get();
    UserData* user = UserData::Current();
    if (!purchase || !purchase->IsOn() || !_userBankItem || !user || !user->Bank()) return;
    user->Bank()->Buy(_userBankItem, std::make_shared<ShopMetaPayment>(_userBankItem, true));
}

// An opened vault can move on to another level, so the cached bank item is dropped first. The
// slider is refreshed before UpdateView because the progress is read from it.
void ZodUzEdevaVaultWindow::Redraw() {
    _userBankItem = nullptr;
    if (EventVaultSlider* slider = _progressSlider.Get()) slider->UpdateView();
    UpdateView();
}

void ZodUzEdevaVaultWindow::OnDestroy() {
    _opened.Dispose();
    EventWindowBase::OnDestroy();
}

// --- EventRewardsWindow -------------------------------------------------------------------

EventRewardsWindow* EventRewardsWindow::Instance() { return RewardsWindowInstance().Get(); }

void EventRewardsWindow::Initialize(const std::vector<ItemCount>& rewards, bool isFinished,
                                    std::function<void()> onCollect) {
    // Stays locked until ClaimRewards, so the collect callbacks are not skipped by an ordinary
    // close.
    CanClose.SetValue(false);
    AddOnCollect(std::move(onCollect));
    SetShown(_rewardState, !isFinished);
    SetShown(_finishedState, isFinished);
    engine::Handle<EventRewardsWindow> self(this);
    if (ButtonText* collect = _collectButton.Get()) {
        collect->SetText(Game::Localize("collect"));
        collect->SetOnClick([self] {
            if (EventRewardsWindow* w = self.Get()) w->ClaimRewards();
        });
    }
    UpdateRewards(rewards);
}

void EventRewardsWindow::AddOnCollect(std::function<void()> onCollect) {
    // Empty functions are left out here because calling one in ClaimRewards would throw
    // std::bad_function_call.
    if (onCollect) _onCollect.push_back(std::move(onCollect));
}

// Adds to what is shown instead of replacing it, so it can be called again on an open window. An
// item that already has a view gets its count raised: 5 shown and 3 more make 8. Other items get a
// new copy of the template.
void EventRewardsWindow::UpdateRewards(const std::vector<ItemCount>& rewards) {
    ItemCountView* tmpl = _rewardTemplate.Get();
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    // Active while it is being copied, so that the copies start active, and hidden again after the
    // loop.
    object.SetActive(true);
    engine::GameObject* parent = _rewardsContainer.Get() ? _rewardsContainer.Get() : object.Parent();
    for (const ItemCount& reward : rewards) {
        const Item* item = ItemOf(reward.ItemId);
        ItemCountView* view = nullptr;
        for (const auto& handle : _rewardViews)
            if (ItemCountView* v = handle.Get(); v && v->Item() && v->Item()->Id == reward.ItemId) view = v;
        const float before = view ? view->Count() : 0.f;
        if (!view) {
            engine::GameObject& copy = object.GetEngine().Instantiate(object, parent);
            view = copy.GetComponent<ItemCountView>();
            if (!view) continue;
            _rewardViews.emplace_back(view);
        }
        std::string code = item ? item->ModelId : std::string();
        // The parameter is unsigned char because std::tolower is undefined for negative char
        // values. An unknown item leaves the code empty, and the view keeps the style it has.
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
        if (code.find("percent") != std::string::npos) view->CountStyle = ItemCountView::ItemCountStyle::PERCENT;
        view->SetItemCount(ItemCount(reward.ItemId, before + reward.Count));
        SetShown(&view->GetGameObject(), true);
    }
    object.SetActive(false);
}

// The callbacks are moved to a local list before the close, so the loop needs neither the window
// nor its members. They run after Close, in the order they were added, and a callback that asks
// for new rewards cannot alter the list being walked.
void EventRewardsWindow::ClaimRewards() {
    CanClose.SetValue(true);
    std::vector<std::function<void()>> callbacks = std::move(_onCollect);
    _onCollect.clear();
    Close();
    for (const auto& callback : callbacks) callback();
}

void EventRewardsWindow::OnDestroy() {
    if (RewardsWindowInstance().Get() == this) RewardsWindowInstance() = {};
    AbstractWindow::OnDestroy();
}

EventRewardsWindow* ZodUzEdevaEventRewardsWindow::Of(const std::vector<ItemCount>& rewards, bool isFinished,
                                                     std::function<void()> onCollect) {
    // An open window takes in the new callback and rewards, and one claim then settles them all.
    // The isFinished argument counts only for a newly opened window; an open one keeps its state.
    if (EventRewardsWindow* open = EventRewardsWindow::Instance()) {
        open->AddOnCollect(std::move(onCollect));
        open->UpdateRewards(rewards);
        return open;
    }
    WindowsController* stack = Stack();
    if (!stack) return nullptr;
    return stack->ScreenChange<ZodUzEdevaEventRewardsWindow>(
        false,
        [&](ZodUzEdevaEventRewardsWindow& w) {
            RewardsWindowInstance() = engine::Handle<EventRewardsWindow>(&w);
            w.Initialize(rewards, isFinished, std::move(onCollect));
        },
        true);
}

// --- EventStageView -----------------------------------------------------------------------

float EventStageView::Requirement() const {
    // Only the first counter decides the stage's requirement; -1 stands for no counter or one that
    // is gone.
    if (_eventItemCounters.empty()) return -1.f;
    const EventItemCounter* counter = _eventItemCounters.front().Get();
    return counter ? counter->Requirement() : -1.f;
}

void EventStageView::Initialize(const EventStage& stage, std::int32_t stageIndex) {
    // Keeps a pointer, not a copy, so the stage data has to outlive this view.
    _eventStage = &stage;
    _stageIndex = stageIndex;
    const std::optional<std::size_t> main = event_windows::MainRewardIndex(stage.Reward.size());
    if (ItemCountView* view = _itemCountView.Get(); view && main) view->SetItemCount(stage.Reward[*main]);
    // These views show the first reward, while _itemCountView and the description use the main
    // one, which is the second if there are several.
    if (!stage.Reward.empty())
        for (const auto& handle : _rewardCountViews)
            if (ItemCountView* view = handle.Get()) view->SetItemCount(stage.Reward.front());
    for (const auto& handle : _eventItemCounters)
        if (EventItemCounter* counter = handle.Get()) counter->Initialize(stageIndex);
    // SetView hides only the view it showed last, so all three have to start hidden.
    SetShown(_uncompletedView, false);
    SetShown(_completedView, false);
    SetShown(_unavailableView, false);
    if (engine::ui::Text* description = _descriptionLabel.Get(); description && main) {
        const ItemCount& reward = stage.Reward[*main];
        const Item* item = ItemOf(reward.ItemId);
        const std::vector<std::string> params{event_windows::ShortDecimal(reward.Count)};
        description->SetText(item ? item->GetDescription(event_views::GameTexts(), params) : std::string());
    }
    SetShown(&GetGameObject(), true);
    if (EventsController* events = event_views::Controller()) {
        engine::Handle<EventStageView> self(this);
        _rewarded = events->OnStageRewardReceived().Subscribe([self](const foundation::Unit&) {
            if (EventStageView* v = self.Get()) v->UpdateViews();
        });
    }
    UpdateViews();
}

// Stages before the profile's current one are completed; the controller decides about the rest.
// With CurrentEventStage 2, stages 0 and 1 are completed, and stage 2 is uncompleted or
// unavailable. Without a profile the current stage is 0 and none counts as completed.
void EventStageView::UpdateViews() {
    EventsController* events = event_views::Controller();
    ServerUser* profile = EventWindowBase::Profile();
    const std::int32_t current = profile ? profile->CurrentEventStage : 0;
    if (_stageIndex < current) SetView(_completedView);
    else if (events && events->IsEventStageAvailable(_stageIndex)) SetView(_uncompletedView);
    else SetView(_unavailableView);
}

void EventStageView::SetView(const engine::Handle<engine::GameObject>& view) {
    // Hiding before showing matters when the same view is set again: it ends up shown.
    SetShown(_currentView, false);
    _currentView = view;
    SetShown(_currentView, true);
}

void EventStageView::OnDestroy() {
    _rewarded.Dispose();
    engine::Component::OnDestroy();
}

// --- EventTab -----------------------------------------------------------------------------

void EventTab::Initialize() {
    engine::Handle<EventTab> self(this);
    if (ButtonText* claim = _claimButton.Get()) {
        claim->SetText(Game::Localize("claim"));
        claim->SetOnClick([self] {
            if (EventTab* tab = self.Get()) tab->ClaimRewards();
        });
    }
    EventsController* events = event_views::Controller();
    const StaticEvent* data = events ? events->GetEventData(1) : nullptr;
    if (EventStageView* tmpl = _stageTemplate.Get()) {
        engine::GameObject& object = tmpl->GetGameObject();
        // The template is active only while the copies are made. Each copy lands beside the
        // template if no stages root is set.
        object.SetActive(true);
        engine::GameObject* parent = _eventStagesRoot.Get() ? _eventStagesRoot.Get() : object.Parent();
        if (data)
            for (std::size_t i = 0; i < data->Stages.size(); ++i) {
                engine::GameObject& copy = object.GetEngine().Instantiate(object, parent);
                if (auto* view = copy.GetComponent<EventStageView>()) {
                    // The stage's place in the list, whatever else its parent holds.
                    view->Initialize(data->Stages[i], static_cast<std::int32_t>(i));
                    _eventStageViews.emplace_back(view);
                }
            }
        object.SetActive(false);
    }
    InitializeStates();
    // Comes last because it reads the requirements from the stage views built above.
    UpdateProgressSlider();
}

void EventTab::InitializeStates() {
    EventsController* events = event_views::Controller();
    const bool unclaimed = events && events->HasUnclaimedRewards();
    SetShown(_rewardsState, unclaimed);
    SetShown(_defaultState, !unclaimed);
}

// The slider's maximum is the number of stages, so each takes an equal share of the bar whatever
// its requirement: a progress of 1.5 with 4 stages fills 37.5 percent. OnEnable may call this
// before Initialize has built any stage, and then nothing changes.
void EventTab::UpdateProgressSlider() {
    if (_eventStageViews.empty()) return;
    EventsController* events = event_views::Controller();
    std::vector<float> requirements;
    for (const auto& handle : _eventStageViews)
        if (EventStageView* view = handle.Get()) requirements.push_back(view->Requirement());
    const float amount = events ? events->GetEventItemsAmount(-1) : 0.f;
    if (engine::ui::Slider* slider = _progressSlider.Get()) {
        slider->SetMaxValue(static_cast<float>(_eventStageViews.size()));
        slider->SetValue(event_windows::StageProgress(requirements, amount));
    }
}

void EventTab::ClaimRewards() {
    EventsController* events = event_views::Controller();
    if (events && events->CurrentEvent) {
        // A copy, so the schedule passed on stays the same even if CurrentEvent changes during the
        // call.
        const EventSchedule current = *events->CurrentEvent;
        events->TryShowRewardsWindow(current, false);
    }
    SetShown(_defaultState, true);
    SetShown(_rewardsState, false);
}

void EventTab::OnEnable() {
    EventsController* events = event_views::Controller();
    if (!events) return;
    engine::Handle<EventTab> self(this);
    // Dropped before subscribing again, so repeated enabling leaves one subscription. The update
    // at the end catches up on items received while the tab was disabled.
    _received.Dispose();
    _received = events->OnEventItemReceived().Subscribe([self](const float&) {
        if (EventTab* tab = self.Get()) tab->UpdateProgressSlider();
    });
    UpdateProgressSlider();
}

void EventTab::OnDisable() { _received.Dispose(); }

// --- RankView -----------------------------------------------------------------------------

void RankView::Initialize(const EventLeaderboardStage& stage) {
    // Set before anything else because the sprite and icon checks below read it. Only the address
    // is kept, so the stage must outlive the view.
    _stage = &stage;
    SetShown(&GetGameObject(), true);
    for (std::size_t i = 0; i < _rewardViews.size(); ++i) {
        ItemCountView* view = _rewardViews[i].Get();
        if (!view) continue;
        // Hidden first and shown only if there is a reward for the place: with 3 views and 2
        // rewards the third stays hidden.
        SetShown(&view->GetGameObject(), false);
        if (i < stage.Reward.size()) {
            view->SetItemCount(stage.Reward[i]);
            SetShown(&view->GetGameObject(), true);
        }
    }
    const std::string sprite = GetRatingSprite();
    if (engine::ui::Image* image = _ratingImage.Get(); image && !sprite.empty())
        IconPlacer::LoadFromAssets(image, sprite, true, true, true);
    if (Label* label = _ratingLabel.Get())
        label->Localize({TextFormatting::ToKiloFormat(stage.From), TextFormatting::ToKiloFormat(stage.To)});
    // Icon and range label exclude each other: the top three stages show the icon, later ones the
    // label.
    SetShown(_ratingImage, IsRatingIconAvailable());
    SetShown(_ratingLabel, !IsRatingIconAvailable());
}

// From counts places from zero, so 0, 1 and 2 are the first three. Any other stage gives an empty
// name, for which Initialize loads no image.
std::string RankView::GetRatingSprite() const {
    if (!_stage) return {};
    if (_stage->From == 0) return _firstPlaceSprite;
    if (_stage->From == 1) return _secondPlaceSprite;
    if (_stage->From == 2) return _thirdPlaceSprite;
    return {};
}

bool RankView::IsRatingIconAvailable() const { return _stage && _stage->From <= 2; }

// --- RatingTab ----------------------------------------------------------------------------

void RatingTab::Initialize() {
    RankView* tmpl = _rankTemplate.Get();
    if (!tmpl || !Game::Static().HasTables()) return;
    engine::GameObject& object = tmpl->GetGameObject();
    // Unlike in EventTab the template is hidden before the copying, and RankView::Initialize shows
    // each copy.
    object.SetActive(false);
    engine::GameObject* parent = _rankViewsContainer.Get() ? _rankViewsContainer.Get() : object.Parent();
    for (const auto& [id, stage] : Game::Static().EventLeaderboard().All()) {
        engine::GameObject& copy = object.GetEngine().Instantiate(object, parent);
        if (auto* view = copy.GetComponent<RankView>()) {
            view->Initialize(stage);
            _rankViews.emplace_back(view);
        }
    }
}

void RatingTab::UpdateView() {
    EventsController* events = event_views::Controller();
    if (!events) return;
    if (Label* place = _currentPlaceLabel.Get()) place->Localize({events->GetCurrentPlaceString()});
    const EventLeaderboardStage* stage = events->GetCurrentRatingStage();
    const float toGo = event_windows::ItemsToGoShown(events->GetItemsToNextRatingStage());
    if (stage) {
        if (Label* current = _currentStageLabel.Get()) {
            // The top three show a single place, not a range. From counts from zero, hence the +
            // 1, and the text is cut at its first dash: "1-5" becomes "1". Without a dash, find
            // gives npos and substr keeps the whole text.
            if (events->Place() <= 2) {
                const std::string text = Game::Localize("event_place", {TextFormatting::ToKiloFormat(stage->From + 1)});
                current->SetText(text.substr(0, text.find('-')));
            } else {
                current->Localize({TextFormatting::ToKiloFormat(stage->From), TextFormatting::ToKiloFormat(stage->To)});
            }
        }
        for (std::size_t i = 0; i < _rewardViews.size() && i < stage->Reward.size(); ++i)
            if (ItemCountView* view = _rewardViews[i].Get()) view->SetItemCount(stage->Reward[i]);
        if (Label* next = _nextStageLabel.Get())
            next->Localize({events->GetEventItemKey(), event_windows::ShortDecimal(toGo),
                            TextFormatting::ToKiloFormat(stage->From)});
    }
    SetShown(_currentProgressPanel, stage != nullptr);
    SetShown(_noProgressInfo, stage == nullptr);
    // A negative amount to go means there is no next stage text to show.
    SetShown(_nextStageLabel, stage != nullptr && toGo >= 0);
}

void RatingTab::OnEnable() {
    EventsController* events = event_views::Controller();
    if (!events) return;
    engine::Handle<RatingTab> self(this);
    // Both subscriptions are renewed together, since either new items or new rating data can
    // change the place and the amount to go.
    _received.Dispose();
    _rating.Dispose();
    _received = events->OnEventItemReceived().Subscribe([self](const float&) {
        if (RatingTab* tab = self.Get()) tab->UpdateView();
    });
    _rating = events->OnRatingDataUpdated().Subscribe([self](const foundation::Unit&) {
        if (RatingTab* tab = self.Get()) tab->UpdateView();
    });
    UpdateView();
}

void RatingTab::OnDisable() {
    _received.Dispose();
    _rating.Dispose();
}

// --- ZodUzEdevaProgressWindow -------------------------------------------------------------

ZodUzEdevaProgressWindow* ZodUzEdevaProgressWindow::Of() {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<ZodUzEdevaProgressWindow>(true,
                                                                 [](ZodUzEdevaProgressWindow& w) { w.Initialize(); })
                 : nullptr;
}

void ZodUzEdevaProgressWindow::Initialize() {
    EventWindowBase::Initialize();
    for (const auto& handle : _eventItemCounters)
        if (EventItemCounter* counter = handle.Get()) counter->Initialize(-1);
    // Both tabs are built before SetTab picks one, so switching later only shows and hides them.
    if (EventTab* tab = _eventTab.Get()) tab->Initialize();
    if (RatingTab* tab = _ratingTab.Get()) tab->Initialize();
    engine::Handle<ZodUzEdevaProgressWindow> self(this);
    if (BasicToggle* b = _eventButton.Get())
        b->SetOnClick([self] {
            if (ZodUzEdevaProgressWindow* w = self.Get()) w->SetTab(true);
        });
    if (BasicToggle* b = _ratingButton.Get())
        b->SetOnClick([self] {
            if (ZodUzEdevaProgressWindow* w = self.Get()) w->SetTab(false);
        });
    SetTab(true);
}

// Drives both toggles and both tabs from one flag, which keeps exactly one of each pair on.
// Clicking the tab that is already open changes nothing.
void ZodUzEdevaProgressWindow::SetTab(bool isEvent) {
    if (BasicToggle* b = _eventButton.Get()) b->SetIsOn(isEvent);
    if (BasicToggle* b = _ratingButton.Get()) b->SetIsOn(!isEvent);
    SetShown(_eventTab, isEvent);
    SetShown(_ratingTab, !isEvent);
}

// Has to run before these windows are opened, as the registry ties each name to its type. The
// rewards window is registered under its derived type, the one that Of asks the stack for.
void RegisterEventWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ZodUzEdevaEventWindow>("ZodUzEdevaEventWindow");
    ComponentRegistry::Register<ZodUzEdevaVaultWindow>("ZodUzEdevaVaultWindow");
    ComponentRegistry::Register<ZodUzEdevaEventRewardsWindow>("ZodUzEdevaEventRewardsWindow");
    ComponentRegistry::Register<ZodUzEdevaProgressWindow>("ZodUzEdevaProgressWindow");
    ComponentRegistry::Register<EventStageView>("EventStageView");
    ComponentRegistry::Register<EventTab>("EventTab");
    ComponentRegistry::Register<RatingTab>("RatingTab");
    ComponentRegistry::Register<RankView>("RankView");
}

} // namespace game
