#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"

namespace game {

class ItemCountView;

/// The press and the release on an object, as events others can listen to.
class PointerRelay : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    engine::ui::UiEvent<> PointerDown;
    engine::ui::UiEvent<> PointerUp;
    void OnPointerDown(engine::ui::PointerEventData&) override { PointerDown.Invoke(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { PointerUp.Invoke(); }
    std::string_view TypeName() const override { return "PointerRelay"; }
};

/// A hint shown at an anchor while the pointer is held on a target image; it fades away
/// after the release (after `HideDelay`).
class SimpleMouseDownHint : public engine::Component {
public:
    static constexpr float TIME_HIDE = 0.35f;  // seconds
    static constexpr float TIME_SHOW = 0.35f;  // seconds

    static void Describe(auto& d) { d.Field("c", &SimpleMouseDownHint::c); }

    virtual float HideDelay() const { return 0.f; }
    void SetForTarget(engine::ui::Image* onMouseDown, engine::Transform* anchor, std::function<void()> onShowInit);
    void Show(engine::Transform* position, const std::function<void()>& initAction);
    void Hide(bool inst);
    void SetGroup(engine::ui::CanvasGroup* group) { c = engine::Handle<engine::ui::CanvasGroup>(group); }
    engine::ui::CanvasGroup* Group() const { return c.Get(); }
    bool HidePending() const { return _waitHidePromise.has_value() && _waitHidePromise->IsPending(); }

    std::string_view TypeName() const override { return "SimpleMouseDownHint"; }

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnStart() {}

private:
    void CancelPendingHide();
    void Fade(float to, bool deactivateAtEnd);

    engine::Handle<engine::ui::CanvasGroup> c;
    std::optional<foundation::Promise<void>> _waitHidePromise;
    foundation::Tween _waitTween;
    bool raycastDisabled = false;
    foundation::Tween alphaTween;
    struct RelayListeners {
        engine::Handle<PointerRelay> relay;
        engine::ui::UiEvent<>::ListenerId down = 0;
        engine::ui::UiEvent<>::ListenerId up = 0;
    };
    std::vector<RelayListeners> _relayListeners;
};

/// A pointer-held hint with a text.
class TextHint : public SimpleMouseDownHint {
public:
    static void Describe(auto& d) {
        SimpleMouseDownHint::Describe(d);
        d.Field("text_about", &TextHint::textAbout);
        d.Field("layout", &TextHint::layout);
    }

    float HideDelay() const override { return 0.4f; }
    void SetForTarget(engine::ui::Image* onMouseDown, engine::Transform* anchor, const std::string& txt);
    void SetText(const std::string& txt);
    void SetParts(engine::ui::Text* text, engine::ui::RectTransform* layoutRect) {
        textAbout = engine::Handle<engine::ui::Text>(text);
        layout = engine::Handle<engine::ui::RectTransform>(layoutRect);
    }

    std::string_view TypeName() const override { return "TextHint"; }

private:
    engine::Handle<engine::ui::Text> textAbout;
    engine::Handle<engine::ui::RectTransform> layout;
};

/// A popup hint with a pointer tip above or below; closes on a tap outside it or a wheel
/// scroll.
class SimpleHintView : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("top_pipka", &SimpleHintView::topPipka);
        d.Field("bot_pipka", &SimpleHintView::botPipka);
    }

    virtual int DELTA_OFFSET_Y() const { return 220; }
    virtual bool CloseOnAnyMouseDown() const { return false; }
    virtual void SetPosition(engine::Transform* toTransform);
    /// Below the middle of the world (y under 0) the tip goes to the bottom and the hint up.
    virtual void CheckFlip();
    virtual void Show();
    virtual void Hide();

    foundation::Promise<void> ClosePromise;
    bool IsShowed() const { return isShowed; }
    void SetTips(engine::ui::RectTransform* top, engine::ui::RectTransform* bot) {
        topPipka = engine::Handle<engine::ui::RectTransform>(top);
        botPipka = engine::Handle<engine::ui::RectTransform>(bot);
    }

    std::string_view TypeName() const override { return "SimpleHintView"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnAwake() {}

private:
    engine::Handle<engine::ui::RectTransform> topPipka;
    engine::Handle<engine::ui::RectTransform> botPipka;
    foundation::Tween _showTween;
    bool isShowed = false;
    std::vector<foundation::Disposable> _watches;
};

/// A title with a countdown text refreshed at a fixed interval until it ends.
class TimerTitlePanel : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("text_title", &TimerTitlePanel::textTitle);
        d.Field("text_timer", &TimerTitlePanel::textTimer);
    }

    engine::ui::UiEvent<> OnTimerEvent;

    void Init(const std::string& title, std::function<std::string()> timerText, std::function<bool()> timerEnded,
              std::function<void()> onEndedTimer, float checkIntervalSeconds);
    void SetTexts(engine::ui::Text* title, engine::ui::Text* timer) {
        textTitle = engine::Handle<engine::ui::Text>(title);
        textTimer = engine::Handle<engine::ui::Text>(timer);
    }

    std::string_view TypeName() const override { return "TimerTitlePanel"; }

protected:
    void OnDestroy() override { timerUpdate.Dispose(); }

private:
    engine::Handle<engine::ui::Text> textTitle;
    engine::Handle<engine::ui::Text> textTimer;
    foundation::Disposable timerUpdate;
};

/// Hides an input field's placeholder while the field is selected.
class PlaceholderHider : public engine::Component {
public:
    static void Describe(auto& d) { d.Field("input", &PlaceholderHider::input); }
    void SetInput(engine::ui::InputField* field) { input = engine::Handle<engine::ui::InputField>(field); }
    std::string_view TypeName() const override { return "PlaceholderHider"; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::InputField> input;
};

/// A panel that initialises once and refreshes whenever it is shown.
class DisplayPanel : public engine::Component {
public:
    void InitOnce();
    virtual void SetActive(bool active);
    bool Inited() const { return inited; }
    std::string_view TypeName() const override { return "DisplayPanel"; }

protected:
    virtual void OnInit() {}
    virtual void Refresh() {}

private:
    bool inited = false;
};

/// Runs an action every time its object becomes active.
class ActionOnEnableComponent : public engine::Component {
public:
    static ActionOnEnableComponent* SetupOnEnable(engine::GameObject* target,
                                                  std::function<void(engine::GameObject&)> action);
    void SetOnEnable(std::function<void(engine::GameObject&)> action) { onEnable = std::move(action); }
    engine::GameObject& Target() const { return GetGameObject(); }
    std::string_view TypeName() const override { return "ActionOnEnableComponent"; }

protected:
    void OnEnable() override {
        if (onEnable) onEnable(GetGameObject());
    }

private:
    std::function<void(engine::GameObject&)> onEnable;
};

/// Code access to the images and texts of a template.
class ResourcesGenericTemplate : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Image>> imgs;
    std::vector<engine::Handle<engine::ui::Text>> texts;
    std::string_view TypeName() const override { return "ResourcesGenericTemplate"; }
};

/// Code access to the texts and item views of a template.
class ResourcesGenericItemCountTemplate : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Text>> Texts;
    std::vector<engine::Handle<ItemCountView>> ItemCounts;
    std::string_view TypeName() const override { return "ResourcesGenericItemCountTemplate"; }
};

} // namespace game
