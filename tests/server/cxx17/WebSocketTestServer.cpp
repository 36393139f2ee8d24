#include "WebSocketTestServer.h"

#include <future>
#include <map>
#include <mutex>
#include <thread>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>
#pragma GCC diagnostic pop

namespace game::test {

using Server = websocketpp::server<websocketpp::config::asio>;

struct WebSocketTestServer::Impl {
    asio::io_context io;
    Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<std::string> connections;
    std::map<websocketpp::connection_hdl, std::string, std::owner_less<websocketpp::connection_hdl>> open;

    // Handles of the open connections whose resource is `resource` (all when empty);
    // copied so that handlers called from a close may take the lock.
    std::vector<websocketpp::connection_hdl> Open(const std::string& resource = {}) {
        std::lock_guard lock(mutex);
        std::vector<websocketpp::connection_hdl> out;
        for (auto& [hdl, res] : open) {
            if (resource.empty() || res == resource) out.push_back(hdl);
        }
        return out;
    }

    // Runs `action` on the server thread and waits for it.
    template <class F>
    auto OnServer(F action) -> decltype(action()) {
        std::packaged_task<decltype(action())()> task(std::move(action));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }
};

WebSocketTestServer::WebSocketTestServer() : _impl(std::make_unique<Impl>()) {}
WebSocketTestServer::~WebSocketTestServer() { Stop(); }

bool WebSocketTestServer::Start() {
    auto& s = _impl->server;
    s.clear_access_channels(websocketpp::log::alevel::all);
    s.clear_error_channels(websocketpp::log::elevel::all);
    websocketpp::lib::error_code ec;
    s.init_asio(&_impl->io, ec);
    if (ec) return false;
    s.set_reuse_addr(true);
    s.set_open_handler([this](websocketpp::connection_hdl hdl) {
        auto con = _impl->server.get_con_from_hdl(hdl);
        std::lock_guard lock(_impl->mutex);
        _impl->connections.push_back(con->get_resource());
        _impl->open[hdl] = con->get_resource();
    });
    auto forget = [this](websocketpp::connection_hdl hdl) {
        std::lock_guard lock(_impl->mutex);
        _impl->open.erase(hdl);
    };
    s.set_close_handler(forget);
    s.set_fail_handler(forget);
    s.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), ec);
    if (ec) return false;
    s.start_accept(ec);
    if (ec) return false;
    _impl->port = s.get_local_endpoint(ec).port();
    if (ec) return false;
    _impl->thread = std::thread([this] { _impl->io.run(); });
    return true;
}

void WebSocketTestServer::Stop() {
    if (!_impl->thread.joinable()) return;
    _impl->OnServer([this] {
        websocketpp::lib::error_code ec;
        _impl->server.stop_listening(ec);
        for (auto& hdl : _impl->Open()) {
            if (auto con = _impl->server.get_con_from_hdl(hdl, ec)) con->terminate(ec);
        }
        return 0;
    });
    _impl->io.stop();
    _impl->thread.join();
}

int WebSocketTestServer::Port() const { return _impl->port; }

std::vector<std::string> WebSocketTestServer::Connections() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->connections;
}

int WebSocketTestServer::OpenCount() const {
    std::lock_guard lock(_impl->mutex);
    return static_cast<int>(_impl->open.size());
}

int WebSocketTestServer::PushAll(const std::string& text) { return Push({}, text); }

int WebSocketTestServer::Push(const std::string& resource, const std::string& text) {
    return _impl->OnServer([&] {
        int sent = 0;
        for (auto& hdl : _impl->Open(resource)) {
            websocketpp::lib::error_code ec;
            _impl->server.send(hdl, text, websocketpp::frame::opcode::text, ec);
            if (!ec) ++sent;
        }
        return sent;
    });
}

void WebSocketTestServer::CloseAll(int code) {
    _impl->OnServer([&] {
        for (auto& hdl : _impl->Open()) {
            websocketpp::lib::error_code ec;
            _impl->server.close(hdl, static_cast<websocketpp::close::status::value>(code), "", ec);
        }
        return 0;
    });
}

void WebSocketTestServer::DropAll() {
    _impl->OnServer([&] {
        for (auto& hdl : _impl->Open()) {
            websocketpp::lib::error_code ec;
            if (auto con = _impl->server.get_con_from_hdl(hdl, ec)) {
                con->get_raw_socket().close(ec);
            }
        }
        return 0;
    });
}

} // namespace game::test
