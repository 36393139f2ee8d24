/*
 * Checks how bank rows and packs are read from JSON, then what the local handlers answer to
 * payments and advert packs. The handler tests load a game, adjust or pick a static bank row, send
 * an operation through the service provider and compare its response with the local item store. A
 * granted reward has to show up twice: as counts in the store and as a drop in the response. An
 * error or an empty reward has to leave both without a trace. Cases of one table share one loaded
 * game, so every pass first resets the money it measures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/static/StaticData.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/services/IServiceProvider.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY2 = 2;

class PaymentHandlersTest : public LocalGameFixture {
public:
    void SetUp() override { Load(); }

    // No frames run between the request and the check, so the handler has to resolve its promise
    // before RequestAny returns. Otherwise the expectation fails and the result is null, which is
    // why callers assert on it before reading. The cast is unchecked: pass only operations whose
    // answer derives from BaseApiResponse.
    std::shared_ptr<BaseApiResponse> Run(std::shared_ptr<AbstractOperation> operation) {
        auto promise = Game::ServiceProvider()->RequestAny(std::move(operation), true);
        EXPECT_TRUE(promise.IsResolved());
        return promise.IsResolved() ? std::static_pointer_cast<BaseApiResponse>(promise.Value()) : nullptr;
    }
    // Hands out the loaded row itself, not a copy, so a test can shape the data the handlers will
    // read. The edit stays in the static table for the rest of the test. Pass only ids that the
    // loaded data has.
    StaticBankItem& BankItem(std::int32_t id) {
        const StaticBankItem* item = Game::Static().Bank().Get(id, false);
        EXPECT_NE(item, nullptr) << id;
        return const_cast<StaticBankItem&>(*item);
    }
    // Serialises the whole store, so comparing two results catches a change to any item and not
    // just to the money under test.
    std::string ItemsJson() const { return foundation::fields::ToJson(LocalItems()).dump(); }
};

TEST(StaticBankRows, ReadThePerNetworkDataAndThePackKeys) {
    IdMap<foundation::fields::Json> bank;
    // Row 7 carries data for two networks with different items, so the result shows which one was
    // chosen: "and_ru" yields item 2 with count 20 and sale 10, while "vk" would have yielded item
    // 1 with count 5.
    bank.insert_or_assign(7, foundation::fields::Json::parse(
        R"({"id":7,"weight_usd":3,"tier":2,"close_actions":"5:12","sn_data":{"and_ru":{"items":[{"id":2,"cnt":20}],"sale":10},
            "vk":{"items":[{"id":1,"cnt":5}]}}})"));
    bank.insert_or_assign(8, foundation::fields::Json::parse(R"({"id":8,"sn_data":{"vk":{"items":[{"id":1,"cnt":5}]}}})"));
    // Text where a number is expected makes the row unreadable.
    bank.insert_or_assign(9, foundation::fields::Json::parse(R"({"id":9,"weight_usd":"many"})"));
    LogCapture log;
    auto items = StaticBankItems::FromJson(bank, "and_ru");
    // Exactly one error also means that row 8, which merely lacks the running network, is not
    // reported as broken.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("record 9 unreadable"));
    const StaticBankItem& sold = *items.Find(7);
    EXPECT_TRUE(sold.SnAlowed);
    EXPECT_EQ(sold.WeightUsd, 3);
    EXPECT_EQ(sold.SnData.Sale, 10);
    ASSERT_EQ(sold.Items().size(), 1u);
    EXPECT_EQ(sold.Items()[0].ItemId, 2);
    EXPECT_FLOAT_EQ(sold.Items()[0].Count, 20);
    // The text "5:12" is split at the colon into the ids 5 and 12.
    EXPECT_EQ(sold.CloseActionIds(), (std::vector<std::int32_t>{5, 12}));
    EXPECT_TRUE(sold.Data.contains("sn_data")) << "the raw row stays";
    EXPECT_FALSE(items.Find(8)->SnAlowed) << "no entry for the running network: not sold";
    EXPECT_TRUE(items.Find(8)->Items().empty());
    EXPECT_FALSE(items.Find(9)->SnAlowed) << "an unreadable row is kept with its defaults";

    IdMap<foundation::fields::Json> packs;
    packs.insert_or_assign(3, foundation::fields::Json::parse(
        R"({"id":3,"slevel":2,"eweight":4,"type":2,"bank_pos":101,"no_buy_pos":[301],"items":[{"id":1,"cnt":5}]})"));
    packs.insert_or_assign(4, foundation::fields::Json::parse(R"({"id":4,"type":1})"));
    auto rows = StaticBankPacks::FromJson(packs);
    const StaticBankPack& full = *rows.Find(3);
    EXPECT_EQ(full.SLevel, 2);
    EXPECT_EQ(full.EWeight, 4);
    EXPECT_FALSE(full.SWeight);
    EXPECT_EQ(full.BankPos, 101);
    EXPECT_EQ(full.PosMustNotBeBought, (std::vector<std::int32_t>{301}));
    // BuyItems can be absent, so this has to stop the test before the next line dereferences it.
    ASSERT_TRUE(full.BuyItems);
    EXPECT_EQ(full.BuyItems->size(), 1u);
    // Pack 4 has only an id and a type. Each value it leaves out must test as false rather than
    // turn into a position, an advert or an item list.
    const StaticBankPack& bare = *rows.Find(4);
    EXPECT_FALSE(bare.BankPos);
    EXPECT_FALSE(bare.AdvertId);
    EXPECT_FALSE(bare.BuyItems);
}

TEST_F(PaymentHandlersTest, BothStoresDropTheBankPositionsRewards) {
    // A formula reward: the first store evaluates it at the player's level, the second
    // takes its plain count.
    BankItem(101).SnData.Items = {ItemCountFormula(MONEY2, std::string("n*10"))};
    // Set apart from the formula's result so that the amount tells which path ran: at level 3
    // "n*10" gives 3 * 10 = 30, while the plain count gives 4.
    BankItem(101).SnData.Items[0].Count = 4;
    Local().Level = 3;
    struct Case {
        const char* name;
        bool huawei;
        std::int32_t pos;
        std::string error;
        double money2Added;
    };
    const Case cases[] = {
        {"first store, formula at level 3", false, 101, "", 30},
        {"second store, plain count", true, 101, "", 4},
        {"first store, unknown position", false, 999, "No bankItem id = 999", 0},
        {"second store, unknown position", true, 999, "No bankItem id = 999", 0},
    };
    for (const Case& c : cases) {
        // Give sets the count rather than adding to it: the second case expects exactly 4 although
        // the first one left 30.
        Give(MONEY2, 0);
        // Taken after the reset, so that the reset itself does not count as a change in the error
        // cases.
        const std::string before = ItemsJson();
        std::shared_ptr<AbstractOperation> operation;
        if (c.huawei) operation = std::make_shared<PaymentHuaweiOperation>(c.pos, "order", "token", "product");
        else operation = std::make_shared<PaymentOperation>(c.pos, "sign", "data", "transaction", "info");
        auto response = Run(operation);
        ASSERT_NE(response, nullptr) << c.name;
        EXPECT_EQ(response->Error.value_or(""), c.error) << c.name;
        // A missing error reads as an empty string above, so an empty expectation means success.
        // For an unknown position neither the store nor the response may hold a reward.
        if (!c.error.empty()) {
            EXPECT_EQ(ItemsJson(), before) << c.name;
            EXPECT_FALSE(response->Drop) << c.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), c.money2Added) << c.name;
        ASSERT_TRUE(response->Drop) << c.name;
        ASSERT_EQ(response->Drop->size(), 1u) << c.name;
        const ServerDrop& drop = response->Drop->front();
        EXPECT_EQ(drop.Action, "payment") << c.name;
        EXPECT_TRUE(drop.IsHidden);
        EXPECT_FALSE(drop.NeedAddToUserItems) << "the local profile has them already";
        ASSERT_EQ(drop.Items.size(), 1u);
        EXPECT_FLOAT_EQ(drop.Items[0].Count, static_cast<float>(c.money2Added));
    }
}

TEST_F(PaymentHandlersTest, APositionWithoutDataForTheNetworkGivesNothing) {
    // The position still exists but is left without data for its network, so the answer is neither
    // the unknown id error nor a reward.
    BankItem(101).ChooseNetwork("vk");
    Give(MONEY2, 0);
    auto response = Run(std::make_shared<PaymentOperation>(101, "sign", "data", "transaction", "info"));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->Error);
    EXPECT_FALSE(response->Drop);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), 0);
}

TEST_F(PaymentHandlersTest, AnAdvertPackDropsItsItemsOrItsBankPositions) {
    struct Case {
        const char* name;
        std::int32_t packId;
        std::string error;
        std::int32_t itemId;  // 0: nothing dropped
        // 0 expects no drop at all. -1 expects a drop whose contents are rolled: it passes the
        // zero check, and the itemId of 0 beside it skips the exact count.
        double added;
    };
    const Case cases[] = {
        {"own items: the chest expands into its rolls", 8, "", 0, -1},
        {"the bank position's items", 2, "", MONEY2, 20},
        {"neither: nothing", 6, "", 0, 0},
        {"unknown pack", 999, "No bank pack id = 999", 0, 0},
    };
    for (const Case& c : cases) {
        Give(MONEY2, 0);
        const std::string before = ItemsJson();
        auto response = Run(std::make_shared<BuyBankItemPackWithAdOperation>(c.packId));
        ASSERT_NE(response, nullptr) << c.name;
        EXPECT_EQ(response->Error.value_or(""), c.error) << c.name;
        if (c.added == 0) {
            EXPECT_EQ(ItemsJson(), before) << c.name;
            EXPECT_FALSE(response->Drop) << c.name;
            continue;
        }
        ASSERT_TRUE(response->Drop) << c.name;
        const ServerDrop& drop = response->Drop->front();
        EXPECT_EQ(drop.Action, "buy_bank_pack_advert");
        ASSERT_FALSE(drop.Items.empty()) << c.name;
        for (const ItemCount& item : drop.Items) {
            EXPECT_NE(item.ItemId, 50) << c.name << ": a chest never lands unopened";
            // Only presence is checked, because the amounts are rolled and MONEY2 is the one item
            // reset between cases.
            EXPECT_GT(LocalItems().GetCount(item.ItemId), 0) << c.name;
        }
        if (c.itemId) {
            EXPECT_DOUBLE_EQ(LocalItems().GetCount(c.itemId), c.added) << c.name;
        }
    }
}

} // namespace
} // namespace game::test
