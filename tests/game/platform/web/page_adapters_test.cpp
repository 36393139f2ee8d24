/*
 * Covers the MM and FB adapters, which reach their network through page functions alone. An
 * outgoing call is read back from RecordingPage, and the answer is sent as a page message:
 * "apiCallback" with the call's id for API calls, or a message named after the dialog. The
 * adapters differ in what they accept as an answer, so several tests fix which replies resolve to
 * something empty and which reject.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/platform/adapters/FBSocialAdapter.h"
#include "game/platform/adapters/MMSocialAdapter.h"
#include "game/platform/web/RecordingPage.h"
#include "game/platform/web/SocialActions.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::Promise;

std::string Message(const std::exception_ptr& e) { return foundation::DescribeException(e); }

// Works for any adapter that can be built from the parameters alone. The parameters are local, so
// the adapter must not rely on them after its constructor.
template <class Adapter>
std::unique_ptr<Adapter> Make(Json vars) {
    SocialAdapterParams params;
    params.AddIframeVars(vars);
    return std::make_unique<Adapter>(params);
}

// The id is the position of the call among the adapter's "api" calls, counted from 0, so a test
// has to keep track of the calls it has made.
void AnswerCall(std::size_t id, const Json& data) { RecordingPage::Send("apiCallback", Json{{"id", id}, {"data", data}}); }
// Leaves the data key out altogether, which the adapters treat as a failed call and reject with
// "data is null".
void AnswerWithout(std::size_t id) { RecordingPage::Send("apiCallback", Json{{"id", id}}); }

class MmAdapter : public ::testing::Test {
public:
    LogCapture log;
    RecordingPage page;
    // Declared last so that the recording page is in place while the adapter is built and is still
    // there when it is destroyed.
    std::unique_ptr<MMSocialAdapter> adapter = Make<MMSocialAdapter>(Json{{"vid", "55"}, {"is_app_user", "1"}});
};

TEST_F(MmAdapter, DialogsGoThroughTheApiWithTheirParametersAsText) {
    Promise<Json> request = adapter->Request(SocialRequest("hi", "42", std::nullopt, "u", std::nullopt));
    Json call = page.LastArgs("api");
    EXPECT_EQ(call[0], "app.friends.request");
    // The parameters travel as JSON text, so they are parsed again before the comparison. The
    // single recipient "42" has become a list.
    EXPECT_EQ(Json::parse(call[1].get<std::string>()), (Json{{"friends", {"42"}}, {"text", "hi"}, {"img_url", "u"}}));
    Promise<Json> payment = adapter->Request(Payment("Gold", "d", "7", 10.f, Json::object()));
    call = page.LastArgs("api");
    EXPECT_EQ(call[0], "app.payments.showDialog");
    EXPECT_EQ(Json::parse(call[1].get<std::string>()), (Json{{"service_id", "7"}, {"service_name", "Gold"}, {"mailiki_price", 10.0}}));
    // The request and the payment are both open here. Each is settled by the message of its own
    // dialog, not by an "apiCallback".
    RecordingPage::Send("onRequest", "sent");
    EXPECT_EQ(request.Value(), "sent");
    RecordingPage::Send("onPayment", Json{{"status", "ok"}});
    EXPECT_EQ(payment.Value(), (Json{{"status", "ok"}}));

    adapter->GetAppFriends();
    // These calls pass one bare text and not an object; for the profile it is the vid from the
    // page variables.
    EXPECT_EQ(page.LastArgs("api")[1], "True");
    adapter->GetProfile();
    EXPECT_EQ(page.LastArgs("api")[1], "55");
    EXPECT_TRUE(adapter->Request(Advertising(Advertising::SHOW, Json::object())).IsRejected());
}

TEST_F(MmAdapter, AFailedDialogCallFailsItsRequestInsteadOfHanging) {
    Promise<Json> payment = adapter->Request(Payment("Gold", "d", "7", 10.f, Json::object()));
    Promise<Json> request = adapter->Request(SocialRequest("hi", "42", std::nullopt, "u", std::nullopt));
    // Ids follow the order of the calls: the payment took 0 and the request 1. If the dialog
    // cannot be opened, no "onPayment" would follow, so the failed call itself has to reject the
    // promise.
    AnswerWithout(0);
    AnswerWithout(1);
    ASSERT_TRUE(payment.IsRejected());
    EXPECT_EQ(Message(payment.Error()), "data is null");
    EXPECT_TRUE(request.IsRejected());
    // A later answer of the page for the payment changes nothing.
    RecordingPage::Send("onPayment", 1);
    EXPECT_TRUE(payment.IsRejected());
}

TEST_F(MmAdapter, AnswersAreTheDataAndAnEmptyProfileRejects) {
    // The page number does not cut the answer: both friends are returned although page 9 was asked
    // for.
    Promise<std::vector<SocialProfile>> friends = adapter->GetFriends(9);
    EXPECT_EQ(page.LastArgs("api")[0], "common.friends.getExtended");
    // The list stands directly in data, with no inner "response" object around it.
    AnswerCall(0, Json::array({Json{{"uid", "1"}, {"pic", "p"}}, Json{{"uid", "2"}}}));
    ASSERT_EQ(friends.Value().size(), 2u);
    EXPECT_EQ(friends.Value()[0].Avatar, "p");
    Promise<SocialProfile> profile = adapter->GetProfile();
    AnswerCall(1, Json::array());
    EXPECT_TRUE(profile.IsRejected());
    Promise<Json> invite = adapter->Invite("m", Json::object());
    // Resolves at once with a placeholder list, without waiting for the page.
    EXPECT_EQ(invite.Value(), Json::array({""}));
    EXPECT_EQ(adapter->Uid(), "55");
    EXPECT_TRUE(adapter->AppUser());
}

class FbAdapter : public ::testing::Test {
public:
    LogCapture log;
    RecordingPage page;
    // ogurl is the base of the story address, so "X" appears at its start in the first test below.
    std::unique_ptr<FBSocialAdapter> adapter =
        Make<FBSocialAdapter>(Json{{"viewer_id", "9"}, {"ogurl", "X"}, {"commun", "c"}, {"communpage", "pg"}});
};

TEST_F(FbAdapter, AStoryAddressCarriesTheObjectAndTheExtraParameters) {
    Promise<Json> story = adapter->Request(FBViralGraph("a", "o", 5, Json{{"k", "v"}}, "msg"));
    // Nothing is awaited from the page: the promise is resolved as soon as the call has been made.
    EXPECT_TRUE(story.IsResolved());
    EXPECT_EQ(page.LastArgs("opengraph"), (Json::array({"a", "o", "X?obj=o&id=5&action=a&k=v", "msg"})));
    adapter->Request(FBViralGraph("a", "o", 5, Json{{"k", "v&x=y"}}, "msg"));
    EXPECT_EQ(page.LastArgs("opengraph")[2], "X?obj=o&id=5&action=a&k=v%26x%3Dy") << "a value stays one parameter";
    EXPECT_EQ(FBViralGraph("a", "o", 5, Json::object(), "m").ToString(), "id=5; action=a; obj=o; userMessage=m");
}

TEST_F(FbAdapter, InvitesSendTheRequestKeyAndRecipientsOnlyWhenGiven) {
    adapter->Invite("join", nullptr);
    Json request = page.LastArgs("ui")[0];
    // Null parameters give an empty text, while an object that holds just "to" gives null in the
    // second half of the test.
    EXPECT_EQ(request["data"], "");
    EXPECT_FALSE(request.contains("to"));
    EXPECT_EQ(request["filters"], Json::array({"app_non_users"}));
    adapter->Invite("join", Json{{"to", "1,2"}});
    request = page.LastArgs("ui")[0];
    EXPECT_TRUE(request["data"].is_null());
    EXPECT_EQ(request["to"], "1,2");
    EXPECT_EQ(page.LastArgs("ui")[1], 1);
}

TEST_F(FbAdapter, NamesSplitIntoFirstAndLast) {
    struct Case {
        Json data;
        std::string first, last;
    };
    // The name is split at spaces and the first two words are used, so "Ann Lee Roe" loses "Roe".
    // When first_name is present, name is not consulted, which leaves the last name empty in the
    // fourth case.
    for (const Case& c : {Case{Json{{"name", "Ann Lee"}}, "Ann", "Lee"}, Case{Json{{"name", "Ann"}}, "Ann", ""},
                          Case{Json{{"name", "Ann Lee Roe"}}, "Ann", "Lee"}, Case{Json{{"first_name", "Bo"}, {"name", "X Y"}}, "Bo", ""}}) {
        auto profile = FBSocialAdapter::CreateProfile(c.data);
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->FirstName, c.first) << c.data;
        EXPECT_EQ(profile->LastName, c.last) << c.data;
    }
}

TEST_F(FbAdapter, FriendPagesAreOneRequestAndAMissingDataRejects) {
    Promise<std::vector<SocialProfile>> third = adapter->GetFriends(3);
    Promise<std::vector<SocialProfile>> first = adapter->GetFriends(0);
    auto calls = page.CallsOf("api");
    ASSERT_EQ(calls.size(), 2u);
    // The page number does not reach the address: pages 3 and 0 ask for the same thing, each with
    // a call of its own.
    EXPECT_EQ(calls[0].args[0], calls[1].args[0]);
    // The innermost braces make a list of one friend, whose picture address lies three levels
    // down, at picture, data, url.
    AnswerCall(0, Json{{"data", {Json{{"id", "1"}, {"picture", {{"data", {{"url", "u"}}}}}}}}});
    // Here the message has data but no friend list inside it, which gives an empty result. A
    // message without data rejects, as the profile call shows.
    AnswerCall(1, Json{{"paging", 1}});
    ASSERT_EQ(third.Value().size(), 1u);
    EXPECT_EQ(third.Value()[0].Avatar, "u");
    EXPECT_TRUE(first.Value().empty());
    Promise<SocialProfile> profile = adapter->GetProfile();
    // The two friend calls used ids 0 and 1, so the profile call has 2.
    AnswerWithout(2);
    ASSERT_TRUE(profile.IsRejected());
    EXPECT_EQ(Message(profile.Error()), "data is null");
    EXPECT_EQ(adapter->CommunityURL(), "https://www.facebook.com/pg/c");
    EXPECT_TRUE(adapter->Request(Advertising(Advertising::PREPARE, Json::object())).IsRejected());
    EXPECT_ANY_THROW(adapter->ParseTransactionQueue(Json{{"item_id", 1}}));
}

TEST_F(FbAdapter, PaymentsSendTheBankFieldsWithAnUnsetBankAsNull) {
    Promise<Json> payment = adapter->Request(Payment("Gold", "desc", "7", 2.5f, Json::object()));
    // The order is item, price, title, bank, description, and the unset bank keeps its place as
    // null so the description does not move up. The price 2.5 is exact in binary, so float and
    // double compare equal.
    EXPECT_EQ(page.LastArgs("payment"), (Json::array({"7", 2.5, "Gold", nullptr, "desc"})));
    Promise<Json> subscription = adapter->Request(Subscription("Sub", "d", "8", 1.f, Json::object()));
    EXPECT_EQ(page.LastArgs("subscription")[0], "8");
    // Answered in the opposite order to the requests, to show that payments and subscriptions wait
    // separately.
    RecordingPage::Send("onSubscription", 1);
    RecordingPage::Send("onPayment", 2);
    EXPECT_EQ(payment.Value(), 2);
    EXPECT_EQ(subscription.Value(), 1);
}

} // namespace
} // namespace game::test
