/*
 * Sends a locking request through a real QueryManager and HTTP client to a local test server, and
 * checks that the HUD's busy overlay follows it. The host hands the manager the overlay of the
 * headless HUD, so the whole path from request to Loader is covered. SetUp builds that chain from
 * the canvas down to the manager, and TearDown takes it apart from the manager back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameTestServer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Locker.h"
#include "game/hud/IHudController.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "game/ui/Loader.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"
#include "support/engine/UiFixture.h"

namespace game::test {
namespace {

// The request manager's host as the game wires it, but with the headless HUD's real overlay.
struct HudOverlayHost : QueryManagerHostFake {
    // Borrowed from the HUD and null until SetUp fills it.
    ILoadingOverlay* overlay = nullptr;
    ILoadingOverlay* Loader() override { return overlay; }
};

struct BusyOverlay : ::testing::Test {
    ::test::UiFixture ui;
    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    HudOverlayHost host;
    std::unique_ptr<HudControllerHeadless> hud;
    std::unique_ptr<QueryManager> manager;

    void SetUp() override {
        // The default tween engine is shared by the process, so it is reset here and again in
        // TearDown to keep fades from crossing between tests.
        foundation::TweenEngine::Default().Reset();
        engine::GameObject& canvas = ui.MakeCanvas("Canvas").GetGameObject();
        engine::GameObject& holder = canvas.CreateChild("HUD");
        holder.AddComponent<engine::ui::RectTransform>();
        engine::GameObject& lockerObject = holder.CreateChild("Locker");
        hud = std::make_unique<HudControllerHeadless>(&lockerObject.AddComponent<game::Locker>());
        host.overlay = hud->Loader();
        ASSERT_TRUE(server.Start());
        manager = std::make_unique<QueryManager>(*http, network, &host);
        manager->SetServer(server.BaseUrl());
    }
    void TearDown() override {
        // The manager was built on a reference to the HTTP client, so it goes first; the server
        // stops once no client is left.
        manager.reset();
        http.reset();
        server.Stop();
        foundation::TweenEngine::Default().Reset();
    }
};

TEST_F(BusyOverlay, ALockingRequestShowsTheOverlayWhenAskedAndHidesItAfterTheAnswer) {
    for (bool showLoader : {true, false}) {
        SCOPED_TRACE(showLoader);
        host.showLoader = showLoader;
        // The delayed answer keeps the request pending while the overlay is checked below.
        server.Script("api.php", "", ScriptedAnswer::Sleep(30));
        auto answer = manager->RequestPromise(std::make_shared<TestOperation>("busy"), true);
        Loader* loader = hud->LoaderView();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->IsShowing(), showLoader);
        ASSERT_TRUE(PollUntil(*http, [&] { return !answer.IsPending(); }));
        EXPECT_TRUE(answer.IsResolved());
        // 40 steps of 0.05 make 2 seconds of engine time. Polling the HTTP client does not step
        // the engine, so the fade needs these steps.
        for (int i = 0; i < 40; ++i) ui.Engine.Step(0.05);  // the hide fade
        EXPECT_FALSE(loader->IsShowing());
    }
}

} // namespace
} // namespace game::test
