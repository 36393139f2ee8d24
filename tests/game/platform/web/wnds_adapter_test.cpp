#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/reactive/FramePump.h"
#include "game/platform/adapters/WNDSAdapter.h"
#include "game/platform/adapters/WebSocialAdapter.h"
#include "sdk/signin/DesktopStoreSignInStandIn.h"
#include "support/HttpClientHeld.h"
#include "support/engine/SecretStoreFake.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::HttpResponse;
using foundation::HttpResult;
using sdk::signin::DesktopStoreSignInStandIn;

// Failure checks compare this text with "no exception object", so a rejection has to carry a real
// exception.
std::string Message(const std::exception_ptr& e) { return foundation::DescribeException(e); }
void NextFrame() { foundation::FramePump::Default().Tick(0.016, 0.016); }

class DesktopStore : public ::testing::Test {
public:
    std::unique_ptr<WNDSAdapter> Make(DesktopStoreSignInStandIn::Script script = {"NEW-TOKEN", 2, false}) {
        signIn = std::make_shared<DesktopStoreSignInStandIn>(script);
        return std::make_unique<WNDSAdapter>(SocialAdapterParams{}, WNDSAdapter::Platform{&secrets, &http, signIn});
    }
    // Settles the oldest held request; one must be pending, since front() on an empty vector is
    // undefined. The transfer is moved out and erased before its callback runs, because the
    // callback may start another request and change the vector.
    void Answer(HttpResponse response) {
        auto transfer = std::move(http.transfers.front());
        http.transfers.erase(http.transfers.begin());
        transfer.onDone(std::move(response));
    }
    static HttpResponse Ok(const Json& body) { return {HttpResult::Success, 200, body.dump(), ""}; }
    // The login flag is static and outlives the adapter, so a signed-in test would otherwise leak
    // its state into the next.
    void TearDown() override { WNDSAdapter::IS_LOGGED().SetValue(false); }

    LogCapture log;
    ::test::SecretStoreFake secrets;
    ::test::HttpClientHeld http;
    std::shared_ptr<DesktopStoreSignInStandIn> signIn;
};

TEST_F(DesktopStore, AStoredTokenSignsInAtCreationAndAnEmptyOneDoesNot) {
    secrets.values[WNDSAdapter::WNDS_FB_TOKEN] = "";
    EXPECT_FALSE(Make()->IsLoggedIn().Value());
    secrets.values[WNDSAdapter::WNDS_FB_TOKEN] = "STORED-TOKEN";
    auto adapter = Make();
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
    EXPECT_EQ(adapter->AccessToken(), "STORED-TOKEN");
    EXPECT_EQ(adapter->SN(), "wnds");
}

TEST_F(DesktopStore, SignInWaitsForThePlatformAndKeepsTheTokenOnlyInTheSecretStore) {
    struct Case {
        const char* what;
        DesktopStoreSignInStandIn::Script script;
        const char* outcome;  // "signed in", "rejected", "pending"
    };
    const Case cases[] = {
        {"a token", {"NEW-TOKEN", 0, false}, "signed in"},
        {"a late token", {"NEW-TOKEN", 3, false}, "signed in"},
        {"empty", {"", 1, false}, "rejected"},
        {"never", {"", 0, true}, "pending"},
    };
    for (const Case& c : cases) {
        // A token left by the previous row would sign the new adapter in at creation.
        secrets.values.clear();
        auto adapter = Make(c.script);
        foundation::Promise<void> login = adapter->Login();
        // Five frames outlast the longest scripted delay of three, so a promise still pending here
        // belongs to the script that never answers.
        for (int i = 0; i < 5; ++i) NextFrame();
        const std::string outcome = login.IsResolved() ? "signed in" : login.IsRejected() ? "rejected" : "pending";
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(signIn->lastScope, (std::vector<std::string>{"public_profile", "email"})) << c.what;
        EXPECT_EQ(adapter->IsLoggedIn().Value(), outcome == "signed in") << c.what;
        EXPECT_EQ(secrets.values.count(WNDSAdapter::WNDS_FB_TOKEN) == 1, outcome == "signed in") << c.what;
        if (login.IsRejected()) {
            EXPECT_NE(Message(login.Error()), "no exception object") << c.what;
        }
    }
    EXPECT_FALSE(log.Contains("NEW-TOKEN"));

    // A null sign-in must reject inside Login() itself; no frame is ticked before the check.
    auto without = std::make_unique<WNDSAdapter>(SocialAdapterParams{}, WNDSAdapter::Platform{&secrets, &http, nullptr});
    foundation::Promise<void> refused = without->Login();
    ASSERT_TRUE(refused.IsRejected()) << "no sign-in: rejected at once";
    EXPECT_NE(Message(refused.Error()), "no exception object");
}

TEST_F(DesktopStore, AnInvalidTokenSignsOutSignsInAgainAndRejects) {
    secrets.values[WNDSAdapter::WNDS_FB_TOKEN] = "OLD-TOKEN";
    // This script never answers, so the repeated sign-in stays open and the signed-out state can
    // be checked.
    auto adapter = Make({"", 0, true});
    foundation::Promise<SocialProfile> profile = adapter->GetProfile();
    ASSERT_EQ(http.transfers.size(), 1u);
    EXPECT_EQ(http.transfers[0].request.url, WebAdapterSettings::GraphApiUrl() + "/me?fields=first_name,last_name,email&access_token=OLD-TOKEN");
    // The base address ends in a slash and the profile path begins with one, hence the double
    // slash. The friends path below has no leading slash.
    EXPECT_NE(http.transfers[0].request.url.find("v11.0//me?fields="), std::string::npos);
    Answer({HttpResult::ProtocolError, 400, Json{{"error", {{"type", "OAuthException"}, {"message", "expired"}}}}.dump(), "400"});
    ASSERT_TRUE(profile.IsRejected());
    EXPECT_FALSE(adapter->IsLoggedIn().Value());
    EXPECT_FALSE(adapter->AccessToken());
    EXPECT_EQ(secrets.values.count(WNDSAdapter::WNDS_FB_TOKEN), 0u);
    // The profile promise is rejected while the new sign-in is still pending; it does not wait to
    // retry.
    EXPECT_EQ(signIn->begun, 1);
    EXPECT_FALSE(log.Contains("OLD-TOKEN"));
}

TEST_F(DesktopStore, FriendsNeedADataListAndTransportFailuresReject) {
    secrets.values[WNDSAdapter::WNDS_FB_TOKEN] = "T";
    auto adapter = Make();
    auto list = adapter->GetAppFriends();
    EXPECT_EQ(http.transfers[0].request.url,
              WebAdapterSettings::GraphApiUrl() + "me/friends?limit=10000&fields=" + WNDSAdapter::FIELDS + "&access_token=T");
    // Three entries yield two friends: the bare 5 is not an object and is skipped, while the entry
    // holding just an id is kept.
    Answer(Ok(Json{{"data",
                    {Json{{"id", "1"}, {"first_name", "Ann"}, {"email", "a@x"}, {"picture", {{"data", {{"url", "p.png"}}}}}}, 5,
                     Json{{"id", "2"}}}}}));
    ASSERT_TRUE(list.IsResolved());
    ASSERT_EQ(list.Value().size(), 2u);
    EXPECT_EQ(list.Value()[0].Avatar, "p.png");
    EXPECT_EQ(list.Value()[0].Email, "a@x");

    auto object = adapter->GetFriends(3);
    // Here "data" is an object, not a list, which rejects even though the HTTP status is 200.
    Answer(Ok(Json{{"data", {{"id", 1}}}}));
    EXPECT_TRUE(object.IsRejected());
    auto lost = adapter->GetFriends(0);
    Answer({HttpResult::ConnectionError, 0, "", "refused"});
    EXPECT_TRUE(lost.IsRejected());
    auto text = adapter->GetFriends(0);
    Answer({HttpResult::Success, 200, "<html>", ""});
    EXPECT_TRUE(text.IsRejected());
    EXPECT_TRUE(log.Contains("onError url = me/invitable_friends?limit=10000&access_token=***"));
}

TEST_F(DesktopStore, AnswersAreLoggedBySizeOnly) {
    secrets.values[WNDSAdapter::WNDS_FB_TOKEN] = "T";
    auto adapter = Make();
    auto profile = adapter->GetProfile();
    Answer(Ok(Json{{"id", "9"}, {"email", "private@mail.example"}, {"first_name", "Secret"}}));
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().Email, "private@mail.example");
    // Proves that the answer was logged at all; without it the next check would also pass on an
    // empty log.
    EXPECT_TRUE(log.Contains("data: "));
    EXPECT_FALSE(log.Contains("private@mail.example"));
    EXPECT_TRUE(adapter->Request(SocialAction{}).IsRejected());
    WNDSAdapter::CancelAllLocalNotifications();
    WNDSAdapter::SendLocalNotification("m", 1, 2);
    EXPECT_TRUE(adapter->IsLoggedIn().Value());
}

} // namespace
} // namespace game::test
