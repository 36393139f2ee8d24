#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/reactive/Disposable.h"
#include "foundation/websocket/IWebSocket.h"

namespace game {

class BaseApiResponse;

/// What the push channel needs of the rest of the game: the server data updater, the
/// network mode, the server logs, the reloader and the game clock.
class IUserSocketsHost {
public:
    virtual ~IUserSocketsHost() = default;
    /// A pushed record, applied like an HTTP answer.
    virtual void UpdateServerData(const BaseApiResponse& response) = 0;
    virtual void OnHaveInternet() = 0;
    virtual void OnNoInternet() = 0;
    virtual void LogSocketConnect() = 0;
    /// -1 for a reason without a type.
    virtual void LogSocketDisconnect(int type) = 0;
    /// Asks the reloader to fetch the server user info.
    virtual void GetServerUserInfo() = 0;
    /// Game-clock Unix seconds.
    virtual std::int64_t Now() const = 0;
    /// Calls `onFocus(true)` when the application comes back to the foreground and
    /// `onFocus(false)` when it leaves, until the token is disposed. Nothing by default.
    virtual foundation::Disposable SubscribeApplicationFocus(std::function<void(bool focused)> /*onFocus*/) {
        return {};
    }
    /// The push server's id of the last pushed message the profile in hand took in, where
    /// the channel resumes; empty for none (the push server then sends what it buffered).
    virtual std::string PushResumePoint() const { return {}; }
    /// Keeps `messageId` with the profile as the new resume point.
    virtual void SetPushResumePoint(const std::string& /*messageId*/) {}
    /// Server time (Unix seconds) of the newest answer the profile in hand holds; 0 when
    /// unknown. A pushed record stamped earlier is older than the profile.
    virtual std::int64_t ProfileServerTime() const { return 0; }
    /// What makes the sockets: the websocketpp client unless the game was given another.
    virtual foundation::WebSocketFactory SocketFactory() const { return &foundation::CreateWebSocketAsio; }
};

} // namespace game
