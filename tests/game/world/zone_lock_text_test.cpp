/*
 * Checks that the label on a closed zone fades in when the player comes close and fades out when
 * they leave. The label tests the distance only from time to time and then fades, so the tests
 * move the player, step past one check and then past the fade. It stays hidden until the map is
 * initialised, whichever order the zone, the player and the map are set up in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/static/tables/Entities.h"
#include "game/hud/WorldViews.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/zones/MapObjectZone.h"
#include "support/game/UserMapFake.h"

namespace {

/// A map with a player and a closed zone carrying one lock label at the origin.
struct ZoneLockText : ::testing::Test {
    engine::Engine engine;
    game::Entities entities{{}, nullptr};
    engine::GameObject& root = engine.CreateObject("Map_1");
    game::Map& map = root.AddComponent<game::Map>();
    game::PlayerView& player = engine.CreateObject("Player", &root).AddComponent<game::PlayerView>();
    game::MapObjectZone& zone = engine.CreateObject("Zone_Reef", &root).AddComponent<game::MapObjectZone>();
    engine::GameObject& labelObject = engine.CreateObject("LockText", &zone.GetGameObject());
    engine::ui::CanvasGroup& group = labelObject.AddComponent<engine::ui::CanvasGroup>();
    game::MapZoneLockText& label = labelObject.AddComponent<game::MapZoneLockText>();
    game::test::UserMapFake userMap;

    // The label's group and text and the zone's list are linked by hand, before any Init looks at
    // them.
    ZoneLockText() {
        label._canvasGroup = &group;
        label._text = &labelObject.CreateChild("Text").AddComponent<engine::ui::Text>();
        zone._lockTexts.emplace_back(&label);
    }
    void Step(double seconds) {
        // Adding a half rounds to the nearest frame, so 1.1 s gives 66 frames and a product
        // slightly under a whole number does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Step(1.0 / 60.0);
    }
    /// The player at that squared distance from the label (along x).
    void PlayerAt(float squaredDistance) { player.GetTransform().SetPosition({std::sqrt(squaredDistance), 0.f, 0.f}); }
};

TEST_F(ZoneLockText, FadesInOnlyStrictlyInsideTheSquaredDistanceAndOutAgain) {
    // Well outside the limit, so the label has no reason to show when it is initialised.
    PlayerAt(5000.f);
    map.Init(&userMap, {}, &entities);
    map.SetPlayer(&player);
    zone.Init(nullptr, &map);
    ASSERT_EQ(label.Zone(), &zone);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f) << "starts hidden";
    EXPECT_GE(label.DelayChecker().Delay, game::MapZoneLockText::MIN_DELAY);
    EXPECT_LE(label.DelayChecker().Delay, game::MapZoneLockText::MAX_DELAY);

    struct Case {
        float squaredDistance;
        bool visible;
    };
    // 2000 itself is still outside and 1999 is inside. After the first row each step flips the
    // state, so both fades are run through, and the last row shows that the label can come back.
    for (const Case& c : {Case{2000.f, false}, Case{1999.f, true}, Case{2000.f, false}, Case{10.f, true}}) {
        SCOPED_TRACE(c.squaredDistance);
        PlayerAt(c.squaredDistance);
        Step(1.1);  // the check passes about once a second
        EXPECT_EQ(label.IsVisible(), c.visible);
        Step(0.6);  // the 0.5 s fade
        EXPECT_FLOAT_EQ(group.Alpha(), c.visible ? 1.f : 0.f);
    }
}

TEST_F(ZoneLockText, WaitsForTheMapToBeInitialised) {
    PlayerAt(10.f);
    zone.Init(nullptr, &map);
    map.SetPlayer(&player);
    // Two seconds cover at least one distance check with the player close by, so it is the map
    // that keeps the label hidden.
    Step(2);
    EXPECT_FALSE(label.IsVisible()) << "the map is not initialised yet";
    // The zone is not initialised again: the label notices the ready map at one of its next
    // checks.
    map.Init(&userMap, {}, &entities);
    Step(1.1);
    EXPECT_TRUE(label.IsVisible());
}

} // namespace
