/*
 * Drives the bank window inside a loaded HUD scene and checks what it shows for a given player
 * state. A test sets the level, pack fields, purchase record or running event first, then opens
 * the window and reads its sections, rows and tabs. Where a test needs the window again in another
 * state, it closes it and lets a second pass, so that the next opening builds a new one. Packs and
 * the bank record are the player's live objects, so an edit made through the fixture reaches the
 * next window directly. The last test needs no HUD: it runs the buy button helper on a bare engine
 * with a fake bank position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/items/Item.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
#include "game/net/records/ServerUserBank.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/HudFixture.h"
#include "game/player/EventsController.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserUpgrades.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/bank/BankWindow.h"
#include "game/windows/upgrades/UpgradeViews.h"
#include "support/game/UserBankFake.h"

namespace game::test {
namespace {

class BankWindowTest : public HudFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside LoadHud only returns from LoadHud. The wrapper stops SetUp as
        // well, so the lines below don't run on a half-loaded HUD.
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        // The player's own bank: the packs keep the positions they found in it.
        Bank = Player->Bank();
        ASSERT_NE(Bank, nullptr);
        // Level 1 hides the packs that start later. Tests that need those packs raise the level
        // before they open the window.
        SetLevel(1);
    }
    void SetLevel(int level) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level)); }
    // Gives the live pack, so a changed Group, Sort or Bookmark is what the next window reads. The
    // id must exist: the check prints a wrong one but is not fatal, as a fatal assertion can't be
    // used in a function that returns a value.
    UserBankPackItem& Pack(std::int32_t id) const {
        UserBankPackItem* pack = Player->BankPacks()->GetById(id);
        EXPECT_NE(pack, nullptr) << id;
        return *pack;
    }
    // The two frames let the new window run before it is read. The null check here does not stop
    // the test, so callers assert on the result themselves.
    BankWindow* Open() {
        BankWindow* window = BankWindow::Of();
        EXPECT_NE(window, nullptr);
        Frames(2);
        return window;
    }
    // Keeps the order of the sections on screen. An untitled section still adds an empty string,
    // so hidden event sections count in the comparison.
    static std::vector<std::string> Titles(BankWindow& window) {
        std::vector<std::string> out;
        for (const auto& g : window.Groups())
            if (g.Get()) out.push_back(g.Get()->Title());
        return out;
    }
    // Finds the first row that sells the pack, passing over rows without a pack. Null means that
    // the window made no row for it, which several tests expect.
    static BankItemView* RowOf(BankWindow& window, std::int32_t packId) {
        for (const auto& g : window.Groups())
            for (const auto& row : g.Get()->Items)
                if (row.Get() && row.Get()->BankPackItem() && row.Get()->BankPackItem()->Id == packId) return row.Get();
        return nullptr;
    }
    // A missing component counts as inactive, so one call covers both a view that is absent and
    // one that is switched off.
    static bool Active(engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }

    /// The purchase history the server would send.
    void Record(const ServerUserBank& record) { Bank->Update(&record, false); }

    // Belongs to the player, not to the fixture. SetUp fills it, and Record sends purchase history
    // through it.
    IUserBank* Bank = nullptr;
};

TEST_F(BankWindowTest, TheShopButtonsOpenOneBankThatTheBackKeyCloses) {
    Stack->OpenBank();
    Frames(2);
    BankWindow* window = BankWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Stack->CurrentScreen(), window);
    Stack->OpenBank();
    EXPECT_EQ(Stack->OpenedWindowsCount(), 1) << "a second tap keeps the open bank";
    EXPECT_TRUE(Stack->CloseOpenWindow("BankWindow"));
    // Closing is not immediate. The second lets it finish before the window is expected to be
    // gone, and then a repeated close has nothing to act on and returns false.
    Seconds(1);
    EXPECT_EQ(BankWindow::Instance(), nullptr);
    EXPECT_FALSE(Stack->CloseOpenWindow("BankWindow"));
}

TEST_F(BankWindowTest, SectionsHoldThePacksOfTheirBookmarkAndLevelInSortOrder) {
    // Group 0 never shows; level 1 leaves out the packs that start later.
    Pack(2).Group = 0;
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Bookmarks(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(RowOf(*window, 2), nullptr);
    EXPECT_NE(RowOf(*window, 3), nullptr);
    // These packs start above level 1, whereas pack 2 is missing for its group. The two reasons
    // for having no row are checked apart.
    for (std::int32_t late : {1, 9, 10, 11}) EXPECT_EQ(RowOf(*window, late), nullptr) << late;
    window->Close();
    Seconds(1);

    // At level 5 the second bookmark comes first (its pack 1 does) and holds groups 1, 2, 4
    // and 6, group 4 sorting first; the event's section stays untitled and hidden.
    Pack(2).Group = 1;
    SetLevel(5);
    // The lowest sort value pulls group 4 ahead of groups 1, 2 and 6 in the same bookmark.
    Pack(9).Sort = 0;
    window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> titles = Titles(*window);
    auto title = [](int g) { return Game::Localize("bank_group_title_" + std::to_string(g)); };
    // A section stands for a group within a bookmark, so title 1 appears twice: once among the
    // four sections of bookmark 2, and once for bookmark 1. Title 3 and the untitled event section
    // belong to bookmark 3.
    EXPECT_EQ(titles, (std::vector<std::string>{title(4), title(1), title(2), title(6), title(1), title(3), ""}));
}

TEST_F(BankWindowTest, EachPackGetsTheRowOfItsKind) {
    // Packs 1 and 9 have no row at level 1, so the level is raised to get a row of each kind
    // listed below.
    SetLevel(4);
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    struct Case {
        std::int32_t pack;
        const char* kind;  // empty: no row
    };
    const Case cases[] = {
        {2, "BankItemForRealView"}, {1, "BankItemSeveralItems"}, {6, "BankItemShopView"},
        {9, "BankUpgradeItemView"}, {8, ""},
    };
    for (const Case& c : cases) {
        BankItemView* row = RowOf(*window, c.pack);
        // An empty kind is tested by its first character. The continue keeps such a case away from
        // the assertion that a row exists.
        if (!*c.kind) {
            EXPECT_EQ(row, nullptr) << "pack " << c.pack << ": neither shop, bank position nor upgrade";
            continue;
        }
        ASSERT_NE(row, nullptr) << c.pack;
        EXPECT_EQ(row->TypeName(), c.kind) << c.pack;
    }
    auto* real = dynamic_cast<BankItemForRealView*>(RowOf(*window, 2));
    ASSERT_NE(real, nullptr);
    ASSERT_NE(Pack(2).BankItem(), nullptr);
    EXPECT_EQ(real->_label.Get()->GetText(), Pack(2).BankItem()->Label());
    EXPECT_FALSE(real->_label.Get()->GetText().empty()) << "the price shows";
    EXPECT_EQ(real->CountText(), "20");
    auto* several = dynamic_cast<BankItemSeveralItems*>(RowOf(*window, 1));
    ASSERT_NE(several, nullptr);
    EXPECT_EQ(several->_title.Get()->GetText(), Pack(1).Name());
    // Compared with the pack's own list rather than a fixed number, so the check holds when the
    // pack's contents change.
    EXPECT_EQ(several->ItemViews().size(), Pack(1).Items().size()) << "one count per item of the pack";
}

TEST_F(BankWindowTest, AnEventSectionShowsOnlyWhileItsEventRuns) {
    SetLevel(2);
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Bookmark 3's sections come last: its packs' group 3, then the event's group 5.
    ASSERT_EQ(window->Groups().size(), 4u);
    BankGroupView* section = window->Groups().back().Get();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Title(), "");
    EXPECT_FALSE(section->GetGameObject().ActiveSelf()) << "no event runs";
    EXPECT_TRUE(section->Items.empty());
    window->Close();
    Seconds(1);

    // While the pack's own event runs its section shows its event row.
    auto* events = dynamic_cast<EventsController*>(&Game::EventsController());
    ASSERT_NE(events, nullptr);
    EventSchedule running;
    // Taken from pack 10 itself, so the running event matches the pack whatever id the tables give
    // it.
    running.EventId = Pack(10).EventId;
    events->CurrentEvent = running;
    window = Open();
    ASSERT_NE(window, nullptr);
    // Read again because the earlier pointer belonged to the window that was closed.
    section = window->Groups().back().Get();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->GetGameObject().ActiveSelf());
    ASSERT_EQ(section->Items.size(), 1u);
    EXPECT_EQ(section->Items.front().Get()->TypeName(), "BankItemEventView");
    events->CurrentEvent.reset();
}

TEST_F(BankWindowTest, ABuyTapStartsTheStorePurchaseOfThePacksOffer) {
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    BankItemView* row = RowOf(*window, 4);
    ASSERT_NE(row, nullptr);
    // The button component sits on the row's own object, so a tap on the row is the purchase.
    auto* button = row->GetGameObject().GetComponent<BasicButton>();
    ASSERT_NE(button, nullptr);
    // Counting from here keeps records logged during loading or opening out of the result.
    const std::size_t before = Logged("add_pp").size();
    button->onClick().Invoke();
    Frames(2);
    const auto records = Logged("add_pp");
    ASSERT_EQ(records.size(), before + 1) << "the purchase record goes first";
    ASSERT_NE(Pack(4).BankItem(), nullptr);
    // Looks for the product id in the dumped text, so the check doesn't depend on which field
    // carries it.
    EXPECT_NE(records.back().dump().find(Pack(4).BankItem()->ProductId()), std::string::npos) << records.back().dump();
}

TEST_F(BankWindowTest, ASingleBookmarkShowsItsOwnTabWithoutTheTabBar) {
    for (std::int32_t bookmark : {2, 3, 1}) {
        // Overwrites the bookmark of every pack in each pass, so nothing has to be restored
        // between the rounds.
        for (const auto& pack : Player->BankPacks()->All()) pack->Bookmark = bookmark;
        BankWindow* window = Open();
        ASSERT_NE(window, nullptr);
        // Bookmark 1 has the first tab and the other two share the second. For bookmark 3 the tab
        // is 1, so _dnaContent must be active and hold the sections.
        const int tab = bookmark == 1 ? 0 : 1;
        EXPECT_FALSE(window->_bottom.Get()->ActiveSelf()) << bookmark;
        EXPECT_EQ(window->SelectedTab(), tab) << bookmark;
        engine::ui::ScrollRect* shown = tab == 0 ? window->_commonContent.Get() : window->_dnaContent.Get();
        EXPECT_TRUE(shown->GetGameObject().ActiveSelf()) << bookmark;
        ASSERT_FALSE(window->Groups().empty());
        EXPECT_EQ(window->Groups().front().Get()->Scroll.Get(), shown) << "the sections are in the shown tab";
        window->Close();
        Seconds(1);
    }
}

TEST_F(BankWindowTest, ScrollingToAnItemSelectsTheTabOfItsBookmark) {
    // The toxic key's pack moves to bookmark 3: the second tab holds it.
    Pack(6).Bookmark = 3;
    const std::optional<ItemCount> key = Pack(6).MainItemCount();
    ASSERT_TRUE(key.has_value());
    const Item* item = key->Item();
    ASSERT_NE(item, nullptr);

    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SelectedTab(), 0);
    // No frame runs between this call and the next check, so the tab has to change inside Of,
    // which also returns the same window instead of a second one.
    ASSERT_EQ(BankWindow::Of(*item), window) << "an open bank scrolls at once";
    EXPECT_EQ(window->SelectedTab(), 1);
    window->Close();
    Seconds(1);

    // A new bank waits until it is shown.
    Stack->OpenBankWindow(*item);
    Seconds(1);
    ASSERT_NE(BankWindow::Instance(), nullptr);
    EXPECT_EQ(BankWindow::Instance()->NeedItem(), item);
    EXPECT_EQ(BankWindow::Instance()->SelectedTab(), 1);
}

TEST_F(BankWindowTest, AFreeShopItemCountsDownToFree) {
    ShopItem free;
    free.Id = 900;
    // Keeps the item that the pack already sells. The record sets no price, and that is what makes
    // the row free.
    free.ItemId = Pack(6).ShopItemRecord->ItemId;
    free.FixedCount = 1;
    free.Time = 600;
    Pack(6).ShopItemRecord = &free;
    ServerUserBank record;
    // The timer holds the moment when the item becomes free, here 65 seconds ahead, not a
    // duration.
    record.ShopTimers[free.Id] = GameTime::Now() + 65;
    Record(record);
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* row = dynamic_cast<BankItemShopView*>(RowOf(*window, 6));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->_price.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(row->_timer.Get()->GetGameObject().ActiveSelf());
    EXPECT_NE(row->TimerText(), Game::Localize("free"));
    EXPECT_FALSE(row->TimerText().empty());
    // Advance takes milliseconds, so this moves the clock the full 65 seconds. The 1.1 seconds of
    // frames after it give the row time to redraw its text.
    Advance(65000);
    Seconds(1.1);
    EXPECT_EQ(row->TimerText(), Game::Localize("free"));
}

TEST_F(BankWindowTest, TheUpgradeRowDescribesItsUpgradeWithTheBankText) {
    // Pack 9 sells upgrade 3, whose first reward counts the rods.
    constexpr std::int32_t PACK = 9, UPGRADE = 3;
    SetLevel(4);
    const std::string bankText = Game::Localize("bank_rods_count");
    struct Case {
        const char* what;
        std::int32_t level;
        bool atMax;
    };
    for (const Case& c : {Case{"below the maximum", 0, false}, Case{"at the maximum", 12, true}}) {
        UserUpgrades& upgrades = *Player->Upgrades();
        // Levels is optional and may be unset for a new player, so it is created before it is
        // indexed.
        if (!upgrades.Data.Levels) upgrades.Data.Levels.emplace();
        (*upgrades.Data.Levels)[UPGRADE] = c.level;
        // The level was written straight into the data. Recalc brings the upgrades in line with it
        // before the window reads them.
        upgrades.Recalc();
        BankWindow* window = Open();
        ASSERT_NE(window, nullptr) << c.what;
        auto* row = dynamic_cast<BankUpgradeItemView*>(RowOf(*window, PACK));
        ASSERT_NE(row, nullptr) << c.what;
        UpgradesItemView* view = row->_upgradesItemView.Get();
        ASSERT_NE(view, nullptr) << c.what;
        ASSERT_NE(view->_desc.Get(), nullptr) << c.what;
        EXPECT_EQ(view->IsMaxLevelAchieved(), c.atMax) << c.what;
        EXPECT_EQ(view->_desc.Get()->GetText(), bankText) << c.what << ": the bank's own text, not the upgrade window's";
        // Price and fader exclude each other: at level 0 the price shows and the fader doesn't, at
        // level 12 it is the other way round.
        EXPECT_EQ(Active(row->_price.Get()), !c.atMax) << c.what;
        EXPECT_EQ(row->_maxLevelFader.Get() && row->_maxLevelFader.Get()->ActiveSelf(), c.atMax) << c.what;
        window->Close();
        Seconds(1);
    }
}

TEST_F(BankWindowTest, TheOneTimeRowAndThePaymentNoteGoOnceBought) {
    const std::int32_t oneTime = Game::Settings()->OneTimeOfferId;
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Active(window->_oneTimeOffer.Get()));
    EXPECT_TRUE(Active(window->_payToRemoveInterstitialPanel.Get()));
    window->Close();
    Seconds(1);

    ServerUserBank record;
    // Purchases are recorded by bank position, so the pack's BankPos goes in, not its id.
    record.BoughtBankPos = {Pack(oneTime).BankPos};
    record.BuyWeight = 5;
    Record(record);
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Active(window->_oneTimeOffer.Get()));
    EXPECT_FALSE(Active(window->_payToRemoveInterstitialPanel.Get()));
}

TEST_F(BankWindowTest, TheNoAdsRowShowsTheSecondItemOnlyWhenThereIsOne) {
    BankWindow* window = Open();
    ASSERT_NE(window, nullptr);
    NoAdsItemView* row = window->_noAdsItem.Get();
    ASSERT_NE(row, nullptr);
    // The built-in no-ads position gives one item only.
    const UserBankItemFake one(105, "p105", {}, {{11, 1}});
    const UserBankItemFake two(106, "p106", {}, {{11, 1}, {2, 5}});
    struct Case {
        const UserBankItem* position;
        bool shown;
        const char* count;
    };
    for (const Case& c : {Case{&one, false, ""}, Case{&two, true, "5"}}) {
        UserOfferNoAds offer(1);
        offer.BankPosition = c.position;
        // Both cases go through the same row, so Init must replace whatever the earlier offer left
        // there.
        row->Init(*window, offer);
        EXPECT_EQ(row->_itemCount.Get()->GetGameObject().ActiveSelf(), c.shown) << c.count;
        EXPECT_EQ(row->_itemCount.Get()->GetText(), c.count);
        EXPECT_EQ(row->_btn.Get()->Text(), offer.BankPosition->Label()) << "the price label";
    }
}

TEST(UserBankBuyButton, ReplacesTheHandlersAndShowsThePrice) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Buy");
    auto& button = object.AddComponent<ButtonText>();
    engine::GameObject& labelObject = engine.CreateObject("Label", &object);
    auto& label = labelObject.AddComponent<engine::ui::Text>();
    engine::GameObject& imageObject = engine.CreateObject("Currency", &object);
    auto& image = imageObject.AddComponent<engine::ui::Image>();
    int old = 0, clicks = 0, downs = 0;
    button.onClick().AddListener([&] { ++old; });
    button.OnDownCallback.AddListener([&] { ++downs; });
    UserBankItemFake item(7, "p7");

    // A null item makes the helper return without touching the listeners, so the old handler still
    // runs.
    UserBank::MakeBuyButton(&button, &label, &image, nullptr, [&] { ++clicks; });
    button.onClick().Invoke();
    EXPECT_EQ(old, 1) << "without an item the button is left alone";

    UserBank::MakeBuyButton(&button, &label, &image, &item, [&] { ++clicks; });
    button.onClick().Invoke();
    button.OnDownCallback.Invoke();
    // Still 1 after another click: the old click listener was replaced rather than joined. The
    // press listener was dropped too, which keeps downs at 0.
    EXPECT_EQ(old, 1);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label.GetText(), item.Label());
    EXPECT_FALSE(imageObject.ActiveSelf()) << "the price is a text";
}

} // namespace
} // namespace game::test
