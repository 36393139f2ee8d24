#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tcp/TcpClient.h"
#include "game/net/push/AbstractSocketController.h"
#include "game/net/push/RespBulkParser.h"

namespace game {

/// Push channels over the Redis publish/subscribe protocol on a plain TCP link. Polled
/// every 0.5 s of `pump` time while connected; pings after `pingInterval` seconds of
/// silence and reconnects (resubscribing every channel) when the link breaks or stays
/// silent. Each bulk string received is raised as its own payload.
class SocketController final : public AbstractSocketController {
public:
    static constexpr const char* TAG = "[SocketController]";
    static constexpr const char* DISCONNECT_NO_CONNECTED = "!IsConnected";
    static constexpr const char* DISCONNECT_PING = "On waitingForPong";
    static constexpr const char* DISCONNECT_CAN_WRITE = "On stream.CanWrite";
    static constexpr const char* DISCONNECT_SEND_SOCKET = "On send socket";
    static constexpr const char* DISCONNECT_CHECK_CONNECTION = "CheckConnection";
    static constexpr const char* DISCONNECT_BAD_LENGTH = "Bad length";
    static constexpr const char* PING_COMMAND = "ping\n";
    static constexpr const char* PONG_ANSWER = "pong";
    static constexpr double POLL_SECONDS = 0.5;
    static constexpr double RECONNECT_DELAY_SECONDS = 5.0;

    /// `pingInterval` in seconds, negative for no pings; `now` gives game-clock seconds.
    SocketController(UserSocketSettings settings, int pingInterval, std::function<std::int64_t()> now,
                     foundation::FramePump& pump = foundation::FramePump::Default());
    ~SocketController() override;

    /// Starts a connection unless one is open or in flight.
    void Connect();
    bool IsConnected();
    /// Writes now when connected, else once the next connection is made.
    void Send(const std::string& msg);

    bool IsConnectedToChannel(const std::string& channelName, const std::string& channelPool) const override;
    void CheckConnection() override;
    void Disconnect() override;
    void Subscribe(const std::string& channelName, const std::string& poolName) override;
    void Subscribe(const std::vector<std::string>& channelNames, const std::string& poolName) override;
    void Unsubscribe(const std::string& channelName, const std::string& poolName) override;
    void Unsubscribe(const std::vector<std::string>& channelNames, const std::string& poolName) override;
    void OnApplicationFocus() override {}
    void OnApplicationUnFocus() override {}
    void OnConnected() override;

    bool WaitingForPong() const { return _waitingForPong; }

private:
    void WatchConnect();
    void OnUpdate();
    void ReadData();
    void SafeReconnect(const std::string& message, double delaySeconds);
    void SendInner(const std::string& msg);
    void Later(double seconds, std::function<void()> action);

    std::function<std::int64_t()> _now;
    foundation::FramePump& _pump;
    std::unique_ptr<foundation::TcpClient> _socketConnection;
    foundation::Disposable _onUpdate;
    foundation::Disposable _connectWatch;
    std::vector<foundation::Disposable> _timers;
    std::vector<std::pair<std::string, std::string>> _channels;
    std::vector<std::string> _pendingSends;
    bool _connecting = false;
    bool _resubscribe = false;
    bool _isConnected = false;
    std::int64_t _lastPingTime = 0;
    int _pingInterval = 60;
    bool _pingOn = true;
    bool _waitingForPong = false;
    RespBulkParser _parser;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game
