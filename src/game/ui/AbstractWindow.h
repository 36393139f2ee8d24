#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "foundation/tween/Tween.h"
#include "game/net/logs/ServerLogs.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class CanvasGroup;
}
} // namespace engine

namespace game {

class WindowsController;

/// A window that shows an offer: its log parameters carry the offer's bank items.
class IOfferWindow {
public:
    virtual ~IOfferWindow() = default;
    /// The ids of the shown offer's bank items; none while it shows no offer.
    virtual std::optional<std::vector<std::int32_t>> OfferBankItemIds() const = 0;
};

/// Base of every modal window: appear animation that blocks input until it ends, the
/// closing sequence, dimming under another window, and the server-log parameters. Lives
/// on the root of a window template that carries a canvas group. Main thread only.
class AbstractWindow : public engine::Component, public IServerLogsWindow {
public:
    using Map = ServerLogsParams::Map;

    static constexpr float OPEN_ANIM_DURATION = 0.23f;  // seconds
    static constexpr float CLOSE_ANIM_DURATION = 0.23f; // seconds
    static constexpr float MINIMIZE_TIME = 0.25f;       // seconds
    static constexpr float APPEAR_FADE_TIME = 0.25f;    // seconds

    foundation::ReactiveProperty<bool> CanClose{true};
    bool CanCloseByBackButton = true;
    foundation::ReactiveProperty<bool> IsMinimized{false};

    /// Resolved once when closing starts (not when the object is gone).
    foundation::Promise<void> ClosePromise;
    /// Resolved once when the appear animation has ended.
    foundation::Promise<void> OpenAnimEndPromise;

    bool IsOpening() const { return _isOpening; }
    bool IsClosing() const { return _isClosing; }

    WindowsController* Controller() const;
    void SetController(WindowsController* controller);

    const std::optional<Map>& AdditionalLogParams() const { return _additionalLogParams; }
    /// Merges the entries into the held map (a copy: the caller's map is never kept).
    virtual void SetAdditionalLogParams(const Map& params);

    /// Raised with the window when it closes.
    foundation::Observable<AbstractWindow*> OnCloseEvent() const { return _onCloseEvent.AsObservable(); }

    std::string ClassName() const override;
    std::optional<ServerLogsParams> LogParams() const override;
    virtual bool IsSingleInstance() const { return true; }
    virtual bool HideHudAll() const { return _hideHudAll; }
    virtual bool AnimationOnAppear() const { return _animationOnAppear; }
    virtual bool AnimationOnDisappear() const { return _animationOnDisappear; }
    virtual double LastCloseTime() const { return _lastCloseTime; }
    virtual void SetLastCloseTime(double value) { _lastCloseTime = value; }

    /// `Close`, unless an input lock is held.
    virtual void Back();
    /// Does nothing while `CanClose` is false or once closing.
    virtual void Close();
    /// Closes now, or the first time `CanClose` becomes true while the window lives.
    void CloseWhenCan();
    /// Resolved when this window is (or next becomes) the current one.
    foundation::Promise<void> OnFocus();
    virtual foundation::Promise<void> Minimize();
    virtual foundation::Promise<void> Maximize();
    void Destroy() { OnHideEnd(); }

    /// The child named "Content", looked up once; null without one.
    engine::Transform* Content();
    void SetContent(engine::Transform* content);
    engine::ui::CanvasGroup* Group() const;
    engine::Animator* GetAnimator() const;

    /// Authored: "hide_hud_all", "animation_on_appear", "animation_on_disappear".
    static void Describe(auto& d) {
        d.Field("hide_hud_all", &AbstractWindow::_hideHudAll);
        d.Field("animation_on_appear", &AbstractWindow::_animationOnAppear);
        d.Field("animation_on_disappear", &AbstractWindow::_animationOnDisappear);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void OnShow() {}
    virtual foundation::Sequence GetAppearAnimation();
    virtual foundation::Sequence GetCloseAnimation();
    virtual void OnAnimationEnd();
    virtual void OnStart() { OnShowPlaySound(); }
    virtual void OnAwake() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd();
    virtual void OnShowPlaySound();
    virtual void OnHidePlaySound();
    virtual void SetInteractiveState(bool interactive);
    virtual void OnClose() {}
    virtual void OnBeforeClose() {}

private:
    foundation::Promise<void> FadeTo(float alpha);

    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::ui::CanvasGroup> _group;
    std::weak_ptr<WindowsController*> _controller;
    std::optional<Map> _additionalLogParams;
    foundation::Subject<AbstractWindow*> _onCloseEvent;
    foundation::ScopedDisposable _closeObserver;
    foundation::ScopedDisposable _focusObserver;
    bool _isOpening = false;
    bool _isClosing = false;
    bool _hideHudAll = true;
    bool _animationOnAppear = true;
    bool _animationOnDisappear = true;
    double _lastCloseTime = 0;
    engine::Handle<engine::Transform> _content;
    bool _contentLooked = false;
    foundation::Sequence _appearTween;
    foundation::Tween _minimizeTween;
};

} // namespace game
