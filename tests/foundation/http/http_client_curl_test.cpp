#include <gtest/gtest.h>

#include <optional>

#include "GameTestServer.h"
#include "support/PollUntil.h"
#include "foundation/http/HttpClientCurl.h"

namespace {

using foundation::HttpClientCurl;
using foundation::HttpRequest;
using foundation::HttpResponse;
using foundation::HttpResult;
using game::test::Fault;
using game::test::GameTestServer;
using game::test::PollUntil;
using game::test::ScriptedAnswer;

class HttpClientCurlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    HttpRequest Post(const std::string& file, const std::string& body) {
        HttpRequest request;
        request.url = server.BaseUrl() + file;
        request.contentType = "application/json";
        request.body = body;
        request.timeoutMs = 5000;
        return request;
    }

    std::optional<HttpResponse> Send(const HttpRequest& request) {
        std::optional<HttpResponse> got;
        client->Start(request, [&](HttpResponse r) { got = std::move(r); });
        EXPECT_TRUE(PollUntil(*client, [&] { return got.has_value(); }));
        return got;
    }

    // Declared before the client: the client closes its connections first.
    GameTestServer server;
    std::unique_ptr<HttpClientCurl> client = std::make_unique<HttpClientCurl>();
};

TEST_F(HttpClientCurlTest, PostsTheBodyAndContentTypeAndReadsTheAnswer) {
    auto got = Send(Post("api.php?rnd=5", "not signed"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::Success);
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(got->IsDelivered());
    EXPECT_EQ(got->body, R"({"error":"bad signature"})");
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].endpoint, "api.php");
    EXPECT_EQ(received[0].rawQuery, "rnd=5");
    EXPECT_EQ(received[0].body, "not signed");
    EXPECT_EQ(received[0].contentType, "application/json");
}

TEST_F(HttpClientCurlTest, NeverCallsBackInsideStart) {
    bool called = false;
    client->Start(Post("api.php", "x"), [&](HttpResponse) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(client->ActiveCount(), 1u);
    EXPECT_TRUE(PollUntil(*client, [&] { return called; }));
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST_F(HttpClientCurlTest, SortsOutcomesByTheStageThatFailed) {
    struct Case {
        Fault fault;
        HttpResult result;
        long status;
        bool delivered;
    };
    const Case cases[] = {
        {Fault::Status500, HttpResult::ProtocolError, 500, false},
        {Fault::Status204, HttpResult::Success, 204, false},
        {Fault::EmptyBody, HttpResult::Success, 200, true},
        {Fault::NotJson, HttpResult::Success, 200, true},
    };
    for (const Case& c : cases) {
        server.Script("api.php", "", ScriptedAnswer::Of(c.fault));
        auto got = Send(Post("api.php", "x"));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, c.result) << static_cast<int>(c.fault);
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->IsDelivered(), c.delivered);
    }
}

TEST_F(HttpClientCurlTest, DoesNotFollowARedirect) {
    server.Script("api.php", "", ScriptedAnswer::Of(Fault::Redirect));
    auto got = Send(Post("api.php", "x"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 302);
    EXPECT_EQ(got->result, HttpResult::ProtocolError);
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(HttpClientCurlTest, ARefusedConnectionIsAConnectionError) {
    HttpRequest request = Post("api.php", "x");
    request.url = "http://127.0.0.1:" + std::to_string(GameTestServer::ClosedPort()) + "/api.php";
    auto got = Send(request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::ConnectionError);
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpClientCurlTest, TheTimeOutBoundsTheWholeTransfer) {
    // The answer is held until released: a result before that can only be the time-out.
    server.Script("api.php", "", ScriptedAnswer::Sleep(10 * 60 * 1000));
    HttpRequest request = Post("api.php", "x");
    request.timeoutMs = 200;
    auto got = Send(request);
    server.ReleaseSleeping();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::ConnectionError);
    EXPECT_EQ(got->status, 0);
}

// An answer of any size was taken in whole: 200 MB of it held 740 MB.
TEST_F(HttpClientCurlTest, AnAnswerPastTheCapFailsAsDataThatCouldNotBeTakenIn) {
    const std::string big(5000, 'x');
    for (const std::size_t cap : {std::size_t{4999}, std::size_t{1000}, std::size_t{0}}) {
        SCOPED_TRACE(cap);
        server.Script("gamelog.php", "", ScriptedAnswer::Json(big));
        HttpRequest request = Post("gamelog.php", "x");
        request.maxBodyBytes = cap;
        auto got = Send(request);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, HttpResult::DataProcessingError);
        EXPECT_FALSE(got->IsDelivered());
        EXPECT_TRUE(got->body.empty());
        EXPECT_EQ(got->error, "the answer is larger than " + std::to_string(cap) + " bytes");
    }
    server.Script("gamelog.php", "", ScriptedAnswer::Json(big));
    HttpRequest exact = Post("gamelog.php", "x");
    exact.maxBodyBytes = big.size();
    auto got = Send(exact);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsDelivered());
    EXPECT_EQ(got->body, big);
    EXPECT_EQ(HttpRequest{}.maxBodyBytes, 8u << 20) << "a few megabytes unless a request says otherwise";
}

TEST_F(HttpClientCurlTest, DropsTheResultOfACancelledTransfer) {
    server.Script("api.php", "", ScriptedAnswer::Sleep(100));
    bool called = false;
    auto id = client->Start(Post("api.php", "x"), [&](HttpResponse) { called = true; });
    ASSERT_TRUE(PollUntil(*client, [&] { return server.ReceivedCount() == 1; }));
    client->Cancel(id);
    EXPECT_EQ(client->ActiveCount(), 0u);
    // Give the server's answer time to arrive; it must find nobody to call.
    PollUntil(*client, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientCurlTest, RunsSeveralTransfersSideBySide) {
    int done = 0;
    for (int i = 0; i < 3; ++i) client->Start(Post("api.php", "x"), [&](HttpResponse r) { done += r.IsDelivered(); });
    EXPECT_TRUE(PollUntil(*client, [&] { return done == 3; }));
}

TEST_F(HttpClientCurlTest, ACallbackMayStartTheNextTransfer) {
    int done = 0;
    client->Start(Post("api.php", "x"), [&](HttpResponse) {
        ++done;
        client->Start(Post("api.php", "y"), [&](HttpResponse) { ++done; });
    });
    EXPECT_TRUE(PollUntil(*client, [&] { return done == 2; }));
    EXPECT_EQ(server.ReceivedCount(), 2u);
}

TEST(GameTestServer, RefusesConnectionsWhileItsPortIsClosed) {
    GameTestServer server;
    ASSERT_TRUE(server.Start());
    HttpClientCurl client;
    HttpRequest request;
    request.url = server.BaseUrl() + "api.php";
    request.timeoutMs = 5000;
    std::optional<HttpResponse> got;
    server.ClosePort();
    client.Start(request, [&](HttpResponse r) { got = std::move(r); });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->result, HttpResult::ConnectionError);
    ASSERT_TRUE(server.ReopenPort());
    got.reset();
    client.Start(request, [&](HttpResponse r) { got = std::move(r); });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200);
}

} // namespace
