/*
 * Drives the harpoon catching logic by calling a controller's trigger handlers directly; no engine
 * frame is stepped here. Enter puts a unit on the controller's list of units inside, Stay hands
 * out free harpoons among the listed units, and Exit takes a unit off again. A hold is visible
 * from both ends, through the unit's harpoons and through the harpoon's attached unit, and the
 * tests compare the two. Units are built by the fixture and share its engine, while each test
 * makes its own catchers. Enter has to come before Stay, because a unit that was not entered is
 * not a candidate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/static/tables/Units.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/WorldComponents.h"
#include "engine/WorldComponents.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/units/UnitView.h"

namespace {

/// A spawner that may be switched off its zone.
struct TestSpawner : game::MapObjectBase {
    bool availableOnZone = true;
    bool IsAvailableOnZone() const override { return availableOnZone; }
};

/// A character without a map: a cargo and a catching sphere with a harpoon template.
struct Catcher {
    // The harpoon template, collider and cargo are wired by hand, and both Init calls come last
    // because they work on what was set before them.
    Catcher(engine::Engine& engine, const char* name, float capacity, float rods, float group)
        : capacity(capacity), rodsCount(rods), rodsGroup(group) {
        engine::GameObject& body = engine.CreateObject(name);
        character = &body.AddComponent<game::UnitView>();  // any character will do
        cargo = &body.AddComponent<game::CharacterDeliveryComponent>();
        engine::GameObject& sphere = engine.CreateObject("Harpoons", &body);
        engine::ColliderDef def;
        def.radius = 10.f;
        def.isTrigger = true;
        collider = &sphere.AddComponent<engine::Collider>(def);
        controller = &sphere.AddComponent<game::HarpoonController>();
        engine::GameObject& harpoon = engine.CreateObject("Harpoon", &sphere);
        // Must be set before the controller's Init: the harpoons are copied from this template
        // there, so a new Catcher already has as many as its rods count.
        controller->_harpoonTemplate = &harpoon.AddComponent<game::HarpoonView>();
        controller->_collider = collider;
        controller->_deliveryComponent = cargo;
        // The parameter hides the member of the same name here, so `this->` is what selects the
        // reactive property and not the plain float that ends with the constructor.
        cargo->Init(character, &this->capacity);
        controller->Init(game::UpgradeHero::MAIN, &radius, &rodsCount, &rodsGroup);
    }
    // The controller and the cargo are given the addresses of these properties, so a Catcher must
    // stay where it was built. Setting a value later reaches them without another Init.
    foundation::ReactiveProperty<float> capacity, radius{10.f}, rodsCount, rodsGroup;
    game::UnitView* character = nullptr;
    game::CharacterDeliveryComponent* cargo = nullptr;
    engine::Collider* collider = nullptr;
    game::HarpoonController* controller = nullptr;
};

struct UnitSpec {
    int size;
    int priority;
    // Both flags default to false, so a row such as {1, 0} is a size 1, priority 0 unit that is
    // free and on its zone.
    bool heldByOther = false;
    bool offZone = false;
};

struct HarpoonsFixture : ::testing::Test {
    // Harpoons are copies of their template: the copy needs the registered components.
    HarpoonsFixture() {
        // Runs after the member initialisers, so the two spawners already exist by now. What
        // matters is that it precedes the first Catcher, whose Init copies a harpoon.
        engine::RegisterWorldComponents();
        game::RegisterWorldComponents();
    }
    // Stays the first member: the spawner references below are initialised through it, in order of
    // declaration.
    engine::Engine engine;
    TestSpawner& spawner = engine.CreateObject("Spawner").AddComponent<TestSpawner>();
    // The lambda is called on the spot, so the spawner is already closed when the reference binds
    // to it.
    TestSpawner& closedSpawner = [this]() -> TestSpawner& {
        TestSpawner& s = engine.CreateObject("ClosedSpawner").AddComponent<TestSpawner>();
        s.availableOnZone = false;
        return s;
    }();
    // Owns the data that units point to. Holding it through unique_ptr keeps each address fixed
    // when the vector grows and moves its elements.
    std::vector<std::unique_ptr<game::UnitData>> data;

    game::UnitView& AddUnit(const UnitSpec& spec, const std::string& name) {
        auto d = std::make_unique<game::UnitData>();
        // Counts on from the units made so far in this test, starting at 1, so ids stay distinct
        // across the rows of a table too.
        d->Id = static_cast<int>(data.size()) + 1;
        d->Size = spec.size;
        d->Priority = spec.priority;
        d->Health = 100;
        engine::GameObject& object = engine.CreateObject(name);
        object.AddComponent<engine::Collider>();
        auto& unit = object.AddComponent<game::UnitView>();
        // The unit gets a raw pointer, taken before the move below empties `d`; the fixture's
        // vector is the owner.
        unit.Data = d.get();
        unit.Health = 100.f;
        unit.SetSpawner(spec.offZone ? &closedSpawner : &spawner);
        data.push_back(std::move(d));
        return unit;
    }
    // Dereferences without a check, so it is for units made by AddUnit, which gives each a
    // collider.
    static engine::Collider& ColliderOf(game::UnitView& unit) { return *unit.GetGameObject().GetComponent<engine::Collider>(); }
};

} // namespace

// Each row runs one Stay over a set of entered units and compares who got the harpoons. The rules
// seen together: a unit must fit the cargo, be on its zone and not be held by another catcher;
// among those, fewest harpoons wins, then highest priority, up to rodsGroup harpoons per unit.
TEST_F(HarpoonsFixture, LatchTable) {
    struct Case {
        const char* name;
        float harpoons, rodsGroup, capacity, used;
        std::vector<UnitSpec> units;
        std::vector<int> expected;  // harpoons of this catcher on each unit after one step
        // Counted per step, not per harpoon: with two harpoons free and nothing fitting, the
        // expected value is still 1.
        int fullSpaceTold;
    };
    // A unit fits when used plus size does not exceed capacity. In the last row 8 of 10 are used:
    // size 3 would make 11 and is passed over, sizes 2 and 1 make 10 and 9 and fit, and priority 5
    // beats 0, hence {0, 0, 1}. In the first row the third harpoon stays idle, since one unit
    // takes two at most.
    const std::vector<Case> cases = {
        {"three harpoons, two per unit, one unit", 3, 2, 10, 0, {{1, 0}}, {2}, 0},
        {"fewest harpoons first, whatever comes first", 2, 2, 10, 0, {{1, 0}, {1, 0}}, {1, 1}, 0},
        {"priority breaks the tie of equal harpoons", 1, 2, 10, 0, {{1, 0}, {1, 5}}, {0, 1}, 0},
        {"a size 0 unit fits a full cargo", 1, 1, 10, 10, {{3, 0}, {0, 0}}, {0, 1}, 0},
        {"nothing fits: full space is told", 2, 1, 10, 8, {{3, 0}, {3, 0}}, {0, 0}, 1},
        {"a unit held by another character is left to it", 2, 1, 10, 0, {{1, 9, true}, {1, 0}}, {0, 1}, 0},
        // Units off their zone neither take a harpoon nor count as met candidates.
        {"off the zone, a fitting unit before a too big one: full space is told", 1, 1, 10, 8,
         {{1, 0, false, true}, {3, 0}}, {0, 0}, 1},
        {"a too big unit before one off the zone: full space is told", 1, 1, 10, 8,
         {{3, 0}, {1, 0, false, true}}, {0, 0}, 1},
        {"only units off the zone: nothing is told", 1, 1, 10, 8, {{3, 0, false, true}, {1, 0, false, true}}, {0, 0}, 0},
        {"a better unit off the zone leaves the choice as it was", 1, 1, 10, 0, {{1, 0}, {1, 9, false, true}}, {1, 0}, 0},
        {"a unit too big after the chosen one tells nothing", 1, 1, 10, 8, {{1, 0}, {3, 9}}, {1, 0}, 0},
        {"a better unit after one too big is chosen", 1, 1, 10, 8, {{3, 9}, {2, 0}, {1, 5}}, {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Catcher takes capacity first, whereas a row lists harpoons and group before it. All are
        // floats, so a swapped order would compile without complaint.
        Catcher me(engine, "Player", c.capacity, c.harpoons, c.rodsGroup);
        Catcher other(engine, "Bot", 10, 1, 1);
        me.cargo->Cargo.SetValue(c.used);
        int told = 0;
        // Subscribed before the units enter, so a notice given too early would also be counted.
        auto subscription = me.controller->OnFullSpace().Subscribe([&told](const foundation::Unit&) { ++told; });
        std::vector<game::UnitView*> units;
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            game::UnitView& unit = AddUnit(c.units[i], "Unit" + std::to_string(i));
            // The other catcher latches before ours has met the unit, so the hold is in place when
            // our single step chooses.
            if (c.units[i].heldByOther) {
                other.controller->OnTriggerEnter(ColliderOf(unit));
                other.controller->OnTriggerStay(ColliderOf(unit));
                ASSERT_EQ(unit.Harpoons().size(), 1u);
            }
            me.controller->OnTriggerEnter(ColliderOf(unit));
            units.push_back(&unit);
        }
        ASSERT_EQ(me.controller->Harpoons().size(), static_cast<std::size_t>(c.harpoons));
        // One call serves the whole list of units inside, whichever collider is passed. The row
        // with the unit held by another shows it: the front unit is passed, yet the second one
        // gets the harpoon.
        me.controller->OnTriggerStay(ColliderOf(*units.front()));
        for (std::size_t i = 0; i < units.size(); ++i) {
            int mine = 0;
            // Counts just this catcher's harpoons. A unit held by the other one has a harpoon too,
            // but adds 0 here.
            for (game::HarpoonView* h : units[i]->Harpoons()) mine += h->Controller() == me.controller;
            EXPECT_EQ(mine, c.expected[i]) << "unit " << i;
        }
        EXPECT_EQ(told, c.fullSpaceTold);
        // The callback refers to `told`, a local of this iteration, so it is ended before that
        // variable goes away.
        subscription.Dispose();
    }
}

TEST_F(HarpoonsFixture, UnitsOffTheirZoneOrInactiveAreNotCaughtAndTheUnitWithoutSpawnerIs) {
    Catcher me(engine, "Player", 10, 3, 1);
    game::UnitView& offZone = AddUnit({1, 0}, "OffZone");
    TestSpawner& closed = engine.CreateObject("Closed").AddComponent<TestSpawner>();
    closed.availableOnZone = false;
    // Replaces the open spawner that AddUnit assigned. Availability is asked of the unit's current
    // spawner.
    offZone.SetSpawner(&closed);
    game::UnitView& boost = AddUnit({1, 0}, "SpeedBoost");
    // No spawner means no zone to be off, so such a unit counts as available.
    boost.SetSpawner(nullptr);
    EXPECT_FALSE(me.controller->IsUnitAvailableToCatch(offZone));
    EXPECT_TRUE(me.controller->IsUnitAvailableToCatch(boost));
    game::UnitView& hidden = AddUnit({1, 0}, "Hidden");
    hidden.GetGameObject().SetActive(false);
    EXPECT_FALSE(me.controller->IsUnitAvailableToCatch(hidden));
}

TEST_F(HarpoonsFixture, RaisingTheRodsCountAddsHarpoonsAndLoweringItKeepsThem) {
    Catcher me(engine, "Player", 10, 1, 1);
    EXPECT_EQ(me.controller->Harpoons().size(), 1u);
    // The controller listens to the property, so two harpoons join the existing one at once, with
    // no trigger call in between.
    me.rodsCount.SetValue(3);
    EXPECT_EQ(me.controller->Harpoons().size(), 3u);
    me.rodsCount.SetValue(1);
    EXPECT_EQ(me.controller->Harpoons().size(), 3u);
    // Converting NaN to an integer is undefined in C++, so such a value must be turned away before
    // it becomes a count.
    me.rodsCount.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(me.controller->Harpoons().size(), 3u) << "a value that is not a number adds none";
}

TEST_F(HarpoonsFixture, ALiveUnitLeavingIsReleasedADeadOneStaysHeldUntilCollected) {
    Catcher me(engine, "Player", 10, 2, 1);
    game::UnitView& runner = AddUnit({1, 0}, "Runner");
    game::UnitView& prey = AddUnit({1, 0}, "Prey");
    for (game::UnitView* u : {&runner, &prey}) me.controller->OnTriggerEnter(ColliderOf(*u));
    // Two harpoons at one per unit: this single Stay latches both units, though just the runner's
    // collider is passed.
    me.controller->OnTriggerStay(ColliderOf(runner));
    ASSERT_TRUE(runner.IsUnderAttack());
    ASSERT_TRUE(prey.IsUnderAttack());

    me.controller->OnTriggerExit(ColliderOf(runner));
    EXPECT_FALSE(runner.IsUnderAttack());
    EXPECT_FALSE(runner.IsPlayerNear);
    EXPECT_EQ(me.controller->BotsInside(), (std::vector<game::UnitView*>{&prey}));

    // Sets the flag alone. Resolving OnDead would make the controller let go of a unit still
    // inside, and the case here is a dead unit carried out of the sphere while held.
    prey.IsDead = true;
    me.controller->OnTriggerExit(ColliderOf(prey));
    EXPECT_TRUE(prey.IsUnderAttack()) << "a dead unit stays held so that its collection completes";
}

TEST_F(HarpoonsFixture, AnInactiveControllerLatchesNothingAndLetsGoOfTheHold) {
    Catcher me(engine, "Player", 10, 1, 1);
    game::UnitView& unit = AddUnit({1, 0}, "Unit");
    me.controller->OnTriggerEnter(ColliderOf(unit));
    me.controller->OnTriggerStay(ColliderOf(unit));
    ASSERT_TRUE(unit.IsUnderAttack());
    me.controller->SetIsActive(false);
    EXPECT_FALSE(unit.IsUnderAttack());
    EXPECT_EQ(me.controller->Harpoons()[0]->CurrentAttachedBot(), &unit) << "the harpoon keeps pointing at it";
    // Frees the harpoon by hand. Otherwise the check below would pass merely because the one
    // harpoon was still taken, and would say nothing about the inactive controller.
    me.controller->Harpoons()[0]->SetCurrentAttachedBot(nullptr);
    me.controller->OnTriggerStay(ColliderOf(unit));
    EXPECT_FALSE(unit.IsUnderAttack());
}

TEST_F(HarpoonsFixture, AUnitComingBackIsWatchedOnlyWhileInsideAndItsEndStillReleasesIt) {
    Catcher me(engine, "Player", 10, 3, 1);
    game::UnitView& wanderer = AddUnit({1, 0}, "Wanderer");
    game::UnitView& corpse = AddUnit({1, 0}, "Corpse");
    game::UnitView& leaver = AddUnit({1, 0}, "Leaver");
    // In and out a few times, then in for good.
    for (int i = 0; i < 3; ++i) {
        // No Stay in this loop, so nothing is latched; it repeats the start and end of watching
        // the same unit.
        me.controller->OnTriggerEnter(ColliderOf(wanderer));
        me.controller->OnTriggerExit(ColliderOf(wanderer));
    }
    for (game::UnitView* u : {&wanderer, &corpse, &leaver}) me.controller->OnTriggerEnter(ColliderOf(*u));
    me.controller->OnTriggerStay(ColliderOf(wanderer));
    ASSERT_TRUE(wanderer.IsUnderAttack());
    ASSERT_TRUE(corpse.IsUnderAttack());
    ASSERT_TRUE(leaver.IsUnderAttack());

    // A dead unit that left stays held: its deactivation out there lets go of nothing.
    corpse.IsDead = true;
    me.controller->OnTriggerExit(ColliderOf(corpse));
    corpse.GetGameObject().SetActive(false);
    EXPECT_TRUE(corpse.IsUnderAttack());

    // One that came back and left: its deactivation is not heard either; once back in, it is.
    me.controller->OnTriggerExit(ColliderOf(leaver));
    me.controller->OnTriggerEnter(ColliderOf(leaver));
    // Leaving freed the harpoon and entering alone does not latch, so this call is needed to hold
    // the unit again.
    me.controller->OnTriggerStay(ColliderOf(leaver));
    ASSERT_TRUE(leaver.IsUnderAttack());
    leaver.GetGameObject().SetActive(false);
    EXPECT_FALSE(leaver.IsUnderAttack());
    // The corpse left the list by its exit and the leaver by its deactivation inside the sphere.
    EXPECT_EQ(me.controller->BotsInside(), (std::vector<game::UnitView*>{&wanderer}));

    // The end of a unit that came and went before releases it now it is inside.
    wanderer.OnDead.TryResolve();
    EXPECT_FALSE(wanderer.IsUnderAttack());
    EXPECT_TRUE(me.controller->BotsInside().empty());
    // Come back after its end: let go of at once, as before.
    me.controller->OnTriggerEnter(ColliderOf(wanderer));
    EXPECT_TRUE(me.controller->BotsInside().empty());
}

TEST_F(HarpoonsFixture, ManyUnitsMetAndGoneLeaveTheWatchOfOneStillInsideWorking) {
    Catcher me(engine, "Player", 100, 1, 1);
    game::UnitView& stayer = AddUnit({1, 0}, "Stayer");
    me.controller->OnTriggerEnter(ColliderOf(stayer));
    // Passers are entered and left without a Stay, then destroyed, so the one harpoon remains free
    // for the stayer. The stayer's watch began before them and has to outlast all 150.
    for (int i = 0; i < 150; ++i) {
        game::UnitView& passer = AddUnit({1, 0}, "Passer" + std::to_string(i));
        me.controller->OnTriggerEnter(ColliderOf(passer));
        me.controller->OnTriggerExit(ColliderOf(passer));
        engine.DestroyImmediate(passer.GetGameObject());
    }
    me.controller->OnTriggerStay(ColliderOf(stayer));
    ASSERT_TRUE(stayer.IsUnderAttack());
    stayer.GetGameObject().SetActive(false);
    EXPECT_FALSE(stayer.IsUnderAttack());
    EXPECT_TRUE(me.controller->BotsInside().empty());
}

namespace {

TEST_F(HarpoonsFixture, TwoCatchersMeetingOneUnitEachLetGoOfItByTheirOwnWatch) {
    Catcher me(engine, "Player", 100, 2, 1);
    Catcher bot(engine, "Bot", 100, 2, 1);
    game::UnitView& shared = AddUnit({1, 0}, "Shared");
    game::UnitView& doomed = AddUnit({1, 0}, "Doomed");
    game::UnitView& last = AddUnit({1, 0}, "Last");
    // Order matters: the player's Stay runs before the bot enters, so its two harpoons take both
    // units and the bot's Stay finds nothing free to catch.
    for (Catcher* c : {&me, &bot}) {
        c->controller->OnTriggerEnter(ColliderOf(shared));
        c->controller->OnTriggerEnter(ColliderOf(doomed));
        c->controller->OnTriggerStay(ColliderOf(shared));
    }
    // The player's harpoons hold both; the bot leaves what another holds.
    ASSERT_EQ(shared.Harpoons().size(), 1u);
    ASSERT_EQ(doomed.Harpoons().size(), 1u);

    // Out of the bot's sphere only: its deactivation lets go of it where it is inside.
    bot.controller->OnTriggerExit(ColliderOf(shared));
    ASSERT_EQ(shared.Harpoons().size(), 1u);
    shared.GetGameObject().SetActive(false);
    EXPECT_TRUE(shared.Harpoons().empty());
    EXPECT_EQ(me.controller->BotsInside(), (std::vector<game::UnitView*>{&doomed}));
    EXPECT_EQ(bot.controller->BotsInside(), (std::vector<game::UnitView*>{&doomed}));

    // One end heard by both.
    doomed.OnDead.TryResolve();
    EXPECT_TRUE(doomed.Harpoons().empty());
    EXPECT_TRUE(me.controller->BotsInside().empty());
    EXPECT_TRUE(bot.controller->BotsInside().empty());

    // A catcher gone hears nothing more; the one left still does.
    for (Catcher* c : {&me, &bot}) c->controller->OnTriggerEnter(ColliderOf(last));
    // The bot's controller sits on a child of this body, so it is not used after this point.
    engine.DestroyImmediate(bot.character->GetGameObject());
    ASSERT_EQ(me.controller->BotsInside(), (std::vector<game::UnitView*>{&last}));
    // Destroying a unit inside takes it off the list just as its death or deactivation does.
    // `last` refers to nothing valid afterwards.
    engine.DestroyImmediate(last.GetGameObject());
    EXPECT_TRUE(me.controller->BotsInside().empty());
}

TEST(UnitEnds, AnAnnouncedEndIsToldOnceWithItsUnitAndAnEndNotAnnouncedIsNotTold) {
    engine::Engine engine;
    game::UnitView& announced = engine.CreateObject("Announced").AddComponent<game::UnitView>();
    game::UnitView& quiet = engine.CreateObject("Quiet").AddComponent<game::UnitView>();
    // Made while the unit exists, because the comparison comes after its destruction.
    const engine::Handle<game::UnitView> expected(&announced);
    std::vector<engine::Handle<game::UnitView>> told;
    foundation::Disposable hearing =
        game::UnitView::AnyAnnouncedEnd().Subscribe([&](const engine::Handle<game::UnitView>& u) { told.push_back(u); });
    announced.AnnounceEnd();
    announced.AnnounceEnd();
    quiet.OnDead.TryResolve();
    // Neither the announcement nor a resolved OnDead is told by itself; the news goes out when the
    // announced unit is destroyed, once despite two announcements.
    EXPECT_TRUE(told.empty());
    engine.DestroyImmediate(announced.GetGameObject());
    EXPECT_EQ(told, (std::vector<engine::Handle<game::UnitView>>{expected}));
    // The stream belongs to the class and not to this test's engine, so the callback, which refers
    // to the local `told`, is ended here.
    hearing.Dispose();
}

} // namespace
