/*
 * Checks how an item offer is chosen from the advert table and how its outcome steers the next
 * choice. The fixture supplies an offers table and an upgrades table and loads them; the tests
 * then call GenerateItemOffer with a player level, upgrade levels and a seeded random source. The
 * position in _currentIndex selects among the offers open at that level, so a test either sets it
 * directly or moves it through OnFail.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/net/records/ServerItemOffers.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Items of the fixture: 1 Money1, 2 Money2, 4 Exp, 5 Shell, 6 Pearl, 7 Chest.
struct ItemOfferChoice : ItemsFixture {
    // Both texts must be supplied before Load, because Table() reads the loaded data. Offers 1, 3
    // and 4 have an item for level 1 while offer 2 starts at level 10, so the open list is 1, 3, 4
    // at level 1 and 1, 2, 3, 4 at level 10.
    ItemOfferChoice() {
        File("advert_offers", R"({
          "1":{"id":1,"start_coef":1,"fail_mult":0.5,"min_coef":0.2,"max_coef":1.2,"succeed_addition":0.5,
               "items":[{"level":1,"id":5},{"level":1,"id":6},{"level":10,"id":7}]},
          "2":{"id":2,"items":[{"level":10,"id":5}]},
          "3":{"id":3,"items":[{"level":1,"id":1},{"level":1,"id":2},{"level":5,"id":4}],"upgrades":[1,2]},
          "4":{"id":4,"items":[{"level":1,"id":6}],"upgrades":[1]}
        })");
        File("upgrades", R"({
          "1":{"id":1,"#id":"Cargo","default_level":1,"max_level":{"1":10},
               "price":[{"id":1,"formula":"100*n"},{"id":4,"formula":"n"}],"reward":[]},
          "2":{"id":2,"#id":"Speed","max_level":{"1":10},
               "price":[{"id":1,"formula":"5"},{"id":2,"formula":"n-1"}],"reward":[]}
        })");
        Load();
    }

    const ItemOffers& Table() const { return data->ItemOffers(); }
};

TEST_F(ItemOfferChoice, PicksTheOfferAtTheIndexAndARandomItemItMayGive) {
    struct Case {
        const char* name;
        std::int32_t level;
        std::int32_t index;
        std::map<std::int32_t, std::int32_t> upgradeLevels;
        std::int32_t offerId;
        std::set<std::int32_t> items;
    } cases[] = {
        // The chest needs level 10: it is not offered before, though the offer is open.
        {"plain offer below an item's level", 1, 0, {}, 1, {5, 6}},
        {"plain offer at every item's level", 10, 0, {}, 1, {5, 6, 7}},
        // Cargo at level 1 costs Money1 and Exp (Exp needs level 5); Speed's Money2 is 0 at level 0.
        {"upgrade prices at default levels", 1, 1, {}, 3, {1}},
        {"upgrade prices at stored levels", 5, 1, {{2, 2}}, 3, {1, 2, 4}},
        {"index counts only the open offers", 10, 2, {}, 3, {1, 4}},
        {"index past the end starts over", 1, 7, {}, 1, {5, 6}},
    };
    for (const auto& c : cases) {
        ServerUserUpgrades upgrades;
        upgrades.Levels = c.upgradeLevels;
        ServerItemOffers offers;
        offers._currentIndex = c.index;
        foundation::Random random(42);
        std::set<std::int32_t> seen;
        // One draw shows only one of the possible items, so the ids of 200 draws are collected and
        // compared as a set. The offer must stay the same throughout, so drawing may not advance
        // the index.
        for (int draw = 0; draw < 200; ++draw) {
            const ItemOffer* offer = nullptr;
            const Item* item = offers.GenerateItemOffer(offer, Table(), c.level, &upgrades, random);
            ASSERT_NE(offer, nullptr) << c.name;
            EXPECT_EQ(offer->Id, c.offerId) << c.name;
            ASSERT_NE(item, nullptr) << c.name;
            seen.insert(item->Id);
        }
        EXPECT_EQ(seen, c.items) << c.name;
    }
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

TEST_F(ItemOfferChoice, TheSameSeedOffersTheSameItems) {
    auto draws = [this](std::uint64_t seed) {
        ServerItemOffers offers;
        foundation::Random random(seed);
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 20; ++i) {
            const ItemOffer* offer = nullptr;
            // The result is dereferenced unchecked, which works because offer 1 has items for
            // level 10 and names no upgrades, so null upgrades are enough.
            ids.push_back(offers.GenerateItemOffer(offer, Table(), 10, nullptr, random)->Id);
        }
        return ids;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST_F(ItemOfferChoice, NothingToOfferGivesNoItem) {
    ServerItemOffers offers;
    foundation::Random random(1);
    // Starts out non-null so that the check below proves the call resets the pointer when no offer
    // is open.
    const ItemOffer* offer = Table().Get(1);
    EXPECT_EQ(offers.GenerateItemOffer(offer, Table(), 0, nullptr, random), nullptr);
    EXPECT_EQ(offer, nullptr) << "no offer is open at level 0";

    // Offer 4 gives a pearl only when an upgrade asks for pearls; Cargo asks for money and exp.
    offers._currentIndex = 2;
    // The chosen offer is still reported although it yields no item.
    EXPECT_EQ(offers.GenerateItemOffer(offer, Table(), 1, nullptr, random), nullptr);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Id, 4);
}

TEST_F(ItemOfferChoice, FailsShrinkTheCoefficientAndMoveTheIndex) {
    const ItemOffer& a = *Table().Get(1);
    ServerItemOffers offers;
    foundation::Random random(3);
    const ItemOffer* offer = nullptr;
    auto next = [&] {
        offers.GenerateItemOffer(offer, Table(), 1, nullptr, random);
        return offer;
    };
    EXPECT_EQ(next(), &a);
    offers.OnFail(a);
    EXPECT_FLOAT_EQ(offers.GetKoef(a), 0.5f);
    EXPECT_EQ(next(), Table().Get(3));
    offers.OnFail(a);
    // The coefficient goes from 1 to 0.5 and 0.25; the third fail would give 0.125, which min_coef
    // holds at 0.2.
    offers.OnFail(a);
    EXPECT_FLOAT_EQ(offers.GetKoef(a), 0.2f);
    EXPECT_EQ(offers._currentIndex, 3);
    EXPECT_EQ(next(), &a) << "past the end the index wraps to 0";
    EXPECT_EQ(offers._currentIndex, 0);
    offers.OnSuccess(a);
    offers.OnSuccess(a);
    // 0.2 rises to 0.7 and 1.2, and the third step to 1.7 is cut to max_coef. The index stays at
    // 0, so the same offer comes next.
    offers.OnSuccess(a);
    EXPECT_FLOAT_EQ(offers.GetKoef(a), 1.2f);
    EXPECT_EQ(next(), &a);
    EXPECT_FLOAT_EQ(offers.GetKoef(*Table().Get(2)), 0) << "an offer's start coefficient";
}

} // namespace
} // namespace game
