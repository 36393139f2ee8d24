/*
 * Builds the TLS flavour of the test server. MakeTlsServer creates the server object, has
 * MakeCertificate fill its certificate and key with a fresh pair, and hands the certificate back
 * so a client can be told to accept it. The handler set by ConfigureTls reads those same two
 * strings whenever a TLS context is asked for.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/config/asio.hpp>
#pragma GCC diagnostic pop

#include "WebSocketTestServerImpl.h"

namespace game::test::detail {

namespace {

// A self-signed certificate for the address 127.0.0.1 and its key, as PEM texts.
bool MakeCertificate(std::string& certificate, std::string& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    bool ok = pkey && x509;
    if (ok) {
        // Version numbers count from zero, so 2 means X.509 v3, the version that allows the
        // extension added below.
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Valid from an hour ago, so a client clock that runs slightly behind still accepts it,
        // until 2 * 24 * 3600 = 172800 seconds from now.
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
        // X509_add_ext stores a copy, so san is freed here whether or not it was added.
        ok = san && X509_add_ext(x509, san, -1) == 1;
        if (san) X509_EXTENSION_free(san);
        // Signing comes last because the signature covers the fields set above; a later change
        // would invalidate it.
        ok = ok && X509_sign(x509, pkey, EVP_sha256()) > 0;
    }
    auto pem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        std::string text;
        if (bio && write(bio)) {
            char* data = nullptr;
            // data points into the BIO's own memory, so the text is copied out before BIO_free.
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
    // Both calls accept null, so this also cleans up when one of the two objects could not be
    // created.
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return ok;
}

} // namespace

template <>
void ServerImpl<websocketpp::config::asio_tls>::ConfigureTls() {
    server.set_tls_init_handler([this](Hdl) {
        auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
        ctx->use_certificate_chain(asio::buffer(certificate.data(), certificate.size()));
        ctx->use_private_key(asio::buffer(key.data(), key.size()), asio::ssl::context::pem);
        return ctx;
    });
}

std::unique_ptr<WebSocketTestServer::Impl> MakeTlsServer(std::string& certificate) {
    auto impl = std::make_unique<ServerImpl<websocketpp::config::asio_tls>>();
    if (!MakeCertificate(impl->certificate, impl->key)) return nullptr;
    certificate = impl->certificate;
    return impl;
}

} // namespace game::test::detail
