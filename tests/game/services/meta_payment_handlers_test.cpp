/*
 * Sends the meta payment operations through the real provider of a loaded game and checks what
 * they leave in the local profile, where a record is kept under its product id. The fixture puts a
 * fake bank into the player, and its items supply the product and bank ids. Adding, finding and
 * deleting go through the provider, Stored reads the profile directly, and Bank->Buy exercises the
 * refusal of a second purchase while the first record is still there. Confirming is tested on the
 * payment objects themselves, without a stored record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/net/operations/OfferOperations.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/MobileServiceProvider.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserBankFake.h"

namespace game::test {
namespace {

using foundation::fields::Json;

class MetaPaymentHandlersTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        auto bank = std::make_unique<UserBankFake>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        Bank = bank.get();
        Player->SetBank(std::move(bank));
    }
    // A promise that is pending or rejected fails the test here and gives null. EXPECT is used
    // because an ASSERT macro cannot stand in a function that returns a value.
    std::shared_ptr<BaseApiResponse> Run(std::shared_ptr<AbstractOperation> operation) {
        auto promise = Game::ServiceProvider()->RequestAny(std::move(operation), true);
        EXPECT_TRUE(promise.IsResolved());
        return promise.IsResolved() ? std::static_pointer_cast<BaseApiResponse>(promise.Value()) : nullptr;
    }
    // Null has three possible causes: no payment map yet, no record for the product, or a record
    // whose Meta is null.
    std::shared_ptr<MetaPayment> Stored(const std::string& productId) {
        auto& payments = Real->Local().Data().MetaPayments;
        if (!payments) return nullptr;
        auto it = payments->find(productId);
        return it == payments->end() ? nullptr : it->second.Meta;
    }
    UserBankFake* Bank = nullptr;
};

TEST_F(MetaPaymentHandlersTest, EachKindIsWrittenAndReadBack) {
    Bank->items[101] = std::make_unique<UserBankItemFake>(101, "shop_product");
    Bank->items[105] = std::make_unique<UserBankItemFake>(105, "noads_product");
    Run(std::make_shared<AddMetaPaymentOperation>(std::make_shared<ShopMetaPayment>(Bank->items[101].get(), true)));
    Run(std::make_shared<AddMetaPaymentOperation>(
        std::make_shared<NoAdsMetaPayment>(Bank->items[105].get(), NoAdsMetaPayment::ConfirmListener())));
    // Ids without a payment object make a record too; its type is written as an empty string.
    Run(std::make_shared<AddMetaPaymentOperation>(MetaPaymentIds{"bare_product", 7}));
    EXPECT_EQ(Logged("add_pp").size(), 3u);
    const Json logged = Logged("add_pp")[0].value("data", Json());
    EXPECT_EQ(logged, Json::parse(R"({"product_id":"shop_product","bank_id":101})")) << "the wire carries the ids only";

    const Json stored = foundation::fields::ToJson(Real->Local().Data())["meta_payments"];
    EXPECT_EQ(stored["shop_product"], Json::parse(R"({"meta":{"type":"shop","product_id":"shop_product","bank_id":101,"screen":true}})"));
    EXPECT_EQ(stored["noads_product"]["meta"]["type"], "noads");
    EXPECT_EQ(stored["bare_product"]["meta"]["type"], "");

    BaseApiResponse back;
    Json profile = Json::object();
    profile["meta_payments"] = stored;
    // A number stands where the object belongs. The record must survive as an entry with a null
    // Meta, and the others must still be read.
    profile["meta_payments"]["broken"] = Json{{"meta", 5}};
    ASSERT_TRUE(foundation::fields::FromJson(profile, back)) << "one bad record never makes the profile unreadable";
    ASSERT_TRUE(back.MetaPayments);
    // The cast succeeds only if the stored type chose the derived class, not just the common base.
    auto* shop = dynamic_cast<ShopMetaPayment*>(back.MetaPayments->at("shop_product").Meta.get());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->NeedScreenReward());
    EXPECT_EQ(shop->BankId, 101);
    auto* noads = dynamic_cast<NoAdsMetaPayment*>(back.MetaPayments->at("noads_product").Meta.get());
    ASSERT_NE(noads, nullptr);
    EXPECT_FALSE(noads->Confirm) << "the listener is not stored";
    EXPECT_EQ(back.MetaPayments->at("broken").Meta, nullptr);

    auto found = std::static_pointer_cast<GetMetaPaymentResponse>(
        Game::ServiceProvider()->RequestAny(std::make_shared<GetMetaPaymentOperation>("noads_product"), true).Value());
    ASSERT_NE(found->Payment, nullptr);
    EXPECT_EQ(found->Payment->Type(), "noads");
    auto missing = std::static_pointer_cast<GetMetaPaymentResponse>(
        Game::ServiceProvider()->RequestAny(std::make_shared<GetMetaPaymentOperation>("nothing"), true).Value());
    EXPECT_EQ(missing->Payment, nullptr);
    EXPECT_FALSE(foundation::fields::ToJson(*missing).contains("data"));
}

TEST_F(MetaPaymentHandlersTest, ConfirmingFollowsTheKind) {
    const std::vector<ItemCount> drop = {ItemCount(2, 20)};
    struct Case {
        const char* name;
        std::shared_ptr<MetaPayment> payment;
        // Compared as a whole list, so the order of closing counts too.
        std::vector<std::string> closed;
        int flights;
    };
    int confirmed = 0;
    const Case cases[] = {
        {"shop", std::make_shared<ShopMetaPayment>(nullptr, true), {"BankWindow"}, 1},
        {"no-ads: both windows first",
         std::make_shared<NoAdsMetaPayment>(nullptr, [&](const std::vector<ItemCount>& items) {
             EXPECT_DOUBLE_EQ(Player->Items()->Get(2), 20) << "the listener runs after the items were added";
             confirmed += static_cast<int>(items.size());
         }),
         {"NoAdsWindow", "BankWindow"}, 1},
        {"unknown kind: items only", MetaPayment::FromJson(Json::parse(R"({"type":"gift","product_id":"g"})")), {}, 0},
    };
    // The unknown kind was parsed while the table was built, so its message is due before the loop
    // starts.
    EXPECT_TRUE(GameFixture::Logged("Payment type (gift) missing in meta payment"));
    for (const Case& c : cases) {
        ASSERT_NE(c.payment, nullptr) << c.name;
        // The fixture is shared by the cases: without this reset the second one would end with 40
        // items instead of 20.
        Player->Items()->Set(2, 0);
        Windows->closedWindows.clear();
        auto* hud = dynamic_cast<HudFake*>(&Game::HUD());
        ASSERT_NE(hud, nullptr);
        hud->flights = 0;
        auto done = c.payment->OnConfirm(drop);
        EXPECT_TRUE(done.IsResolved()) << c.name;
        EXPECT_DOUBLE_EQ(Player->Items()->Get(2), 20) << c.name;
        EXPECT_EQ(Windows->closedWindows, c.closed) << c.name;
        EXPECT_EQ(hud->flights, c.flights) << c.name;
    }
    // One listener in the table, called once with a drop of one entry, adds 1.
    EXPECT_EQ(confirmed, 1);
}

TEST_F(MetaPaymentHandlersTest, ASecondPurchaseOfAPendingProductIsRefused) {
    // Both items sell the same product, so the bank id tells which purchase the stored record
    // belongs to.
    Bank->items[101] = std::make_unique<UserBankItemFake>(101, "p");
    Bank->items[102] = std::make_unique<UserBankItemFake>(102, "p");
    Bank->Buy(Bank->items[101].get(), std::make_shared<ShopMetaPayment>(Bank->items[101].get(), true));
    Bank->Buy(Bank->items[102].get(), std::make_shared<ShopMetaPayment>(Bank->items[102].get(), false));
    ASSERT_NE(Stored("p"), nullptr);
    EXPECT_EQ(Stored("p")->BankId, 101) << "the first purchase keeps its record";
    EXPECT_TRUE(GameFixture::Logged("[Bank] FailedToBuy (Error)")) << "the second one is cancelled";

    Run(std::make_shared<DeleteMetaPaymentOperation>("p"));
    EXPECT_EQ(Stored("p"), nullptr);
    // Nothing is stored any more, yet Run still expects the deletion to resolve.
    Run(std::make_shared<DeleteMetaPaymentOperation>("p"));
    Bank->Buy(Bank->items[102].get(), std::make_shared<ShopMetaPayment>(Bank->items[102].get(), false));
    ASSERT_NE(Stored("p"), nullptr);
    EXPECT_EQ(Stored("p")->BankId, 102) << "once the first ended, the product can be bought again";

    Bank->Buy(nullptr, std::make_shared<ShopMetaPayment>(nullptr, false));
    EXPECT_TRUE(GameFixture::Logged("BankItem was null"));
}

TEST_F(MetaPaymentHandlersTest, TheClosingLookupListsOnlyLiveBankItemsThatClose) {
    auto closing = [&](std::int32_t offerId) {
        auto response = std::static_pointer_cast<GetClosingOfferMetaPaymentResponse>(
            Game::ServiceProvider()->RequestAny(std::make_shared<GetClosingOfferMetaPaymentOperation>(offerId), true).Value());
        return response->Products;
    };
    EXPECT_TRUE(closing(5).empty()) << "nothing stored";
    // The last argument lists the offers the item closes: 201 and 203 close offer 5, 202 closes
    // none.
    Bank->items[201] = std::make_unique<UserBankItemFake>(201, "closer", std::vector<std::int32_t>{5});
    Bank->items[202] = std::make_unique<UserBankItemFake>(202, "other");
    Bank->items[203] = std::make_unique<UserBankItemFake>(203, "gone", std::vector<std::int32_t>{5});
    for (std::int32_t id : {201, 202, 203})
        Run(std::make_shared<AddMetaPaymentOperation>(std::make_shared<ShopMetaPayment>(Bank->items[id].get(), false)));
    // The payment for 203 stays stored while its bank item goes, so the lookup has to consult the
    // bank as well as the records to leave "gone" out.
    Bank->items.erase(203);
    EXPECT_EQ(closing(5), (std::vector<std::string>{"closer"}));
    EXPECT_TRUE(closing(6).empty());
}

} // namespace
} // namespace game::test
