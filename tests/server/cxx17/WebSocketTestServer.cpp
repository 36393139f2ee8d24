#include "WebSocketTestServer.h"

#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/config/asio.hpp>
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>
#pragma GCC diagnostic pop

namespace game::test {

namespace {

constexpr const char* META_SUBPROTOCOL = "ws+meta.nchan";

struct Connection {
    std::string resource;
    bool meta = false;
};

// A self-signed certificate for the address 127.0.0.1 and its key, as PEM texts.
bool MakeCertificate(std::string& certificate, std::string& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    bool ok = pkey && x509;
    if (ok) {
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x509), 2L * 24 * 3600);
        X509_set_pubkey(x509, pkey);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(x509, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        ok = san && X509_add_ext(x509, san, -1) == 1;
        if (san) X509_EXTENSION_free(san);
        ok = ok && X509_sign(x509, pkey, EVP_sha256()) > 0;
    }
    auto pem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        std::string text;
        if (bio && write(bio)) {
            char* data = nullptr;
            long size = BIO_get_mem_data(bio, &data);
            text.assign(data, static_cast<std::size_t>(size));
        }
        BIO_free(bio);
        return text;
    };
    if (ok) {
        certificate = pem([x509](BIO* bio) { return PEM_write_bio_X509(bio, x509) == 1; });
        key = pem([pkey](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
        ok = !certificate.empty() && !key.empty();
    }
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return ok;
}

} // namespace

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
    mutable std::mutex mutex;
    std::vector<std::string> connections;
    std::vector<std::string> resumePoints;
    std::vector<std::pair<long, std::string>> kept;  // published messages by number
    long nextNumber = 1;
    int openCount = 0;

    static std::string Framed(const Connection& c, const std::string& text, const std::string& id) {
        if (!c.meta || id.empty()) return text;
        return "id: " + id + "\ncontent-type: application/json\n\n" + text;
    }
};

namespace {

template <class Config>
struct ServerImpl final : WebSocketTestServer::Impl {
    using Server = websocketpp::server<Config>;
    using Hdl = websocketpp::connection_hdl;

    asio::io_context io;
    Server server;
    std::thread thread;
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
                std::lock_guard lock(mutex);
                connections.push_back(c.resource);
                resumePoints.push_back(last);
                open[hdl] = c;
                openCount = static_cast<int>(open.size());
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
        port = s.get_local_endpoint(ec).port();
        if (ec) return false;
        thread = std::thread([this] { io.run(); });
        return true;
    }

    void Stop() override {
        if (!thread.joinable()) return;
        OnServer([this] {
            websocketpp::lib::error_code ec;
            server.stop_listening(ec);
            for (auto& [hdl, c] : Open()) {
                if (auto con = server.get_con_from_hdl(hdl, ec)) con->terminate(ec);
            }
            return 0;
        });
        io.stop();
        thread.join();
    }

    int Send(const std::string& resource, const std::string& text, const std::string& id) override {
        return OnServer([&] {
            int sent = 0;
            for (auto& [hdl, c] : Open(resource)) {
                websocketpp::lib::error_code ec;
                server.send(hdl, Framed(c, text, id), websocketpp::frame::opcode::text, ec);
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
        con.get_raw_socket().lowest_layer().close(ec);
    }
};

template <>
void ServerImpl<websocketpp::config::asio>::ConfigureTls() {}

template <>
void ServerImpl<websocketpp::config::asio_tls>::ConfigureTls() {
    server.set_tls_init_handler([this](Hdl) {
        auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
        ctx->use_certificate_chain(asio::buffer(certificate.data(), certificate.size()));
        ctx->use_private_key(asio::buffer(key.data(), key.size()), asio::ssl::context::pem);
        return ctx;
    });
}

} // namespace

WebSocketTestServer::WebSocketTestServer() = default;
WebSocketTestServer::~WebSocketTestServer() { Stop(); }

bool WebSocketTestServer::Start(int port) {
    if (_impl) return false;
    _impl = std::make_unique<ServerImpl<websocketpp::config::asio>>();
    return _impl->Start(port);
}

bool WebSocketTestServer::StartTls(int port) {
    if (_impl) return false;
    auto impl = std::make_unique<ServerImpl<websocketpp::config::asio_tls>>();
    if (!MakeCertificate(impl->certificate, impl->key)) return false;
    _certificate = impl->certificate;
    _impl = std::move(impl);
    return _impl->Start(port);
}

void WebSocketTestServer::Stop() {
    if (_impl) _impl->Stop();
}

int WebSocketTestServer::Port() const { return _impl ? _impl->port : 0; }
const std::string& WebSocketTestServer::CertificatePem() const { return _certificate; }

std::vector<std::string> WebSocketTestServer::Connections() const {
    if (!_impl) return {};
    std::lock_guard lock(_impl->mutex);
    return _impl->connections;
}

std::vector<std::string> WebSocketTestServer::ResumePoints() const {
    if (!_impl) return {};
    std::lock_guard lock(_impl->mutex);
    return _impl->resumePoints;
}

int WebSocketTestServer::OpenCount() const {
    if (!_impl) return 0;
    std::lock_guard lock(_impl->mutex);
    return _impl->openCount;
}

int WebSocketTestServer::PushAll(const std::string& text) { return Push({}, text); }

int WebSocketTestServer::Push(const std::string& resource, const std::string& text) {
    return _impl ? _impl->Send(resource, text, {}) : 0;
}

std::string WebSocketTestServer::Publish(const std::string& text) { return _impl ? _impl->Publish(text) : std::string(); }

void WebSocketTestServer::CloseAll(int code) {
    if (_impl) _impl->CloseAll(code);
}

void WebSocketTestServer::DropAll() {
    if (_impl) _impl->DropAll();
}

} // namespace game::test
