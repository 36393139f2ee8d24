/*
 * Adds encryption and certificate checks to the shared socket class. For a connection the client
 * asks the init handler for a TLS context, whose verify callback accepts or refuses the peer's
 * certificates. What the callback finds goes into the TlsReport shared with the socket, where the
 * fail handler uses it to complete the error text.
 */
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <asio/ssl/host_name_verification.hpp>
#include <websocketpp/config/asio_client.hpp>
#pragma GCC diagnostic pop

#include "WebSocketAsioImpl.h"

namespace foundation::detail {
namespace {

// The issuer failures share one prefix, since they all mean that no trusted root vouches for the
// chain; OpenSSL's own words follow to tell them apart.
std::string DescribeVerifyError(int error) {
    switch (error) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_CERT_UNTRUSTED:
        return std::string("untrusted issuer: ") + X509_verify_cert_error_string(error);
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return "host name mismatch";
    default:
        return X509_verify_cert_error_string(error);
    }
}
} // namespace

template <>
void WebSocketAsio<websocketpp::config::asio_tls_client>::ConfigureTls() {
    _secure = true;
    // Takes copies of the host and of the shared report, so the callbacks do not depend on the
    // socket object for them.
    _client.set_tls_init_handler([host = _host, report = _tls](websocketpp::connection_hdl) {
        auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
        ctx->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3);
        // The system's roots, or the file SSL_CERT_FILE names (OpenSSL reads it here).
        ctx->set_default_verify_paths();
        ctx->set_verify_mode(asio::ssl::verify_peer);
        // OpenSSL can call this several times in one handshake, once for each certificate in the
        // chain. The host name check looks only at the peer's own certificate and lets the issuers
        // above it pass.
        ctx->set_verify_callback([check = asio::ssl::host_name_verification(host), report](
                                     bool preverified, asio::ssl::verify_context& verify) mutable {
            report->certificateSeen = true;
            if (!preverified) {
                // The first problem is kept, so a later one cannot hide the cause.
                if (report->problem.empty())
                    report->problem = DescribeVerifyError(X509_STORE_CTX_get_error(verify.native_handle()));
                // Returning false ends the handshake, which then reaches the fail handler.
                return false;
            }
            const bool ok = check(preverified, verify);
            if (!ok && report->problem.empty()) report->problem = "host name mismatch";
            return ok;
        });
        return ctx;
    });
    _client.set_socket_init_handler([host = _host](websocketpp::connection_hdl, asio::ssl::stream<asio::ip::tcp::socket>& s) {
        // The server name lets a shared host pick the right certificate.
        SSL_set_tlsext_host_name(s.native_handle(), host.c_str());
    });
}

std::unique_ptr<IWebSocket> MakeTlsWebSocket(const std::string& url, const std::string& host) {
    return std::make_unique<WebSocketAsio<websocketpp::config::asio_tls_client>>(url, host);
}

} // namespace foundation::detail
