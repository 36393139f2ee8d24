/*
 * Tests two things a player does with the state around it: opening a kill offer after a respawn,
 * and pointing an arrow at the toxic zone. The fixture loads a local game, swaps in fake windows
 * and a fake bank, and builds a map with a player for each case. Death, respawn and offer run in
 * one chain of calls, held up only by the promise of the death window. The arrow follows the
 * player's level and the revealed flag, so these are set before the map is built to test the
 * start, and after it to test the updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/DirectionIndicator.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/MapObjectZone.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserBankFake.h"
#include "support/game/UserMapFake.h"

namespace game::test {
namespace {

/// Windows whose death window stays open until the test closes it (none: no window).
class DeathWindows : public WindowsControllerFake {
public:
    using WindowsControllerFake::WindowsControllerFake;
    // While `dead` is empty no window opens and the player respawns within the killing call. A
    // test that wants a lasting death must set a promise before the hit.
    std::optional<foundation::Promise<void>> OpenDeadWindow() override { return dead; }
    std::optional<foundation::Promise<void>> dead;
};

/// A loaded game with a bank whose purchase weight the test sets, and a map built in code:
/// `MakeMap` places the toxic entrance or not, then makes the player with a toxic arrow.
class PlayerAfterMapTest : public LocalGameFixture {
public:
    void SetUp() override {
        // The factory must be in place before `Load`, which creates the windows through it and so
        // fills `Windows`.
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<DeathWindows>(holder);
            Windows = windows.get();
            return windows;
        };
        Load();
        auto bank = std::make_unique<UserBankFake>();
        Bank = bank.get();
        Player->SetBank(std::move(bank));
        // Without resistance a hit takes its full damage, so `Kill` is sure to be deadly.
        Player->Upgrades()->DamageResist().SetValue(0.f);
        Local().Level = 1;
        Local().ToxicZoneRevealed.SetValue(false);
    }
    void SetLevel(std::int32_t level) {
        // The level is held both in the local server state and in the player's own record, so both
        // are set together. Setting the record is also what lets a living player notice the
        // change.
        Local().Level = level;
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level, false));
    }
    PlayerView& MakeMap(bool withToxicZone) {
        // A test may call this once per case, so the map of the case before is removed first. The
        // zone is linked to its entrance before the map starts, and the arrow is given to the
        // player before `Init`, which already decides whether to show it. `Entrance` is assigned
        // only when a toxic zone is asked for, so read it only after such a call.
        if (Root) Engine.DestroyImmediate(*Root);
        Root = &Engine.CreateObject("Map_1");
        auto& map = Root->AddComponent<Map>();
        if (withToxicZone) {
            auto& zone = Engine.CreateObject("Zone_Toxic", Root).AddComponent<MapObjectZone>();
            Entrance = &Engine.CreateObject("ToxicEntrance", Root).AddComponent<MapObjectToxicZone>();
            Entrance->_zone = &zone;
        }
        map.Init(&userMap, {}, nullptr);
        engine::GameObject& body = Engine.CreateObject("Player", Root);
        auto& player = body.AddComponent<PlayerView>();
        Arrow = &Engine.CreateObject("ToxicArrow", &body).AddComponent<DirectionIndicator>();
        player._toxicZoneIndicator = Arrow;
        map.SetPlayer(&player);
        player.Init(&record, &map);
        return player;
    }
    static void Kill(PlayerView& player) {
        UnitData unit;
        unit.Damage = 1e6f;
        player.Attack(unit);
    }
    /// The first configured kill offer, made due for the player as the test's level and
    /// weight stand.
    const UserBankPackItem* DueKillOffer() {
        const Settings& settings = *Game::Static().Settings();
        // Returns null when no kill offer is configured or its pack is unknown, so callers must
        // assert the result before they use it.
        if (settings.KillOfferIds.empty()) return nullptr;
        const UserBankPackItem* pack = Player->BankPacks()->GetById(settings.KillOfferIds.front().Id);
        if (!pack) return nullptr;
        // Level and weight are set to the pack's own start values, but not below 1 and 0. The last
        // offer is dated exactly one pause back, which already counts as due.
        SetLevel(std::max(pack->StartLevel, 1));
        Bank->weight = std::max(pack->StartWeight, 0);
        Player->Settings()->SetLastKillOfferTime(GameTime::Now() - settings.KillOfferPause);
        return pack;
    }

    DeathWindows* Windows = nullptr;
    UserBankFake* Bank = nullptr;
    UserMapFake userMap;
    ServerPlayer record;
    engine::GameObject* Root = nullptr;
    MapObjectToxicZone* Entrance = nullptr;
    DirectionIndicator* Arrow = nullptr;
};

TEST_F(PlayerAfterMapTest, TheKillOfferOpensAfterTheRespawnOnlyWhenAPackIsDue) {
    const UserBankPackItem* pack = DueKillOffer();
    ASSERT_NE(pack, nullptr);
    // The settings are shared static data that the test changes in place. The original ids are
    // copied first and put back at the end. The loop uses only EXPECT checks, because a failing
    // ASSERT would return early and skip that last step.
    auto& settings = const_cast<Settings&>(*Game::Static().Settings());
    const auto ids = settings.KillOfferIds;
    struct Case {
        const char* name;
        std::int64_t shownSecondsAgo;
        bool noPackQualifies;
        bool opens;
    };
    const std::int64_t pause = settings.KillOfferPause;
    for (const Case& c : std::vector<Case>{{"due", pause, false, true},
                                           {"inside the pause", pause - 10, false, false},
                                           {"no pack qualifies", pause, true, false}}) {
        SCOPED_TRACE(c.name);
        PlayerView& player = MakeMap(false);
        Windows->killOffers.clear();
        Player->Settings()->SetLastKillOfferTime(GameTime::Now() - c.shownSecondsAgo);
        // No pack has the id 999999, so this case has an offer that is due in time but nothing to
        // show. The time is set anew for each case, so none depends on the one before.
        settings.KillOfferIds = c.noPackQualifies ? decltype(ids){{999999}} : ids;
        Kill(player);
        EXPECT_FALSE(player.IsDead()) << "no death window: respawned at once";
        EXPECT_EQ(Windows->killOffers, c.opens ? std::vector<const UserBankPackItem*>{pack}
                                               : std::vector<const UserBankPackItem*>{});
    }
    settings.KillOfferIds = ids;
}

TEST_F(PlayerAfterMapTest, TheKillOfferWaitsForTheDeathWindowToClose) {
    const UserBankPackItem* pack = DueKillOffer();
    ASSERT_NE(pack, nullptr);
    PlayerView& player = MakeMap(false);
    Windows->dead = foundation::Promise<void>();
    Kill(player);
    ASSERT_TRUE(player.IsDead());
    EXPECT_TRUE(Windows->killOffers.empty()) << "not while the death window is open";
    // Resolving the promise runs the respawn and the offer within this call, so no frame has to be
    // stepped before the checks.
    Windows->dead->Resolve();
    EXPECT_FALSE(player.IsDead());
    EXPECT_EQ(Windows->killOffers, std::vector<const UserBankPackItem*>{pack});
}

TEST_F(PlayerAfterMapTest, TheToxicArrowShowsWhileTheZoneIsOpenAndNotRevealed) {
    struct Case {
        const char* name;
        bool toxicZone;
        int level;
        bool revealed;
        bool shown;
    };
    // The toxic zone opens at level 5.
    for (const Case& c : std::vector<Case>{{"no toxic zone", false, 5, false, false},
                                           {"zone closed", true, 4, false, false},
                                           {"zone open", true, 5, false, true},
                                           {"already revealed", true, 5, true, false}}) {
        SCOPED_TRACE(c.name);
        // Level and flag are set before the map is built, so each case tests the decision made in
        // the player's `Init`.
        SetLevel(c.level);
        Local().ToxicZoneRevealed.SetValue(c.revealed);
        MakeMap(c.toxicZone);
        EXPECT_EQ(Arrow->IsShown(), c.shown);
        // The target does not depend on whether the arrow shows: it is the entrance even at level
        // 4 or once revealed, and null only when the map has no toxic zone.
        EXPECT_EQ(Arrow->Target(), c.toxicZone ? &Entrance->GetTransform() : nullptr);
    }

    // The rule runs again on each of its inputs.
    SetLevel(4);
    Local().ToxicZoneRevealed.SetValue(false);
    MakeMap(true);
    ASSERT_FALSE(Arrow->IsShown());
    // The map is not rebuilt from here on, so the arrow can change only if the player listens to
    // the level and to the flag. The last step takes the flag back, which shows that hiding the
    // arrow is not final.
    SetLevel(5);
    EXPECT_TRUE(Arrow->IsShown()) << "the level opened the zone";
    Local().ToxicZoneRevealed.SetValue(true);
    EXPECT_FALSE(Arrow->IsShown()) << "revealed";
    Local().ToxicZoneRevealed.SetValue(false);
    EXPECT_TRUE(Arrow->IsShown());
}

} // namespace
} // namespace game::test
