/*
 * Keeps one websocket open for a whole list of channels and swaps it whenever the list changes. A
 * change ends in UpdateSocket, which opens a socket into _nextSocket; once that one reports open
 * it moves to _currentSocket, and only then is the old one closed. Socket callbacks are posted to
 * the pump and carry the socket's id, so each handler first checks whether the id still belongs to
 * a slot. An unrequested close schedules another UpdateSocket. OnFrame has to be called regularly,
 * since it polls the sockets, those still closing included.
 */
#include "game/net/push/SocketPool.h"

#include <algorithm>
#include <fmt/format.h>

#include "foundation/log/LogSink.h"
#include "game/net/NetJson.h"
#include "game/net/RequestSigning.h"

namespace game {
namespace {

constexpr int CLOSE_NORMAL = 1000;
// RFC 6455 reserves 1006 for local reporting of a connection that ended without a Close frame; it
// is never sent by a peer.
constexpr int CLOSE_ABNORMAL = 1006;

// Retire sends a Close only in these two states; in any other the socket is already closing or
// closed.
bool IsLive(const foundation::IWebSocket& s) {
    return s.State() == foundation::WebSocketState::Connecting || s.State() == foundation::WebSocketState::Open;
}

} // namespace

SocketPool::SocketPool(std::string webSocketUrl, std::string poolName, foundation::WebSocketFactory factory,
                       foundation::FramePump& pump)
    : _webSocketUrl(std::move(webSocketUrl)), _poolName(std::move(poolName)), _factory(std::move(factory)),
      _pump(pump) {}

// The socket handlers reach _pump through this, so they must be cleared before the pool goes. The
// _alive check covers only the actions that were posted earlier.
SocketPool::~SocketPool() {
    for (auto& t : _timers) t.Dispose();
    if (_nextSocket) _nextSocket->ClearHandlers();
    if (_currentSocket) _currentSocket->ClearHandlers();
    for (auto& s : _closing) s->ClearHandlers();
}

// A name already listed returns before UpdateSocket, so a repeated subscription does not replace a
// working socket.
void SocketPool::Subscribe(const std::string& channelName) {
    if (ContainsChannel(channelName)) return;
    if (_channels.empty()) foundation::LogSink::Debug(std::string(TAG) + " WebSocket pool " + _poolName + " opened");
    _channels.push_back(channelName);
    UpdateSocket();
}

// Adds the whole batch first and replaces the socket once, rather than once per name; a batch of
// known names leaves the socket alone.
void SocketPool::Subscribe(const std::vector<std::string>& channelNames) {
    if (_channels.empty() && !channelNames.empty()) {
        foundation::LogSink::Debug(std::string(TAG) + " WebSocket pool " + _poolName + " opened");
    }
    bool added = false;
    for (const auto& name : channelNames) {
        if (ContainsChannel(name)) continue;
        _channels.push_back(name);
        added = true;
    }
    if (added) UpdateSocket();
}

// Removing the last name still goes through UpdateSocket, which then stops the sockets instead of
// opening one.
void SocketPool::Unsubscribe(const std::string& channelName) {
    auto it = std::find(_channels.begin(), _channels.end(), channelName);
    if (it == _channels.end()) return;
    _channels.erase(it);
    UpdateSocket();
}

void SocketPool::Unsubscribe(const std::vector<std::string>& channelNames) {
    bool removed = false;
    for (const auto& name : channelNames) {
        auto it = std::find(_channels.begin(), _channels.end(), name);
        if (it == _channels.end()) continue;
        _channels.erase(it);
        removed = true;
    }
    if (removed) UpdateSocket();
}

bool SocketPool::ContainsChannel(const std::string& channelName) const {
    return std::find(_channels.begin(), _channels.end(), channelName) != _channels.end();
}

// Joins in subscription order: "a" and "b" give "a,b". UpdateSocket appends the result directly to
// _webSocketUrl, so that URL must already end where the list begins.
std::string SocketPool::JoinedChannels() const {
    std::string joined;
    for (const auto& c : _channels) {
        if (!joined.empty()) joined += ",";
        joined += c;
    }
    return joined;
}

// Takes ownership, which leaves the caller's slot null. A socket that is not yet Closed moves to
// _closing, where OnFrame polls it to the end; one that is already Closed is destroyed on return.
// With removeHandlers false its late events still arrive and are sorted out by id.
void SocketPool::Retire(std::unique_ptr<foundation::IWebSocket> socket, bool removeHandlers) {
    if (!socket) return;
    if (removeHandlers) socket->ClearHandlers();
    if (IsLive(*socket)) socket->Close(CLOSE_NORMAL);
    if (socket->State() != foundation::WebSocketState::Closed) _closing.push_back(std::move(socket));
}

void SocketPool::UpdateSocket() {
    // A socket still opening was built for an older list or attempt, so it goes first, without its
    // handlers.
    Retire(std::move(_nextSocket), true);
    if (_channels.empty()) {
        StopSockets();
        return;
    }
    try {
        _nextSocket = _factory(_webSocketUrl + JoinedChannels());
    } catch (const std::exception& e) {
        // When the factory throws or returns null, _currentSocket is untouched and goes on with
        // the list it was opened for.
        foundation::LogSink::Error(std::string(TAG) + " " + e.what());
        _nextSocket.reset();
        return;
    }
    if (!_nextSocket) return;
    Listen(*_nextSocket);
    _nextSocket->Connect();
}

void SocketPool::Listen(foundation::IWebSocket& socket) {
    // The id is copied because the socket may be destroyed before a posted action runs.
    int id = socket.Id();
    std::weak_ptr<int> alive = _alive;
    // Posting also keeps the handlers from changing the socket slots or _closing while OnFrame is
    // inside a Poll.
    auto post = [this, alive](std::function<void()> action) {
        _pump.Post([alive, action = std::move(action)] {
            if (!alive.expired()) action();
        });
    };
    foundation::IWebSocket::Handlers h;
    h.onOpen = [post, this, id] { post([this, id] { OnOpenNextSocket(id); }); };
    h.onMessage = [post, this, id](const std::string& bytes) {
        post([this, id, bytes] { OnMessageSocket(id, bytes); });
    };
    h.onClose = [post, this, id](int code) { post([this, id, code] { OnCloseSocket(id, code); }); };
    h.onError = [post, this, id](const std::string& text) {
        post([this, id, text] { OnErrorSocket(id, text); });
    };
    socket.SetHandlers(std::move(h));
}

void SocketPool::OnOpenNextSocket(int id) {
    if (!_nextSocket || _nextSocket->Id() != id) return;  // replaced while it was opening
    if (NetJson::DebugLogOn())
        foundation::LogSink::Debug(std::string(TAG) + " Pool " + _poolName + " channels " + JoinedChannels());
    // OnConnect marks a change from Disconnected; swapping sockets while Connected passes without
    // a report.
    if (_curState != State::Connected) {
        _curState = State::Connected;
        if (OnConnect) OnConnect();
    }
    // Handlers stay on the old socket: its late messages are logged as ignored, and its close
    // matches neither slot, so it starts no reconnect.
    Retire(std::move(_currentSocket), false);
    _currentSocket = std::move(_nextSocket);
}

void SocketPool::OnMessageSocket(int id, const std::string& text) {
    if (_currentSocket && _currentSocket->Id() == id) {
        if (NetJson::DebugLogOn())
            foundation::LogSink::Debug(
                fmt::format("{0} Message from socket with ID = {1} in pool {2}", TAG, id, _poolName));
        if (OnMessage) OnMessage(text);
    } else {
        foundation::LogSink::Warning(
            fmt::format("{0} Ignore message {1} from ID = {2} in pool {3}", TAG, RequestSigning::RedactForLog(text), id, _poolName));
    }
}

void SocketPool::OnCloseSocket(int id, int code) {
    const foundation::IWebSocket* closed = nullptr;
    if (_currentSocket && _currentSocket->Id() == id) closed = _currentSocket.get();
    if (_nextSocket && _nextSocket->Id() == id) closed = _nextSocket.get();
    // Only a close the pool asked for is final, whatever its code: those sockets are
    // neither current nor next any more. Every other close loses the channel, a server's
    // own 1000 (an idle time-out) too, and is answered.
    if (!closed) {
        std::erase(_errorSockets, id);
        return;
    }
    // Reported once per outage: further failed attempts find the state already Disconnected.
    // UserSockets::OnDisconnect compares against this same text.
    if (_curState == State::Connected) {
        _curState = State::Disconnected;
        if (OnDisconnect) OnDisconnect("CheckConnection");
    }
    // A 1006 without an earlier error event is listed here, so the lookup below finds it and logs
    // it as a close after an error.
    if (code == CLOSE_ABNORMAL && std::find(_errorSockets.begin(), _errorSockets.end(), id) == _errorSockets.end()) {
        _errorSockets.push_back(id);
    }
    auto listed = std::find(_errorSockets.begin(), _errorSockets.end(), id);
    if (listed != _errorSockets.end()) {
        _errorSockets.erase(listed);
        foundation::LogSink::Warning(fmt::format("{0} WebSocket closed after error. URL = {1}, CloseCode = {2}", TAG,
                                                 closed->Url(), code));
    } else {
        foundation::LogSink::Warning(fmt::format("{0} {1}: WebSocket with ID {2} in pool {3} closed. CloseCode = {4}",
                                                 TAG, _pump.FrameCount(), id, _poolName, code));
    }
    // Reconnects with or without an error before the close: a channel left closed would
    // never deliver again.
    foundation::LogSink::Debug(std::string(TAG) + " WebSocket set reconnect after 5 seconds.");
    // The callback needs its own subscription to dispose it on the first tick, which turns the
    // interval into a single shot; the shared pointer lets it hold a handle that is assigned after
    // the lambda is built.
    auto timer = std::make_shared<foundation::Disposable>();
    std::weak_ptr<int> alive = _alive;
    *timer = _pump.Interval(RECONNECT_DELAY_SECONDS, true).Subscribe([this, alive, timer, id](const long long&) {
        timer->Dispose();
        if (alive.expired()) return;
        // Drops finished timers so the list does not grow with each reconnect.
        std::erase_if(_timers, [](const foundation::Disposable& d) { return d.IsDisposed(); });
        foundation::LogSink::Debug(
            fmt::format("{0} WebSocket start reconnecting socket with ID {1} in pool {2}.", TAG, id, _poolName));
        foundation::LogSink::Debug(
            fmt::format("{0} WebSocket reconnecting after failed socket with ID {1} in pool {2}.", TAG, id, _poolName));
        UpdateSocket();
    });
    // Kept so that StopSockets, Dispose and the destructor can cancel the wait.
    _timers.push_back(*timer);
}

// Only notes the id for the log line of the close; the reconnect starts from OnCloseSocket, not
// from here.
void SocketPool::OnErrorSocket(int id, const std::string& text) {
    foundation::LogSink::Warning(fmt::format("{0} WebSocket error. Socket ID = {1}. Pool name = {2}. Error message = {3}",
                                             TAG, id, _poolName, text));
    _errorSockets.push_back(id);
}

void SocketPool::StopSockets() {
    // A pending reconnect would open a socket in the background.
    for (auto& t : _timers) t.Dispose();
    _timers.clear();
    // Without handlers no close is reported and _curState stays as it was, so a pool stopped while
    // Connected raises no OnConnect when it opens again.
    Retire(std::move(_nextSocket), true);
    Retire(std::move(_currentSocket), true);
    foundation::LogSink::Debug(std::string(TAG) + " WebSocket pool " + _poolName + " closed");
}

// Unlike StopSockets this forgets the channels and leaves the handlers on; a close that arrives
// later matches neither slot and is dropped.
void SocketPool::Dispose() {
    _channels.clear();
    for (auto& t : _timers) t.Dispose();
    _timers.clear();
    Retire(std::move(_nextSocket), false);
    Retire(std::move(_currentSocket), false);
}

void SocketPool::OnFrame() {
    if (_nextSocket) _nextSocket->Poll();
    if (_currentSocket) _currentSocket->Poll();
    for (auto& s : _closing) s->Poll();
    // Erased after the loop, once the polls have had their chance to finish the closing
    // handshakes.
    std::erase_if(_closing, [](const std::unique_ptr<foundation::IWebSocket>& s) {
        return s->State() == foundation::WebSocketState::Closed;
    });
}

// Callbacks fire on a change of state only; message is used just for the disconnect.
void SocketPool::OnChangeState(State state, const std::string& message) {
    if (_curState == state) return;
    _curState = state;
    if (state == State::Connected) {
        if (OnConnect) OnConnect();
    } else if (OnDisconnect) {
        OnDisconnect(message);
    }
}

} // namespace game
