/*
 * Runs item operations through the local service provider and checks the answer, the local profile
 * and, for shop purchases, the player model. Give sets the amounts held, Run sends an operation
 * and returns its settled answer, and the tests then compare counts, timers and error texts. The
 * last two tests stand apart: one builds providers under different build settings to see which
 * handlers exist, the other checks the wording of count refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "game/core/BuildSettings.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserShop.h"
#include "engine/services/PrefsHeadless.h"
#include "game/services/AbstractOperationHandler.h"
#include "game/services/LocalServiceProvider.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

// Shop item 9 is paid with item 2 and grants item 1, so the purchase tests watch these two counts.
constexpr std::int32_t MONEY1 = 1;
constexpr std::int32_t MONEY2 = 2;

class ItemHandlersTest : public LocalGameFixture {
public:
    void SetUp() override { Load(); }

    // An unsettled promise fails the expectation and yields null, so callers check the pointer
    // before they use it. The cast is static: the operations passed here must answer with a
    // BaseApiResponse.
    std::shared_ptr<BaseApiResponse> Run(std::shared_ptr<AbstractOperation> operation) {
        auto promise = Game::ServiceProvider()->RequestAny(std::move(operation), true);
        EXPECT_TRUE(promise.IsResolved()) << "a local answer is settled when the call returns";
        return promise.IsResolved() ? std::static_pointer_cast<BaseApiResponse>(promise.Value()) : nullptr;
    }
    // A text of the entire item section, which lets a before-and-after comparison catch a change
    // to an item the test does not name.
    std::string ItemsJson() const { return foundation::fields::ToJson(LocalItems()).dump(); }
};

TEST_F(ItemHandlersTest, ItemBuyChecksPaysAndGrants) {
    const ShopItem* timed = Game::Static().Shop().Get(8, false);
    ASSERT_NE(timed, nullptr);
    ASSERT_GT(timed->Time, 0);
    // A record whose timer is negative is an ordinary priced one.
    ShopItem* negative = const_cast<ShopItem*>(Game::Static().Shop().Get(9, false));
    // One purchase with the amounts held before and after. A money1Added of -1 means that some of
    // item 1 must arrive but the amount is not fixed by the case.
    struct Case {
        const char* name;
        std::int32_t shopId;
        std::optional<std::int32_t> count;
        std::int32_t adPoint;
        double money2;       // held before
        std::int64_t time;   // the timer of shop item 9 for the case
        std::string error;   // empty: bought
        double money1Added;
        double money2After;
    };
    // Item 9 costs 1 of item 2 and grants 250 of item 1 for each count. Three of them with 5 held
    // leave 2 and add 750, while with 2 held they are refused. A count of 0 or -2 is refused
    // before it can turn into a free purchase or a negative price, and an absent count is
    // different from a count of 0.
    const Case cases[] = {
        {"unknown id", 999, std::nullopt, 0, 10, 0, "No shopItem id = 999", 0, 10},
        {"advert item without an ad point", 7, std::nullopt, 0, 10, 0, "Advert wasn't watched", 0, 10},
        {"advert item after an advert: free", 7, std::nullopt, 4, 10, 0, "", -1, 10},
        {"count times the price: too little", 9, 3, 0, 2, 0, "Not enough item 2", 0, 2},
        {"count times the price", 9, 3, 0, 5, 0, "", 750, 2},
        {"count 0", 9, 0, 0, 5, 0, "Wrong count. Need = 1, has = 0", 0, 5},
        {"negative count", 9, -2, 0, 5, 0, "Wrong count. Need = 1, has = -2", 0, 5},
        {"negative time still checks the price", 9, 1, 0, 0, -5, "Not enough item 2", 0, 0},
        {"negative time pays", 9, 1, 0, 3, -5, "", 250, 2},
    };
    for (const Case& c : cases) {
        // The timer belongs to the shared shop record, not to the case, so it is written for each
        // case and set back to 0 after the loop.
        negative->Time = c.time;
        Give(MONEY1, 0);
        Give(MONEY2, c.money2);
        // Taken after both Give calls, so it shows the state the purchase starts from.
        const std::string before = ItemsJson();
        AdOptions ad;
        ad.Adp_id = c.adPoint;
        // An ad point of 0 stands for no advert and sends a null pointer. The options live in the
        // loop body and outlast the call, which settles before it returns.
        auto response = Run(std::make_shared<ItemBuyOperation>(c.shopId, c.adPoint ? &ad : nullptr, c.count));
        ASSERT_NE(response, nullptr) << c.name;
        EXPECT_EQ(response->Error.value_or(""), c.error) << c.name;
        // A refusal must leave the whole item section alone, not just the two currencies checked
        // below.
        if (!c.error.empty()) {
            EXPECT_EQ(ItemsJson(), before) << c.name << ": nothing changed";
        }
        if (c.money1Added >= 0) {
            EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), c.money1Added) << c.name;
        } else {
            EXPECT_GT(LocalItems().GetCount(MONEY1), 0) << c.name;
        }
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), c.money2After) << c.name;
    }
    negative->Time = 0;
}

TEST_F(ItemHandlersTest, ATimedItemCostsNothingSetsItsTimerAndGrantsTheRolledDrop) {
    // With none of item 2 held, a purchase that charged it would be refused.
    Give(MONEY2, 0);
    auto response = Run(std::make_shared<ItemBuyOperation>(8, nullptr, std::nullopt, true));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->Error);
    EXPECT_EQ(Local().Bank->ShopTimers.at(8), GameTime::Now() + 14400);
    // The answer has to carry the new timer as well as the profile, since the player model is
    // updated from the answer.
    ASSERT_TRUE(response->User && response->User->Bank);
    EXPECT_EQ(response->User->Bank->ShopTimers.at(8), GameTime::Now() + 14400);
    ASSERT_TRUE(response->Drop);
    ASSERT_EQ(response->Drop->size(), 1u);
    const ServerDrop& drop = response->Drop->front();
    EXPECT_TRUE(drop.IsHidden);
    ASSERT_FALSE(drop.Items.empty());
    // The answer lists what was really rolled, so each listed item must also be present in the
    // local profile.
    for (const ItemCount& item : drop.Items) {
        EXPECT_NE(item.ItemId, 50) << "the chest is replaced by its rolls";
        EXPECT_GT(LocalItems().GetCount(item.ItemId), 0);
    }
}

TEST_F(ItemHandlersTest, AMapBoostStartsOnTheCurrentMapOnlyWhileAMapIsLoaded) {
    Give(MONEY2, 10);
    // The fixture may or may not have a map loaded; the purchase succeeds either way, and the
    // expected boost timer depends on this.
    const bool mapLoaded = Game::Instance()->CurrentMap.Value() != nullptr;
    auto response = Run(std::make_shared<ItemBuyOperation>(1));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->Error);
    const ServerMap& map = Local().Maps->Maps.at(1);
    if (mapLoaded) {
        ASSERT_TRUE(map.BoostTimers);
        EXPECT_FLOAT_EQ(map.BoostTimers->at(5), 60.0f);
    } else {
        // Accepts both a map without timers and one whose timers lack boost 5.
        EXPECT_FALSE(map.BoostTimers && map.BoostTimers->count(5));
    }
}

TEST_F(ItemHandlersTest, TheShopAppliesTheAnswerToThePlayerModel) {
    Give(MONEY1, 0);
    Give(MONEY2, 5);
    const ShopItem* shopItem = Game::Static().Shop().Get(9, false);
    // Two of item 9 take 2 of the 5 held and grant 2 * 250 = 500. The player model and the local
    // profile are separate stores, so both are read.
    auto bought = Player->Shop()->BuyItemWithParams(*shopItem, 2, true, false, false);
    ASSERT_TRUE(bought.IsResolved());
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 500);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY2), 3);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), 3);

    Give(MONEY2, 0);
    auto refused = Player->Shop()->BuyItem(*shopItem, true);
    EXPECT_TRUE(refused.IsRejected()) << "refused on the device, nothing sent";
    // Gives the expected rejection a handler.
    refused.Catch([](const std::exception_ptr&) {});
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 500);
}

TEST_F(ItemHandlersTest, ItemUseRefusesCountsThatWouldAddItems) {
    Give(MONEY2, 5);
    // Comparisons with NaN are false, so a test written as "more than is held" would let it
    // through; it has to be refused on its own account.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float count;
        bool used;
    };
    // The accepted count comes last because it lowers the 5 held to 3, while each refusal expects
    // the full 5. Taking away -3 would otherwise raise the amount to 8.
    for (const Case& c : {Case{6, false}, Case{0, false}, Case{-3, false}, Case{nan, false}, Case{2, true}}) {
        auto response = Run(std::make_shared<ItemUseOperation>(MONEY2, c.count));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->Error.value_or(""), c.used ? "" : "Not enough item 2") << c.count;
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), c.used ? 3 : 5) << c.count;
    }
}

TEST_F(ItemHandlersTest, AServerDropAnswersWithTheRolledItemsTheProfileGot) {
    ServerDrop drop;
    drop.Action = "gift";
    // A chest, item 50, next to a plain amount of item 1. The chest is rolled when the drop is
    // applied and must not appear in the answer.
    drop.Items = {ItemCount(50, 1), ItemCount(MONEY1, 7)};
    Give(MONEY1, 0);
    auto response = Run(std::make_shared<AddServerDropOperation>(drop));
    ASSERT_NE(response, nullptr);
    ASSERT_TRUE(response->Drop);
    ASSERT_EQ(response->Drop->size(), 1u);
    const ServerDrop& answered = response->Drop->front();
    EXPECT_EQ(answered.Action, "gift");
    // The chest may itself roll item 1, so the expected amount is summed from the answer instead
    // of being fixed at 7.
    double money1 = 0;
    for (const ItemCount& item : answered.Items) {
        EXPECT_NE(item.ItemId, 50);
        if (item.ItemId == MONEY1) money1 += item.Count;
    }
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), money1);
}

TEST_F(ItemHandlersTest, BankBookkeepingCountsEveryPaymentButEachOfferOnce) {
    auto offer = foundation::fields::Json{{"Id", 101}, {"WeighUsd", 5}};
    Run(std::make_shared<BankItemBuyOperation>(offer));
    EXPECT_EQ(Local().Bank->PayCount, 1);
    EXPECT_EQ(Local().Bank->BuyWeight, 5);
    EXPECT_EQ(Local().Bank->BuyWeightSum, 5);
    // The same offer paid again: the payment count and the weight sum grow, from 1 to 2 and from 5
    // to 10, but the offer's id stays listed once.
    auto response = Run(std::make_shared<BankItemBuyOperation>(offer));
    EXPECT_EQ(Local().Bank->PayCount, 2);
    EXPECT_EQ(Local().Bank->BuyWeightSum, 10);
    EXPECT_EQ(Local().Bank->BoughtBankPos, std::vector<std::int32_t>{101});
    ASSERT_TRUE(response && response->User && response->User->Bank);
    EXPECT_EQ(response->User->Bank->PayCount, 2);
}

TEST(TestGrantHandlers, AreRegisteredOnlyInTestOrEditorBuilds) {
    // Both build settings are global and are put back after the loop.
    const ServerTypeEnum server = BuildSettings::ServerType();
    const GameTypeEnum game = BuildSettings::GameType();
    struct Case {
        ServerTypeEnum server;
        GameTypeEnum game;
        bool registered;
    };
    // Release with Game is the one pair here without the test grants; either a test server or an
    // editor build is enough to have them.
    for (const Case& c : {Case{ServerTypeEnum::Release, GameTypeEnum::Game, false},
                          Case{ServerTypeEnum::Test, GameTypeEnum::Game, true},
                          Case{ServerTypeEnum::Release, GameTypeEnum::Editor, true}}) {
        BuildSettings::SetServerType(c.server);
        BuildSettings::SetGameType(c.game);
        ::test::TempDir dir;
        engine::FilesDef def;
        def.persistentDataPath = dir.Path();
        ::test::FilesFake files(def);
        engine::PrefsHeadless prefs;
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.serverLog = [](const std::string&, const std::string&) {};
        // Built after the build settings are switched, and after the files and preferences it
        // points to, so it is destroyed before them.
        LocalServiceProvider provider(stores);
        EXPECT_EQ(provider.GetHandler(AddMoneyTestOperation()) != nullptr, c.registered);
        EXPECT_EQ(provider.GetHandler(AddItemsTestOperation(MONEY1, 5, false)) != nullptr, c.registered);
        // An ordinary operation keeps its handler in every build, which shows that a missing grant
        // handler is no sign of a provider without handlers.
        EXPECT_NE(provider.GetHandler(ItemBuyOperation(1)), nullptr);
    }
    BuildSettings::SetServerType(server);
    BuildSettings::SetGameType(game);
}

} // namespace
} // namespace game::test

TEST(ErrorCodes, CountRefusalsWriteWholeAmountsWithoutADecimalPart) {
    const struct {
        double need, has;
        const char* text;
    } cases[] = {
        {3, 1, "Wrong count. Need = 3, has = 1"},
        {1, -2, "Wrong count. Need = 1, has = -2"},
        {2.5, 0.25, "Wrong count. Need = 2.5, has = 0.25"},
        {1, static_cast<double>(0.1f), "Wrong count. Need = 1, has = 0.1"},
    };
    // The last case is a float widened to double, about 0.100000001490116; its text must still
    // read 0.1.
    for (const auto& c : cases) EXPECT_EQ(game::ErrorCodes::COUNT(c.need, c.has), c.text);
}
