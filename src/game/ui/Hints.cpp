/*
 * Drives hints that follow a held press, popup hints that close on outside input, and a few small
 * panel helpers. A press reaches a held hint through a PointerRelay on the target image, which
 * calls Show, and the release leads to Hide, at once or after a cancellable wait. Popup hints
 * instead register input watchers in Awake and tell waiting callers about closing through
 * ClosePromise. Callbacks that can outlive their component hold handles and check them at each
 * call, so a destroyed object is skipped.
 */
#include "game/ui/Hints.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/util/ObservableUtils.h"
#include "game/ui/Util.h"

namespace game {

namespace {

// Rejection reason for a delayed hide that was called off; the Catch in SetForTarget swallows it,
// and the Then that would hide the hint does not run.
struct HideCancelled : std::runtime_error {
    HideCancelled() : std::runtime_error("hide cancelled") {}
};

ObservableUtils Watchers(engine::Engine& engine) {
    ObservableUtils::Context context;
    context.Input = &engine.GetInput();
    context.Pump = &foundation::FramePump::Default();
    Util::FeedPointerQuery(context);
    return ObservableUtils(context);
}

// The camera the rectangle's canvas is seen through; none for an overlay canvas.
const engine::ui::ICanvasCamera* EventCamera(const engine::ui::RectTransform& rect) {
    // The nearest canvas above the rectangle may be nested, so the render mode and camera are read
    // from its root.
    for (engine::GameObject* o = &rect.GetGameObject(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<engine::ui::Canvas>()) {
            engine::ui::Canvas& root = canvas->RootCanvas();
            return root.GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
        }
    }
    return nullptr;
}

} // namespace

// --- SimpleMouseDownHint ------------------------------------------------------------------

void SimpleMouseDownHint::Start() {
    Hide(true);
    OnStart();
}

// The relays sit on the target images and may outlive the hint, so its listeners are taken off
// here; a relay already destroyed yields null and is passed over.
void SimpleMouseDownHint::OnDestroy() {
    CancelPendingHide();
    if (alphaTween.IsActive()) alphaTween.Kill();
    for (const RelayListeners& l : _relayListeners) {
        if (PointerRelay* r = l.relay.Get()) {
            r->PointerDown.RemoveListener(l.down);
            r->PointerUp.RemoveListener(l.up);
        }
    }
    _relayListeners.clear();
}

// May be called for several images, each getting its own pair of listeners. The anchor is kept as
// a handle and read at press time, so the hint follows an anchor that has moved since; if it is
// gone, the hint stays where it was. A null image adds no listeners but still turns off raycasts.
void SimpleMouseDownHint::SetForTarget(engine::ui::Image* onMouseDown, engine::Transform* anchor,
                                       std::function<void()> onShowInit) {
    if (onMouseDown) {
        PointerRelay* relay = Util::GetOrAddComponent<PointerRelay>(&onMouseDown->GetGameObject());
        engine::Handle<SimpleMouseDownHint> self(this);
        engine::Handle<engine::Transform> anchorHandle(anchor);
        if (relay) {
            const auto down = relay->PointerDown.AddListener([self, anchorHandle, onShowInit] {
                if (SimpleMouseDownHint* hint = self.Get()) hint->Show(anchorHandle.Get(), onShowInit);
            });
            const auto up = relay->PointerUp.AddListener([self] {
                SimpleMouseDownHint* hint = self.Get();
                if (!hint) return;
                if (hint->HideDelay() == 0.f) {
                    hint->Hide(false);
                    return;
                }
                // Drops the wait of an earlier release first, so at most one delayed hide is
                // pending.
                hint->CancelPendingHide();
                foundation::Promise<void> wait;
                hint->_waitHidePromise = wait;
                hint->_waitTween = foundation::TweenEngine::Default().DelayedCall(
                    hint->HideDelay(), [wait]() mutable {
                        if (wait.IsPending()) wait.Resolve();
                    },
                    false);
                hint->_waitTween.SetLink(hint->GetGameObject().Lifetime());
                wait.Then([self] {
                    if (SimpleMouseDownHint* h = self.Get()) h->Hide(false);
                }).Catch([](const std::exception_ptr&) {});
            });
            _relayListeners.push_back({engine::Handle<PointerRelay>(relay), down, up});
        }
    }
    // Done once per hint, so images and texts added to it after the first call keep their own
    // raycast setting.
    if (!raycastDisabled) {
        raycastDisabled = true;
        // The hint must never take the press away from its target.
        for (auto* image : GetGameObject().GetComponentsInChildren<engine::ui::Image>(true))
            image->SetRaycastTarget(false);
        for (auto* text : GetGameObject().GetComponentsInChildren<engine::ui::Text>(true))
            text->SetRaycastTarget(false);
    }
}

// Stops the delay before rejecting its promise, then forgets both. Does nothing harmful when no
// hide is pending, so Show, Hide and OnDestroy call it without checking.
void SimpleMouseDownHint::CancelPendingHide() {
    if (_waitTween.IsActive()) _waitTween.Kill();
    if (_waitHidePromise && _waitHidePromise->IsPending()) _waitHidePromise->Reject(HideCancelled());
    _waitHidePromise.reset();
}

void SimpleMouseDownHint::Show(engine::Transform* position, const std::function<void()>& initAction) {
    if (position) GetTransform().SetPosition(position->Position());
    if (alphaTween.IsActive()) alphaTween.Kill();
    // Cleared before activation, so the hint does not flash at the alpha an interrupted fade left
    // behind.
    if (engine::ui::CanvasGroup* group = c.Get()) group->SetAlpha(0.f);
    GetGameObject().SetActive(true);
    Fade(1.f, false);
    if (initAction) initAction();
    // Without this a quick second press would lose its hint: with TextHint's 0.4 s delay, a
    // release at 0.2 s plans a hide for 0.6 s, which would close the hint shown by a press at 0.5
    // s.
    CancelPendingHide();
}

void SimpleMouseDownHint::Hide(bool inst) {
    // A running fade-in would go on writing the same alpha, so it ends before the new state is
    // set.
    if (alphaTween.IsActive()) alphaTween.Kill();
    CancelPendingHide();
    if (inst) {
        if (engine::ui::CanvasGroup* group = c.Get()) group->SetAlpha(0.f);
        GetGameObject().SetActive(false);
        return;
    }
    Fade(0.f, true);
}

// Fades from the current alpha, so a hide that interrupts a half-done show goes on from there.
// Without a group there is nothing to fade: a show is complete at once and a hide deactivates the
// object straight away. Callers kill the previous alphaTween first, since this overwrites it.
void SimpleMouseDownHint::Fade(float to, bool deactivateAtEnd) {
    engine::ui::CanvasGroup* group = c.Get();
    if (!group) {
        if (deactivateAtEnd) GetGameObject().SetActive(false);
        return;
    }
    engine::Handle<engine::ui::CanvasGroup> target(group);
    engine::Handle<SimpleMouseDownHint> self(this);
    alphaTween = foundation::TweenEngine::Default().To<float>(
        [target] {
            engine::ui::CanvasGroup* g = target.Get();
            return g ? g->Alpha() : 0.f;
        },
        [target](float a) {
            if (engine::ui::CanvasGroup* g = target.Get()) g->SetAlpha(a);
        },
        to, to > 0.f ? TIME_SHOW : TIME_HIDE);
    alphaTween.SetLink(group->GetGameObject().Lifetime());
    // Deactivation waits for the end of the fade, as an inactive object would not be drawn while
    // fading.
    if (deactivateAtEnd)
        alphaTween.OnComplete([self] {
            if (SimpleMouseDownHint* hint = self.Get()) hint->GetGameObject().SetActive(false);
        });
}

void TextHint::SetForTarget(engine::ui::Image* onMouseDown, engine::Transform* anchor, const std::string& txt) {
    engine::Handle<TextHint> self(this);
    // The text is set at each press rather than now, so targets sharing one hint each bring their
    // own.
    SimpleMouseDownHint::SetForTarget(onMouseDown, anchor, [self, txt] {
        if (TextHint* hint = self.Get()) hint->SetText(txt);
    });
}

void TextHint::SetText(const std::string& txt) {
    if (engine::ui::Text* text = textAbout.Get()) text->SetText(txt);
    // Rebuilt right away so that the layout fits the new text in the frame it appears.
    if (engine::ui::RectTransform* rect = layout.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// --- SimpleHintView -----------------------------------------------------------------------

void SimpleHintView::Awake() {
    ObservableUtils watchers = Watchers(GetEngine());
    engine::Handle<SimpleHintView> self(this);
    auto hide = [self] {
        if (SimpleHintView* view = self.Get()) view->Hide();
    };
    // Without a rectangle there is no inside or outside to test, and only the scroll watcher below
    // is registered.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform())) {
        engine::Handle<engine::ui::RectTransform> rectHandle(rect);
        PointerRect area{rect->Lifetime(), [rectHandle](glm::vec2 p) {
                             engine::ui::RectTransform* r = rectHandle.Get();
                             return r && engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*r, p, EventCamera(*r));
                         }};
        // Must come before the next watcher, which moves area away.
        if (CloseOnAnyMouseDown()) _watches.push_back(watchers.DoWhenMouseDown(area, hide));
        _watches.push_back(watchers.DoWhenClickedOutside(std::move(area), hide));
    }
    _watches.push_back(watchers.DoWhenMouseScroll(hide));
    OnAwake();
    // Show sets isShowed before it activates the object, so an Awake run by that activation does
    // not close the hint again.
    if (!isShowed) Hide();
}

void SimpleHintView::OnDestroy() {
    for (auto& w : _watches) w.Dispose();
    _watches.clear();
    if (_showTween.IsActive()) _showTween.Kill();
    // Whoever waits for the hint to close must not wait for ever.
    if (ClosePromise.IsPending()) ClosePromise.Resolve();
}

// Places the hint before CheckFlip, which picks the tip from the world position. A null transform
// leaves the hint in place but still runs the flip.
void SimpleHintView::SetPosition(engine::Transform* toTransform) {
    if (toTransform) GetTransform().SetPosition(toTransform->Position());
    CheckFlip();
}

void SimpleHintView::CheckFlip() {
    const bool below = GetTransform().Position().y < 0.f;
    if (engine::ui::RectTransform* bot = botPipka.Get()) bot->GetGameObject().SetActive(below);
    if (engine::ui::RectTransform* top = topPipka.Get()) top->GetGameObject().SetActive(!below);
    glm::vec3 local = GetTransform().LocalPosition();
    // The shift is added to the current local position, so every call moves the hint again; place
    // it afresh before each one. With the default 220, a hint at local y -300 and world y below 0
    // ends at -80; world y 0 or more moves it down.
    local.y += below ? static_cast<float>(DELTA_OFFSET_Y()) : -static_cast<float>(DELTA_OFFSET_Y());
    GetTransform().SetLocalPosition(local);
}

void SimpleHintView::Show() {
    isShowed = true;
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale(glm::vec3(0.f));
    if (_showTween.IsActive()) _showTween.Kill();
    _showTween = engine::DOScale(GetTransform(), glm::vec3(1.f), 0.1f);
    _showTween.SetEase(foundation::Ease::OutBack).SetLink(GetGameObject().Lifetime());
    // Resolves the promise of the previous showing before replacing it, so its waiters are
    // released. Callers who want to wait for this showing must read ClosePromise after Show
    // returns.
    if (ClosePromise.IsPending()) ClosePromise.Resolve();
    ClosePromise = foundation::Promise<void>();
}

// Closes without an animation. Calling it twice is harmless, as the promise is resolved only while
// pending.
void SimpleHintView::Hide() {
    isShowed = false;
    if (_showTween.IsActive()) _showTween.Kill();
    GetGameObject().SetActive(false);
    if (ClosePromise.IsPending()) ClosePromise.Resolve();
}

// --- small panels -------------------------------------------------------------------------

void TimerTitlePanel::Init(const std::string& title, std::function<std::string()> timerText,
                           std::function<bool()> timerEnded, std::function<void()> onEndedTimer,
                           float checkIntervalSeconds) {
    if (engine::ui::Text* t = textTitle.Get()) t->SetText(title);
    // Ends the countdown of an earlier Init, so that two do not write to the same texts.
    timerUpdate.Dispose();
    engine::Handle<TimerTitlePanel> self(this);
    // Shared because the subscription below keeps its own copy of tick, and both copies must see
    // the same flag.
    auto ended = std::make_shared<bool>(false);
    auto tick = [self, ended, timerText = std::move(timerText), timerEnded = std::move(timerEnded),
                 onEndedTimer = std::move(onEndedTimer)] {
        TimerTitlePanel* panel = self.Get();
        if (!panel || *ended) return;
        if (engine::ui::Text* t = panel->textTimer.Get(); t && timerText) t->SetText(timerText());
        panel->OnTimerEvent.Invoke();
        // With an empty timerEnded the ticking goes on until the panel is destroyed or Init runs
        // again.
        if (timerEnded && timerEnded()) {
            *ended = true;
            panel->timerUpdate.Dispose();
            if (onEndedTimer) onEndedTimer();
        }
    };
    // The first tick runs now, so the text does not stay stale for a whole interval. If the time
    // is already up, onEndedTimer has run and no subscription is made.
    tick();
    if (*ended) return;
    timerUpdate = foundation::FramePump::Default().Interval(checkIntervalSeconds).Subscribe([tick](const long long&) {
        tick();
    });
}

void PlaceholderHider::Awake() {
    // The field must be set before Awake; one given later through SetInput gets no listeners.
    engine::ui::InputField* field = input.Get();
    if (!field) return;
    engine::Handle<engine::ui::InputField> fieldHandle(field);
    field->OnSelected().AddListener([fieldHandle] {
        engine::ui::InputField* f = fieldHandle.Get();
        if (engine::ui::Graphic* placeholder = f ? f->Placeholder() : nullptr)
            placeholder->GetGameObject().SetActive(false);
    });
    field->OnDeselected().AddListener([fieldHandle] {
        engine::ui::InputField* f = fieldHandle.Get();
        // The placeholder returns only to an empty field, where it cannot cover typed text.
        if (engine::ui::Graphic* placeholder = f ? f->Placeholder() : nullptr; placeholder && f->GetText().empty())
            placeholder->GetGameObject().SetActive(true);
    });
}

void DisplayPanel::InitOnce() {
    if (inited) return;
    // Set before OnInit, so an InitOnce called from inside it returns at once.
    inited = true;
    OnInit();
}

// Does not call InitOnce, so whoever owns the panel initialises it. Refresh runs after activation,
// on every call with true, even if the panel was already active.
void DisplayPanel::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (active) Refresh();
}

// Reuses a component already on the target, so a second call replaces the earlier action instead
// of adding another. Returns null when no component could be had.
ActionOnEnableComponent* ActionOnEnableComponent::SetupOnEnable(engine::GameObject* target,
                                                                std::function<void(engine::GameObject&)> action) {
    ActionOnEnableComponent* component = Util::GetOrAddComponent<ActionOnEnableComponent>(target);
    if (component) component->SetOnEnable(std::move(action));
    return component;
}

} // namespace game
