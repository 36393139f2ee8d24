/*
 * Drives the reward dialog through a booted game in which the adverts finish only when a test
 * tells them to. The fixture hands its service factories to the game before making it, then runs
 * frames until a windows controller is current, so the tests open the dialog on real windows. Taps
 * go in through the button objects, and the results are read back from the button state, the
 * completion promise and the doubling flag. The doubling path runs from the tap to the held
 * advert, on to Finish, and ends in a request recorded by the provider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/WindowsController.h"
#include "game/ui/YouReceiveWindow.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using game::Game;
using game::ItemCount;
using game::YouReceiveWindow;

namespace {

// Frame budget for the load. SetUp asserts a current windows controller right after it, so a load
// that needs more frames fails there.
constexpr int LOAD_FRAMES = 150;
// The point the tests give the dialog. HeldAdverts reports a reward for this value alone, so the
// two must agree.
constexpr game::UserAdType POINT = 3;

// Rewarded adverts that finish only when the test says so.
class HeldAdverts : public game::AdvertisingControllerHeadless {
public:
    game::AdPointState GetAdPointState(game::UserAdType point) const override {
        // With userAllows off, POINT gives {true, false, false}; another point gives false three
        // times.
        return {point == POINT, point == POINT && userAllows, false};
    }
    bool IsRewardAvailable(game::UserAdType point) const override { return point == POINT && loaded; }
    void ShowAdPoint(game::UserAdType point, std::function<void(const game::AdOptions&)> onDone,
                     std::function<void()> onFail) override {
        // Counts adverts started, not completed, so one failure followed by one success makes 2.
        ++shown;
        pendingPoint = point;
        // The callbacks are stored instead of called, which keeps the advert running until Finish.
        // A second show before that would replace this pair.
        pendingDone = std::move(onDone);
        pendingFail = std::move(onFail);
    }
    void Finish(bool completed) {
        // Both callbacks leave the members before one runs, so a callback may start another advert
        // without overwriting the function being executed.
        auto done = std::move(pendingDone);
        auto fail = std::move(pendingFail);
        if (completed && done) {
            game::AdOptions options;
            options.Adp_id = pendingPoint;
            done(options);
        } else if (!completed && fail) {
            fail();
        }
    }
    bool loaded = true;
    bool userAllows = true;
    int shown = 0;
    game::UserAdType pendingPoint = 0;
    std::function<void(const game::AdOptions&)> pendingDone;
    std::function<void()> pendingFail;
};

class RewardDialog : public ::testing::Test {
protected:
    void SetUp() override {
        game.Services.Windows = [](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
            return std::make_unique<game::WindowsController>(holder);
        };
        game.Services.AdvertisingController = [this]() -> std::unique_ptr<game::IAdvertisingController> {
            auto ads = std::make_unique<HeldAdverts>();
            // Taken before ownership passes to the game. The fixture's pointer does not own the
            // controller and is good only while the game keeps it.
            adverts = ads.get();
            return ads;
        };
        Game::RegisterComponents();
        std::string error;
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without a canvas.
        ASSERT_NE(game::test::MakeBootCanvas(game.Engine, &error), nullptr) << error;
        game.Make();
        game.Frames(LOAD_FRAMES);
        ASSERT_NE(game::WindowsController::Current(), nullptr);
    }

    // A whole tap: press and release go to the game button, then the click goes to the engine
    // Button on the same object if it has one.
    static void Tap(game::BasicButton& button) {
        engine::ui::PointerEventData data;
        button.OnPointerDown(data);
        button.OnPointerUp(data);
        if (auto* engineButton = button.GetGameObject().GetComponent<engine::ui::Button>())
            engineButton->OnPointerClick(data);
    }
    // Reaches the row through the template's parent and keeps the active children in their order,
    // so a hidden template is left out. An active child without an ItemCountView would come back
    // as a null entry.
    static std::vector<game::ItemCountView*> ShownViews(YouReceiveWindow& w) {
        std::vector<game::ItemCountView*> views;
        engine::GameObject* row = w.ItemViewTemplate()->GetGameObject().Parent();
        for (std::size_t i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* child = row->GetChild(i);
            if (child->ActiveSelf()) views.push_back(child->GetComponent<game::ItemCountView>());
        }
        return views;
    }
    // Picks requests by the text "adshow", so whatever else the provider recorded, the load's
    // traffic included, does not disturb the count.
    int AdShowRequests() const {
        return static_cast<int>(std::count_if(game.Provider->requests.begin(), game.Provider->requests.end(),
                                              [](const std::string& r) { return r.find("adshow") != std::string::npos; }));
    }

    game::test::GameFixture game;
    HeldAdverts* adverts = nullptr;
};

} // namespace

TEST_F(RewardDialog, ShowsOneViewPerItemCountAfterTheTemplate) {
    YouReceiveWindow* w = YouReceiveWindow::Of(std::vector<ItemCount>{{1, 50}, {2, 3}}, false, std::nullopt);
    ASSERT_NE(w, nullptr);
    game.Frames(3);
    auto views = ShownViews(*w);
    ASSERT_EQ(views.size(), 2u);
    // The template is a pattern, not the first view: it stays inactive while two other objects
    // show the items.
    EXPECT_NE(views[0], w->ItemViewTemplate());
    EXPECT_EQ(views[0]->ItemCount().ItemId, 1);
    EXPECT_EQ(views[1]->ItemCount().ItemId, 2);
    EXPECT_FALSE(w->ItemViewTemplate()->GetGameObject().ActiveSelf());
    EXPECT_EQ(w->TitleText()->GetText(), Game::Localize("you_receive"));
}

TEST_F(RewardDialog, EmptyListWithoutAdvertShowsTitleAndOnlyTheGreenClaim) {
    YouReceiveWindow* w = YouReceiveWindow::Of(std::vector<ItemCount>{}, false, std::nullopt);
    ASSERT_NE(w, nullptr);
    game.Frames(30);
    EXPECT_TRUE(ShownViews(*w).empty());
    EXPECT_EQ(w->TitleText()->GetText(), Game::Localize("you_receive"));
    // Without an advert point there is nothing to double, so the plain button is hidden and the
    // green one takes over the claim.
    EXPECT_FALSE(w->PlainButton()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(w->GreenButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(w->GreenButton()->Text(), Game::Localize("claim"));
    Tap(*w->GreenButton());
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(w->OnCompletePromise.IsResolved());
    EXPECT_FALSE(w->WasRewardDoubled);
    EXPECT_EQ(adverts->shown, 0);
}

TEST_F(RewardDialog, BackKeyCompletesWithoutDoubling) {
    YouReceiveWindow* w = YouReceiveWindow::Of(ItemCount(1, 10), false, POINT);
    ASSERT_NE(w, nullptr);
    game.Frames(30);
    // Leaving by the back key counts as a plain claim: the promise resolves even though doubling
    // was on offer.
    game.Input->TapKey(engine::KeyCode::Escape);
    game.Frames(1);
    EXPECT_TRUE(w->OnCompletePromise.IsResolved());
    EXPECT_FALSE(w->WasRewardDoubled);
}

TEST_F(RewardDialog, DoubleIsLockedUnlessTheAdvertIsLoadedAndAllowed) {
    struct Case {
        bool loaded, allows, locked;
    } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const Case& c : cases) {
        // Set before the dialog opens, because its first lock state is checked against them.
        // Either flag being false is enough to lock.
        adverts->loaded = c.loaded;
        adverts->userAllows = c.allows;
        YouReceiveWindow* w = YouReceiveWindow::Of(ItemCount(1, 10), true, POINT);
        ASSERT_NE(w, nullptr);
        game.Frames(30);
        EXPECT_EQ(w->GreenButton()->Text(), Game::Localize("double"));
        EXPECT_EQ(w->PlainButton()->Text(), Game::Localize("claim"));
        EXPECT_EQ(w->GreenButton()->Locked, c.locked) << c.loaded << c.allows;
        EXPECT_EQ(w->GreenButton()->Touchable(), !c.locked);
        // An advert loading later unlocks it.
        adverts->loaded = adverts->userAllows = true;
        // No frame runs before the check, so the unlock has to happen while the event is being
        // handled.
        game::EventController::TriggerEvent(game::GameEvents::UserAdsUpdated{});
        EXPECT_FALSE(w->GreenButton()->Locked);
    }
}

TEST_F(RewardDialog, DoublingShowsOneAdvertAndSendsOneRequest) {
    YouReceiveWindow* w = YouReceiveWindow::Of(ItemCount(1, 10), false, POINT);
    ASSERT_NE(w, nullptr);
    game.Frames(30);
    Tap(*w->GreenButton());
    // The first tap locked the button, so this one must not start a second advert.
    Tap(*w->GreenButton());
    EXPECT_EQ(adverts->shown, 1);
    EXPECT_TRUE(w->GreenButton()->Locked) << "locked while the advert runs";
    // A failed advert leaves the dialog open and the button usable again.
    adverts->Finish(false);
    EXPECT_FALSE(w->IsClosing());
    EXPECT_FALSE(w->GreenButton()->Locked);
    Tap(*w->GreenButton());
    EXPECT_EQ(adverts->shown, 2);
    adverts->Finish(true);
    // Tapped once more after the reward to show that it sends nothing further. The failed advert
    // sent nothing either, hence two adverts but one request.
    Tap(*w->GreenButton());
    EXPECT_EQ(AdShowRequests(), 1);
    EXPECT_TRUE(w->WasRewardDoubled);
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(w->OnCompletePromise.IsResolved());
}
