/*
 * Checks how the tutorial controller moves the saved tutorial step forward as the cargo grows,
 * money arrives or the upgrades window becomes current. A test first sets the saved step and the
 * money, then calls Start, then changes one of these sources and reads the step back. That order
 * matters because steps whose condition already holds finish during Start. Opened windows and HUD
 * calls are recorded by the fixture's fakes and compared as lists of strings.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/zones/MapObjectZoneGate.h"
#include "WorldFixture.h"
#include "support/game/UserMapFake.h"

using game::Game;
using game::TutorController;

namespace {

// SetUp wires the controller to its hint object but does not start it, so that each test can
// choose the saved state first.
class TutorialTest : public game::test::WorldFixture {
protected:
    void SetUp() override {
        // A fatal failure inside LoadWorld would only leave LoadWorld; the macro makes SetUp
        // return as well, before the lines below use the missing world.
        ASSERT_NO_FATAL_FAILURE(LoadWorld());
        Hint = &Child("Tutor_1");
        Tutor = &Child("Tutor").AddComponent<TutorController>();
        Tutor->_tutor_1 = Hint;
    }
    int Step() const { return Player->Settings()->TutorStep(); }
    void SetStep(int step) const { Player->Settings()->SetTutorStep(step); }
    void SetMoney(double amount) const { Player->Items()->Set(Game::Static().Items().Money1(), amount); }
    void Start() { Tutor->Init(TheMap, &Cargo); }

    // Init receives its address, so it has to stay in place for as long as a controller follows
    // it.
    foundation::ReactiveProperty<float> Cargo{0.f};
    engine::GameObject* Hint = nullptr;
    TutorController* Tutor = nullptr;
};

} // namespace

TEST_F(TutorialTest, ANewPlayerCatchesFourAndTheFirstZoneOpensWithItsTour) {
    // The first zone with its gate: the tour takes the input while it runs.
    engine::GameObject& blocker = Child("Zone_Beach");
    auto& zone = blocker.AddComponent<game::MapObjectZone>();
    auto& gate = Child("Gate_Beach").AddComponent<game::MapObjectZoneGate>();
    gate._zone = &zone;
    game::test::UserMapFake userMap;
    TheMap->Init(&userMap, {});
    ASSERT_TRUE(blocker.ActiveSelf()) << "closed before the first step";

    const foundation::Promise<void> howToMove;
    // The promise stands for the window being closed. While it is pending the hint is already
    // visible, but the move text is held back.
    World->closes["how to move"] = howToMove;
    SetStep(0);
    SetMoney(0);
    Start();
    EXPECT_EQ(World->opened, (std::vector<std::string>{"how to move"}));
    EXPECT_TRUE(Hint->ActiveSelf());
    EXPECT_TRUE(Hud->calls.empty()) << "the text waits for the window";
    World->closes["how to move"].Resolve();
    EXPECT_EQ(Hud->calls, (std::vector<std::string>{"text " + Game::Localize(TutorController::TUTOR_MOVE_TEXT)}));

    // Three is the last whole amount below the limit; four finishes the step.
    Cargo.SetValue(3.f);
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(Tutor->IsTutorEatFirstFinished.Value());
    Cargo.SetValue(4.f);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Tutor->IsTutorEatFirstFinished.Value());
    EXPECT_FALSE(Hint->ActiveSelf());
    EXPECT_EQ(Hud->calls.back(), "text hidden");
    EXPECT_TRUE(Game::Locker()->IsLockedByKey(game::MapBase::SHOW_ZONE_GATES_LOCK)) << "zone 1's tour runs";
    EXPECT_FALSE(Hero->ControlAvailable);
    // 70 frames are about 1.17 s at 60 a second, just past the second the camera rests on a gate
    // before its zone opens.
    Frames(70);
    EXPECT_FALSE(blocker.ActiveSelf()) << "the tour opened the zone";
    EXPECT_FALSE(Game::Locker()->IsLockedByKey(game::MapBase::SHOW_ZONE_GATES_LOCK));
    EXPECT_TRUE(Hero->ControlAvailable) << "no zone window here: control comes back";
    EXPECT_EQ(World->opened.back(), "zone");

    // Far above the limit again, but the step is finished, so neither the step nor the tour is
    // repeated.
    Cargo.SetValue(10.f);
    EXPECT_EQ(std::count(World->opened.begin(), World->opened.end(), "zone"), 1) << "one tour";
}

TEST_F(TutorialTest, WithoutTheHowToMoveWindowTheTextShowsAtOnce) {
    SetStep(0);
    SetMoney(0);
    // No close promise was registered for the window, so there is nothing for the text to wait
    // for.
    Start();
    EXPECT_EQ(World->opened, (std::vector<std::string>{"how to move"}));
    EXPECT_EQ(Hud->calls, (std::vector<std::string>{"text " + Game::Localize(TutorController::TUTOR_MOVE_TEXT)}));
}

TEST_F(TutorialTest, StepsFinishInAnyOrderAndTheSavedStepKeepsTheHighest) {
    SetStep(1);
    SetMoney(0);
    Start();
    EXPECT_FALSE(Hint->ActiveSelf()) << "step 1 is done";
    EXPECT_TRUE(World->opened.empty());

    World->SetCurrent("BankWindow");
    EXPECT_EQ(Step(), 1);
    // Takes the saved step from 1 straight to 3, although the money step in between is still open.
    World->SetCurrent(game::IWindowsController::UPGRADES_WINDOW);
    EXPECT_EQ(Step(), 3);
    EXPECT_TRUE(Tutor->IsTutorUpgradeOpenFinished.Value());
    // Finishes the step worth 2. Its flag is set, while the saved number stays at the larger of 3
    // and 2.
    SetMoney(25);
    EXPECT_TRUE(Tutor->IsTutorFirstClaimMoney2Finished.Value());
    EXPECT_EQ(Step(), 3) << "the money step does not lower it";
}

TEST_F(TutorialTest, AtLoadMoneyInStockOrAnOpenUpgradesWindowFinishTheirStepsAtOnce) {
    struct Case {
        const char* name;
        int saved;
        double money;
        std::string current;
        int expected;
    };
    const std::vector<Case> cases = {
        {"step 1 with money", 1, 50, "", 2},
        {"step 1 without money", 1, 0, "", 1},
        {"step 2 with the upgrades open", 2, 50, game::IWindowsController::UPGRADES_WINDOW, 3},
        {"step 3: nothing followed", 3, 0, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts its own controller, because Start is where the saved state is looked at.
        Tutor = &Child("Tutor").AddComponent<TutorController>();
        Tutor->_tutor_1 = Hint;
        SetStep(c.saved);
        SetMoney(c.money);
        // Set before Start, so the controller finds the window already open instead of seeing it
        // open later.
        World->current = c.current;
        World->opened.clear();
        Start();
        EXPECT_EQ(Step(), c.expected);
        EXPECT_TRUE(World->opened.empty());
        // The cargo carries over between rows, going 5, 10, 15, 20, so each row sees a real change
        // above the limit of four.
        Cargo.SetValue(Cargo.Value() + 5.f);
        EXPECT_EQ(Step(), c.expected) << "the cargo step is done already";
        // Without this, the controllers of earlier rows would still be following the same cargo,
        // money and windows during the later ones.
        Engine.DestroyImmediate(Tutor->GetGameObject());
    }
}

TEST_F(TutorialTest, AControllerGoneFollowsNothing) {
    SetStep(0);
    SetMoney(0);
    Start();
    Engine.DestroyImmediate(Tutor->GetGameObject());
    // With a living controller the cargo would have raised the step to 1 and the upgrades window
    // to 3; staying at 0 shows that nothing is followed after the destruction.
    Cargo.SetValue(6.f);
    SetMoney(5);
    World->SetCurrent(game::IWindowsController::UPGRADES_WINDOW);
    EXPECT_EQ(Step(), 0);
}
