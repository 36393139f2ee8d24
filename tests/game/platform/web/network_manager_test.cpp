/*
 * Drives the HTTP network managers against a client that holds each transfer until the test
 * completes it, so addresses, retries, signatures and parsed answers can be checked without a
 * network. A call queues a transfer, Deliver finishes the oldest one, and the manager then settles
 * its promise or queues a retry in the same vector. Since everything runs synchronously, a test
 * has to deliver answers in the order the requests were queued. The derived fixture adds a signing
 * manager on the same client and log, where call numbers, escaping and masking matter as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/hash/Md5.h"
#include "game/platform/adapters/AdapterNetworkManager.h"
#include "support/HttpClientHeld.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::HttpResponse;
using foundation::HttpResult;

std::string Message(const std::exception_ptr& e) { return foundation::DescribeException(e); }

class NetworkManager : public ::testing::Test {
public:
    /// Delivers `response` to the oldest transfer and returns its request.
    foundation::HttpRequest Deliver(HttpResponse response) {
        // The transfer is moved out and erased before onDone runs, because a failed attempt queues
        // its retry in the same vector from inside that callback. Calling it in place would leave
        // a reference into storage that may move, and the erase could then hit the wrong entry.
        // The vector must not be empty, as front() has no check.
        auto transfer = std::move(http.transfers.front());
        http.transfers.erase(http.transfers.begin());
        transfer.onDone(std::move(response));
        return transfer.request;
    }
    static HttpResponse Ok(std::string body) { return {HttpResult::Success, 200, std::move(body), ""}; }
    static HttpResponse Refused(std::string error) { return {HttpResult::ConnectionError, 0, "", std::move(error)}; }
    static QueryParams Params(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        QueryParams params;
        for (const auto& [k, v] : pairs) params.Set(k, v);
        return params;
    }

    LogCapture log;
    ::test::HttpClientHeld http;
    // Takes the server, the default entry point, the secret and the client. It has to stay below
    // http: members are built in order and destroyed in reverse, so the client exists for the
    // manager's whole life.
    AbstractAdapterNetworkManager manager{"https://api.example/", "fb.do", "secret", http};
};

TEST_F(NetworkManager, TheAddressIsServerEntryPointAndThePairsInOrder) {
    // Without an entry point of its own the query goes to "fb.do", while "users/get" below
    // replaces it. The absent third argument is what makes both requests a GET.
    auto get = manager.POSTGET(AdapterNetworkQuery(std::nullopt, Params({{"a", "1"}, {"b", "2"}}), std::nullopt));
    auto own = manager.POSTGET(AdapterNetworkQuery("users/get", Params({{"b", "2"}}), std::nullopt));
    ASSERT_EQ(http.transfers.size(), 2u);
    EXPECT_EQ(http.transfers[0].request.url, "https://api.example/fb.do?a=1&b=2");
    EXPECT_EQ(http.transfers[0].request.method, "GET");
    EXPECT_EQ(http.transfers[1].request.url, "https://api.example/users/get?b=2");
    Deliver(Ok("one"));
    Deliver(Ok("two"));
    EXPECT_EQ(get.Value(), "one");
    EXPECT_EQ(own.Value(), "two");
}

TEST_F(NetworkManager, AFormBodyAlwaysStartsWithPost) {
    // An empty body still counts as a body: the request becomes a POST that carries just the
    // leading pair. The second call appends its own pairs after it, with the space escaped as %20.
    manager.POSTGET(AdapterNetworkQuery(std::nullopt, Params({{"a", "1"}}), QueryParams{}));
    manager.POSTGET(AdapterNetworkQuery(std::nullopt, Params({{"a", "1"}}), Params({{"x", "y z"}})));
    EXPECT_EQ(http.transfers[0].request.method, "POST");
    EXPECT_EQ(http.transfers[0].request.body, "post=1");
    EXPECT_EQ(http.transfers[1].request.body, "post=1&x=y%20z");
}

TEST_F(NetworkManager, TransportErrorsAreRetriedFourAttemptsInAll) {
    struct Case {
        int failures;
        bool resolved;
    };
    // With 4 failures the first send and three retries are used up, so the promise rejects with
    // the last error, "refused 3". With 2 or 3 failures the good answer is attempt 3 or 4 and
    // still resolves.
    for (Case c : {Case{4, false}, Case{2, true}, Case{3, true}}) {
        auto answer = manager.POSTGET(AdapterNetworkQuery(std::nullopt, Params({{"a", "1"}}), std::nullopt));
        std::vector<std::string> urls;
        // Each refusal queues the next attempt before Deliver returns, which is why the loop
        // always finds a transfer to take.
        for (int i = 0; i < c.failures; ++i) urls.push_back(Deliver(Refused("refused " + std::to_string(i))).url);
        if (c.resolved) urls.push_back(Deliver(Ok("body")).url);
        EXPECT_TRUE(http.transfers.empty()) << c.failures;
        // The expected list is sized from urls itself, so this compares addresses and not their
        // number. The number of attempts is held by the empty queue checked just before.
        EXPECT_EQ(urls, std::vector<std::string>(urls.size(), "https://api.example/fb.do?a=1")) << c.failures;
        if (c.resolved) {
            EXPECT_EQ(answer.Value(), "body");
        } else {
            ASSERT_TRUE(answer.IsRejected());
            EXPECT_EQ(Message(answer.Error()), "refused 3");
        }
    }
}

TEST_F(NetworkManager, AnEmptyAnswerAndAQueryWithoutParametersReject) {
    auto empty = manager.POSTGET(AdapterNetworkQuery(std::nullopt, Params({{"a", "1"}}), std::nullopt));
    // A successful status with no text is a failure of the server, not of the transport, so it is
    // logged and rejected without a retry. The empty queue at the end of the test covers this as
    // well as the query that was never sent.
    Deliver(Ok(""));
    EXPECT_TRUE(empty.IsRejected());
    EXPECT_TRUE(log.Contains("Server error : "));
    auto none = manager.POSTGET(AdapterNetworkQuery(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(none.IsRejected());
    EXPECT_TRUE(http.transfers.empty());
}

TEST_F(NetworkManager, TheSignatureIsTheMd5OfTheSortedPairsAndTheSecret) {
    // Pairs are sorted by key and joined without separators, then the secret follows: b=2, a=1
    // becomes "a=1b=2secret". SignQuery hashes that sorted form but leaves the query's own order
    // alone.
    EXPECT_EQ(manager.Signature(Params({{"b", "2"}, {"a", "1"}})), foundation::Md5Hex("a=1b=2secret"));
    EXPECT_EQ(manager.SignQuery("b=2&a=1"), "b=2&a=1&sig=" + foundation::Md5Hex("a=1b=2secret"));
}

TEST_F(NetworkManager, ANetworkCallParsesTheAnswerAndFailsOnTextOrTransportLoss) {
    auto parsed = manager.SendToSN("m", Json{{"n", 5}, {"flag", true}});
    // Booleans are written as "True" with a capital letter, and the signatures further down hash
    // the same spelling.
    EXPECT_EQ(http.transfers[0].request.url, "https://api.example/m?n=5&flag=True");
    Deliver(Ok(R"([1,2])"));
    EXPECT_EQ(parsed.Value(), Json::array({1, 2}));

    auto text = manager.SendToSN("m", nullptr);
    EXPECT_TRUE(http.transfers.empty());  // no parameters at all: refused before sending
    EXPECT_TRUE(text.IsRejected());

    auto notJson = manager.SendToSN("m", Json{{"a", 1}});
    // Text that cannot be parsed gives the fixed message "SN error", while a lost connection below
    // keeps the transport's own message.
    Deliver(Ok("<html>"));
    ASSERT_TRUE(notJson.IsRejected());
    EXPECT_EQ(Message(notJson.Error()), "SN error");

    auto lost = manager.SendToSN("m", Json{{"a", 1}});
    // All four attempts must fail; after three the promise would still be waiting.
    for (int i = 0; i < 4; ++i) Deliver(Refused("gone"));
    ASSERT_TRUE(lost.IsRejected());
    EXPECT_EQ(Message(lost.Error()), "gone");
}

class OkSender : public NetworkManager {
public:
    Json vars = {{"session_secret_key", "sss"}, {"application_key", "APP"}, {"session_key", "SESSION-XYZ"}};
    // Reads vars, so it must be declared after it; http comes from the base fixture and is already
    // built.
    OKAdapterNetworkManager ok{"https://ok.example/api/", "", vars, http};
};

TEST_F(OkSender, EachCallHasTheNextNumberAndIsSignedOverEveryPairButSig) {
    ok.SendToSN("users/getInfo", Json{{"uids", "1,2"}, {"fields", "uid"}, {"emptyPictures", true}});
    ok.SendToSN("users/getInfo", Json{{"uids", "1,2"}, {"fields", "uid"}, {"emptyPictures", true}});
    ASSERT_EQ(http.transfers.size(), 2u);
    const std::string first = http.transfers[0].request.url, second = http.transfers[1].request.url;
    // The hash covers the raw value "1,2", although the address carries 1%2C2, and ends with
    // session_secret_key in place of the plain secret.
    const std::string sig1 = foundation::Md5Hex(
        "application_key=APPcall_id=1emptyPictures=Truefields=uidformat=JSONsession_key=SESSION-XYZuids=1,2sss");
    EXPECT_EQ(first, "https://ok.example/api/users/getInfo?uids=1%2C2&fields=uid&emptyPictures=True&application_key=APP&call_id=1"
                     "&format=JSON&session_key=SESSION-XYZ&sig=" + sig1);
    EXPECT_NE(second.find("call_id=2"), std::string::npos);
    EXPECT_EQ(second.find("sig=" + sig1), std::string::npos);
    // A retried query keeps its number.
    Deliver(Refused("x"));
    // The second call is still held at the front, so the retry of the first is the last entry. It
    // reuses the finished address, number and signature included, which is why the next number is
    // 3 and not 4.
    EXPECT_EQ(http.transfers.back().request.url, first);
    EXPECT_EQ(ok.NextCallId(), 3);
}

TEST_F(OkSender, AValueHoldingSeparatorsStaysOneParameterSignedRaw) {
    ok.SendToSN("m", Json{{"text", "a&b=c d"}});
    const std::string url = http.transfers[0].request.url;
    // The & and = inside the value are escaped, otherwise the server would read a second parameter
    // "b".
    EXPECT_NE(url.find("?text=a%26b%3Dc%20d&application_key="), std::string::npos) << url;
    const std::string sig = foundation::Md5Hex("application_key=APPcall_id=1format=JSONsession_key=SESSION-XYZtext=a&b=c dsss");
    EXPECT_NE(url.find("&sig=" + sig), std::string::npos) << url;
}

TEST_F(OkSender, ACallersOwnSigIsKept) {
    ok.SendToSN("m", Json{{"sig", "mine"}});
    const std::string url = http.transfers[0].request.url;
    EXPECT_EQ(url.rfind("https://ok.example/api/m?sig=mine&", 0), 0u) << url;
    // The search starts one character past the caller's sig, so a second one appended by the
    // manager would be found.
    EXPECT_EQ(url.find("sig=", url.find("sig=mine") + 1), std::string::npos) << url;
}

TEST_F(OkSender, TheSessionKeyAndSecretNeverReachTheLog) {
    // One call is sent in the first round and all four of its attempts are refused. The call after
    // the loop ends with an empty answer, so the log has seen both ways of failing before it is
    // searched.
    for (int i = 0; i < 4; ++i) {
        if (i == 0) ok.SendToSN("m", Json{{"a", 1}});
        Deliver(Refused("down"));
    }
    ok.SendToSN("m", Json{{"a", 1}});
    Deliver(Ok(""));
    EXPECT_TRUE(log.Contains("Server request: https://ok.example/api/m?a=1"));
    EXPECT_TRUE(log.Contains("session_key=***"));
    EXPECT_FALSE(log.Contains("SESSION-XYZ"));
    EXPECT_FALSE(log.Contains("sss"));
}

} // namespace
} // namespace game::test
