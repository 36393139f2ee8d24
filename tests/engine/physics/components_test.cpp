/*
 * Drives the physics components through whole engine frames and checks what game code sees:
 * trigger events, ray hits, collider lookup, profiling and character movement. Tests move or
 * change an object, run a frame of one fixed step, then read the events logged by handlers on the
 * objects involved. Enter and stay come from the step, while switching a collider off gives its
 * exit at once.
 */
#include "engine/Engine.h"
#include "engine/frame/FrameProfile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// Records the trigger events of its object as "enter:Other".
class TriggerLog : public Component, public ITriggerHandler {
public:
    Events events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.GetGameObject().Name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay:" + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.GetGameObject().Name()); }
    // Hands over the events and empties the log, so each expectation covers only what happened
    // since the previous call.
    Events Take() {
        Events e = std::move(events);
        events.clear();
        return e;
    }
};

ColliderDef Sphere(float r, bool trigger) {
    ColliderDef d;
    d.shape = ShapeKind::Sphere;
    d.radius = r;
    d.isTrigger = trigger;
    return d;
}

ColliderDef Box(glm::vec3 size) {
    ColliderDef d;
    d.shape = ShapeKind::Box;
    d.size = size;
    return d;
}

// The engine is declared first because the references below are initialised from it, in order of
// declaration.
struct World : ::testing::Test {
    Engine engine;
    GameObject& zone = engine.CreateObject("Zone");
    GameObject& walker = engine.CreateObject("Walker");
    TriggerLog& zoneLog = zone.AddComponent<TriggerLog>();
    TriggerLog& walkerLog = walker.AddComponent<TriggerLog>();

    World() {
        zone.AddComponent<Collider>(Sphere(2, true));
        ColliderDef capsule;
        capsule.shape = ShapeKind::Capsule;
        capsule.height = 2;
        // Raises the capsule by half its height, so the object's position is at its foot.
        capsule.center = {0, 1, 0};
        walker.AddComponent<Collider>(capsule);
        // Starts outside the zone's radius of 2, so no test begins with an overlap.
        walker.GetTransform().SetPosition({-6, 0, 0});
    }
    // One frame of exactly one fixed step.
    void Frame() { engine.Step(0.02); }
};

} // namespace

TEST_F(World, MovingCapsuleThroughSphereTriggerGivesEnterStayExitOnBothObjects) {
    Frame();
    EXPECT_TRUE(zoneLog.Take().empty());
    walker.GetTransform().SetPosition({-2, 0, 0});
    Frame();
    // The first step of an overlap gives both enter and stay; later steps give only stay.
    EXPECT_EQ(zoneLog.Take(), (Events{"enter:Walker", "stay:Walker"}));
    EXPECT_EQ(walkerLog.Take(), (Events{"enter:Zone", "stay:Zone"}));
    Frame();
    EXPECT_EQ(zoneLog.Take(), (Events{"stay:Walker"}));
    EXPECT_EQ(walkerLog.Take(), (Events{"stay:Zone"}));
    walker.GetTransform().SetPosition({4, 0, 0});
    Frame();
    // The step that finds the pair parted gives the exit alone, with no last stay.
    EXPECT_EQ(zoneLog.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerLog.Take(), (Events{"exit:Zone"}));
}

TEST_F(World, DeactivatingOrDestroyingOneMidOverlapGivesExitOnBoth) {
    walker.GetTransform().SetPosition({0, 0, 0});
    Frame();
    zoneLog.Take();
    walkerLog.Take();
    walker.SetActive(false);
    // No frame runs in between: switching the object off sends the exits to both sides during the
    // call.
    EXPECT_EQ(zoneLog.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerLog.Take(), (Events{"exit:Zone"}));
    Frame();
    // The exit was already given, so the next step must not repeat it.
    EXPECT_TRUE(zoneLog.Take().empty());

    walker.SetActive(true);
    Frame();
    EXPECT_EQ(zoneLog.Take(), (Events{"enter:Walker", "stay:Walker"}));
    walker.GetComponent<Collider>()->SetEnabled(false);
    // Disabling just the collider has the same immediate effect as switching off the whole object.
    EXPECT_EQ(zoneLog.Take(), (Events{"exit:Walker"}));
    walker.GetComponent<Collider>()->SetEnabled(true);
    Frame();
    zoneLog.Take();
    Destroy(&walker);
    Frame(); // destroyed at the end of this frame
    // Destroy waits for the end of the frame, so the step still sees the overlap and gives a stay
    // before the exit.
    EXPECT_EQ(zoneLog.Take(), (Events{"stay:Walker", "exit:Walker"}));
    Frame();
    EXPECT_TRUE(zoneLog.Take().empty());
}

TEST_F(World, TurningAnObjectWithoutMovingItTurnsItsCollider) {
    // A long box along x beside the walker: turned a quarter about the up axis it reaches it.
    GameObject& bar = engine.CreateObject("Bar");
    // Half the box is 3 along x and 0.5 along z. The walker stands 2.5 away along z, out of reach
    // until the quarter turn puts the long side that way.
    ColliderDef longBox = Box({6, 1, 1});
    longBox.isTrigger = true;
    bar.AddComponent<Collider>(longBox);
    TriggerLog& barLog = bar.AddComponent<TriggerLog>();
    bar.GetTransform().SetPosition({0, 0, 10});
    walker.GetTransform().SetPosition({0, 0, 12.5f});
    Frame();
    EXPECT_TRUE(barLog.Take().empty());
    bar.GetTransform().SetEulerAngles({0, 90, 0});
    Frame();
    EXPECT_EQ(barLog.Take(), (Events{"enter:Walker", "stay:Walker"}));
    bar.GetTransform().SetEulerAngles({0, 0, 0});
    Frame();
    EXPECT_EQ(barLog.Take(), (Events{"exit:Walker"}));
}

TEST_F(World, AProfiledStepTimesThePhysicsStagesWithinItsHook) {
    FrameProfile profile;
    engine.SetFrameProfile(&profile);
    Frame();
    // The profile is a local, while the engine belongs to the fixture and outlives it, so the
    // pointer is taken back before the test ends.
    engine.SetFrameProfile(nullptr);
    const char* stages[] = {"physics: collider sync", "physics: broad phase", "physics: narrow phase",
                            "physics: pair sort", "physics: trigger dispatch"};
    double inside = 0;
    for (const char* stage : stages) {
        const auto it = std::find_if(profile.Sections().begin(), profile.Sections().end(),
                                     [&](const FrameProfile::Section& s) { return s.name == stage; });
        ASSERT_NE(it, profile.Sections().end()) << stage;
        // Frame runs exactly one fixed step, so each stage is timed once.
        EXPECT_EQ(it->calls, 1u) << stage;
        inside += it->seconds;
    }
    // The stages run inside the "physics" section, so their sum cannot exceed its time.
    EXPECT_LE(inside, profile.Seconds("physics"));
    // Taken away, the profile hears of no more steps.
    const std::size_t sections = profile.Sections().size();
    const double physics = profile.Seconds("physics");
    Frame();
    EXPECT_EQ(profile.Sections().size(), sections);
    EXPECT_EQ(profile.Seconds("physics"), physics);
}

TEST_F(World, TriggerRadiusGrownAtRunTimeCatchesFromTheNextStep) {
    walker.GetTransform().SetPosition({-3, 0, 0});
    Frame();
    EXPECT_TRUE(zoneLog.Take().empty());
    // Nothing moves here: the new radius alone has to bring the pair about at the next step.
    zone.GetComponent<Collider>()->SetRadius(3);
    Frame();
    EXPECT_EQ(zoneLog.Take(), (Events{"enter:Walker", "stay:Walker"}));
}

// Writes "label:kind" lines to a log it does not own, so it can be read after it is gone.
class Recorder : public Component, public ITriggerHandler {
public:
    Recorder(std::string label, Events* sink) : _label(std::move(label)), _sink(sink) {}
    void OnTriggerEnter(Collider&) override { _sink->push_back(_label + ":enter"); }
    void OnTriggerStay(Collider&) override { _sink->push_back(_label + ":stay"); }
    void OnTriggerExit(Collider&) override { _sink->push_back(_label + ":exit"); }

private:
    std::string _label;
    // Has to outlive the recorder, which may still be sent an exit while the engine shuts down.
    Events* _sink;
};

// On its first stay with a victim destroys it at once and adds a new recorder.
class Rewirer : public Recorder {
public:
    explicit Rewirer(Events* sink) : Recorder("rewirer", sink), _sink(sink) {}
    // The component to destroy at the next stay; null means that stays are only recorded.
    Component* victim = nullptr;
    void OnTriggerStay(Collider& other) override {
        Recorder::OnTriggerStay(other);
        if (!victim) return;
        GetEngine().DestroyImmediate(*victim);
        // Cleared so that the swap happens once and later stays do not touch the destroyed
        // component.
        victim = nullptr;
        // Runs while the event is still being handed out, so the list of handlers changes during
        // the walk over it.
        GetGameObject().AddComponent<Recorder>("added", _sink);
    }

private:
    Events* _sink;
};

TEST_F(World, HandlersFollowTheObjectsComponentsAlsoWhenTheyChangeDuringAnEvent) {
    Events log;
    Recorder& early = zone.AddComponent<Recorder>("early", &log);
    walker.GetTransform().SetPosition({0, 0, 0});
    Frame();
    // The walker stands at the zone's centre from here on, so each further frame gives one stay
    // per handler.
    EXPECT_EQ(log, (Events{"early:enter", "early:stay"}));
    log.clear();

    // Changed between steps: a removed handler hears nothing, a new one hears the next step.
    engine.DestroyImmediate(early);
    Rewirer& rewirer = zone.AddComponent<Rewirer>(&log);
    Frame();
    // The overlap began before this handler was added, so it hears a stay but no enter.
    EXPECT_EQ(log, (Events{"rewirer:stay"}));
    log.clear();

    // Changed inside a handler: the destroyed one is skipped and the one added takes its
    // index, so it is called in the same event, as a walk over the live components does.
    rewirer.victim = &zone.AddComponent<Recorder>("victim", &log);
    Frame();
    EXPECT_EQ(log, (Events{"rewirer:stay", "added:stay"}));
    log.clear();
    Frame();
    // The victim is gone and no second recorder appears: the swap is not repeated.
    EXPECT_EQ(log, (Events{"rewirer:stay", "added:stay"}));
    log.clear();
    // Parted while the log lives: the engine's teardown then has no exits to give.
    walker.GetTransform().SetPosition({-6, 0, 0});
    Frame();
    EXPECT_EQ(log, (Events{"rewirer:exit", "added:exit"}));
}

TEST_F(World, FindDoesNotNameANewColliderByTheIdOfADestroyedOne) {
    Physics& physics = Physics::Of(engine);
    // The id is copied first, as the component is gone once the walker is destroyed.
    const ColliderId walkerId = walker.GetComponent<Collider>()->Id();
    engine.DestroyImmediate(walker);
    EXPECT_EQ(physics.Find(walkerId), nullptr);
    GameObject& next = engine.CreateObject("Next");
    Collider& collider = next.AddComponent<Collider>(Sphere(1, false));
    // Shows that old and new id share a slot, so the lookups below depend on the rest of the id to
    // tell them apart.
    EXPECT_EQ(collider.Id().Slot(), walkerId.Slot()); // the slot is reused
    EXPECT_EQ(physics.Find(walkerId), nullptr);
    EXPECT_EQ(physics.Find(collider.Id()), &collider);
    EXPECT_EQ(physics.Find(ColliderId{}), nullptr);
}

TEST_F(World, RayCastNamesTheColliderComponentItHit) {
    GameObject& floor = engine.CreateObject("WaterFloor");
    floor.GetTransform().SetPosition({10, -0.5f, 0});
    floor.AddComponent<Collider>(Box({4, 1, 4}));
    // The box is 1 high and centred at y = -0.5, so its top is at 0. The ray starts at 0.5 and is
    // 1.3 long, so it meets the top after 0.5.
    auto hit = Physics::Of(engine).Raycast({10, 0.5f, 0}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "WaterFloor");
    EXPECT_EQ(Physics::Of(engine).Find(hit->collider), floor.GetComponent<Collider>());
    floor.SetLayer(4);
    // The new layer counts for rays after the next frame. The default mask then misses the floor,
    // while a mask with bit 4 set finds it.
    Frame();
    EXPECT_FALSE(Physics::Of(engine).Raycast({10, 0.5f, 0}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK));
    EXPECT_TRUE(Physics::Of(engine).Raycast({10, 0.5f, 0}, {0, -1, 0}, 1.3f, 1u << 4));
}

// Walks a controller into a wall, then through the same place once the wall is switched off.
TEST(CharacterControllerComponent, SlidesIsStoppedByAnActiveBlockerAndPassesOnceItIsOff) {
    Engine engine;
    GameObject& player = engine.CreateObject("Player");
    auto& controller = player.AddComponent<CharacterController>(0.5f, 2.f);
    GameObject& blocker = engine.CreateObject("ZoneBlocker");
    blocker.GetTransform().SetPosition({4, 0, 0});
    blocker.AddComponent<Collider>(Box({1, 4, 40}));
    TriggerLog& log = blocker.AddComponent<TriggerLog>();
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.02);
        // Each move asks for 0.1 along x and 0.02 along z; forty of them would give 4 and 0.8 in
        // the open.
        controller.Move(glm::vec3(5, 0, 1) * 0.02f);
    }
    // The wall's near face is at 4 - 0.5 = 3.5, and the controller's radius of 0.5 stops its
    // centre at 3. Movement along z goes on in full.
    EXPECT_NEAR(player.GetTransform().Position().x, 3.f, 0.02f);
    EXPECT_NEAR(player.GetTransform().Position().z, 0.8f, 0.02f);
    // Velocity reflects the movement achieved, not the one asked for: x is 0 against the wall, and
    // z is 0.02 / 0.02 = 1.
    EXPECT_NEAR(controller.Velocity().x, 0.f, 0.01f);
    EXPECT_NEAR(controller.Velocity().z, 1.f, 0.01f);
    EXPECT_TRUE(log.events.empty()); // solid against solid: no trigger events
    blocker.SetActive(false);
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.02);
        controller.Move(glm::vec3(5, 0, 0) * 0.02f);
    }
    // From 3, forty moves of 0.1 lead to 7, straight through the place of the inactive wall.
    EXPECT_NEAR(player.GetTransform().Position().x, 7.f, 0.05f);

    controller.SetEnabled(false);
    player.GetTransform().SetPosition({-20, 0, 0});
    // A disabled controller ignores the move and reports no velocity; the position set by hand
    // stays.
    controller.Move({1, 0, 0});
    EXPECT_EQ(player.GetTransform().Position(), glm::vec3(-20, 0, 0));
    EXPECT_EQ(controller.Velocity(), glm::vec3(0.f));
    controller.SetEnabled(true);
    engine.Step(0.02);
    controller.Move(glm::vec3(5, 0, 0) * 0.02f);
    // Movement resumes from the position set while it was off: -20 + 0.1 = -19.9.
    EXPECT_NEAR(player.GetTransform().Position().x, -19.9f, 1e-4f);
}
