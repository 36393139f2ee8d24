/*
 * Tests the player on a map: movement from the joystick, health, death and respawn, and the cargo
 * kept in the saved record. The fixture loads a local game with fake windows and a HUD whose
 * joystick is a plain value, then sets the upgrades to round numbers so that results can be worked
 * out by hand. Each test fills a server record, makes a player from it and changes the stick, the
 * upgrades or the damage. The results are read from the player and from the record, which the
 * player keeps up to date while it lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/units/UnitView.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {
namespace {

// The player reads the stick as it moves, so a value set by a test holds for the frames that
// follow until it is changed.
struct Stick final : IPlayerController {
    glm::vec2 value{0.f};
    float Horizontal() const override { return value.x; }
    float Vertical() const override { return value.y; }
};

/// A HUD whose joystick the test holds.
class StickHud : public HudFake {
public:
    StickHud(game::Locker* locker, std::shared_ptr<std::vector<std::string>> calls, Stick* stick)
        : HudFake(locker, std::move(calls)), _stick(stick) {}
    // Hands out the fixture's own stick, which is how a value written by a test reaches the
    // player. The HUD does not own it.
    IPlayerController* PlayerController() override { return _stick; }
    void ShowCargoFullText() override { ++fullTexts; }
    int fullTexts = 0;

private:
    Stick* _stick;
};

/// Windows whose death window the test opens and closes.
class PlayerWindows : public WindowsControllerFake {
public:
    using WindowsControllerFake::WindowsControllerFake;
    // An empty `dead` means that no window opens, so a killed player respawns at once. With a
    // promise the player stays dead until the test resolves it.
    std::optional<foundation::Promise<void>> OpenDeadWindow() override { return dead; }
    std::optional<foundation::Promise<void>> dead;
};

/// The loaded game with a map and a player made in code: a character controller, a cargo
/// and a catching sphere.
class PlayerFixture : public LocalGameFixture {
public:
    void SetUp() override {
        // Both factories must be set before `Load`, which uses them to create the windows and the
        // HUD. They also fill the two pointers through which the tests reach these objects.
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<PlayerWindows>(holder);
            this->windows = windows.get();
            return windows;
        };
        Services.Hud = [this](game::Locker* locker) -> std::unique_ptr<IHudController> {
            auto hud = std::make_unique<StickHud>(locker, Calls, &stick);
            Hud = hud.get();
            return hud;
        };
        Load();
        upgrades = Player->Upgrades();
        ASSERT_NE(upgrades, nullptr);
        // Regeneration is switched off so that health does not drift while frames are stepped. The
        // other values make the sums simple: a maximum of 100, a speed of 8 and no resistance.
        upgrades->HPRegen().SetValue(0.f);
        upgrades->HPMax().SetValue(100.f);
        upgrades->MoveSpeed().SetValue(8.f);
        upgrades->DamageResist().SetValue(0.f);
        upgrades->CargoCapacity().SetValue(10.f);
        Local().ToxicLevel.SetValue(0);
        spawn.GetTransform().SetPosition({5.f, 0.f, 7.f});
        // The spawn point is where a killed player returns to, so the respawn test expects exactly
        // this position.
        map._playerSpawn = &spawn.GetTransform();
        map.Init(&userMap, {}, nullptr);
    }
    PlayerView& MakePlayer(ServerPlayer& record, bool withController = true) {
        engine::GameObject& body = Engine.CreateObject("Player", &root);
        // The player can be moved by a character controller or by a rigid body. Exactly one of
        // them is added, so a test knows which one did the moving.
        if (withController) {
            body.AddComponent<engine::CharacterController>();
        } else {
            body.AddComponent<engine::Rigidbody>();
        }
        body.AddComponent<CharacterDeliveryComponent>();
        engine::GameObject& sphere = Engine.CreateObject("Harpoons", &body);
        engine::ColliderDef def;
        def.isTrigger = true;
        auto& harpoons = sphere.AddComponent<HarpoonController>();
        harpoons._collider = &sphere.AddComponent<engine::Collider>(def);
        auto& player = body.AddComponent<PlayerView>();
        map.SetPlayer(&player);
        // `Init` comes last, once cargo, collider and map are in place, because it fills health
        // and cargo from the record. The player goes on writing to that record, so the record must
        // stay alive for as long as the player is stepped.
        player.Init(&record, &map);
        return player;
    }
    /// Steps until the player's speed settles; the speeds seen on the way.
    std::vector<float> Speeds(PlayerView& player, int frames) {
        std::vector<float> seen;
        // Runs exactly the given number of frames and reads the speed after each, so the first
        // entry is the speed after one frame and not the speed at the start.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.push_back(player.CurrentSpeed());
        }
        return seen;
    }

    Stick stick;
    StickHud* Hud = nullptr;
    PlayerWindows* windows = nullptr;
    UserUpgrades* upgrades = nullptr;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
    engine::GameObject& spawn = Engine.CreateObject("PlayerSpawn", &root);
    SavedMapFake userMap;
};

TEST_F(PlayerFixture, SpeedRampsUpAndTheReleasedPlayerSlidesAlongItsFacing) {
    ServerPlayer record;
    PlayerView& player = MakePlayer(record);
    const float top = player.Speed();
    ASSERT_GT(top, 1.f);
    stick.value = {0.f, 1.f};
    const std::vector<float> up = Speeds(player, 60);
    // Rate 10 over a frame of 1/60 s covers 10/60, a sixth of the gap; a top speed of 8 would give
    // 1.333. With five sixths of the gap left after each frame, it falls below 0.1 after about 25
    // frames, so 60 are enough to reach the top.
    EXPECT_NEAR(up.front(), top * (1.f / 6.f), 0.01f) << "a sixth of the way in one frame at rate 10";
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_FLOAT_EQ(up.back(), top) << "within 0.1 of the target the speed snaps to it";
    for (float s : up) EXPECT_FLOAT_EQ(s, std::nearbyint(s * 1000.f) / 1000.f) << "three decimals";
    // The defaults are chosen so that a coordinate that was never saved fails: 0 is not above 0,
    // and 99 is not near 0.
    EXPECT_GT(record.z.value_or(0.f), 0.f) << "joystick up is the world's +z, saved as z";
    EXPECT_NEAR(record.x.value_or(99.f), 0.f, 1e-3f);

    stick.value = {0.f, 0.f};
    const float releasedAt = player.GetTransform().Position().z;
    const std::vector<float> down = Speeds(player, 60);
    EXPECT_GT(down.front(), 0.f);
    EXPECT_LT(down.front(), top);
    // The speed must reach exactly zero and not just come close, or the player would go on
    // creeping in the ten frames below.
    EXPECT_EQ(down.back(), 0.f);
    EXPECT_GT(player.GetTransform().Position().z, releasedAt + 0.3f) << "it slides on after the release";
    const float stoppedAt = player.GetTransform().Position().z;
    Frames(10);
    EXPECT_FLOAT_EQ(player.GetTransform().Position().z, stoppedAt);
}

TEST_F(PlayerFixture, TheStickTurnsThePlayerSmoothlyTheShorterWay) {
    ServerPlayer record;
    PlayerView& player = MakePlayer(record, false);
    // The stick points to -90 degrees, which could also be reached by turning 270 degrees the
    // other way. A negative angle after the first frame shows that the shorter way was taken.
    stick.value = {-1.f, 0.f};  // left: -90 degrees
    Frames(1);
    EXPECT_LT(player.Rotation(), 0.f);
    EXPECT_GT(player.Rotation(), -90.f) << "smoothed, not snapped";
    Frames(120);
    EXPECT_NEAR(player.Rotation(), -90.f, 0.5f);
    EXPECT_LT(player.GetTransform().Position().x, -1.f) << "the rigid body moves it without a controller";
}

TEST_F(PlayerFixture, HealthTable) {
    struct Case {
        const char* name;
        float savedHp;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A saved health of 0 counts as none saved, so a player who left the game dead starts with the
    // full 100 and not dead. A value that is not a number is treated the same way.
    for (const Case& c : std::vector<Case>{{"saved hp", 42, 42}, {"none saved", 0, 100}, {"not a number", nan, 100}}) {
        SCOPED_TRACE(c.name);
        ServerPlayer record;
        record.hp = c.savedHp;
        PlayerView& player = MakePlayer(record);
        EXPECT_FLOAT_EQ(player.Health.Value(), c.expected);
        // The record lives only for this round of the loop, so the player that writes to it is
        // removed first.
        Engine.DestroyImmediate(player.GetGameObject());
    }

    ServerPlayer record;
    record.hp = 90;
    PlayerView& player = MakePlayer(record);
    upgrades->HPMax().SetValue(120.f);
    // Raising the maximum from 100 to 120 adds 20 to the current 90, so the player gains the
    // difference but is not filled up.
    EXPECT_FLOAT_EQ(player.Health.Value(), 110.f) << "a raised maximum adds its difference";
    player.Health.SetValue(115.f);
    upgrades->HPMax().SetValue(100.f);
    // Lowering the maximum does not touch health at once: 115 stands until the next frame cuts it
    // to 100.
    EXPECT_FLOAT_EQ(player.Health.Value(), 115.f);
    Frames(1);
    EXPECT_FLOAT_EQ(player.Health.Value(), 100.f) << "a lowered maximum caps on the next frame";

    struct Hit {
        float resist, damage, expected;
    };
    // Resistance 2 halves a hit of 10 to 5. Resistance 0.5 leaves it at 10 and does not double it
    // to 20, so a value below 1 never makes a hit stronger.
    for (const Hit& h : std::vector<Hit>{{0.5f, 10, 90}, {2, 10, 95}}) {
        player.Health.SetValue(100.f);
        upgrades->DamageResist().SetValue(h.resist);
        UnitData unit;
        unit.Damage = h.damage;
        player.Attack(unit);
        EXPECT_FLOAT_EQ(player.Health.Value(), h.expected) << "resist " << h.resist;
        EXPECT_FLOAT_EQ(record.hp, h.expected);
    }

    // Sixty points a second give one point in a frame of 1/60 s, so 50 becomes 51.
    upgrades->HPRegen().SetValue(60.f);
    player.Health.SetValue(50.f);
    Frames(1);
    EXPECT_NEAR(record.hp, 51.f, 0.01f) << "regeneration is saved too";
}

TEST_F(PlayerFixture, AKillingHitWithoutADeathWindowRespawnsAtOnceAtHome) {
    ServerPlayer record;
    PlayerView& player = MakePlayer(record);
    player.GetTransform().SetPosition({30.f, 0.f, 30.f});
    Local().ToxicLevel.SetValue(2);
    UnitData unit;
    // The damage equals the full health, so reaching exactly zero already kills.
    unit.Damage = 100;
    player.Attack(unit);
    EXPECT_FALSE(player.IsDead()) << "no death window opened, so nothing waits on one";
    EXPECT_FLOAT_EQ(player.Health.Value(), 100.f);
    EXPECT_FLOAT_EQ(record.hp, 100.f);
    // The player was moved to (30, 0, 30) before the hit, so this position can only come from the
    // respawn, which also sets the toxic level back to 0.
    EXPECT_EQ(player.GetTransform().Position(), glm::vec3(5.f, 0.f, 7.f));
    EXPECT_EQ(Local().ToxicLevel.Value(), 0);
    EXPECT_TRUE(player.GetHarpoonController()->IsActive());
}

TEST_F(PlayerFixture, ADeathWindowHoldsThePlayerDeadUntilItClosesAndTheCargoIsLost) {
    ServerPlayer record;
    record.items = std::map<std::int32_t, float>{{1, 30.f}, {20, 1.f}};  // Money1 and a quest shell
    record.cargo = 3;
    PlayerView& player = MakePlayer(record);
    // The promise must be set before the hit, because the window is asked for while the killing
    // hit is handled.
    windows->dead = foundation::Promise<void>();
    UnitData unit;
    unit.Damage = 1000;
    player.Attack(unit);
    EXPECT_TRUE(player.IsDead());
    EXPECT_FALSE(player.GetHarpoonController()->IsActive());
    CharacterDeliveryComponent& cargo = *player.DeliveryComponent();
    // The cargo is lost at the moment of death and not at the respawn. The record changes with it,
    // so a restart while the window is open does not bring the money back.
    EXPECT_EQ(cargo.Cargo.Value(), 0.f);
    ASSERT_EQ(cargo.ItemsInside().size(), 1u) << "quest items stay";
    EXPECT_EQ(cargo.ItemsInside()[0].item->Id, 20);
    EXPECT_EQ(record.items, (std::map<std::int32_t, float>{{20, 1.f}}));
    stick.value = {1.f, 0.f};
    Frames(10);
    EXPECT_EQ(player.CurrentSpeed(), 0.f) << "the dead do not move";
    // The player is already dead, and a further hit must not disturb the respawn that is waiting:
    // one resolve still brings the player back with full health.
    player.Attack(unit);
    windows->dead->Resolve();
    EXPECT_FALSE(player.IsDead());
    EXPECT_FLOAT_EQ(player.Health.Value(), 100.f);
}

TEST_F(PlayerFixture, TheRecordKeepsTheSavedEntriesTheCargoCouldNotTake) {
    ServerPlayer record;
    record.items = std::map<std::int32_t, float>{{1, 5.f}, {9999, 2.f}, {2, -1.f},
                                                 {3, std::numeric_limits<float>::quiet_NaN()}};
    PlayerView& player = MakePlayer(record);
    CharacterDeliveryComponent& cargo = *player.DeliveryComponent();
    // Only item 1 could be loaded. The unknown id 9999, the negative amount and the value that is
    // not a number stay out of the cargo.
    ASSERT_EQ(cargo.ItemsInside().size(), 1u);
    // Adding one unit makes the player write its items back to the record. That is the moment when
    // entries the cargo never held could be lost: item 1 goes from 5 to 6, and the others must be
    // merged in again.
    cargo.AddItems(cargo.ItemsInside()[0].item, 1.f, 0.f);
    EXPECT_EQ(record.items, (std::map<std::int32_t, float>{{1, 6.f}, {2, -1.f}, {9999, 2.f}}))
        << "unknown ids and amounts not above 0 stay as saved; a number that is not finite is dropped";
}

TEST_F(PlayerFixture, HealingRefillsOnlyBelowTheMaximum) {
    ServerPlayer record;
    record.hp = 40;
    PlayerView& player = MakePlayer(record);
    // The record is checked without stepping a frame, so the heal has to save the new health
    // itself.
    player.Heal();
    EXPECT_FLOAT_EQ(player.Health.Value(), 100.f);
    EXPECT_FLOAT_EQ(record.hp, 100.f) << "a heal survives a restart";
}

} // namespace
} // namespace game::test
