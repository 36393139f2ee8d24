/*
 * Exercises the player's map model against the local profile: how much a factory holds, what a
 * claim pays, when production starts to count and how a later map record merges in. The fixture
 * loads the profile, finds one factory and fixes its capacity and rate, so expected amounts follow
 * from ClaimTime and the test clock. The main map works directly on the profile copy's record, so
 * a change made through the model can be read back through Local().
 */
#include <gtest/gtest.h>

#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserUpgrades.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

class UserMapsTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        ASSERT_NE(Player->Maps(), nullptr);
        UserMap* main = Player->Maps()->Main();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->ServerData(), &Local().Maps->Maps.at(1)) << "the map works on the profile copy's record";
        factory = dynamic_cast<UserMapObject*>(main->GetByEntity(Game::Static().Entities().Factory_1()));
        ASSERT_NE(factory, nullptr);
        ASSERT_NE(factory->Capacity(), nullptr);
        // With room for 100 and 30 made a minute, the factory reaches the claimable half after 100
        // s and is full after 200 s; the amounts expected below rest on these two numbers.
        Player->Upgrades()->GetCharacteristicValue(UpgradeHero::FACTORY_1, UpgradeType::CAPACITY).SetValue(100);
        Player->Upgrades()->GetCharacteristicValue(UpgradeHero::FACTORY_1, UpgradeType::RATE).SetValue(30);
    }
    double NowMs() const { return static_cast<double>(Clock.NowMilliseconds()); }
    std::int32_t ItemId() const { return factory->GetEntity()->ItemId; }
    UserMapObject* factory = nullptr;  // Factory_1; claims from half its capacity on
};

TEST_F(UserMapsTest, FactoryContentFollowsTheTimeSinceTheClaim) {
    struct Case {
        const char* name;
        double claimedMsAgo;
        float inside;
        bool full;
        bool canClaim;
    };
    const Case cases[] = {
        {"90 s at 30 a minute", 90'000, 45, false, false},
        {"100 s: half the capacity", 100'000, 50, false, true},
        {"10 minutes: full", 600'000, 100, true, true},
        {"claim time ahead of the clock", -60'000, 0, false, false},
    };
    for (const Case& c : cases) {
        // Only the claim time moves; the clock stands still. A negative claimedMsAgo puts the
        // claim a minute ahead, where plain arithmetic would give -30, so the expected 0 shows the
        // count has a floor.
        factory->Data().ClaimTime = NowMs() - c.claimedMsAgo;
        EXPECT_NEAR(factory->ItemCountInside(), c.inside, 1e-3) << c.name;
        EXPECT_EQ(factory->IsFull(), c.full) << c.name;
        EXPECT_EQ(factory->CanClaim(), c.canClaim) << c.name;
    }
}

TEST_F(UserMapsTest, ADoubledClaimPaysBothStoresOnceAndRestartsTheClockInMilliseconds) {
    Give(ItemId(), 5);
    // 90 s at 30 a minute leaves 45 inside, doubled to 90, and the 5 already owned make 95. At 45
    // CanClaim is still false, so ClaimItemInside itself does not hold to the half-capacity rule.
    factory->Data().ClaimTime = NowMs() - 90'000;
    const auto claimed = factory->ClaimItemInside(true);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->ItemId, ItemId());
    EXPECT_NEAR(claimed->Count, 90, 1e-3);
    EXPECT_NEAR(LocalItems().GetCount(ItemId()), 95, 1e-3);
    EXPECT_NEAR(Player->Items()->Get(ItemId()), 95, 1e-3);
    // The clock has not advanced since the claim, so the stored time must equal it exactly; a
    // value in seconds would be a thousand times too small.
    EXPECT_DOUBLE_EQ(Local().Maps->Maps.at(1).Objects->at(factory->Data().EntityId).ClaimTime, NowMs());
    const auto saves = Saves("factory_claim");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["id"], factory->GetEntity()->Id);

    EXPECT_FALSE(factory->ClaimItemInside(true)) << "nothing inside right after a claim";
    EXPECT_NEAR(LocalItems().GetCount(ItemId()), 95, 1e-3);
    EXPECT_EQ(Saves("factory_claim").size(), 1u);
}

TEST_F(UserMapsTest, ProductionStartsCountingAtTheFirstRate) {
    auto& rate = Player->Upgrades()->GetCharacteristicValue(UpgradeHero::FACTORY_1, UpgradeType::RATE);
    rate.SetValue(0);
    ServerMapObject record;
    record.EntityId = factory->Data().EntityId;
    record.ClaimTime = NowMs() - 3'600'000;
    // This object writes back into the test's own record, which is declared first and so outlives
    // it.
    UserMapObject idle(*Player->Maps()->Main(), record);
    EXPECT_FLOAT_EQ(idle.ItemCountInside(), 0.0f) << "no rate, nothing produced however long ago";
    Advance(5'000);
    rate.SetValue(30);
    // Going from 0 to a positive rate moves ClaimTime to now. Without that, the hour already on
    // the record would fill the factory at once.
    EXPECT_DOUBLE_EQ(record.ClaimTime, NowMs());
    EXPECT_EQ(Saves("first_rate_upgrade").size(), 1u);
    Advance(60'000);
    EXPECT_NEAR(idle.ItemCountInside(), 30, 1e-3);
}

TEST_F(UserMapsTest, AMapWithoutAStaticRecordIsSkipped) {
    ServerMaps record;
    record.Maps[1].Id = 1;
    record.Maps[1].Objects.emplace();
    record.Maps[99].Id = 99;
    record.Maps[99].Objects.emplace().emplace(4, ServerMapObject{});
    UserMaps maps(ProfileSection<ServerMaps>::Copy(record));
    EXPECT_NE(maps.GetById(1), nullptr);
    EXPECT_EQ(maps.GetById(99), nullptr);
    // The constructor and Update take separate ways in, so both must skip the map that has no
    // static data.
    maps.Update(&record);
    EXPECT_EQ(maps.GetById(99), nullptr);
}

TEST_F(UserMapsTest, ALaterRecordAddsNewObjectsAndKeepsTheKnownOnes) {
    UserMap* main = Player->Maps()->Main();
    const double claim = factory->Data().ClaimTime;
    ServerMaps later;
    ServerMap& map = later.Maps[1];
    map.Id = 1;
    map.Objects.emplace();
    ServerMapObject known;
    known.EntityId = factory->Data().EntityId;
    known.ClaimTime = claim + 12345;
    map.Objects->emplace(factory->Data().EntityId, known);
    ServerMapObject added;
    added.EntityId = 1;
    map.Objects->emplace(777, added);
    // The known object comes with a changed claim time that must be ignored, and its pointer must
    // stay valid for holders such as the fixture. The new one is stored under 777, a key distinct
    // from its EntityId of 1, and must end up in the profile copy's record.
    Player->Maps()->Update(&later);
    EXPECT_EQ(main->GetById(factory->Data().EntityId), factory);
    EXPECT_DOUBLE_EQ(factory->Data().ClaimTime, claim);
    ASSERT_NE(main->GetById(777), nullptr);
    EXPECT_EQ(&main->GetById(777)->Data(), &Local().Maps->Maps.at(1).Objects->at(777));
}

} // namespace
} // namespace game::test
