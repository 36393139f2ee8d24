/*
 * Drives one operation, the response envelope, the operation exception and the online mode switch
 * directly, with no server behind them. Nothing hands the NetEnvironmentFake to an operation or a
 * response, so they reach it through shared state: it is created first, its clock, session key or
 * server time is set or read back, and it must outlive the calls under test. GameNetwork gets its
 * flags through SetGameFlags instead.
 */
#include <gtest/gtest.h>

#include "game/net/BaseApiResponse.h"
#include "game/net/GameNetwork.h"
#include "game/net/NetExceptions.h"
#include "support/NetFakes.h"

namespace game::test {
namespace {

using foundation::fields::DumpJson;

TEST(Operation, NamesItselfWithItsNumberAndAction) {
    NetEnvironmentFake environment;
    TestOperation operation("itembuy");
    EXPECT_EQ(operation.ToString(), "[TestOperation] [0] [itembuy]");
    // The name is built on each call, so a number assigned later shows up: 0 before this line, 12
    // after it.
    operation.Request()->Sequence = 12;
    EXPECT_EQ(operation.ToString(), "[TestOperation] [12] [itembuy]");
    EXPECT_EQ(operation.GetRequestFile(), "api.php");
}

TEST(Operation, ReportsRequestTimesOnlyWhenItChecksTheInternetAndShowsAWindow) {
    struct Case {
        OperationOptions flags;
        bool reports;
    };
    // Turning off either of the first two flags silences both reports. The third is true in every
    // row, so it plays no part in the difference.
    const Case cases[] = {{Flags(true, true, true), true}, {Flags(true, false, true), false}, {Flags(false, true, true), false}};
    for (const auto& c : cases) {
        // A new fake per case starts with empty server logs, so reports from the first case cannot
        // leak into the two silent ones.
        NetEnvironmentFake environment;
        TestOperation operation("buy", c.flags);
        operation.Request()->Sequence = 4;
        environment.engineTime = 10;
        operation.SendCreateTimeIfNeed();
        // The start report carries the clock itself, 10.0, while the end report carries the time
        // elapsed since then: 12.5 - 10 = 2.5.
        environment.engineTime = 12.5f;
        operation.OnResponse(std::make_shared<BaseApiResponse>());
        if (!c.reports) {
            EXPECT_TRUE(environment.serverLogs.empty());
            continue;
        }
        // ASSERT stops the test here, because the lines below index both entries.
        ASSERT_EQ(environment.serverLogs.size(), 2u);
        EXPECT_EQ(environment.serverLogs[0].first, "req_start_time");
        EXPECT_EQ(DumpJson(environment.serverLogs[0].second), R"({"action":"buy","t":10.0,"seq":4})");
        EXPECT_EQ(environment.serverLogs[1].first, "req_end_time");
        EXPECT_EQ(DumpJson(environment.serverLogs[1].second), R"({"action":"buy","t":2.5,"seq":4})");
    }
}

TEST(Operation, RaisesSuccessAndErrorToEveryHandlerInOrder) {
    NetEnvironmentFake environment;
    TestOperation operation;
    std::vector<int> calls;
    operation.Success.Subscribe([&](const std::shared_ptr<BaseApiResponse>&) { calls.push_back(1); });
    operation.Success.Subscribe([&](const std::shared_ptr<BaseApiResponse>&) { calls.push_back(2); });
    operation.Error.Subscribe([&](std::exception_ptr) { calls.push_back(3); });
    auto response = std::make_shared<BaseApiResponse>();
    operation.OnResponse(response);
    EXPECT_EQ(operation.Response(), response);
    // An error after a response runs only the Error handler, so the list gains 3 and no second 1
    // or 2.
    operation.OnError(std::make_exception_ptr(NoInternetException()));
    EXPECT_TRUE(operation.ExceptionObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(ResponseEnvelope, TakesAFirstSessionKeyAndTheServerTimeWhenParsed) {
    NetEnvironmentFake environment;
    environment.SetSessionKey(5);
    BaseApiResponse kept;
    ASSERT_TRUE(kept.ReadJson(R"({"ssk":9,"tm":0})"));
    kept.OnParsed("");
    EXPECT_EQ(environment.SessionKey(), 5) << "ssk alone is not applied";
    EXPECT_EQ(environment.ServerTime(), 0);
    BaseApiResponse first;
    // Presence decides, not value: a fstssk of 0 still replaces the key 5 set above.
    ASSERT_TRUE(first.ReadJson(R"({"fstssk":0,"tm":1700000100})"));
    first.OnParsed("");
    EXPECT_EQ(environment.SessionKey(), 0);
    EXPECT_EQ(environment.ServerTime(), 1700000100);
}

TEST(ResponseEnvelope, WritesBackOnlyWhatIsSet) {
    BaseApiResponse empty;
    EXPECT_EQ(DumpJson(empty.ToJson()), "{}");
    BaseApiResponse answer;
    // The values are chosen to change on the way through: tester 2 becomes false, gdpr 1 becomes
    // true, and the null response keeps its place as an empty pointer, so the list size stays 2.
    ASSERT_TRUE(answer.ReadJson(
        R"({"error":"","tm":3,"c_items":{"7":{"c":-1.5,"r":2}},"sync":true,"tester":2,"gdpr":1,"responses":[{"tm":1},null],"user":{"info":{"fn":"A"}}})"));
    EXPECT_TRUE(answer.IsSyncProfile());
    EXPECT_EQ(answer.Tester, std::optional<bool>(false)) << "a flag is true only from 1";
    EXPECT_TRUE(answer.GDPR);
    ASSERT_TRUE(answer.Responses);
    ASSERT_EQ(answer.Responses->size(), 2u);
    EXPECT_EQ((*answer.Responses)[0]->TimeStamp, 1);
    EXPECT_FALSE((*answer.Responses)[1]);
    // An empty error text counts as no error, yet it was set, so it is still written back below.
    EXPECT_FALSE(answer.HasError());
    // The comparison is on text, so it also fixes member order, which is the envelope's own and
    // not that of the input. The whole number 2 returns as 2.0, and user gains two members with
    // their default values.
    EXPECT_EQ(DumpJson(answer.ToJson()),
              R"({"error":"","tm":3,"c_items":{"7":{"c":-1.5,"r":2.0}},"sync":true,"tester":false,"user":{"info":{"fn":"A"},"toxic_level":{"Value":0},"toxic_zone_revealed":{"Value":false}},)"
              R"("responses":[{"tm":1},null],"gdpr":true})");
}

TEST(ResponseEnvelope, RefusesABodyOfTheWrongShapeAndKeepsItsValues) {
    BaseApiResponse answer;
    answer.TimeStamp = 4;
    // No body, no JSON, a member of the wrong type and an array at the top level all fail. The
    // nonzero 4 shows that a failed read neither overwrites nor resets the value.
    for (const char* body : {"", "<html>", R"({"tm":"soon"})", "[1]"}) {
        EXPECT_FALSE(answer.ReadJson(body)) << body;
        EXPECT_EQ(answer.TimeStamp, 4);
    }
}

TEST(OperationException, NamesItsKind) {
    EXPECT_EQ(OperationException(QueryErrorType::GameLogic, "bad").ToString(), "OperationException GameLogic: bad");
    EXPECT_EQ(std::string(OperationException(QueryErrorType::Server).what()), "No Discription");
}

TEST(GameNetwork, ChangesModeOnceAndTellsSubscribers) {
    LogCapture logs;
    GameNetwork network;
    int updates = 0;
    network.Updated.Subscribe([&](GameMode) { ++updates; });
    // A new network is already offline, so this call changes nothing and must neither log nor
    // raise Updated.
    network.SetMode(GameMode::Offline);
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_EQ(updates, 0);
    network.SetMode(GameMode::Online);
    network.SetMode(GameMode::Online);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.Contains("[GameNetwork] Mode = Online"));
    std::optional<GameMode> seen;
    // Unlike Updated, which stayed at 0 after subscribing, Mode calls a new handler immediately
    // with the current value.
    auto subscription = network.Mode.Subscribe([&](const GameMode& mode) { seen = mode; });
    EXPECT_EQ(seen, GameMode::Online) << "given at once";
}

TEST(GameNetwork, IsOnlineAvailableUnlessASessionKeyErrorOrTheBackground) {
    GameNetwork network;
    bool sskError = false, active = false;
    // The callbacks read the locals by reference, so the assignments below change the answer
    // without registering again.
    network.SetGameFlags([&] { return sskError; }, [&] { return active; });
    EXPECT_TRUE(network.IsOnlineAvailable(false));
    EXPECT_FALSE(network.IsOnlineAvailable(true));
    active = true;
    EXPECT_TRUE(network.IsOnlineAvailable(true));
    sskError = true;
    // A session key error wins over everything: the answer is false even though active is true and
    // the argument does not ask for it.
    EXPECT_FALSE(network.IsOnlineAvailable(false));
}

} // namespace
} // namespace game::test
