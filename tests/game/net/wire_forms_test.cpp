/*
 * Pins down the form in which requests, log lines and log uploads leave the client. The first
 * tests build envelopes and call the signing, redaction, depth and escaping functions directly;
 * the WireForms tests send through a query manager and look at what the test server received.
 * Envelopes take player data from an environment object that is never passed to them, so it has to
 * be alive and filled in before a request is prepared. They are compared as text, so the order of
 * keys counts too.
 */
#include <gtest/gtest.h>

#include <regex>

#include "BuildConfig.h"
#include "NetFixture.h"
#include "game/net/NetJson.h"
#include "game/net/RequestSigning.h"

namespace game::test {
namespace {

using foundation::fields::DumpJson;

// The session key is optional because 0 is a valid key: 0 is written as "ssk":0, while an unset
// key leaves the member out.
struct EnvelopeCase {
    const char* name;
    bool hasUser;
    std::optional<int> sessionKey;
    const char* lastWindow;
    const char* expected;
};

TEST(ApiRequestEnvelope, WritesWhatTheGameHoldsAndLeavesOutTheRest) {
    const EnvelopeCase cases[] = {
        {"no player, no key, no window", false, std::nullopt, "",
         R"({"action":"test","tm":1700000000,"grp":2,"ver":"1.2.3"})"},
        {"player, key 0, window", true, 0, "BankWindow",
         R"({"uid":"u1","muid":"m1","auth_key":"k1","action":"test","sn":"vk","tm":1700000000,"grp":2,"ver":"1.2.3","win":"BankWindow","ssk":0})"},
        {"player, key 7, no window", true, 7, "",
         R"({"uid":"u1","muid":"m1","auth_key":"k1","action":"test","sn":"vk","tm":1700000000,"grp":2,"ver":"1.2.3","ssk":7})"},
    };
    for (const auto& c : cases) {
        // A new environment for each case keeps the player and session key of one case out of the
        // next.
        NetEnvironmentFake environment;
        environment.group = 2;
        if (c.hasUser) {
            environment.uid = "u1";
            environment.muid = "m1";
            environment.authKey = "k1";
            environment.socialNetwork = "vk";
        }
        if (c.sessionKey) environment.SetSessionKey(*c.sessionKey);
        environment.lastWindow = c.lastWindow;
        TestApiRequest request("test");
        request.PrepareToSend();
        EXPECT_EQ(DumpJson(request.ToJson()), c.expected) << c.name;
    }
}

// Null options and options full of zeros both add nothing, so the wire form does not tell a zero
// from an unset value. The same request then takes the four members once they hold real values.
TEST(ApiRequestEnvelope, LeavesOutAdvertMembersWithoutOptionsOrWithZeros) {
    NetEnvironmentFake environment;
    TestApiRequest request("itembuy");
    request.UpdateByAdOptions(nullptr);
    AdOptions zeros;
    request.UpdateByAdOptions(&zeros);
    EXPECT_EQ(DumpJson(request.ToJson()), R"({"action":"itembuy","tm":1700000000,"ver":"1.2.3"})");
    AdOptions options;
    options.Tp = 1;
    options.Adp_id = 5;
    options.Stm = 30;
    options.AdvertParams = std::map<std::string, foundation::fields::Json>{{"net", "x"}};
    request.UpdateByAdOptions(&options);
    EXPECT_EQ(DumpJson(request.ToJson()),
              R"({"action":"itembuy","tm":1700000000,"ver":"1.2.3","tp":1,"adp_id":5,"stm":30,"ad_params":{"net":"x"}})");
}

// The envelope carries uid, auth_key, sn, ver and win once for the whole batch. The records inside
// keep muid, action, tm and their own value, and follow the order in which they were passed.
TEST(ApiRequestEnvelope, BatchRecordsDropTheIdentityTheEnvelopeCarries) {
    NetEnvironmentFake environment;
    environment.uid = "u1";
    environment.muid = "m1";
    environment.authKey = "k1";
    environment.socialNetwork = "vk";
    environment.lastWindow = "QuestWindow";
    auto first = std::make_shared<TestApiRequest>("a", 1);
    auto second = std::make_shared<TestApiRequest>("b", 2);
    BaseApiMultiRequest batch({first, second});
    batch.Sequence = 3;
    batch.PrepareToSend();
    EXPECT_EQ(DumpJson(batch.ToJson()),
              R"({"seq":3,"uid":"u1","muid":"m1","auth_key":"k1","action":"requests","sn":"vk","tm":1700000000,)"
              R"("ver":"1.2.3","win":"QuestWindow","requests":[{"muid":"m1","action":"a","tm":1700000000,"value":1},)"
              R"({"muid":"m1","action":"b","tm":1700000000,"value":2}]})");
}

TEST(RequestSignature, IsTheMd5OfTheJsonAndTheSaltInLowerCaseHex) {
    // The expected digests hold for one salt only, so a build with a different one skips the test
    // instead of failing.
    if (std::string(GAME_SIGNING_SALT) != "devSigningSalt16") GTEST_SKIP() << "built with another salt";
    EXPECT_EQ(RequestSigning::Signature(R"({"action":"test"})"), "8cf2a1f9eae20b85bf67bd3f31ae4ad4");
    EXPECT_EQ(RequestSigning::Signature(R"({"action":"tesT"})"), "4affbf6a15b94f8e07a18fb60e40fdb4");
    // The body is the 32 signature characters followed directly by the JSON, with no separator.
    EXPECT_EQ(RequestSigning::Body(R"({"action":"test"})"), "8cf2a1f9eae20b85bf67bd3f31ae4ad4{\"action\":\"test\"}");
}

TEST(RequestSignature, ChangesWithAnyCharacterOfTheText) {
    const std::string text = R"({"action":"itembuy","value":12})";
    EXPECT_EQ(RequestSigning::Signature(text), RequestSigning::Signature(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        // The replacement switches to 'y' where the text already has an 'x', so that each turn
        // really changes one character.
        changed[i] = changed[i] == 'x' ? 'y' : 'x';
        EXPECT_NE(RequestSigning::Signature(changed), RequestSigning::Signature(text)) << i;
    }
}

// Keys are removed together with their values, inside arrays and nested objects as well, and the
// neighbours a and c survive. Text that does not parse as JSON comes back unchanged.
TEST(RequestLogForm, LeavesOutKeysAndTokensAtAnyDepth) {
    EXPECT_EQ(RequestSigning::RedactForLog(
                  R"({"auth_key":"k","a":1,"requests":[{"mauth_key":"m","sign":"s","b":{"fcm_token":"f","c":2}}],)"
                  R"("fl_auth_key":"x","auth_token":"t","purchase_token":"p"})"),
              R"({"a":1,"requests":[{"b":{"c":2}}]})");
    EXPECT_EQ(RequestSigning::RedactForLog("not json auth_key"), "not json auth_key");
}

// Whether "data" is removed depends on the action in the same object. Beside payment or
// check_payment it goes; beside fllogs it stays, even though the data object itself contains an
// action named check_payment.
TEST(RequestLogForm, LeavesOutAReplayedPurchasesReceiptButKeepsOtherData) {
    // A batch of log entries holds each request as plain JSON: a purchase's receipt is its "data".
    EXPECT_EQ(RequestSigning::RedactForLog(
                  R"({"action":"fllogs2","logs":[{"req":{"action":"payment","pos":1,"data":"receipt","sign":"s"}},)"
                  R"({"req":{"action":"check_payment","data":"receipt"}},)"
                  R"({"req":{"action":"fllogs","data":{"action":"check_payment","t":4}}}]})"),
              R"({"action":"fllogs2","logs":[{"req":{"action":"payment","pos":1}},{"req":{"action":"check_payment"}},)"
              R"({"req":{"action":"fllogs","data":{"action":"check_payment","t":4}}}]})");
}

// Nested arrays around `inner`, `levels` deep.
std::string Nested(int levels, const std::string& inner = "") {
    // Nested(2, "x") gives [[x]]. An object passed as the inner text adds a level of its own.
    return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

TEST(RequestLogForm, StaysSafeAtAnyNesting) {
    // About 95 KB of nested arrays: once enough to overflow a release client's stack.
    const std::string pushed = Nested(48000);
    // Beyond the depth bound the fixed marker replaces the whole text, with or without a key
    // inside.
    EXPECT_EQ(RequestSigning::RedactForLog(pushed), RequestSigning::TOO_DEEP_FOR_LOG);
    EXPECT_EQ(RequestSigning::RedactForLog(Nested(48000, R"({"auth_key":"k"})")), RequestSigning::TOO_DEEP_FOR_LOG)
        << "a key too deep to look for is not logged at all";

    // With MAX_DEPTH - 1 arrays around it, the object sits exactly at MAX_DEPTH, the last depth
    // that is still parsed and redacted.
    const int deepest = NetJson::MAX_DEPTH - 1;  // the object is one level more
    EXPECT_EQ(RequestSigning::RedactForLog(Nested(deepest, R"({"auth_key":"k","a":1})")),
              Nested(deepest, R"({"a":1})"));

    // A tree built in memory has no depth bound: the walk needs none either.
    foundation::fields::Json tree = {{"auth_key", "k"}, {"a", 1}};
    // Each turn adds an object and an array, so the tree ends up 96,000 levels deep around the
    // first object. Moving the tree avoids copying all of it on each turn.
    for (int i = 0; i < 48000; ++i) {
        foundation::fields::Json outer = foundation::fields::Json::array();
        outer.push_back(std::move(tree));
        tree = foundation::fields::Json::object({{"sign", "s"}, {"v", std::move(outer)}});
    }
    RequestSigning::Redact(tree);
    // The check walks down with a pointer and a loop, because recursion this deep could exhaust
    // the stack of the test itself.
    const foundation::fields::Json* level = &tree;
    int depth = 0;
    while (level->is_object() && level->contains("v")) {
        EXPECT_FALSE(level->contains("sign"));
        // Stopping at the first leftover key keeps a failure from being reported up to 48,000
        // times; the depth check below then fails as well.
        if (level->contains("sign")) break;
        level = &(*level)["v"][0];
        ++depth;
    }
    EXPECT_EQ(depth, 48000);
    EXPECT_EQ(*level, (foundation::fields::Json{{"a", 1}}));
}

// The bound counts brackets and braces outside strings, and an escaped quote does not end a
// string. The texts need not be valid JSON: unclosed braces are refused for their depth, and
// leading closing brackets do not use up any of the allowance.
TEST(OutsideJson, RefusesNestingDeeperThanTheBoundAndCountsOnlyStructure) {
    struct Case {
        const char* name;
        std::string text;
        bool passes;
    };
    const Case cases[] = {
        {"at the bound", Nested(NetJson::MAX_DEPTH), true},
        {"one level more", Nested(NetJson::MAX_DEPTH + 1), false},
        {"objects count too", std::string(200, '{'), false},
        {"brackets inside a text", "{\"a\":\"" + std::string(200, '[') + "\"}", true},
        {"after an escaped quote", "[\"\\\"" + std::string(200, '{') + "\"]", true},
        {"closing first", "]]]]" + Nested(NetJson::MAX_DEPTH), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(NetJson::CheckDepth(c.text, error), c.passes);
        EXPECT_EQ(error.find("nesting too deep") != std::string::npos, !c.passes) << error;
        bool tooDeep = false;
        // The flag reports depth alone, so it stays false for the "closing first" text although
        // that is not valid JSON.
        NetJson::Parse(c.text, &tooDeep);
        EXPECT_EQ(tooDeep, !c.passes);
    }
}

// Letters, digits and - . _ ~ pass through; other characters become a percent sign and two
// upper-case hex digits, so a space is %20 and not a plus sign.
TEST(RequestAddress, EscapesTheUnreservedSetOnly) {
    EXPECT_EQ(RequestSigning::Escape("a b!"), "a%20b%21");
    EXPECT_EQ(RequestSigning::Escape(""), "");
    EXPECT_EQ(RequestSigning::Escape("Az09-._~*'()"), "Az09-._~%2A%27%28%29");
}

class WireForms : public NetFixture {};

// A missing uid, an empty one and a switched-off ShowUidInGet all leave just rnd in the query. The
// pattern has to match the whole query, so an extra parameter would fail the test too.
TEST_F(WireForms, SendsRndThenUidAndASignedBody) {
    struct Case {
        std::optional<std::string> uid;
        bool showUid;
        const char* pattern;
    };
    const Case cases[] = {
        {std::nullopt, true, "rnd=[0-9]+"},
        {std::string(""), true, "rnd=[0-9]+"},
        {std::string("a b!"), true, "rnd=[0-9]+&uid=a%20b%21"},
        {std::string("u1"), false, "rnd=[0-9]+"},
    };
    for (const auto& c : cases) {
        environment.uid = c.uid;
        manager->ShowUidInGet = c.showUid;
        auto promise = manager->RequestPromise(std::make_shared<TestOperation>(), false);
        ASSERT_TRUE(PollUntil([&] { return Settled(promise); }));
        // The cases share one server, so the last received request is the one that belongs to this
        // case.
        auto received = server.Received().back();
        EXPECT_TRUE(std::regex_match(received.rawQuery, std::regex(c.pattern))) << received.rawQuery;
        EXPECT_EQ(received.endpoint, "api.php");
        EXPECT_EQ(received.contentType, "application/json");
        EXPECT_TRUE(received.signatureValid);
        EXPECT_EQ(received.body.substr(0, 32), RequestSigning::Signature(received.json));
        EXPECT_EQ(received.action, "test");
    }
}

// The name parameter appears only when a name is given, between ver and rnd. Spaces in the uid and
// the name are escaped as %20.
TEST_F(WireForms, UploadsALogGzippedWithItsQueryInOrder) {
    environment.uid = "u 1";
    environment.socialNetwork = "vk";
    const std::string text(5000, 'z');
    manager->SendLog(QueryManager::LogType::COMMON, text + "end", "");
    manager->SendLog(QueryManager::LogType::CRASH, "boom", "crash name");
    // An empty text starts no upload, which is why two requests are expected below and not three.
    manager->SendLog(QueryManager::LogType::COMMON, "", "");
    ASSERT_TRUE(PollUntil([&] { return server.ReceivedCount() == 2 && http->ActiveCount() == 0; }));
    auto received = server.Received();
    // The two uploads may arrive in either order. Sorting by endpoint in descending order puts
    // gamelog.php before crash_log.php.
    std::sort(received.begin(), received.end(), [](auto& a, auto& b) { return a.endpoint > b.endpoint; });
    EXPECT_EQ(received[0].endpoint, "gamelog.php");
    EXPECT_EQ(received[0].logText, text + "end");
    // The text is 5,003 characters long, nearly all of them the same, so a body under 500 bytes
    // shows that it was compressed.
    EXPECT_LT(received[0].body.size(), text.size() / 10);
    EXPECT_EQ(received[0].contentType, "application/octet-stream");
    EXPECT_TRUE(std::regex_match(received[0].rawQuery, std::regex("uid=u%201&sn=vk&ver=1.2.3&rnd=[0-9]+")))
        << received[0].rawQuery;
    EXPECT_EQ(received[1].endpoint, "crash_log.php");
    EXPECT_EQ(received[1].logText, "boom");
    EXPECT_TRUE(std::regex_match(received[1].rawQuery, std::regex("uid=u%201&sn=vk&ver=1.2.3&name=crash%20name&rnd=[0-9]+")))
        << received[1].rawQuery;
}

TEST_F(WireForms, SkipsALogUploadWithoutAnAddress) {
    LogCapture logs;
    manager->SetServer("");
    manager->SendLog(QueryManager::LogType::CRASH, "boom", "");
    EXPECT_EQ(http->ActiveCount(), 0u);
    EXPECT_TRUE(logs.Contains("Send Log skipped", foundation::LogLevel::Warning));
}

// Marked values are planted in the request and in the answer, all starting with SECRET, so one
// search covers them all.
TEST_F(WireForms, NeverLogsKeysOrTokens) {
    LogCapture logs;
    environment.uid = "u1";
    environment.authKey = "SECRET-AUTH";
    server.Script("api.php", "test", game::test::ScriptedAnswer::Json(R"({"auth_token":"SECRET-TOKEN","tm":5})"));
    auto operation = std::make_shared<TestOperation>();
    operation->Request()->purchase_token = "SECRET-PURCHASE";
    auto promise = manager->RequestPromise(operation, false);
    ASSERT_TRUE(PollUntil([&] { return Settled(promise); }));
    // Both lines must have been logged, otherwise the search below would pass with nothing to look
    // at.
    EXPECT_TRUE(logs.Contains("--> Request "));
    EXPECT_TRUE(logs.Contains("<-- Response "));
    for (const auto& [level, line] : logs.lines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find(GAME_SIGNING_SALT), std::string::npos) << line;
    }
    // Redaction applies to the log alone: the server still receives the real key.
    EXPECT_EQ(server.Received().back().parsed["auth_key"], "SECRET-AUTH");
}

// The answer arrives and its log line is written, but without the nested content, and the promise
// is rejected with the depth as its reason.
TEST_F(WireForms, AnAnswerNestedTooDeepFailsItsOperationAndIsNotLogged) {
    LogCapture logs;
    // 4,000 levels are short enough to be logged; 48,000 are not.
    for (int levels : {4000, 48000}) {
        SCOPED_TRACE(levels);
        // Clearing the lines keeps the first answer's log from satisfying or failing the checks
        // for the second.
        logs.lines.clear();
        server.Script("api.php", "test", game::test::ScriptedAnswer::Json(R"({"tm":5,"x":)" + Nested(levels) + "}"));
        auto promise = manager->RequestPromise(std::make_shared<TestOperation>(), false);
        ASSERT_TRUE(PollUntil([&] { return Settled(promise); }));
        ASSERT_TRUE(promise.IsRejected());
        EXPECT_NE(Message(promise.Error()).find("nesting too deep"), std::string::npos) << Message(promise.Error());
        EXPECT_TRUE(logs.Contains("<-- Response "));
        // Cutting the line to 80 characters keeps a failure message readable when the text is tens
        // of thousands of characters long.
        for (const auto& [level, line] : logs.lines) EXPECT_EQ(line.find("[[[["), std::string::npos) << line.substr(0, 80);
    }
}

} // namespace
} // namespace game::test
