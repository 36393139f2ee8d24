/*
 * Checks the VK adapter from both sides of the page boundary: what it calls on the page, and how
 * it reacts to messages coming back. API calls carry a number and are matched to their answers by
 * it, whereas payments, dialogs and adverts have no number and are matched by kind. RecordingPage
 * delivers messages synchronously, so a follow-up call, such as profiles after friend ids, is
 * already recorded when Answer returns. The last tests cover the adapter's start, which is delayed
 * by a frame, and its end, after which page messages must have no effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/reactive/FramePump.h"
#include "game/platform/adapters/SocialAdapters.h"
#include "game/platform/adapters/VKSocialAdapter.h"
#include "game/platform/web/SocialActions.h"
#include "game/platform/web/RecordingPage.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::Promise;

std::string Message(const std::exception_ptr& e) { return foundation::DescribeException(e); }

class VkAdapter : public ::testing::Test {
public:
    // Passing vars replaces the default viewer_id as a whole and does not add to it, so a test
    // that needs both must name both. The adapters live in the test bodies and are gone before the
    // fixture's page.
    std::unique_ptr<VKSocialAdapter> Make(Json vars = Json{{"viewer_id", "7"}}) {
        SocialAdapterParams params;
        params.AddIframeVars(vars);
        return std::make_unique<VKSocialAdapter>(params);
    }
    /// Answers the "api" call `id` with {"response": response}.
    static void Answer(std::size_t id, const Json& response) { RecordingPage::Send("apiCallback", Json{{"id", id}, {"data", {{"response", response}}}}); }
    // Counts from 1, so the id at index 100 is "101"; the paging test depends on this shift.
    static std::vector<std::string> Ids(int n) {
        std::vector<std::string> ids;
        for (int i = 1; i <= n; ++i) ids.push_back(std::to_string(i));
        return ids;
    }

    LogCapture log;
    RecordingPage page;
};

TEST_F(VkAdapter, ApiCallsAreNumberedInOrderAndStaleOrUnknownIdsChangeNothing) {
    auto adapter = Make();
    Promise<Json> first = adapter->Api("users.get", Json{{"a", 1}});
    Promise<Json> second = adapter->Api("users.get", Json::object());
    auto calls = page.CallsOf("api");
    ASSERT_EQ(calls.size(), 2u);
    // The three arguments are the method, the parameters as JSON text and the number the answer
    // must bring back.
    EXPECT_EQ(calls[0].args, (Json::array({"users.get", R"({"a":1})", 0})));
    EXPECT_EQ(calls[1].args[2], 1);

    Answer(0, "one");
    EXPECT_EQ(first.Value(), "one");
    // Counts the calls issued so far, not those still open: it stays at 2 after the first is
    // answered. That is what keeps a number from being given out twice.
    EXPECT_EQ(adapter->ActionsCount(), 2u);
    EXPECT_FALSE(adapter->IsActionPending(0));
    Answer(0, "again");  // already answered
    Answer(9, "never issued");
    // A negative id, a message without an id and a null message must each be dropped without
    // throwing or touching the call that is still open.
    RecordingPage::Send("apiCallback", Json{{"id", -1}, {"data", {{"response", 1}}}});
    RecordingPage::Send("apiCallback", Json{{"data", {{"response", 1}}}});
    RecordingPage::Send("apiCallback", nullptr);
    EXPECT_EQ(first.Value(), "one");
    EXPECT_TRUE(second.IsPending());

    Promise<Json> third = adapter->Api("x", Json::object());
    EXPECT_EQ(page.LastArgs("api")[2], 2);  // ids are never reused
    // The id is accepted as text as well as a number. The second call is found by its id while the
    // third stays open.
    RecordingPage::Send("apiCallback", Json{{"id", "1"}, {"data", {{"response", {1, 2}}}}});
    EXPECT_EQ(second.Value(), Json::array({1, 2}));
    EXPECT_TRUE(third.IsPending());
}

TEST_F(VkAdapter, AnAnswerWithoutDataOrResponseRejects) {
    auto adapter = Make();
    Promise<Json> noData = adapter->Api("a", Json::object());
    Promise<Json> noResponse = adapter->Api("b", Json::object());
    // The two levels fail separately: here data itself is missing, while the next message has data
    // but no response in it. The different texts tell the two apart.
    RecordingPage::Send("apiCallback", Json{{"id", 0}});
    RecordingPage::Send("apiCallback", Json{{"id", 1}, {"data", {{"error", "x"}}}});
    ASSERT_TRUE(noData.IsRejected());
    EXPECT_EQ(Message(noData.Error()), "data is null");
    ASSERT_TRUE(noResponse.IsRejected());
    EXPECT_EQ(Message(noResponse.Error()), "response is null");
}

TEST_F(VkAdapter, FriendsArePagedByFiftyFromOneFetch) {
    auto adapter = Make();
    std::vector<std::string> ids = Ids(120);
    // Pages count from 0 with 50 ids each, so 120 ids give 1 to 50, 51 to 100 and 101 to 120. Page
    // 2 is the short last one.
    Promise<std::vector<SocialProfile>> page2 = adapter->GetFriends(2);
    // Only the id list has been asked for; the profile call cannot be made until the ids are
    // known.
    ASSERT_EQ(page.Count("api"), 1u);
    EXPECT_EQ(page.LastArgs("api")[0], "friends.get");
    EXPECT_EQ(Json::parse(page.LastArgs("api")[1].get<std::string>()), (Json{{"user_id", "7"}}));
    Answer(0, Json{{"items", ids}});
    ASSERT_EQ(page.Count("api"), 2u);
    Json profiles = page.LastArgs("api");
    EXPECT_EQ(profiles[0], "getProfiles");
    Json params = Json::parse(profiles[1].get<std::string>());
    // Page 2 starts at index 2 * 50 = 100 and ends with the list, which leaves twenty ids and not
    // fifty.
    std::vector<std::string> tail(ids.begin() + 100, ids.end());
    std::string joined;
    for (const auto& id : tail) joined += (joined.empty() ? "" : ",") + id;
    EXPECT_EQ(params["user_ids"], joined);
    EXPECT_EQ(params["fields"], VKSocialAdapter::FIELDS);
    // Two profiles come back for twenty ids, and the result holds just those two: its size follows
    // the answer, not the page.
    Answer(1, Json::array({Json{{"id", 101}, {"first_name", "A"}}, Json{{"id", 102}, {"last_name", "B"}}}));
    ASSERT_TRUE(page2.IsResolved());
    ASSERT_EQ(page2.Value().size(), 2u);
    EXPECT_EQ(page2.Value()[0].Uid, "101");
    EXPECT_EQ(page2.Value()[1].LastName, "B");

    // Page 3 would start at index 150, beyond the 120 ids, so it rejects and gives no empty list.
    // No new call is made, since the ids were kept from the first fetch.
    Promise<std::vector<SocialProfile>> page3 = adapter->GetFriends(3);
    ASSERT_TRUE(page3.IsRejected());
    EXPECT_EQ(Message(page3.Error()), "Wrong page");
    EXPECT_EQ(page.Count("api"), 2u);  // served from the cache
}

TEST_F(VkAdapter, NoFriendsGivesAnEmptyFirstPageWithoutAProfileCall) {
    auto adapter = Make();
    Promise<std::vector<SocialProfile>> friends = adapter->GetFriends(0);
    // Null items count as no friends. Page 0 is valid even then and resolves empty, unlike a page
    // past the end of a filled list, and no profiles are requested for zero ids.
    Answer(0, Json{{"items", nullptr}});
    ASSERT_TRUE(friends.IsResolved());
    EXPECT_TRUE(friends.Value().empty());
    EXPECT_EQ(page.Count("api"), 1u);

    Promise<std::vector<SocialProfile>> appFriends = adapter->GetAppFriends();
    EXPECT_EQ(page.LastArgs("api")[0], "friends.getAppUsers");
    Answer(1, nullptr);  // a null answer is no answer: rejected, not hanging
    EXPECT_TRUE(appFriends.IsRejected());
}

TEST_F(VkAdapter, AProfileIsTheFirstElementAndAnEmptyAnswerRejects) {
    auto adapter = Make();
    Promise<SocialProfile> profile = adapter->GetProfile();
    // The answer holds two profiles on purpose: the first is taken and the second ignored.
    Answer(0, Json::array({Json{{"id", 7}, {"first_name", "Ann"}, {"photo_medium_rec", "m.png"}}, Json{{"id", 8}}}));
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().Uid, "7");
    EXPECT_EQ(profile.Value().Avatar, "m.png");

    Promise<SocialProfile> empty = adapter->GetProfile();
    // With no first element there is nothing to return, so the promise rejects instead of giving a
    // blank profile.
    Answer(1, Json::array());
    EXPECT_TRUE(empty.IsRejected());
}

TEST_F(VkAdapter, CameraPicturesTakeTheDefaultsAndAMissingDefaultLeavesNoPicture) {
    auto adapter = Make(Json{{"viewer_id", "7"}, {"default_photo_100", "d100"}, {"default_photo_200", "d200"}});
    // The camera file name in photo_rec marks a placeholder picture, so the avatar comes from
    // default_photo_100 even though photo_medium_rec holds another address.
    auto camera = adapter->CreateProfile(Json{{"id", 1}, {"photo_rec", "x/camera_50.png"}, {"photo_medium_rec", "real"}});
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Avatar, "d100");
    // Deactivated pictures are replaced only when the small default exists.
    auto deactivated = adapter->CreateProfile(Json{{"id", 1}, {"photo_rec", "deactivated_50.png"}, {"photo_medium_rec", "real"}});
    EXPECT_EQ(deactivated->Avatar, "real");
    // The small default exists, so the replacement goes ahead, but the avatar is taken from the
    // 100 size, which these variables lack. The result is an empty avatar, not the "real" picture.
    auto withSmall = Make(Json{{"default_photo_50", "d50"}})->CreateProfile(
        Json{{"photo_rec", "deactivated_50.png"}, {"photo_medium_rec", "real"}});
    EXPECT_EQ(withSmall->Avatar, "");
    // Null data gives an empty result that tests as false, so callers must check it before reading
    // a field.
    EXPECT_FALSE(adapter->CreateProfile(nullptr));
}

TEST_F(VkAdapter, PageVariables) {
    struct Case {
        Json vars;
        bool appUser;
        std::string referrer, community;
        Json wall;
    };
    // wp is split at _ into pairs and each pair at =. A piece without = empties the whole result,
    // so "a=1_b" does not keep a. In "a=1_a=3=9" the later a wins and the text after its second =
    // is dropped, leaving "3".
    const std::vector<Case> cases = {
        {Json{{"is_app_user", "1"}, {"request_key", "rk"}, {"commun", "club1"}, {"wp", "a=1_b=2"}}, true, "rk", "https://vk.com/club1",
         Json{{"a", "1"}, {"b", "2"}}},
        {Json{{"is_app_user", "0"}, {"wp", "a=1_b"}}, false, "", "", Json::object()},
        {Json::object(), false, "", "", Json::object()},
        {Json{{"wp", "a=1_a=3=9"}}, false, "", "", Json{{"a", "3"}}},
    };
    for (const Case& c : cases) {
        auto adapter = Make(c.vars);
        EXPECT_EQ(adapter->AppUser(), c.appUser) << c.vars;
        EXPECT_EQ(adapter->FlashVarsReferrer(), c.referrer) << c.vars;
        // The "?" stands for an absent value, so the cases that expect "" also prove that a
        // community address is returned, though empty, when commun is missing.
        EXPECT_EQ(adapter->CommunityURL().value_or("?"), c.community) << c.vars;
        EXPECT_EQ(adapter->WallParams(), c.wall) << c.vars;
        EXPECT_TRUE(adapter->IsLoggedIn().Value());
        EXPECT_EQ(adapter->SN(), "vk");
    }
    // The viewer_id comes back as text.
    EXPECT_EQ(Make(Json{{"viewer_id", "42"}})->Zq4Uid(), "42");
}

TEST_F(VkAdapter, AReplacedPaymentIsRejectedAndThePagesOneAnswerResolvesTheNewOne) {
    auto adapter = Make();
    Promise<Json> first = adapter->Request(Payment("Gold", "desc", "7", 10.f, Json::object()));
    EXPECT_EQ(page.LastArgs("payment"), (Json::array({"7", 10.0, "Gold"})));
    // Payments have a single slot and the page's answer names no request, so the older promise is
    // rejected at once. Otherwise it would wait forever, or take an answer meant for the newer
    // one.
    Promise<Json> second = adapter->Request(Payment("Gold", "desc", "7", 10.f, Json::object()));
    ASSERT_TRUE(first.IsRejected());
    RecordingPage::Send("onPayment", Json{{"order_id", 5}});
    EXPECT_EQ(second.Value(), (Json{{"order_id", 5}}));
    RecordingPage::Send("onPayment", Json{{"order_id", 6}});  // for an empty slot: ignored
    EXPECT_EQ(second.Value(), (Json{{"order_id", 5}}));
}

TEST_F(VkAdapter, EachRequestKindGoesToItsPageFunctionAndItsOwnAnswer) {
    auto adapter = Make();
    Promise<Json> subscription = adapter->Request(Subscription("Sub", "d", "9", 3.f, Json::object()));
    Promise<Json> request = adapter->Request(SocialRequest("hi", "42", "key", "u", "t"));
    EXPECT_EQ(page.LastArgs("subscription"), (Json::array({"9", 3.0, "Sub"})));
    EXPECT_EQ(page.LastArgs("VK.callMethod"), (Json::array({"showRequestBox", "42", "hi", "key"})));
    EXPECT_EQ(page.Count("payment"), 0u);
    // No payment is open, so this message is dropped; above all it must not settle the
    // subscription, which looks much the same to the caller.
    RecordingPage::Send("onPayment", 1);
    EXPECT_TRUE(subscription.IsPending());
    RecordingPage::Send("onSubscription", 2);
    RecordingPage::Send("onRequest", 3);
    EXPECT_EQ(subscription.Value(), 2);
    EXPECT_EQ(request.Value(), 3);

    Promise<void> share = adapter->Share("link");
    // The failure arrives as a rejected promise and not as an exception, so callers handle it like
    // any other outcome.
    ASSERT_TRUE(share.IsRejected()) << "sharing is not offered";
    EXPECT_EQ(Message(share.Error()), "Share is not available on vk adapter");
    Promise<Json> invite = adapter->Invite("m", Json::object());
    // The invite resolves as soon as the box has been requested; what the user does in it is not
    // reported.
    EXPECT_EQ(invite.Value(), Json::array({""}));
    EXPECT_EQ(page.LastArgs("VK.callMethod"), Json::array({"showInviteBox"}));
    // A request kind that belongs to another network is rejected too, so callers need no check of
    // their own beforehand.
    EXPECT_TRUE(adapter->Request(FBViralGraph("a", "o", 1, Json::object(), "m")).IsRejected());
}

TEST_F(VkAdapter, PreparesResolveTogetherOldestFirstAndShowsSettleByTheirFlag) {
    auto adapter = Make();
    std::vector<int> order;
    std::vector<Promise<Json>> prepares;
    for (int i = 0; i < 3; ++i) {
        prepares.push_back(adapter->Request(Advertising(Advertising::PREPARE, Json::object())));
        // Each callback records i when its value is false and 10 + i when it is true, so one list
        // shows both order and value. For example, a second prepare resolved with true would
        // appear as 11.
        prepares.back().Then([&order, i](const Json& v) { order.push_back(v.get<bool>() ? 10 + i : i); });
    }
    EXPECT_EQ(page.Count("invokeAd"), 3u);
    // One message settles all three waiting prepares, oldest first. An unavailable advert resolves
    // them with false; it is not an error at this stage.
    RecordingPage::Send("onMidrollReadyState", Json{{"available", false}, {"data", "none"}});
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    Promise<Json> shown = adapter->Request(Advertising(Advertising::SHOW, Json::object()));
    EXPECT_EQ(page.LastArgs("invokeAd"), Json::array({"showMidroll"}));
    RecordingPage::Send("onMidrollCompleteState", Json{{"rewarded", true}});
    EXPECT_EQ(shown.Value(), true);
    // Unlike a prepare, a show without a reward rejects, and the page's data text becomes part of
    // the message.
    Promise<Json> failed = adapter->Request(Advertising(Advertising::SHOW, Json::object()));
    RecordingPage::Send("onMidrollCompleteState", Json{{"rewarded", false}, {"data", "closed"}});
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(Message(failed.Error()), "Adv error: closed");

    // The advert type is plain text, so a value the adapter does not know can reach it and has to
    // end in a rejection.
    Promise<Json> unknown = adapter->Request(Advertising("midrollSomething", Json::object()));
    EXPECT_TRUE(unknown.IsRejected());

    // Prerolls have their own page function and their own completion message, apart from the
    // midroll ones above.
    Promise<Json> preroll = adapter->Request(AdvertisingPreroll(Json::object()));
    EXPECT_EQ(page.Count("invokePreroll"), 1u);
    RecordingPage::Send("onPrerollCompleteState", Json{{"completed", false}, {"data", "skip"}});
    ASSERT_TRUE(preroll.IsRejected());
    EXPECT_EQ(Message(preroll.Error()), "Preroll Error: skip");
}

TEST_F(VkAdapter, TransactionsReadTheItemAndSignature) {
    auto adapter = Make();
    TransactionQueueData data = adapter->ParseTransactionQueue(Json{{"item_id", 12}, {"sig", "s"}});
    EXPECT_EQ(data.PositionId, 12);
    EXPECT_EQ(data.Signature, "s");
    // The id may be a number or text holding one. Without an item_id the call throws, as the next
    // check shows, since a transaction with no item cannot be matched to anything.
    EXPECT_EQ(adapter->ParseTransactionQueue(Json{{"item_id", "13"}}).PositionId, 13);
    EXPECT_ANY_THROW(adapter->ParseTransactionQueue(Json{{"sig", "s"}}));
}

TEST_F(VkAdapter, TheInitCallbackRunsOneFrameLaterBeforeThePageHearsOfTheAdapter) {
    std::vector<std::string> order;
    // The hook runs when the adapter calls this page function, which places the page's turn in the
    // same list as the callback's.
    page.answers["onAdapterInit"] = [&order](const Json&) { order.push_back("page"); };
    SocialAdapterParams params;
    // The callback must be added before the adapter is built, because the parameters are handed
    // over in the constructor.
    params.AddInitCallBack([&order](AbstractSocialAdapter*) { order.push_back("init"); });
    auto adapter = std::make_unique<VKSocialAdapter>(params);
    EXPECT_TRUE(order.empty());
    // The constructor only schedules the start, so the list is still empty before this tick. The
    // adapter has to stay alive until then. The delay lets the code that creates it store the
    // pointer first, and the callback then finishes before the page can begin to send messages.
    foundation::FramePump::Default().Tick(0.016, 0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"init", "page"}));
}

TEST_F(VkAdapter, TheBaseCallbacksAnswerThePageAndDieWithTheAdapter) {
    auto adapter = Make();
    // The third argument asks for a reply, which the adapter sends through a function with the
    // "Response_" prefix. The second message does not ask, so the count stays at 1.
    RecordingPage::Send("getUserName", nullptr, true);
    EXPECT_EQ(page.LastArgs("Response_getUserName"), Json::array({""}));
    RecordingPage::Send("getUserName", nullptr);
    EXPECT_EQ(page.Count("Response_getUserName"), 1u);
    Promise<Json> pending = adapter->Api("a", Json::object());
    // The promise outlives the adapter on purpose. The two messages that follow arrive after its
    // callbacks are gone, so neither may reach the destroyed object, and the unchanged reply count
    // shows that nothing answered.
    adapter.reset();
    RecordingPage::Send("apiCallback", Json{{"id", 0}, {"data", {{"response", 1}}}});
    RecordingPage::Send("getUserName", nullptr, true);
    EXPECT_EQ(page.Count("Response_getUserName"), 1u);
}

} // namespace
} // namespace game::test
