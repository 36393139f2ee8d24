/*
 * Checks shop records and advert offers against one small table. The fixture registers the entity,
 * shop, offer and upgrade files and loads them together, because records point to each other by
 * id. Tests then compare the pointers that lookups return with the records fetched by id, and set
 * the player's level where a formula reads it.
 */
#include <gtest/gtest.h>

#include "game/data/items/Shop.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Records 1, 3 and 4 sell the same item but differ in advert and type, which is what tells the
// lookups apart. Upgrade 9 is named by an offer but has no record.
struct ShopFixture : ItemsFixture {
    ShopFixture() {
        File("entity", R"({"6":{"id":6,"#id":"Changer"}})");
        File("shop", R"({
          "1":{"id":1,"#id":"Boost","item":5,"cnt":3,"it_in":[{"id":2,"cnt":3},{"id":1,"cnt":100}]},
          "2":{"id":2,"#id":"Ad_Money","item":1,"formula":"100+50*level+n","type":"ad","advert_id":3},
          "3":{"id":3,"#id":"Watch_Shell","item":5,"cnt":1,"advert_id":2},
          "4":{"id":4,"#id":"Ad_Shell","item":5,"cnt":2,"type":"ad","advert_id":4},
          "5":{"id":5,"#id":"Changer","item":1,"cnt":250,"entity":6,"pos":101}
        })");
        File("advert_offers", R"({
          "1":{"id":1,"#id":"Late","start_coef":1,"min_coef":0.7,"max_coef":2,"fail_mult":0.5,"succeed_addition":0.25,
               "items":[{"level":10,"id":1},{"level":12,"id":5}],"upgrades":[3,9]},
          "2":{"id":2,"#id":"Plain","items":[]}
        })");
        File("upgrades", R"({"3":{"id":3,"#id":"U","max_level":{"1":1},"reward":[]}})");
        Load();
    }
    const Item* I(int id) { return data->Items().Get(id); }
};

TEST_F(ShopFixture, CountsComeFromTheFormulaAtLevelZeroOrTheFixedAmount) {
    const auto& shop = data->Shop();
    EXPECT_EQ(shop.Get(1)->Count(), 3);
    player.PlayerLevel = 4;
    // 100+50*4+0 = 300: "level" is the player's 4, while n is 0 because Count passes level zero.
    EXPECT_EQ(shop.Get(2)->Count(), 300);
    EXPECT_EQ(shop.Get(2)->BuyItemCount().ItemId, 1);
    EXPECT_EQ(shop.Get(1)->Price()->ItemId, 2);
    // A record without "it_in" has no price, and callers get null instead of an empty count.
    EXPECT_EQ(shop.Get(2)->Price(), nullptr);
    EXPECT_TRUE(shop.Get(5)->IsReal());
    EXPECT_FALSE(shop.Get(1)->IsAd());
    EXPECT_EQ(shop.Get(5)->Entity(), data->Entities().Get(6));
}

TEST_F(ShopFixture, LookupsFindTheFirstMatchingRecordInTableOrder) {
    const auto& shop = data->Shop();
    EXPECT_EQ(shop.GetRewardOffer(I(5), true), shop.Get(4));  // record 3 has an advert but is no "ad" record
    // This lookup goes by the advert alone, so record 3 comes before record 4. With false it takes
    // the first record that has no advert.
    EXPECT_EQ(shop.GetByItemWithAd(I(5), true), shop.Get(3));
    EXPECT_EQ(shop.GetByItemWithAd(I(5), false), shop.Get(1));
    EXPECT_EQ(shop.GetRewardOffer(I(6), true), nullptr);
    EXPECT_EQ(shop.GetByItem(I(1)), shop.Get(2));
    EXPECT_EQ(shop.GetAllByItem(I(5)).size(), 3u);
    EXPECT_EQ(shop.GetByEntity(data->Entities().Get(6)), shop.Get(5));
}

TEST_F(ShopFixture, AdvertOffersOpenFromTheirLowestLevelAndMoveTheirCoefficient) {
    const ItemOffer& late = *data->ItemOffers().Get(1);
    EXPECT_FALSE(late.IsAvailableByLevel(9));
    EXPECT_TRUE(late.IsAvailableByLevel(10));
    // An offer without items has no lowest level and stays closed, even at 99.
    EXPECT_FALSE(data->ItemOffers().Get(2)->IsAvailableByLevel(99));
    // 1*0.5 = 0.5 is raised to the minimum of 0.7; taking the offer adds 0.25, and 1.9+0.25 = 2.15
    // is cut to the maximum of 2.
    EXPECT_FLOAT_EQ(late.Refused(1), 0.7f);
    EXPECT_FLOAT_EQ(late.Taken(1), 1.25f);
    EXPECT_FLOAT_EQ(late.Taken(1.9f), 2);
    auto upgrades = late.Upgrades();
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0], data->Upgrades().Get(3));
    // The unknown id 9 keeps its place as null, so results line up with the ids in the record and
    // each must be checked before use.
    EXPECT_EQ(upgrades[1], nullptr);
    EXPECT_TRUE(data->ItemOffers().Get(2)->Upgrades().empty());
    EXPECT_EQ(late.Items[1].Item(data.get()), I(5));
}

} // namespace
} // namespace game
