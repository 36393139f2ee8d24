/*
 * Exercises EventController, which delivers events to listeners either at once through
 * TriggerEvent or on a later engine step through QueueEvent. Both ways look listeners up by the
 * exact dynamic type of the event. A listener is known by its target together with its method or
 * key, so equal delegates built separately stand for the same registration. The tests add, remove
 * and raise during a delivery, and make listeners fail, to pin down who is called and who stays
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "support/engine/AssertCapture.h"
#include "support/engine/LogCapture.h"

using game::Event;
using game::EventController;
using game::EventDelegate;
using game::GameEvents;

namespace {

struct Ping final : Event {
    int n = 0;
};
// Not final, unlike Ping, so that a derived event can be passed through a base reference or
// pointer in the tests of exact types.
struct BaseEvent : Event {};
struct DerivedEvent final : BaseEvent {};

// Records who heard what, in order.
struct Ear {
    explicit Ear(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
    void OnPing(const Ping& e) { heard.push_back(name + ":" + std::to_string(e.n)); }
    void OnBase(const BaseEvent&) { heard.push_back(name + ":base"); }
    void OnEvent(const Event&) { heard.push_back(name + ":event"); }
    void OnAds(const GameEvents::UserAdsUpdated&) { heard.push_back(name + ":ads"); }
    std::string name;
    std::vector<std::string>& heard;
};

// Builds a new delegate on each call. This is enough to find or remove an earlier registration,
// because the bus compares target and method.
EventDelegate<Ping> PingOf(Ear& ear) { return EventDelegate<Ping>::Of(&ear, &Ear::OnPing); }

class EventBus : public ::testing::Test {
protected:
    // The flag is static and outlives a fixture, so it is switched off before and after each test.
    EventBus() { EventController::LogNoListeners = false; }
    ~EventBus() override { EventController::LogNoListeners = false; }

    static void Raise(int n) {
        Ping p;
        p.n = n;
        EventController::TriggerEvent(p);
    }
    // Returns what the bus says: true if the event was queued, false if Ping has no listener at
    // that moment.
    bool Queue(int n) {
        Ping p;
        p.n = n;
        return bus->QueueEvent(p);
    }

    // Order matters here: the log capture comes first and so sees the bus being created, the
    // engine exists before the bus, and the list exists before the ears that refer to it.
    test::LogCapture logs;
    engine::Engine engine;
    EventController* bus = EventController::Create();
    std::vector<std::string> heard;
    Ear a{"a", heard};
    Ear b{"b", heard};
};

} // namespace

TEST_F(EventBus, DeliversToListenersInRegistrationOrder) {
    EventController::AddListener(PingOf(b));
    EventController::AddListener(PingOf(a));
    Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:1", "a:1"}));
}

TEST_F(EventBus, RegisteringAListenerAgainKeepsItsFirstKind) {
    struct Case {
        const char* name;
        bool firstOnce;
        bool secondOnce;
        std::vector<std::string> expected;  // after three events
    };
    // The first registration decides and the second is ignored, so once after plain still hears
    // three events and plain after once hears only the first. After the events the listener is
    // left only if it was first added as plain.
    const std::vector<Case> cases = {
        {"plain twice", false, false, {"a:1", "a:2", "a:3"}},
        {"once after plain", false, true, {"a:1", "a:2", "a:3"}},
        {"plain after once", true, false, {"a:1"}},
        {"once twice", true, true, {"a:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        EventController::RemoveAll();
        auto add = [&](bool once) {
            if (once) EventController::AddListenerOnce(PingOf(a));
            else EventController::AddListener(PingOf(a));
        };
        add(c.firstOnce);
        add(c.secondOnce);
        for (int n = 1; n <= 3; ++n) Raise(n);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(EventController::HasListener(PingOf(a)), !c.firstOnce);
    }
}

TEST_F(EventBus, KnowsAListenerByItsTargetAndMethod) {
    EventController::AddListener(PingOf(a));
    EXPECT_TRUE(EventController::HasListener(EventDelegate<Ping>::Of(&a, &Ear::OnPing)));
    EXPECT_FALSE(EventController::HasListener(PingOf(b)));  // same method, other target

    int calls = 0;
    EventController::AddListener(EventDelegate<Ping>::Keyed(&a, 7, [&](const Ping&) { ++calls; }));
    // Same target and key as the line above, so it is ignored although its function differs. One
    // event makes calls 1; had both been registered it would be 101.
    EventController::AddListener(EventDelegate<Ping>::Keyed(&a, 7, [&](const Ping&) { calls += 100; }));
    Raise(1);
    EXPECT_EQ(calls, 1);

    // The function plays no part in the comparison, so an empty one is enough for the removal.
    EventController::RemoveListener(EventDelegate<Ping>::Keyed(&a, 7, {}));
    EventController::RemoveListener(EventDelegate<Ping>::Of(&a, &Ear::OnPing));
    heard.clear();
    Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventBus, CallsAOnceListenerOnlyOnTheFirstDelivery) {
    EventController::AddListenerOnce(PingOf(a));
    EventController::AddListener(PingOf(b));
    Raise(1);
    Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
    EXPECT_FALSE(EventController::HasListener(PingOf(a)));
    EXPECT_TRUE(EventController::HasListener(PingOf(b)));
}

// A listener added during a delivery is not part of it. It must also not be dropped as used when
// that delivery ends, since it has not been called yet.
TEST_F(EventBus, KeepsAOnceListenerRegisteredDuringADeliveryForTheNextOne) {
    EventController::AddListener(EventDelegate<Ping>::Keyed(this, 1, [this](const Ping&) {
        EventController::AddListenerOnce(PingOf(a));
    }));
    Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(EventController::HasListener(PingOf(a)));
    // The keyed listener tries to add the ear again, which is ignored as a duplicate; the ear then
    // hears 2 and is removed.
    Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2"}));
    EXPECT_FALSE(EventController::HasListener(PingOf(a)));
}

// Removal takes effect within the running delivery, so a listener may drop another that stands
// later in the order and rely on it not being called.
TEST_F(EventBus, DoesNotCallAListenerRemovedEarlierInTheSameDelivery) {
    EventController::AddListener(EventDelegate<Ping>::Keyed(this, 1, [this](const Ping&) {
        EventController::RemoveListener(PingOf(a));
    }));
    EventController::AddListener(PingOf(a));
    EventController::AddListener(PingOf(b));
    Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:1"}));
}

TEST_F(EventBus, CallsAOnceListenerOnceWhenAListenerRaisesTheSameTypeAgain) {
    EventController::AddListenerOnce(PingOf(a));
    EventController::AddListener(EventDelegate<Ping>::Keyed(this, 1, [](const Ping& e) {
        // Raises the second event while the first is still being delivered. The test on n stops
        // the recursion, and the once listener, already called with 1, must not hear 2.
        if (e.n == 1) Raise(2);
    }));
    Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
    EXPECT_FALSE(EventController::HasListener(PingOf(a)));
}

TEST_F(EventBus, DeliversOnlyToListenersOfTheExactType) {
    EventController::AddListener(EventDelegate<BaseEvent>::Of(&a, &Ear::OnBase));
    EventController::AddListener(EventDelegate<Event>::Of(&a, &Ear::OnEvent));
    // Neither the base nor the plain Event listener hears this: deriving from a type does not
    // bring its listeners along.
    EventController::TriggerEvent(DerivedEvent{});
    EventController::TriggerEvent(GameEvents::UserAdsUpdated{});
    EXPECT_TRUE(heard.empty());

    EventController::AddListener(EventDelegate<GameEvents::UserAdsUpdated>::Of(&b, &Ear::OnAds));
    EventController::TriggerEvent(GameEvents::UserAdsUpdated{});
    EventController::TriggerEvent(BaseEvent{});
    EXPECT_EQ(heard, (std::vector<std::string>{"b:ads", "a:base"}));
}

TEST_F(EventBus, QueuedAndTriggeredEventsReachTheSameListeners) {
    EventController::AddListener(EventDelegate<BaseEvent>::Of(&a, &Ear::OnBase));
    EventController::AddListener(EventDelegate<DerivedEvent>::Keyed(&b, 1, [&](const DerivedEvent&) {
        heard.push_back("b:derived");
    }));
    const std::shared_ptr<const BaseEvent> derived = std::make_shared<DerivedEvent>();

    // The static type is BaseEvent but the object is a DerivedEvent, and the object's own type
    // decides who hears it.
    EventController::TriggerEvent(*derived);
    const std::vector<std::string> triggered = heard;
    heard.clear();
    // Queued through the shared pointer, the object stays whole and keeps its type until the step
    // delivers it.
    EXPECT_TRUE(bus->QueueEvent(derived));
    EXPECT_TRUE(bus->QueueEvent(BaseEvent{}));
    engine.Step(0.1);
    EXPECT_EQ(triggered, (std::vector<std::string>{"b:derived"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:derived", "a:base"}));

    // Only a base listener: the derived event has none, queued or triggered.
    EventController::RemoveListener(EventDelegate<DerivedEvent>::Keyed(&b, 1, {}));
    // Refused because the check for listeners also uses the object's own type, for which none is
    // left.
    EXPECT_FALSE(bus->QueueEvent(derived));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventBus, RefusesToQueueACutDownCopyOfADerivedEvent) {
    test::AssertCapture checks;
    EventController::AddListener(EventDelegate<BaseEvent>::Of(&a, &Ear::OnBase));
    EventController::AddListener(EventDelegate<DerivedEvent>::Keyed(&b, 1, [&](const DerivedEvent&) {
        heard.push_back("b:derived");
    }));
    const DerivedEvent derived{};
    const BaseEvent& asBase = derived;
    const Event& asEvent = derived;
    // Queueing by reference copies the static type, which would cut the event down to its base.
    // The call is refused with a failed check, even though BaseEvent does have a listener.
    EXPECT_FALSE(bus->QueueEvent(asBase));
    EXPECT_FALSE(bus->QueueEvent(asEvent));
    EXPECT_EQ(bus->QueuedCount(), 0u);
    EXPECT_EQ(checks.messages.size(), 2u);
    EXPECT_TRUE(bus->QueueEvent(derived));  // its own type copies whole
    engine.Step(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:derived"}));
}

TEST_F(EventBus, AFailingListenerEndsTheDeliveryAndRemovesNoOnceListener) {
    EventController::AddListenerOnce(PingOf(a));
    EventController::AddListener(EventDelegate<Ping>::Keyed(this, 1, [](const Ping& e) {
        if (e.n == 1) throw std::runtime_error("listener failed");
    }));
    EventController::AddListener(PingOf(b));
    // The exception passes through to the caller and ends the delivery, so the ear registered last
    // hears nothing.
    EXPECT_THROW(Raise(1), std::runtime_error);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
    // Once listeners are given up only by a delivery that completes. This one has heard 1 but
    // stays, so it hears 2 as well before it is removed.
    EXPECT_TRUE(EventController::HasListener(PingOf(a)));

    Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
    EXPECT_FALSE(EventController::HasListener(PingOf(a)));
}

TEST_F(EventBus, WarnsOfEventsWithoutListenersOnlyWhenAsked) {
    // Dropping that line makes the later counts exact: nothing while the flag is off, then one
    // warning for the raised event and one for the queued one.
    logs.lines.clear();  // the bus's own creation line
    Raise(1);
    EXPECT_FALSE(Queue(1));
    EXPECT_TRUE(logs.lines.empty());

    EventController::LogNoListeners = true;
    Raise(1);
    EXPECT_FALSE(Queue(1));
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(logs.lines[0].first, foundation::LogLevel::Warning);
    EXPECT_EQ(logs.lines[0].second, "Event: (anonymous namespace)::Ping has no listeners");
    EXPECT_EQ(logs.lines[1].second,
              "EventManager: QueueEvent failed due to no listeners for event: (anonymous namespace)::Ping");
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventBus, DeliversQueuedEventsInTheFrameToTheListenersThenRegistered) {
    EventController::AddListener(PingOf(a));
    EXPECT_TRUE(Queue(1));
    EXPECT_TRUE(Queue(2));
    // Joins after both events were queued and still hears them, because listeners are looked up
    // when the queue is drained. Each event goes to all its listeners before the next one starts.
    EventController::AddListener(PingOf(b));
    EXPECT_TRUE(heard.empty());
    engine.Step(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventBus, DropsAQueuedEventWhoseListenersLeftBeforeTheDrain) {
    EventController::AddListener(PingOf(a));
    EXPECT_TRUE(Queue(1));
    // The event was accepted while it had a listener. With none left at the drain it is discarded
    // with a warning and not kept for a later frame.
    EventController::RemoveListener(PingOf(a));
    EventController::LogNoListeners = true;
    engine.Step(0.1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bus->QueuedCount(), 0u);
    EXPECT_TRUE(logs.Contains("Event: (anonymous namespace)::Ping has no listeners"));
}

TEST_F(EventBus, DrainsWithinTheFrameBudget) {
    struct Case {
        float budget;
        double frame;
        std::vector<std::size_t> deliveredPerFrame;
    };
    // The budget counts one frame duration per delivered event.
    const std::vector<Case> cases = {
        {0.f, 0.1, {1, 1, 1, 1, 1}},
        {0.25f, 0.1, {3, 2, 0}},
        {0.f, 0.0, {5}},  // a frame of no duration adds nothing to the sum
    };
    EventController::AddListener(PingOf(a));
    bus->LimitQueueProcesing = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        bus->QueueProcessTime = c.budget;
        // Every row of the table delivers five events in total, so the queue is empty again before
        // the next case fills it.
        for (int n = 0; n < 5; ++n) Queue(n);
        for (std::size_t expected : c.deliveredPerFrame) {
            heard.clear();
            engine.Step(c.frame);
            EXPECT_EQ(heard.size(), expected);
        }
    }
}

TEST_F(EventBus, KeepsDrainingInLaterFramesAfterAListenerFails) {
    EventController::AddListener(EventDelegate<Ping>::Keyed(this, 1, [](const Ping& e) {
        if (e.n == 1) throw std::runtime_error("listener failed");
    }));
    EventController::AddListener(PingOf(a));
    Queue(1);
    Queue(2);
    // The failure is logged and does not leave the step. Event 1 is lost for the ear behind the
    // failing listener, and event 2 waits for the next frame.
    engine.Step(0.1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(logs.Contains("listener failed"));
    engine.Step(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventBus, DropsListenersAndQueueAtQuit) {
    EventController::AddListener(PingOf(a));
    Queue(1);
    // Clears both sides: the queued event is never delivered, and the one raised afterwards finds
    // no listener.
    bus->OnApplicationQuit();
    engine.Step(0.1);
    Raise(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(EventController::HasListener(PingOf(a)));
}

TEST_F(EventBus, GameEventsCarryTheirFields) {
    std::vector<game::AdUpdateStatus> statuses;
    EventController::AddListener(EventDelegate<GameEvents::UserAdsWatchStatusUpdate>::Keyed(
        this, 1, [&](const GameEvents::UserAdsWatchStatusUpdate& e) { statuses.push_back(e.Status); }));
    // Without a given status the event carries None, which is the first entry expected below.
    EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate{});
    EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate{game::AdUpdateStatus::Successed});
    EXPECT_EQ(statuses, (std::vector<game::AdUpdateStatus>{game::AdUpdateStatus::None, game::AdUpdateStatus::Successed}));
    // Pins the number behind the name, so reordering the enumerators would be noticed.
    EXPECT_EQ(static_cast<int>(game::AdUpdateStatus::Failed), 3);
}

// Kept out of the fixture, which would create the bus. Without one, adding, asking and raising do
// nothing beyond reporting a failed check.
TEST(EventBusMissing, RefusesListenersBeforeTheBusIsCreated) {
    test::AssertCapture checks;
    engine::Engine engine;
    std::vector<std::string> heard;
    Ear ear{"a", heard};
    EventController::AddListener(PingOf(ear));
    EXPECT_FALSE(EventController::HasListener(PingOf(ear)));
    EventController::TriggerEvent(Ping{});
    EXPECT_TRUE(heard.empty());
    ASSERT_FALSE(checks.messages.empty());
    EXPECT_EQ(checks.messages.front(), "the event bus is used before EventController::Create()");
}
