/*
 * Runs a websocketpp server on one thread and does all sending and closing there. Public calls
 * post a task to that thread through OnServer and wait for its result, while the open, close and
 * fail handlers update the shared records under the mutex. Published messages are kept with a
 * number, and the open handler replays those a new connection has not seen. The template holds
 * what both connection kinds share, and the factory functions hide the kind behind Impl.
 */
#pragma once

// The push endpoint's server, one instantiation per connection kind: each kind is
// compiled in its own file.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>
#pragma GCC diagnostic pop

#include "WebSocketTestServer.h"

namespace game::test {

namespace detail {

inline constexpr const char* META_SUBPROTOCOL = "ws+meta.nchan";

struct Connection {
    std::string resource;
    bool meta = false;
};

} // namespace detail

struct WebSocketTestServer::Impl {
    virtual ~Impl() = default;
    virtual bool Start(int port) = 0;
    virtual void Stop() = 0;
    virtual int Send(const std::string& resource, const std::string& text, const std::string& id) = 0;
    /// Keeps and sends on the server thread, so a connection opening meanwhile gets it once.
    virtual std::string Publish(const std::string& text) = 0;
    virtual void CloseAll(int code) = 0;
    virtual void DropAll() = 0;

    int port = 0;
    // Guards the records below and the map of open connections, which the server thread changes
    // while test threads read.
    mutable std::mutex mutex;
    std::vector<std::string> connections;
    std::vector<std::string> resumePoints;
    std::vector<std::pair<long, std::string>> kept;  // published messages by number
    long nextNumber = 1;
    int openCount = 0;

    static std::string Framed(const detail::Connection& c, const std::string& text, const std::string& id) {
        // Only a connection that negotiated the meta subprotocol gets the header, and only for a
        // message with an id; otherwise the text goes out bare.
        if (!c.meta || id.empty()) return text;
        return "id: " + id + "\ncontent-type: application/json\n\n" + text;
    }
};

namespace detail {

template <class Config>
struct ServerImpl final : WebSocketTestServer::Impl {
    using Server = websocketpp::server<Config>;
    using Hdl = websocketpp::connection_hdl;

    asio::io_context io;
    Server server;
    std::thread thread;
    // Handles are weak pointers without an order of their own, so the map compares their owners.
    // That still works once a connection has expired, which the erase in the close handler relies
    // on.
    std::map<Hdl, Connection, std::owner_less<Hdl>> open;
    std::string certificate;
    std::string key;

    // Handles of the open connections whose resource is `resource` (all when empty);
    // copied so that handlers called from a close may take the lock.
    std::vector<std::pair<Hdl, Connection>> Open(const std::string& resource = {}) {
        std::lock_guard lock(mutex);
        std::vector<std::pair<Hdl, Connection>> out;
        for (auto& [hdl, c] : open) {
            if (resource.empty() || c.resource == resource) out.emplace_back(hdl, c);
        }
        return out;
    }

    // Runs `action` on the server thread and waits for it.
    template <class F>
    auto OnServer(F action) -> decltype(action()) {
        // The task may live on this stack and be posted by reference because get() does not return
        // before it has run. The loop must therefore be running, and the caller must not be on the
        // server thread, or the wait would never end.
        std::packaged_task<decltype(action())()> task(std::move(action));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }

    void ConfigureTls();

    bool Start(int wanted) override {
        auto& s = server;
        s.clear_access_channels(websocketpp::log::alevel::all);
        s.clear_error_channels(websocketpp::log::elevel::all);
        websocketpp::lib::error_code ec;
        s.init_asio(&io, ec);
        if (ec) return false;
        ConfigureTls();
        s.set_reuse_addr(true);
        s.set_validate_handler([this](Hdl hdl) {
            auto con = server.get_con_from_hdl(hdl);
            for (const std::string& protocol : con->get_requested_subprotocols()) {
                // The subprotocol has to be chosen during the handshake; the open handler reads
                // the choice back to set the meta flag.
                if (protocol == META_SUBPROTOCOL) con->select_subprotocol(protocol);
            }
            return true;
        });
        s.set_open_handler([this](Hdl hdl) {
            auto con = server.get_con_from_hdl(hdl);
            Connection c{con->get_resource(), con->get_subprotocol() == META_SUBPROTOCOL};
            const std::string last = con->get_request_header("Last-Event-ID");
            std::vector<std::pair<long, std::string>> replay;
            {
                // Registering the connection and choosing its replay form one step on the server
                // thread. A Publish task runs wholly before it, and its message is replayed, or
                // wholly after it, and its message is sent live.
                std::lock_guard lock(mutex);
                connections.push_back(c.resource);
                resumePoints.push_back(last);
                open[hdl] = c;
                openCount = static_cast<int>(open.size());
                // atol stops at the colon, so "2:0" gives 2 and, of kept messages 1 to 3, only 3
                // is replayed. Text without a leading number gives 0 and so replays all.
                const long after = last.empty() ? 0 : std::atol(last.c_str());
                for (const auto& entry : kept)
                    if (entry.first > after) replay.push_back(entry);
            }
            for (const auto& [number, text] : replay) {
                websocketpp::lib::error_code sendError;
                server.send(hdl, Framed(c, text, std::to_string(number) + ":0"), websocketpp::frame::opcode::text,
                            sendError);
            }
        });
        auto forget = [this](Hdl hdl) {
            std::lock_guard lock(mutex);
            open.erase(hdl);
            openCount = static_cast<int>(open.size());
        };
        s.set_close_handler(forget);
        s.set_fail_handler(forget);
        s.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(wanted)), ec);
        if (ec) return false;
        s.start_accept(ec);
        if (ec) return false;
        // Read back from the socket, since a wanted port of 0 lets the system choose.
        port = s.get_local_endpoint(ec).port();
        if (ec) return false;
        // Started last, with handlers and listener in place. An earlier failure leaves no thread,
        // which Stop recognises by joinable().
        thread = std::thread([this] { io.run(); });
        return true;
    }

    void Stop() override {
        if (!thread.joinable()) return;
        OnServer([this] {
            websocketpp::lib::error_code ec;
            server.stop_listening(ec);
            for (auto& [hdl, c] : Open()) {
                // Ends the connection without waiting for a closing handshake, so an unresponsive
                // client cannot hold up Stop.
                if (auto con = server.get_con_from_hdl(hdl, ec)) con->terminate(ec);
            }
            return 0;
        });
        // Comes after the cleanup task has finished; stopping the loop first would leave that task
        // waiting forever.
        io.stop();
        thread.join();
    }

    int Send(const std::string& resource, const std::string& text, const std::string& id) override {
        return OnServer([&] {
            int sent = 0;
            for (auto& [hdl, c] : Open(resource)) {
                websocketpp::lib::error_code ec;
                server.send(hdl, Framed(c, text, id), websocketpp::frame::opcode::text, ec);
                // Counts messages accepted for sending, not ones the client has received.
                if (!ec) ++sent;
            }
            return sent;
        });
    }

    std::string Publish(const std::string& text) override {
        return OnServer([&] {
            long number = 0;
            {
                std::lock_guard lock(mutex);
                // Numbers start at 1 and grow by one, so the first id is "1:0", and 0 can stand
                // for "nothing seen yet" in the replay.
                number = nextNumber++;
                kept.emplace_back(number, text);
            }
            const std::string id = std::to_string(number) + ":0";
            for (auto& [hdl, c] : Open()) {
                websocketpp::lib::error_code ec;
                server.send(hdl, Framed(c, text, id), websocketpp::frame::opcode::text, ec);
            }
            return id;
        });
    }

    void CloseAll(int code) override {
        OnServer([&] {
            for (auto& [hdl, c] : Open()) {
                websocketpp::lib::error_code ec;
                server.close(hdl, static_cast<websocketpp::close::status::value>(code), "", ec);
            }
            return 0;
        });
    }

    void DropAll() override {
        OnServer([&] {
            for (auto& [hdl, c] : Open()) {
                websocketpp::lib::error_code ec;
                if (auto con = server.get_con_from_hdl(hdl, ec)) DropLink(*con, ec);
            }
            return 0;
        });
    }

    template <class Con>
    static void DropLink(Con& con, websocketpp::lib::error_code& ec) {
        // The lowest layer is the TCP socket itself, also beneath a TLS stream, so closing it
        // sends neither a websocket close frame nor a TLS goodbye.
        con.get_raw_socket().lowest_layer().close(ec);
    }
};

std::unique_ptr<WebSocketTestServer::Impl> MakePlainServer();
/// Null when no certificate could be made.
std::unique_ptr<WebSocketTestServer::Impl> MakeTlsServer(std::string& certificate);

} // namespace detail

} // namespace game::test
