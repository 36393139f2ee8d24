/*
 * Sorts push channels by server and pool, hands them to one controller per server id, and passes
 * the records that come back to the host. Init must have succeeded first: until then Subscribe and
 * Unsubscribe do nothing. While _delaySubscribing is set, channels wait in _delayChannels until
 * StopDelaySubscribing replays them. Received text loses its message header, is parsed and checked
 * against the profile's time before the host gets it, and its message id becomes the resume point
 * that later sockets send in their handshake.
 */
#include "game/net/push/UserSockets.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/log/LogSink.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/NetJson.h"
#include "game/net/RequestSigning.h"
#include "game/net/push/SocketController.h"
#include "game/net/push/WebSocketController.h"

namespace game {
namespace {

// The names wanted from one pool, gathered so that they go to the controller in a single call.
struct PoolChannels {
    std::string pool;
    std::vector<std::string> names;
};

// Top level of the temporary tree in the list form of Subscribe; vectors keep servers and pools in
// the order they were first seen.
struct ServerChannels {
    std::string serverId;
    std::vector<PoolChannels> pools;
};

} // namespace

UserSockets::UserSockets(IUserSocketsHost& host, foundation::FramePump& pump, foundation::WebSocketFactory factory)
    : _host(host), _pump(pump), _factory(std::move(factory)) {
    // The callback captures this, so the subscription is held in _focusListener and given up in
    // Dispose.
    _focusListener = _host.SubscribeApplicationFocus([this](bool focused) {
        if (focused) OnApplicationFocus();
        else OnApplicationUnFocus();
    });
}

// The controllers close their sockets as they go; the host hears nothing more.
UserSockets::~UserSockets() = default;

// Without a setup _inited stays false, so a later call can still succeed; after a success further
// calls return at once until Dispose resets the flag.
void UserSockets::Init(const std::optional<WebSocketSetup>& webSocketSetup) {
    if (_inited) return;
    if (!webSocketSetup) {
        foundation::LogSink::Error(std::string(TAG) + " No websocket settings in the server answer: push channel off");
        return;
    }
    InitSocketSettings(*webSocketSetup);
    _inited = true;
}

void UserSockets::InitSocketSettings(const WebSocketSetup& webSocketSetup) {
    // Stored before any controller exists, because CreateSocket passes it to each
    // WebSocketController.
    _webSocketSetup = webSocketSetup;
    _socketType = SocketTypes::Nchan;
    // One entry per id: a reload brings the same answer again.
    std::erase_if(_settings, [](const UserSocketSettings& s) { return s.Id == WEB_SOCKET_KEY; });
    _settings.push_back(UserSocketSettings{WEB_SOCKET_KEY, webSocketSetup.host, webSocketSetup.port});
}

// With Nchan every channel maps to the one WEB_SOCKET_KEY entry, whatever its own ServerId says,
// so all of them share a controller. Otherwise the channel's ServerId decides, and Subscribe skips
// an empty one.
std::string UserSockets::GetServerId(const ServerSocketChannel& channel) {
    return _socketType == SocketTypes::Nchan ? std::string(WEB_SOCKET_KEY) : channel.ServerId;
}

// The pointer refers into _settings and holds only until that vector changes; null means an
// unknown id.
const UserSocketSettings* UserSockets::GetSettingsById(const std::string& serverId) {
    for (const auto& s : _settings) {
        if (s.Id == serverId) return &s;
    }
    return nullptr;
}

AbstractSocketController* UserSockets::GetSocketById(const std::string& serverId) const {
    for (const auto& s : _sockets) {
        if (s->Settings().Id == serverId) return s.get();
    }
    return nullptr;
}

bool UserSockets::IsConnectedToChannel(const ServerSocketChannel& channel) const {
    auto socket = GetSocketById(GetServerId(channel));
    return socket && socket->IsConnectedToChannel(channel.Name, channel.Pool);
}

// The returned factory captures this, so it must not be used after this object is gone; base is
// its own copy of _factory.
foundation::WebSocketFactory UserSockets::ResumingFactory() {
    // Every socket asks for the message ids and resumes after the last message taken in,
    // so what the push server keeps in its buffer is not applied a second time.
    return [this, base = _factory](const std::string& url) -> std::unique_ptr<foundation::IWebSocket> {
        std::unique_ptr<foundation::IWebSocket> socket = base(url);
        if (!socket) return socket;
        std::vector<std::pair<std::string, std::string>> headers;
        // Read at each call rather than when the factory is made, so a reconnect resumes from the
        // newest id. With no id stored yet the header is left out.
        if (std::string last = _host.PushResumePoint(); !last.empty()) headers.emplace_back(RESUME_HEADER, last);
        socket->SetHandshake({META_SUBPROTOCOL}, std::move(headers));
        return socket;
    };
}

// Callers look in GetSocketById first, since nothing here prevents a second controller for the
// same id. An id without settings throws, and nothing is added to _sockets.
AbstractSocketController& UserSockets::CreateSocket(const std::string& serverId) {
    auto settings = GetSettingsById(serverId);
    if (!settings) throw std::runtime_error("[UserSockets] Unknown socket server " + serverId);
    std::unique_ptr<AbstractSocketController> controller;
    switch (_socketType) {
        case SocketTypes::Nchan:
            controller = std::make_unique<WebSocketController>(*settings, _webSocketSetup, _pump, ResumingFactory());
            break;
        case SocketTypes::Redis:
            controller = std::make_unique<SocketController>(*settings, PingInterval, [this] { return _host.Now(); },
                                                            _pump);
            break;
        default:
            throw std::out_of_range("[UserSockets] Socket type not available: " +
                                    std::to_string(static_cast<int>(_socketType)));
    }
    // The listeners are attached before the caller can subscribe a channel, so the first connect
    // or message is not missed.
    controller->OnConnect.Add([this](AbstractSocketController* c) { OnConnect(c); });
    controller->OnDisconnect.Add([this](AbstractSocketController* c, const std::string& m) { OnDisconnect(c, m); });
    controller->OnDataBytesReceive.Add([this](const std::string& b) { OnDataBytesReceive(b); });
    controller->OnDataStringReceive.Add([this](const std::string& t) { OnDataStringReceive(t); });
    _sockets.push_back(std::move(controller));
    // The reference stays valid when _sockets grows, because the vector moves the owning pointers
    // and not the controllers.
    return *_sockets.back();
}

// Groups first, then subscribes. With Nchan, channels a and b in pool p1 and c in p2 become one
// controller with two calls: p1 with a and b, p2 with c. Null channels and those without a name or
// pool are skipped.
void UserSockets::Subscribe(const std::vector<ChannelPtr>& channels) {
    if (!_inited) return;
    if (_delaySubscribing) {
        AddChannelToDelayList(channels);
        return;
    }
    std::vector<ServerChannels> tree;
    for (const auto& channel : channels) {
        if (!channel || channel->Name.empty() || channel->Pool.empty()) continue;
        std::string serverId = GetServerId(*channel);
        if (serverId.empty() || IsConnectedToChannel(*channel)) continue;
        auto server = std::find_if(tree.begin(), tree.end(), [&](const ServerChannels& s) { return s.serverId == serverId; });
        // Inserting can invalidate the iterator, so it is taken again from the result of insert;
        // the pool lookup below does the same.
        if (server == tree.end()) server = tree.insert(tree.end(), ServerChannels{serverId, {}});
        auto pool = std::find_if(server->pools.begin(), server->pools.end(),
                                 [&](const PoolChannels& p) { return p.pool == channel->Pool; });
        if (pool == server->pools.end()) pool = server->pools.insert(server->pools.end(), PoolChannels{channel->Pool, {}});
        // The same name may come twice, for instance from two queued objects for one channel.
        if (std::find(pool->names.begin(), pool->names.end(), channel->Name) == pool->names.end()) {
            pool->names.push_back(channel->Name);
        }
    }
    for (const auto& server : tree) {
        auto controller = GetSocketById(server.serverId);
        if (!controller) controller = &CreateSocket(server.serverId);
        for (const auto& pool : server.pools) controller->Subscribe(pool.names, pool.pool);
    }
}

// Same path for one channel without the grouping; the controller is created on first use.
void UserSockets::Subscribe(const ChannelPtr& channel) {
    if (!_inited || !channel) return;
    if (_delaySubscribing) {
        AddChannelToDelayList(channel);
        return;
    }
    std::string serverId = GetServerId(*channel);
    if (serverId.empty() || channel->Name.empty() || IsConnectedToChannel(*channel)) return;
    auto controller = GetSocketById(serverId);
    if (!controller) controller = &CreateSocket(serverId);
    controller->Subscribe(channel->Name, channel->Pool);
}

// The controller stays in _sockets even when its last channel goes, ready for the next Subscribe.
// Queued channels are not touched here.
void UserSockets::Unsubscribe(const ServerSocketChannel& channel) {
    if (!_inited) return;
    auto controller = GetSocketById(GetServerId(channel));
    if (controller && controller->IsConnectedToChannel(channel.Name, channel.Pool)) {
        controller->Unsubscribe(channel.Name, channel.Pool);
    }
}

void UserSockets::ApplyChannels(UserSocketChannels& channels, const foundation::fields::Json* data) {
    // Copied before Update replaces the list, since the old entries are needed to find what was
    // dropped. When Update returns false, the subscriptions stay as they are.
    auto previous = channels.All;
    if (!channels.Update(data)) return;
    // A channel the server no longer lists would otherwise keep delivering.
    for (const auto& old : previous) {
        // Update builds new objects, so a kept channel is recognised by name, pool and server id
        // rather than by pointer.
        bool kept = std::any_of(channels.All.begin(), channels.All.end(), [&](const ChannelPtr& c) {
            return c->Name == old->Name && c->Pool == old->Pool && GetServerId(*c) == GetServerId(*old);
        });
        if (!kept) {
            std::erase(_delayChannels, old);
            Unsubscribe(*old);
        }
    }
    // The full list can be passed, because channels already connected are filtered out there.
    Subscribe(channels.All);
}

void UserSockets::StopDelaySubscribing() {
    if (!_delaySubscribing) return;
    // Cleared before the replay; otherwise Subscribe would put the channels straight back on the
    // list.
    _delaySubscribing = false;
    auto channels = std::move(_delayChannels);
    _delayChannels.clear();
    Subscribe(channels);
}

// Duplicates are detected by pointer. Two objects with equal name and pool can both wait here, and
// the list form of Subscribe merges them.
void UserSockets::AddChannelToDelayList(const ChannelPtr& channel) {
    if (!channel) return;
    if (std::find(_delayChannels.begin(), _delayChannels.end(), channel) == _delayChannels.end()) {
        _delayChannels.push_back(channel);
    }
}

void UserSockets::AddChannelToDelayList(const std::vector<ChannelPtr>& channels) {
    for (const auto& c : channels) AddChannelToDelayList(c);
}

void UserSockets::CheckConnection() {
    for (auto& s : _sockets) s->CheckConnection();
}

void UserSockets::OnApplicationFocus() {
    for (auto& s : _sockets) s->OnApplicationFocus();
}

void UserSockets::OnApplicationUnFocus() {
    for (auto& s : _sockets) s->OnApplicationUnFocus();
}

void UserSockets::Dispose() {
    // Focus events are cut off first, so none reaches a controller during its disposal.
    _focusListener = foundation::ScopedDisposable();
    for (auto& s : _sockets) s->Dispose();
    _inited = false;
    _sockets.clear();
}

void UserSockets::OnDataStringReceive(const std::string& text) {
    // Pushed records carry the player's keys: logged the way request logs are, and only
    // when someone reads the line (the redaction reads the whole text).
    if (NetJson::DebugLogOn())
        foundation::LogSink::Debug("[UserSockets] [OnDataReceive] " + RequestSigning::RedactForLog(text));
    std::string messageId;
    const std::string_view body = StripMessageMeta(text, messageId);
    // Taken in once, whatever it holds: a resumed channel must not send it again.
    struct Resume {
        IUserSocketsHost& host;
        const std::string& id;
        ~Resume() {
            if (!id.empty()) host.SetPushResumePoint(id);
        }
    } resume{_host, messageId};
    // Anything that does not start as a JSON object is dropped without a log line.
    if (body.empty() || body[0] != '{') return;
    BaseApiResponse response;
    auto result = response.ReadJson(body);
    if (!result) {
        foundation::LogSink::Error("[UserSockets] Unreadable pushed record: " + result.Error());
        return;
    }
    // Keeps an older record from overwriting newer data. With a profile time of 100, a record of
    // 99 is dropped and one of 100 is applied; a record with a time of 0 skips the check.
    if (const std::int64_t profile = _host.ProfileServerTime(); response.TimeStamp > 0 && response.TimeStamp < profile) {
        foundation::LogSink::Info("[UserSockets] pushed record of " + std::to_string(response.TimeStamp) +
                                  " is older than the profile (" + std::to_string(profile) + "): not applied");
        return;
    }
    _host.UpdateServerData(response);
}

// In "id: 5:0", a newline, "x", a blank line and "{}", the first newline is at 7, so three
// characters from 4 give the id "5:0", and the body starts after the blank line. Text without the
// prefix or the blank line comes back whole with an empty id. The result is a view into text,
// which must outlive it.
std::string_view UserSockets::StripMessageMeta(std::string_view text, std::string& messageId) {
    messageId.clear();
    if (text.rfind("id: ", 0) != 0) return text;
    const std::size_t end = text.find("\n\n");
    if (end == std::string_view::npos) return text;
    const std::string_view header = text.substr(0, end);
    const std::size_t idEnd = header.find('\n');
    messageId = std::string(header.substr(4, idEnd == std::string_view::npos ? std::string_view::npos : idEnd - 4));
    return text.substr(end + 2);
}

void UserSockets::OnConnect(AbstractSocketController*) {
    _host.OnHaveInternet();
    foundation::LogSink::Debug("[UserSockets] [OnConnect]");
    _host.LogSocketConnect();
    // _inactiveTime is set by a type 5 disconnect, and 0 means none is pending. Lost at 100 and
    // back at 101 fetches nothing; back at 102 fetches the user info, as pushes may have been
    // missed.
    if (_inactiveTime > 0 && _host.Now() - _inactiveTime > 1) _host.GetServerUserInfo();
    _inactiveTime = 0;
}

void UserSockets::OnDisconnect(AbstractSocketController*, const std::string& message) {
    foundation::LogSink::Debug("[UserSockets] [OnDisconnect] " + message);
    int type = -1;
    // These texts repeat the DISCONNECT_ constants of SocketController and must change together
    // with them. A text not listed, such as "Bad length", is logged as -1.
    if (message == "!IsConnected") type = 1;
    else if (message == "On waitingForPong") type = 2;
    else if (message == "On stream.CanWrite") type = 3;
    else if (message == "On send socket") type = 4;
    else if (message == "CheckConnection") type = 5;
    _host.LogSocketDisconnect(type);
    // Only this type starts the clock that OnConnect reads and tells the host that the internet is
    // gone.
    if (type == 5) {
        _inactiveTime = _host.Now();
        _host.OnNoInternet();
    }
}

} // namespace game
