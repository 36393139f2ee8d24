/*
 * Drives the views that hang on map buildings, and the floating experience label, against a loaded
 * HUD and the player's own records. The factory tests save upgrade levels and a claim time on the
 * player, build the object tree by hand and then call Init, which ties the views to the record.
 * Later changes reach those views through a frame or an upgrade recalculation, and the checks tell
 * the two apart. The sign tests reuse the same record and level helpers, with money and player
 * level as the inputs that decide whether a sign shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/hud/HudFixture.h"
#include "game/hud/MapObjectPanels.h"
#include "game/hud/MapObjectUpgradeSignView.h"
#include "game/hud/WorldViews.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserUpgrades.h"
#include "game/windows/GameWindowsController.h"
#include "game/world/MapObjectBase.h"
#include "game/windows/upgrades/UpgradeWindows.h"
#include "game/world/buildings/WindowBuildings.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY1 = 1;
constexpr std::int32_t FACTORY1_RATE = 7, FACTORY1_CAPACITY = 8;

class BuildingViews : public HudFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        // Level 3 opens the zone of the bot shop, so a test that needs a closed zone has to lower
        // the level itself.
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(3));
        Give(MONEY1, 0);
    }
    // Finds the player's record of a building on the main map by its entity code. The code must
    // name an entity whose record there is a UserMapObject, since the cast gives null for any
    // other type; the expectation then prints the code.
    UserMapObject& Record(const char* code) const {
        const Entity* entity = Game::Static().Entities().Get(code);
        auto* record = dynamic_cast<UserMapObject*>(Player->Maps()->Main()->GetByEntity(entity));
        EXPECT_NE(record, nullptr) << code;
        return *record;
    }
    // Writes the saved level directly, with no price paid and no limit applied, which is how tests
    // reach levels such as 1996 or -4. The level map is optional and is created on first use.
    // Recalc has to follow the write, because it carries the new level into the values the views
    // read.
    void SetUpgradeLevel(std::int32_t id, std::int32_t level) const {
        UserUpgrades& upgrades = *Player->Upgrades();
        if (!upgrades.Data.Levels) upgrades.Data.Levels.emplace();
        (*upgrades.Data.Levels)[id] = level;
        upgrades.Recalc();
    }
    void ClaimedMinutesAgo(UserMapObject& record, double minutes) const {
        // The subtraction is in seconds and the stored claim time in milliseconds. For 6000
        // minutes it goes back 360000 seconds, so the record holds a time 360000000 ms before now.
        record.Data().ClaimTime = (GameTime::NowMilli() - minutes * 60.0) * 1000.0;
    }

    /// A factory on the map with its bar (slider, text, button, alarm) and its bottom fill.
    struct Factory {
        MapObjectFactory* building = nullptr;
        FactoryBarView* bar = nullptr;
        FactoryBottomBarView* bottom = nullptr;
        engine::GameObject* alarm = nullptr;
    };
    // Builds the object tree and fills in the view handles that Init will use. Init itself is left
    // to the caller, so a test can set the claim time or a starting fill before the views first
    // draw.
    Factory MakeFactory() {
        Factory f;
        engine::GameObject& root = Engine.CreateObject("Factory_1");
        f.building = &root.AddComponent<MapObjectFactory>();
        engine::GameObject& barObject = root.CreateChild("Bar");
        f.bar = &barObject.AddComponent<FactoryBarView>();
        f.bar->_progressBar = &barObject.CreateChild("Progress").AddComponent<engine::ui::Slider>();
        f.bar->_text = &barObject.CreateChild("Text").AddComponent<engine::ui::Text>();
        engine::GameObject& button = barObject.CreateChild("Button");
        button.AddComponent<engine::ui::Button>();
        f.bar->_button = &button.AddComponent<ButtonText>();
        f.bar->_button.Get()->SetLabel(&button.CreateChild("Label").AddComponent<engine::ui::Text>());
        f.alarm = &barObject.CreateChild("Alarm");
        f.bar->_alarm = f.alarm;
        engine::GameObject& bottomObject = root.CreateChild("Bottom");
        f.bottom = &bottomObject.AddComponent<FactoryBottomBarView>();
        f.bottom->_progress = &bottomObject.CreateChild("Fill").AddComponent<engine::ui::Image>();
        f.building->_factoryBarView = f.bar;
        f.building->_factoryBottomBarView = f.bottom;
        return f;
    }
};

TEST_F(BuildingViews, TheFactoryBarShowsTheStockInShortFormAndTheAlarmWhileThereIsAny) {
    // Capacity 20 + 5n and rate 0.2 + 0.05n per minute in the built-in data.
    SetUpgradeLevel(FACTORY1_CAPACITY, 1996);
    SetUpgradeLevel(FACTORY1_RATE, 1);
    UserMapObject& record = Record("Factory_1");
    // 20 + 5 * 1996 = 10000 and 0.2 + 0.05 * 1 = 0.25. Asserting both first means that changed
    // game data stops the test here and not at the texts that rest on these numbers.
    ASSERT_FLOAT_EQ(record.Capacity()->Value(), 10000.f);
    ASSERT_FLOAT_EQ(record.Rate()->Value(), 0.25f);
    Factory f = MakeFactory();
    ClaimedMinutesAgo(record, 0);
    f.building->Init(&record, nullptr);
    EXPECT_FALSE(f.bar->GetGameObject().ActiveSelf()) << "hidden until the player stands there";
    // Switching the bar on stands in for the player's arrival. No frame runs before the text is
    // read, so it has to be right already.
    f.bar->GetGameObject().SetActive(true);
    EXPECT_EQ(f.bar->_text.Get()->GetText(), "0/10K");
    EXPECT_FALSE(f.alarm->ActiveSelf()) << "no stock: no alarm";
    EXPECT_FLOAT_EQ(f.bar->_progressBar.Get()->MaxValue(), 10000.f);
    EXPECT_EQ(f.bar->_button.Get()->Text(), Game::Localize("Factory_1"));

    // 6000 minutes at 0.25 a minute make a stock of 1500, which is 0.15 of the capacity of 10000.
    ClaimedMinutesAgo(record, 6000);
    Frames(1);
    EXPECT_EQ(f.bar->_text.Get()->GetText(), "1.5K/10K") << "redrawn every frame";
    EXPECT_TRUE(f.alarm->ActiveSelf());
    // Half a unit is two minutes of production at this rate, so the time that passes between
    // setting the claim and drawing cannot fail the check.
    EXPECT_NEAR(f.bar->_progressBar.Get()->Value(), 1500.f, 0.5f);
    EXPECT_NEAR(f.bottom->_progress.Get()->FillAmount(), 0.15f, 1e-4f);

    // A capacity upgrade moves the slider's maximum at once.
    SetUpgradeLevel(FACTORY1_CAPACITY, 3996);
    // 20 + 5 * 3996 = 20000. No frame has run since the recalculation, so the maximum cannot have
    // come from the redraw of each frame.
    EXPECT_FLOAT_EQ(f.bar->_progressBar.Get()->MaxValue(), 20000.f);

    f.bar->_button.Get()->onClick().Invoke();
    EXPECT_NE(Stack->GetOpenWindow<FactoryWindow>(), nullptr) << "the name button opens the factory window";
}

TEST_F(BuildingViews, AFactoryWithoutCapacityFillsNothing) {
    // 20 + 5n: a saved level of -4 gives a capacity of 0.
    SetUpgradeLevel(FACTORY1_CAPACITY, -4);
    SetUpgradeLevel(FACTORY1_RATE, 1);
    UserMapObject& record = Record("Factory_1");
    ASSERT_FLOAT_EQ(record.Capacity()->Value(), 0.f);
    Factory f = MakeFactory();
    ClaimedMinutesAgo(record, 600);
    // A fill left over from before shows that the view writes the 0 itself; an image that started
    // empty would pass even if the view did nothing.
    f.bottom->_progress.Get()->SetFillAmount(0.7f);
    f.building->Init(&record, nullptr);
    Frames(1);
    // The comparison is exact, so it also fails on NaN, the result of a plain 0 / 0.
    EXPECT_EQ(f.bottom->_progress.Get()->FillAmount(), 0.f);
}

class UpgradeSign : public BuildingViews {
protected:
    /// A building of `code` with its sign, initialised with its record.
    MapObjectUpgradeSignView& Make(const char* code) {
        engine::GameObject& root = Engine.CreateObject(code);
        auto& building = root.AddComponent<MapObjectBase>();
        engine::GameObject& signObject = root.CreateChild("Sign");
        auto& sign = signObject.AddComponent<MapObjectUpgradeSignView>();
        // The sign must be in place before Init, because initialising the building is also what
        // initialises its sign.
        building._upgradeSignView = &sign;
        building.Init(&Record(code), nullptr);
        return sign;
    }
    static bool Shown(const MapObjectUpgradeSignView& sign) { return sign.GetGameObject().ActiveSelf(); }
};

TEST_F(UpgradeSign, ShowsOnlyWhileAnUpgradeOfABuildingInAnOpenZoneIsAffordable) {
    struct Case {
        const char* name;
        const char* building;
        int playerLevel;
        double money;
        bool shown;
    };
    // The bot shop stands in the zone of level 3.
    const Case cases[] = {
        {"affordable", "Factory_1", 3, 1e9, true},
        {"nothing affordable", "Factory_1", 3, 0, false},
        {"affordable in a closed zone", "BotShop", 2, 1e9, false},
        {"affordable once the zone is open", "BotShop", 3, 1e9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and money are set before the building is made, so the first check judges the state
        // the sign takes from Init alone.
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(c.playerLevel));
        Give(MONEY1, c.money);
        MapObjectUpgradeSignView& sign = Make(c.building);
        ASSERT_TRUE(sign.Inited());
        // A building without upgrades leaves its sign as placed, so an empty list here would make
        // the check of the sign meaningless.
        ASSERT_FALSE(sign.Upgrades().empty());
        EXPECT_EQ(Shown(sign), c.shown);
        if (c.shown) {
            Give(MONEY1, 0);
            // Calling the handler directly makes the sign judge again at this point, whatever the
            // timing of the item event.
            sign.OnItemsUpdated();
            EXPECT_FALSE(Shown(sign)) << "follows the player's items";
        }
    }
}

TEST_F(UpgradeSign, AnUpgradeAtItsMaximumIsNeverAffordable) {
    Give(MONEY1, 1e9);
    const UpgradeData& capacity = *Game::Static().Upgrades().Get(FACTORY1_CAPACITY);
    // The maximum depends on the level of the building's entity, so it is read for this record and
    // not written as a number.
    const int max = capacity.GetMaxLevelByEntityLevel(Record("Factory_1").Level());
    SetUpgradeLevel(FACTORY1_CAPACITY, max - 1);
    // One level below the maximum there is still a step to buy. IsAffordable takes only the
    // upgrade's data, so level and money come from the current player.
    EXPECT_TRUE(MapObjectUpgradeSignView::IsAffordable(capacity));
    SetUpgradeLevel(FACTORY1_CAPACITY, max);
    EXPECT_FALSE(MapObjectUpgradeSignView::IsAffordable(capacity)) << "at the maximum, however rich";
}

TEST_F(UpgradeSign, ABuildingWithoutUpgradesKeepsItsSignAsPlaced) {
    Give(MONEY1, 1e9);
    // Both starting states are tried, because a sign that was forced on or forced off would pass
    // one of them. The large sum of money rules out poverty as the reason for a hidden sign.
    for (bool placed : {true, false}) {
        engine::GameObject& root = Engine.CreateObject("HomeBase");
        auto& building = root.AddComponent<MapObjectBase>();
        auto& sign = root.CreateChild("Sign").AddComponent<MapObjectUpgradeSignView>();
        sign.GetGameObject().SetActive(placed);
        building._upgradeSignView = &sign;
        building.Init(&Record("HomeBase"), nullptr);
        EXPECT_TRUE(sign.Upgrades().empty());
        sign.OnItemsUpdated();
        EXPECT_EQ(Shown(sign), placed);
    }
}

TEST_F(BuildingViews, TheExperienceLabelShowsPlusTheShortAmountGrowsAndGoes) {
    XPIconView* icon = XPIconView::Show({3.f, 1.f, 4.f}, 1500.f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->_text.Get()->GetText(), "+1.5K");
    // The label removes itself, so the test follows it through a handle, which turns null when the
    // object goes. The plain icon pointer must not be used after that.
    engine::Handle<engine::GameObject> object(&icon->GetGameObject());
    EXPECT_FLOAT_EQ(object.Get()->GetTransform().LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(object.Get()->GetTransform().Position().x, 3.f);
    Seconds(0.6);
    ASSERT_NE(object.Get(), nullptr);
    EXPECT_FLOAT_EQ(object.Get()->GetTransform().LocalScale().x, 1.f) << "grown in half a second";
    // Together with the first wait this makes 1.2 seconds, past the life of about one second.
    Seconds(0.6);
    EXPECT_EQ(object.Get(), nullptr) << "gone after about a second";
}

} // namespace
} // namespace game::test
