/*
 * Runs a whole social connect against a loaded game: Pick swaps the child, then
 * MobileSocialConnector::Connect signs in, asks the game server where the network calls for it,
 * and reloads the game on success. The outcome is checked from several sides: the connect promise,
 * the requests the server received, the log, the saved adapter preference and the load count. The
 * server answers in real time, so the tests run frames until a condition holds or a deadline
 * passes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "GameTestServer.h"
#include "game/hud/HudFixture.h"
#include "game/platform/adapters/MobileAdapter.h"
#include "game/platform/adapters/MobileSocialConnector.h"
#include "game/platform/adapters/SocialNetwork.h"
#include "game/player/UserData.h"
#include "game/services/MobileServiceProvider.h"
#include "game/ui/InfoWindow.h"
#include "game/windows/GameWindowsController.h"
#include "sdk/signin/GsiSignIn.h"
#include "sdk/signin/VkSdk.h"

namespace game::test {
namespace {

using sdk::ScriptedCall;

/// The loaded game with the real social front (the mobile adapter and its children over
/// the sign-in stand-ins), the real window stack and a loopback game server that accepts
/// only the identity token the sign-in stand-in hands out.
class SocialConnect : public HudFixture {
public:
    void SetUp() override {
        MobileSignInServices::Reset();
        MobileAdapter::IS_LOGGED().SetValue(false);
        // The order matters: the server must be running before its address goes into Services, and
        // Services must be filled before LoadHud loads the game with it.
        ASSERT_TRUE(server.Start());
        server.SetIdentityToken(Gsi().User.IdToken);
        Services.Server = server.BaseUrl();
        Services.Social = []() -> std::unique_ptr<ISocialNetwork> { return std::make_unique<SocialNetwork>(); };
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        ASSERT_TRUE(FramesUntil([&] { return Real && Real->OnConnect().IsResolved(); })) << "no connection";
        // Taken once the first load has connected, so a higher count later means that the game was
        // loaded again.
        loads = Game::Instance()->LoadCount();
    }
    // The game quits while its server is still up. The static services and flag are reset last, so
    // nothing the quitting game does to them reaches the next test.
    void TearDown() override {
        if (Game* game = Game::Instance()) game->OnApplicationQuit();
        server.Stop();
        MobileSignInServices::Reset();
        MobileAdapter::IS_LOGGED().SetValue(false);
    }
    // The condition is tested before the deadline and before any frame, so one that already holds
    // returns true without running a frame. The limit is wall-clock time, not a number of frames.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    sdk::signin::GsiServiceStandIn& Gsi() { return static_cast<sdk::signin::GsiServiceStandIn&>(*MobileSignInServices::Gsi()); }
    sdk::signin::VkSdkStandIn& Vk() { return static_cast<sdk::signin::VkSdkStandIn&>(*MobileSignInServices::Vk()); }
    // The adapter is looked up on each call, so no reference has to be kept across a reload. The
    // cast result is dereferenced unchecked: the game must be running with a mobile adapter.
    MobileAdapter& Adapter() { return *dynamic_cast<MobileAdapter*>(Game::Social().Adapter()); }
    /// Swaps the child for the network, as a connect screen would.
    void Pick(const std::string& sn) {
        auto change = Adapter().ChangeAdapter(sn);
        Frames(2);
        ASSERT_TRUE(change.IsResolved()) << sn;
    }
    std::vector<ReceivedRequest> Lookups() const {
        std::vector<ReceivedRequest> out;
        for (const ReceivedRequest& r : server.Received())
            if (r.endpoint == "auth.php") out.push_back(r);
        return out;
    }
    // Shows that a reload was started, not that it has finished; the tests wait on LoadCount and
    // IsLoaded for that.
    bool Reloaded() const { return GameFixture::Logged("Start Reload Game"); }
    bool AdapterSaved() const { return Engine.GetPrefs().HasKey(MobileAdapter::AdapterKey); }

    GameTestServer server;
    int loads = 0;
};

TEST_F(SocialConnect, CodeNetworksAskNeitherTheServerNorAProfile) {
    for (const char* sn : {"ok", "mm"}) {
        // The "ok" round ends in a reload, so the "mm" round must wait for a loaded game before it
        // swaps the child.
        ASSERT_TRUE(FramesUntil([] { return Game::Instance()->IsLoaded.Value(); }));
        ASSERT_NO_FATAL_FAILURE(Pick(sn));
        const std::string name = Player->FirstName();
        const int before = Game::Instance()->LoadCount();
        MobileSocialConnector connector;
        auto connect = connector.Connect(sn);
        ASSERT_TRUE(FramesUntil([&] { return !connect.IsPending(); })) << sn;
        EXPECT_TRUE(connect.IsResolved()) << sn;
        EXPECT_FALSE(connector.IsLocal()) << sn;
        EXPECT_TRUE(Lookups().empty()) << sn;
        // The reload may already have taken Player away at this point. The name is then compared
        // with itself, so the check counts only while a player exists.
        EXPECT_EQ(Player ? Player->FirstName() : name, name) << sn;
        EXPECT_TRUE(Reloaded()) << sn;
        // IsLoaded alone could still be true from the previous load, so the count must also have
        // passed the value taken before Connect.
        ASSERT_TRUE(FramesUntil([&] { return Game::Instance()->LoadCount() > before && Game::Instance()->IsLoaded.Value(); })) << sn;
        EXPECT_EQ(Adapter().SN(), "mscode") << "the restart brings the code child back from the preference";
    }
}

struct FailureCase {
    const char* name;
    const char* sn;
    // Runs after Pick and just before Connect, so it can spoil one step of the connect without
    // disturbing the child swap.
    std::function<void(SocialConnect&)> arrange;
    bool asksServer;
};

class SocialConnectFailure : public SocialConnect, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SocialConnectFailure, AFailedStepLogsOutAndDoesNotReload) {
    const FailureCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Pick(c.sn));
    c.arrange(*this);
    MobileSocialConnector connector;
    auto connect = connector.Connect(c.sn);
    connect.Catch([](const std::exception_ptr&) {});
    // The loading flag is static and goes up inside Connect, before any frame runs. It must be
    // down again once the promise has failed, or it would still read as loading after the connect
    // has ended.
    EXPECT_TRUE(MobileSocialConnector::IsLoading()) << c.name;
    ASSERT_TRUE(FramesUntil([&] { return !connect.IsPending(); })) << c.name;
    // Five more frames give an unwanted reload the chance to show before the log and the load
    // count are read.
    Frames(5);
    EXPECT_TRUE(connect.IsRejected()) << c.name;
    EXPECT_FALSE(MobileSocialConnector::IsLoading()) << c.name;
    EXPECT_FALSE(MobileAdapter::IS_LOGGED().Value()) << c.name;
    EXPECT_FALSE(AdapterSaved()) << c.name;
    EXPECT_FALSE(Reloaded()) << c.name;
    EXPECT_EQ(Game::Instance()->LoadCount(), loads) << c.name;
    EXPECT_EQ(!Lookups().empty(), c.asksServer) << c.name;
}

// A refused login stops the flow before the lookup, so no auth.php request may exist. The other
// three cases have reached the server by the time they fail, whether the server or the profile
// request refuses.
INSTANTIATE_TEST_SUITE_P(
    Steps, SocialConnectFailure,
    ::testing::Values(
        FailureCase{"login_refused", "gsi", [](SocialConnect& t) { t.Gsi().SignInCall = ScriptedCall::Cancel(); }, false},
        FailureCase{"server_lookup_fails", "gsi",
                    [](SocialConnect& t) { t.server.Script("auth.php", "", ScriptedAnswer::Error("no such user")); }, true},
        FailureCase{"token_the_server_did_not_issue", "gsi", [](SocialConnect& t) { t.server.SetIdentityToken("another-token"); },
                    true},
        FailureCase{"profile_request_fails", "vk",
                    [](SocialConnect& t) {
                        // SetUp gave the server the gsi token. Handing it the vk one lets the
                        // lookup pass, so the refused users.get is what fails the connect.
                        t.server.SetIdentityToken(t.Vk().User.Token);
                        t.Vk().Errors["users.get"] = "Access denied";
                    },
                    true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SocialConnect, SuccessSendsTheIdentityTokenReloadsAndOpensTheConnectedWindow) {
    ASSERT_NO_FATAL_FAILURE(Pick("gsi"));
    ASSERT_TRUE(Player->IsDefaultName());
    MobileSocialConnector connector;
    auto connect = connector.Connect("gsi");
    ASSERT_TRUE(FramesUntil([&] { return !connect.IsPending(); }));
    ASSERT_TRUE(connect.IsResolved());
    const auto lookups = Lookups();
    // Exactly one lookup is expected; a repeated request would fail here before its fields are
    // read.
    ASSERT_EQ(lookups.size(), 1u);
    const auto& sent = lookups[0].parsed;
    EXPECT_EQ(sent.value("auth_token", std::string()), Gsi().User.IdToken) << "the verifiable token";
    EXPECT_NE(sent.value("auth_token", std::string()), Gsi().User.UserId);
    EXPECT_EQ(sent.value("auth_sn", std::string()), "gsi");
    // The default of 0 makes a request without this field fail against the expected 1, just as the
    // empty default does for the two texts above.
    EXPECT_EQ(sent.value("info", 0), 1);
    EXPECT_FALSE(GameFixture::Logged(Gsi().User.IdToken)) << "the token is never logged";
    EXPECT_TRUE(Reloaded());
    // The restart runs the load again; the queued window opens at its end.
    ASSERT_TRUE(FramesUntil([&] { return Game::Instance()->LoadCount() > loads && Game::Instance()->IsLoaded.Value(); }));
    // The window may open some frames after IsLoaded turns true, so it gets its own wait of five
    // seconds.
    ASSERT_TRUE(FramesUntil([&] { return Stack->GetOpenWindow<InfoWindow>() != nullptr; }, 5)) << "the connected window";
    InfoWindow* window = Stack->GetOpenWindow<InfoWindow>();
    const std::string title = window->Title();
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(MobileAdapter::IS_LOGGED().Value()) << "the saved child counts as logged in after the restart";
    EXPECT_EQ(Engine.GetPrefs().GetString(MobileAdapter::AdapterKey), "gsi");
}

TEST_F(SocialConnect, TheFirstServerProfileIsKeptAndAnEmptyMapChangesNothing) {
    using Json = foundation::fields::Json;
    // Two networks arrive in one map, and the entry that is kept is the vk one with uid "77".
    Game::Social().UpdateAdvertProfile(Json{{"vk", {{"uid", "77"}, {"fn", "Ann"}}}, {"ok", {{"uid", "88"}}}});
    ASSERT_TRUE(MobileSocialConnector::ServerAdvertProfile().has_value());
    EXPECT_EQ(MobileSocialConnector::ServerAdvertProfile()->second.uid, "77");
    // An empty object and a null value both count as no profile: neither may clear or replace the
    // stored "77".
    Game::Social().UpdateAdvertProfile(Json::object());
    Game::Social().UpdateAdvertProfile(Json());
    EXPECT_EQ(MobileSocialConnector::ServerAdvertProfile()->second.uid, "77");
    EXPECT_TRUE(Game::Social().CheckAdvertProfile().IsResolved());
}

} // namespace
} // namespace game::test
