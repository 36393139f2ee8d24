#pragma once

#include <functional>
#include <string_view>

#include "foundation/reactive/ReactiveProperty.h"
#include "game/net/NetEvent.h"

namespace game {

enum class GameMode { Offline = 0, Online = 1 };

std::string_view GameModeName(GameMode mode);

/// Whether the game talks to its server now (online mode) and whether the device has
/// any network. Holds no connection: the request manager and the push channel switch
/// the mode. Main thread only.
class GameNetwork {
public:
    static constexpr std::string_view TAG = "[GameNetwork]";

    /// Reports whether the device reaches any network; the default says it always does.
    using Reachability = std::function<bool()>;
    /// Reports a session-key error of the game and whether it is in the foreground.
    using Flag = std::function<bool()>;

    GameNetwork() = default;
    explicit GameNetwork(Reachability reachability) : _reachability(std::move(reachability)) {}

    /// Starts Offline; subscribers get the current mode at once and every change.
    foundation::ReactiveProperty<GameMode> Mode{GameMode::Offline};
    /// Raised after every change with the new mode.
    NetEvent<GameMode> Updated;

    bool NetworkReachable() const { return !_reachability || _reachability(); }
    bool IsOffline() const { return Mode.Value() == GameMode::Offline; }
    bool IsOnline() const { return Mode.Value() == GameMode::Online; }

    void SetMode(GameMode mode);
    void OnHaveInternet() { SetMode(GameMode::Online); }
    void OnNoInternet() { SetMode(GameMode::Offline); }

    /// False after a session-key error, or when `checkActive` and the game is in the
    /// background; does not look at the mode.
    bool IsOnlineAvailable(bool checkActive) const;
    void SetGameFlags(Flag isSskError, Flag isActive);

    void SetReachability(Reachability reachability) { _reachability = std::move(reachability); }
    /// Keeps no subscriptions of its own, so there is nothing to release.
    void Dispose() {}

private:
    Reachability _reachability;
    Flag _isSskError;
    Flag _isActive;
};

} // namespace game
