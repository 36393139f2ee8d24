#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "foundation/tween/Tween.h"
#include "game/net/IQueryManagerHost.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/IWindowsController.h"

namespace engine {
class GameObject;
class Template;
namespace ui {
class Canvas;
class CanvasGroup;
} // namespace ui
} // namespace engine

namespace game {

/// The table of window templates: window type name to its path in the built-in resources.
namespace WindowsHolder {
const std::vector<std::pair<std::string, std::string>>& Windows();
/// The row of `type`; none without one.
std::optional<std::string> FindPath(std::string_view type);
} // namespace WindowsHolder

/// The window stack (`Game.Windows`): opens windows from their templates under the
/// holder, dims the one below, takes closing windows off the stack, the back key,
/// creation locks and the restart queue. Owned by the central object. Main thread only.
class WindowsController : public IWindowsController, public IErrorWindows {
public:
    static constexpr std::string_view TAG = "[WindowsController]";
    static constexpr int HOLDER_START_SORT_ORDER = 2;
    static constexpr int HOLDER_TOP_SORT_ORDER = 15;
    static constexpr float VISIBILITY_FADE_TIME = 0.25f; // seconds
    using Map = ServerLogsParams::Map;
    using Factory = std::function<AbstractWindow*()>;
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    /// A window waiting for the stack to empty: its type and its initialiser.
    struct PendingWindow {
        std::string Type;
        std::function<void(AbstractWindow&)> Action;
    };

    explicit WindowsController(engine::GameObject* holder);
    ~WindowsController() override;

    /// The controller of the central object; null without one.
    static WindowsController* Current();

    foundation::ReactiveProperty<bool> AllHidden{false};

    AbstractWindow* CurrentScreen() const { return _currentScreen.Value().Get(); }
    foundation::Observable<AbstractWindow*> CurrentScreenChanged() const { return _currentChanged.AsObservable(); }
    int OpenedWindowsCount() const override { return static_cast<int>(_stack.size()); }
    int QueueCount() const { return static_cast<int>(_windowsQueue.size()); }
    void ClearQueue() { _windowsQueue.clear(); }
    /// The pending windows, first to open in front.
    std::deque<PendingWindow>& WindowsQueue() { return _windowsQueue; }
    /// Opens the first pending window that opens; nothing while a creation lock is held
    /// (they stay queued).
    void DisplayWindowInQueueIfAny();
    bool CanCloseAnything() const { return CurrentScreen() != nullptr; }
    /// Bottom first.
    std::vector<AbstractWindow*> OpenWindowsStack() const;

    template <class T>
    T* ScreenChange(bool closeAllOther = false, std::function<void(T&)> action = {}, bool minimizeTopScreen = false,
                    const std::optional<Map>& addLogParams = std::nullopt) {
        return dynamic_cast<T*>(ScreenChange(T::TYPE, closeAllOther, Wrap<T>(std::move(action)), minimizeTopScreen,
                                             addLogParams));
    }
    template <class T>
    T* OpenScreen(std::function<void(T&)> action = {}, const std::optional<Map>& addLogParams = std::nullopt) {
        return dynamic_cast<T*>(OpenScreen(T::TYPE, Wrap<T>(std::move(action)), addLogParams));
    }
    template <class T>
    foundation::Promise<T*> OpenScreenAsync(const std::optional<std::string>& path = std::nullopt,
                                            std::function<void(T&)> action = {}, bool showLoader = false,
                                            const std::optional<Map>& addLogParams = std::nullopt) {
        (void)showLoader;  // the loader is not shown for windows
        return OpenScreenAsync(T::TYPE, path, Wrap<T>(std::move(action)), addLogParams)
            .Then([](AbstractWindow* const& w) { return dynamic_cast<T*>(w); });
    }
    template <class T>
    foundation::Promise<TemplatePtr> GetWindowAsync(const std::optional<std::string>& path = std::nullopt) const {
        return GetWindowAsync(T::TYPE, path);
    }
    template <class T>
    T* GetOpenWindow() const {
        for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
            if (auto* w = dynamic_cast<T*>(it->Get())) return w;
        return nullptr;
    }
    template <class T>
    void CloseScreensOfType() {
        CloseScreensWhere([](AbstractWindow& w) { return dynamic_cast<T*>(&w) != nullptr; });
    }

    /// By type name; none when refused or when the template does not load.
    AbstractWindow* ScreenChange(std::string_view type, bool closeAllOther, std::function<void(AbstractWindow&)> action,
                                 bool minimizeTopScreen, const std::optional<Map>& addLogParams);
    AbstractWindow* OpenScreen(std::string_view type, std::function<void(AbstractWindow&)> action,
                               const std::optional<Map>& addLogParams);
    /// The same from `GetWindowAsync`, without renaming the copy; resolves with none when
    /// nothing loads.
    foundation::Promise<AbstractWindow*> OpenScreenAsync(std::string_view type, const std::optional<std::string>& path,
                                                         std::function<void(AbstractWindow&)> action,
                                                         const std::optional<Map>& addLogParams);
    /// The built-in template of the type's row; without one (never raising) the template
    /// at `path` through the asset manager. None without a path or when nothing loads.
    foundation::Promise<TemplatePtr> GetWindowAsync(std::string_view type,
                                                    const std::optional<std::string>& path) const;
    /// Raises "Не найдено окно {0}!" for a type without a row.
    const engine::Template* GetWindow(std::string_view type) const;

    void CloseTopScreen();
    void CloseCommand() { CloseTopScreen(); }
    void CloseScreensWhere(const std::function<bool(AbstractWindow&)>& match);
    /// Ignores `CanClose` for the stack; windows that may not close yet close when they can.
    void CloseAllScreens(const std::string& tag = {});
    /// False at once, nothing closed, while a creation lock is held.
    foundation::Promise<bool> CloseAllScreensPromise(const std::string& tag, bool force) override;
    foundation::Promise<void> WhenCreationAvailable() override;
    void MinimizeTopScreen();
    /// Resolved when no window is open: at once, or at the next all-closed event.
    foundation::Promise<void> WhenAllClosed() override;
    foundation::Promise<void> SetWindowsVisible(bool visible);

    void HolderSetBaseOrder() override;
    void HolderSetTopOrder() override;
    int HolderSortOrder() const;

    void AddNewWindowsCreationAvailableLock(const std::string& lockKey);
    void AddNewWindowsCreationAvailableLockOnce(const std::string& lockKey);
    void RemoveNewWindowsCreationAvailableLock(const std::string& lockKey);
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string& lockKey) override;
    void ClearAllNewWindowsCreationAvailableLockers();
    bool NewWindowsCreationAvailable() const { return _creationLocks.empty(); }

    void OpenWindowOnRestart(Factory action);
    foundation::Promise<void> CheckRestartWindowQueue() override;
    std::size_t RestartQueueCount() const { return _restartQueue.size(); }

    /// Called by a closing window.
    void RemoveFromController(AbstractWindow* wnd);
    void TriggerWindowOpenEvent(AbstractWindow* win);
    void DispatchSomeWindowAction(AbstractWindow* win) { _someAction.OnNext(win); }

    foundation::Observable<AbstractWindow*> WindowOpenEvent() const { return _openEvent.AsObservable(); }
    foundation::Observable<AbstractWindow*> WindowClosedEvent() const { return _closedEvent.AsObservable(); }
    /// The closed window, or null after a close-all.
    foundation::Observable<AbstractWindow*> WindowClosedAllEvent() const { return _closedAllEvent.AsObservable(); }
    foundation::Observable<AbstractWindow*> WindowSomeAction() const { return _someAction.AsObservable(); }

    // IWindowsController
    std::optional<foundation::Promise<void>> OpenInfoWindow(const InfoWindowDef& def) override;
    void OpenForcedUpdateWindow() override;
    void OpenTestWindow() override;
    foundation::Promise<void> GDPRCheck() override { return foundation::Promise<void>::Resolved(); }
    void OpenBankWindow(const Item&) override {}
    IErrorWindows* ErrorWindows() override { return this; }
    engine::GameObject* Holder() override;
    foundation::Observable<WindowPtr> WindowOpened() const override { return _opened.AsObservable(); }
    foundation::Observable<WindowPtr> WindowClosed() const override { return _closed.AsObservable(); }
    std::string CurrentScreenName() const override;
    foundation::Observable<std::string> CurrentScreenNameChanged() const override;

    // IErrorWindows
    void OpenNoConnection(std::function<void()> onClosed) override;
    void OpenError(const std::string& key, const std::string& message, std::function<void()> onButton,
                   const LogParams& logParams) override;

    /// What windows hold to reach the controller while it lives.
    std::weak_ptr<WindowsController*> Self() const { return _self; }

private:
    template <class T>
    static std::function<void(AbstractWindow&)> Wrap(std::function<void(T&)> action) {
        if (!action) return {};
        return [action = std::move(action)](AbstractWindow& w) {
            if (auto* t = dynamic_cast<T*>(&w)) action(*t);
        };
    }
    AbstractWindow* Place(const engine::Template& window, std::string_view type, bool rename,
                          const std::function<void(AbstractWindow&)>& action, const std::optional<Map>& addLogParams);
    void ClearEmptyScreensIfAny();
    void OnTopScreenClose(AbstractWindow* closed);
    void SetCurrent(AbstractWindow* window);
    /// Clears the current window and raises the all-closed event, once per emptying.
    void OnStackEmptied(AbstractWindow* closed);
    std::string LockKeys() const;
    void OnCreationLockRemoved();
    void RunRestartQueue(foundation::Promise<void> done);
    void CheckBackKey();

    std::shared_ptr<WindowsController*> _self;
    engine::Handle<engine::GameObject> _holder;
    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::CanvasGroup> _group;
    foundation::ReactiveProperty<engine::Handle<AbstractWindow>> _currentScreen;
    foundation::Subject<AbstractWindow*> _currentChanged;
    std::vector<engine::Handle<AbstractWindow>> _stack;
    std::deque<Factory> _restartQueue;
    std::deque<PendingWindow> _windowsQueue;
    std::vector<std::string> _creationLocks;
    std::vector<foundation::Promise<void>> _creationWaiters;
    foundation::Tween _visibilityTween;
    bool _visibilityTarget = true;
    std::optional<foundation::Promise<void>> _visibilityPromise;
    foundation::Subject<AbstractWindow*> _openEvent;
    foundation::Subject<AbstractWindow*> _closedEvent;
    foundation::Subject<AbstractWindow*> _closedAllEvent;
    foundation::Subject<AbstractWindow*> _someAction;
    foundation::Subject<WindowPtr> _opened;
    foundation::Subject<WindowPtr> _closed;
    foundation::ScopedDisposable _backKey;
    foundation::ScopedDisposable _currentLog;
};

} // namespace game
