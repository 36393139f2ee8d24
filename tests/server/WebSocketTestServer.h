#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

/// A websocket push endpoint on 127.0.0.1 (plain "ws://", or "wss://" with a certificate
/// made at start), on its own thread. Records the address of every connection, pushes
/// frames and closes with chosen codes. Like the push server it stands for, it keeps the
/// messages it published: a connection that asks for the "ws+meta.nchan" subprotocol gets
/// each with its id ("id: N:0\n", the content type, an empty line, the text), and a new
/// connection first gets the kept messages after the one its "Last-Event-ID" names (all
/// of them without it). Every method is thread-safe and returns once the server thread
/// has done it.
class WebSocketTestServer {
public:
    WebSocketTestServer();
    ~WebSocketTestServer();
    WebSocketTestServer(const WebSocketTestServer&) = delete;
    WebSocketTestServer& operator=(const WebSocketTestServer&) = delete;

    /// Plain "ws://" on `port` (0: a free one).
    bool Start(int port = 0);
    /// "wss://" on `port` (0: a free one) with a self-signed certificate for 127.0.0.1,
    /// whose PEM text is `CertificatePem` (a client trusts it through `SSL_CERT_FILE`).
    bool StartTls(int port = 0);
    void Stop();
    int Port() const;
    const std::string& CertificatePem() const;

    /// Resources ("/vhost/msub?id=a,b") of every connection opened so far, in order.
    std::vector<std::string> Connections() const;
    /// The "Last-Event-ID" each connection sent, in the order of `Connections` ("" for none).
    std::vector<std::string> ResumePoints() const;
    /// How many connections are open now.
    int OpenCount() const;
    /// Sends `text` to every open connection; the count it went to.
    int PushAll(const std::string& text);
    /// Sends `text` to the open connections whose resource is `resource`.
    int Push(const std::string& resource, const std::string& text);
    /// Keeps `text` as the next message (ids "1:0", "2:0", ...) and sends it to every open
    /// connection; returns its id.
    std::string Publish(const std::string& text);
    /// Closes every open connection with a close frame of `code`.
    void CloseAll(int code);
    /// Ends every open connection's TCP link without a close frame.
    void DropAll();

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    std::string _certificate;
};

} // namespace game::test
