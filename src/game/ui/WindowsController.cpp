/*
 * Keeps a stack of open windows whose last entry is the top one, and publishes the current window
 * and the open, close and all-closed events as that stack changes. Opening goes from a type name
 * to a template, then to an instance under the holder that is pushed, made current and handed to
 * the caller's action before the open event. RemoveFromController handles a closing window by
 * taking its entry off the stack a frame later. A shared list of lock keys blocks ScreenChange and
 * the bulk closes, and delayed callbacks reach the controller through a weak reference, so they
 * may outlive it.
 */
#include "game/ui/WindowsController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/services/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/assets/AssetsManager.h"
#include "game/core/util/Utils.h"
#include "game/ui/InfoWindow.h"

namespace game {

namespace {

// What the server log keeps of a window: taken when the event is raised, so a window
// destroyed later never reaches a listener.
class WindowLogSnapshot : public IServerLogsWindow {
public:
    explicit WindowLogSnapshot(const AbstractWindow& window)
        : _className(window.ClassName()), _params(window.LogParams()) {}
    std::string ClassName() const override { return _className; }
    std::optional<ServerLogsParams> LogParams() const override { return _params; }

private:
    std::string _className;
    std::optional<ServerLogsParams> _params;
};

std::string Tag() { return std::string(WindowsController::TAG); }

} // namespace

namespace WindowsHolder {

// The rows are built once, on the first call, and shared afterwards. A plain type maps to
// `Windows/` plus its name, so BankWindow gives `Windows/BankWindow`, while the event windows sit
// one folder deeper.
const std::vector<std::pair<std::string, std::string>>& Windows() {
    static const std::vector<std::pair<std::string, std::string>> rows = [] {
        std::vector<std::pair<std::string, std::string>> r;
        for (const char* type :
             {"BankWindow", "BoostBuySpeedupWindow", "ChooseOfferWindow", "ComingSoonWindow", "CurrencyChangerWindow",
              "DailyQuestsWindow", "DeadWindow", "FactoryWindow", "InfoWindow", "ItemOfferWindow",
              "KillOfferAlertWindow", "KillOfferWindow", "MainQuestWindow"})
            r.emplace_back(type, std::string("Windows/") + type);
        for (const char* type : {"ZodUzEdevaEventRewardsWindow", "ZodUzEdevaEventWindow", "ZodUzEdevaProgressWindow",
                                 "ZodUzEdevaVaultWindow"})
            r.emplace_back(type, std::string("Windows/ZodUzEdevaEvent/") + type);
        for (const char* type :
             {"NoAdsWindow", "OneTimeOfferWindow", "OpenZoneWindow", "QuestCompleteWindow", "QuestWindow",
              "SettingsWindow", "ShipChildQuestWindow", "ShipQuestWindow", "TargetDetectedWindow", "TestWindow",
              "ToxicZoneWindow", "TutorHowToMoveWindow", "UnitQuestsWindow", "UpgradeMarketWindow", "UpgradesWindow",
              "YouReceiveWindow",
              // Opened by type like the others, so they need their rows too.
              "DeleteUidConfirmScreen", "EventUpdateWindow", "ForcedUpdateWindow", "InterstitialShowAdWindow",
              "InfoWindowEditor"})
            r.emplace_back(type, std::string("Windows/") + type);
        return r;
    }();
    return rows;
}

// A linear scan for an exact match. An unlisted type gives nullopt, which GetWindow turns into an
// exception and GetWindowAsync into a try of the caller's path.
std::optional<std::string> FindPath(std::string_view type) {
    for (const auto& [name, path] : Windows())
        if (name == type) return path;
    return std::nullopt;
}

} // namespace WindowsHolder

// `_self` is a shared slot holding this controller's address. Delayed callbacks keep a weak
// pointer to the slot instead of a raw `this`, and leave the controller alone once it is gone. A
// null holder leaves the canvas and group handles empty, so sort orders are not applied and
// visibility changes without a fade.
WindowsController::WindowsController(engine::GameObject* holder)
    : _self(std::make_shared<WindowsController*>(this)), _holder(holder) {
    GameLogger::debug(Tag() + " created");
    if (holder) {
        _canvas = holder->GetComponent<engine::ui::Canvas>();
        _group = holder->GetComponent<engine::ui::CanvasGroup>();
    }
    _currentLog = _currentScreen.AsObservable().Subscribe([](const engine::Handle<AbstractWindow>& current) {
        GameLogger::debug(Tag() + " windowChange");
        if (AbstractWindow* w = current.Get()) GameLogger::debug(Tag() + " " + w->GetGameObject().Name());
    });
    std::weak_ptr<WindowsController*> self = _self;
    // Polled each frame, since the back key is read as a momentary key-down state and not
    // delivered as an event.
    _backKey = Utils::ForEachFrame([self] {
        if (auto held = self.lock()) (*held)->CheckBackKey();
    });
}

// Nulls the slot, so that a callback holding a lock on it at this moment also learns that the
// controller is gone.
WindowsController::~WindowsController() {
    *_self = nullptr;
    if (_visibilityTween.IsActive()) _visibilityTween.Kill();
}

WindowsController* WindowsController::Current() {
    Game* game = Game::Instance();
    if (!game) return nullptr;
    // The cast gives null when the game's window service is another implementation.
    return dynamic_cast<WindowsController*>(&Game::Windows());
}

engine::GameObject* WindowsController::Holder() { return _holder.Get(); }

// Bottom to top, leaving out entries whose window has died; the stack itself is not pruned here.
std::vector<AbstractWindow*> WindowsController::OpenWindowsStack() const {
    std::vector<AbstractWindow*> out;
    for (const auto& h : _stack)
        if (AbstractWindow* w = h.Get()) out.push_back(w);
    return out;
}

// The keys in the order they were added, repeats included: `a`, `a` and `b` give `a, a, b`.
std::string WindowsController::LockKeys() const {
    std::string keys;
    for (const auto& key : _creationLocks) keys += (keys.empty() ? "" : ", ") + key;
    return keys;
}

// The locks are tested first, because CloseAllScreens refuses to work under a lock and the new
// window would then open above the old ones. With `closeAllOther`, a current window that may not
// close cancels the whole change, so nothing closes or opens. `minimizeTopScreen` counts only when
// `closeAllOther` is false.
AbstractWindow* WindowsController::ScreenChange(std::string_view type, bool closeAllOther,
                                                std::function<void(AbstractWindow&)> action, bool minimizeTopScreen,
                                                const std::optional<Map>& addLogParams) {
    if (!_creationLocks.empty()) {
        GameLogger::debug("New screen creation locked by keys: " + LockKeys());
        return nullptr;
    }
    if (closeAllOther) {
        AbstractWindow* current = CurrentScreen();
        if (current && !current->CanClose.Value()) return nullptr;
        CloseAllScreens("by " + std::string(type));
    } else if (minimizeTopScreen) {
        MinimizeTopScreen();
    }
    return OpenScreen(type, std::move(action), addLogParams);
}

// Throws for a type with no row, and OpenScreen and ScreenChange let that pass to their caller. A
// null result, as when no engine is running, ends in OpenScreen as a log entry instead.
const engine::Template* WindowsController::GetWindow(std::string_view type) const {
    std::optional<std::string> path = WindowsHolder::FindPath(type);
    if (!path) throw std::runtime_error("Не найдено окно " + std::string(type) + "!");
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->LoadTemplate(*path) : nullptr;
}

// Does not look at the creation locks; ScreenChange and the window queue test them before calling.
AbstractWindow* WindowsController::OpenScreen(std::string_view type, std::function<void(AbstractWindow&)> action,
                                              const std::optional<Map>& addLogParams) {
    const engine::Template* window = GetWindow(type);
    if (!window) {
        GameLogger::error("Screen '" + std::string(type) + "' not found");
        return nullptr;
    }
    return Place(*window, type, true, action, addLogParams);
}

// The shared last step of direct and async opening. With `rename` the object takes the type's
// name; the async path leaves the name it was instantiated with.
AbstractWindow* WindowsController::Place(const engine::Template& window, std::string_view type, bool rename,
                                         const std::function<void(AbstractWindow&)>& action,
                                         const std::optional<Map>& addLogParams) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::GameObject* object = engine->Instantiate(window, _holder.Get());
    AbstractWindow* wnd = object ? object->GetComponent<AbstractWindow>() : nullptr;
    if (!wnd) {
        GameLogger::error("Screen '" + std::string(type) + "' not found");
        // An instance without a window component is destroyed again, or it would linger under the
        // holder with no stack entry to close it by.
        if (object) engine->Destroy(*object);
        return nullptr;
    }
    if (rename) object->SetName(std::string(type));
    // The window is on the stack, knows its controller and is current before `action` runs, so the
    // action can already query the controller about it. The log parameters are set before the open
    // event, whose snapshot reads them.
    _stack.emplace_back(wnd);
    wnd->SetController(this);
    SetCurrent(wnd);
    if (addLogParams) wnd->SetAdditionalLogParams(*addLogParams);
    if (action) action(*wnd);
    TriggerWindowOpenEvent(wnd);
    return wnd;
}

// Tries the built-in row first, then the caller's `path` through the asset loader. Unlike in
// GetWindow, a type with no row does not throw: it falls through to `path`, and without one the
// result is null.
foundation::Promise<WindowsController::TemplatePtr> WindowsController::GetWindowAsync(
    std::string_view type, const std::optional<std::string>& path) const {
    engine::Engine* engine = engine::Engine::Current();
    if (std::optional<std::string> row = WindowsHolder::FindPath(type); row && engine)
        if (const engine::Template* builtIn = engine->LoadTemplate(*row))
            // The engine's cache owns it.
            return foundation::Promise<TemplatePtr>::Resolved(TemplatePtr(builtIn, [](const engine::Template*) {}));
    if (!path || path->empty()) return foundation::Promise<TemplatePtr>::Resolved(nullptr);
    // Copied because the continuation may run after this call has returned, when the caller's
    // `path` may no longer exist.
    const std::string source = *path;
    AssetsManager* assets = Game::Instance() ? Game::Assets() : nullptr;
    if (!assets) {
        GameLogger::error("Screen '" + source + "' not found");
        return foundation::Promise<TemplatePtr>::Resolved(nullptr);
    }
    return assets->Loader().Load<const engine::Template>(source).Then([source](const TemplatePtr& loaded) {
        if (!loaded) GameLogger::error("Screen '" + source + "' not found");
        return loaded;
    });
}

foundation::Promise<AbstractWindow*> WindowsController::OpenScreenAsync(std::string_view type,
                                                                       const std::optional<std::string>& path,
                                                                       std::function<void(AbstractWindow&)> action,
                                                                       const std::optional<Map>& addLogParams) {
    std::weak_ptr<WindowsController*> self = _self;
    // Copied to a string, as the characters behind the view may be gone by the time the template
    // arrives.
    const std::string typeName(type);
    return GetWindowAsync(type, path).Then([self, typeName, action, addLogParams](const TemplatePtr& window) {
        auto held = self.lock();
        // The controller may have died during the load; the result is then null and `action` is
        // not called.
        WindowsController* controller = held ? *held : nullptr;
        // A missing template was logged where it failed to load.
        if (!controller || !window) return static_cast<AbstractWindow*>(nullptr);
        return controller->Place(*window, typeName, false, action, addLogParams);
    });
}

// Raises two events: `_openEvent` with the live window, and `_opened` with a copy of its name and
// log parameters that stays readable after the window has died.
void WindowsController::TriggerWindowOpenEvent(AbstractWindow* win) {
    if (!win) return;
    _openEvent.OnNext(win);
    _opened.OnNext(std::make_shared<WindowLogSnapshot>(*win));
}

std::string WindowsController::CurrentScreenName() const {
    AbstractWindow* current = CurrentScreen();
    return current ? current->ClassName() : std::string();
}

// No current window maps to an empty string, the same answer CurrentScreenName gives.
foundation::Observable<std::string> WindowsController::CurrentScreenNameChanged() const {
    return CurrentScreenChanged().Select(
        [](AbstractWindow* const& window) { return window ? window->ClassName() : std::string(); });
}

// The property is set before the event, so a listener of `_currentChanged` that asks for the
// current screen already gets the new one.
void WindowsController::SetCurrent(AbstractWindow* window) {
    _currentScreen.SetValue(engine::Handle<AbstractWindow>(window));
    _currentChanged.OnNext(window);
}

// RemoveFromController can call this directly and then reach it again through OnTopScreenClose;
// the repeat finds no current id and stops, so the all-closed event is not raised twice. The id is
// tested instead of the pointer, so that a current window that has already died is still cleared
// and reported.
void WindowsController::OnStackEmptied(AbstractWindow* closed) {
    if (!_currentScreen.Value().Id()) return;
    SetCurrent(nullptr);
    _closedAllEvent.OnNext(closed);
}

// Strips dead handles from the top only: [A, dead, B, dead] becomes [A, dead, B]. Afterwards a
// non-empty stack has a live window at its back, which is why callers use `_stack.back().Get()`
// without a null check.
void WindowsController::ClearEmptyScreensIfAny() {
    while (!_stack.empty() && !_stack.back().Get()) _stack.pop_back();
}

// Publishes the close at once, but takes the entry off the stack on the next frame. A window
// already popped by CloseTopScreen or a bulk close is not found here, so it gets its events
// without a second removal.
void WindowsController::RemoveFromController(AbstractWindow* wnd) {
    if (!wnd) return;
    _closedEvent.OnNext(wnd);
    _closed.OnNext(std::make_shared<WindowLogSnapshot>(*wnd));
    ClearEmptyScreensIfAny();
    engine::Handle<AbstractWindow> handle(wnd);
    if (std::find(_stack.begin(), _stack.end(), handle) == _stack.end()) return;
    std::weak_ptr<WindowsController*> self = _self;
    Utils::NextFrame(1).Then([self, handle] {
        auto held = self.lock();
        WindowsController* controller = held ? *held : nullptr;
        if (!controller) return;
        auto& stack = controller->_stack;
        // Searched again, because the stack may have changed during the frame and an earlier
        // iterator would no longer be valid.
        auto it = std::find(stack.begin(), stack.end(), handle);
        if (it == stack.end()) return;
        // Read before the erase. Only the loss of the top entry uncovers another window: with [A,
        // B, C], removing B leaves C current and A as it was.
        const bool wasTop = it + 1 == stack.end();
        stack.erase(it);
        // May be null, as the window can be destroyed within that frame; listeners of the
        // all-closed event have to accept that.
        AbstractWindow* closed = handle.Get();
        if (stack.empty()) controller->OnStackEmptied(closed);
        if (wasTop) controller->OnTopScreenClose(closed);
    });
}

// Expects the closed window to have left the stack already, so that the back is the window now
// uncovered. That one is maximized before it becomes current. With nothing left, the all-closed
// event goes out before a queued window is opened.
void WindowsController::OnTopScreenClose(AbstractWindow* closed) {
    ClearEmptyScreensIfAny();
    if (_stack.empty()) {
        OnStackEmptied(closed);
        DisplayWindowInQueueIfAny();
        return;
    }
    AbstractWindow* top = _stack.back().Get();
    top->Maximize();
    SetCurrent(top);
}

// Takes entries from the front until one opens; an entry that yields no window is dropped, so it
// does not hold up those behind it. The locks are tested on each round, and under a lock the
// remaining entries stay queued.
void WindowsController::DisplayWindowInQueueIfAny() {
    while (!_windowsQueue.empty() && _creationLocks.empty()) {
        PendingWindow next = std::move(_windowsQueue.front());
        _windowsQueue.pop_front();
        if (OpenScreen(next.Type, std::move(next.Action), std::nullopt)) return;
    }
}

// Popped before Close, so that a report to RemoveFromController finds no entry, and the window
// below comes up within this call instead of a frame later. Does nothing when the top window may
// not close.
void WindowsController::CloseTopScreen() {
    ClearEmptyScreensIfAny();
    if (_stack.empty()) return;
    AbstractWindow* top = _stack.back().Get();
    if (!top->CanClose.Value()) return;
    _stack.pop_back();
    top->Close();
    OnTopScreenClose(top);
}

// Collects the matches from the top down and closes them afterwards, as closing may change the
// stack that is being walked.
void WindowsController::CloseScreensWhere(const std::function<bool(AbstractWindow&)>& match) {
    ClearEmptyScreensIfAny();
    std::vector<AbstractWindow*> found;
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (AbstractWindow* w = it->Get(); w && match(*w)) found.push_back(w);
    for (AbstractWindow* w : found) w->CloseWhenCan();
}

// The stack is emptied before any window closes, so a window reporting its close finds no entry
// and those below are not maximized one after another. The all-closed event is raised without
// waiting for windows that cannot close yet; CloseAllScreensPromise does wait.
void WindowsController::CloseAllScreens(const std::string& tag) {
    GameLogger::debug("CloseAllScreens " + tag);
    if (!_creationLocks.empty()) {
        GameLogger::debug("Screen closing locked by keys: " + LockKeys());
        return;
    }
    std::vector<engine::Handle<AbstractWindow>> popped;
    popped.swap(_stack);
    for (auto it = popped.rbegin(); it != popped.rend(); ++it)
        // One that may not close yet leaves when it may, instead of staying open untracked.
        if (AbstractWindow* w = it->Get()) w->CloseWhenCan();
    _closedAllEvent.OnNext(nullptr);
    SetCurrent(nullptr);
}

// Publishes the all-closed event and clears the current window after the close promises of the
// collected windows have resolved. `force` first lifts each window's CanClose, so that a blocked
// one does not hold back the result.
foundation::Promise<bool> WindowsController::CloseAllScreensPromise(const std::string& tag, bool force) {
    if (!_creationLocks.empty()) {
        GameLogger::debug("Screen closing locked by keys: " + LockKeys());
        // Told apart from a close, so that a caller never goes on as if all had closed.
        return foundation::Promise<bool>::Resolved(false);
    }
    GameLogger::debug("CloseAllScreensPromise " + tag);
    std::vector<engine::Handle<AbstractWindow>> popped;
    popped.swap(_stack);
    std::vector<foundation::Promise<void>> closes;
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        AbstractWindow* w = it->Get();
        if (!w) continue;
        if (force) w->CanClose.SetValue(true);
        // Taken before CloseWhenCan, as the window may be gone when that call returns.
        closes.push_back(w->ClosePromise);
        w->CloseWhenCan();
    }
    std::weak_ptr<WindowsController*> self = _self;
    return foundation::Promise<void>::All(closes).Then([self] {
        auto held = self.lock();
        // The windows did close, so the answer is still true; there is just no controller left to
        // publish it.
        if (!held || !*held) return true;
        (*held)->_closedAllEvent.OnNext(nullptr);
        (*held)->SetCurrent(nullptr);
        return true;
    });
}

// Each caller gets a promise of its own, and all those waiting are resolved together when the last
// key goes.
foundation::Promise<void> WindowsController::WhenCreationAvailable() {
    if (_creationLocks.empty()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> waiter;
    _creationWaiters.push_back(waiter);
    return waiter;
}

void WindowsController::OnCreationLockRemoved() {
    if (!_creationLocks.empty() || _creationWaiters.empty()) return;
    std::vector<foundation::Promise<void>> waiters;
    // Swapped out first, because a continuation may add a lock and wait again. That new wait lands
    // in the fresh list, so it neither disturbs this loop nor is resolved by it.
    waiters.swap(_creationWaiters);
    for (foundation::Promise<void>& waiter : waiters) waiter.TryResolve();
}

// The minimized window keeps its place on the stack, and OnTopScreenClose maximizes it once it is
// on top again.
void WindowsController::MinimizeTopScreen() {
    ClearEmptyScreensIfAny();
    if (!_stack.empty()) _stack.back().Get()->Minimize();
}

foundation::Promise<void> WindowsController::WhenAllClosed() {
    if (!CurrentScreen() && QueueCount() == 0) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> promise;
    // Shared with the handler, which needs it to end its own subscription after the first event,
    // although the subscription is assigned only once Subscribe returns.
    auto token = std::make_shared<foundation::Disposable>();
    *token = _closedAllEvent.AsObservable().Subscribe([promise, token](AbstractWindow* const&) {
        // The captured promise is const inside this lambda, so it is resolved through a copy that
        // refers to the same state.
        foundation::Promise<void> p = promise;
        p.TryResolve();
        token->Dispose();
    });
    return promise;
}

// A repeated request during a fade returns the running promise, and a state already reached
// resolves at once. Reversing a fade kills it but keeps its pending promise: a hide followed
// midway by a show gives both callers one promise, resolved when the windows are shown again.
foundation::Promise<void> WindowsController::SetWindowsVisible(bool visible) {
    const bool fading = _visibilityTween.IsActive();
    if (fading && _visibilityTarget == visible && _visibilityPromise) return *_visibilityPromise;
    if (!fading && AllHidden.Value() == !visible) {
        AllHidden.SetValue(!visible);
        return foundation::Promise<void>::Resolved();
    }
    if (fading) _visibilityTween.Kill();
    if (!_visibilityPromise || !_visibilityPromise->IsPending()) _visibilityPromise = foundation::Promise<void>();
    _visibilityTarget = visible;
    foundation::Promise<void> promise = *_visibilityPromise;
    std::weak_ptr<WindowsController*> self = _self;
    auto finish = [self, visible, promise] {
        foundation::Promise<void> p = promise;
        if (auto held = self.lock(); held && *held) (*held)->AllHidden.SetValue(!visible);
        p.TryResolve();
    };
    engine::ui::CanvasGroup* group = _group.Get();
    // Without a canvas group there is nothing to fade, so the new state holds at once.
    if (!group) {
        finish();
        return promise;
    }
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    // Starts from the group's present alpha, so a fade reversed at 0.4 goes on from 0.4 without a
    // jump. It takes the full fade time however short the way left.
    _visibilityTween = foundation::TweenEngine::Default().Float(group->Alpha(), visible ? 1.f : 0.f,
                                                              VISIBILITY_FADE_TIME, [handle](float a) {
                                                                  if (auto* g = handle.Get()) g->SetAlpha(a);
                                                              });
    _visibilityTween.OnComplete(finish);
    return promise;
}

void WindowsController::HolderSetBaseOrder() {
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(HOLDER_START_SORT_ORDER);
}

void WindowsController::HolderSetTopOrder() {
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(HOLDER_TOP_SORT_ORDER);
}

int WindowsController::HolderSortOrder() const {
    engine::ui::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

// Keys are counted by repetition: the same key added twice needs two removals, and after the first
// one creation is still locked.
void WindowsController::AddNewWindowsCreationAvailableLock(const std::string& lockKey) {
    _creationLocks.push_back(lockKey);
    GameLogger::debug("WindowsCreationLocks added key " + lockKey + ", count = " +
                      std::to_string(_creationLocks.size()));
}

// A key already present is not added again, so one removal is enough however often this was
// called.
void WindowsController::AddNewWindowsCreationAvailableLockOnce(const std::string& lockKey) {
    if (std::find(_creationLocks.begin(), _creationLocks.end(), lockKey) == _creationLocks.end())
        _creationLocks.push_back(lockKey);
    GameLogger::debug("WindowsCreationLocks added key " + lockKey + ", count = " +
                      std::to_string(_creationLocks.size()));
}

// Removes a single occurrence; an unknown key changes nothing. The waiters are released only if no
// key of any kind is left.
void WindowsController::RemoveNewWindowsCreationAvailableLock(const std::string& lockKey) {
    auto it = std::find(_creationLocks.begin(), _creationLocks.end(), lockKey);
    if (it != _creationLocks.end()) _creationLocks.erase(it);
    GameLogger::debug("WindowsCreationLocks removed key " + lockKey + ", count = " +
                      std::to_string(_creationLocks.size()));
    OnCreationLockRemoved();
}

// Drops every occurrence of this key, however often it was added, while other keys keep creation
// locked.
void WindowsController::RemoveAllNewWindowsCreationAvailableLocks(const std::string& lockKey) {
    std::erase(_creationLocks, lockKey);
    GameLogger::debug("WindowsCreationLocks removed all keys " + lockKey + ", count = " +
                      std::to_string(_creationLocks.size()));
    OnCreationLockRemoved();
}

// Drops the keys of all holders at once, so whoever still relied on a lock loses it, and the
// waiters are released.
void WindowsController::ClearAllNewWindowsCreationAvailableLockers() {
    _creationLocks.clear();
    GameLogger::debug("WindowsCreationLocks cleared");
    OnCreationLockRemoved();
}

void WindowsController::OpenWindowOnRestart(Factory action) {
    _restartQueue.push_back(std::move(action));
    GameLogger::debug(Tag() + " Add window on restart. Count = " + std::to_string(_restartQueue.size()));
}

// The promise resolves when the run ends, not when the first window opens. In the editor it
// resolves at once and the queue is left as it was.
foundation::Promise<void> WindowsController::CheckRestartWindowQueue() {
    if (BuildSettings::IsEditor()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> done;
    RunRestartQueue(done);
    return done;
}

// Shows the queued windows one at a time: the close of each calls this again with the same `done`,
// so one promise covers the whole run. A factory that returns no window is skipped and the loop
// moves on.
void WindowsController::RunRestartQueue(foundation::Promise<void> done) {
    while (!_restartQueue.empty()) {
        if (!_restartQueue.front()) {
            // A missing factory ends the run; the rest stay queued.
            done.TryResolve();
            return;
        }
        // Taken off the queue before it runs, so a factory that queues another window only adds to
        // the end and cannot disturb its own entry.
        Factory factory = std::move(_restartQueue.front());
        _restartQueue.pop_front();
        AbstractWindow* window = factory();
        if (!window) continue;
        std::weak_ptr<WindowsController*> self = _self;
        window->ClosePromise.Then([self, done] {
            auto held = self.lock();
            if (held && *held) (*held)->RunRestartQueue(done);
            else {
                // With the controller gone nobody would continue the run, so the wait is ended
                // here.
                foundation::Promise<void> d = done;
                d.TryResolve();
            }
        });
        return;
    }
    done.TryResolve();
}

// A press goes to the current window only, and not while the game is locked or that window forbids
// closing or the back key. A press during the opening is not kept for later; the key has to be
// pressed again.
void WindowsController::CheckBackKey() {
    AbstractWindow* current = CurrentScreen();
    if (current && (!current->CanClose.Value() || !current->CanCloseByBackButton)) return;
    game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr;
    if (locker && locker->IsLocked.Value()) return;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->GetInput().BackKeyDown()) return;
    if (_stack.empty() || !current) return;
    if (!current->IsOpening() && current->CanClose.Value()) current->Back();
}

// Nullopt means that no window was made; otherwise the promise resolves when it closes.
// FinishAddingButtons follows the last button, and is called for an empty button list too.
std::optional<foundation::Promise<void>> WindowsController::OpenInfoWindow(const InfoWindowDef& def) {
    InfoWindow* window = InfoWindow::Of(def.Title, def.Text, def.CanClose, def.ShowCloseButton, def.CloseAllOther,
                                        def.Minimize);
    if (!window) return std::nullopt;
    for (const std::string& label : def.Buttons)
        window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, label, nullptr, {}, true);
    window->FinishAddingButtons();
    return window->ClosePromise;
}

void WindowsController::OpenForcedUpdateWindow() { GameLogger::warning("[Windows] forced update window"); }

void WindowsController::OpenTestWindow() { GameLogger::info("[Windows] test window"); }

// `onClosed` also runs, at once, when no window could be made, so a caller waiting for it is not
// left hanging. It may be empty.
void WindowsController::OpenNoConnection(std::function<void()> onClosed) {
    InfoWindow* window = InfoWindow::Of("no connection", "No connection", true, false, false, true);
    if (!window) {
        if (onClosed) onClosed();
        return;
    }
    window->ClosePromise.Then([onClosed] {
        if (onClosed) onClosed();
    });
}

void WindowsController::OpenError(const std::string& key, const std::string& message, std::function<void()> onButton,
                                  const LogParams& logParams) {
    InfoWindow::OfError(key, message, std::move(onButton), logParams);
}

} // namespace game
