/*
 * Checks the bank packs built from the static rows: their prices and contents, the rules that
 * decide whether one may be offered, the one-second alarm, and how they follow a replaced bank.
 * SetUp loads a local game, gives the player a UserBankFake and keeps borrowed pointers to it and
 * to the packs. Some tests edit a static row and then build a UserBankPacks of their own, because
 * the fixture's packs exist before the edit. Time-dependent results need OneSecond to let the
 * timer run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/time/GameTime.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserBankFake.h"

namespace game::test {
namespace {

class UserBankPacksTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        auto bank = std::make_unique<UserBankFake>();
        // The pointer is taken before the move, after which the player owns the bank. It is good
        // until the next SetBank, so the test that replaces the bank does not use it.
        Bank = bank.get();
        Player->SetBank(std::move(bank));
        Packs = Player->BankPacks();
        ASSERT_NE(Packs, nullptr);
    }
    void SetLevel(std::int32_t level) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level, false)); }
    // Lifts the const from a row of the shared static table, so a test can change it in place; do
    // so before building the packs that should see it.
    StaticBankPack& Row(std::int32_t id) { return const_cast<StaticBankPack&>(*Game::Static().BankPacks().Get(id, false)); }
    /// Enough frames for the one-second timer to run.
    void OneSecond() { Frames(static_cast<int>(1.0 / Dt) + 2); }

    UserBankFake* Bank = nullptr;
    UserBankPacks* Packs = nullptr;
};

TEST_F(UserBankPacksTest, PacksAreBuiltFromTheStaticRows) {
    ASSERT_TRUE(Packs->Inited());
    ASSERT_EQ(Packs->All().size(), Game::Static().BankPacks().Size());
    const UserBankPackItem* advert = Packs->GetById(8);
    ASSERT_NE(advert, nullptr);
    EXPECT_TRUE(advert->IsAd());
    EXPECT_EQ(advert->AdvertId, 4);
    ASSERT_EQ(advert->Items().size(), 1u);
    EXPECT_EQ(advert->Items()[0].ItemId, 50);

    // A pack paid for through the shop: price and contents come from the shop item, so a missing
    // one leaves it without a price, as shown at the end of this test.
    const UserBankPackItem* shop = Packs->GetById(6);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->Price);
    EXPECT_EQ(shop->Price->ItemId, 2);
    EXPECT_FLOAT_EQ(shop->Price->Count, 4);
    ASSERT_EQ(shop->Items().size(), 1u) << "no own items: the shop item's";
    EXPECT_EQ(shop->Items()[0].ItemId, 40);
    EXPECT_EQ(shop->BankItem(), nullptr) << "a shop-paid pack has no bank item";

    const UserBankPackItem* upgrade = Packs->GetById(9);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FALSE(upgrade->Upgrades.empty());
    EXPECT_EQ(Packs->GetById(2)->BankPos, 101);
    EXPECT_EQ(Packs->GetById(2)->StartWeight, -1) << "no weight bounds";
    EXPECT_EQ(Packs->GetById(999), nullptr);

    // Points the row at a shop item that does not exist. The pack is still built, with the problem
    // logged and the price unset.
    Row(6).ShopPos = 999;
    UserBankPacks missing;
    EXPECT_TRUE(GameFixture::Logged("No shop item 999"));
    EXPECT_FALSE(missing.GetById(6)->Price);
}

TEST_F(UserBankPacksTest, LevelWeightAndBoughtPositionRules) {
    UserBankPackItem pack;
    // A bound of 0 means no bound for levels, and the bounds themselves are included: 5 to 5
    // admits level 5.
    struct LevelCase {
        std::int32_t start, end, level;
        bool valid;
    };
    for (const LevelCase& c : {LevelCase{0, 0, 5, true}, LevelCase{6, 0, 5, false}, LevelCase{0, 4, 5, false},
                               LevelCase{5, 5, 5, true}}) {
        pack.StartLevel = c.start;
        pack.EndLevel = c.end;
        EXPECT_EQ(pack.IsValidLevel(c.level), c.valid) << c.start << ".." << c.end << " at " << c.level;
    }
    // For weights -1 means no bound and 0 is a real one, unlike the levels above.
    struct WeightCase {
        std::int32_t start, end, weight;
        bool valid;
    };
    for (const WeightCase& c : {WeightCase{-1, -1, 0, true}, WeightCase{1, -1, 0, false}, WeightCase{-1, 2, 3, false},
                                WeightCase{0, 0, 0, true}}) {
        pack.StartWeight = c.start;
        pack.EndWeight = c.end;
        EXPECT_EQ(pack.IsValidWeight(c.weight), c.valid) << c.start << ".." << c.end << " at " << c.weight;
    }
    ServerUserBank bought;
    bought.BoughtBankPos = {301};
    Bank->Update(&bought, false);
    pack.PosMustNotBeBought = {301};
    EXPECT_FALSE(pack.IsValidByBoughtPositions());
    // Emptied so that the next results depend on the other list alone. There every position is
    // required: 301 without 302 is not enough.
    pack.PosMustNotBeBought = {};
    pack.PosMustBeBought = {301, 302};
    EXPECT_FALSE(pack.IsValidByBoughtPositions());
    pack.PosMustBeBought = {301};
    EXPECT_TRUE(pack.IsValidByBoughtPositions());
}

TEST_F(UserBankPacksTest, TheKillOfferWaitsForItsPauseAndItsWindows) {
    const Settings& settings = *Game::Static().Settings();
    ASSERT_FALSE(settings.KillOfferIds.empty());
    // The id and its bounds come from the static data, so the test avoids fixed numbers and skips
    // a lower-bound check where nothing lies below.
    const std::int32_t id = settings.KillOfferIds.front().Id;
    const UserBankPackItem* pack = Packs->GetById(id);
    ASSERT_NE(pack, nullptr);
    // A start of 0 or -1 stands for no bound and is not itself a usable value, hence the floor of
    // 1 here and of 0 for the weight.
    SetLevel(std::max(pack->StartLevel, 1));
    Bank->weight = std::max(pack->StartWeight, 0);

    // Leaves 10 seconds of the pause to go. The second time set below is exactly at its end, which
    // already allows the offer.
    Player->Settings()->SetLastKillOfferTime(GameTime::Now() - settings.KillOfferPause + 10);
    EXPECT_EQ(Packs->GetKillOffer(), nullptr) << "inside the pause";
    Player->Settings()->SetLastKillOfferTime(GameTime::Now() - settings.KillOfferPause);
    EXPECT_EQ(Packs->GetKillOffer(), pack);
    if (pack->StartWeight > 0) {
        Bank->weight = pack->StartWeight - 1;
        EXPECT_EQ(Packs->GetKillOffer(), nullptr) << "below its weight";
        // Restored so that the level alone can refuse the offer in the next check.
        Bank->weight = pack->StartWeight;
    }
    if (pack->StartLevel > 1) {
        SetLevel(pack->StartLevel - 1);
        EXPECT_EQ(Packs->GetKillOffer(), nullptr) << "below its level";
    }
}

TEST_F(UserBankPacksTest, TheAlarmFollowsTheFreeTimedPackWithinASecond) {
    Row(6).ShopPos = 8;  // the timed free chest
    UserBankPacks packs;
    // The alarm starts as false even though the chest is ready; the timer's first run raises it.
    EXPECT_FALSE(packs.NeedDNAAlarm.Value());
    OneSecond();
    EXPECT_TRUE(packs.NeedDNAAlarm.Value()) << "free and ready";

    ServerUserBank timers;
    // Far enough ahead that the one second waited below cannot run it out.
    timers.ShopTimers[8] = GameTime::Now() + 100;
    Bank->Update(&timers, false);
    OneSecond();
    EXPECT_FALSE(packs.NeedDNAAlarm.Value()) << "its timer runs";

    packs.Free();
    EXPECT_TRUE(packs.All().empty());
    // Set by hand against the last result: a timer still running would put it back to false.
    packs.NeedDNAAlarm.SetValue(true);
    OneSecond();
    EXPECT_TRUE(packs.NeedDNAAlarm.Value()) << "no timer runs after Free";
}

TEST_F(UserBankPacksTest, ThePlayerModelFreesItsPacksAndPacksAreNotBoughtHere) {
    auto bought = Packs->BuyBankPack(*Packs->GetById(8), nullptr);
    EXPECT_TRUE(bought.IsRejected()) << "settled at once";
    bought.Catch([](const std::exception_ptr&) {});
    Player->Free(true);  // what a reload does to the old model
    EXPECT_TRUE(Packs->All().empty());
    // Set by hand again, so that a timer which survived Free would show itself by changing it.
    Packs->NeedDNAAlarm.SetValue(true);
    OneSecond();
    EXPECT_TRUE(Packs->NeedDNAAlarm.Value()) << "its timer is gone";
}

TEST_F(UserBankPacksTest, PacksFollowTheBankThatReplacesTheOldOne) {
    const UserBankPackItem* pack = nullptr;
    // There is no break, so the last pack that fits is the one used.
    for (const auto& p : Packs->All())
        if (p->BankPos != 0 && p->Type != UserBankPackItemType::TYPE_PACK) pack = p.get();
    ASSERT_NE(pack, nullptr);
    const std::int32_t pos = pack->BankPos;
    // A copy, taken before the bank changes, to compare with the contents at the end.
    const auto shown = pack->Items();

    // Each bank is made while the one before is alive, so no address is reused.
    auto MakeBank = [pos](bool withPosition, const UserBankItem*& item) {
        auto bank = std::make_unique<UserBankFake>();
        // Stays null when the bank is made without the position; otherwise it is set to the item
        // the bank owns.
        item = nullptr;
        if (withPosition) {
            auto made = std::make_unique<UserBankItemFake>(pos, "product_" + std::to_string(pos), std::vector<std::int32_t>{},
                                                           std::vector<ItemCount>{ItemCount(50, 3)});
            item = made.get();
            bank->items.emplace(pos, std::move(made));
        }
        return bank;
    };
    const UserBankItem* first = nullptr;
    Player->SetBank(MakeBank(true, first));
    EXPECT_EQ(pack->BankItem(), first) << "the fixture's bank is gone";
    const UserBankItem* second = nullptr;
    Player->SetBank(MakeBank(true, second));
    EXPECT_EQ(pack->BankItem(), second);
    // The main item now comes from the new bank's entry, made above with item 50.
    ASSERT_TRUE(pack->MainItemCount());
    EXPECT_EQ(pack->MainItemCount()->ItemId, 50);

    const UserBankItem* none = nullptr;
    Player->SetBank(MakeBank(false, none));
    EXPECT_EQ(pack->BankItem(), nullptr) << "the new bank has no such position";
    ASSERT_EQ(pack->Items().size(), shown.size()) << "the contents stay as built";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(pack->Items()[i].ItemId, shown[i].ItemId);
        EXPECT_FLOAT_EQ(pack->Items()[i].Count, shown[i].Count);
    }
}

} // namespace
} // namespace game::test
