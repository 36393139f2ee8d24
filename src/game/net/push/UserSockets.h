#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/reactive/FramePump.h"
#include "foundation/websocket/IWebSocket.h"
#include "game/net/push/AbstractSocketController.h"
#include "game/net/push/IUserSocketsHost.h"
#include "game/net/push/ServerSocketChannel.h"
#include "game/net/push/UserSocketChannels.h"
#include "game/net/push/UserSocketSettings.h"

namespace game {

enum class SocketTypes { Redis = 1, Nchan = 2 };

/// The current user's side of the push channel: one controller per socket server id,
/// the profile's channels subscribed through them, pushed JSON handed to the server
/// data updater. The settings and the initialised flag are class-wide and outlive an
/// instance. Main thread only.
class UserSockets {
public:
    using ChannelPtr = std::shared_ptr<ServerSocketChannel>;

    static constexpr const char* WEB_SOCKET_KEY = "wss";
    static constexpr const char* TAG = "[UserSockets]";
    /// The subprotocol under which the push server prefixes each message with its id
    /// ("id: ID\n", an optional "content-type: TYPE\n", then an empty line).
    static constexpr const char* META_SUBPROTOCOL = "ws+meta.nchan";
    /// The request header naming the last message taken in; the server resumes after it.
    static constexpr const char* RESUME_HEADER = "Last-Event-ID";

    /// The message of `text` without its id prefix, the id in `messageId` (empty when the
    /// text has none).
    static std::string_view StripMessageMeta(std::string_view text, std::string& messageId);

    explicit UserSockets(IUserSocketsHost& host, foundation::FramePump& pump = foundation::FramePump::Default(),
                         foundation::WebSocketFactory factory = &foundation::CreateWebSocketAsio);
    virtual ~UserSockets();
    UserSockets(const UserSockets&) = delete;
    UserSockets& operator=(const UserSockets&) = delete;

    int PingInterval = 60;  ///< seconds; read by each TCP controller when it is made

    /// From the backend-server answer; without websocket settings the push channel stays off.
    static void Init(const std::optional<WebSocketSetup>& webSocketSetup);
    static void InitSocketSettings(const WebSocketSetup& webSocketSetup);
    static bool IsInited() { return _inited; }
    static std::string GetServerId(const ServerSocketChannel& channel);
    static const UserSocketSettings* GetSettingsById(const std::string& serverId);
    static const std::vector<UserSocketSettings>& Settings() { return _settings; }

    AbstractSocketController* GetSocketById(const std::string& serverId) const;
    bool IsConnectedToChannel(const ServerSocketChannel& channel) const;
    void Subscribe(const std::vector<ChannelPtr>& channels);
    void Subscribe(const ChannelPtr& channel);
    void Unsubscribe(const ServerSocketChannel& channel);
    /// Takes a profile's "channels": unsubscribes the channels it no longer lists, then
    /// subscribes all it lists. Nothing when the member is missing.
    void ApplyChannels(UserSocketChannels& channels, const foundation::fields::Json* data);

    void StartDelaySubscribing() { _delaySubscribing = true; }
    void StopDelaySubscribing();
    void AddChannelToDelayList(const ChannelPtr& channel);
    void AddChannelToDelayList(const std::vector<ChannelPtr>& channels);
    const std::vector<ChannelPtr>& DelayChannels() const { return _delayChannels; }

    void CheckConnection();
    void OnApplicationFocus();
    void OnApplicationUnFocus();
    virtual void Dispose();

    void OnDataStringReceive(const std::string& text);
    void OnDataBytesReceive(const std::string& bytes) { OnDataStringReceive(bytes); }
    void OnConnect(AbstractSocketController* controller);
    void OnDisconnect(AbstractSocketController* controller, const std::string& message);

private:
    AbstractSocketController& CreateSocket(const std::string& serverId);
    /// The sockets' factory with the id subprotocol and the resume point added.
    foundation::WebSocketFactory ResumingFactory();

    static inline bool _inited = false;
    static inline std::vector<UserSocketSettings> _settings;
    static inline SocketTypes _socketType = SocketTypes::Nchan;
    static inline WebSocketSetup _webSocketSetup;

    IUserSocketsHost& _host;
    foundation::FramePump& _pump;
    foundation::WebSocketFactory _factory;
    std::vector<std::unique_ptr<AbstractSocketController>> _sockets;
    bool _delaySubscribing = false;
    std::vector<ChannelPtr> _delayChannels;
    std::int64_t _inactiveTime = 0;
    foundation::ScopedDisposable _focusListener;
};

} // namespace game
