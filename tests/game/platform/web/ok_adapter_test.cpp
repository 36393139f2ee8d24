/*
 * Checks how the OK adapter splits its work between signed REST requests, held by the HTTP client,
 * and calls to the page, recorded by RecordingPage. REST answers are fed in by Answer, oldest
 * first, and page answers are sent as named messages. Both arrive synchronously, so a promise can
 * be examined right after its answer. Dialogs and adverts wait in slots, where a newer request
 * takes the place of an older one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/platform/adapters/OKSocialAdapter.h"
#include "game/platform/web/RecordingPage.h"
#include "game/platform/web/SocialActions.h"
#include "support/HttpClientHeld.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::HttpResponse;
using foundation::HttpResult;
using foundation::Promise;

class OkAdapter : public ::testing::Test {
public:
    // Builds an adapter from a working set of page variables; entries in vars are added to the set
    // or replace those with the same key, so a test names just what it cares about. The adapter
    // gets a pointer to the fixture's http, which outlives it.
    std::unique_ptr<OKSocialAdapter> Make(Json vars = Json::object()) {
        Json all = {{"api_server", "https://api.ok.example/"}, {"logged_user_id", "77"}, {"session_secret_key", "sss"},
                    {"application_key", "APP"}, {"session_key", "SK"}};
        for (auto it = vars.begin(); it != vars.end(); ++it) all[it.key()] = it.value();
        SocialAdapterParams params;
        params.AddIframeVars(all);
        return std::make_unique<OKSocialAdapter>(params, &http);
    }
    /// Answers the oldest REST request with `body` and returns its address.
    std::string Answer(const Json& body) {
        auto transfer = std::move(http.transfers.front());
        http.transfers.erase(http.transfers.begin());
        // The body goes in as text, so the adapter's own parsing is part of what is tested.
        transfer.onDone(HttpResponse{HttpResult::Success, 200, body.dump(), ""});
        return transfer.request.url;
    }

    LogCapture log;
    RecordingPage page;
    ::test::HttpClientHeld http;
};

TEST_F(OkAdapter, FriendsComeFromTheRestApiAndAPageBeyondTheEndIsEmpty) {
    auto adapter = Make();
    Json ids = Json::array();
    for (int i = 1; i <= 30; ++i) ids.push_back(std::to_string(i));
    // Thirty ids do not reach page 5. The id list is fetched, the page turns out empty, and the
    // promise resolves without a users/getInfo request.
    Promise<std::vector<SocialProfile>> beyond = adapter->GetFriends(5);
    const std::string first = Answer(ids);
    EXPECT_EQ(first.rfind("https://api.ok.example/api/friends/get?application_key=APP&call_id=1&format=JSON&session_key=SK&sig=", 0), 0u)
        << first;
    ASSERT_TRUE(beyond.IsResolved());
    EXPECT_TRUE(beyond.Value().empty());
    EXPECT_TRUE(http.transfers.empty());

    Promise<std::vector<SocialProfile>> firstPage = adapter->GetFriends(0);
    // The id list is kept after the first fetch, so the one request now waiting is already the
    // profile request.
    ASSERT_EQ(http.transfers.size(), 1u) << "ids come from the cache";
    const std::string info = Answer(Json::array({Json{{"uid", "1"}, {"first_name", "A"}}, Json{{"uid", "2"}, {"pic_1", "p"}}}));
    EXPECT_NE(info.find("users/getInfo?uids=1%2C2%2C3"), std::string::npos) << info;
    EXPECT_NE(info.find("&emptyPictures=True&"), std::string::npos) << info;
    ASSERT_EQ(firstPage.Value().size(), 2u);
    EXPECT_EQ(firstPage.Value()[1].Avatar, "p");
}

TEST_F(OkAdapter, AProfileAnswerThatIsNotAListGivesAnEmptyProfile) {
    auto adapter = Make(Json{{"default_photo_50", "d50"}});
    Promise<SocialProfile> profile = adapter->GetProfile();
    // An error object in place of the list resolves to a profile with an empty Uid; it does not
    // reject, so callers have to look at the Uid.
    Answer(Json{{"error_code", 100}});
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().Uid, "");
    Promise<SocialProfile> real = adapter->GetProfile();
    Answer(Json::array({Json{{"uid", "77"}}}));
    // The answer names no picture, so the default from the page variables is used.
    EXPECT_EQ(real.Value().Avatar, "d50");
    Promise<std::vector<SocialProfile>> app = adapter->GetAppFriends();
    Answer(Json{{"other", 1}});
    EXPECT_TRUE(app.Value().empty());
}

TEST_F(OkAdapter, NotificationsJoinRecipientsWithSemicolons) {
    auto adapter = Make();
    // Kept in a named variable because Request rewrites the recipients in the object itself:
    // "11,22,33" becomes "11;22;33", as the check of request.Uid shows.
    SocialRequest request("hi", "11,22,33", std::nullopt, std::nullopt, std::nullopt);
    Promise<Json> sent = adapter->Request(request);
    EXPECT_EQ(page.LastArgs("FAPI.UI.showNotification"), (Json::array({"hi", "", "11;22;33"})));
    EXPECT_EQ(request.Uid, "11;22;33");
    adapter->Request(SocialRequest("solo", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // Without recipients the call carries the message alone, with no empty placeholders after it.
    EXPECT_EQ(page.LastArgs("FAPI.UI.showNotification"), Json::array({"solo"}));
    EXPECT_TRUE(sent.IsRejected()) << "replaced before the page answered";
    Promise<Json> payment = adapter->Request(Payment("Gold", "d", "7", 10.f, Json::object()));
    EXPECT_EQ(page.LastArgs("FAPI.UI.showPayment"), (Json::array({"Gold", "d", "7", 10.0, nullptr, nullptr, "ok", "true"})));
    RecordingPage::Send("confirmPayment", Json{{"ok", 1}});
    EXPECT_EQ(payment.Value(), (Json{{"ok", 1}}));
    // The item id comes from product_code here and is accepted as text.
    EXPECT_EQ(adapter->ParseTransactionQueue(Json{{"product_code", "12"}, {"sig", "s"}}).PositionId, 12);
}

TEST_F(OkAdapter, OneAdvertSlotServesPrepareAndShowAndAMissingAdvertIsFalse) {
    auto adapter = Make();
    Promise<Json> prepare = adapter->Request(Advertising(Advertising::PREPARE, Json::object()));
    // Takes the slot from the prepare above. The answer that follows therefore settles show, and
    // prepare stays pending.
    Promise<Json> show = adapter->Request(Advertising(Advertising::SHOW, Json::object()));
    EXPECT_EQ(page.Count("FAPI.invokeUIMethod"), 2u);
    RecordingPage::Send("confirmMidroll", Json{{"isExist", false}, {"data", "none"}});
    EXPECT_TRUE(prepare.IsPending());
    // A missing advert is an ordinary outcome: the promise resolves with false and does not
    // reject.
    EXPECT_EQ(show.Value(), false);
    // The slot was emptied by the first answer, so this one changes nothing.
    RecordingPage::Send("confirmMidroll", Json{{"isExist", true}});
    EXPECT_EQ(show.Value(), false);
}

TEST_F(OkAdapter, CustomArgumentsAreUnescapedBeforeTheyAreSplit) {
    struct Case {
        Json vars;
        Json wall;
    };
    for (const Case& c : {Case{Json{{"custom_args", "a=1\\u0026b=2"}}, Json{{"a", "1"}, {"b", "2"}}},
                          Case{Json{{"custom_args", "a=1&b"}}, Json::object()}, Case{Json::object(), Json::object()}}) {
        EXPECT_EQ(Make(c.vars)->WallParams(), c.wall) << c.vars;
    }
    auto adapter = Make(Json{{"authorized", "1"}, {"referer", "r"}, {"commun", "g"}});
    EXPECT_TRUE(adapter->AppUser());
    EXPECT_EQ(adapter->FlashVarsReferrer(), "r");
    EXPECT_EQ(adapter->CommunityURL(), "https://ok.ru/group/g");
    EXPECT_EQ(adapter->Uid(), "77");
}

} // namespace
} // namespace game::test
