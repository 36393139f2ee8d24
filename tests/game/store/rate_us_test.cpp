#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/static/StaticData.h"
#include "game/player/UserData.h"
#include "game/services/MobileServiceProvider.h"
#include "game/store/RateUsController.h"
#include "game/store/mobile/MobileInstallRef.h"
#include "game/player/UserRegisterData.h"
#include "sdk/review/ReviewService.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

using sdk::ScriptedCall;
using sdk::review::ReviewErrorCode;

class RateUsGame : public LocalGameFixture {
public:
    void SetUp() override {
        RateUsController::SetManagerFactory([this] {
            auto manager = std::make_unique<sdk::review::ReviewManagerStandIn>(script);
            lastManager = manager.get();
            return manager;
        });
        ASSERT_NO_FATAL_FAILURE(Load());
        logs = Real->ServerLogSent().Subscribe([this](const MobileServiceProvider::ServerLog& log) { sent.push_back(log.Action); });
    }
    // The factory is static and its lambda captures this fixture, so it must be cleared before the
    // fixture goes away.
    void TearDown() override { RateUsController::SetManagerFactory(nullptr); }
    void SetLevel(int level) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level, true)); }
    RateUsController& Controller() const { return *dynamic_cast<RateUsController*>(Game::RateUsController()); }
    int Count(const std::string& action) const { return static_cast<int>(std::count(sent.begin(), sent.end(), action)); }

    std::shared_ptr<sdk::review::ReviewScript> script = std::make_shared<sdk::review::ReviewScript>();
    std::vector<std::string> sent;
    foundation::Disposable logs;
    sdk::review::ReviewManagerStandIn* lastManager = nullptr;  // owned by the controller
};

TEST_F(RateUsGame, OnlyFromTheMinimumLevelTheCallReachesTheReviewService) {
    ASSERT_NE(dynamic_cast<RateUsController*>(Game::RateUsController()), nullptr);
    EXPECT_EQ(Game::RateUsController(), Game::RateUsController()) << "one component";
    struct Case {
        int level;
        bool asks;
    };
    // Both levels run in one game, so the request count is compared as a difference and sent is
    // cleared for each case. Level 2 adds 0 requests, level 3 adds 1.
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SetLevel(c.level);
        ASSERT_EQ(Player->LevelNumber(), c.level);
        sent.clear();
        const int requests = script->Requests;
        Controller().ShowRateUs();
        Frames(4);
        EXPECT_EQ(Count("RateUs: call"), c.asks ? 1 : 0) << c.level;
        EXPECT_EQ(script->Requests - requests, c.asks ? 1 : 0) << "prepares first when nothing is prepared; level " << c.level;
        EXPECT_EQ(Count("RateUs: Android, no errors"), c.asks ? 1 : 0) << c.level;
    }
    // The total over both cases: a launch at level 2 would make it 2.
    EXPECT_EQ(script->Launched.size(), 1u);
}

TEST_F(RateUsGame, APreparedRequestIsUsedOnceAndAFailureIsOnlyLogged) {
    SetLevel(3);
    Controller().SetShowRateUsOnNextWin(true);
    EXPECT_TRUE(Controller().ShowRateUsOnNextWin());
    // Read before any frame runs, so the request must start inside the setter itself.
    EXPECT_EQ(script->Requests, 1) << "true prepares at once";
    Frames(2);
    ASSERT_TRUE(Controller().HasPreparedRequest());

    Controller().ShowRateUs();
    Frames(3);
    EXPECT_EQ(script->Requests, 1) << "the prepared request is taken";
    // The script records a number for each launch, here 1 for the first request and 2 for the
    // second further down, so a reused request would show.
    EXPECT_EQ(script->Launched, std::vector<int>({1}));
    EXPECT_FALSE(Controller().HasPreparedRequest()) << "and used up";

    Controller().ShowRateUs();
    Frames(4);
    EXPECT_EQ(script->Requests, 2) << "the next prompt prepares a new one";
    EXPECT_EQ(script->Launched, std::vector<int>({1, 2}));

    // A server flag arriving while the flow runs does not cut the flow short.
    script->Launch = ScriptedCall::Late();
    // A late launch answer holds the flow open until DeliverLate is called, so the controller is
    // still busy after the frames.
    Controller().ShowRateUs();
    Frames(3);
    ASSERT_TRUE(Controller().IsBusy());
    sdk::review::ReviewManagerStandIn* flow = lastManager;
    Controller().SetShowRateUsOnNextWin(true);
    EXPECT_EQ(lastManager, flow) << "the manager answering the flow stays";
    flow->DeliverLate();
    Frames(2);
    EXPECT_FALSE(Controller().IsBusy()) << "the flow ended";
    EXPECT_EQ(script->Launched.size(), 3u);
    script->Launch = ScriptedCall::Ok();

    // Nothing is prepared here, so the prompt first gets a request, which succeeds, and then fails
    // at the launch.
    script->Launch = ScriptedCall::Fail(static_cast<int>(ReviewErrorCode::ErrorLaunchingFlow));
    sent.clear();
    Controller().ShowRateUs();
    Frames(4);
    EXPECT_TRUE(GameFixture::Logged("Cant load requestInfo: ErrorLaunchingFlow"));
    EXPECT_EQ(Count("RateUs: Android, no errors"), 0);
    EXPECT_FALSE(Controller().HasPreparedRequest()) << "a failed launch used it too";

    script->Request = ScriptedCall::Fail(static_cast<int>(ReviewErrorCode::PlayStoreNotFound));
    // The launch is still scripted to fail, so an unchanged count shows that the flow stopped at
    // the request.
    const std::size_t launches = script->Launched.size();
    Controller().ShowRateUs();
    Frames(4);
    EXPECT_TRUE(GameFixture::Logged("Cant load requestInfo: PlayStoreNotFound"));
    EXPECT_EQ(script->Launched.size(), launches) << "nothing to launch without a request";
    EXPECT_FALSE(Controller().IsBusy());
}

TEST_F(RateUsGame, TheInstallReferrerReplacesOnlyWithANonEmptyText) {
    MobileAndroidInstallRef ref;
    UserRegisterData& data = *Player->RegisterData();
    ref.UpdateRef("utm_source=store");
    EXPECT_EQ(data.InstallRef(), "utm_source=store");
    ref.UpdateRef("");
    EXPECT_EQ(data.InstallRef(), "utm_source=store") << "an empty referrer changes nothing";
    // With false the second argument is an error text: it is logged and not stored. With true it
    // is the referrer.
    ref.OnGetRef(false, "SERVICE_UNAVAILABLE");
    EXPECT_EQ(data.InstallRef(), "utm_source=store");
    EXPECT_TRUE(GameFixture::Logged("[MobileAndroidInstallRef] got error: SERVICE_UNAVAILABLE"));
    ref.OnGetRef(true, "utm_source=other");
    EXPECT_EQ(data.InstallRef(), "utm_source=other");
}

} // namespace
} // namespace game::test
