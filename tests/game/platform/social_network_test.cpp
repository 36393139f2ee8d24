/*
 * Checks how a network code and the page variables turn into a social adapter, and how
 * SocialNetwork behaves with and without one. SocialAdapterFactory is tested directly, then
 * through SocialNetwork::Init, which ends up with the matching adapter or none and reports through
 * a callback one frame later. NextFrame ticks the default frame pump by hand, so a test decides
 * exactly when that callback may run. The current network is static, so the fixture puts it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "foundation/reactive/FramePump.h"
#include "game/platform/adapters/SocialAdapters.h"
#include "game/platform/adapters/SocialNetwork.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;

// Work deferred to the next frame runs inside this call, so a test can check its effect right
// afterwards.
void NextFrame() { foundation::FramePump::Default().Tick(0.016, 0.016); }

class SocialFront : public ::testing::Test {
public:
    // CurrentNetwork returns a reference, so this assignment writes the static value itself.
    // Another code left there would change what the store build test starts from.
    void TearDown() override { SocialNetwork::CurrentNetwork() = SocialNetwork::AND_RU; }
};

struct FactoryCase {
    const char* sn;
    Json vars;
    const char* adapter;  // "mobile", "local" or "none"
};

class SocialFactory : public SocialFront, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(SocialFactory, EachCodeGivesItsAdapterAndIsLocalWinsOverTheCode) {
    const FactoryCase& c = GetParam();
    // Must exist before Create runs, so that the message about a missing adapter is captured.
    LogCapture log;
    SocialAdapterParams params;
    params.AddIframeVars(c.vars);
    std::unique_ptr<AbstractSocialAdapter> adapter = SocialAdapterFactory::Create(c.sn, &params);
    const std::string want = c.adapter;
    // Each check compares two bools and so also fails when the wrong adapter appears. For "rb"
    // both casts give null, the pointer is null and the log line must exist; for "ios" only the
    // mobile cast succeeds and the line must be absent.
    EXPECT_EQ(dynamic_cast<MobileAdapter*>(adapter.get()) != nullptr, want == "mobile") << c.sn;
    EXPECT_EQ(dynamic_cast<LocalAdapter*>(adapter.get()) != nullptr, want == "local") << c.sn;
    EXPECT_EQ(adapter == nullptr, want == "none") << c.sn;
    EXPECT_EQ(log.Contains(std::string("No adapter for sn ") + c.sn), want == "none") << c.sn;
}

// With isLocal true even "vk" gives the local adapter. With isLocal false the code decides as
// usual: "and_ru" stays mobile and "rb" still has none.
INSTANTIATE_TEST_SUITE_P(Codes, SocialFactory,
                         ::testing::Values(FactoryCase{"and_ru", Json::object(), "mobile"},
                                           FactoryCase{"and_hw", Json::object(), "mobile"},
                                           FactoryCase{"and_amz", Json::object(), "mobile"},
                                           FactoryCase{"ios", Json::object(), "mobile"},
                                           FactoryCase{"local", Json::object(), "local"},
                                           FactoryCase{"vk", Json{{"isLocal", true}}, "local"},
                                           FactoryCase{"and_ru", Json{{"isLocal", false}}, "mobile"},
                                           FactoryCase{"rb", Json{{"isLocal", false}}, "none"},
                                           FactoryCase{"rb", Json::object(), "none"},
                                           FactoryCase{"", Json::object(), "none"}));

TEST_F(SocialFront, CreatingWithoutParametersFails) {
    // The code "and_ru" has an adapter in the table above, so the exception is due to the null
    // parameters and not to the code.
    EXPECT_THROW(SocialAdapterFactory::Create("and_ru", nullptr), std::invalid_argument);
}

TEST_F(SocialFront, TheStoreBuildKeepsItsCodeAndHearsTheInitOneFrameAfterTheAdapter) {
    SocialNetwork front;
    int told = 0;
    // The null value carries no page variables, so the code stays at "and_ru".
    front.Init("ru", Json(), [&] { ++told; });
    EXPECT_EQ(front.Network(), "and_ru");
    ASSERT_NE(dynamic_cast<MobileAdapter*>(front.Adapter()), nullptr);
    EXPECT_TRUE(front.IsMobile());
    EXPECT_FALSE(front.IsLoggedIn());
    EXPECT_FALSE(front.IsLocal());
    EXPECT_EQ(told, 0) << "not within the frame of AfterInit";
    NextFrame();
    EXPECT_EQ(told, 1);
    // A second frame shows that the callback is not repeated.
    NextFrame();
    EXPECT_EQ(told, 1);
    front.Free();
    EXPECT_EQ(front.Adapter(), nullptr);
}

TEST_F(SocialFront, ACodeWithoutAnAdapterStillLetsTheLoadGoOnAndRefusesRequests) {
    // Neither page leads to an adapter: the first names "rb", the second has variables but no sn.
    // Unlike the null value in the test above, variables without an sn do not fall back to
    // "and_ru".
    for (const Json& vars : {Json{{"sn", "rb"}}, Json{{"uid", "5"}}}) {
        SocialNetwork front;
        int told = 0;
        front.Init("en", vars, [&] { ++told; });
        EXPECT_EQ(front.Adapter(), nullptr) << vars.dump();
        EXPECT_EQ(front.Network(), vars.contains("sn") ? "rb" : "") << vars.dump();
        NextFrame();
        // The callback must arrive even with no adapter, since a load waiting for it would
        // otherwise never go on.
        EXPECT_EQ(told, 1) << vars.dump();
        struct Action : SocialAction {};
        EXPECT_TRUE(front.Request(Action{}).IsRejected());
    }
}

TEST_F(SocialFront, IsLocalPageVariablesMakeTheLocalAdapter) {
    SocialNetwork front;
    int told = 0;
    // The code given is "vk", so the local adapter here is the work of isLocal alone.
    front.Init("en", Json{{"sn", "vk"}, {"isLocal", true}}, [&] { ++told; });
    EXPECT_TRUE(front.IsLocal());
    EXPECT_TRUE(front.IsSocialAdvAvailable());
    NextFrame();
    EXPECT_EQ(told, 1);
}

TEST_F(SocialFront, AdapterDefaultsReadThePageVariables) {
    SocialAdapterParams params;
    // The page sends is_direct_games as text, and "1" has to read as true.
    params.AddLocale("de").AddIframeVars(Json{{"uid", "77"}, {"auth_key", "k"}, {"is_direct_games", "1"}});
    LocalAdapter adapter(params);
    EXPECT_EQ(adapter.Uid(), "77");
    EXPECT_EQ(adapter.Zq4Uid(), "77") << "falls back to the uid";
    EXPECT_EQ(adapter.Zq4AuthKey(), "k");
    EXPECT_TRUE(adapter.AppUser()) << "true when the page says nothing";
    EXPECT_TRUE(adapter.IsDirectGames());
    EXPECT_EQ(adapter.Locale(), "de");
    EXPECT_FALSE(adapter.CommunityURL());
    EXPECT_EQ(adapter.GetProfileCached(), nullptr);
    EXPECT_EQ(SocialProfile{}.ToString(), "; fn:; ln:; avatar:; email:");

    // With no page variables there is no uid, and the second getter, which falls back to it, has
    // nothing to give either.
    LocalAdapter bare(SocialAdapterParams{});
    EXPECT_EQ(bare.Uid(), "");
    EXPECT_EQ(bare.Zq4Uid(), "");
}

TEST_F(SocialFront, AnActionGoesToTheFirstMatchingHandler) {
    // Both actions are empty structs, so a handler can tell them apart by type alone.
    struct Payment : SocialAction {};
    struct Advert : SocialAction {};
    LocalAdapter adapter(SocialAdapterParams{});
    adapter.AddActionsHandlers(
        {SocialActionHandler::For<Payment>([](const Payment&) { return foundation::Promise<Json>::Resolved(Json("first")); }),
         SocialActionHandler::For<Payment>([](const Payment&) { return foundation::Promise<Json>::Resolved(Json("second")); })});
    auto answer = adapter.Request(Payment{});
    ASSERT_TRUE(answer.IsResolved());
    // Both handlers accept a Payment, so "first" shows that the order of registration decides.
    EXPECT_EQ(answer.Value(), Json("first"));
    // An action without a handler gives a rejected promise, not an exception.
    EXPECT_TRUE(adapter.Request(Advert{}).IsRejected());
}

} // namespace
} // namespace game::test
