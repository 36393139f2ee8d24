/*
 * Tests the HUD shell: hiding and showing it by keys, its fade, its behaviour under windows, and
 * the resource panels it carries. Each hider holds a key, and the HUD shows only while no key is
 * held. The keys live in the controller, so they outlast the content and decide how newly built
 * content starts. The panel tests write items and levels to the player and read the widgets,
 * mostly without running a frame, since the panels follow those changes directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/hud/shell/ResourcePanels.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "game/ui/WindowsController.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/hud/HudFixture.h"

using game::Game;
using game::HudController;
using game::test::HudFixture;

namespace {

// A bare window that keeps the HUD, as the settings window does; it borrows the settings
// window's row, under a component name of its own.
class SettingsWindow : public game::AbstractWindow {
public:
    static constexpr std::string_view TYPE = "SettingsWindow";
    std::string_view TypeName() const override { return TYPE; }
};

class HudShell : public HudFixture {
protected:
    void SetUp() override {
        // The registration must come before ParseTemplate, because the JSON below names this
        // component type.
        engine::ComponentRegistry::Register<SettingsWindow>("HudKeepingTestWindow");
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        std::string error;
        // With hide_hud_all off the window leaves the HUD shown. Both animations are off too, so
        // closing it has no transition to wait for.
        ASSERT_NE(Engine.ParseTemplate(R"({"name": "SettingsWindow", "components": [{"type": "RectTransform"},
            {"type": "CanvasGroup"}, {"type": "HudKeepingTestWindow", "hide_hud_all": false,
            "animation_on_appear": false, "animation_on_disappear": false}]})",
                                       "Windows/SettingsWindow", &error),
                  nullptr)
            << error;
    }
    const game::Items& Items() const { return Game::Static().Items(); }
};

} // namespace

TEST_F(HudShell, HideKeysAreHeldOnceAndTheHudShowsWhenTheLastGoes) {
    struct Step {
        const char* action;  // "hide KEY" or "show KEY"
        bool shown;
    };
    // The second case shows that keys form a set and not a count: hiding twice with the same key
    // needs one release. The third releases a key that was never held, which must do nothing.
    const std::vector<std::vector<Step>> cases = {
        {{"hide a", false}, {"hide b", false}, {"show a", false}, {"show b", true}},
        {{"hide a", false}, {"hide a", false}, {"show a", true}},
        {{"show never", true}},
    };
    for (const auto& steps : cases) {
        for (const Step& step : steps) {
            const std::string action = step.action;
            // Both action words are four letters and a space, so the key begins at index 5: "hide
            // a" gives "a".
            const std::string key = action.substr(5);
            if (action.starts_with("hide")) TheHud->Hide(key);
            else TheHud->Show(key);
            EXPECT_EQ(TheHud->IsShown(), step.shown) << action;
        }
        // Lets the fade end, so the next case starts from a fully shown HUD.
        Seconds(1);
        EXPECT_TRUE(RootActive());
        EXPECT_FLOAT_EQ(Group().Alpha(), 1.f);
    }
}

TEST_F(HudShell, AHideCutsInputAtOnceAndAShowWithinTheFadeNeverDeactivates) {
    std::vector<bool> told;
    // The handler keeps a reference to the local list, so the token is disposed before the test
    // returns.
    auto token = TheHud->ShownChanged().Subscribe([&told](const bool& shown) { told.push_back(shown); });
    TheHud->Hide("window");
    EXPECT_FALSE(Group().Interactable()) << "input stops the moment the hide begins";
    // This falls inside the fade, which is over by 0.6 seconds; the alpha must lie strictly
    // between its ends.
    Seconds(0.25);
    const float midway = Group().Alpha();
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    TheHud->Show("window");
    EXPECT_TRUE(Group().Interactable());
    // Each frame is checked, not just the last, so that even a single frame with the root off is
    // caught.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_TRUE(RootActive()) << "the killed hide never deactivates, frame " << frame;
    }
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.f);
    TheHud->Hide("window");
    Seconds(0.6);
    EXPECT_FALSE(RootActive()) << "a finished hide switches the HUD off";
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.f);
    // One notice for each real change: hide, show, hide. The finished fades add none.
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    token.Dispose();
}

TEST_F(HudShell, KeysHeldWhileThereIsNoContentOnlyGiveTheNextContentItsState) {
    // Free drops the content but not the controller, which goes on collecting keys.
    TheHud->Free();
    ASSERT_EQ(TheHud->ContentView(), nullptr);
    TheHud->Hide("quest");
    EXPECT_FALSE(TheHud->IsShown());
    EXPECT_FALSE(TheHud->HudTween().IsActive()) << "nothing to fade";
    Frames(2);
    TheHud->InitHud();
    ASSERT_NE(TheHud->ContentView(), nullptr);
    // Read straight after InitHud, with no frame between, so the content cannot have faded out; it
    // must be built hidden.
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.f) << "the new content starts hidden";
    EXPECT_FALSE(Group().Interactable());
    EXPECT_FALSE(RootActive());
    TheHud->Show("quest");
    Seconds(0.6);
    EXPECT_TRUE(RootActive());
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.f);

    // And the other way: released while there was no content, the next one starts shown.
    TheHud->Hide("quest");
    // The hide is allowed to finish first, so the old content is freed while fully hidden and the
    // shown state below can come only from the released key.
    Seconds(0.6);
    TheHud->Free();
    TheHud->Show("quest");
    TheHud->InitHud();
    EXPECT_TRUE(RootActive());
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.f);
}

TEST_F(HudShell, TheWindowStackHidesTheHudAndTheGuiOnMapCameraFollowsIt) {
    auto* windows = game::WindowsController::Current();
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(CameraOn());
    SettingsWindow* settings = windows->ScreenChange<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(TheHud->IsShown()) << "the settings window keeps the HUD";
    // The two follow different rules: the HUD asks whether the window hides it, while the map GUI
    // camera goes off for this window even though it keeps the HUD.
    EXPECT_FALSE(CameraOn()) << "but the GUI over the map goes off under any window";
    settings->Close();
    Frames(2);
    EXPECT_TRUE(CameraOn());

    game::DeadWindow* dead = game::DeadWindow::Of();
    ASSERT_NE(dead, nullptr);
    EXPECT_FALSE(TheHud->IsShown());
    Seconds(0.6);
    EXPECT_FALSE(RootActive());
    dead->Close();
    Frames(2);
    EXPECT_TRUE(TheHud->IsShown());
    EXPECT_TRUE(CameraOn());
}

TEST_F(HudShell, CurrencyCountersWriteShortNumbersAndBlinkOnlyWhenTheAmountRises) {
    game::Money1Panel& panel = *Content().Money1Panel.Get();
    const std::int32_t money = Items().Money1()->Id;
    Player->Items()->Set(money, 100);
    // Waits out a blink that the first amount may have started, so the next one can be put down to
    // the rise from 100 to 150.
    Seconds(1);
    ASSERT_FALSE(panel.IsBlinking());
    Player->Items()->Set(money, 150);
    EXPECT_TRUE(panel.IsBlinking());
    Frames(3);
    Player->Items()->Set(money, 1234);
    // 1234 is written with two decimals as 1.23K, while the round 150000 below has none.
    EXPECT_EQ(panel.amount.Get()->GetText(), "1.23K");
    Seconds(1);
    EXPECT_FALSE(panel.IsBlinking()) << "a blink lasts the icon's scale time";
    Player->Items()->Set(money, 150000);
    EXPECT_EQ(panel.amount.Get()->GetText(), "150K");
    // The rise to 150000 started a blink of its own. It must end first, or the check after the
    // fall would still see it.
    Seconds(1);
    Player->Items()->Set(money, 120);
    EXPECT_FALSE(panel.IsBlinking()) << "a fall never blinks";
}

TEST_F(HudShell, TheLevelBarRunsFromThePreviousLevelsEndToThisOnes) {
    game::LevelPanel& panel = *Content().LevelPanel.Get();
    const game::PlayerLevels& levels = Game::Static().PlayerLevels();
    const game::PlayerLevel* first = levels.Get(1);
    const game::PlayerLevel* second = levels.Get(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Set before the level record, so the bar is first checked with an amount below its range.
    Player->Items()->Set(Items().Exp()->Id, -5);
    Player->LevelRecord.SetValue(first);
    engine::ui::Slider& bar = *panel._progressBar.Get();
    EXPECT_FLOAT_EQ(bar.MinValue(), 0.f) << "the lowest level starts at 0";
    EXPECT_FLOAT_EQ(bar.MaxValue(), first->ExpToNext);
    EXPECT_FLOAT_EQ(bar.Value(), 0.f) << "negative experience shows as 0";
    EXPECT_EQ(panel._levelText.Get()->GetText(), "1");

    const float exp = first->ExpToNext - 1;  // below the threshold: no level-up runs
    Player->Items()->Set(Items().Exp()->Id, exp);
    Player->LevelRecord.SetValue(second);
    // ExpToNext is a running total and not the size of one level: the end of level 1 is the start
    // of level 2. If level 1 ended at 50 and level 2 at 120, the bar would run from 50 to 120.
    EXPECT_FLOAT_EQ(bar.MinValue(), first->ExpToNext);
    EXPECT_FLOAT_EQ(bar.MaxValue(), second->ExpToNext);
    // The label gives the total experience against the level's end, not the part gained within the
    // level.
    EXPECT_EQ(panel.amount.Get()->GetText(), game::TextFormatting::ToKiloFormat(exp) + "/" +
                                                 game::TextFormatting::ToKiloFormat(second->ExpToNext));
    EXPECT_EQ(panel._levelText.Get()->GetText(), "2");
}

TEST_F(HudShell, TheOtherItemsListGrowsWithTheLevelAndKeepsItsFold) {
    game::OtherResourcesPanel& panel = *Content().OtherResourcesPanel.Get();
    const game::PlayerLevels& levels = Game::Static().PlayerLevels();
    // Counts the items the panel should list at a level. A need of 0 means never listed; an item
    // with a need of 2 counts at levels 2 and 4 but not at 1.
    auto unlockedAt = [this](int level) {
        std::size_t n = 0;
        for (const auto& [id, item] : Items().All())
            n += item.NeedLocatedInOtherResourcePanelLevel > 0 && item.NeedLocatedInOtherResourcePanelLevel <= level;
        return n;
    };
    // Without items unlocked between levels 2 and 4 the list would not grow, and the check that it
    // stays open would prove little.
    ASSERT_GT(unlockedAt(4), unlockedAt(2)) << "the built-in data unlocks items on the way";
    Player->LevelRecord.SetValue(levels.Get(1));
    EXPECT_EQ(panel.Items().size(), unlockedAt(1));
    // With nothing unlocked there is no list to open, so the button is hidden as well.
    EXPECT_EQ(panel._btn.Get()->GetGameObject().ActiveSelf(), unlockedAt(1) > 0);
    Player->LevelRecord.SetValue(levels.Get(2));
    panel._btn.Get()->onClick().Invoke();  // open the list
    ASSERT_TRUE(panel._itemsContainer.Get()->ActiveSelf());
    Player->LevelRecord.SetValue(levels.Get(4));
    Frames(1);
    EXPECT_EQ(panel.Items().size(), unlockedAt(4));
    EXPECT_TRUE(panel._itemsContainer.Get()->ActiveSelf()) << "a level-up keeps the list open";
    // The template row is only the pattern for the others and must stay off while the list is
    // open.
    EXPECT_FALSE(panel._template.Get()->GetGameObject().ActiveSelf());
}

TEST_F(HudShell, ALentPanelComesBackToItsPlaceWithoutItsCanvas) {
    game::LevelPanel& panel = *Content().LevelPanel.Get();
    // Parent and sibling index are noted before the panel is lent, because AddToWindow moves it
    // under the window holder. Both are needed to prove that it returns to the same place among
    // its siblings.
    engine::GameObject* parent = panel.GetGameObject().Parent();
    const int index = panel.GetGameObject().SiblingIndex();
    panel.AddToWindow();
    EXPECT_EQ(panel.GetGameObject().Parent(), game::WindowsController::Current()->Holder());
    auto* canvas = panel.GetGameObject().GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The canvas sorts by its own order while the panel is lent, not by that of its new parent.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 200);
    panel.AddBackToHud();
    EXPECT_EQ(panel.GetGameObject().Parent(), parent);
    EXPECT_EQ(panel.GetGameObject().SiblingIndex(), index);
    // No frame runs after the return, so the canvas must be gone at once. The pointer taken above
    // is not valid from here on.
    EXPECT_EQ(panel.GetGameObject().GetComponent<engine::ui::Canvas>(), nullptr);
}
