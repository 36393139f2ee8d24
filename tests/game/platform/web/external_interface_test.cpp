/*
 * Tests the two-way bridge between the game and its hosting page. Inbound, Callback takes a
 * message as text, finds the registered callback by name, runs it and may send its result back as
 * a "Response_" call; outbound, CallFromIframe and the log helpers call functions of the installed
 * page. RecordingPage plays that page, recording what reaches it and, where a test scripts it,
 * calling the game back from inside a call. The installed page is global, so the lifetime of a
 * RecordingPage decides when the bridge is available.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/RecordingPage.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using web::ExternalInterface;

// The three outcomes are independent. A well-formed message for an unregistered name is accepted
// without a run, and a run need not lead to an answer.
struct MessageCase {
    const char* what;
    std::string message;
    bool accepted;        // Callback's answer
    int runs;             // times the registered "echo" callback ran
    bool answered;        // "Response_echo" reached the page
};

class PageMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PageMessages, OnlyARegisteredNameRunsAndOnlyANonNullResultAskedForIsAnswered) {
    const MessageCase& c = GetParam();
    LogCapture log;
    RecordingPage page;
    int runs = 0;
    // Registering replaces any earlier "echo" callback, so the counter that goes up is the one of
    // this case.
    ExternalInterface::AddCallback("echo", [&runs](const Json* data) -> Json {
        ++runs;
        // The pointer is null when the message has no data field, so it is tested before use. Data
        // of "none" is the switch that makes the callback return null, which must suppress the
        // answer even when one was asked for.
        if (data && data->is_string() && *data == "none") return nullptr;
        return data ? *data : Json("no data");
    });
    // The return value tells whether the message could be read and had a text as its name, not
    // whether a callback was found.
    EXPECT_EQ(ExternalInterface::Callback(c.message), c.accepted) << c.what;
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_EQ(page.Count("Response_echo"), c.answered ? 1u : 0u) << c.what;
    // The total must match as well, so a refused message may not reach the page in another way,
    // for instance as a console call.
    EXPECT_EQ(page.calls.size(), c.answered ? 1u : 0u) << c.what;
}

// Traced for "null result": the message is valid, so it is accepted; "echo" runs once and returns
// null, so nothing reaches the page despite needResponse. In "no data, asked" the callback returns
// the text "no data", which is not null and is therefore answered.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMessages,
    ::testing::Values(MessageCase{"asked", R"({"name":"echo","data":"x","needResponse":true})", true, 1, true},
                      MessageCase{"not asked", R"({"name":"echo","data":"x"})", true, 1, false},
                      MessageCase{"asked false", R"({"name":"echo","data":"x","needResponse":false})", true, 1, false},
                      MessageCase{"no data, asked", R"({"name":"echo","needResponse":true})", true, 1, true},
                      MessageCase{"null result", R"({"name":"echo","data":"none","needResponse":true})", true, 1, false},
                      MessageCase{"unregistered, asked", R"({"name":"nobody","needResponse":true})", true, 0, false},
                      MessageCase{"an array", R"([{"name":"echo"}])", false, 0, false},
                      MessageCase{"a text", R"("echo")", false, 0, false},
                      MessageCase{"not JSON", R"({"name":"echo")", false, 0, false},
                      MessageCase{"no name", R"({"data":"x","needResponse":true})", false, 0, false},
                      MessageCase{"name not a text", R"({"name":5,"needResponse":true})", false, 0, false},
                      MessageCase{"empty", "", false, 0, false}));

TEST(ExternalInterface, TheAnswerCarriesTheResultAndTheDataArrivesUnchanged) {
    LogCapture log;
    RecordingPage page;
    Json seen;
    ExternalInterface::AddCallback("shape", [&seen](const Json* data) -> Json {
        // The text "absent" keeps a missing data pointer apart from data that arrived as null.
        seen = data ? *data : Json("absent");
        return Json{{"ok", true}};
    });
    ASSERT_TRUE(RecordingPage::Send("shape", Json{{"id", 3}, {"list", {1, 2}}}, true));
    EXPECT_EQ(seen, (Json{{"id", 3}, {"list", {1, 2}}}));
    // The result travels as the single element of an argument array: {"ok":true} arrives as
    // [{"ok":true}].
    EXPECT_EQ(page.LastArgs("Response_shape"), Json::array({Json{{"ok", true}}}));
}

TEST(ExternalInterface, ALaterRegistrationReplacesTheEarlierOne) {
    LogCapture log;
    RecordingPage page;
    int first = 0, second = 0;
    // The comma expression counts the run and then returns null, so these callbacks never ask for
    // an answer.
    ExternalInterface::AddCallback("twice", [&first](const Json*) -> Json { return ++first, nullptr; });
    ExternalInterface::AddCallback("twice", [&second](const Json*) -> Json { return ++second, nullptr; });
    RecordingPage::Send("twice", nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(ExternalInterface, ThePageMayCallBackFromInsideACallAndACallbackMayReplaceItself) {
    LogCapture log;
    RecordingPage page;
    std::vector<std::string> order;
    ExternalInterface::AddCallback("inner", [&order](const Json*) -> Json {
        order.push_back("inner");
        // The callback replaces itself while it is still running. The inner capture refers to the
        // vector itself and not to the outer closure, so the new callback stays valid after the
        // old one is gone.
        ExternalInterface::AddCallback("inner", [&order](const Json*) -> Json { return order.push_back("new"), nullptr; });
        return nullptr;
    });
    page.answers["ask"] = [&order](const Json&) {
        order.push_back("page");
        RecordingPage::Send("inner", 1);
    };
    // The page answers inside this call: it records "page", then its message runs the old
    // callback, which records "inner" and installs the new one. The message after it therefore
    // records "new".
    ExternalInterface::CallFromIframe("ask");
    RecordingPage::Send("inner", 2);
    EXPECT_EQ(order, (std::vector<std::string>{"page", "inner", "new"}));
}

TEST(ExternalInterface, WithoutAPageNothingIsAvailableAndCallsAreDropped) {
    // Clears the installed page first, so the checks start from a known state. The two calls that
    // follow have nowhere to go and must simply return.
    ExternalInterface::Install(nullptr);
    EXPECT_FALSE(ExternalInterface::IsAvailable());
    ExternalInterface::CallFromIframe("console.log", Json::array({"x"}));
    ExternalInterface::Info("nobody hears");
    {
        RecordingPage page;
        EXPECT_TRUE(ExternalInterface::IsAvailable());
        ExternalInterface::Warning("w");
        ExternalInterface::Error("e");
        ExternalInterface::Info("i");
        ASSERT_EQ(page.calls.size(), 3u);
        EXPECT_EQ(page.calls[0].function, "console.warn");
        EXPECT_EQ(page.calls[1].function, "console.error");
        EXPECT_EQ(page.calls[2].args, Json::array({"i"}));
    }
    // Leaving the block destroyed the page, and its destructor uninstalls it, so the bridge is
    // unavailable again.
    EXPECT_FALSE(ExternalInterface::IsAvailable());
}

TEST(ExternalInterface, GameLoadedRegistersBeforeItTellsThePage) {
    LogCapture log;
    RecordingPage page;
    int loaded = 0;
    // The page replies from inside the notification. If the game told the page before registering,
    // this message would find no callback and the count below would stay 0.
    page.answers["onGameLoaded"] = [](const Json&) { RecordingPage::Send("onGameLoaded", Json{{"from", "page"}}); };
    ExternalInterface::OnGameLoaded([&loaded](const Json*) -> Json { return ++loaded, nullptr; });
    EXPECT_EQ(page.Count("onGameLoaded"), 1u);
    EXPECT_EQ(loaded, 1);
}

TEST(ExternalInterface, TheLogNamesTheCallbackButNeverHoldsItsPayload) {
    LogCapture log;
    RecordingPage page;
    ExternalInterface::AddCallback("onPaymentLike", [](const Json*) -> Json { return nullptr; });
    RecordingPage::Send("onPaymentLike", Json{{"order", "SECRET-ORDER"}, {"sig", "SIGNATURE-VALUE"}});
    EXPECT_TRUE(log.Contains("callback onPaymentLike"));
    EXPECT_FALSE(log.Contains("SECRET-ORDER"));
    EXPECT_FALSE(log.Contains("SIGNATURE-VALUE"));
    // This message is valid JSON without a name, so it takes the refusal path; the log may not
    // quote the message there either.
    ExternalInterface::Callback(R"({"nm":"SECRET-ORDER"})");
    EXPECT_FALSE(log.Contains("SECRET-ORDER"));
}

} // namespace
} // namespace game::test
