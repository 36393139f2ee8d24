/*
 * Tests the three kinds of offer window: the kill offer with its leave alert, the choose offer
 * with its card slots, and the one-time pack. Each is opened through the window stack, given a few
 * frames, then read or clicked through its own controls. The promise from the opener shows whether
 * an offer is really over, and the log shows whether a purchase was made. The kill offer also
 * needs a map with an upgrade market, which most of its tests place before they open it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/BasePrefabs.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/hud/HudFixture.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserSettings.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/offers/OfferWindows.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/player/UserMaps.h"
#include "game/world/buildings/WindowBuildings.h"

namespace game::test {
namespace {

// Holds the helpers for the kill offer: a map to read from, the pack to sell and the promise of
// the latest opening.
class OfferWindows : public HudFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadHud()); }
    // The current map is held without ownership, so the game has to let go of it before the
    // objects behind it go away.
    void TearDown() override {
        if (Game::Instance()) Game::Instance()->CurrentMap.SetValue(nullptr);
    }
    /// A map holding the upgrade market the kill offer reads its level from.
    void PlaceMarket() {
        // The order matters: the market is initialised with the player's own record and its map,
        // then added to the map, and only then does the map become current. The window can thus
        // find a complete market.
        engine::GameObject& root = Engine.CreateObject("Map_1");
        Map& map = root.AddComponent<Map>();
        engine::GameObject& object = Engine.CreateObject(KillOfferWindow::UPGRADE_MARKET_ID, &root);
        auto& market = object.AddComponent<MapObjectUpgradeMarket>();
        const Entity* entity = Game::Static().Entities().Get(KillOfferWindow::UPGRADE_MARKET_ID);
        ASSERT_NE(entity, nullptr);
        IUserMapObject* record = Player->Maps()->Main()->GetByEntity(entity);
        ASSERT_NE(record, nullptr);
        market.Init(record, &map);
        map.AddMapObject(&market);
        // The empty deleter keeps the shared pointer from deleting the map, which is a component
        // owned by its engine object. A normal deleter would free it a second time.
        Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
    }
    // Returns the bank's own pack, not a copy, so the tests compare the windows with live data.
    UserBankPackItem& Pack(std::int32_t id) const {
        UserBankPackItem* pack = Player->BankPacks()->GetById(id);
        EXPECT_NE(pack, nullptr) << id;
        return *pack;
    }
    KillOfferWindow* OpenKillOffer() {
        std::optional<foundation::Promise<void>> closed = Stack->OpenKillOfferWindow(Pack(KILL_PACK));
        EXPECT_TRUE(closed.has_value());
        // Kept in the fixture so that a test can later ask whether the offer has ended. Each
        // opening replaces the promise of the one before.
        KillOfferClosed = closed;
        Frames(2);
        return Stack->GetOpenWindow<KillOfferWindow>();
    }
    KillOfferAlertWindow* Alert() const { return Stack->GetOpenWindow<KillOfferAlertWindow>(); }
    bool KillOfferOpen() const { return Stack->GetOpenWindow<KillOfferWindow>() != nullptr; }

    static constexpr std::int32_t KILL_PACK = 11;
    std::optional<foundation::Promise<void>> KillOfferClosed;
};

// The time is stored before the market is looked up, so it is recorded even when the rest of the
// window cannot be filled. The title is set by then as well, but the item list is not.
TEST_F(OfferWindows, TheKillOfferRecordsItsTimeEvenWithoutAMarket) {
    Advance(5000);
    KillOfferWindow* window = OpenKillOffer();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Player->Settings()->LastKillOfferTime(), GameTime::Now());
    EXPECT_EQ(window->_title.Get()->GetText(), Pack(KILL_PACK).Name());
    EXPECT_EQ(window->_btnBuy.Get()->Text(), "") << "no market: the window stops before its price";
    EXPECT_TRUE(window->ItemViews().empty());
}

TEST_F(OfferWindows, TheKillOfferRecordsItsTimeAndListsThePack) {
    ASSERT_NO_FATAL_FAILURE(PlaceMarket());
    Advance(5000);
    // Read before the opening, so the recorded value must be the time at which the offer was
    // shown.
    const std::int64_t now = GameTime::Now();
    KillOfferWindow* window = OpenKillOffer();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Player->Settings()->LastKillOfferTime(), now);
    EXPECT_EQ(window->_title.Get()->GetText(), Pack(KILL_PACK).Name());
    ASSERT_NE(Pack(KILL_PACK).BankItem(), nullptr);
    EXPECT_EQ(window->_btnBuy.Get()->Text(), Pack(KILL_PACK).BankItem()->Label());
    EXPECT_EQ(window->ItemViews().size(), Pack(KILL_PACK).Items().size());
    EXPECT_FALSE(window->IconName().empty()) << "the picture of the market's level";
}

// Both ways out, the close button and the back key, lead to the alert, and the offer stays open
// behind it until the player answers. Only "yes" settles the offer's promise.
TEST_F(OfferWindows, LeavingTheKillOfferAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(PlaceMarket());
    KillOfferWindow* window = OpenKillOffer();
    ASSERT_NE(window, nullptr);

    // "No" keeps the offer.
    window->_btnClose.Get()->onClick().Invoke();
    Frames(2);
    KillOfferAlertWindow* alert = Alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(KillOfferOpen());
    alert->_noBtn.Get()->onClick().Invoke();
    Seconds(1);
    EXPECT_EQ(Alert(), nullptr);
    ASSERT_TRUE(KillOfferOpen());
    EXPECT_TRUE(KillOfferClosed->IsPending());

    // The back key asks too; "yes" closes both.
    window->Back();
    Frames(2);
    alert = Alert();
    ASSERT_NE(alert, nullptr);
    alert->_yesBtn.Get()->onClick().Invoke();
    Seconds(1);
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_FALSE(KillOfferOpen());
    EXPECT_FALSE(KillOfferClosed->IsPending());
}

// The alert is for a player who walks away. Buying and closing all screens must both end the offer
// without it, or the question would stay on screen after the sale or a reload.
TEST_F(OfferWindows, ABoughtOrClosedAllKillOfferClosesWithoutTheAlert) {
    ASSERT_NO_FATAL_FAILURE(PlaceMarket());
    KillOfferWindow* window = OpenKillOffer();
    ASSERT_NE(window, nullptr);
    // The log may already hold purchases, so the test compares the growth by one and not the
    // total.
    const std::size_t before = Logged("add_pp").size();
    window->_btnBuy.Get()->onClick().Invoke();
    // Read straight after the click, as the window closes itself after a purchase and must not be
    // touched once the second has passed.
    const bool bought = window->WasBought();
    Seconds(1);
    EXPECT_TRUE(bought);
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_FALSE(KillOfferOpen());
    EXPECT_EQ(Logged("add_pp").size(), before + 1);

    // A close-all (a reload, a window that closes the others) is not the player leaving.
    ASSERT_NE(OpenKillOffer(), nullptr);
    Stack->CloseAllScreens();
    Seconds(1);
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_FALSE(KillOfferOpen());
    EXPECT_FALSE(KillOfferClosed->IsPending());
}

// Three slots are filled by position in the offer's list. Two cards leave the third slot hidden,
// and a fourth card is dropped.
TEST_F(OfferWindows, TheChooseOfferFillsItsSlotsWithTheCardsItCanSell) {
    const std::int32_t known = 101, unknown = 9999;
    struct Case {
        const char* name;
        std::vector<std::int32_t> cards;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"fewer cards than slots", {known, known}, {true, true, false}},
        {"more cards than slots", {known, known, known, known}, {true, true, true}},
        {"a card the bank does not sell", {known, unknown, known}, {true, false, true}},
    };
    for (const Case& c : cases) {
        UserOfferChoose offer(7);
        // The offer ends an hour from now, so it is still running when its window opens.
        offer.TimeEnd = static_cast<double>(GameTime::Now() + 3600);
        ServerOfferChoose data;
        data.BankPosition = known;
        for (std::int32_t pos : c.cards) data.Offers.push_back(ServerOfferChooseTotem{pos, {}});
        offer.Data = data;
        std::optional<foundation::Promise<void>> closed = Stack->OpenChooseOfferWindow(offer);
        ASSERT_TRUE(closed.has_value()) << c.name;
        Frames(2);
        auto* window = Stack->GetOpenWindow<ChooseOfferWindow>();
        ASSERT_NE(window, nullptr) << c.name;
        // A fatal check, because the loop below indexes the slots by the expected list and would
        // run past the end if there were fewer.
        ASSERT_EQ(window->_totems.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(window->_totems[i].Get()->GetGameObject().ActiveSelf(), c.shown[i]) << c.name << " slot " << i;
        window->Close();
        Seconds(1);
    }
}

TEST_F(OfferWindows, AChooseOfferWithoutALimitShowsAnEmptyCount) {
    UserOfferChoose offer(7);
    offer.TimeEnd = static_cast<double>(GameTime::Now() + 3600);
    offer.Data = ServerOfferChoose{};
    ASSERT_TRUE(Stack->OpenChooseOfferWindow(offer).has_value());
    Frames(2);
    auto* window = Stack->GetOpenWindow<ChooseOfferWindow>();
    ASSERT_NE(window, nullptr);
    // Uses the colour of the loaded prefabs, or a fixed one when there are none, so that the
    // expected markup is built as a whole and compared with the label.
    const foundation::Color good = Game::FindBasePrefabs() ? Game::FindBasePrefabs()->TextGoodColor : foundation::Color{0, 1, 0, 1};
    EXPECT_EQ(window->_availableCount.Get()->GetText(),
              Game::Localize("available_count_left", {TextFormatting::GetColoredText("", good)}));
    EXPECT_EQ(window->_time.Get()->GetText(), offer.TimeLeftString());
}

// A purchase both adds one entry to the log and closes the window, and its promise is settled
// without any further click.
TEST_F(OfferWindows, TheOneTimeOfferListsItsPackAndBuysIt) {
    UserBankPackItem& pack = Pack(1);
    std::optional<foundation::Promise<void>> closed = Stack->OpenOneTimeOfferWindow(pack);
    ASSERT_TRUE(closed.has_value());
    Frames(2);
    auto* window = Stack->GetOpenWindow<OneTimeOfferWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_title.Get()->GetText(), pack.Name());
    EXPECT_EQ(window->ItemViews().size(), pack.Items().size());
    const std::size_t before = Logged("add_pp").size();
    window->_btnBuy.Get()->onClick().Invoke();
    Seconds(1);
    EXPECT_EQ(Logged("add_pp").size(), before + 1);
    EXPECT_FALSE(closed->IsPending());
}

} // namespace
} // namespace game::test
