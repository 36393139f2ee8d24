/*
 * Checks which trigger events a PhysicsWorld sends, to whom, when and in what order. Colliders are
 * added with a listener; Step finds the overlapping pairs and reports enter, stay and exit to both
 * sides, while disabling or removing a collider reports its exits at once. TriggerWatcher records
 * events as text, and some of the local listeners change the world from inside their callbacks.
 * Two random cases compare the world's pairs with a plain double loop over the colliders.
 */
#include "TriggerWatcher.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace engine;
using Events = std::vector<std::string>;

namespace {

ColliderDef SphereTrigger(float r) {
    ColliderDef d;
    d.shape = ShapeKind::Sphere;
    d.radius = r;
    d.isTrigger = true;
    return d;
}

ColliderDef StandingCapsule() {
    ColliderDef d;
    d.shape = ShapeKind::Capsule;
    d.radius = 0.5f;
    d.height = 2.f;
    d.center = {0, 1, 0};
    return d;
}

// The order of members matters: the world is built before the watchers that refer to it, and the
// watchers before the Add calls that take their addresses.
struct Scene : ::testing::Test {
    PhysicsWorld world;
    TriggerWatcher zoneEvents{world};
    TriggerWatcher walkerEvents{world};
    ColliderId zone = world.Add(SphereTrigger(2.f), {0, 0, 0}, 0, &zoneEvents, "Zone");
    ColliderId walker = world.Add(StandingCapsule(), {-5, 0, 0}, 0, &walkerEvents, "Walker");

    // SetPose only places the walker; events for the new position come from Step. Zone and walker
    // touch while x is within 2 + 0.5 = 2.5 of the origin.
    void WalkTo(float x) {
        world.SetPose(walker, {x, 0, 0}, 0);
        world.Step();
    }
};

} // namespace

TEST_F(Scene, CapsuleWalkingThroughSphereTriggerGivesEnterStayExitOnBoth) {
    WalkTo(-4);
    EXPECT_TRUE(zoneEvents.Take().empty());
    WalkTo(-2);
    // The first step in contact gives both enter and stay. Later steps in contact give stay alone,
    // and the step that separates the two gives exit alone.
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"enter:Zone", "stay:Zone"}));
    WalkTo(0);
    WalkTo(2);
    EXPECT_EQ(zoneEvents.Take(), (Events{"stay:Walker", "stay:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"stay:Zone", "stay:Zone"}));
    WalkTo(4);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    WalkTo(5);
    EXPECT_TRUE(zoneEvents.Take().empty());
}

TEST_F(Scene, DisablingOrRemovingMidOverlapGivesExitOnBoth) {
    WalkTo(0);
    zoneEvents.Take();
    walkerEvents.Take();

    // The exits are due inside SetEnabled, before any Step, and the next Step must not send them
    // again. Switching back on counts as a new contact with its own enter.
    world.SetEnabled(walker, false);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    world.Step();
    EXPECT_TRUE(zoneEvents.Take().empty());

    world.SetEnabled(walker, true);
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    walkerEvents.Take();

    world.Remove(zone);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    world.Step();
    EXPECT_TRUE(walkerEvents.Take().empty());
    EXPECT_FALSE(world.IsValid(zone));
}

TEST_F(Scene, RadiusChangedAtRunTimeCountsFromTheNextStep) {
    WalkTo(-3);
    EXPECT_TRUE(zoneEvents.Take().empty());
    // The walker stands 3 away: radius 2 reaches 2.5 with the capsule's own radius, 3 reaches 3.5
    // and 1 reaches only 1.5.
    world.SetRadius(zone, 3.f);
    EXPECT_TRUE(zoneEvents.Take().empty());
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    world.SetRadius(zone, 1.f);
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
}

TEST_F(Scene, SolidPairsGiveNoEvents) {
    world.SetTrigger(zone, false);
    WalkTo(0);
    EXPECT_TRUE(zoneEvents.Take().empty());
    EXPECT_TRUE(walkerEvents.Take().empty());
}

namespace {
// Switches its own collider off on the first stay it sees.
struct SelfDisabler : ITriggerListener {
    PhysicsWorld* world = nullptr;
    std::vector<std::string> seen;
    void OnTriggerEnter(ColliderId, ColliderId) override { seen.push_back("enter"); }
    void OnTriggerStay(ColliderId self, ColliderId) override {
        seen.push_back("stay");
        world->SetEnabled(self, false);
    }
    void OnTriggerExit(ColliderId, ColliderId) override { seen.push_back("exit"); }
};
} // namespace

TEST(PhysicsWorld, ListenerDisablingItsColliderDuringStepGetsExitInTheSameStep) {
    PhysicsWorld world;
    SelfDisabler a;
    a.world = &world;
    TriggerWatcher b(world);
    world.Add(SphereTrigger(1), {0, 0, 0}, 0, &a, "A");
    ColliderId other = world.Add(SphereTrigger(1), {0.5f, 0, 0}, 0, &b, "B");
    world.Add(SphereTrigger(1), {-0.5f, 0, 0}, 0, &b, "C");
    world.Step();
    // A touches B and C. Both enters come before the stays; the first stay disables A, so the
    // second pair's stay is dropped and both pairs exit. B and C touch as well, yet b's last event
    // is A's exit, so exits follow the remaining stays.
    EXPECT_EQ(a.seen, (std::vector<std::string>{"enter", "enter", "stay", "exit", "exit"}));
    EXPECT_EQ(b.events.back(), "exit:A");
    world.Step();
    EXPECT_TRUE(world.IsValid(other));
}

TEST(PhysicsWorld, GridPairsMatchEveryPairTested) {
    PhysicsWorld world(PhysicsWorldDef{.origin = {-50, -50}, .size = {100, 100}, .cellSize = 4});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60); // some outside the grid
    std::uniform_real_distribution<float> rad(0.2f, 3.f);
    std::vector<ColliderId> ids;
    for (int i = 0; i < 400; ++i) {
        ColliderDef d = SphereTrigger(rad(rng));
        d.isTrigger = i % 3 != 0;
        if (i % 5 == 0) {
            d.shape = ShapeKind::Box;
            d.size = {rad(rng) * 2, 2, rad(rng) * 2};
        }
        if (i == 17) {
            d.shape = ShapeKind::Box;
            d.size = {80, 2, 80}; // spans many cells
        }
        ids.push_back(world.Add(d, {pos(rng), 0, pos(rng)}, pos(rng)));
    }
    world.Step();
    // The reference count goes through 400 * 399 / 2 = 79800 pairs with the same Overlaps
    // function, so a difference points to the search for pairs, not to the geometry. The lower
    // bound of 100 keeps the test from passing on an almost empty scene.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if ((world.Def(ids[i]).isTrigger || world.Def(ids[j]).isTrigger) &&
                shapes::Overlaps(world.Shape(ids[i]), world.Shape(ids[j])))
                ++expected;
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(world.PairCount(), expected);
}

TEST(PhysicsWorld, TwoStaticCollidersNeverPair) {
    PhysicsWorld world;
    TriggerWatcher area(world);
    ColliderDef building = SphereTrigger(3);
    building.isStatic = true;
    ColliderDef ground;
    ground.shape = ShapeKind::Box;
    ground.size = {50, 0.2f, 50};
    ground.isStatic = true;
    world.Add(building, {0, 0, 0}, 0, &area, "Building");
    world.Add(ground, {0, -0.1f, 0}, 0, nullptr, "Ground");
    // The unit touches neither of the others: its nearest point is at x = 29 and the ground ends
    // at 25. The building does overlap the ground, so only the static rule keeps the count at 0.
    world.Add(SphereTrigger(1), {30, 0, 0}, 0, nullptr, "Unit");
    world.Step();
    EXPECT_TRUE(area.events.empty());
    EXPECT_EQ(world.PairCount(), 0u);
}

namespace {
// Records the order of stay events: a pair's stays come as (a, b) then (b, a).
struct StayOrder : ITriggerListener {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stays;
    void OnTriggerEnter(ColliderId, ColliderId) override {}
    void OnTriggerStay(ColliderId self, ColliderId other) override { stays.emplace_back(self.Slot(), other.Slot()); }
    void OnTriggerExit(ColliderId, ColliderId) override {}
};
} // namespace

TEST(PhysicsWorld, PairsStayRightAndInOrderAsCollidersMoveComeAndGo) {
    // Hundreds of slots, so that the pair keys differ in more than their lowest byte; a
    // crowd moving across cells, so that cells empty and fill again; some leaving the grid.
    PhysicsWorld world(PhysicsWorldDef{.origin = {-40, -40}, .size = {80, 80}, .cellSize = 4});
    StayOrder order;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-45, 45);
    std::uniform_real_distribution<float> step(-3, 3);
    std::uniform_real_distribution<float> rad(0.3f, 2.f);
    struct Body {
        ColliderId id;
        glm::vec3 at;
    };
    std::vector<Body> bodies;
    // The size before the push picks the kind: among the first 700 every fourth is solid and every
    // seventh static. Replacements are added at size 699, and as 699 % 4 = 3 and 699 % 7 = 6 they
    // are triggers that are not static.
    auto add = [&] {
        ColliderDef d = SphereTrigger(rad(rng));
        d.isTrigger = bodies.size() % 4 != 0;
        d.isStatic = bodies.size() % 7 == 0;
        const glm::vec3 at(pos(rng), 0, pos(rng));
        bodies.push_back({world.Add(d, at, 0, &order), at});
    };
    for (int i = 0; i < 700; ++i) add();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            if ((i + round) % 3 == 0) continue;  // some stand still
            b.at += glm::vec3(step(rng), 0, step(rng));
            world.SetPose(b.id, b.at, 0);
        }
        for (int k = 0; k < 20; ++k) {  // a few go, as many come
            const std::size_t victim = rng() % bodies.size();
            world.Remove(bodies[victim].id);
            bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(victim));
            add();
        }
        // Odd rounds switch a body off, and it stays off unless the index of a later even round
        // lands on it, so disabled bodies take part in the comparison.
        world.SetEnabled(bodies[static_cast<std::size_t>(round) * 5].id, round % 2 == 0);
        order.stays.clear();
        world.Step();

        std::set<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const ColliderDef& a = world.Def(bodies[i].id);
                const ColliderDef& b = world.Def(bodies[j].id);
                if (!a.enabled || !b.enabled || (!a.isTrigger && !b.isTrigger) || (a.isStatic && b.isStatic)) continue;
                if (!shapes::Overlaps(world.Shape(bodies[i].id), world.Shape(bodies[j].id))) continue;
                const std::uint32_t sa = bodies[i].id.Slot(), sb = bodies[j].id.Slot();
                // Smaller slot first, so that a pair has one form whatever the order of the
                // bodies; delivered pairs must come in that form too.
                expected.emplace(std::min(sa, sb), std::max(sa, sb));
            }
        ASSERT_EQ(order.stays.size() % 2, 0u);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> delivered;
        for (std::size_t k = 0; k < order.stays.size(); k += 2) {
            const auto [a, b] = order.stays[k];
            EXPECT_EQ(order.stays[k + 1], std::make_pair(b, a)) << "both sides, one after the other";
            delivered.emplace_back(a, b);
        }
        EXPECT_GT(expected.size(), 300u);
        EXPECT_TRUE(std::is_sorted(delivered.begin(), delivered.end())) << "stays in the order of their pairs";
        EXPECT_EQ(std::set(delivered.begin(), delivered.end()), expected);
        // The set comparison hides a pair delivered twice; comparing the counts does not.
        EXPECT_EQ(delivered.size(), expected.size());
    }
}

namespace {
// On its first call adds enough colliders to move every record of the world, then records.
struct Crowder : ITriggerListener {
    PhysicsWorld* world = nullptr;
    int adds = 0;
    std::vector<std::string> seen;
    // Counts adds down to 0, so later calls do nothing. The new spheres have radius 0.1 and stand
    // 1 apart beyond x = 1000, so they touch nothing and bring no events of their own.
    void Crowd() {
        for (; adds > 0; --adds) world->Add(SphereTrigger(0.1f), {1000.f + static_cast<float>(adds), 0, 0});
    }
    void OnTriggerEnter(ColliderId, ColliderId) override { Crowd(), seen.push_back("enter"); }
    void OnTriggerStay(ColliderId, ColliderId) override { Crowd(), seen.push_back("stay"); }
    void OnTriggerExit(ColliderId, ColliderId) override { Crowd(), seen.push_back("exit"); }
};
} // namespace

TEST(PhysicsWorld, TheSecondSideOfAnEventIsToldAlsoWhenTheFirstSideAddsManyColliders) {
    // Enter, stay and exit each: the first side's call adds thousands of colliders, the
    // second side is still told, by the listener it has then.
    for (const char* kind : {"enter", "stay", "exit"}) {
        SCOPED_TRACE(kind);
        PhysicsWorld world;
        Crowder first;
        first.world = &world;
        TriggerWatcher second(world);
        const ColliderId a = world.Add(SphereTrigger(1), {0, 0, 0}, 0, &first, "A");
        world.Add(SphereTrigger(1), {0.5f, 0, 0}, 0, &second, "B");
        for (int i = 0; i < 1500; ++i) world.Add(SphereTrigger(0.1f), {-1000.f - static_cast<float>(i), 0, 0});
        const std::string k = kind;
        // For enter the pair must be new in the measured Step; for stay and exit an earlier Step
        // makes the contact. The value of adds is set only afterwards, or the events of that
        // earlier Step would use it up.
        if (k != "enter") world.Step();
        first.adds = 5000;
        if (k == "exit") world.SetPose(a, {50, 0, 0}, 0);
        second.events.clear();
        world.Step();
        EXPECT_EQ(first.adds, 0);
        ASSERT_FALSE(second.events.empty());
        EXPECT_EQ(second.events.front(), k + ":A");
    }
}

namespace {
// Removes its victims when told of an exit, once, and records every exit it hears.
struct ExitRemover : ITriggerListener {
    ExitRemover(PhysicsWorld& w, std::vector<std::string>& l, std::string n) : world(&w), log(&l), name(std::move(n)) {}
    PhysicsWorld* world;
    std::vector<std::string>* log;
    std::string name;
    std::vector<ColliderId> victims;
    void OnTriggerEnter(ColliderId, ColliderId) override {}
    void OnTriggerStay(ColliderId, ColliderId) override {}
    void OnTriggerExit(ColliderId, ColliderId other) override {
        log->push_back(name + " exit:" + world->Name(other));
        std::vector<ColliderId> now;
        // Taking the list first matters because Remove calls back into OnTriggerExit, also on this
        // object: the nested call then finds no victims and cannot change the vector being walked.
        now.swap(victims);
        for (ColliderId v : now) world->Remove(v);
    }
};
} // namespace

TEST(PhysicsWorld, ExitsOfARemovalOutsideAStepReachEverySideOnceAlsoWhenTheyRemoveOthers) {
    // A touches B; B's exit removes C, which touches B and a crowd: C's exits go out inside
    // B's, then the rest of A's. A later removal tells only its own pairs.
    PhysicsWorld world;
    std::vector<std::string> log;
    ExitRemover a(world, log, "A");
    ExitRemover b(world, log, "B");
    ExitRemover c(world, log, "C");
    ExitRemover d(world, log, "D");
    const ColliderId ia = world.Add(SphereTrigger(1), {0, 0, 0}, 0, &a, "A");
    // Centres 1.5 apart with radii of 1 make A touch B and B touch C, while A and C are 3 apart.
    // The crowd at z = 1 is at least 1.80 from B, beyond 1 + 0.5, but within 1.08 of C.
    world.Add(SphereTrigger(1), {1.5f, 0, 0}, 0, &b, "B");
    const ColliderId ic = world.Add(SphereTrigger(1), {3, 0, 0}, 0, &c, "C");
    for (int i = 0; i < 40; ++i) world.Add(SphereTrigger(0.5f), {3.f + 0.01f * static_cast<float>(i), 0, 1}, 0, &d, "D");
    const ColliderId far = world.Add(SphereTrigger(1), {-20, 0, 0}, 0, &d, "E");
    world.Add(SphereTrigger(1), {-21, 0, 0}, 0, &d, "F");
    world.Step();
    ASSERT_EQ(world.PairCount(), 1u + 1u + 40u + 40u * 39u / 2u + 1u) << "A-B, B-C, C and the crowd, the crowd, E-F";
    b.victims = {ic};

    world.Remove(ia);
    // In a pair the removed collider's side is told first. C's removal starts inside B's callback,
    // after B has logged its line, so C exit:B comes third; B's exit from C then finds no victims
    // left. The crowd's own pairs stay, which makes 4 + 80 = 84 lines.
    std::vector<std::string> expected{"A exit:B", "B exit:A", "C exit:B", "B exit:C"};
    for (int i = 0; i < 40; ++i) expected.insert(expected.end(), {"C exit:D", "D exit:C"});
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(world.IsValid(ic));

    log.clear();
    world.Remove(far);
    // E and F share listener d, so both lines start with D; E is the one removed and hears first.
    EXPECT_EQ(log, (std::vector<std::string>{"D exit:F", "D exit:E"})) << "E-F alone, once";
}
