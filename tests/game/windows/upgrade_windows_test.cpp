/*
 * Opens the upgrade, factory, currency changer, market offer and toxic zone windows on a loaded
 * HUD and checks texts, button states, payments and the windows that follow. A recording window
 * stack stands in for the game's own, so requests for the bank and the offers are noted instead of
 * shown. Tests set levels and balances directly, open a window through the stack and click its
 * buttons. Some write into the static tables, which outlive a single test, so changed values are
 * saved and put back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "game/core/BasePrefabs.h"
#include "game/core/time/GameTime.h"
#include "game/data/localization/GameLocalization.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Shop.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/HudFixture.h"
#include "game/net/records/ServerItems.h"
#include "game/net/records/ServerUser.h"
#include "game/net/records/ServerUserBank.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/windows/GameWindowsController.h"
#include "game/world/MapBase.h"
#include "game/player/UserUpgrades.h"
#include "game/player/UserWindows.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/windows/map/ToxicZoneWindow.h"
#include "game/windows/upgrades/UpgradeViews.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/MapObjectZone.h"
#include "game/world/zones/ToxicZoneTimerView.h"
#include "game/data/static/tables/Units.h"
#include "game/windows/upgrades/UpgradeWindows.h"

namespace game::test {
namespace {

// OIL is what the factory produces, and the tests treat the two MONEY ids as coins and gems.
constexpr std::int32_t MONEY1 = 1, MONEY2 = 2, OIL = 30;
// The level of FACTORY1_RATE also sets the factory's own level, which is one higher: rate level 0
// is a level 1 building. FACTORY1_CAPACITY is bought within a building level.
constexpr std::int32_t FACTORY1_RATE = 7, FACTORY1_CAPACITY = 8;

/// The game's window stack that records the bank and one-time offer openers.
class RecordingWindows : public GameWindowsController {
public:
    using GameWindowsController::GameWindowsController;
    // Opens no window, so the stack stays as it was and a test reads the missing currency from the
    // list.
    void OpenBankWindow(const Item& item) override { bank.push_back(item.Id); }
    // The pack is noted before the refusal is decided. A test can therefore tell an offer that was
    // asked for and refused from one that was not asked for.
    std::optional<foundation::Promise<void>> OpenOneTimeOfferWindow(UserBankPackItem& pack) override {
        offered.push_back(pack.Id);
        if (!offerOpens) return std::nullopt;
        return foundation::Promise<void>();
    }
    // Counts the request and reports that no window opened, so nothing lands on the stack. The
    // no-ads opener below works the same way.
    std::optional<foundation::Promise<void>> OpenChooseOfferWindow(UserOfferChoose&) override {
        ++chooseWindows;
        return std::nullopt;
    }
    std::optional<foundation::Promise<void>> OpenNoAdsWindow(UserOfferNoAds&) override {
        ++noAdsWindows;
        return std::nullopt;
    }
    std::vector<std::int32_t> bank;
    std::vector<std::int32_t> offered;
    int chooseWindows = 0, noAdsWindows = 0;
    // Set to false to make the offer window refuse to open.
    bool offerOpens = true;
};

// Puts the recording stack in place and offers helpers for levels, records and the static upgrade
// table. Tests begin at player level 3 with empty balances.
class UpgradeWindows : public HudFixture {
protected:
    UpgradeWindows() {
        // Set in the constructor because SetUp loads the HUD afterwards. Stack and Recording point
        // to the same object, which belongs to the caller through the returned pointer, so both
        // are plain borrowed pointers.
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<RecordingWindows>(holder);
            Stack = windows.get();
            Recording = windows.get();
            return windows;
        };
    }
    void SetUp() override {
        // A fatal failure while loading ends SetUp here, before the code below works with a HUD
        // that is not there.
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        // Reward flights start from the main camera's view.
        engine::GameObject& eye = Engine.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        SetLevel(3);
        // With the balances at 0, a test states what the player can afford, and amounts read later
        // come from the test itself.
        Give(MONEY1, 0);
        Give(MONEY2, 0);
        Give(OIL, 0);
    }
    // Puts back the maximum tables that SetMaxLevels replaced. The upgrade table is shared, and
    // later tests would otherwise see this test's values.
    void TearDown() override {
        for (auto& [upgrade, saved] : _savedMax) Mutable(upgrade).MaxLevel = saved;
    }
    void SetLevel(int level) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level)); }
    // Looks the building up by its entity code on the player's main map.
    UserMapObject& Record(const char* code) const {
        const Entity* entity = Game::Static().Entities().Get(code);
        auto* record = dynamic_cast<UserMapObject*>(Player->Maps()->Main()->GetByEntity(entity));
        EXPECT_NE(record, nullptr) << code;
        return *record;
    }
    const UpgradeData& Upgrade(std::int32_t id) const { return *Game::Static().Upgrades().Get(id); }
    // Gives write access to a row of the static table. What is written stays there after the test
    // unless it is restored.
    UpgradeData& Mutable(std::int32_t id) const { return const_cast<UpgradeData&>(Upgrade(id)); }
    /// Replaces an upgrade's maximum table for this test only.
    void SetMaxLevels(std::int32_t id, std::map<std::int32_t, std::int32_t> table) {
        // try_emplace keeps the first saved table. When a test replaces the maximum of one upgrade
        // several times, the saved one is still the original and not the table of an earlier case.
        _savedMax.try_emplace(id, Upgrade(id).MaxLevel);
        Mutable(id).MaxLevel = std::move(table);
    }
    // Writes the level straight into the player's data, with no price and no purchase. The level
    // map may not exist yet and is created on demand.
    void SetUpgradeLevel(std::int32_t id, std::int32_t level) const {
        UserUpgrades& upgrades = *Player->Upgrades();
        if (!upgrades.Data.Levels) upgrades.Data.Levels.emplace();
        (*upgrades.Data.Levels)[id] = level;
        // Values derived from the levels are brought up to date here, since writing to the map
        // does not do that.
        upgrades.Recalc();
    }
    std::int32_t UpgradeLevel(std::int32_t id) const { return Player->Upgrades()->Data.GetCurrentLevel(&Upgrade(id)); }
    // Works for any label type with GetText. A missing label gives a marker text, so the
    // comparison fails readably.
    template <class T>
    static std::string TextOf(const engine::Handle<T>& label) {
        return label.Get() ? label.Get()->GetText() : std::string("<none>");
    }
    // Asks for visibility through the whole hierarchy: an object under a hidden parent counts as
    // hidden, as does null.
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
    // Takes handles to objects and to components alike. For a component the object it sits on is
    // asked, and an empty handle counts as hidden.
    template <class T>
    static bool Shown(const engine::Handle<T>& h) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return Shown(h.Get());
        else return h.Get() && Shown(&h.Get()->GetGameObject());
    }
    /// The factory window's row of an upgrade.
    UpgradesItemView* RowOf(FactoryWindow& window, std::int32_t upgradeId) const {
        // Rows are matched by the address of their static upgrade, so the id must come from the
        // same table. Null means the window has no such row.
        for (const auto& row : window._upgradesList.Get()->Items())
            if (row.Get() && row.Get()->Data == &Upgrade(upgradeId)) return row.Get();
        return nullptr;
    }
    // Opens the window for Factory_1 and returns it. The reference is good until the window
    // closes, so loops open it anew for each case.
    FactoryWindow& OpenFactory() {
        std::optional<foundation::Promise<void>> closed = Stack->OpenFactoryWindow(Record("Factory_1"));
        EXPECT_TRUE(closed.has_value());
        auto* window = Stack->GetOpenWindow<FactoryWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    /// The factory's last claim `minutes` ago.
    void FillFactory(float minutes) {
        // "t" is in milliseconds of the game clock.
        Record("Factory_1").Data().ClaimTime = (GameTime::NowMilli() - minutes * 60.0) * 1000.0;
    }

    // The same stack as Stack, seen as the recording type.
    RecordingWindows* Recording = nullptr;

private:
    // Original maximum tables by upgrade id, used by TearDown.
    std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> _savedMax;
};

// Opens the factory once for each kind of maximum and checks the whole row: level text,
// description, buy button, dimming and the panel for a level that is too low.
TEST_F(UpgradeWindows, ARowShowsItsLevelEffectAndPriceByItsMaximum) {
    struct Case {
        const char* name;
        // Maps a building level to the highest upgrade level allowed there. The factory is at
        // level 1 in this test, so {{1, 10}, {2, 20}} allows 10.
        std::map<std::int32_t, std::int32_t> maxLevels;
        std::int32_t level;
        std::string levelText;
        bool buyShown, locked;
        int stars, lit;
    };
    // The last table starts at building level 2. At level 1 that gives a maximum of 0, hence the
    // text with 0 and 0, and the locked panel lights 2 of 3 stars for the level that is needed.
    const Case cases[] = {
        {"below the maximum", {{1, 10}, {2, 20}}, 3, Game::Localize("current_level", {"3", "10"}), true, false, 0, 0},
        {"at the maximum", {{1, 10}, {2, 20}}, 10, Game::Localize("current_level", {"10", "10"}), false, false, 0, 0},
        {"no visible limit", {{1, 99999}}, 4, Game::Localize("current_level_no_max", {"4"}), true, false, 0, 0},
        {"building below the upgrade's levels", {{2, 5}, {3, 10}}, 0, Game::Localize("current_level", {"0", "0"}), false,
         true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Table and level are set before the window opens, so its first drawing already uses them.
        SetMaxLevels(FACTORY1_CAPACITY, c.maxLevels);
        SetUpgradeLevel(FACTORY1_CAPACITY, c.level);
        FactoryWindow& window = OpenFactory();
        UpgradesItemView* row = RowOf(window, FACTORY1_CAPACITY);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(row->_levelDesc), c.levelText);
        EXPECT_EQ(Shown(row->_buyButton), c.buyShown);
        const UpgradeData& data = Upgrade(FACTORY1_CAPACITY);
        const ILocalizer& texts = *Game::Localization();
        const foundation::Color good = Game::FindBasePrefabs()->TextGoodColor;
        const float value = row->CurrentValue;
        // The expected text comes from the upgrade's own formatting. At the maximum there is no
        // next value to show, so the shorter form is used.
        const std::string expectedDesc = row->IsMaxLevelAchieved() ? data.DescMax(texts, value, good)
                                                                   : data.Desc(texts, value, Player->Upgrades()->Data.GetNextUpgradeValue(data), good);
        EXPECT_EQ(TextOf(row->_desc), expectedDesc);
        // This holds for the locked case too: level 0 has reached a maximum of 0, so the buy
        // button is hidden there as well.
        EXPECT_EQ(row->IsMaxLevelAchieved(), !c.buyShown);
        EXPECT_FLOAT_EQ(row->_available.Get()->Alpha(), c.locked ? 0.5f : 1.f);
        EXPECT_EQ(Shown(row->_lockedByLevelPanel), c.locked);
        if (c.locked) {
            EXPECT_EQ(row->_lockedByLevelPanel.Get()->StarCount(), c.stars);
            EXPECT_EQ(row->_lockedByLevelPanel.Get()->LitCount(), c.lit);
        }
        window.Close();
        // Gives the closed window time to go, so the next case finds its own window and not this
        // one.
        Seconds(0.5);
    }
}

// Tries to buy one coin short and then with five coins to spare, which shows both the refusal and
// the exact price taken.
TEST_F(UpgradeWindows, ARowBuysWithTheWholePriceAndOpensTheBankWhenShort) {
    SetUpgradeLevel(FACTORY1_CAPACITY, 2);
    FactoryWindow& window = OpenFactory();
    UpgradesItemView* row = RowOf(window, FACTORY1_CAPACITY);
    ASSERT_NE(row, nullptr);
    const std::vector<ItemCount> price = row->GetUpgradePrice();
    ASSERT_EQ(price.size(), 1u);
    EXPECT_EQ(row->ExtraPriceCount(), 0) << "one entry: no extra price views";

    Give(MONEY1, price[0].Count - 1);
    row->_buyButton.Get()->onClick().Invoke();
    EXPECT_EQ(UpgradeLevel(FACTORY1_CAPACITY), 2) << "short of the price: nothing bought";
    // The refused click asks for the bank once, at the currency that was short.
    EXPECT_EQ(Recording->bank, std::vector<std::int32_t>{MONEY1}) << "the bank opens at the missing currency";

    Give(MONEY1, price[0].Count + 5);
    row->_buyButton.Get()->onClick().Invoke();
    EXPECT_EQ(UpgradeLevel(FACTORY1_CAPACITY), 3);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 5.0);
    EXPECT_EQ(TextOf(row->_levelDesc), Game::Localize("current_level", {"3", "10"})) << "the bought row redraws";
}

// The panel has three states: progress while upgrades remain, a price once they are bought, and
// the maximum at the top level. They are set up through the rate and capacity levels.
TEST_F(UpgradeWindows, TheBuildingPanelCountsTheUpgradesThenOffersTheLevelUpAndEndsAtTheTop) {
    const UpgradeData& own = Upgrade(FACTORY1_RATE);
    struct Case {
        const char* name;
        std::int32_t ownLevel, capacityLevel;
        bool progress, price, max;
        std::string count;
    };
    // With rate level 0 the building is at level 1 and 4 of 10 upgrades are bought. With 10 the
    // price appears. Rate level 2 makes it level 3, where 30 is the full count.
    const Case cases[] = {
        {"upgrades still to buy", 0, 4, true, false, false, "4/10"},
        {"all bought at this level", 0, 10, false, true, false, ""},
        {"the top level", 2, 30, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpgradeLevel(FACTORY1_RATE, c.ownLevel);
        SetUpgradeLevel(FACTORY1_CAPACITY, c.capacityLevel);
        FactoryWindow& window = OpenFactory();
        UpgradeObjectPanelView& panel = *window._upgradeObjectPanelView.Get();
        const int level = Record("Factory_1").Level();
        EXPECT_EQ(level, c.ownLevel + 1);
        EXPECT_EQ(Shown(panel._totalProgressBar), c.progress);
        EXPECT_EQ(Shown(panel._upgradePriceContent), c.price);
        EXPECT_EQ(Shown(panel._currentUpgradeContent), !c.max);
        EXPECT_EQ(Shown(panel._maxUpgradeContent), c.max);
        if (c.progress) {
            EXPECT_EQ(TextOf(panel._totalCount), c.count);
        }
        if (c.price) {
            // The price for the next step depends on the upgrade's present level and the
            // building's level, here 0 and 1.
            const auto expected = own.GetPrice(c.ownLevel, level);
            ASSERT_TRUE(expected && !expected->empty());
            ASSERT_EQ(panel.ShownPrice().size(), expected->size());
            EXPECT_EQ(panel.ShownPrice()[0].ItemId, (*expected)[0].ItemId);
            EXPECT_FLOAT_EQ(panel.ShownPrice()[0].Count, (*expected)[0].Count);
        }
        if (c.max) {
            EXPECT_EQ(panel._maxUpgradeContent.Get()->StarCount(), 3);
            EXPECT_EQ(panel._maxUpgradeContent.Get()->LitCount(), 3);
        } else {
            // The stars compare the present level with the next, so a level 1 building shows one
            // lit star beside two.
            EXPECT_EQ(panel._starsFrom.Get()->LitCount(), level);
            EXPECT_EQ(panel._starsTo.Get()->LitCount(), level + 1);
        }
        window.Close();
        Seconds(0.5);
    }

    // Buying the level-up pays the price and raises the building.
    SetUpgradeLevel(FACTORY1_RATE, 0);
    // The last case left the factory at the top level, so both upgrades are set back to the state
    // that offers the level-up.
    SetUpgradeLevel(FACTORY1_CAPACITY, 10);
    FactoryWindow& window = OpenFactory();
    UpgradeObjectPanelView& panel = *window._upgradeObjectPanelView.Get();
    const float cost = panel.ShownPrice().at(0).Count;
    // Exactly the price, so a balance of 0 afterwards shows that it was paid once and in full.
    Give(MONEY1, cost);
    panel._btnUpgradeMapObject.Get()->onClick().Invoke();
    EXPECT_EQ(Record("Factory_1").Level(), 2);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 0.0);
    // At level 2 there are upgrades to buy again, so the progress bar takes the place of the
    // price.
    EXPECT_TRUE(Shown(panel._totalProgressBar)) << "the window redraws the panel on the upgrade";
}

// Needs no HUD, just a label under a row. SetValue writes the text and switches the label's parent
// on or off.
TEST(InfoPopUpRows, AValueBelowOneHidesItsRow) {
    engine::Engine engine;
    engine::GameObject& row = engine.CreateObject("Row");
    auto& label = engine.CreateObject("Label", &row).AddComponent<engine::ui::Text>();
    struct Case {
        float value;
        bool prefix, shown;
        std::string text;
    };
    // The cases sit around the limit: 0.9 is cut down to 0 and hides the row, while exactly 1
    // shows it. The text is written even when the row is hidden, and 1500.7 is shortened to 1.5K.
    for (const Case& c : {Case{0.9f, true, false, "+0"}, Case{1.f, true, true, "+1"}, Case{1500.7f, false, true, "1.5K"}}) {
        InfoPopUp::SetValue(&label, c.value, c.prefix);
        EXPECT_EQ(row.ActiveSelf(), c.shown) << c.value;
        EXPECT_EQ(label.GetText(), c.text) << c.value;
    }
}

// Moves the last claim back in time to fill the factory, first around the share that unlocks the
// button and then past its capacity.
TEST_F(UpgradeWindows, TheFactoryClaimFollowsTheStockAndADoubledClaimAddsAndFliesTwice) {
    SetUpgradeLevel(FACTORY1_RATE, 1);
    SetUpgradeLevel(FACTORY1_CAPACITY, 1);
    UserMapObject& factory = Record("Factory_1");
    // Read from the record and not written as numbers, so the test follows the tables when they
    // change.
    const float capacity = factory.Capacity()->Value();
    ASSERT_GT(capacity, 0.f);
    const float prc = Game::Settings()->FactoryClaimPrc;
    const float rate = factory.Rate()->Value();
    FactoryWindow& window = OpenFactory();
    ButtonText& claim = *window._claimButton.Get();
    // Just below and at the first factory's claim share of the capacity.
    const float shareMinutes = capacity * prc / 100.f / rate;
    // The share time is the stock needed divided by the rate per minute. For example, capacity
    // 100, share 20 percent and rate 2 would give 10 minutes. The factors 0.9 and 1.01 fall on
    // either side of it without hitting the limit exactly.
    FillFactory(shareMinutes * 0.9f);
    Frames(1);
    EXPECT_TRUE(claim.Locked) << "below the claim share";
    EXPECT_FALSE(claim.Touchable());
    FillFactory(shareMinutes * 1.01f);
    Frames(1);
    EXPECT_FALSE(claim.Locked);

    // A hundred times the share time would produce several capacities, so the stock must stop at
    // the capacity.
    FillFactory(shareMinutes * 100.f);
    Frames(1);
    // Kept from before the claim, because the expected reward is worked out from it.
    const float stock = factory.ItemCountInside();
    EXPECT_FLOAT_EQ(stock, capacity);
    EXPECT_EQ(TextOf(window._itemCount), TextFormatting::ToKiloFormat(stock));
    const double before = Player->Items()->Get(OIL);
    claim.onClick().Invoke();
    auto* reward = Stack->GetOpenWindow<YouReceiveWindow>();
    ASSERT_NE(reward, nullptr) << "the first factory offers doubling";
    EXPECT_DOUBLE_EQ(Player->Items()->Get(OIL), before) << "nothing claimed before the reward window is done";
    // The flag is set by hand in place of watching an advert. Closing the window then makes the
    // claim.
    reward->WasRewardDoubled = true;
    reward->Close();
    Frames(2);
    // What still flies is missing from the counter, so the two are added. The sum has grown by
    // twice the stock, while the claim is saved once.
    EXPECT_DOUBLE_EQ(Player->Items()->Get(OIL) + Player->Items()->GetDropedCount(OIL), before + 2.0 * stock);
    EXPECT_DOUBLE_EQ(Player->Items()->GetDropedCount(OIL), 2.0 * stock) << "the doubled amount flies to its counter";
    EXPECT_EQ(Saves("factory_claim").size(), 1u);
}

// Checks that the button tracks the gem balance and that coins fly after a purchase but not after
// a refusal.
TEST_F(UpgradeWindows, TheChangerButtonFollowsTheAmountAndTheRewardFliesOnlyAfterABuy) {
    const Entity& changer = *Game::Static().Entities().Get("CurrencyChanger");
    ASSERT_TRUE(Stack->OpenCurrencyChangerWindow(changer).has_value());
    auto* window = Stack->GetOpenWindow<CurrencyChangerWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HideHudAll());
    ASSERT_EQ(window->Items().size(), 3u) << "one row per shop item of the entity";
    CurrencyChangerItemView* row = window->Items()[0].Get();
    ASSERT_EQ(row->Offer()->Id, 9);
    ButtonText& button = *row->_btn.Get();
    EXPECT_EQ(button.Text(), Game::Localize("get"));
    EXPECT_FALSE(button.Enabled()) << "no gems";
    // No frame is run between the change and the check, so the button has to react to the balance
    // itself.
    Give(MONEY2, 1);
    EXPECT_TRUE(button.Enabled()) << "follows the amount";

    row->Exchange();
    // One gem buys 250 coins. They are all in flight at first, so the counter and the flying
    // amount are added here too.
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1) + Player->Items()->GetDropedCount(MONEY1), 250.0);
    EXPECT_DOUBLE_EQ(Player->Items()->GetDropedCount(MONEY1), 250.0) << "the received coins fly";
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY2), 0.0);
    EXPECT_FALSE(button.Enabled()) << "the amount dropped below the price";
    // Lets the flight end, so that the flying amount of 0 expected later cannot be spoiled by
    // these coins.
    Seconds(3);

    // The device model holds the gem but the profile copy does not: the purchase is refused.
    const double coins = Player->Items()->Get(MONEY1);
    // Sets the two balances apart: the button can be pressed because one shows a gem, but the
    // purchase is checked against the other.
    Player->Items()->Set(MONEY2, 1);
    LocalItems()[MONEY2] = 0;
    auto refused = row->Exchange();
    EXPECT_DOUBLE_EQ(Player->Items()->GetDropedCount(MONEY1), 0.0) << "nothing flies after a refused buy";
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), coins);
    // A refusal settles the promise as well, so whoever waits for the exchange goes on.
    EXPECT_FALSE(refused.IsPending());
}

// Runs the check made when the market window closes, without opening that window.
class OneTimeOffer : public UpgradeWindows {
protected:
    const Entity* Market() const { return Game::Static().Entities().Get("UpgradeMarket_1"); }
    // Returns whether the offer was shown, or an empty optional if that is still undecided after
    // three frames. This keeps a wait apart from a no.
    std::optional<bool> Run() {
        auto shown = UpgradeMarketWindow::TryShowOneTimeOffer(Market());
        Frames(3);
        if (shown.IsPending()) return std::nullopt;
        bool value = false;
        // The promise is settled at this point, and the callback runs at once and fills the local
        // value before it is returned.
        shown.Then([&value](const bool& v) { value = v; });
        return value;
    }
};

// Starts each case from a state in which the offer would open, then spoils one condition. The last
// case changes nothing and must open it.
TEST_F(OneTimeOffer, TheMarketsCloseGateOpensTheOfferAndReportsOnlyAnOpenedWindow) {
    const Settings& settings = *Game::Settings();
    struct Case {
        const char* name;
        // Changes the one thing the case is about. The lambdas refer to the fixture and the
        // settings, so they work on the live state.
        std::function<void()> arrange;
        bool asked, shown;
    };
    const Case cases[] = {
        {"below the offer's level", [&] { SetLevel(settings.OneTimeOfferLevel - 1); }, false, false},
        {"within the pause", [&] {
             // The last showing is put half a pause ago, so the other half still has to pass.
             UserWindows::Data data{{"one_time", {0, GameTime::Now() - settings.OfferPauseWindow / 2}}};
             Player->Windows()->Update(&data);
         }, false, false},
        {"an upgrade of the market affordable", [&] { Give(MONEY1, 1e6); Give(OIL, 1e6); }, false, false},
        {"the pack already bought", [&] {
             ServerUserBank bank;
             bank.BoughtBankPos = {Player->BankPacks()->GetById(settings.OneTimeOfferId)->BankPos};
             Player->Bank()->Update(&bank, false);
         }, false, false},
        {"the window refused", [&] { Recording->offerOpens = false; }, true, false},
        {"the window opened", [] {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(settings.OneTimeOfferLevel);
        // An empty record clears the time of the last showing, so the pause set by one case does
        // not reach the next.
        UserWindows::Data none;
        Player->Windows()->Update(&none);
        // A record changes only what it carries, and an empty list reads as none: the
        // bought list is replaced by one without the pack.
        ServerUserBank notBought;
        notBought.BoughtBankPos = {-1};
        Player->Bank()->Update(&notBought, false);
        Give(MONEY1, 0);
        Give(OIL, 0);
        Recording->offerOpens = true;
        Recording->offered.clear();
        // Earlier cases may have logged a showing, so the count is compared and not expected to be
        // fixed.
        const std::size_t reported = Logged("offer_win").size();
        ASSERT_NE(Player->BankPacks()->GetById(settings.OneTimeOfferId), nullptr);
        // Runs after the common state is set, otherwise that state would undo the case's own
        // change.
        c.arrange();
        const std::optional<bool> shown = Run();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.shown);
        EXPECT_EQ(Recording->offered.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Logged("offer_win").size(), reported + (c.shown ? 1u : 0u)) << "reported only when it opened";
    }
}

// Starts the check while another window is open. It has to stay undecided and ask for nothing
// until that window has gone.
TEST_F(OneTimeOffer, TheOfferWaitsUntilTheStackIsEmpty) {
    SetLevel(Game::Settings()->OneTimeOfferLevel);
    ASSERT_TRUE(Stack->OpenDeadWindow().has_value());
    auto shown = UpgradeMarketWindow::TryShowOneTimeOffer(Market());
    Frames(5);
    EXPECT_TRUE(shown.IsPending());
    EXPECT_TRUE(Recording->offered.empty());
    Stack->CurrentScreen()->Close();
    Seconds(0.5);
    EXPECT_FALSE(shown.IsPending());
    EXPECT_EQ(Recording->offered.size(), 1u);
}

// Closing the upgrades window looks for a choose offer first and turns to the no-ads offer just
// when there is none. Both parts use the same close with different offers held.
TEST_F(UpgradeWindows, ClosingTheUpgradesWindowRunsTheChooseOfferCheckElseTheNoAdsGate) {
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
    // The map component belongs to the engine's object, so the shared pointer gets a deleter that
    // does nothing. It does not keep the map alive either, which is why it is cleared at the end.
    Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
    // Gives the player the listed offers, by id and type, each with an end time one day (86400 s)
    // ahead so none has run out.
    auto hold = [this](std::vector<std::pair<std::int32_t, const char*>> offers) {
        IdMap<foundation::fields::Json> block;
        for (const auto& [id, type] : offers)
            block.insert_or_assign(id, foundation::fields::Json{{"type", type}, {"tm", static_cast<double>(GameTime::Now()) + 86400}});
        Player->Offers()->Update(&block);
    };
    // An assertion that fails in here leaves the lambda, not the test. The wait lets the close and
    // its follow-up checks run.
    auto closeUpgrades = [this] {
        ASSERT_TRUE(Stack->OpenUpgradesWindow(Record("BotShop")).has_value());
        auto* window = Stack->GetOpenWindow<UpgradesWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->HideHudAll());
        window->Close();
        Seconds(0.5);
    };

    // A choose offer due: its window is asked for and the no-ads gate does not run.
    hold({{2, "choose"}, {7, "noads"}});
    // Makes the choose offer due. The check sets the flag again, which the next line reads back.
    Player->Settings()->SetWasShownChooseOfferFirstTime(false);
    closeUpgrades();
    EXPECT_TRUE(Player->Settings()->WasShownChooseOfferFirstTime());
    EXPECT_EQ(Recording->chooseWindows, 1);
    EXPECT_EQ(Recording->noAdsWindows, 0);

    // Without a choose offer the no-ads gate runs; its first chance shows the no-ads window.
    hold({{7, "noads"}});
    UserOfferNoAds* noAds = nullptr;
    ASSERT_TRUE(Player->Offers()->TryGetOffer(noAds));
    // The run's first interstitial chance, at the level interstitials start from.
    UserOfferNoAds::WasInterstitialShown = false;
    // Takes the higher of 3 and the level from the settings, so the test holds if that setting is
    // raised.
    SetLevel(std::max(3, Game::Settings()->InterstitialLevel));
    ASSERT_TRUE(noAds->IsInterstitialAvailableByLevel());
    closeUpgrades();
    // The counters run on from the first part: still one choose window, and now the first no-ads
    // window.
    EXPECT_EQ(Recording->chooseWindows, 1);
    EXPECT_EQ(Recording->noAdsWindows, 1);
    Game::Instance()->CurrentMap.SetValue(nullptr);
}

// Builds a gate with its zone and timer by hand, then tries to buy it open with too little and
// with the exact price.
TEST_F(UpgradeWindows, TheToxicZoneWindowShowsWholeMinutesAndItsPurchaseOpensTheGate) {
    auto& zone = Engine.CreateObject("Zone_Toxic").AddComponent<MapObjectZone>();
    auto& entrance = Engine.CreateObject("ToxicGate").AddComponent<MapObjectToxicZone>();
    // The entrance must know its zone before the timer's Init, because the timer takes its zone
    // data from the entrance.
    entrance._zone = &zone;
    auto& timer = entrance.GetGameObject().CreateChild("Timer").AddComponent<ToxicZoneTimerView>();
    Local().ToxicZoneTimer = -1;
    timer.Init(&entrance);
    ASSERT_NE(timer.Zone(), nullptr);
    // This is the shared static row, so its time is saved before it is changed and put back in the
    // last step.
    auto& data = const_cast<game::Zone&>(*timer.Zone());
    const std::int32_t savedTime = data.Time;
    data.Time = 90;
    const std::vector<ItemCount> price = data.NeedItems;
    ASSERT_EQ(price.size(), 2u);

    ASSERT_TRUE(Stack->OpenToxicZoneWindow(timer).has_value());
    auto* window = Stack->GetOpenWindow<ToxicZoneWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->_timerLabel), Game::Localize("toxic_zone_open_desc", {"1"})) << "90 s is one whole minute";
    EXPECT_EQ(TextOf(window->_titleLabel), Game::Localize("toxic_zone_is_active"));
    EXPECT_EQ(window->_itemCountView.Get()->Item()->Id, price[0].ItemId);

    // Short of the second price entry: nothing changes.
    for (const ItemCount& entry : price) Give(entry.ItemId, entry.Count);
    // The first price entry is covered and the second is one short. The click must check both
    // before taking anything.
    Give(price[1].ItemId, price[1].Count - 1);
    window->_btnOpen.Get()->onClick().Invoke();
    EXPECT_EQ(Local().ToxicZoneTimer, -1);
    EXPECT_FALSE(window->IsClosing());
    EXPECT_TRUE(Saves("toxic_zone_open").empty());

    Give(price[1].ItemId, price[1].Count);
    window->_btnOpen.Get()->onClick().Invoke();
    // The opening lasts the 90 s set above, although the text speaks of one minute: the rounding
    // affects the display alone.
    EXPECT_EQ(Local().ToxicZoneTimer, GameTime::Now() + 90);
    EXPECT_TRUE(Local().ToxicZoneRevealed.Value());
    EXPECT_TRUE(timer.IsOpened);
    // Both the player's counter and the profile copy must be down to 0, so the price was taken
    // from the two alike.
    for (const ItemCount& entry : price) {
        EXPECT_DOUBLE_EQ(Player->Items()->Get(entry.ItemId), 0.0);
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(entry.ItemId), 0.0);
    }
    EXPECT_EQ(Saves("toxic_zone_open").size(), 1u);
    EXPECT_TRUE(window->IsClosing());
    data.Time = savedTime;
}

} // namespace
} // namespace game::test
