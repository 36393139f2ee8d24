#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

/// A websocket push endpoint on 127.0.0.1 (plain "ws://"), on its own thread. Records
/// the address of every connection, pushes frames and closes with chosen codes. Every
/// method is thread-safe and returns once the server thread has done it.
class WebSocketTestServer {
public:
    WebSocketTestServer();
    ~WebSocketTestServer();
    WebSocketTestServer(const WebSocketTestServer&) = delete;
    WebSocketTestServer& operator=(const WebSocketTestServer&) = delete;

    bool Start();
    void Stop();
    int Port() const;

    /// Resources ("/vhost/msub?id=a,b") of every connection opened so far, in order.
    std::vector<std::string> Connections() const;
    /// How many connections are open now.
    int OpenCount() const;
    /// Sends `text` to every open connection; the count it went to.
    int PushAll(const std::string& text);
    /// Sends `text` to the open connections whose resource is `resource`.
    int Push(const std::string& resource, const std::string& text);
    /// Closes every open connection with a close frame of `code`.
    void CloseAll(int code);
    /// Ends every open connection's TCP link without a close frame.
    void DropAll();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace game::test
