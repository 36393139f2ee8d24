/*
 * Runs a window from its appear animation to its destruction. Start turns input off, plays an
 * animator clip or a tween, and hands over to OnAnimationEnd, which resolves the open promise and
 * calls OnShow. Close takes the window off its controller, runs the hooks, announces the closing
 * and leaves destruction to the end of the hide animation. The flags _isOpening and _isClosing
 * keep either sequence from running twice, so overrides must go on honouring them. Callbacks that
 * may outlive the window hold an engine handle and check it before use.
 */
#include "game/ui/AbstractWindow.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/util/Utils.h"
#include "game/data/sound/SoundManager.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

bool Near(float value, float target) {
    return std::fabs(value - target) <= std::numeric_limits<float>::denorm_min();
}

WindowsController* CentralController() {
    if (!Game::Instance()) return nullptr;
    return WindowsController::Current();
}

} // namespace

// The weak pointer refers to a shared cell that holds the controller's address, so this gives null
// once that cell is gone, or when no controller was set.
WindowsController* AbstractWindow::Controller() const {
    auto held = _controller.lock();
    return held ? *held : nullptr;
}

void AbstractWindow::SetController(WindowsController* controller) {
    _controller = controller ? controller->Self() : std::weak_ptr<WindowsController*>{};
}

// Later calls add to earlier ones and win on equal keys: {a: 1, b: 2} followed by {b: 3} leaves
// {a: 1, b: 3}. A value that is not an object changes nothing.
void AbstractWindow::SetAdditionalLogParams(const Map& params) {
    if (!params.is_object()) return;
    if (!_additionalLogParams) _additionalLogParams = Map::object();
    for (const auto& [key, value] : params.items()) (*_additionalLogParams)[key] = value;
}

std::string AbstractWindow::ClassName() const { return std::string(TypeName()); }

std::optional<ServerLogsParams> AbstractWindow::LogParams() const {
    ServerLogsParams params = ServerLogsParams::OfWindow(this);
    params.AddCustomParams(_additionalLogParams);
    // Appended to a "pos" list the caller gave.
    if (const auto* offerWindow = dynamic_cast<const IOfferWindow*>(this))
        if (std::optional<std::vector<std::int32_t>> ids = offerWindow->OfferBankItemIds()) params.AddOffer({*ids});
    return params;
}

// With no game or no locker there is no lock to respect and the call goes through; Close still
// checks CanClose.
void AbstractWindow::Back() {
    game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr;
    if (locker && locker->IsLocked.Value()) return;
    Close();
}

engine::Transform* AbstractWindow::Content() {
    if (!_contentLooked) {
        // Raised before the search so that a miss is remembered too: a "Content" child added later
        // is not found and has to be passed to SetContent.
        _contentLooked = true;
        if (engine::GameObject* child = GetGameObject().FindChild("Content")) _content = &child->GetTransform();
    }
    return _content.Get();
}

// Counts as a finished lookup, so passing null means "no content" and does not start a search.
void AbstractWindow::SetContent(engine::Transform* content) {
    _content = content;
    _contentLooked = true;
}

engine::ui::CanvasGroup* AbstractWindow::Group() const { return _group.Get(); }
engine::Animator* AbstractWindow::GetAnimator() const { return _animator.Get(); }

void AbstractWindow::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    _group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    // Last, so that overrides can already use Group() and GetAnimator().
    OnAwake();
}

void AbstractWindow::Start() {
    OnStart();
    // Must be set before OnAnimationEnd can run, since that does nothing otherwise. IsOpening() is
    // still false inside OnStart.
    _isOpening = true;
    // Without content the window opens at once, even if it has an animator; the promise and OnShow
    // are still served.
    if (!AnimationOnAppear() || !Content()) {
        OnAnimationEnd();
        return;
    }
    SetInteractiveState(false);
    engine::Handle<AbstractWindow> self(this);
    if (engine::Animator* animator = _animator.Get()) {
        // Interaction comes back however the animation ends, unless the window closed meanwhile.
        Utils::PlayAnimation(animator, "Open").Finally([self] {
            AbstractWindow* window = self.Get();
            if (!window) return;
            if (!window->_isClosing) window->SetInteractiveState(true);
            window->OnAnimationEnd();
        });
        return;
    }
    // Without an animator the opening is a tween. Input returns through a callback appended behind
    // the fades, so a sequence cut short does not reach it, whereas the kill handler ends the
    // opening in that case too.
    _appearTween = GetAppearAnimation();
    _appearTween.AppendCallback([self] {
        if (AbstractWindow* window = self.Get()) window->SetInteractiveState(true);
    });
    _appearTween.OnKill([self] {
        if (AbstractWindow* window = self.Get()) window->OnAnimationEnd();
    });
}

// If the window goes while still opening, whoever waits on OpenAnimEndPromise is released here and
// OnShow runs during teardown, so overrides must cope with that. After a finished opening the call
// has no effect.
void AbstractWindow::OnDestroy() {
    if (_appearTween.IsActive()) _appearTween.Kill();
    // The killed sequence can no longer reach this object: end the opening here.
    OnAnimationEnd();
}

// Both alphas drop to 0 here, not on the first tween update, so the window is not drawn opaque
// before the fade. The fades are joined and run side by side, 0.25 seconds in all. Content without
// a canvas group of its own is given one.
foundation::Sequence AbstractWindow::GetAppearAnimation() {
    auto& tweens = foundation::TweenEngine::Default();
    foundation::Sequence sequence = tweens.CreateSequence();
    sequence.SetLink(GetGameObject().Lifetime());
    if (engine::Transform* content = Content()) {
        engine::GameObject& contentObject = content->GetGameObject();
        auto* contentGroup = contentObject.GetComponent<engine::ui::CanvasGroup>();
        if (!contentGroup) contentGroup = &contentObject.AddComponent<engine::ui::CanvasGroup>();
        engine::Handle<engine::ui::CanvasGroup> handle(contentGroup);
        contentGroup->SetAlpha(0.f);
        sequence.Join(tweens.Float(0.f, 1.f, APPEAR_FADE_TIME, [handle](float a) {
            if (auto* g = handle.Get()) g->SetAlpha(a);
        }));
    }
    if (engine::ui::CanvasGroup* group = _group.Get()) {
        engine::Handle<engine::ui::CanvasGroup> handle(group);
        group->SetAlpha(0.f);
        sequence.Join(tweens.Float(0.f, 1.f, APPEAR_FADE_TIME, [handle](float a) {
            if (auto* g = handle.Get()) g->SetAlpha(a);
        }));
    }
    return sequence;
}

foundation::Sequence AbstractWindow::GetCloseAnimation() {
    auto& tweens = foundation::TweenEngine::Default();
    foundation::Sequence sequence = tweens.CreateSequence();
    sequence.SetLink(GetGameObject().Lifetime());
    if (engine::ui::CanvasGroup* group = _group.Get()) {
        engine::Handle<engine::ui::CanvasGroup> handle(group);
        // Starts from the current alpha: a window closed when it has faded in to 0.4 goes from 0.4
        // to 0 without jumping to 1 first.
        sequence.Insert(0.f, tweens.Float(group->Alpha(), 0.f, CLOSE_ANIM_DURATION, [handle](float a) {
            if (auto* g = handle.Get()) g->SetAlpha(a);
        }));
    } else {
        engine::Handle<engine::Transform> handle(&GetTransform());
        // With no group to fade, the window shrinks instead. The x scale is written to all three
        // axes, so a uniform scale is expected.
        const float start = GetTransform().LocalScale().x;
        sequence.Insert(0.f, tweens.Float(start, 0.f, CLOSE_ANIM_DURATION, [handle](float s) {
            if (auto* t = handle.Get()) t->SetLocalScale(glm::vec3(s));
        }));
    }
    return sequence;
}

// Reached from several places, so the flag lets just the first call through. It is cleared last:
// IsOpening() still reads true inside OnShow.
void AbstractWindow::OnAnimationEnd() {
    if (!_isOpening) return;
    OpenAnimEndPromise.TryResolve();
    OnShow();
    _isOpening = false;
}

// Each closing path ends here, the animated ones through Destroy(), so an override must still see
// to the object's destruction.
void AbstractWindow::OnHideEnd() { GetEngine().Destroy(GetGameObject()); }

void AbstractWindow::OnShowPlaySound() {
    if (!Game::Instance()) return;
    if (SoundManager* sound = Game::Sound()) sound->WinOpen();
}

void AbstractWindow::OnHidePlaySound() {
    if (!Game::Instance()) return;
    if (SoundManager* sound = Game::Sound()) sound->WinClose();
}

void AbstractWindow::SetInteractiveState(bool interactive) {
    if (engine::ui::CanvasGroup* group = _group.Get()) group->SetInteractable(interactive);
}

void AbstractWindow::Close() {
    if (!CanClose.Value() || _isClosing) return;
    // Set before anything else is called, so a hook or the controller calling Close again returns
    // at the check above. Nothing here resets it: a window closes once.
    _isClosing = true;
    WindowsController* controller = Controller();
    if (!controller) controller = CentralController();
    if (controller) controller->RemoveFromController(this);
    OnBeforeClose();

    OnHideStart();
    SetInteractiveState(false);
    if (engine::ui::CanvasGroup* group = _group.Get()) group->SetBlocksRaycasts(false);
    OnHidePlaySound();
    engine::Handle<AbstractWindow> self(this);
    auto destroy = [self] {
        if (AbstractWindow* window = self.Get()) window->Destroy();
    };
    // An animator without layers has nothing to play and falls through to the tween. In the branch
    // without animation OnHideEnd runs before the notifications below, which still use this
    // object, so an override must not free it on the spot.
    if (!AnimationOnDisappear()) {
        OnHideEnd();
    } else if (engine::Animator* animator = _animator.Get(); animator && animator->LayerCount() > 0) {
        Utils::PlayAnimation(animator, "Close").Finally(destroy);
    } else {
        foundation::Sequence close = GetCloseAnimation();
        close.OnComplete(destroy);
    }
    // These fire while the hide animation may still be running. Listeners get a window that is
    // closing but can still be read.
    OnClose();
    _onCloseEvent.OnNext(this);
    ClosePromise.TryResolve();
}

void AbstractWindow::CloseWhenCan() {
    if (CanClose.Value()) {
        Close();
        return;
    }
    engine::Handle<AbstractWindow> self(this);
    // Keeping the subscription in a member ties it to the window. The closing flag is checked
    // because the window may have been closed another way in the meantime.
    _closeObserver = CanClose.AsObservable().Subscribe([self](const bool& can) {
        AbstractWindow* window = self.Get();
        if (can && window && !window->_isClosing) window->Close();
    });
}

foundation::Promise<void> AbstractWindow::OnFocus() {
    WindowsController* controller = CentralController();
    if (controller && controller->CurrentScreen() == this) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> promise;
    // With no controller nothing is subscribed, and the promise is handed back pending.
    if (!controller) return promise;
    engine::Handle<AbstractWindow> self(this);
    _focusObserver = controller->CurrentScreenChanged().Subscribe([self, promise](AbstractWindow* const& current) {
        AbstractWindow* window = self.Get();
        if (window && current == window) {
            foundation::Promise<void> p = promise;
            p.TryResolve();
            window->_focusObserver = foundation::ScopedDisposable{};
        }
    });
    return promise;
}

foundation::Promise<void> AbstractWindow::FadeTo(float alpha) {
    // The old fade must stop first, or two tweens would write the same alpha. The new one takes
    // over where it stopped: Maximize called with alpha at 0.5 runs from 0.5 to 1 in the full
    // MINIMIZE_TIME.
    if (_minimizeTween.IsActive()) _minimizeTween.Kill();
    engine::ui::CanvasGroup* group = _group.Get();
    if (!group || Near(group->Alpha(), alpha)) return foundation::Promise<void>::Resolved();
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    _minimizeTween = foundation::TweenEngine::Default().Float(group->Alpha(), alpha, MINIMIZE_TIME, [handle](float a) {
        if (auto* g = handle.Get()) g->SetAlpha(a);
    });
    _minimizeTween.SetLink(GetGameObject().Lifetime());
    // A failed fade is swallowed, so callers who wait on it never see the exception.
    return Utils::ToPromise(_minimizeTween).Catch([](std::exception_ptr) {});
}

foundation::Promise<void> AbstractWindow::Minimize() {
    // Reports success without touching the alpha, which the close animation may be driving.
    if (_isClosing) return foundation::Promise<void>::Resolved();
    if (engine::ui::CanvasGroup* group = _group.Get()) group->SetBlocksRaycasts(false);
    // Changes when the fade starts, not when it ends; wait on the returned promise for the end.
    IsMinimized.SetValue(true);
    return FadeTo(0.f);
}

foundation::Promise<void> AbstractWindow::Maximize() {
    // A closing window stays hidden and untouchable.
    if (_isClosing) return foundation::Promise<void>::Resolved();
    if (engine::ui::CanvasGroup* group = _group.Get()) group->SetBlocksRaycasts(true);
    IsMinimized.SetValue(false);
    return FadeTo(1.f);
}

} // namespace game
