/*
 * Drives the cargo bar, the player's health bar and the bar over a unit with real components, and
 * checks the text, colours and item views they show. The fixture loads the HUD first, then
 * publishes a map with a fake saved record as the game's current map. Each test builds a carrier,
 * player or unit, binds it to a bar, changes its values and reads the bar back. Bound bars react
 * at once to reactive values, while timed effects and plain fields need frames to pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/Bars.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/PlayerView.h"
#include "game/world/units/UnitView.h"
#include "game/hud/HudFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {
namespace {

/// The real HUD over the loaded game, a map with a saved record (boost timers) published as
/// the current map, and cargos on plain characters.
class BarsFixture : public HudFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        map.Init(&userMap, {}, nullptr);
        // The scene object owns the map component, so the shared pointer gets a deleter that does
        // nothing; a normal one would delete the map a second time.
        Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
        items = &Game::Static().Items();
        upgrades = Player->Upgrades();
    }
    // The game must let go of the map while the fixture's map and record still exist.
    void TearDown() override { Game::Instance()->CurrentMap.SetValue(nullptr); }

    CharacterDeliveryComponent& MakeCargo() {
        engine::GameObject& body = Engine.CreateObject("Carrier", &root);
        auto& character = body.AddComponent<UnitView>();
        // The cast picks the overload of Init; a bare null would not say which pointer type is
        // meant.
        character.Init(static_cast<IUserMapObject*>(nullptr), &map);
        auto& cargo = body.AddComponent<CharacterDeliveryComponent>();
        // The cargo gets the address of the fixture's capacity, so a test can change the limit
        // while the bar is bound.
        cargo.Init(&character, &capacity);
        return cargo;
    }
    UnitView& MakeUnit(const UnitData& data) {
        auto& unit = Engine.CreateObject("Unit", &root).AddComponent<UnitView>();
        // The unit keeps a pointer to the data, so a test's local UnitData must outlive its use of
        // the unit.
        unit.Data = &data;
        unit.Health = static_cast<float>(data.Health);
        return unit;
    }
    HealthBarView& MakeBar(UnitView& unit) {
        const engine::Template* t = Engine.LoadTemplate("Prefabs/HealthBar");
        EXPECT_NE(t, nullptr);
        auto* bar = Engine.Instantiate(*t, &unit.GetGameObject())->GetComponent<HealthBarView>();
        bar->Init(unit);
        return *bar;
    }
    CargoBarView& HudCargoBar() const { return *Content().CargoBarView.Get(); }

    // Members are initialised in the order of declaration, so the root must stay above the map
    // that is added to it.
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
    SavedMapFake userMap;
    foundation::ReactiveProperty<float> capacity{4.f};
    const Items* items = nullptr;
    UserUpgrades* upgrades = nullptr;
};

TEST_F(BarsFixture, AFullCargoShowsMaxOnRedAndItemViewsFollowTheGoods) {
    CharacterDeliveryComponent& cargo = MakeCargo();
    TheHud->BindCargoBar(&cargo);
    CargoBarView& bar = HudCargoBar();
    const Item* money1 = items->Money1();
    const Item* shell = items->Get(20, false);
    ASSERT_TRUE(money1 && shell);
    // The second number is the count and the third the load, and they are independent: 10 coins
    // add 3 to the load and 2 shells add 0, so the bar reads 3 of 4.
    cargo.AddItems(money1, 10.f, 3.f);
    cargo.AddItems(shell, 2.f, 0.f);
    EXPECT_EQ(bar._text.Get()->GetText(), Game::Localize("cargo", {"3", "4"}));
    EXPECT_EQ(bar._progressFill.Get()->GetColor(), (foundation::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(bar.ItemViewCount(), 2u);
    // The load reaches 3 + 1 = 4, equal to the capacity, and that already counts as full. The coin
    // view adds up the counts, 10 + 5 = 15.
    cargo.AddItems(money1, 5.f, 1.f);
    EXPECT_EQ(bar._text.Get()->GetText(), "MAX");
    EXPECT_EQ(bar._progressFill.Get()->GetColor(), (foundation::Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(bar.ViewOf(money1)->Count(), 15.f);
    cargo.RemoveItems(shell, 2.f, 0.f);
    EXPECT_EQ(bar.ViewOf(shell), nullptr) << "a count down to 0 loses its view at once";
    capacity.SetValue(8.f);
    EXPECT_EQ(bar._text.Get()->GetText(), Game::Localize("cargo", {"4", "8"})) << "the capacity redraws the load";
    cargo.CollectToMain();
    EXPECT_EQ(bar.ItemViewCount(), 0u) << "unloading removes every view";
}

TEST_F(BarsFixture, TheNoSpaceTextShowsForTwoSecondsAndNotAgainWithinFour) {
    CharacterDeliveryComponent& cargo = MakeCargo();
    TheHud->BindCargoBar(&cargo);
    engine::GameObject& label = HudCargoBar()._fullText.Get()->GetGameObject();
    EXPECT_FALSE(label.ActiveSelf());
    EXPECT_EQ(HudCargoBar()._fullText.Get()->GetText(), Game::Localize("no_space"));
    TheHud->ShowCargoFullText();
    EXPECT_TRUE(label.ActiveSelf());
    // The text stays for two seconds, but the next request is accepted only after four. At 2.1
    // seconds it is hidden and a request is ignored; at 4.2 a request shows it again.
    Seconds(2.1);
    EXPECT_FALSE(label.ActiveSelf());
    TheHud->ShowCargoFullText();
    EXPECT_FALSE(label.ActiveSelf()) << "ignored until two more seconds passed";
    Seconds(2.1);
    TheHud->ShowCargoFullText();
    EXPECT_TRUE(label.ActiveSelf());
}

TEST_F(BarsFixture, TheHealthBarFlashesTheHitIndicatorOnALossOnly) {
    auto& player = Engine.CreateObject("Hero", &root).AddComponent<PlayerView>();
    upgrades->HPMax().SetValue(100.f);
    player.Health.SetValue(100.f);
    TheHud->BindHealthBar(&player);
    HPBarView& bar = *Content().HPBarView.Get();
    engine::ui::Image& indicator = *TheHud->AttackIndicator();
    EXPECT_FLOAT_EQ(indicator.GetColor().a, 0.f);
    EXPECT_EQ(bar._text.Get()->GetText(), "100/100");
    player.Health.SetValue(80.f);
    EXPECT_TRUE(bar.IsFlashing());
    Seconds(0.3);
    // The indicator starts fully transparent, is opaque 0.3 seconds after the hit and has faded
    // out again by 1.8 seconds.
    EXPECT_FLOAT_EQ(indicator.GetColor().a, 1.f);
    Seconds(1.5);
    EXPECT_FALSE(bar.IsFlashing());
    EXPECT_FLOAT_EQ(indicator.GetColor().a, 0.f);
    player.Health.SetValue(90.f);
    EXPECT_FALSE(bar.IsFlashing()) << "healing never flashes";
    // A new maximum changes only the text, although the filled share of the bar drops from 90 /
    // 100 to 90 / 150; the flash must follow the health value and not that share.
    upgrades->HPMax().SetValue(150.f);
    EXPECT_FALSE(bar.IsFlashing()) << "nor does a new maximum";
    EXPECT_EQ(bar._text.Get()->GetText(), "90/150");
}

TEST_F(BarsFixture, UnitPercentagesTakeHalvesToTheEvenNeighbour) {
    UnitData data;
    data.Health = 200;
    UnitView& unit = MakeUnit(data);
    HealthBarView& bar = MakeBar(unit);
    EXPECT_TRUE(bar.Inited());
    EXPECT_EQ(bar._text.Get()->GetText(), "100%");
    EXPECT_TRUE(bar.CommonItemViews().empty()) << "no reward: only the bar and the percentage";
    EXPECT_TRUE(bar.QuestItemViews().empty());
    // With 200 health, 25 is 12.5 percent and shows 12, 27 is 13.5 and shows 14, and 1 is 0.5 and
    // shows 0, though the unit is still alive.
    for (const auto& [health, text] : std::vector<std::pair<float, std::string>>{{25.f, "12%"}, {27.f, "14%"}, {1.f, "0%"}}) {
        unit.Health = health;
        // The unit's health is set here without any call to the bar, which picks the new value up
        // in the next frame.
        Frames(1);
        EXPECT_EQ(bar._text.Get()->GetText(), text) << health;
    }
}

TEST_F(BarsFixture, EveryQuestItemGetsItsViewInOrderHoweverManyThereAre) {
    // A few views are kept in the bar itself, more in a list: both must give every view once.
    for (const int count : {1, 4, 5, 9}) {
        UnitData data;
        data.Health = 100;
        // Counts of 1, 2, 3 and so on make each view recognisable, so a lost, doubled or swapped
        // view fails the check by its number.
        for (int i = 0; i < count; ++i) data.QuestReward.emplace_back(items->Money1(), static_cast<float>(i + 1));
        UnitView& unit = MakeUnit(data);
        HealthBarView& bar = MakeBar(unit);
        const auto quest = bar.QuestItemViews();
        ASSERT_EQ(quest.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(quest[i].Get(), nullptr) << count << " views, view " << i;
            EXPECT_FLOAT_EQ(quest[i].Get()->Count(), static_cast<float>(i + 1)) << count << " views, view " << i;
        }
        EXPECT_TRUE(bar.CommonItemViews().empty()) << count;
    }
}

TEST_F(BarsFixture, TheUnitBarPromisesWhatTheCargoGetsAlsoUnderTheCoinBoost) {
    const UnitData* crab = Game::Static().Units().Get("Crab");
    ASSERT_NE(crab, nullptr);
    // Both upgrades and the coin boost are switched on together, so the bar and the cargo must
    // apply the same factors to agree.
    upgrades->UnitCost().SetValue(0.2f);
    upgrades->BonusResources().SetValue(0.5f);
    userMap.record.StartBoostUse(items->Money1Boost()->Id, 60);
    UnitView& unit = MakeUnit(*crab);
    HealthBarView& bar = MakeBar(unit);
    ASSERT_FALSE(bar.CommonItemViews().empty());
    ItemCountView* money = nullptr;
    for (const auto& view : bar.CommonItemViews())
        if (view.Get() && view.Get()->Item() == items->Money1()) money = view.Get();
    ASSERT_NE(money, nullptr);
    // The default capacity of 4 is raised so that the limit does not decide how much the cargo
    // takes.
    capacity.SetValue(100.f);
    CharacterDeliveryComponent& cargo = MakeCargo();
    UnitView& caught = MakeUnit(*crab);
    cargo.ConsumeUnit(caught);
    // The bar's promise is compared with what the cargo received, not with a fixed number, so
    // changed balance data does not break the test. The catch uses a second unit with the same
    // data.
    EXPECT_FLOAT_EQ(money->Count(), cargo.GetItemsInside(items->Money1()));
    // A boost factor of 1 would let the test pass even if one side ignored the boost.
    EXPECT_GT(Game::Settings()->BoostMoney1Factor, 1.f);
}

} // namespace
} // namespace game::test
