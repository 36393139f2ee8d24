/*
 * Checks which state the event panel chooses and what it shows in that state, from the
 * announcement of an event to the tap that dismisses it. The state choice and the timer text are
 * tested as plain functions. The other tests change level, items and clock, then either ask for an
 * update or wait for the HUD's own refresh. The vault mark and the item counter are separate views
 * fed by the same event items.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/hud/WorldViews.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/hud/EventFixture.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/windows/GameWindowsController.h"

namespace game::test {
namespace {

using State = EventView::State;

// The order of the tests inside ChooseState matters: active and finished together give Active, and
// a finished event shows even at level 1. Only when neither holds does the level count, and it
// must be above 1.
TEST(EventViewState, FirstMatchWinsActiveFinishedThenNotYetActiveAboveLevelOne) {
    struct Case {
        bool active, finished;
        int level;
        State state;
    };
    const Case cases[] = {
        {true, true, 1, State::Active},     {true, false, 5, State::Active}, {false, true, 1, State::Finished},
        {false, false, 2, State::Inactive}, {false, false, 1, State::None},  {false, false, 0, State::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventView::ChooseState(c.active, c.finished, c.level), c.state)
            << c.active << c.finished << " level " << c.level;
}

class EventPanel : public EventFixture {
protected:
    // Looks the view up again at each use, so callers need not hold one across a panel update. The
    // panel is expected to have exactly one view, even before an event is announced.
    EventView& View() {
        EventsPanelView* panel = Content().EventsPanelView.Get();
        EXPECT_NE(panel, nullptr);
        EXPECT_EQ(panel->Views().size(), 1u);
        return *panel->Views().front().Get();
    }
    // A view without a root object counts as hidden.
    bool RootShown() { return View().Root() && View().Root()->ActiveSelf(); }
};

TEST_F(EventPanel, TheTimerShowsTheLastMinuteAsOneAndHoursWithMinutes) {
    const event_views::GameTexts texts;
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    // 45 seconds round up to one minute, so the timer does not read zero. 3725 seconds are 1 h 2
    // min 5 s, and the seconds are dropped. 86520 seconds are 1 day, 0 hours and 2 minutes, and
    // the empty hours are left out.
    const Case cases[] = {
        {45, Game::Localize("m", {"1"})},
        {3725, Game::Localize("h", {"1"}) + " " + Game::Localize("m", {"2"})},
        {86400 + 120, Game::Localize("d", {"1"}) + " " + Game::Localize("m", {"2"})},
    };
    for (const Case& c : cases) EXPECT_EQ(event_views::TimerText(texts, c.seconds), c.text) << c.seconds;
}

TEST_F(EventPanel, TheViewFollowsTheEventFromItsShowTimeToItsEnd) {
    EXPECT_FALSE(RootShown()) << "nothing before an event";

    // Shown, not started: the player below the event's level sees the level it needs.
    SetLevel(3);
    // The event is already on show, starts in 120 seconds and asks for level 4, one above the
    // player's.
    Announce(-10, 120, 3600, 4);
    TheHud->UpdateEventsPanel();
    EXPECT_TRUE(RootShown());
    EXPECT_EQ(View().CurrentState(), State::Inactive);
    EXPECT_TRUE(View()._levelRequirementLabel.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(View()._levelRequirementLabel.Get()->Text(), Game::Localize("event_level_requirement", {"4"}));
    EXPECT_FALSE(View()._soonLabel.Get()->ActiveSelf());
    EXPECT_FALSE(View()._inactiveTimer.Get()->ActiveSelf());

    // At the level: the soon label and the timer.
    SetLevel(4);
    TheHud->UpdateEventsPanel();
    EXPECT_FALSE(View()._levelRequirementLabel.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(View()._soonLabel.Get()->ActiveSelf());
    EXPECT_TRUE(View()._inactiveTimer.Get()->ActiveSelf());

    // At level 1 no state shows.
    SetLevel(1);
    TheHud->UpdateEventsPanel();
    EXPECT_EQ(View().CurrentState(), State::None);
    EXPECT_FALSE(View()._inactiveState.Get()->ActiveSelf());
    SetLevel(4);

    // Started: active, with the stage progress against the current stage.
    SetEventItems(4);
    // Advance takes milliseconds, so this passes the start by one second. The wait after it lets
    // the panel refresh by itself, with no update call.
    Advance(121'000);
    Seconds(1.1);
    EXPECT_EQ(View().CurrentState(), State::Active);
    EXPECT_TRUE(View()._activeState.Get()->ActiveSelf());
    // Closes whatever screens are open by now and gives the HUD time to settle before the panel is
    // read.
    Stack->CloseAllScreensPromise("test", true);
    Seconds(0.6);
    SetEventItems(4);
    TheHud->UpdateEventsPanel();
    EXPECT_FLOAT_EQ(View()._slider.Get()->MaxValue(), 10.f);
    EXPECT_FLOAT_EQ(View()._slider.Get()->Value(), 4.f);
    EXPECT_FALSE(View()._rewardsNotification.Get()->ActiveSelf());
    // The current stage needs 10, so 4 items leave the reward mark off and 12 turn it on.
    SetEventItems(12);
    TheHud->UpdateEventsPanel();
    EXPECT_TRUE(View()._rewardsNotification.Get()->ActiveSelf()) << "the current stage is reached";

    // Finished: the finished state until tapped, then hidden.
    Advance(3600'000);
    Seconds(1.1);
    Stack->CloseAllScreensPromise("test", true);
    Seconds(0.6);
    EXPECT_TRUE(View().IsFinished());
    EXPECT_EQ(View().CurrentState(), State::Finished);
    EXPECT_TRUE(RootShown());
    View()._finishedButton.Get()->onClick().Invoke();
    EXPECT_FALSE(RootShown());
    // The flag has to fall along with the root: given a finished event, ChooseState would pick
    // Finished again.
    EXPECT_FALSE(View().IsFinished());
}

TEST_F(EventPanel, TheVaultMarkShowsOnceTheVaultReachesItsNeed) {
    StartEvent();
    EventVaultView* vault = View()._eventVaultView.Get();
    ASSERT_NE(vault, nullptr);
    SetEventItems(49);  // 98 of the 100 it needs
    TheHud->UpdateEventsPanel();
    vault->UpdateView();
    EXPECT_FALSE(vault->_vaultNotification.Get()->ActiveSelf());
    // Each item counts as 2 here, so 50 items make exactly 100. Reaching the need is enough; it
    // does not have to be passed.
    SetEventItems(50);
    vault->UpdateView();
    EXPECT_TRUE(vault->_vaultNotification.Get()->ActiveSelf());
}

TEST_F(EventPanel, AnItemCounterShowsTheAmountAgainstItsStagesRequirement) {
    engine::GameObject& object = Engine.CreateObject("Counter");
    EventItemCounter& counter = object.AddComponent<EventItemCounter>();
    engine::GameObject& bar = Engine.CreateObject("Bar", &object);
    counter._slider = engine::Handle<engine::ui::Slider>(&bar.AddComponent<engine::ui::Slider>());

    counter.Initialize(1);
    EXPECT_FALSE(object.ActiveSelf()) << "hidden without a current event";

    StartEvent();
    SetEventItems(17);
    // Initialize switched the object off for want of an event, so it has to be switched on again
    // by hand.
    object.SetActive(true);
    EXPECT_FLOAT_EQ(counter.Requirement(), 30.f) << "stages 0 and 1 together";
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::ui::Slider>()->Value(), 17.f);
    // The second call must change nothing: the index stays at 1, counted from 0, and with it the
    // requirement summed over stages 0 and 1.
    counter.Initialize(2);
    EXPECT_EQ(counter.StageIndex(), 1) << "set up once";
}

} // namespace
} // namespace game::test
