/*
 * Runs one client connection on an io_context of its own, which Poll drives on the caller's
 * thread. Connect starts the work; the websocketpp handlers set in the constructor then move
 * _state along and pass events to the caller's Handlers. Network closes and failures end in
 * Finish, which reports an ending at most once. SetHandshake has to come before Connect, which
 * reads its lists a single time, and one object serves one connection attempt.
 */
#pragma once

// The websocketpp client behind IWebSocket, one instantiation per connection kind: each
// kind is compiled in its own file, so that a plain socket never pulls in the TLS code.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>
#pragma GCC diagnostic pop

#include "foundation/websocket/IWebSocket.h"

namespace foundation::detail {

int NextWebSocketId();

inline constexpr int CLOSE_ABNORMAL = 1006;
inline constexpr int CLOSE_TOO_BIG = websocketpp::close::status::message_too_big;

// What the TLS handshake of one connection found, for an error that names it.
struct TlsReport {
    // Set once the verify callback has run; still false after a failed handshake when no
    // certificate got as far as being checked.
    bool certificateSeen = false;
    std::string problem;  // the verify failure in words; empty when none was found
};

// The handlers capture this, so the object must stay at one address; it is built in place and held
// by unique_ptr.
template <class Config>
class WebSocketAsio final : public IWebSocket {
public:
    using Client = websocketpp::client<Config>;

    WebSocketAsio(std::string url, std::string host) : _id(NextWebSocketId()), _url(std::move(url)), _host(std::move(host)) {
        _client.clear_access_channels(websocketpp::log::alevel::all);
        _client.clear_error_channels(websocketpp::log::elevel::all);
        _client.init_asio(&_io);
        // Set before Connect, because a connection takes its limit from the client when it is
        // created.
        _client.set_max_message_size(WEBSOCKET_MAX_MESSAGE_BYTES);
        _client.set_open_handler([this](websocketpp::connection_hdl) {
            _state = WebSocketState::Open;
            if (_handlers.onOpen) _handlers.onOpen();
        });
        _client.set_message_handler([this](websocketpp::connection_hdl, typename Config::message_type::ptr msg) {
            if (_handlers.onMessage) _handlers.onMessage(msg->get_payload());
        });
        _client.set_close_handler([this](websocketpp::connection_hdl hdl) {
            websocketpp::lib::error_code ec;
            auto con = _client.get_con_from_hdl(hdl, ec);
            // The connection may already be gone, and then there is no code to read.
            int code = ec ? CLOSE_ABNORMAL : static_cast<int>(con->get_remote_close_code());
            // A link that ends without a close frame reports "no status"; the browser
            // convention, which callers rely on, is 1006.
            if (code == websocketpp::close::status::no_status) code = CLOSE_ABNORMAL;
            // The library closes with 1009 by itself when a message is too large: 1048577 bytes
            // gives onError with the limit of 1048576, then onClose(1009). A caller's own
            // Close(1009) leaves the same local code but has set Closing, so it is not reported as
            // an error.
            if (!ec && con->get_local_close_code() == CLOSE_TOO_BIG && _state != WebSocketState::Closing) {
                Finish(CLOSE_TOO_BIG, "message larger than " + std::to_string(WEBSOCKET_MAX_MESSAGE_BYTES) + " bytes refused");
                return;
            }
            Finish(code, {});
        });
        _client.set_fail_handler([this](websocketpp::connection_hdl hdl) {
            websocketpp::lib::error_code ec;
            auto con = _client.get_con_from_hdl(hdl, ec);
            std::string text = ec ? "connection failed" : con->get_ec().message();
            // Finish skips onError for an empty text, so a failure needs some words.
            if (text.empty()) text = "connection failed";
            // "TLS handshake failed" alone does not say what to mend.
            if (!_tls->problem.empty()) {
                // For example "TLS handshake failed: host name mismatch".
                text += ": " + _tls->problem;
            } else if (!ec && _secure && !_tls->certificateSeen &&
                       (text == "TLS handshake failed" || text == "TLS handshake timed out")) {
                // No certificate came: what answered does not speak TLS (a plain port).
                text += ": no TLS at " + _host;
            }
            Finish(CLOSE_ABNORMAL, text);
        });
        ConfigureTls();
    }

    ~WebSocketAsio() override {
        // Cleared first, because terminate can lead to the close or fail handler, and the caller
        // must hear nothing from a socket that is being destroyed.
        _handlers = {};
        if (_state == WebSocketState::Open || _state == WebSocketState::Connecting) {
            websocketpp::lib::error_code ec;
            if (auto con = _connection.lock()) con->terminate(ec);
        }
        _io.stop();
    }

    int Id() const override { return _id; }
    const std::string& Url() const override { return _url; }
    WebSocketState State() const override { return _state; }
    void SetHandshake(std::vector<std::string> subprotocols,
                      std::vector<std::pair<std::string, std::string>> headers) override {
        _subprotocols = std::move(subprotocols);
        _headers = std::move(headers);
    }
    void SetHandlers(Handlers handlers) override { _handlers = std::move(handlers); }
    void ClearHandlers() override { _handlers = {}; }

    void Connect() override {
        // The flag is never reset, so a retry after a failure needs a new object.
        if (_started) return;
        _started = true;
        websocketpp::lib::error_code ec;
        auto con = _client.get_connection(_url, ec);
        if (ec) {
            // Reported from Poll, like every other outcome, never from inside Connect.
            asio::post(_io, [this, text = ec.message()] { Finish(CLOSE_ABNORMAL, text); });
            return;
        }
        // Subprotocols and headers travel in the opening request, so they are added before connect
        // sends it.
        for (const std::string& protocol : _subprotocols) {
            con->add_subprotocol(protocol, ec);
            if (ec) {
                asio::post(_io, [this, text = ec.message()] { Finish(CLOSE_ABNORMAL, text); });
                return;
            }
        }
        // Two entries with the same name are joined: values "a" and "b" go out as "a, b".
        for (const auto& [name, value] : _headers) con->append_header(name, value);
        _connection = con;
        _client.connect(con);
    }

    void Close(int code) override {
        if (_state == WebSocketState::Closing || _state == WebSocketState::Closed) return;
        auto con = _connection.lock();
        // No live connection, for example before Connect: the state changes at once and no handler
        // is called.
        if (!con) {
            _state = WebSocketState::Closed;
            return;
        }
        websocketpp::lib::error_code ec;
        if (_state == WebSocketState::Open) {
            // Set before the call, so that a handler it leads to already sees Closing.
            _state = WebSocketState::Closing;
            con->close(static_cast<websocketpp::close::status::value>(code), "", ec);
        } else {
            _state = WebSocketState::Closing;
            // The websocket is not open yet, so no close frame can be sent and the link is simply
            // dropped.
            con->terminate(ec);
        }
    }

    void Poll() override {
        // Once poll runs out of work the context counts as stopped, and later polls would return
        // at once without a restart.
        if (_io.stopped()) _io.restart();
        _io.poll();
    }

private:
    void Finish(int code, const std::string& error) {
        // Keeps the ending single: an error posted by Connect is dropped if Close has set Closed
        // before the next Poll.
        if (_state == WebSocketState::Closed) return;
        // Changed before the handlers run, so State() reads Closed inside them and a Close from
        // there does nothing.
        _state = WebSocketState::Closed;
        // Copies: a handler may clear or replace the handlers.
        Handlers handlers = _handlers;
        if (!error.empty() && handlers.onError) handlers.onError(error);
        if (handlers.onClose) handlers.onClose(code);
    }

    // Specialized for each Config and called at the end of the constructor; a new Config needs its
    // own definition to link.
    void ConfigureTls();

    // Shared with the verify callback, which fills it in during the handshake; the fail handler
    // reads it.
    std::shared_ptr<TlsReport> _tls = std::make_shared<TlsReport>();
    bool _secure = false;
    int _id;
    std::string _url;
    std::string _host;
    // Declared before _client, which uses it, and so destroyed after it.
    asio::io_context _io;
    Client _client;
    websocketpp::connection_hdl _connectionHdl;
    // Weak, so the library decides how long the connection lives; lock() gives null once it is
    // gone.
    std::weak_ptr<typename Client::connection_type> _connection;
    Handlers _handlers;
    std::vector<std::string> _subprotocols;
    std::vector<std::pair<std::string, std::string>> _headers;
    // Connecting from construction on, even before Connect is called.
    WebSocketState _state = WebSocketState::Connecting;
    bool _started = false;
};

// Each kind's file defines it.
std::unique_ptr<IWebSocket> MakePlainWebSocket(const std::string& url, const std::string& host);
std::unique_ptr<IWebSocket> MakeTlsWebSocket(const std::string& url, const std::string& host);

} // namespace foundation::detail
