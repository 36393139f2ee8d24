/*
 * Tests the windows shown over the map and the tutorial overlay on a loaded HUD. Windows are
 * opened through the stack or their own Of(), then closed by a button, a pointer press or Close(),
 * and the promise from the opener tells whether the close was reported. Some of them borrow or
 * cover other objects, so the tests also check that the level panel returns to its place and that
 * windows below survive. The overlay is created straight from its template and is not opened
 * through the stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/ResourcePanels.h"
#include "game/player/UserData.h"
#include "game/ui/WindowsController.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/tutorial/TutorialWindows.h"
#include "game/hud/HudFixture.h"

namespace game::test {
namespace {

// Loads the HUD and puts the player at level 1, which the level checks below rely on: a target
// needing level 3 is out of reach, while one needing 1 is not.
class MapWindows : public HudFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper ends only the helper, so this wrapper stops the setup
        // too, before the HUD is used.
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(1));
    }
    LevelPanel& Level() const { return *Content().LevelPanel.Get(); }
    engine::GameObject* Holder() const { return Stack->Holder(); }
};

// The three windows share one base class, so a single loop can check them through it. ClassName()
// tells which of them really opened, as the cast alone would accept any of the three.
TEST_F(MapWindows, EachOpenerShowsItsTextsAndItsButtonClosesIt) {
    struct Case {
        const char* type;
        std::function<std::optional<foundation::Promise<void>>()> open;
        std::string title, button;
    };
    const Case cases[] = {
        {"DeadWindow", [this] { return Stack->OpenDeadWindow(); }, Game::Localize("you_are_dead"), Game::Localize("respawn")},
        {"OpenZoneWindow", [this] { return Stack->OpenZoneWindow(); }, Game::Localize("level_up_desc"),
         Game::Localize("continue")},
        {"TargetDetectedWindow", [this] { return Stack->OpenTargetDetectedWindow("Crabs", 0); }, "Crabs",
         Game::Localize("continue")},
    };
    for (const Case& c : cases) {
        std::optional<foundation::Promise<void>> closed = c.open();
        ASSERT_TRUE(closed.has_value()) << c.type;
        auto* window = dynamic_cast<MapSituationWindow*>(Stack->CurrentScreen());
        ASSERT_NE(window, nullptr) << c.type;
        EXPECT_EQ(window->ClassName(), c.type);
        EXPECT_EQ(window->Title(), c.title) << c.type;
        EXPECT_EQ(window->ButtonLabel(), c.button) << c.type;
        EXPECT_TRUE(window->HideHudAll());
        window->_btnOk.Get()->onClick().Invoke();
        // The promise is settled by the click itself. The wait that follows lets the window finish
        // leaving before the next one is opened.
        EXPECT_FALSE(closed->IsPending()) << c.type;
        Seconds(0.5);
    }
}

// The window takes the level panel out of the HUD, pulses it and must hand it back. The original
// parent is noted first, since it cannot be read from the panel once it has been lent.
TEST_F(MapWindows, ATargetBeyondThePlayersLevelPulsesTheLevelPanelAboveTheWindow) {
    engine::GameObject* hudParent = Level().GetGameObject().Parent();
    TargetDetectedWindow* window = TargetDetectedWindow::Of("Crabs", 3);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsPulsing());
    EXPECT_EQ(window->Title(), Game::Localize("need_level", {"3"}));
    EXPECT_EQ(Level().GetGameObject().Parent(), Holder()) << "lent to the window";
    Seconds(0.3);
    // The pulse changes the scale over time, so some time has to pass before it can be seen above
    // 1.
    EXPECT_GT(Level().GetTransform().LocalScale().x, 1.f);
    window->Close();
    EXPECT_FALSE(window->IsPulsing());
    // Everything is given back during Close(), with no frame in between: the parent, the scale of
    // 1 and the absence of a Canvas on the panel. A leftover scale or Canvas would change how the
    // HUD draws it.
    EXPECT_EQ(Level().GetGameObject().Parent(), hudParent);
    EXPECT_FLOAT_EQ(Level().GetTransform().LocalScale().x, 1.f);
    EXPECT_EQ(Level().GetGameObject().GetComponent<engine::ui::Canvas>(), nullptr);
    Seconds(0.5);

    // A level the player has reached, or none, leaves the panel alone.
    for (int needLevel : {1, 0}) {
        // The player is at level 1, so a need of 1 is already met, and 0 stands for no level
        // needed.
        TargetDetectedWindow* plain = TargetDetectedWindow::Of("", needLevel);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->IsPulsing());
        EXPECT_EQ(plain->Title(), "");
        EXPECT_EQ(Level().GetGameObject().Parent(), hudParent);
        plain->Close();
        Seconds(0.5);
    }
}

// The lower window is minimized, not closed, so both still count as open.
TEST_F(MapWindows, TheComingSoonWindowKeepsTheWindowBelow) {
    DeadWindow* dead = DeadWindow::Of();
    ASSERT_NE(dead, nullptr);
    Seconds(0.5);
    ComingSoonWindow* soon = ComingSoonWindow::Of();
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(Stack->OpenedWindowsCount(), 2);
    EXPECT_TRUE(dead->IsMinimized.Value());
    EXPECT_EQ(soon->ButtonLabel(), "Ok");
    EXPECT_EQ(soon->_desc.Get()->GetText(), Game::Localize("coming_soon_desc"));
}

// The tutorial hint must not replace what the player has open, and it has no button to aim for: a
// press away from any named control is enough.
TEST_F(MapWindows, AnyPressClosesTheHowToMoveWindowWhichLeavesOtherWindowsOpen) {
    DeadWindow* dead = DeadWindow::Of();
    ASSERT_NE(dead, nullptr);
    std::optional<foundation::Promise<void>> closed = Stack->OpenTutorHowToMoveWindow();
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(Stack->OpenedWindowsCount(), 2) << "opened without closing the others";
    auto* window = Stack->GetOpenWindow<TutorHowToMoveWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_text.Get()->GetText(), Game::Localize("tutor_how_to_move"));
    Seconds(0.3);
    // Still pending after 0.3 seconds, which shows that the press below closes the window and not
    // the passing of this time.
    EXPECT_TRUE(closed->IsPending());
    Input->MovePointer({400.f, 300.f});
    Input->PressPointer(0);
    Frames(2);
    EXPECT_FALSE(closed->IsPending());
}

/// The tutorial overlay from its template, on the window layer.
class TutorOverlay : public MapWindows {
protected:
    // Creates a new overlay under the window holder, owned by the engine. The check is an EXPECT
    // because ASSERT macros return without a value and cannot be used in a function that returns a
    // reference.
    UniversalTutorScreen& Make() {
        const engine::Template* t = Engine.LoadTemplate(UniversalTutorScreen::SCREEN_PATH);
        EXPECT_NE(t, nullptr);
        engine::GameObject* made = Engine.Instantiate(*t, Holder());
        return *made->GetComponent<UniversalTutorScreen>();
    }
};

TEST_F(TutorOverlay, ConfiguredByChainedCallsAndClosedOnceWhenDestroyed) {
    UniversalTutorScreen& screen = Make();
    screen.Init().SetFade(0.f);
    EXPECT_FLOAT_EQ(screen._shadeGroup.Get()->Alpha(), 1.f) << "no fade time: full shade at once";
    auto* canvas = screen.GetGameObject().GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->SortingLayerName(), "Foreground");
    EXPECT_EQ(canvas->SortingOrder(), UniversalTutorScreen::BACKGROUND_CANVAS_ORDER);
    // A positive fade time restarts the shade from zero, even though it was full a moment ago.
    // Half a second is longer than the 0.35 fade, so it must be full again by then.
    screen.SetFade(0.35f);
    EXPECT_FLOAT_EQ(screen._shadeGroup.Get()->Alpha(), 0.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(screen._shadeGroup.Get()->Alpha(), 1.f);

    int clicks = 0;
    screen.SetOnClick([&clicks] { ++clicks; });
    screen._backgroundButton.Get()->onClick().Invoke();
    EXPECT_EQ(clicks, 1);

    int closes = 0;
    screen.ClosePromise.Then([&closes] { ++closes; });
    engine::GameObject& object = screen.GetGameObject();
    Engine.Destroy(object);
    // Both calls come before the next frame. The close promise must still be settled only once, or
    // whoever waits for the tutorial step would be told twice.
    Engine.Destroy(object);  // a second destroy of the same screen
    Frames(2);
    EXPECT_EQ(closes, 1);
}

// The arrow is placed from its target's position and an offset, and a resize handler repeats this
// when the screen changes. Without a target neither the position nor the handler may be set.
TEST_F(TutorOverlay, TheArrowFollowsItsTargetAcrossAResizeAndNeedsOne) {
    UniversalTutorScreen& screen = Make();
    screen.Init();
    TutorArrow& arrow = *screen._tutorArrow.Get();
    const glm::vec3 before = arrow.GetTransform().LocalPosition();
    screen.SetArrow(nullptr, {10.f, 20.f}, glm::quat(1.f, 0.f, 0.f, 0.f), false);
    EXPECT_FALSE(screen.HasResizeHandler()) << "no target: nothing changes";
    EXPECT_EQ(arrow.GetTransform().LocalPosition(), before);

    engine::GameObject& target = Engine.CreateObject("Target", Holder());
    target.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({100.f, 50.f});
    screen.SetArrow(&target.GetTransform(), {10.f, 20.f}, glm::quat(1.f, 0.f, 0.f, 0.f), false);
    EXPECT_TRUE(screen.HasResizeHandler());
    // Works out the expected place afresh at each call: the target's world position in the
    // overlay's own space, plus the same offset of 10 and 20 given to SetArrow. It has to be a
    // function because the target moves later.
    auto placed = [&] {
        const glm::vec3 local = screen.GetTransform().InverseTransformPoint(target.GetTransform().Position());
        return glm::vec2(local.x + 10.f, local.y + 20.f);
    };
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().x, placed().x, 1e-3f);
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, placed().y, 1e-3f);
    target.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-200.f, 80.f});
    // The target has just moved, and the resize is what makes the arrow catch up. Matching the new
    // position proves that the handler reads the target again and does not reuse the old result.
    Screen->Set(1024, 768);
    Frames(3);
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().x, placed().x, 1e-3f) << "placed again after the resize";
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, placed().y, 1e-3f);
}

} // namespace
} // namespace game::test
