/*
 * Runs the asio WebSocket client against local servers to check two things: the reason reported
 * when a secure connection is refused, and what the handshake asks for when resuming a message
 * stream. An Attempt connects as soon as it is built and then advances only while the test polls
 * it. The certificate tests set SSL_CERT_FILE through a scoped object built before the Attempt, so
 * the connection runs under that setting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTestServer.h"
#include "WebSocketTestServer.h"
#include "foundation/websocket/IWebSocket.h"
#include "support/engine/TempDir.h"

namespace {

// One connection attempt, polled to its first outcome (bounded: 10 s of wall time).
struct Attempt {
    bool open = false;
    bool closed = false;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
    // Declared last, so it is destroyed first, while the fields its handlers write to still exist.
    std::unique_ptr<foundation::IWebSocket> socket;

    // The handlers capture this, so an Attempt must stay where it was built: a moved one would
    // leave them writing to the old object. The handshake is set before Connect because
    // subprotocols and headers travel in the opening request.
    explicit Attempt(const std::string& url, std::vector<std::string> subprotocols = {},
                     std::vector<std::pair<std::string, std::string>> headers = {}) {
        socket = foundation::CreateWebSocketAsio(url);
        socket->SetHandshake(std::move(subprotocols), std::move(headers));
        socket->SetHandlers({[this] { open = true; }, [this](const std::string& m) { messages.push_back(m); },
                             [this](int) { closed = true; }, [this](const std::string& e) { errors.push_back(e); }});
        socket->Connect();
    }
    bool PollUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            socket->Poll();
            std::this_thread::yield();
        }
        return true;
    }
    // True means only that an outcome came, and a refusal counts as one, so callers must still
    // check open.
    bool Settle() {
        return PollUntil([this] { return open || closed; });
    }
    std::string Error() const { return errors.empty() ? std::string() : errors.front(); }
};

// Sets SSL_CERT_FILE for its life, then restores what was there.
struct CertFileVariable {
    // Empty when the variable was not set, which lets the destructor tell unset apart from set to
    // an empty value.
    std::optional<std::string> previous;
    explicit CertFileVariable(const std::string* path) {
        // The text is copied into previous before setenv runs, since the pointer from getenv may
        // not survive a change to the variable.
        if (const char* old = std::getenv("SSL_CERT_FILE")) previous = old;
        if (path) ::setenv("SSL_CERT_FILE", path->c_str(), 1);
        else ::unsetenv("SSL_CERT_FILE");
    }
    ~CertFileVariable() {
        if (previous) ::setenv("SSL_CERT_FILE", previous->c_str(), 1);
        else ::unsetenv("SSL_CERT_FILE");
    }
};

} // namespace

TEST(WebSocketTls, NamesWhyASecurePeerIsRefusedAndTrustsTheCaThatSslCertFileNames) {
    game::test::WebSocketTestServer secure;
    ASSERT_TRUE(secure.StartTls());
    ::test::TempDir dir;
    const std::string ca = dir.Path() + "/ca.pem";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // client reads it.
    std::ofstream(ca) << secure.CertificatePem();
    const std::string address = "wss://127.0.0.1:" + std::to_string(secure.Port()) + "/game/msub?id=a";

    {
        CertFileVariable none(nullptr);
        Attempt untrusted(address);
        ASSERT_TRUE(untrusted.Settle());
        EXPECT_FALSE(untrusted.open);
        EXPECT_NE(untrusted.Error().find("untrusted issuer"), std::string::npos) << untrusted.Error();
    }
    {
        CertFileVariable trusted(&ca);
        // Same server and same CA as the good attempt below; only the host in the address differs,
        // so the refusal can come from the name alone.
        Attempt wrongName("wss://localhost:" + std::to_string(secure.Port()) + "/game/msub?id=a");
        ASSERT_TRUE(wrongName.Settle());
        EXPECT_FALSE(wrongName.open);
        EXPECT_NE(wrongName.Error().find("host name mismatch"), std::string::npos) << wrongName.Error();

        Attempt good(address);
        ASSERT_TRUE(good.Settle());
        EXPECT_TRUE(good.open) << good.Error();
    }
    // A plain HTTP port answers the TLS greeting with an HTTP error.
    game::test::GameTestServer plain;
    ASSERT_TRUE(plain.Start());
    Attempt noTls("wss://127.0.0.1:" + std::to_string(plain.Port()) + "/game/msub?id=a");
    ASSERT_TRUE(noTls.Settle());
    EXPECT_FALSE(noTls.open);
    EXPECT_NE(noTls.Error().find("no TLS"), std::string::npos) << noTls.Error();
}

TEST(WebSocketTls, TheHandshakeAsksForMessageIdsAndAResumePoint) {
    game::test::WebSocketTestServer peer;
    ASSERT_TRUE(peer.Start());
    const std::string address = "ws://127.0.0.1:" + std::to_string(peer.Port()) + "/game/msub?id=a";
    // Published before anyone connects, so both messages can reach the clients only from the
    // server's buffer.
    EXPECT_EQ(peer.Publish("{\"n\":1}"), "1:0");
    EXPECT_EQ(peer.Publish("{\"n\":2}"), "2:0");

    Attempt fresh(address, {"ws+meta.nchan"});
    ASSERT_TRUE(fresh.PollUntil([&] { return fresh.messages.size() == 2 || fresh.closed; }));
    EXPECT_EQ(fresh.messages[0], "id: 1:0\ncontent-type: application/json\n\n{\"n\":1}") << "the buffer, oldest first";

    // Resuming after 1:0 must skip the first message and deliver just 2:0, where the fresh attempt
    // got both.
    Attempt resumed(address, {"ws+meta.nchan"}, {{"Last-Event-ID", "1:0"}});
    ASSERT_TRUE(resumed.PollUntil([&] { return !resumed.messages.empty() || resumed.closed; }));
    EXPECT_EQ(resumed.messages, std::vector<std::string>{"id: 2:0\ncontent-type: application/json\n\n{\"n\":2}"});
    const std::vector<std::string> points = peer.ResumePoints();
    EXPECT_EQ(points, (std::vector<std::string>{"", "1:0"}));
}
