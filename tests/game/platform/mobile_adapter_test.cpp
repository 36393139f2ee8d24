#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "game/platform/adapters/MobileAdapter.h"
#include "game/platform/adapters/MobileShare.h"
#include "sdk/share/ShareSheet.h"
#include "support/game/GameFakes.h"

namespace game::test {
namespace {

using sdk::ScriptedCall;

class MobileAdapterTest : public ::testing::Test, public GameFixture {
public:
    // The game is made and run for two frames first, so anything those frames do to the services
    // or the flag is wiped before the test body starts.
    void SetUp() override {
        Make();
        Frames(2);
        MobileSignInServices::Reset();
        MobileAdapter::IS_LOGGED().SetValue(false);
    }
    void TearDown() override { MobileSignInServices::Reset(); }
    engine::Prefs& Prefs() { return Engine.GetPrefs(); }
    // Keeps a missing key apart from a key with an empty value: a missing one gives nullopt, so a
    // test can prove that a preference was deleted.
    std::optional<std::string> Pref(const char* key) { return Prefs().HasKey(key) ? std::optional(Prefs().GetString(key)) : std::nullopt; }
    sdk::signin::VkSdkStandIn& Vk() { return static_cast<sdk::signin::VkSdkStandIn&>(*MobileSignInServices::Vk()); }
    sdk::signin::GsiServiceStandIn& Gsi() { return static_cast<sdk::signin::GsiServiceStandIn&>(*MobileSignInServices::Gsi()); }
    // The callback copies the pointer, not the counter, so the caller's int must outlive the last
    // notification. Without a counter the callback does nothing.
    std::unique_ptr<MobileAdapter> MakeAdapter(int* told = nullptr) {
        SocialAdapterParams params;
        params.AddInitCallBack([told](AbstractSocialAdapter*) {
            if (told) ++*told;
        });
        return std::make_unique<MobileAdapter>(params);
    }
};

// One row of saved state and the child it must lead to. A preference given as nullopt is left
// unwritten, which is not the same as writing an empty one.
struct ChildCase {
    const char* name;
    std::optional<std::string> adapter;
    std::optional<std::string> code;
    bool vkStillLoggedIn;
    std::string sn;
    bool logged;
    std::string curSn;  // for the code child
};

class MobileChild : public MobileAdapterTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(MobileChild, TheSavedPreferencesPickTheChildAndItsLoggedInState) {
    const ChildCase& c = GetParam();
    // The preferences and the SDK state must be in place before MakeAdapter, because the child is
    // chosen during construction: the checks below read it with no frame in between.
    if (c.adapter) Prefs().SetString(MobileAdapter::AdapterKey, *c.adapter);
    if (c.code) Prefs().SetString(CodeMobileAdapter::SnKey, *c.code);
    Vk().LoggedIn = c.vkStillLoggedIn;
    int told = 0;
    auto adapter = MakeAdapter(&told);
    ASSERT_NE(adapter->ChildAdapter(), nullptr);
    EXPECT_EQ(adapter->SN(), c.sn) << c.name;
    EXPECT_EQ(adapter->IsLoggedIn().Value(), c.logged) << c.name;
    // Both code networks report mscode as their sn; which of the two is meant is held in CurSn.
    // With no code saved, CurSn is "ok".
    if (c.sn == "mscode") {
        EXPECT_EQ(dynamic_cast<CodeMobileAdapter*>(adapter->ChildAdapter())->CurSn, c.curSn) << c.name;
        EXPECT_EQ(adapter->AccessToken(), std::nullopt) << "a code account proves nothing";
    }
    if (c.sn == "gsi") {
        EXPECT_EQ(adapter->AccessToken(), std::nullopt) << "no token until a new sign-in";
    }
    // Counting after two frames means that a repeated notification in the second frame would show
    // up as 2.
    Frames(2);
    EXPECT_EQ(told, 1) << "the front hears of the child once";
}

// A saved vk counts as logged in when the SDK still is, while gsi and mscode count as logged in
// from the preference alone. Both "apple" and the unknown "xx" end in a vk child that is logged
// out.
INSTANTIATE_TEST_SUITE_P(
    Table, MobileChild,
    ::testing::Values(ChildCase{"no_preference", std::nullopt, std::nullopt, false, "vk", false, ""},
                      ChildCase{"vk_logged_out_of_the_sdk", "vk", std::nullopt, false, "vk", false, ""},
                      ChildCase{"vk_still_logged_in", "vk", std::nullopt, true, "vk", true, ""},
                      ChildCase{"gsi", "gsi", std::nullopt, false, "gsi", true, ""},
                      ChildCase{"mscode_without_its_code", "mscode", std::nullopt, false, "mscode", true, "ok"},
                      ChildCase{"mscode_for_mm", "mscode", "mm", false, "mscode", true, "mm"},
                      ChildCase{"apple_starts_with_vk", "apple", std::nullopt, false, "vk", false, ""},
                      ChildCase{"unknown_value", "xx", std::nullopt, false, "vk", false, ""}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

TEST_F(MobileAdapterTest, LoginAndLogoutWriteAndDeleteThePreferences) {
    auto adapter = MakeAdapter();
    struct Step {
        const char* sn;
    };
    // The steps share one adapter, so each later step starts from the logged-out state the
    // previous one left. For "mm" the adapter answers "mscode", so the saved key is compared with
    // SN() and not with the step's own code; "mm" itself goes into the second preference.
    for (const Step s : {Step{"vk"}, Step{"gsi"}, Step{"mm"}}) {
        auto change = adapter->ChangeAdapter(s.sn);
        Frames(2);
        ASSERT_TRUE(change.IsResolved()) << s.sn;
        auto login = adapter->Login();
        Frames(3);
        ASSERT_TRUE(login.IsResolved()) << s.sn;
        const std::string sn = adapter->SN();
        EXPECT_EQ(Pref(MobileAdapter::AdapterKey), sn) << s.sn;
        EXPECT_TRUE(MobileAdapter::IS_LOGGED().Value()) << s.sn;
        if (sn == "mscode") {
            EXPECT_EQ(Pref(CodeMobileAdapter::SnKey), "mm");
        }
        // Logout takes effect within the call: no frame runs before the preferences and the flag
        // are read again.
        adapter->Logout();
        EXPECT_EQ(Pref(MobileAdapter::AdapterKey), std::nullopt) << s.sn;
        EXPECT_FALSE(MobileAdapter::IS_LOGGED().Value()) << s.sn;
        if (sn == "mscode") {
            EXPECT_EQ(Pref(CodeMobileAdapter::SnKey), std::nullopt) << "the code goes with the logout";
        }
    }
    // The key's first letter is the Cyrillic es.
    EXPECT_EQ(std::string(CodeMobileAdapter::SnKey).substr(0, 2), "\xd1\x81");
}

TEST_F(MobileAdapterTest, VkFriendPagesAskFiveHundredAtTheirOffset) {
    auto adapter = MakeAdapter();
    Vk().Answers["apps.getFriendsList"] = R"({"response":[{"id":7,"first_name":"A","last_name":"B","photo_100":"p"}]})";
    // The offset is (page - 1) * 500, so page 1 asks from 0 and page 3 from 1000.
    auto first = adapter->GetFriends(1);
    auto third = adapter->GetFriends(3);
    Frames(2);
    ASSERT_EQ(Vk().Requests.size(), 2u);
    EXPECT_NE(Vk().Requests[0].find("count=500&offset=0&"), std::string::npos) << Vk().Requests[0];
    EXPECT_NE(Vk().Requests[1].find("count=500&offset=1000&"), std::string::npos) << Vk().Requests[1];
    ASSERT_TRUE(first.IsResolved());
    first.Then([](const std::vector<SocialProfile>& friends) {
        ASSERT_EQ(friends.size(), 1u);
        // The numeric id 7 of the answer becomes the text "7" in the profile.
        EXPECT_EQ(friends[0].Uid, "7");
        EXPECT_EQ(friends[0].Avatar, "p");
    });

    Vk().Answers["users.get"] = R"({"response":[]})";
    auto profile = adapter->GetProfile();
    // The empty handler takes the expected rejection; the outcome itself is read from the
    // promise's state.
    profile.Catch([](const std::exception_ptr&) {});
    Frames(2);
    EXPECT_TRUE(profile.IsRejected()) << "an empty profile answer rejects";

    // The good answer scripted above for the same method is still set, so this also shows that an
    // error takes precedence over it.
    Vk().Errors["apps.getFriendsList"] = "Too many requests";
    auto failed = adapter->GetFriends(1);
    failed.Catch([](const std::exception_ptr&) {});
    Frames(2);
    EXPECT_TRUE(failed.IsRejected());
}

TEST_F(MobileAdapterTest, VkLoginDeniedRejectsAndLeavesNoListener) {
    auto adapter = MakeAdapter();
    Vk().LoginCall = ScriptedCall::Cancel();
    auto login = adapter->Login();
    login.Catch([](const std::exception_ptr&) {});
    Frames(2);
    EXPECT_TRUE(login.IsRejected());
    EXPECT_FALSE(MobileAdapter::IS_LOGGED().Value());
    // A listener left behind would stay on the shared VK service after this login is over, so a
    // cancelled login has to unsubscribe too.
    EXPECT_EQ(Vk().ListenerCount(), 0u);
    EXPECT_EQ(Pref(MobileAdapter::AdapterKey), std::nullopt);
}

TEST_F(MobileAdapterTest, GsiCompletionFromAWorkerIsHandledOnTheMainThreadAndCarriesTheIdentityToken) {
    auto adapter = MakeAdapter();
    adapter->ChangeAdapter("gsi");
    Frames(2);
    ASSERT_EQ(adapter->SN(), "gsi");
    ASSERT_TRUE(Gsi().Configuration().has_value());
    EXPECT_TRUE(Gsi().Configuration()->RequestIdToken);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> changedOn;
    // Only a change to true is recorded, so a notification of false cannot fill changedOn. If it
    // is still empty after the login, the flag was never raised.
    auto watch = MobileAdapter::IS_LOGGED().Subscribe([&](const bool& logged) {
        if (logged) changedOn = std::this_thread::get_id();
    });
    auto login = adapter->Login();
    Frames(3);
    ASSERT_TRUE(login.IsResolved());
    ASSERT_TRUE(changedOn.has_value());
    EXPECT_EQ(*changedOn, mainThread);
    EXPECT_EQ(adapter->AccessToken(), Gsi().User.IdToken) << "the proof, never the bare user id";
    EXPECT_FALSE(Logged(Gsi().User.IdToken)) << "never logged";
    // The flag outlives this test and the subscription holds changedOn by reference, so it is
    // dropped before that local goes away, and before the failing logins below touch the flag.
    watch.Dispose();

    struct Failure {
        ScriptedCall call;
        const char* line;
    };
    for (const Failure& f : {Failure{ScriptedCall::Fail(static_cast<int>(sdk::signin::GsiStatus::NetworkError), "offline"), "service error"},
                             Failure{ScriptedCall::Fail(-1, "boom"), "other error"},
                             Failure{ScriptedCall::Cancel(), "cancelled"}}) {
        Gsi().SignInCall = f.call;
        // This has to follow the assignment above, which replaces the whole scripted call and with
        // it the worker setting.
        Gsi().SignInCall.onWorker = true;
        auto failed = adapter->Login();
        failed.Catch([](const std::exception_ptr&) {});
        Frames(3);
        EXPECT_TRUE(failed.IsRejected()) << f.line;
        // The first failure comes after a successful login on the same child, so the state must
        // read false even where an earlier sign-in had worked.
        EXPECT_FALSE(adapter->ChildAdapter()->IsLoggedIn().Value()) << f.line;
    }

    auto share = adapter->Share("https://example.invalid");
    share.Catch([](const std::exception_ptr&) {});
    // No frame runs after Share, so the promise has to be rejected already when the call returns.
    EXPECT_TRUE(share.IsRejected()) << "sharing settles, as the base does";
}

TEST_F(MobileAdapterTest, ChangeAdapterRefusesAnUnknownCodeAndKeepsACodeChild) {
    int told = 0;
    auto adapter = MakeAdapter(&told);
    Frames(2);
    AbstractSocialAdapter* vk = adapter->ChildAdapter();
    auto unknown = adapter->ChangeAdapter("xx");
    unknown.Catch([](const std::exception_ptr&) {});
    EXPECT_TRUE(unknown.IsRejected()) << "settles at once";
    EXPECT_EQ(adapter->ChildAdapter(), vk);
    EXPECT_EQ(adapter->ChangeAdapter("vk").IsResolved(), true) << "the same code answers at once";

    auto ok = adapter->ChangeAdapter("ok");
    Frames(2);
    ASSERT_TRUE(ok.IsResolved());
    AbstractSocialAdapter* code = adapter->ChildAdapter();
    // The code child serves both "ok" and "mm", so this change finds it in place: it resolves
    // without a frame, keeps the same object and leaves CurSn at "ok".
    auto mm = adapter->ChangeAdapter("mm");
    ASSERT_TRUE(mm.IsResolved());
    EXPECT_EQ(adapter->ChildAdapter(), code);
    EXPECT_EQ(dynamic_cast<CodeMobileAdapter*>(code)->CurSn, "ok");
    // The single count comes from the construction; neither the refused change nor the swaps add
    // to it.
    EXPECT_EQ(told, 1) << "the swaps answer their own promises";
}

TEST_F(MobileAdapterTest, AShareWhileASheetIsOpenIsAnsweredUndetermined) {
    sdk::share::ShareSheetStandIn sheet;
    // The late call holds its result back until DeliverLate, which keeps the first sheet open
    // while the second share arrives.
    sheet.Call = ScriptedCall::Late();
    MobileAndroidShare share(sheet);
    std::vector<sdk::share::ShareResult> results;
    auto record = [&](sdk::share::ShareResult r) { results.push_back(r); };
    share.ShareText("title", "text", record, "", "shot.png");
    share.ShareText("title", "again", record, "", "shot.png");
    EXPECT_EQ(sheet.Opens, 1) << "one sheet at a time";
    // There is one result after two calls. The first share is still waiting for its sheet, so this
    // Unknown belongs to the second.
    ASSERT_EQ(results, std::vector<sdk::share::ShareResult>{sdk::share::ShareResult::Unknown}) << "the second is told at once";
    sheet.DeliverLate();
    Frames(1);
    EXPECT_EQ(results.back(), sdk::share::ShareResult::Shared);
    EXPECT_FALSE(share.IsProcessing());
    EXPECT_EQ(sheet.Last.Subject, "title");

    MobileShare base;
    // The base class answers within the call. The last result before it was Shared, so the Unknown
    // read next can only come from here.
    base.ShareText("t", "x", record, "", "");
    EXPECT_EQ(results.back(), sdk::share::ShareResult::Unknown);
}

} // namespace
} // namespace game::test
