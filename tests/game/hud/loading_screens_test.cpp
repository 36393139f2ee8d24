/*
 * Parses small screen templates into the engine and checks which of them the spawner has live
 * after SpawnNext and ShowAll. SpawnNext picks from the listed templates: a new pick replaces the
 * spawner's child object, a repeated one keeps it. ShowAll goes through the list in order on
 * engine time and reports its end through a promise.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/UiComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/shell/HudContent.h"
#include "game/core/util/Utils.h"
#include "game/hud/shell/LoadingScreenSpawner.h"
#include "game/ui/UiControlsFixture.h"

namespace game::test {
namespace {

class LoadingScreens : public UiControlsFixture {
protected:
    LoadingScreens() {
        // Templates name their components by type string, so both registrations must come before
        // Templates parses one.
        engine::RegisterUiComponents();
        RegisterHudComponents();
        spawner = &Child(*root, "Spawner").AddComponent<LoadingScreenSpawner>();
        Utils::SetMainContainer(spawner);  // the host of the waits
    }
    // The main container is a static pointer; left set, it would outlive the spawner it points to.
    ~LoadingScreens() override { Utils::SetMainContainer(nullptr); }
    // An ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test too.
    void Templates(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string path = "Test/LoadingScreen_" + std::to_string(i);
            std::string error;
            ASSERT_NE(ui.Engine.ParseTemplate(R"({"name": "Screen)" + std::to_string(i) +
                                                  R"(", "components": [{"type": "RectTransform"},
                                                  {"type": "LoadingScreenSpawnItem", "_titleKey": "tips_1"}]})",
                                              path, &error),
                      nullptr)
                << error;
            spawner->_templates.push_back(path);
        }
    }
    std::size_t Shown() const { return spawner->GetGameObject().ChildCount(); }

    LoadingScreenSpawner* spawner = nullptr;
};

TEST_F(LoadingScreens, WithOneScreenItIsMadeOnceAndOnlySwitchedOnAgain) {
    ASSERT_NO_FATAL_FAILURE(Templates(1));
    spawner->SpawnNext();
    ASSERT_NE(spawner->CurrentSpawned(), nullptr);
    // Switched off by hand, so that the next SpawnNext has something to switch on again.
    spawner->CurrentSpawned()->GetGameObject().SetActive(false);
    spawner->SpawnNext();
    spawner->SpawnNext();
    EXPECT_EQ(spawner->CreatedCount(), 1);
    EXPECT_TRUE(spawner->CurrentSpawned()->GetGameObject().ActiveSelf());
}

TEST_F(LoadingScreens, APickOfAnotherScreenReplacesTheShownOne) {
    ASSERT_NO_FATAL_FAILURE(Templates(2));
    // A fixed seed repeats the same picks on each run, so the test does not hang on luck.
    spawner->SetSeed(7);
    int changes = 0;
    // Empty at first, so the first pick counts as a change, just as it counts as a creation.
    std::optional<std::size_t> last;
    for (int i = 0; i < 20; ++i) {
        spawner->SpawnNext();
        // The frame lets a replaced screen leave the child list before the children are counted.
        ui.Engine.Step(0.016);
        if (spawner->CurrentIndex() != last) ++changes;
        last = spawner->CurrentIndex();
        EXPECT_EQ(Shown(), 1u) << "one screen at a time";
    }
    // Picks of 0, 0, 1, 0 would give 3 for both: the repeat makes nothing, the return to 0 makes
    // that screen anew.
    EXPECT_EQ(spawner->CreatedCount(), changes) << "a screen picked again is reused";
    EXPECT_GT(changes, 1);
}

TEST_F(LoadingScreens, WithoutScreensNothingIsShownAndShowAllSettlesAtOnce) {
    spawner->SpawnNext();
    EXPECT_EQ(spawner->CurrentSpawned(), nullptr);
    EXPECT_FALSE(spawner->ShowAll().IsPending());
}

TEST_F(LoadingScreens, ShowAllShowsEachScreenForASecondAndKeepsTheLast) {
    ASSERT_NO_FATAL_FAILURE(Templates(3));
    foundation::Promise<void> all = spawner->ShowAll();
    EXPECT_EQ(spawner->CurrentIndex(), 0u);
    // The extra 0.05 s puts the checks at 1.05, 2.05 and 3.05 s, a little after each switch and
    // not right on it.
    Seconds(1.05);
    EXPECT_EQ(spawner->CurrentIndex(), 1u);
    Seconds(1.0);
    EXPECT_EQ(spawner->CurrentIndex(), 2u);
    EXPECT_TRUE(all.IsPending());
    Seconds(1.0);
    EXPECT_FALSE(all.IsPending());
    EXPECT_EQ(spawner->CurrentIndex(), 2u);
    EXPECT_EQ(Shown(), 1u);
}

} // namespace
} // namespace game::test
