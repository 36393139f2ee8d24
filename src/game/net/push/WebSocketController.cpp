/*
 * Keeps one socket pool per pool name and routes each channel request to the pool it names. A pool
 * is made by the first subscription that needs it; lookups and unsubscriptions work only on pools
 * already there. One frame subscription pumps them all, and their messages, connects and
 * disconnects are passed to the base controller's handlers. Losing focus stops the pools' sockets,
 * regaining it updates them, and Disconnect disposes the pools and ends the pumping.
 */
#include "game/net/push/WebSocketController.h"

#include <fmt/format.h>

#include "foundation/log/LogSink.h"
#include "game/net/NetJson.h"

namespace game {
namespace {

// Each name is followed by a separator, the last one too: {"a", "b"} gives "a, b, ".
std::string ListText(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + ", ";
    return out;
}

} // namespace

WebSocketController::WebSocketController(UserSocketSettings settings, const WebSocketSetup& setup,
                                         foundation::FramePump& pump, foundation::WebSocketFactory factory)
    : AbstractSocketController(std::move(settings)),
      _webSocketUrl(fmt::format("wss://{0}:{1}/{2}/msub?id=", setup.host, setup.port, setup.vhost)),
      _pump(pump),
      _factory(std::move(factory)) {
    _onFrame = _pump.EveryFrame().Subscribe([this](const long long&) {
        for (auto& [name, pool] : _pools) pool->OnFrame();
    });
}

// The frame handler captures this and walks the pools, while the pump is only held by reference,
// so the handler has to be gone before the members are destroyed.
WebSocketController::~WebSocketController() { _onFrame.Dispose(); }

const SocketPool* WebSocketController::Pool(const std::string& poolName) const {
    auto it = _pools.find(poolName);
    return it == _pools.end() ? nullptr : it->second.get();
}

SocketPool& WebSocketController::PoolFor(const std::string& poolName) {
    // Indexing inserts an empty slot for a new name, which the branch below fills at once. Later
    // calls find the slot filled, so the handlers are set once per pool.
    auto& slot = _pools[poolName];
    if (!slot) {
        slot = std::make_unique<SocketPool>(_webSocketUrl, poolName, _factory, _pump);
        slot->OnMessage = [this](const std::string& text) { OnDataStringReceived(text); };
        slot->OnConnect = [this] { OnConnected(); };
        slot->OnDisconnect = [this](const std::string& message) { OnDisconnected(message); };
    }
    return *slot;
}

bool WebSocketController::IsConnectedToChannel(const std::string& channelName, const std::string& channelPool) const {
    auto pool = Pool(channelPool);
    return pool && pool->ContainsChannel(channelName);
}

void WebSocketController::Disconnect() {
    for (auto& [name, pool] : _pools) pool->Dispose();
    OnDisconnected(std::string(TAG) + " End Connection");
    _onFrame.Dispose();
}

void WebSocketController::Subscribe(const std::string& channelName, const std::string& poolName) {
    // A refused name returns before PoolFor, so it does not leave a pool without channels behind.
    if (!IsValidChannelName(channelName)) {
        ValidChannelNames({channelName}, TAG);
        return;
    }
    foundation::LogSink::Debug(std::string(TAG) + " Add subscription pool " + poolName + " channel " + channelName);
    PoolFor(poolName).Subscribe(channelName);
}

void WebSocketController::Subscribe(const std::vector<std::string>& channelNames, const std::string& poolName) {
    auto names = ValidChannelNames(channelNames, TAG);
    if (NetJson::DebugLogOn())
        foundation::LogSink::Debug(
            fmt::format("{0} Add subscription pool {1} channels {2}", TAG, poolName, ListText(names)));
    PoolFor(poolName).Subscribe(names);
}

void WebSocketController::Unsubscribe(const std::string& channelName, const std::string& poolName) {
    // Looks up with find, not PoolFor: unsubscribing from an unknown pool must not create one.
    auto it = _pools.find(poolName);
    if (it == _pools.end()) return;
    foundation::LogSink::Debug(std::string(TAG) + " Remove subscription pool " + poolName + " channel " + channelName);
    it->second->Unsubscribe(channelName);
}

void WebSocketController::Unsubscribe(const std::vector<std::string>& channelNames, const std::string& poolName) {
    auto it = _pools.find(poolName);
    if (it == _pools.end()) return;
    // The joined list is built only when debug logging is on, which spares the work for long
    // lists.
    if (NetJson::DebugLogOn())
        foundation::LogSink::Debug(
            fmt::format("{0} Remove subscription pool {1} channels {2}", TAG, poolName, ListText(channelNames)));
    it->second->Unsubscribe(channelNames);
}

void WebSocketController::OnApplicationFocus() {
    foundation::LogSink::Debug(std::string(TAG) + " OnApplicationFocus");
    for (auto& [name, pool] : _pools) pool->UpdateSocket();
}

void WebSocketController::OnApplicationUnFocus() {
    foundation::LogSink::Debug(std::string(TAG) + " OnApplicationUnFocus");
    for (auto& [name, pool] : _pools) pool->StopSockets();
}

} // namespace game
