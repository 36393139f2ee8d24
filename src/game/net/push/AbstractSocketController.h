#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/push/UserSocketSettings.h"

namespace game {

/// A list of listeners called in the order they were added. Main thread only.
template <class... Args>
class SocketEvent {
public:
    void Add(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    bool HasListeners() const { return !_listeners.empty(); }
    void Invoke(Args... args) const {
        // A copy: a listener may add another one.
        auto listeners = _listeners;
        for (auto& l : listeners) l(args...);
    }
    void Clear() { _listeners.clear(); }

private:
    std::vector<std::function<void(Args...)>> _listeners;
};

/// One push channel connection to one socket server. Knows nothing of what the pushed
/// data means; the user's subscriptions listen to its four events. Main thread only.
class AbstractSocketController {
public:
    static constexpr const char* COMMAND_SUBSCRIBE = "subscribe";
    static constexpr const char* COMMAND_UNSUBSCRIBE = "unsubscribe";

    explicit AbstractSocketController(UserSocketSettings settings) : _settings(std::move(settings)) {}
    virtual ~AbstractSocketController() = default;
    AbstractSocketController(const AbstractSocketController&) = delete;
    AbstractSocketController& operator=(const AbstractSocketController&) = delete;

    const UserSocketSettings& Settings() const { return _settings; }

    SocketEvent<AbstractSocketController*, const std::string&> OnDisconnect;
    SocketEvent<AbstractSocketController*> OnConnect;
    SocketEvent<const std::string&> OnDataBytesReceive;
    SocketEvent<const std::string&> OnDataStringReceive;

    virtual std::string ToString() const { return _settings.ToString(); }
    virtual void Dispose() { Disconnect(); }
    virtual bool IsConnectedToChannel(const std::string& channelName, const std::string& channelPool) const = 0;
    virtual void CheckConnection() {}
    virtual void Disconnect() = 0;
    virtual void Subscribe(const std::string& channelName, const std::string& poolName) = 0;
    virtual void Subscribe(const std::vector<std::string>& channelNames, const std::string& poolName) = 0;
    virtual void Unsubscribe(const std::string& channelName, const std::string& poolName) = 0;
    virtual void Unsubscribe(const std::vector<std::string>& channelNames, const std::string& poolName) = 0;
    virtual void OnApplicationFocus() = 0;
    virtual void OnApplicationUnFocus() = 0;
    virtual void OnConnected() { OnConnect.Invoke(this); }

    /// Channel names travel inside an address and a protocol line, so only
    /// [A-Za-z0-9:_.-]+ is accepted.
    static bool IsValidChannelName(std::string_view name);
    /// The valid names of `names`, in order; each invalid one is logged with `tag`.
    static std::vector<std::string> ValidChannelNames(const std::vector<std::string>& names, std::string_view tag);

protected:
    void OnDisconnected(const std::string& message) {
        if (OnDisconnect.HasListeners()) OnDisconnect.Invoke(this, message);
    }
    void OnDataBytesReceived(const std::string& bytes) {
        if (OnDataBytesReceive.HasListeners()) OnDataBytesReceive.Invoke(bytes);
    }
    void OnDataStringReceived(const std::string& text) {
        if (OnDataStringReceive.HasListeners()) OnDataStringReceive.Invoke(text);
    }

private:
    UserSocketSettings _settings;
};

} // namespace game
