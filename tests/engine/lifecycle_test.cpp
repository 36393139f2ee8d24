/*
 * Steps an engine frame by frame and compares the callbacks its components receive, in order, with
 * an expected list. The recorders of a test share one log, which is cleared between phases so that
 * an expectation covers just what happened since. Some callbacks come at once, inside AddComponent
 * or SetActive; others come during Step, and those of objects passed to Destroy at the end of the
 * frame. Hooks on a recorder let a test change the scene from inside a callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/engine/AssertCapture.h"
#include "support/engine/LifecycleRecorder.h"
#include "support/engine/LogCapture.h"

using engine::Engine;
using engine::GameObject;
using test::LifecycleLog;
using test::LifecycleRecorder;
using Log = std::vector<std::string>;

namespace {
constexpr double FRAME = 1.0 / 60.0;

// Members are destroyed in reverse order of declaration, so swapping these two would let teardown
// callbacks write into a dead log. With frames of 1/60 s, a fixed step of 100 s first falls due
// after about 6000 frames.
struct LifecycleTest : ::testing::Test {
    LifecycleLog log;  // outlives the engine, whose teardown still records
    // A fixed step far longer than the frames keeps FixedUpdate out of the order.
    Engine engine{{.fixedDeltaTime = 100.f}};
    // The name becomes the prefix of the entries, as in "a.Awake". On an active object Awake and
    // OnEnable have already run when this returns, so a hook set through the reference misses
    // them.
    LifecycleRecorder& Add(GameObject& o, const std::string& name) { return o.AddComponent<LifecycleRecorder>(log, name); }
};
} // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInAddComponentAndStartBeforeTheFirstUpdate) {
    // Hides the fixture's engine, whose 100 s step would keep FixedUpdate out of the second
    // frame's list. Being local, it is gone before the fixture's log.
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Add(o, "a");
    EXPECT_EQ(log.entries, (Log{"a.Awake", "a.OnEnable"}));
    log.Clear();
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    log.Clear();
    // Two frames make 2/60 s, about 0.033 s, enough for the default fixed step to fall due once.
    // It runs ahead of Update, and Start is not repeated.
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
    GameObject& host = engine.CreateObject("host");
    auto& spawner = Add(host, "host");
    engine.Step(FRAME);
    // The hook clears itself, so one child is spawned; otherwise the last frame would add another
    // child and its Awake to the log.
    spawner.onUpdate = [&](LifecycleRecorder& self) {
        self.onUpdate = nullptr;
        Add(engine.CreateObject("child"), "child");
    };
    log.Clear();
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"host.Update", "child.Awake", "child.OnEnable", "host.LateUpdate"}));
    log.Clear();
    log.recordFrameCalls = false;
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"child.Start"}));
}

TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneUpdateNeverStarts) {
    GameObject& host = engine.CreateObject("host");
    auto& spawner = Add(host, "host");
    engine.Step(FRAME);
    engine::Handle<GameObject> spawned;
    spawner.onUpdate = [&](LifecycleRecorder& self) {
        self.onUpdate = nullptr;
        GameObject& child = engine.CreateObject("child");
        Add(child, "child");
        spawned = &child;
        engine::Destroy(&child);
        EXPECT_TRUE(spawned.IsValid()) << "destruction waits for the end of the frame";
    };
    log.Clear();
    log.recordFrameCalls = false;
    engine.Step(FRAME);
    // OnDisable comes before OnDestroy because the child was enabled. Start is missing although
    // Awake did run.
    EXPECT_EQ(log.entries, (Log{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(spawned.IsValid());
    log.Clear();
    engine.Step(FRAME);
    EXPECT_TRUE(log.entries.empty());
}

// A component added to an inactive object stays silent through a whole frame; its Awake waits for
// the activation and runs inside SetActive. Turning the object off and on again brings just
// OnDisable and OnEnable.
TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
    GameObject& o = engine.CreateObject("o");
    o.SetActive(false);
    Add(o, "a");
    engine.Step(FRAME);
    EXPECT_TRUE(log.entries.empty());
    o.SetActive(true);
    EXPECT_EQ(log.entries, (Log{"a.Awake", "a.OnEnable"}));
    log.Clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(log.entries, (Log{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeParentsFirst) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = root.CreateChild("child");
    GameObject& grandchild = child.CreateChild("grandchild");
    Add(root, "root");
    Add(child, "child");
    Add(grandchild, "grandchild");
    engine.Step(FRAME);
    log.Clear();
    root.SetActive(false);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_EQ(log.entries, (Log{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    log.Clear();
    log.recordFrameCalls = false;
    engine.Step(FRAME);
    EXPECT_TRUE(log.entries.empty()) << "inactive objects get no frame calls";
    // The root is still inactive, so this changes the child's own flag without a callback. When
    // the root returns, the walk stops at the child, and the grandchild stays disabled although
    // its own flag is on.
    child.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(log.entries, (Log{"root.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject& o = engine.CreateObject("o");
    auto& a = Add(o, "a");
    a.SetEnabled(false);
    log.Clear();
    engine.Step(FRAME);
    EXPECT_TRUE(log.entries.empty());
    a.SetEnabled(true);
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Awake and OnDestroy go in pairs: the object was inactive before the component was added, so
// neither runs. The object itself is still removed, and the count falls to 0.
TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& o = engine.CreateObject("o");
    o.SetActive(false);
    Add(o, "a");
    engine::Destroy(&o);
    engine.Step(FRAME);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& o = engine.CreateObject("o");
    auto& a = Add(o, "a");
    Add(o, "b");
    engine::Destroy(&a);
    log.Clear();
    log.recordFrameCalls = false;
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"b.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(o.GetComponents<LifecycleRecorder>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyEndsTheLifetimesOfTheObjectAndItsComponents) {
    GameObject& o = engine.CreateObject("o");
    GameObject& child = o.CreateChild("child");
    auto& a = Add(child, "a");
    foundation::LifetimeHandle objectLife = o.Lifetime();
    foundation::LifetimeHandle componentLife = a.Lifetime();
    std::vector<std::string> ended;
    // The component sits on the child of the destroyed object, so its end shows that destruction
    // goes down the tree, and the order of the list that it ends before the root object.
    objectLife.OnEnd([&] { ended.push_back("object"); });
    componentLife.OnEnd([&] { ended.push_back("component"); });
    engine::Destroy(&o);
    EXPECT_TRUE(objectLife.IsAlive());
    engine.Step(FRAME);
    EXPECT_FALSE(objectLife.IsAlive());
    EXPECT_FALSE(componentLife.IsAlive());
    EXPECT_EQ(ended, (std::vector<std::string>{"component", "object"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheOthersStillUpdate) {
    test::LogCapture logs;
    GameObject& o = engine.CreateObject("thrower");
    auto& a = Add(o, "a");
    auto& b = Add(engine.CreateObject("other"), "b");
    a.onUpdate = [](LifecycleRecorder&) { throw std::runtime_error("boom"); };
    engine.Step(FRAME);
    engine.Step(FRAME);
    // Two frames with one throw each give two updates and two errors: a throwing component is not
    // switched off, and the other still gets its turn.
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(b.updates, 2);
    EXPECT_EQ(logs.Count(foundation::LogLevel::Error), 2u);
    EXPECT_TRUE(logs.Contains("test::LifecycleRecorder.Update on 'thrower' threw: boom"));
}

TEST_F(LifecycleTest, DestroyImmediateInsideUpdateStopsFurtherCallsThatFrame) {
    GameObject& first = engine.CreateObject("first");
    GameObject& second = engine.CreateObject("second");
    auto& a = Add(first, "a");
    Add(second, "b");
    engine.Step(FRAME);
    // The second object is removed before its turn in the running Update pass, so b gets neither
    // Update nor LateUpdate; its OnDisable and OnDestroy fall inside a's Update.
    a.onUpdate = [&](LifecycleRecorder&) { engine::DestroyImmediate(&second); };
    log.Clear();
    engine.Step(FRAME);
    EXPECT_EQ(log.entries, (Log{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

// A callback that activates, deactivates or destroys another tree starts a second walk in
// the middle of the first; the first still reaches every component after it, every time.
TEST_F(LifecycleTest, AWalkStartedFromACallbackLeavesTheWalkItInterruptedWhole) {
    // The components of this tree are walked as a, a2, b, those of the other as x, y. The hooks
    // sit on a, so an interrupted walk still has a component of the same object and a sibling
    // object ahead of it.
    GameObject& root = engine.CreateObject("root");
    GameObject& first = root.CreateChild("first");
    GameObject& last = root.CreateChild("last");
    GameObject& other = engine.CreateObject("other");
    GameObject& otherChild = other.CreateChild("otherChild");
    auto& a = Add(first, "a");
    Add(first, "a2");
    Add(last, "b");
    Add(other, "x");
    Add(otherChild, "y");
    engine.Step(FRAME);
    other.SetActive(false);
    root.SetActive(false);
    a.onEnable = [&](LifecycleRecorder&) { other.SetActive(true); };
    a.onDisable = [&](LifecycleRecorder&) { other.SetActive(false); };
    log.Clear();
    log.recordFrameCalls = false;
    for (int round = 0; round < 2; ++round) {
        root.SetActive(true);
        EXPECT_EQ(log.entries, (Log{"a.OnEnable", "x.OnEnable", "y.OnEnable", "a2.OnEnable", "b.OnEnable"})) << round;
        log.Clear();
        root.SetActive(false);
        EXPECT_EQ(log.entries, (Log{"a.OnDisable", "x.OnDisable", "y.OnDisable", "a2.OnDisable", "b.OnDisable"})) << round;
        log.Clear();
    }

    // With the hooks left in place, disabling a during the destruction would already deactivate
    // the other tree, and x and y would be disabled too early for the list below.
    a.onEnable = nullptr;
    a.onDisable = nullptr;
    root.SetActive(true);
    other.SetActive(true);
    a.onDestroy = [&](LifecycleRecorder&) { engine::DestroyImmediate(&other); };
    log.Clear();
    engine::Destroy(&root);
    engine.Step(FRAME);
    // The destroyed tree is disabled as a whole before its first OnDestroy. DestroyImmediate then
    // takes the other tree through both passes inside a's OnDestroy, ahead of a2.
    EXPECT_EQ(log.entries, (Log{"a.OnDisable", "a2.OnDisable", "b.OnDisable", "a.OnDestroy", "x.OnDisable", "y.OnDisable",
                                "x.OnDestroy", "y.OnDestroy", "a2.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ChangingTheTreeDuringAWalkFailsTheGuardAndIsRefused) {
    test::AssertCapture asserts;
    GameObject& root = engine.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    root.CreateChild("b");
    GameObject& elsewhere = engine.CreateObject("elsewhere");
    root.ForEachChild([&](GameObject& child) {
        if (&child == &a) {
            // Both calls would change the child list being walked. Each fails an assertion and
            // does nothing, so the child is still under root afterwards.
            child.SetParent(&elsewhere);
            engine::DestroyImmediate(&child);
        }
    });
    EXPECT_EQ(asserts.messages.size(), 2u);
    EXPECT_EQ(a.Parent(), &root);
    EXPECT_EQ(root.ChildCount(), 2u);
    // Deferred destruction is fine during a walk.
    root.ForEachInTree([&](GameObject& o) {
        if (&o == &a) engine::Destroy(&o);
    });
    engine.Step(FRAME);
    EXPECT_EQ(asserts.messages.size(), 2u);
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST_F(LifecycleTest, EngineTeardownDestroysEveryObjectWithCallbacks) {
    // Declared outside the block, like the handle, because both are read after the engine is gone.
    LifecycleLog local;
    foundation::LifetimeHandle life;
    {
        Engine e;
        GameObject& o = e.CreateObject("o");
        o.AddComponent<LifecycleRecorder>(local, "a");
        e.DontDestroyOnLoad(o);
        life = o.Lifetime();
    }
    EXPECT_FALSE(life.IsAlive());
    EXPECT_EQ(local.entries, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

namespace {
// Writes "name(paused)" for each pause callback; throws when told to.
class PauseRecorder : public engine::Component {
public:
    // The log is kept by reference and must be alive at each pause callback.
    PauseRecorder(Log& log, std::string name, bool throws = false)
        : _log(log), _name(std::move(name)), _throws(throws) {}

protected:
    void OnApplicationPause(bool paused) override {
        _log.push_back(_name + (paused ? "(true)" : "(false)"));
        if (_throws) throw std::runtime_error("pause failed");
    }

private:
    Log& _log;
    std::string _name;
    bool _throws;
};
} // namespace

TEST_F(LifecycleTest, PauseReachesActiveEnabledComponentsAndAThrowingOneIsLogged) {
    test::LogCapture logs;
    Log paused;
    GameObject& root = engine.CreateObject("root");
    root.AddComponent<PauseRecorder>(paused, "thrower", true);
    GameObject& child = engine.CreateObject("child", &root);
    child.AddComponent<PauseRecorder>(paused, "child");
    child.AddComponent<PauseRecorder>(paused, "disabled").SetEnabled(false);
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.AddComponent<PauseRecorder>(paused, "inactive");
    hidden.SetActive(false);

    // Both calls reach the same two components, the parent object's first. The exception from the
    // one on root does not keep the child from its call.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);

    EXPECT_EQ(paused, (Log{"thrower(true)", "child(true)", "thrower(false)", "child(false)"}));
    EXPECT_TRUE(logs.Contains("OnApplicationPause on 'root' threw: pause failed"));
}
