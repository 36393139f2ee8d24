/*
 * Checks when the HUD's buttons show, hide and raise their badges. Some buttons refresh about once
 * a second, so their tests change the player and wait a little longer than that. Others react to
 * item or offer updates, and their tests check at once with no wait. The buttons are found under
 * the loaded HUD content, and player state is written directly.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/data/items/Item.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/shell/HudButtons.h"
#include "game/hud/shell/HudContent.h"
#include "game/net/records/ServerUser.h"
#include "game/net/records/ServerUserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/core/time/GameTime.h"
#include "game/hud/HudFixture.h"

namespace game::test {
namespace {

class HudButtons : public HudFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadHud()); }
    // The true argument includes inactive children. Without it a hidden button would not be found,
    // and the checks that a button is hidden would have no object to read.
    template <class T>
    T& Button() const {
        T* button = Content().GetGameObject().GetComponentInChildren<T>(true);
        EXPECT_NE(button, nullptr);
        return *button;
    }
    static bool Shown(const engine::Component& c) { return c.GetGameObject().ActiveSelf(); }
    // An unset badge handle counts as not shown.
    static bool Shown(const engine::Handle<engine::GameObject>& badge) { return badge.Get() && badge.Get()->ActiveSelf(); }
    void Level(int number) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(number)); }
};

TEST_F(HudButtons, TheShopAndUpgradesButtonsFollowTheTutorialSteps) {
    struct Case {
        int step;
        bool shop, upgrades, hand;
    };
    // Step 0 comes after step 3, so both buttons must also disappear again and the hand return. It
    // behaves like step 1.
    for (const Case& c : {Case{1, false, false, true}, Case{2, true, true, true}, Case{3, true, true, false},
                          Case{0, false, false, true}}) {
        Player->Settings()->SetTutorStep(c.step);
        // The wait is longer than the one-second refresh, so at least one refresh sees the new
        // step.
        Seconds(1.1);
        EXPECT_EQ(Shown(Button<ShopButton>()), c.shop) << "step " << c.step;
        EXPECT_EQ(Shown(Button<UpgradesButton>()), c.upgrades) << "step " << c.step;
        EXPECT_EQ(Shown(Button<UpgradesButton>()._tutorHand), c.hand) << "step " << c.step;
    }
}

TEST_F(HudButtons, TheDailyQuestsButtonShowsFromTheQuestLevelWithinASecond) {
    const int level = Game::Settings()->DailyQuestLevel;
    // The test also needs the level below this one, and levels start at 1.
    ASSERT_GT(level, 1);
    Level(level - 1);
    Seconds(1.1);
    EXPECT_FALSE(Shown(Button<DailyQuestsButton>()));
    Level(level);
    Seconds(1.05);
    EXPECT_TRUE(Shown(Button<DailyQuestsButton>()));
}

TEST_F(HudButtons, TheOneTimeOfferButtonGoesOnceItsPackIsBought) {
    const game::Settings& settings = *Game::Settings();
    Level(settings.OneTimeOfferLevel);
    Seconds(1.1);
    ASSERT_TRUE(Shown(Button<OneTimeOfferButton>())) << "the pack exists and is not bought";
    UserBankPackItem* pack = Player->BankPacks()->GetById(settings.OneTimeOfferId);
    ASSERT_NE(pack, nullptr);
    ServerUserBank bought;
    // The purchase is played by handing the bank a server record that lists the pack's position,
    // so no payment runs.
    bought.BoughtBankPos = {pack->BankPos};
    Player->Bank()->Update(&bought, false);
    // Makes sure the bank took the record in, so that a button still on show would be the button's
    // own doing.
    ASSERT_TRUE(Player->Bank()->IsPositionBought(pack->BankPos));
    Seconds(1.1);
    EXPECT_FALSE(Shown(Button<OneTimeOfferButton>()));
}

TEST_F(HudButtons, GainingTheItemsForAnUpgradeTurnsTheAlarmOnAtOnce) {
    UpgradesButton& button = Button<UpgradesButton>();
    // Give sets the amount and does not add to it, so 0 empties the item. All items are covered
    // because an upgrade may cost any of them.
    for (const auto& [id, item] : Game::Static().Items().All()) Give(id, 0);
    EXPECT_FALSE(Shown(button._alarm));
    for (const auto& [id, item] : Game::Static().Items().All()) Give(id, 1e9);
    // No frame has run since the items were given, so the alarm must follow the item change
    // itself.
    EXPECT_TRUE(Shown(button._alarm));
}

TEST_F(HudButtons, TheOfferButtonsDropTheirOffersHandlersWithTheButtons) {
    UserOffers& offers = *Player->Offers();
    // Other listeners may be counted here too, so the test compares the difference and not an
    // absolute number.
    const std::size_t withButtons = offers.UpdatedListenerCount();
    ChooseOfferButton& choose = Button<ChooseOfferButton>();
    NoAdsButton& noAds = Button<NoAdsButton>();
    offers.InvokeUpdate();
    EXPECT_FALSE(Shown(choose)) << "no choose offer";
    EXPECT_FALSE(Shown(noAds)) << "no no-ads offer";
    // Immediate destruction lets the handlers be counted on the next lines without running a
    // frame.
    Engine.DestroyImmediate(choose.GetGameObject());
    Engine.DestroyImmediate(noAds.GetGameObject());
    EXPECT_EQ(offers.UpdatedListenerCount(), withButtons - 2);
    offers.InvokeUpdate();  // reaches no destroyed button
}

TEST_F(HudButtons, AnExpiredChooseOfferHidesItsButtonButANoAdsOfferKeepsIt) {
    using foundation::fields::Json;
    // Builds an offer as the server would send it, with its end given in seconds from now.
    auto record = [](const char* type, double seconds) {
        return Json{{"type", type}, {"tm", static_cast<double>(GameTime::Now()) + seconds}};
    };
    IdMap<Json> block;
    block.insert_or_assign(3, record("choose", 600));
    block.insert_or_assign(7, record("noads", 600));
    Player->Offers()->Update(&block);
    ChooseOfferButton& choose = Button<ChooseOfferButton>();
    NoAdsButton& noAds = Button<NoAdsButton>();
    ASSERT_NE(choose.Offer(), nullptr);
    EXPECT_TRUE(Shown(choose));
    EXPECT_TRUE(Shown(noAds));
    Seconds(1.1);
    EXPECT_EQ(choose._timer.Get()->GetText(), choose.Offer()->TimeLeftString());
    // 700 seconds pass the end of both offers, which were set to 600, so the different outcomes
    // come from the kind of offer alone.
    Advance(700 * 1000);
    Player->Offers()->InvokeUpdate();
    EXPECT_FALSE(Shown(choose)) << "its time ran out";
    EXPECT_TRUE(Shown(noAds)) << "kept while the player has it, run out or not";
}

} // namespace
} // namespace game::test
