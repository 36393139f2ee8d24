#pragma once

#include <string>

namespace game {

/// One push server endpoint.
struct UserSocketSettings {
    std::string Id;  ///< the socket server id ("wss" with websockets)
    std::string Host;
    int Port = 0;

    /// "{id} | {host}:{port}"
    std::string ToString() const { return Id + " | " + Host + ":" + std::to_string(Port); }
};

/// Where the websocket subscriber endpoint lives, as the backend-server answer gives it.
struct WebSocketSetup {
    std::string host;
    int port = 0;
    std::string vhost;
};

} // namespace game
