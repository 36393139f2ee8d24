#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/websocket/IWebSocket.h"

namespace game {

/// The websockets of one pool name: one socket for the whole channel list, replaced
/// make-before-break when the list changes (the current socket delivers until the next
/// one opens). Socket events are handled on the main thread at the pump's next tick.
class SocketPool {
public:
    static constexpr const char* TAG = "[WebSocketPool]";
    static constexpr double RECONNECT_DELAY_SECONDS = 5.0;

    enum class State { Disconnected = 0, Connected = 1 };

    SocketPool(std::string webSocketUrl, std::string poolName, foundation::WebSocketFactory factory,
               foundation::FramePump& pump);
    ~SocketPool();
    SocketPool(const SocketPool&) = delete;
    SocketPool& operator=(const SocketPool&) = delete;

    std::function<void(const std::string& text)> OnMessage;
    std::function<void()> OnConnect;
    std::function<void(const std::string& message)> OnDisconnect;

    void Subscribe(const std::string& channelName);
    void Subscribe(const std::vector<std::string>& channelNames);
    void Unsubscribe(const std::string& channelName);
    void Unsubscribe(const std::vector<std::string>& channelNames);
    bool ContainsChannel(const std::string& channelName) const;
    const std::vector<std::string>& Channels() const { return _channels; }
    State CurrentState() const { return _curState; }

    /// Opens a socket for the current channel list (or stops all without channels).
    void UpdateSocket();
    /// Closes both sockets without reporting and cancels a pending reconnect; keeps the
    /// channel list and the state.
    void StopSockets();
    void Dispose();
    /// Every frame: lets the sockets do their network work.
    void OnFrame();
    void OnApplicationFocus() { UpdateSocket(); }
    void OnApplicationUnFocus() { StopSockets(); }
    void OnChangeState(State state, const std::string& message);

private:
    void Listen(foundation::IWebSocket& socket);
    void Retire(std::unique_ptr<foundation::IWebSocket> socket, bool removeHandlers);
    void OnOpenNextSocket(int id);
    void OnMessageSocket(int id, const std::string& text);
    void OnCloseSocket(int id, int code);
    void OnErrorSocket(int id, const std::string& text);
    std::string JoinedChannels() const;

    std::string _webSocketUrl;
    std::string _poolName;
    foundation::WebSocketFactory _factory;
    foundation::FramePump& _pump;
    std::vector<std::string> _channels;
    std::unique_ptr<foundation::IWebSocket> _currentSocket;
    std::unique_ptr<foundation::IWebSocket> _nextSocket;
    // Sockets closed with 1000 that still finish their closing handshake.
    std::vector<std::unique_ptr<foundation::IWebSocket>> _closing;
    std::vector<int> _errorSockets;
    State _curState = State::Disconnected;
    std::vector<foundation::Disposable> _timers;
    // Posted socket events check it, so none reaches a pool that is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game
