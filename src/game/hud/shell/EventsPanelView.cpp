/*
 * Shows the current game event on the HUD: its state, timer, stage counter and vault.
 * EventsPanelView finds the EventView objects below it and initializes them; an EventView in turn
 * sets up its timer and vault views, hooks its buttons and subscribes to the EventsController.
 * From then on the controller drives the redraws: timer ticks update the timer and event views,
 * and received items update the vault views. The views read the controller anew at each update,
 * and since Controller() may return null, each use of it is checked. Subscriptions are dropped
 * when their view is disabled or destroyed.
 */
#include "game/hud/shell/EventsPanelView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/tables/Events.h"
#include "game/hud/WorldViews.h"
#include "game/net/records/ServerUser.h"
#include "game/player/EventsController.h"

namespace game {

namespace event_views {

EventsController* Controller() {
    // The cast also gives null when the game runs another implementation of the controller;
    // callers treat that like having no game.
    return Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr;
}

std::string GameTexts::Localize(std::string_view key, std::span<const std::string> args) const {
    return Game::Localize(std::string(key), std::vector<std::string>(args.begin(), args.end()));
}

std::string TimerText(const ILocalizer& texts, std::int64_t seconds) {
    // A time under a minute is raised by 60: 0 becomes 60 and 45 becomes 105, while 60 and above
    // pass unchanged. For non-negative input the formatter thus gets at least a full minute.
    const std::int64_t shown = seconds < 60 ? seconds + 60 : seconds;
    return TextFormatting::GetCharNumericTime(texts, static_cast<double>(shown), false, -1, false, false);
}

namespace {

std::int32_t PlayerLevel() {
    ServerUser* profile = Game::Instance() ? Game::ServerUser() : nullptr;
    // A missing profile or level reads as 0, which ChooseState treats like level 1.
    return profile && profile->Level ? *profile->Level : 0;
}

} // namespace

} // namespace event_views

using event_views::Controller;

// --- EventTimersView -------------------------------------------------------------------

void EventTimersView::Initialize() {
    EventsController* events = Controller();
    // The -1 hides the labels, as UpdateView takes negative seconds to mean that there is no time
    // to show.
    if (!events) return UpdateView(-1);
    engine::Handle<EventTimersView> self(this);
    // Ends the subscription of an earlier Initialize, and the direct update below fills the labels
    // without waiting for a tick.
    _tick.Dispose();
    _tick = events->OnEventTimerTick().Subscribe([self](const std::int64_t& seconds) {
        if (EventTimersView* view = self.Get()) view->UpdateView(seconds);
    });
    UpdateView(events->GetSecondsToNextEventStage());
}

void EventTimersView::UpdateView(std::int64_t seconds) {
    SetActive(seconds >= 0);
    // Negative seconds leave the text and slider as they were; 0 is still shown.
    if (seconds < 0) return;
    const std::string text = event_views::TimerText(event_views::GameTexts(), seconds);
    for (const auto& label : _labels) event_views::SetText(label, text);
    EventsController* events = Controller();
    if (engine::ui::Slider* slider = _slider.Get(); slider && events && events->CurrentEvent) {
        const auto duration = static_cast<float>(events->CurrentEvent->Duration());
        slider->SetMaxValue(duration);
        // The slider shows time passed, not time left: with a duration of 3600 and 900 seconds
        // left it is set to 2700.
        slider->SetValue(duration - static_cast<float>(seconds));
    }
}

void EventTimersView::SetActive(bool active) {
    // The state is compared first, so labels that are already right aren't switched again on every
    // tick.
    for (const auto& label : _labels)
        if (engine::ui::Text* t = label.Get(); t && t->GetGameObject().ActiveSelf() != active)
            t->GetGameObject().SetActive(active);
}

void EventTimersView::OnDestroy() {
    _tick.Dispose();
    engine::Component::OnDestroy();
}

// --- EventVaultSlider -------------------------------------------------------------------

float EventVaultSlider::Progress() const { return _slider.Get() ? _slider.Get()->Value() : 0.f; }

void EventVaultSlider::UpdateView() {
    EventsController* events = Controller();
    const bool current = events && events->CurrentEvent;
    if (GetGameObject().ActiveSelf() != current) GetGameObject().SetActive(current);
    if (!current) return;
    const PBEventLevel* level = events->GetCurrentEventVaultData();
    engine::ui::Slider* slider = _slider.Get();
    if (level && slider) {
        // The maximum goes in before the value, since a slider that limits its value to its range
        // would otherwise cut the amount at the old maximum.
        slider->SetMaxValue(level->Capacity);
        slider->SetValue(events->GetVaultItemsAmount());
    }
    // The amount is read back from the slider so that the item counts agree with the bar. Without
    // a slider the vault's own amount is used, and without level data as well it is 0.
    const float value = slider ? slider->Value() : (level ? events->GetVaultItemsAmount() : 0.f);
    const Item* item = events->GetEventItem(-1);
    for (const auto& handle : _itemCountViews)
        if (ItemCountView* view = handle.Get(); view && item) view->SetItemCount(ItemCount(item->Id, value));
    if (level) {
        event_views::SetText(_minAmountLabel, TextFormatting::ToKiloFormat(level->NeedCount));
        event_views::SetText(_maxAmountLabel, TextFormatting::ToKiloFormat(level->Capacity));
    }
    event_views::SetActive(_sliderAdditionalFill, value > 0);
}

void EventVaultSlider::OnEnable() {
    EventsController* events = Controller();
    if (!events) return;
    engine::Handle<EventVaultSlider> self(this);
    // Items that arrive while the slider is disabled raise no redraw, as OnDisable drops the
    // subscription; the direct update below catches up with them.
    _received.Dispose();
    _received = events->OnEventItemReceived().Subscribe([self](const float&) {
        if (EventVaultSlider* view = self.Get()) view->UpdateView();
    });
    UpdateView();
}

void EventVaultSlider::OnDisable() { _received.Dispose(); }

// --- EventVaultView ---------------------------------------------------------------------

void EventVaultView::Initialize() {
    // Starts switched off; EventView::UpdateView turns the object on again. EventView initializes
    // the vault before its own first update, so the button and slider are set up by then.
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
    engine::Handle<EventVaultView> self(this);
    if (ButtonText* button = _eventVaultButton.Get())
        button->SetOnClick([self] {
            if (EventVaultView* view = self.Get()) view->OpenEventVaultWindow();
        });
    if (EventVaultSlider* slider = _eventVaultSlider.Get()) slider->Initialize();
    UpdateView();
}

void EventVaultView::UpdateView() {
    EventsController* events = Controller();
    event_views::SetActive(_vaultNotification, events && events->IsVaultOpened());
}

void EventVaultView::OpenEventVaultWindow() {
    if (EventsController* events = Controller()) events->ShowEventVaultWindow(_eventType);
}

void EventVaultView::OnEnable() {
    EventsController* events = Controller();
    if (!events) return;
    engine::Handle<EventVaultView> self(this);
    _received.Dispose();
    _received = events->OnEventItemReceived().Subscribe([self](const float&) {
        if (EventVaultView* view = self.Get()) view->UpdateView();
    });
    UpdateView();
}

void EventVaultView::OnDisable() { _received.Dispose(); }

// --- EventView --------------------------------------------------------------------------

EventView::State EventView::ChooseState(bool eventActive, bool finished, std::int32_t playerLevel) {
    // The order sets the priority: a running event wins over a finished one, and the level matters
    // only when neither holds. Then level 2 gives Inactive and level 1 gives None.
    if (eventActive) return State::Active;
    if (finished) return State::Finished;
    if (playerLevel > 1) return State::Inactive;
    return State::None;
}

void EventView::Initialize() {
    if (GetGameObject().ChildCount() > 0) {
        // Child 0 is taken as the root to show and hide, so the order of the children in the scene
        // matters. It stays off until UpdateView decides.
        _root = engine::Handle<engine::GameObject>(GetGameObject().GetChild(0));
        event_views::SetActive(_root, false);
    }
    engine::Handle<EventView> self(this);
    if (ButtonText* b = _activeButton.Get())
        b->SetOnClick([self] {
            if (EventView* v = self.Get()) v->ShowEventProgressWindow();
        });
    if (ButtonText* b = _inactiveButton.Get())
        b->SetOnClick([self] {
            if (EventView* v = self.Get()) v->ShowEventWindow();
        });
    if (ButtonText* b = _finishedButton.Get())
        b->SetOnClick([self] {
            if (EventView* v = self.Get()) v->ShowRatingRewardsWindow();
        });
    if (EventTimersView* timers = _eventTimersView.Get()) timers->Initialize();
    if (EventVaultView* vault = _eventVaultView.Get()) vault->Initialize();
    if (EventsController* events = Controller()) {
        _finished.Dispose();
        _tick.Dispose();
        _finished = events->OnEventFinished().Subscribe([self](const foundation::Unit&) {
            if (EventView* v = self.Get()) v->HandleEventFinishing();
        });
        _tick = events->OnEventTimerTick().Subscribe([self](const std::int64_t&) {
            if (EventView* v = self.Get()) v->UpdateView();
        });
    }
    UpdateView();
}

void EventView::UpdateView() {
    EventsController* events = Controller();
    // A copy, so one and the same schedule is used throughout the update.
    const std::optional<EventSchedule> current = events ? events->CurrentEvent : std::nullopt;
    // The root shows from the event's ShowTime on, and also while _isFinished is set, even if the
    // controller has no current event by then.
    event_views::SetActive(_root, (current && GameTime::IsTimePassed(current->ShowTime)) || _isFinished);
    if (EventVaultView* vault = _eventVaultView.Get(); vault && !vault->GetGameObject().ActiveSelf())
        vault->GetGameObject().SetActive(true);
    event_views::SetText(_placeLabel, events ? events->GetCurrentPlaceString() : std::string());
    event_views::SetActive(_rewardsNotification, events && events->HasUnclaimedRewards());
    const std::int32_t level = event_views::PlayerLevel();
    SetState(ChooseState(events && events->IsCurrentEventActive(), _isFinished, level));
    if (current) {
        // The requirement label and the soon label with its timer exclude each other: with a
        // MinLevel of 5, level 4 switches on the requirement, level 5 the other two.
        if (Label* label = _levelRequirementLabel.Get()) {
            label->Localize({std::to_string(current->MinLevel)});
            if (label->GetGameObject().ActiveSelf() != (level < current->MinLevel))
                label->GetGameObject().SetActive(level < current->MinLevel);
        }
        event_views::SetActive(_soonLabel, level >= current->MinLevel);
        event_views::SetActive(_inactiveTimer, level >= current->MinLevel);
    }
    if (IsActive()) UpdateCounter();
}

void EventView::SetState(State state) {
    // The three objects are switched from the same value, so at most one is set active; None
    // switches them all off.
    _state = state;
    event_views::SetActive(_activeState, state == State::Active);
    event_views::SetActive(_inactiveState, state == State::Inactive);
    event_views::SetActive(_finishedState, state == State::Finished);
}

void EventView::UpdateCounter() {
    EventsController* events = Controller();
    engine::ui::Slider* slider = _slider.Get();
    if (!events || !slider) return;
    const float requirement = events->GetStageRequirements(-1);
    // A negative requirement means there is no amount to count towards, and the slider is hidden;
    // 0 still shows it.
    const bool shown = requirement >= 0;
    if (slider->GetGameObject().ActiveSelf() != shown) slider->GetGameObject().SetActive(shown);
    if (!shown) return;
    slider->SetMaxValue(requirement);
    slider->SetValue(events->GetEventItemsAmount(-1));
}

void EventView::ShowEventProgressWindow() {
    if (EventsController* events = Controller()) events->ShowEventProgressWindow(_eventType);
}

void EventView::ShowEventWindow() {
    if (EventsController* events = Controller()) events->ShowEventWindow(_eventType);
}

void EventView::ShowRatingRewardsWindow() {
    if (EventsController* events = Controller()) events->TryShowRatingRewardsWindow();
    // Without this reset the next tick would show the root again because of _isFinished. The root
    // is switched off here so that it doesn't stay until that tick.
    _isFinished = false;
    event_views::SetActive(_root, false);
}

void EventView::OnDestroy() {
    _finished.Dispose();
    _tick.Dispose();
    engine::Component::OnDestroy();
}

// --- EventsPanelView --------------------------------------------------------------------

void EventsPanelView::InitializeEventViews() {
    // Cleared first so that a repeated call doesn't list a view twice; EventView::Initialize
    // likewise drops its old subscriptions before making new ones.
    _eventViews.clear();
    for (EventView* view : GetGameObject().GetComponentsInChildren<EventView>(true)) {
        _eventViews.emplace_back(view);
        view->Initialize();
    }
}

void EventsPanelView::UpdateViews() {
    // Views destroyed since InitializeEventViews give a null handle and are skipped; views added
    // later are reached only after it runs again.
    for (const auto& handle : _eventViews)
        if (EventView* view = handle.Get()) view->UpdateView();
}

void RegisterEventHudComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EventsPanelView>("EventsPanelView");
    ComponentRegistry::Register<EventView>("EventView");
    ComponentRegistry::Register<EventTimersView>("EventTimersView");
    ComponentRegistry::Register<EventVaultView>("EventVaultView");
    ComponentRegistry::Register<EventVaultSlider>("EventVaultSlider");
}

} // namespace game
