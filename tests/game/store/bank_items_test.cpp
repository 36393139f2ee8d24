/*
 * Checks how rows of the bank table and offers from the server become positions with product ids,
 * and how UserBank keeps the player's payment record. Table builds the static rows for one
 * network, and a UserBank made from them offers the positions that have data for it. The product
 * list is reached through static methods and stays after a bank is gone, so tests with several
 * banks look at the same list. Update takes either a payment record, which is merged value by
 * value, or an offers token, which replaces the positions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/fields/Json.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
#include "game/data/static/tables/Bank.h"
#include "game/player/UserBank.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;

// The keys must be numbers, as std::stoi throws on other text. The network is fixed to "and_ru",
// so a row has to name it in "sn_data" to be sold.
StaticBankItems Table(const std::string& rows) {
    IdMap<Json> file;
    const Json json = Json::parse(rows);
    for (auto it = json.begin(); it != json.end(); ++it) file.insert_or_assign(std::stoi(it.key()), *it);
    return StaticBankItems(StaticBankItems::FromJson(file, "and_ru"), nullptr);
}

// Keeps the order of the list, so the comparisons check the order as well as the ids.
std::vector<std::string> Ids(const std::vector<BankItem>& items) {
    std::vector<std::string> out;
    for (const BankItem& item : items) out.push_back(item.Id());
    return out;
}

// An absent prefix and an empty one are different inputs: without one the id is "aa_7", with "" it
// is "7".
struct ProductIdCase {
    const char* name;
    const char* row;
    std::optional<std::string> prefix;
    std::optional<std::string> prefixOld;
    std::string productId;
    std::optional<std::string> oldProductId;
};

class BankProductIds : public ::testing::TestWithParam<ProductIdCase> {};

TEST_P(BankProductIds, PrefixAndPositionMakeTheStoresIdsAndDescriptors) {
    const ProductIdCase& c = GetParam();
    // The row is stored under id 7, which is where the 7 in the expected ids comes from.
    StaticBankItems table = Table(std::string(R"({"7":)") + c.row + "}");
    const StaticBankItem* row = table.Get(7, false);
    ASSERT_NE(row, nullptr);
    UserBankItem item(7, *row);
    // Not called when a case gives neither prefix, so those cases show the id of an untouched
    // item.
    if (c.prefix || c.prefixOld) item.SetPrefixes(c.prefix, c.prefixOld);
    EXPECT_EQ(item.ProductId(), c.productId) << c.name;
    EXPECT_EQ(item.OldProductId(), c.oldProductId) << c.name;
    const BankItem descriptor = BankItem::Of(item);
    EXPECT_EQ(descriptor.Id(), c.productId) << "a real descriptor keeps its id";
    EXPECT_EQ(descriptor.Tier, row->Tier);
    // A descriptor for the old id exists exactly when the item has an old product id.
    const std::optional<BankItem> old = BankItem::OfOldPos(item);
    EXPECT_EQ(old.has_value(), c.oldProductId.has_value()) << c.name;
    if (old) {
        EXPECT_EQ(old->Id(), *c.oldProductId);
    }
}

// The id is the prefix followed by "uni_pos", or by the row's number when there is none. In the
// last case "p1" gives "aa_p1", and the old prefix gives "old_p1" beside it without changing the
// current id.
INSTANTIATE_TEST_SUITE_P(
    Ids, BankProductIds,
    ::testing::Values(
        ProductIdCase{"settings prefix and id", R"({"tier":5,"sn_data":{"and_ru":{}}})", std::nullopt, std::nullopt, "aa_7", std::nullopt},
        ProductIdCase{"universal position", R"({"uni_pos":"gold_s","sn_data":{"and_ru":{}}})", std::nullopt, std::nullopt, "aa_gold_s",
                      std::nullopt},
        ProductIdCase{"own prefix", R"({"sn_data":{"and_ru":{}}})", std::string("bb_"), std::nullopt, "bb_7", std::nullopt},
        ProductIdCase{"own empty prefix counts", R"({"sn_data":{"and_ru":{}}})", std::string(""), std::nullopt, "7", std::nullopt},
        ProductIdCase{"old prefix", R"({"uni_pos":"p1","sn_data":{"and_ru":{}}})", std::nullopt, std::string("old_"), "aa_p1",
                      std::string("old_p1")}),
    [](const ::testing::TestParamInfo<ProductIdCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts letters, digits and underscores in these names, so "own prefix"
        // becomes "own_prefix". The cast to unsigned char is needed because isalnum is undefined
        // for negative values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(UserBankTable, OnlyPositionsOfTheNetworkAreSoldWithTheirOffers) {
    StaticBankItems table = Table(R"({
        "101":{"tier":1,"weight_usd":1,"sn_data":{"and_ru":{"items":[{"id":2,"cnt":20}],"best":2}},"close_actions":"5::x:12"},
        "102":{"tier":2,"sn_data":{"vk":{"items":[{"id":2,"cnt":50}]}}},
        "103":{"tier":3}})");
    UserBank bank(&table);
    ASSERT_NE(bank.GetById(101), nullptr);
    EXPECT_EQ(bank.GetById(102), nullptr) << "no data for the running network";
    EXPECT_EQ(bank.GetById(103), nullptr) << "no per-network data at all";
    const UserBankItem& item = *bank.GetById(101);
    EXPECT_TRUE(item.IsBest());
    // "5::x:12" splits at the colons into "5", "", "x" and "12", which leaves 5 and 12.
    EXPECT_EQ(item.CloseActionIds(), (std::vector<std::int32_t>{5, 12})) << "empty and unparsable parts dropped";
    ASSERT_TRUE(item.BuyItemCount());
    EXPECT_EQ(item.BuyItemCount()->ItemId, 2);
    // Compares addresses: the search by product id must find the bank's own item, not a copy.
    EXPECT_EQ(bank.GetByProductId("aa_101"), &item);
    EXPECT_EQ(bank.GetByProductId("aa_102"), nullptr);
    EXPECT_EQ(Ids(UserBank::BankItems()), std::vector<std::string>{"aa_101"});
}

TEST(UserBankTable, AReloadBringsTheProductListToTheNewTableById) {
    StaticBankItems first = Table(R"({"1":{"tier":1,"sn_data":{"and_ru":{}}},"2":{"tier":2,"sn_data":{"and_ru":{}}}})");
    // Position 1 is dropped, 3 is new, and 2 is in both tables with its tier changed from 2 to 4,
    // so an old entry can be told from the new one.
    StaticBankItems second = Table(R"({"2":{"tier":4,"sn_data":{"and_ru":{}}},"3":{"tier":3,"sn_data":{"and_ru":{}}}})");
    { UserBank bank(&first); }
    { UserBank again(&first); }
    EXPECT_EQ(Ids(UserBank::BankItems()), (std::vector<std::string>{"aa_1", "aa_2"})) << "a reload does not grow the list";
    UserBank reloaded(&second);
    EXPECT_EQ(Ids(UserBank::BankItems()), (std::vector<std::string>{"aa_2", "aa_3"})) << "a dropped position leaves it";
    ASSERT_NE(UserBank::GetBankItemById("aa_2"), nullptr);
    EXPECT_EQ(UserBank::GetBankItemById("aa_2")->Tier, 4) << "the current table's entry, not a stale first one";
}

TEST(UserBankTable, PayCountsFollowTheServersRecord) {
    // Without a table the bank has no positions, which is enough for the payment record alone.
    UserBank bank(nullptr);
    EXPECT_FALSE(bank.IsPositionBought(1));
    ServerUserBank record;
    record.BuyWeight = 5;
    bank.Update(&record, false);
    // PayCount is not set in this record: a weight above zero counts as one payment, and the
    // weight of 0 below takes it back.
    EXPECT_EQ(bank.FixedPayCount(), 1);
    EXPECT_TRUE(bank.IsPayer());
    record.BuyWeight = 0;
    bank.Update(&record, false);
    EXPECT_EQ(bank.FixedPayCount(), 0);
}

TEST(UserBankTable, AnAnswerCarryingSomeValuesKeepsTheOthers) {
    UserBank bank(nullptr);
    ServerUserBank full;
    full.BuyWeight = 5;
    full.BuyWeightSum = 9;
    full.PayCount = 3;
    full.BoughtBankPos = {101, 102};
    full.ShopTimers[8] = 1000;
    bank.Update(&full, false);
    // A free shop item taken: the answer holds its timer only.
    ServerUserBank timers;
    // Timer 8 is sent again and 9 is new, while the payment values stay unset.
    timers.ShopTimers[8] = 2000;
    timers.ShopTimers[9] = GameTime::Now() + 100;
    bank.Update(&timers, false);
    // Unset is not the same as zero: an unset weight keeps the 5, whereas a weight of 0, as in the
    // test before, replaces it.
    EXPECT_EQ(bank.UserBuyWeight(), 5);
    EXPECT_EQ(bank.UserBuyWeightSum(), 9);
    EXPECT_EQ(bank.PayCount(), 3);
    EXPECT_TRUE(bank.IsPositionBought(102));
    ShopItem free;
    free.Id = 9;
    free.Time = 60;
    EXPECT_GT(bank.GetTimeLeftForFreeShopItem(free), 0) << "the new timers are taken";
    ASSERT_TRUE(bank.Data());
    EXPECT_FALSE(bank.Data()->BuyWeight) << "the last record is kept as it came";
    // A payment's answer: its values replace the earlier ones.
    ServerUserBank paid;
    paid.PayCount = 4;
    // The list of bought positions is sent whole, with the earlier two in it, since it takes the
    // place of the stored one.
    paid.BoughtBankPos = {101, 102, 103};
    bank.Update(&paid, false);
    EXPECT_EQ(bank.PayCount(), 4);
    EXPECT_TRUE(bank.IsPositionBought(103));
    EXPECT_EQ(bank.UserBuyWeight(), 5);
}

TEST(UserBankTable, AnOffersTokenReplacesTheOffers) {
    StaticBankItems table = Table(R"({"101":{"tier":1,"sn_data":{"and_ru":{}}}})");
    UserBank bank(&table);
    bank.Update(Json::parse(R"({
        "7":{"id":7,"tier":3,"val":50,"uni_pos":"gold_m","action":"12","soc_val":4.5,"prefix":"sn_"},
        "8":{"id":8,"tier":1,"time":30}})"));
    EXPECT_EQ(bank.GetById(101), nullptr) << "replaced, not merged";
    ASSERT_NE(bank.GetById(7), nullptr);
    const UserBankItem& seven = *bank.GetById(7);
    // The offer's own prefix "sn_" is joined to its "uni_pos" "gold_m". Offer 8 has neither, so it
    // gets the usual prefix and its number, "aa_8".
    EXPECT_EQ(seven.ProductId(), "sn_gold_m");
    EXPECT_EQ(seven.Tier(), 3);
    EXPECT_EQ(seven.Count, 50);
    EXPECT_EQ(seven.OfferId(), "12");
    EXPECT_FLOAT_EQ(seven.SnMoney(), 4.5f);
    ASSERT_NE(bank.GetById(8), nullptr);
    // Offer 8 carries a "time" of 30, which makes it a subscription.
    EXPECT_TRUE(bank.GetById(8)->IsSubscription());
    EXPECT_EQ(bank.GetById(8)->ProductId(), "aa_8");
    EXPECT_EQ(bank.GetByProductId("sn_gold_m"), &seven);
}

TEST(UserBankTable, AMalformedOffersTokenIsLoggedThrownAndChangesNothing) {
    StaticBankItems table = Table(R"({"101":{"tier":1,"sn_data":{"and_ru":{}}}})");
    // The tokens are valid JSON that breaks at different depths: the whole token, a key, an id, a
    // price or a single offer has the wrong type. The last two have the right type but are out of
    // range: 99999999999 is above the 32-bit limit of 2147483647, and 1e300 fits a double but not
    // a float.
    for (const char* token : {R"([1,2])", R"({"x":{"id":1}})", R"({"7":{"id":"seven"}})", R"({"7":{"id":7,"soc_val":"cheap"}})",
                              R"({"7":[]})",
                              R"({"7":{"id":7,"tier":99999999999}})", R"({"7":{"id":7,"soc_val":1e300}})"}) {
        // A new bank for each token, so one failure cannot hide the effect of the next.
        UserBank bank(&table);
        // Starts after the bank is built, so the one error counted below comes from the update.
        LogCapture log;
        EXPECT_ANY_THROW(bank.Update(Json::parse(token))) << token;
        EXPECT_EQ(log.Errors(), 1) << token;
        EXPECT_NE(bank.GetById(101), nullptr) << token << ": the offers stay";
        // Exactly the old position is left, so no part of a bad token may be applied before the
        // failure is found.
        EXPECT_EQ(bank.All().size(), 1u) << token;
    }
}

} // namespace
} // namespace game::test
