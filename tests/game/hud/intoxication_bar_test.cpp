/*
 * Steps simulated time over the HUD's poisoning bar and checks when the local user's toxic level
 * rises, falls and stops. The slider's exposure climbs while the player is in the zone and drains
 * after they leave, and the level stored on the user follows it. Init takes its starting state
 * from that stored level, the zone flag and the settings table, so these must be set before it is
 * called. Enter and Leave then play the player's walk into and out of the zone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/static/tables/Settings.h"
#include "game/hud/HudFixture.h"
#include "game/hud/IHudController.h"
#include "game/hud/IntoxicationBarView.h"
#include "game/hud/shell/HudContent.h"
#include "game/net/records/ServerUser.h"

namespace game::test {
namespace {

/// The HUD's bar over the built-in toxic table: time marks 0, 60, 150 (and 300, never read),
/// recovery 0, 30, 75, 150 seconds, so the top level is 3.
class IntoxicationBar : public HudFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        // A copy of the records, because one test cuts the table down and TearDown has to put them
        // back.
        _saved = Table().ToxicZoneSettings;
        ASSERT_EQ(_saved.size(), 4u);
        Local().ToxicLevel.SetValue(0);
        Local().ToxicZoneEntered = false;
        Bar().Init();
    }
    void TearDown() override { Table().ToxicZoneSettings = _saved; }
    // Strips const from the very table the game reads, so a change made through it reaches the bar
    // and lasts until TearDown.
    static Settings& Table() { return const_cast<Settings&>(*Game::Settings()); }
    IntoxicationBarView& Bar() const { return *Content().IntoxicationBarView.Get(); }
    int Level() const { return Local().ToxicLevel.Value(); }
    std::string LevelLabel() const { return Bar()._toxicLevelLabel.Get()->GetText(); }
    void Enter() {
        // The flag changes before the bar is told, so StartPoisoning already finds the user inside
        // the zone.
        Local().ToxicZoneEntered = true;
        Bar().StartPoisoning();
    }
    void Leave() {
        Local().ToxicZoneEntered = false;
        Bar().FinishPoisoning();
    }

private:
    std::vector<ToxicZoneSetting> _saved;
};

TEST_F(IntoxicationBar, InsideTheLevelRisesAtEachTimeMarkUpToMax) {
    ASSERT_EQ(Game::HUD().IntoxicationBar(), &Bar());
    EXPECT_FALSE(Bar().IsShown()) << "no exposure";
    EXPECT_EQ(Bar()._toxicLevelText.Get()->GetText(), Game::Localize("intoxication_lvl"));
    EXPECT_FLOAT_EQ(Bar()._slider.Get()->MaxValue(), 150.f) << "the time mark that reaches the top level";
    Enter();
    EXPECT_TRUE(Bar().IsShown());
    Frames(2);
    EXPECT_EQ(Level(), 1) << "the first mark is at 0 s";
    EXPECT_EQ(LevelLabel(), "1/3");
    EXPECT_EQ(Bar()._poisoningText.Get()->GetText(), Game::Localize("poisoning", {"85"}));
    // Stops just short of the mark at 60 s; the next 1.5 s crosses it, to about 60.5 s.
    Seconds(59);
    EXPECT_EQ(Level(), 1);
    Seconds(1.5);
    EXPECT_EQ(Level(), 2) << "at 60 s";
    EXPECT_EQ(LevelLabel(), "2/3");
    // About 60.5 + 89 = 149.5 s of exposure, still below the mark at 150.
    Seconds(89);
    EXPECT_EQ(Level(), 2);
    Seconds(1.5);
    EXPECT_EQ(Level(), 3) << "at 150 s";
    EXPECT_EQ(LevelLabel(), "MAX");
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 150.f);
    Seconds(200);
    EXPECT_EQ(Level(), 3) << "never above the top";

    // Entering again at the top starts nothing.
    Leave();
    // No frame runs between leaving and entering, so the slider has not begun to drain.
    Enter();
    Seconds(5);
    EXPECT_EQ(Level(), 3);
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 150.f);
}

TEST_F(IntoxicationBar, LeavingMidStepReturnsToTheFloorThenDropsLevelByLevelAndHides) {
    Enter();
    Seconds(100);  // level 2, exposure 100 of the step from 60 to 150
    ASSERT_EQ(Level(), 2);
    Leave();
    // Back to the floor 60 at level 2's recovery (75 / 150): 40 × 0.5 = 20 s.
    Seconds(19);
    EXPECT_EQ(Level(), 2);
    EXPECT_GT(Bar().SliderValue(), 60.f);
    Seconds(1.5);
    EXPECT_EQ(Level(), 1);
    // Then to 0 at level 1's recovery (30 / 60): 60 × 0.5 = 30 s.
    Seconds(29);
    EXPECT_EQ(Level(), 1);
    EXPECT_TRUE(Bar().IsShown());
    Seconds(1.5);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(Bar().IsShown()) << "empty: hidden";
    Seconds(5);
    EXPECT_EQ(Level(), 0) << "never below 0";
}

TEST_F(IntoxicationBar, DeathResetsEverythingAtOnce) {
    Enter();
    // Ten seconds past the second mark: there is a level, a slider value and a running rise for
    // death to clear.
    Seconds(70);
    ASSERT_EQ(Level(), 2);
    Game::HUD().HandlePlayerDeath();
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(Local().ToxicZoneEntered);
    EXPECT_FALSE(Bar().IsShown());
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 0.f);
    Seconds(5);
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 0.f) << "the rise was stopped";
    EXPECT_EQ(Level(), 0);
}

TEST_F(IntoxicationBar, AfterARestartTheBarComesBackFromTheSavedLevelAndRecovers) {
    Local().ToxicLevel.SetValue(2);
    Local().ToxicZoneEntered = false;
    // A second Init over a stored level plays the part of a restart.
    Bar().Init();
    EXPECT_TRUE(Bar().IsShown());
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 60.f) << "the floor of level 2";
    EXPECT_EQ(LevelLabel(), "2/3");
    Frames(2);
    EXPECT_EQ(Level(), 1) << "already at its floor: the level drops";
    Seconds(31);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(Bar().IsShown());

    // Inside the zone at the restart: nothing recovers.
    Local().ToxicLevel.SetValue(2);
    Local().ToxicZoneEntered = true;
    Bar().Init();
    Seconds(5);
    EXPECT_EQ(Level(), 2);
    EXPECT_FLOAT_EQ(Bar().SliderValue(), 60.f);
}

TEST_F(IntoxicationBar, WithFewerThanTwoRecordsTheBarStaysHiddenAndNothingStarts) {
    // The second pass shrinks the table further, from one record to none.
    for (std::size_t count : {1u, 0u}) {
        SCOPED_TRACE(count);
        Table().ToxicZoneSettings.resize(count);
        // Starting from 1 shows a wrong reset to 0 as well as a wrong rise to 2.
        Local().ToxicLevel.SetValue(1);
        Bar().Init();
        EXPECT_FALSE(Bar().IsShown());
        Enter();
        Seconds(3);
        EXPECT_FALSE(Bar().IsShown());
        EXPECT_EQ(Level(), 1) << "no level change";
        EXPECT_FALSE(Bar().SliderTween().IsActive());
        Leave();
        Seconds(3);
        EXPECT_EQ(Level(), 1);
    }
}

} // namespace
} // namespace game::test
