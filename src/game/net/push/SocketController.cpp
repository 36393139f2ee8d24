/*
 * Holds one TCP link to a socket server, sending text commands and feeding the replies to the bulk
 * parser. Connect starts an attempt that WatchConnect polls every frame; success starts the
 * OnUpdate poll, which reads data, pings a quiet link and passes failures to SafeReconnect.
 * _channels lists the wanted subscriptions and survives a lost link so that they can be replayed,
 * while _pendingSends holds commands waiting for a connection. The frame pump drives all this
 * through callbacks that capture this, so the destructor disposes them.
 */
#include "game/net/push/SocketController.h"

#include <algorithm>
#include <fmt/format.h>

#include "foundation/log/LogSink.h"

namespace game {

SocketController::SocketController(UserSocketSettings settings, int pingInterval, std::function<std::int64_t()> now,
                                   foundation::FramePump& pump)
    : AbstractSocketController(std::move(settings)), _now(std::move(now)), _pump(pump), _pingInterval(pingInterval) {
    // A negative interval switches pings off; zero does not.
    if (_pingInterval < 0) _pingOn = false;
    _parser.OnPayload = [this](const std::string& payload) {
        // A pong clears the flag and is still passed on to the listeners like any other payload.
        if (payload == PONG_ANSWER) _waitingForPong = false;
        OnDataBytesReceived(payload);
    };
}

SocketController::~SocketController() {
    _onUpdate.Dispose();
    _connectWatch.Dispose();
    for (auto& t : _timers) t.Dispose();
}

// Runs the action once. The handle sits in a shared_ptr because the callback must dispose its own
// timer, yet the handle is known only after Subscribe returns.
void SocketController::Later(double seconds, std::function<void()> action) {
    auto timer = std::make_shared<foundation::Disposable>();
    // The actions capture the controller, so the callback checks this weak reference and skips the
    // action once the controller is gone.
    std::weak_ptr<int> alive = _alive;
    *timer = _pump.Interval(seconds, true).Subscribe([timer, alive, action = std::move(action)](const long long&) {
        timer->Dispose();
        if (!alive.expired()) action();
    });
    // Drops the handles of finished timers, so repeated reconnects do not make the list grow.
    std::erase_if(_timers, [](const foundation::Disposable& d) { return d.IsDisposed(); });
    _timers.push_back(*timer);
}

// Asks the client on each call and refreshes the cached flag, which is why this is not const.
bool SocketController::IsConnected() {
    _isConnected = _socketConnection && _socketConnection->IsAlive();
    return _isConnected;
}

void SocketController::Connect() {
    if (_connecting || IsConnected()) return;
    const auto& s = Settings();
    foundation::LogSink::Debug(fmt::format("{0} Start connect {1}:{2}", TAG, s.Host, s.Port));
    _socketConnection = std::make_unique<foundation::TcpClient>();
    _connecting = true;
    // An attempt that fails at once is settled by WatchConnect as well, so failure is handled in
    // one place.
    if (!_socketConnection->StartConnect(s.Host, s.Port)) {
        WatchConnect();
        return;
    }
    _connectWatch = _pump.EveryFrame().Subscribe([this](const long long&) { WatchConnect(); });
}

void SocketController::WatchConnect() {
    auto state = _socketConnection ? _socketConnection->PollConnect() : foundation::TcpClient::ConnectState::Failed;
    const auto& s = Settings();
    if (state == foundation::TcpClient::ConnectState::Pending) return;
    _connecting = false;
    _connectWatch.Dispose();
    if (state == foundation::TcpClient::ConnectState::Connected) {
        _lastPingTime = _now();
        _isConnected = true;
        foundation::LogSink::Debug(fmt::format("{0} Connected to {1}:{2}", TAG, s.Host, s.Port));
        OnConnected();
        if (_resubscribe) {
            _resubscribe = false;
            for (const auto& [name, pool] : _channels) SendInner(std::string(COMMAND_SUBSCRIBE) + " " + name + "\r\n");
        }
        // Moved out first because SendInner may append to _pendingSends, and the loop must not
        // walk a vector that is growing.
        auto pending = std::move(_pendingSends);
        _pendingSends.clear();
        for (const auto& msg : pending) SendInner(msg);
        return;
    }
    foundation::LogSink::Debug(fmt::format("{0} Fail connect to {1}:{2}", TAG, s.Host, s.Port));
    // Queued commands are dropped with the failed attempt, but _channels keeps its entries. No
    // retry is scheduled here; a later Send or CheckConnection starts the next attempt.
    _pendingSends.clear();
    OnDisconnected("OnFail");
}

void SocketController::OnConnected() {
    AbstractSocketController::OnConnected();
    // Disposing the old poll first keeps two polls from running side by side.
    _onUpdate.Dispose();
    _onUpdate = _pump.Interval(POLL_SECONDS, true).Subscribe([this](const long long&) { OnUpdate(); });
}

void SocketController::OnUpdate() {
    if (!IsConnected()) {
        SafeReconnect(DISCONNECT_NO_CONNECTED, RECONNECT_DELAY_SECONDS);
        return;
    }
    if (_socketConnection->Available() > 0) {
        // Any incoming data postpones the next ping, not just a pong.
        _lastPingTime = _now();
        ReadData();
        return;
    }
    // With an interval of 30 and the last activity at 100, the test first passes at 131 and a ping
    // goes out. If nothing arrives, it passes again at 162 and the link is reopened without delay.
    if (_pingOn && _now() > _lastPingTime + _pingInterval) {
        if (_waitingForPong) {
            _waitingForPong = false;
            SafeReconnect(DISCONNECT_PING, 0);
            return;
        }
        SendInner(PING_COMMAND);
        _lastPingTime = _now();
        _waitingForPong = true;
    }
}

void SocketController::ReadData() {
    char buffer[4096];
    while (_socketConnection) {
        int n = _socketConnection->Read(buffer, sizeof(buffer));
        if (n <= 0) return;
        // After a bad length the start of the next bulk string is unknown, so the whole stream is
        // abandoned.
        if (!_parser.Feed(std::string_view(buffer, static_cast<size_t>(n)))) {
            foundation::LogSink::Warning(std::string(TAG) + " Bad bulk length from the server");
            SafeReconnect(DISCONNECT_BAD_LENGTH, RECONNECT_DELAY_SECONDS);
            return;
        }
    }
}

void SocketController::SafeReconnect(const std::string& message, double delaySeconds) {
    if (_socketConnection) {
        _isConnected = false;
        _socketConnection->Close();
    }
    // A half-read payload belongs to the old stream; without the reset, the first bytes of the new
    // one would be added to it.
    _parser.Reset();
    _onUpdate.Dispose();
    OnDisconnected(message);
    auto reconnect = [this] {
        // A new connection starts without subscriptions, so this tells WatchConnect to send one
        // for each entry of _channels.
        _resubscribe = true;
        Connect();
    };
    if (delaySeconds > 0) {
        foundation::LogSink::Debug(fmt::format("{0} Trying reconnect to socket after {1} sec", TAG, delaySeconds));
        Later(delaySeconds, reconnect);
    } else {
        foundation::LogSink::Debug(std::string(TAG) + " Trying reconnect to socket immediate");
        reconnect();
    }
}

void SocketController::Send(const std::string& msg) {
    if (IsConnected()) {
        SendInner(msg);
        return;
    }
    // Queued before Connect, because WatchConnect sends the queue once the link is up. If an
    // attempt is already running, Connect returns at once and the message waits for it.
    _pendingSends.push_back(msg);
    Connect();
}

void SocketController::SendInner(const std::string& msg) {
    foundation::LogSink::Debug(std::string(TAG) + " Trying send: " + msg);
    if (!_socketConnection || !_socketConnection->CanWrite()) {
        SafeReconnect(DISCONNECT_CAN_WRITE, RECONNECT_DELAY_SECONDS);
        _pendingSends.push_back(msg);
        return;
    }
    foundation::LogSink::Debug(std::string(TAG) + " >> " + msg);
    if (!_socketConnection->Write(msg)) {
        foundation::LogSink::Warning(std::string(TAG) + " Socket exception: " + _socketConnection->Error());
        _onUpdate.Dispose();
        OnDisconnected(DISCONNECT_SEND_SOCKET);
        _socketConnection->Close();
        _isConnected = false;
        Send(msg);
    }
}

bool SocketController::IsConnectedToChannel(const std::string& channelName, const std::string& channelPool) const {
    // Name and pool are compared together. The answer reflects the list of wanted channels, not
    // the state of the link.
    return std::find(_channels.begin(), _channels.end(), std::make_pair(channelName, channelPool)) != _channels.end();
}

void SocketController::CheckConnection() {
    // A running attempt is left alone, since a reconnect would report a disconnect and disturb it.
    if (!IsConnected() && !_connecting) SafeReconnect(DISCONNECT_CHECK_CONNECTION, 0);
}

void SocketController::Subscribe(const std::string& channelName, const std::string& poolName) {
    if (!IsValidChannelName(channelName)) {
        // Called only for its log line; the name is known to be bad, so the result is ignored.
        ValidChannelNames({channelName}, TAG);
        return;
    }
    Send(std::string(COMMAND_SUBSCRIBE) + " " + channelName + "\r\n");
    auto pair = std::make_pair(channelName, poolName);
    // The command is sent even for a known pair, but the list stays free of duplicates, so a
    // replay names each pair once.
    if (std::find(_channels.begin(), _channels.end(), pair) == _channels.end()) _channels.push_back(pair);
}

void SocketController::Subscribe(const std::vector<std::string>& channelNames, const std::string& poolName) {
    for (const auto& name : channelNames) Subscribe(name, poolName);
}

void SocketController::Unsubscribe(const std::string& channelName, const std::string& poolName) {
    auto pair = std::make_pair(channelName, poolName);
    if (std::find(_channels.begin(), _channels.end(), pair) == _channels.end() || !IsConnected()) return;
    SendInner(std::string(COMMAND_UNSUBSCRIBE) + " " + channelName + "\r\n");
    std::erase(_channels, pair);
}

void SocketController::Unsubscribe(const std::vector<std::string>& channelNames, const std::string& poolName) {
    for (const auto& name : channelNames) Unsubscribe(name, poolName);
}

void SocketController::Disconnect() {
    _onUpdate.Dispose();
    // Done even without a link, so that a delayed reconnect still waiting does not run after this
    // call.
    for (auto& t : _timers) t.Dispose();
    _timers.clear();
    if (!IsConnected()) return;
    // Unsubscribe erases from _channels, so the loop needs a copy to walk.
    auto copy = _channels;
    for (const auto& [name, pool] : copy) Unsubscribe(name, pool);
    _isConnected = false;
    _channels.clear();
    _socketConnection->Close();
    OnDisconnected("End Connection");
}

} // namespace game
