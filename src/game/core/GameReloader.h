#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/core/IReloaderHost.h"

namespace game {

/// Second component of the central object: follows whether the application is in the
/// foreground (saving on the way out; on the way back reloading the game after a long
/// absence or asking the server for fresh user data) and runs the in-process reload.
/// Main thread only.
class GameReloader final : public engine::Component {
public:
    static constexpr std::string_view TAG = "[Reloader]";
    /// Frames between the return to the foreground and its handling.
    static constexpr int RESUME_DELAY_FRAMES = 3;
    /// Frames the reload waits after freeing the HUD, before the user data goes.
    static constexpr int FREE_DELAY_FRAMES = 5;

    GameReloader();
    ~GameReloader() override;

    /// Not owned; it must outlive the component or be replaced first. Null restores the
    /// headless host.
    void SetHost(IReloaderHost* host);

    /// The application is in the foreground (initially true).
    bool IsActive() const { return _active; }
    /// A change runs the background handling at once (false) or the resume handling
    /// three frames later (true); the same value again does nothing.
    void SetIsActive(bool value);
    /// The engine's pause callback: paused means not active.
    void OnApplicationPause(bool paused) override { SetIsActive(!paused); }

    /// Raised after the resume handling; not raised while a session-key error is set.
    foundation::Observable<foundation::Unit> ApplicationFocus() const { return _applicationFocus.AsObservable(); }
    /// Raised after the background handling.
    foundation::Observable<foundation::Unit> ApplicationUnFocus() const {
        return _applicationUnFocus.AsObservable();
    }

    /// Resolved at once while active, else at the next `ApplicationFocus`.
    foundation::Promise<void> WaitActivate();

    /// Asks the server for the user info once connected and online, and applies the
    /// answer. Does nothing while such a refresh is pending; a failed one ends it.
    void GetServerUserInfo();

    /// Tears the game down and starts its load again, on the live reloader. Resolved at
    /// once, doing nothing, without a reloader or while the game is not loaded. Resolved
    /// once the new load has started; rejected (already logged) when a step failed.
    static foundation::Promise<void> Reload(bool needChangeSsk, bool forceReload);
    /// The live reloader; null while there is none.
    static GameReloader* Current() { return _current; }

    /// Quits the application after `INACTIVE_RELOAD_MENU` seconds; replaces a running timer.
    void StartAutoExit();
    void KillAutoExit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBackground();
    void OnResume();
    foundation::Promise<void> RunReload(bool needChangeSsk, bool forceReload);
    /// Closes every window; while a creation lock keeps them open, waits for it to go.
    foundation::Promise<void> CloseAllWindows();
    void SendServerUserInfo(std::uint64_t refresh);
    void EndRefresh();

    IReloaderHost* _host;
    bool _active = true;
    std::int64_t _pauseTime = 0;  // game-clock seconds of the last move to the background
    std::uint64_t _focusChanges = 0;  // a resume handling runs only for the latest change
    bool _alreadyAddedCallback = false;
    bool _userInfoRequestOut = false;
    std::uint64_t _refresh = 0;  // continuations of an ended refresh do nothing
    foundation::Disposable _sub;
    std::optional<foundation::Promise<void>> _autoExitPromise;
    std::uint64_t _autoExitTimer = 0;
    foundation::Subject<foundation::Unit> _applicationFocus;
    foundation::Subject<foundation::Unit> _applicationUnFocus;

    static inline GameReloader* _current = nullptr;
};

} // namespace game
