/*
 * Turns pointer events into clicks, press animations and sounds, and adds two-tap confirmation,
 * fading in and out, drop particles and a rewarded-advert mode. Listeners go through onClick(),
 * which picks the engine button's event or the button's own. For two taps, the first click starts
 * a delayed call, and that tween being active is the only record that a second tap is awaited;
 * OnPointerDown, OnPointerUp and the click handler all read it. The scale animations work from
 * _baseScale, taken in Awake, so Awake must run before them.
 */
#include "game/ui/BasicButton.h"

#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/data/sound/SoundManager.h"
#include "game/ui/FloatingText.h"
#include "game/ui/UtilsVisual.h"

namespace game {

namespace {

// The nearest canvas group on the object or above it.
engine::ui::CanvasGroup* NearestGroup(engine::GameObject& object) {
    for (engine::GameObject* o = &object; o; o = o->Parent())
        if (auto* group = o->GetComponent<engine::ui::CanvasGroup>()) return group;
    return nullptr;
}

} // namespace

// The choice depends on _button, which Awake fills in. Add and remove listeners through this call
// and after Awake, since ids belong to the event that issued them.
BasicButton::Event& BasicButton::onClick() {
    if (engine::ui::Button* button = _button.Get()) return button->OnClick();
    return _onClick;
}

void BasicButton::Awake() {
    _button = GetGameObject().GetComponent<engine::ui::Button>();
    // The scale at this moment becomes the resting size that the scale animations are computed
    // from; later changes to the transform are not picked up.
    _baseScale = GetTransform().LocalScale();
    _group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    if (engine::ParticleSystem* effect = _effect.Get()) effect->GetGameObject().SetActive(false);
    if (engine::ParticleSystem* particles = _dropParticleSystem.Get()) {
        // OnItemDropArrival takes an active object to mean that the particles are already playing,
        // so they have to begin inactive.
        particles->GetGameObject().SetActive(false);
        particles->Stop();
    }
    OnAwake();
}

void BasicButton::OnDisable() { SetEffect(false); }

void BasicButton::OnDestroy() {
    if (_selectTween.IsActive()) _selectTween.Kill();
    if (_doubleClickTween.IsActive()) _doubleClickTween.Kill();
    if (_stopTimer.IsActive()) _stopTimer.Kill();
}

// Clears the whole event, including listeners added from elsewhere. The click setters call it
// first so that a new behaviour replaces the old one and does not run beside it.
void BasicButton::RemoveClickListeners() {
    onClick().RemoveAllListeners();
    // Its listener is gone already; the token only has to read as ended.
    _doubleClickSubscription.Dispose();
}

// An empty action just leaves the button without click listeners.
void BasicButton::SetOnClick(std::function<void()> action) {
    RemoveClickListeners();
    if (action) onClick().AddListener(std::move(action));
}

void BasicButton::SetOnDownCallback(std::function<void()> callback) {
    OnDownCallback.RemoveAllListeners();
    if (callback) OnDownCallback.AddListener(std::move(callback));
}

// The own flag guards the pointer handlers here and the engine button keeps its own, so both have
// to change together.
void BasicButton::SetTouchable(bool value) {
    _touchable = value;
    if (engine::ui::Button* button = _button.Get()) button->SetInteractable(value);
}

void BasicButton::SetLock(bool val, bool touchable) {
    // The touchability and look are applied even when the flag already matches: the
    // advert mode sets the plain flag alone, and a later lock must still take effect.
    Locked = val;
    // The touchable argument counts only while locking. SetLock(true, true) gives a button that
    // looks disabled but takes taps, SetLock(true, false) one that ignores them, and
    // SetLock(false, false) still yields !false, so it is touchable.
    SetTouchable(!val || touchable);
    Utils::SetEnabled(&GetGameObject(), !val, NeedAlphaOnDisabled, false);
}

// A custom callback replaces the default sound; the two are never played together.
void BasicButton::PlaySoundClick() {
    if (_soundClickCallback) {
        _soundClickCallback();
        return;
    }
    if (!Game::Instance()) return;
    if (SoundManager* sound = Game::Sound()) sound->PlayBasicButtonClick();
}

void BasicButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_touchable) return;
    _wasPointerDown = true;
    _wasPointerExit = false;
    OnDownCallback.Invoke();
    // Runs on the press of the second tap, before its release makes a click. The window it tests
    // was opened by the first click.
    if (_doubleClickTween.IsActive()) OnDoubleDownCallback.Invoke();
    if (NeedAnimateOnClick) OnPressAnimationStart();
}

void BasicButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (!_wasPointerDown) return;
    // Leaving undoes the squash and makes a release outside count as no click. Coming back through
    // OnPointerEnter clears the flag, so sliding out and in again can still click.
    _wasPointerExit = true;
    if (NeedAnimateOnClick) OnPressAnimationFinished();
}

void BasicButton::OnPointerEnter(engine::ui::PointerEventData&) {
    if (!_wasPointerDown) return;
    _wasPointerExit = false;
    if (NeedAnimateOnClick) OnPressAnimationStart();
}

// Decides between a click and a mere release. A release outside, under a non-interactable canvas
// group, on an untouchable button or at the end of a drag is no click; each of these paths has to
// undo the press animation itself.
void BasicButton::OnPointerUp(engine::ui::PointerEventData& data) {
    _wasPointerDown = false;
    if (_wasPointerExit) {
        _wasPointerExit = false;
        if (NeedAnimateOnClick) OnPressAnimationFinished();
        return;
    }
    if (engine::ui::CanvasGroup* group = NearestGroup(GetGameObject()); group && !group->Interactable()) {
        // No click, but the squash must not stay.
        if (NeedAnimateOnClick) OnPressAnimationFinished();
        return;
    }
    if (_touchable && !data.dragging) {
        if (NeedAnimateOnClick) {
            // The select animation ends on factors of 1, so it brings the button back to its
            // resting size as well.
            if (NeedAnimateOnUnPress) OnSelectAnimation();
            else OnPressAnimationFinished();
        }
        // A confirmation form's first click plays the sound itself; decided before the
        // click can open the window.
        const bool handlerSounds = !_doubleClickSubscription.IsDisposed() && !_doubleClickTween.IsActive();
        // With an engine button, listeners sit on that button's event, so the own event is raised
        // just for objects without one.
        if (!_button.Get()) _onClick.Invoke();
        if (!handlerSounds) PlaySoundClick();
        return;
    }
    if (NeedAnimateOnClick) OnPressAnimationFinished();
}

FloatingText* BasicButton::ShowFloating(const std::optional<std::string>& text) {
    return Utils::ShowFloatingText(&GetTransform(), text, false);
}

// While this delayed call is pending the next click counts as the second tap. When it runs out,
// the state is reset and the next click is a first tap again.
void BasicButton::OpenDoubleClickWindow() {
    engine::Handle<BasicButton> self(this);
    _doubleClickTween = foundation::TweenEngine::Default().DelayedCall(
        DOUBLE_CLICK_DELAY,
        [self] {
            if (BasicButton* b = self.Get()) b->ResetDoubleClick();
        },
        true);
    _doubleClickTween.SetLink(GetGameObject().Lifetime());
}

void BasicButton::ResetDoubleClick() {
    if (_doubleClickTween.IsActive()) _doubleClickTween.Kill();
    // An empty tween reads as inactive, which is the state for "no tap pending".
    _doubleClickTween = foundation::Tween{};
}

void BasicButton::SubscribeDoubleClick(DoubleForm form, std::function<void(FloatingText*)> onFirst,
                                       std::function<void()> onSecond, std::optional<std::string> text) {
    // Ends the previous subscription, so repeated calls do not stack handlers on one click.
    _doubleClickSubscription.Dispose();
    engine::Handle<BasicButton> self(this);
    _doubleClickSubscription = foundation::AddTo(
        RXBasicButtonExtension::OnClickAsObservable(*this).Subscribe([self, form, onFirst, onSecond,
                                                                      text](const foundation::Unit&) {
            BasicButton* b = self.Get();
            if (!b) return;
            // An inactive window means first tap. Four quick taps therefore run first, second,
            // first, second, because the second tap closes the window again.
            if (!b->_doubleClickTween.IsActive()) {
                b->PlaySoundClick();
                FloatingText* floating = nullptr;
                if (form == DoubleForm::C) floating = b->ShowFloating(std::nullopt);
                else
                    floating = b->ShowFloating(text ? text
                                                    : std::optional<std::string>(Game::Localize("second_tap_to_continue")));
                // Opened before onFirst runs, so that callback already finds the button waiting
                // for its second tap.
                b->OpenDoubleClickWindow();
                if (onFirst) onFirst(floating);
                return;
            }
            // Closed before the callbacks, so whatever they do meets a button that is back in its
            // first-tap state.
            b->ResetDoubleClick();
            // In this form the second tap's action has already run on pointer down through
            // OnDoubleDownCallback, so here it just closes the window.
            if (form == DoubleForm::C) return;
            if (onSecond) onSecond();
            b->OnDoubleClickButton.Invoke();
        }),
        GetGameObject().Lifetime());
}

void BasicButton::SetOnDoubleClick(std::function<void()> callback, const std::optional<std::string>& text) {
    RemoveClickListeners();
    SubscribeDoubleClick(DoubleForm::A, {}, std::move(callback), text);
}

void BasicButton::SetOnClickAndDoubleClick(std::function<void(FloatingText*)> onFirstClick,
                                           std::function<void()> onDoubleClick, const std::optional<std::string>& text) {
    RemoveClickListeners();
    SubscribeDoubleClick(DoubleForm::B, std::move(onFirstClick), std::move(onDoubleClick), text);
}

void BasicButton::SetOnDoubleDownCallback(std::function<void()> callback) {
    OnDoubleDownCallback.RemoveAllListeners();
    if (callback) OnDoubleDownCallback.AddListener(std::move(callback));
    // The subscription is needed only for its timing: without it no window would open and
    // OnPointerDown would never see a second tap. Ordinary click listeners are kept, unlike in the
    // other double-click setters.
    SubscribeDoubleClick(DoubleForm::C, {}, {}, std::nullopt);
}

void BasicButton::AppearDisappear(bool appear, bool needEffect, float duration) {
    // Brings the previous call to its end state first. If a hide is followed by a show, the reset
    // sets the object inactive with alpha 0, and the code below activates it and fades from 0 to
    // 1. The action is moved out before it runs, so the member is already empty at that point.
    if (_resetAction) {
        auto reset = std::move(_resetAction);
        _resetAction = {};
        reset();
    }
    if (_appearTween.IsActive()) _appearTween.Kill();
    SetTouchable(appear);
    GetGameObject().SetActive(appear);
    SetEffect(needEffect && appear);
    engine::ui::CanvasGroup* group = _group.Get();
    // Without a canvas group there is nothing to fade, and the switch above is the whole change.
    if (!group) return;
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    engine::Handle<engine::GameObject> object(&GetGameObject());
    const float target = appear ? 1.f : 0.f;
    _appearTween = foundation::TweenEngine::Default().Float(group->Alpha(), target, duration, [handle](float a) {
        if (auto* g = handle.Get()) g->SetAlpha(a);
    });
    _appearTween.SetEase(foundation::Ease::InSine).SetLink(GetGameObject().Lifetime());
    // Shared by normal completion and by the reset. Running it twice does no harm, since it only
    // writes fixed end values.
    auto finish = [handle, object, appear, target] {
        if (!appear)
            if (auto* o = object.Get()) o->SetActive(false);
        if (auto* g = handle.Get()) g->SetAlpha(target);
    };
    _appearTween.OnComplete(finish);
    // The reset keeps its own copy of the tween, so it acts on the one it was made for and not on
    // whatever the member holds later.
    foundation::Tween tween = _appearTween;
    _resetAction = [tween, finish]() mutable {
        if (tween.IsActive()) tween.Kill();
        finish();
    };
}

void BasicButton::SetVisible(bool visible) {
    _isVisible = visible;
    AppearDisappear(visible, false, 0.25f);
}

void BasicButton::ShowEffect() {
    _isVisible = true;
    AppearDisappear(true, false, 0.25f);
    // Has to follow AppearDisappear, which turns the effect off when called without it.
    SetEffect(true);
}

void BasicButton::SetEffect(bool appear) {
    engine::ParticleSystem* effect = _effect.Get();
    if (!effect) return;
    // Activated before Play, since the effect's object is kept inactive while unused.
    effect->GetGameObject().SetActive(appear);
    if (appear) effect->Play();
}

// Leaves the scale wherever the animation was; SetBaseScale puts the resting size back.
void BasicButton::StopAnim() {
    if (_selectTween.IsActive()) _selectTween.Kill();
    _selectTween = foundation::Sequence{};
}

void BasicButton::SetBaseScale() { GetTransform().SetLocalScale(_baseScale); }

// Each row holds an x factor, a y factor and seconds. Factors apply to the base scale and not to
// the current one, so interrupted animations do not add up: with a base of 2, the row {0.95, 1.01,
// 0.05} aims at 1.9 by 2.02. Replaces any running select, blink or grow animation. A loops value
// of -1 repeats until stopped.
void BasicButton::ScaleSequence(const float (*steps)[3], int count, int loops) {
    StopAnim();
    foundation::Sequence sequence = foundation::TweenEngine::Default().CreateSequence();
    for (int i = 0; i < count; ++i) {
        const glm::vec3 to(_baseScale.x * steps[i][0], _baseScale.y * steps[i][1], _baseScale.z);
        sequence.Append(engine::DOScale(GetTransform(), to, steps[i][2]));
    }
    sequence.SetLoops(loops).SetLink(GetGameObject().Lifetime());
    engine::Handle<BasicButton> self(this);
    sequence.OnComplete([self] {
        if (BasicButton* b = self.Get()) b->_selectTween = foundation::Sequence{};
    });
    _selectTween = sequence;
}

// Four steps of 0.05 seconds, so 0.2 seconds in total, ending at the resting size.
void BasicButton::OnSelectAnimation() {
    static const float steps[][3] = {{0.95f, 1.01f, 0.05f}, {1.05f, 0.9f, 0.05f}, {0.95f, 1.01f, 0.05f}, {1.f, 1.f, 0.05f}};
    ScaleSequence(steps, 4, 1);
}

// d is the length of one whole cycle: 0.8 gives four steps of 0.2 seconds. The array can be local
// because ScaleSequence reads it only during the call.
void BasicButton::StartBlinkAnimation(float d) {
    const float steps[][3] = {{0.95f, 1.01f, d / 4}, {1.f, 1.f, d / 4}, {1.05f, 0.9f, d / 4}, {1.f, 1.f, d / 4}};
    ScaleSequence(steps, 4, -1);
}

// One pulse to 105 percent and back takes a second.
void BasicButton::StartGrowAnimation() {
    static const float steps[][3] = {{1.05f, 1.05f, 0.5f}, {1.f, 1.f, 0.5f}};
    ScaleSequence(steps, 2, -1);
}

void BasicButton::OnPressAnimationStart() {
    // The tween from the first press is kept and replayed, so later presses do not build a new
    // one.
    if (_pressTween.IsActive()) {
        _pressTween.Restart();
        return;
    }
    const glm::vec3 to(_baseScale.x * scaleX, _baseScale.y * scaleY, _baseScale.z);
    _pressTween = foundation::TweenEngine::Default().CreateSequence();
    _pressTween.Append(engine::DOScale(GetTransform(), to, PRESS_TIME));
    // Without this the tween would be gone once the squash completes, and a long press would leave
    // nothing for OnPressAnimationFinished to rewind.
    _pressTween.SetAutoKill(false);
    _pressTween.SetLink(GetGameObject().Lifetime());
}

// Jumps straight back to the scale the press began with; there is no release tween.
void BasicButton::OnPressAnimationFinished() {
    if (_pressTween.IsActive()) _pressTween.Rewind();
}

// Dropped items fly to the anchor if one is set, otherwise to the button itself.
glm::vec3 BasicButton::GetPositionGlobal() const {
    if (engine::Transform* anchor = _itemDropLocalPos.Get()) return anchor->Position();
    return GetTransform().Position();
}

void BasicButton::OnItemDropArrival() {
    if (engine::ParticleSystem* particles = _dropParticleSystem.Get()) {
        if (!particles->GetGameObject().ActiveSelf()) {
            particles->GetGameObject().SetActive(true);
            particles->Clear();
            particles->Play();
        }
        // Each arrival restarts the countdown while the particles play on, so a stream of drops
        // makes one continuous effect that ends animDropParticleTime after the last of them.
        if (_stopTimer.IsActive()) _stopTimer.Kill();
        engine::Handle<engine::ParticleSystem> handle(particles);
        _stopTimer = foundation::TweenEngine::Default().DelayedCall(
            animDropParticleTime,
            [handle] {
                if (engine::ParticleSystem* p = handle.Get()) {
                    p->GetGameObject().SetActive(false);
                    p->Stop();
                }
            },
            false);
        _stopTimer.SetLink(GetGameObject().Lifetime());
    }
    OnSelectAnimation();
}

// Checks the advert's state now and then once a second, and rebuilds look and click behaviour
// whenever it changes. Calling it takes over the click event: listeners set before are removed.
void BasicButton::SetupAdRewardButton(UserAdType t, std::function<void(const AdOptions&)> onRewardDone,
                                      std::function<void()> onFail, std::function<bool()> canShowReward) {
    engine::ui::CanvasGroup* group = _group.Get();
    if (!group) {
        group = &GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        _group = group;
    }
    // The check yields Hidden, Loading or Active, so starting from None makes the first one always
    // apply its result.
    _adState = AdButtonState::None;
    engine::Handle<BasicButton> self(this);
    auto check = [self, t, onRewardDone, onFail, canShowReward] {
        BasicButton* b = self.Get();
        if (!b) return;
        AdButtonState state = AdButtonState::Hidden;
        // An empty canShowReward counts as permission. Without a game, or without an available
        // reward, the state stays Hidden.
        if ((!canShowReward || canShowReward()) && Game::Instance()) {
            const AdPointState point = Game::AdvertisingController().GetAdPointState(t);
            if (point.Exists && point.IsAvailableReward)
                state = point.IsLoadedReward ? AdButtonState::Active : AdButtonState::Loading;
        }
        // Rebuilding on each pass would drop the listeners every second and end a tap confirmation
        // that is under way.
        if (state == b->_adState) return;
        b->_adState = state;
        if (engine::ui::CanvasGroup* g = b->_group.Get()) {
            const bool shown = state != AdButtonState::Hidden;
            g->SetAlpha(shown ? 1.f : 0.f);
            // Invisible must also mean untouchable.
            g->SetBlocksRaycasts(shown);
        }
        b->RemoveClickListeners();
        if (state == AdButtonState::Active) {
            b->onClick().AddListener([t, onRewardDone, onFail] {
                // Tested again because the click can come long after the check that added this
                // listener.
                if (!Game::Instance()) return;
                Game::AdvertisingController().ShowAdPoint(
                    t,
                    [onRewardDone](const AdOptions& options) {
                        if (onRewardDone) onRewardDone(options);
                    },
                    onFail);
            });
        } else if (state == AdButtonState::Loading) {
            // Both callbacks are empty: a tap while loading shows the text and starts nothing.
            // Once the reward is loaded, the next check swaps this for the listener that shows the
            // advert.
            b->SetOnClickAndDoubleClick({}, {}, Game::Localize("ad_loading"));
        }
        b->Locked = state != AdButtonState::Active;
    };
    // Run directly so that the button is right from the start and does not wait for the first
    // interval.
    check();
    _adUpdate = foundation::FramePump::Default().Interval(1.0).Subscribe([check](const long long&) { check(); });
}

// Stops the checks and the clicks, but alpha, raycast blocking and Locked keep the values of the
// last state.
void BasicButton::StopRewardAdButton() {
    _adUpdate = foundation::ScopedDisposable{};
    RemoveClickListeners();
}

namespace RXBasicButtonExtension {

foundation::Observable<foundation::Unit> OnClickAsObservable(BasicButton& button) {
    engine::Handle<BasicButton> handle(&button);
    // The listener is added on subscription, not when the observable is made, so each subscriber
    // gets its own. If the button is gone by then, an empty disposable is returned.
    return foundation::Observable<foundation::Unit>([handle](foundation::Observer<foundation::Unit> observer) {
        BasicButton* b = handle.Get();
        if (!b) return foundation::Disposable{};
        auto next = std::move(observer.onNext);
        const BasicButton::Event::ListenerId id = b->onClick().AddListener([next] {
            if (next) next(foundation::Unit{});
        });
        // Removes just this subscriber's listener by its id, and does nothing once the button no
        // longer exists.
        return foundation::Disposable::Create([handle, id] {
            if (BasicButton* alive = handle.Get()) alive->onClick().RemoveListener(id);
        });
    });
}

} // namespace RXBasicButtonExtension

} // namespace game
