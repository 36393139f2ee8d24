#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/websocket/IWebSocket.h"
#include "game/net/push/AbstractSocketController.h"
#include "game/net/push/SocketPool.h"

namespace game {

/// Push channels over secure websockets to a multi-channel subscriber endpoint: one
/// `SocketPool` per pool name, pumped every frame of `pump`.
class WebSocketController final : public AbstractSocketController {
public:
    static constexpr const char* TAG = "[WebSocketController]";

    /// `factory` makes the sockets (the websocketpp client unless a test gives another).
    WebSocketController(UserSocketSettings settings, const WebSocketSetup& setup,
                        foundation::FramePump& pump = foundation::FramePump::Default(),
                        foundation::WebSocketFactory factory = &foundation::CreateWebSocketAsio);
    ~WebSocketController() override;

    /// "wss://{host}:{port}/{vhost}/msub?id="
    const std::string& WebSocketUrl() const { return _webSocketUrl; }
    /// The pool of that name, or none.
    const SocketPool* Pool(const std::string& poolName) const;

    bool IsConnectedToChannel(const std::string& channelName, const std::string& channelPool) const override;
    void Disconnect() override;
    void Subscribe(const std::string& channelName, const std::string& poolName) override;
    void Subscribe(const std::vector<std::string>& channelNames, const std::string& poolName) override;
    void Unsubscribe(const std::string& channelName, const std::string& poolName) override;
    void Unsubscribe(const std::vector<std::string>& channelNames, const std::string& poolName) override;
    void OnApplicationFocus() override;
    void OnApplicationUnFocus() override;

private:
    SocketPool& PoolFor(const std::string& poolName);

    std::string _webSocketUrl;
    foundation::FramePump& _pump;
    foundation::WebSocketFactory _factory;
    std::map<std::string, std::unique_ptr<SocketPool>> _pools;
    foundation::Disposable _onFrame;
};

} // namespace game
