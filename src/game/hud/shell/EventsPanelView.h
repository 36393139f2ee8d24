#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/core/util/ILocalizer.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/Label.h"
#include "game/ui/ViewHandles.h"

namespace game {

class EventsController;

namespace event_views {

/// The running game's timed-event controller; null without one.
EventsController* Controller();

/// The central object's texts (the keys themselves without it).
class GameTexts final : public ILocalizer {
public:
    std::string Localize(std::string_view key, std::span<const std::string> args = {}) const override;
    bool HasKey(std::string_view) const override { return true; }
};

/// The time to the event's next step in day, hour and minute words; the last minute reads
/// as one minute.
std::string TimerText(const ILocalizer& texts, std::int64_t seconds);

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) { views::SetShown(object, active); }
using views::SetText;

} // namespace event_views

/// The time to the event's next step, in every label; an optional slider fills over the
/// event's length.
class EventTimersView : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Text>> _labels;
    engine::Handle<engine::ui::Slider> _slider;

    static void Describe(auto& d) {
        d.Field("_labels", &EventTimersView::_labels);
        d.Field("_slider", &EventTimersView::_slider);
    }
    std::string_view TypeName() const override { return "EventTimersView"; }

    void Initialize();
    /// Labels hidden for a negative time.
    void UpdateView(std::int64_t seconds);
    void SetActive(bool active);

protected:
    void OnDestroy() override;

private:
    foundation::Disposable _tick;
};

/// The vault's fill: the vault amount against the level's capacity.
class EventVaultSlider : public engine::Component {
public:
    engine::Handle<engine::ui::Slider> _slider;
    std::vector<engine::Handle<ItemCountView>> _itemCountViews;
    engine::Handle<engine::ui::Text> _minAmountLabel, _maxAmountLabel;
    engine::Handle<engine::GameObject> _sliderAdditionalFill;

    static void Describe(auto& d) {
        d.Field("_slider", &EventVaultSlider::_slider);
        d.Field("_itemCountViews", &EventVaultSlider::_itemCountViews);
        d.Field("_minAmountLabel", &EventVaultSlider::_minAmountLabel);
        d.Field("_maxAmountLabel", &EventVaultSlider::_maxAmountLabel);
        d.Field("_sliderAdditionalFill", &EventVaultSlider::_sliderAdditionalFill);
    }
    std::string_view TypeName() const override { return "EventVaultSlider"; }

    void Initialize() { UpdateView(); }
    /// Hides itself without a current event.
    void UpdateView();
    float Progress() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    foundation::Disposable _received;
};

/// The vault's HUD entry: its fill, a mark once it can be opened, and the way to its window.
class EventVaultView : public engine::Component {
public:
    std::int32_t _eventType = 1;
    engine::Handle<ButtonText> _eventVaultButton;
    engine::Handle<EventVaultSlider> _eventVaultSlider;
    engine::Handle<engine::GameObject> _vaultNotification;

    static void Describe(auto& d) {
        d.Field("_eventType", &EventVaultView::_eventType);
        d.Field("_eventVaultButton", &EventVaultView::_eventVaultButton);
        d.Field("_eventVaultSlider", &EventVaultView::_eventVaultSlider);
        d.Field("_vaultNotification", &EventVaultView::_vaultNotification);
    }
    std::string_view TypeName() const override { return "EventVaultView"; }

    void Initialize();
    void UpdateView();
    void OpenEventVaultWindow();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    foundation::Disposable _received;
};

/// One event's HUD entry: active (progress and place), not yet active (level or time to
/// the start) or finished (rating rewards to collect).
class EventView : public engine::Component {
public:
    enum class State { None, Active, Inactive, Finished };

    std::int32_t _eventType = 1;
    engine::Handle<engine::GameObject> _activeState;
    engine::Handle<ButtonText> _activeButton;
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<engine::GameObject> _rewardsNotification;
    engine::Handle<engine::ui::Text> _placeLabel;
    engine::Handle<engine::GameObject> _inactiveState;
    engine::Handle<ButtonText> _inactiveButton;
    engine::Handle<engine::GameObject> _inactiveTimer;
    engine::Handle<Label> _levelRequirementLabel;
    engine::Handle<engine::GameObject> _soonLabel;
    engine::Handle<engine::GameObject> _finishedState;
    engine::Handle<ButtonText> _finishedButton;
    engine::Handle<EventTimersView> _eventTimersView;
    engine::Handle<EventVaultView> _eventVaultView;

    static void Describe(auto& d) {
        d.Field("_eventType", &EventView::_eventType);
        d.Field("_activeState", &EventView::_activeState);
        d.Field("_activeButton", &EventView::_activeButton);
        d.Field("_slider", &EventView::_slider);
        d.Field("_rewardsNotification", &EventView::_rewardsNotification);
        d.Field("_placeLabel", &EventView::_placeLabel);
        d.Field("_inactiveState", &EventView::_inactiveState);
        d.Field("_inactiveButton", &EventView::_inactiveButton);
        d.Field("_inactiveTimer", &EventView::_inactiveTimer);
        d.Field("_levelRequirementLabel", &EventView::_levelRequirementLabel);
        d.Field("_soonLabel", &EventView::_soonLabel);
        d.Field("_finishedState", &EventView::_finishedState);
        d.Field("_finishedButton", &EventView::_finishedButton);
        d.Field("_eventTimersView", &EventView::_eventTimersView);
        d.Field("_eventVaultView", &EventView::_eventVaultView);
    }
    std::string_view TypeName() const override { return "EventView"; }

    /// First match wins: active, finished, not yet active above level 1, else none.
    static State ChooseState(bool eventActive, bool finished, std::int32_t playerLevel);

    void Initialize();
    void UpdateView();
    void ShowEventProgressWindow();
    void ShowEventWindow();
    void ShowRatingRewardsWindow();
    void HandleEventFinishing() { _isFinished = true; }

    State CurrentState() const { return _state; }
    bool IsActive() const { return _state == State::Active; }
    bool IsFinished() const { return _isFinished; }
    engine::GameObject* Root() const { return _root.Get(); }

protected:
    void OnDestroy() override;

private:
    void SetState(State state);
    void UpdateCounter();

    engine::Handle<engine::GameObject> _root;
    bool _isFinished = false;
    State _state = State::None;
    foundation::Disposable _finished, _tick;
};

/// The HUD panel of the event views among its children (inactive ones too).
class EventsPanelView : public engine::Component {
public:
    std::string_view TypeName() const override { return "EventsPanelView"; }

    void InitializeEventViews();
    void UpdateViews();
    const std::vector<engine::Handle<EventView>>& Views() const { return _eventViews; }

protected:
    void Start() override { InitializeEventViews(); }

private:
    std::vector<engine::Handle<EventView>> _eventViews;
};

/// Registers the event HUD components for templates.
void RegisterEventHudComponents();

} // namespace game
