/*
 * Checks how values reach listeners and how subscriptions end. Subjects and properties send values
 * through optional operators to callbacks, and each Subscribe gives back a Disposable that can be
 * dropped, disposed, scoped or tied to a Lifetime. Much of the code changes things in the middle
 * of a delivery: listeners remove themselves or others, subscribe new ones, set the value again or
 * destroy the sender. The listeners record what they hear, and the order of that record is the
 * contract.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"

using foundation::CompositeDisposable;
using foundation::Disposable;
using foundation::IReadOnlyReactiveProperty;
using foundation::Lifetime;
using foundation::Observable;
using foundation::ReactiveProperty;
using foundation::ScopedDisposable;
using foundation::Subject;

TEST(Disposable, RunsItsActionOnceForAllCopies) {
    int runs = 0;
    auto d = Disposable::Create([&] { ++runs; });
    auto copy = d;
    EXPECT_FALSE(copy.IsDisposed());
    copy.Dispose();
    // Copies share one state, so this call finds the action already run and does nothing.
    d.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(d.IsDisposed());
    Disposable empty;
    empty.Dispose();
    // One that was made without an action has nothing to end and counts as disposed from the
    // start.
    EXPECT_TRUE(empty.IsDisposed());
}

TEST(Disposable, ScopedFormDisposesWhenItGoesAwayOrIsReplaced) {
    std::vector<std::string> ended;
    {
        ScopedDisposable scoped = Disposable::Create([&] { ended.push_back("a"); });
        // Assigning ends the subscription held so far, so "a" is recorded here and "b" when the
        // scope closes.
        scoped = Disposable::Create([&] { ended.push_back("b"); });
        EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
        ScopedDisposable released = Disposable::Create([&] { ended.push_back("c"); });
        // Release() gives up the action without running it, which is why "c" never appears.
        released.Release();
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
}

TEST(CompositeDisposable, DisposesEverythingAndLaterAdditionsAtOnce) {
    int runs = 0;
    {
        CompositeDisposable group;
        group.Add(Disposable::Create([&] { ++runs; }));
        group.Add(Disposable::Create([&] { ++runs; }));
        // Clear() disposes the members but leaves the group open, so the next addition is held and
        // not run.
        group.Clear();
        EXPECT_EQ(runs, 2);
        group.Add(Disposable::Create([&] { ++runs; }));
        EXPECT_EQ(group.Count(), 1u);
        // Dispose() closes the group for good: from here on, additions are disposed as they
        // arrive.
        group.Dispose();
        EXPECT_EQ(runs, 3);
        group.Add(Disposable::Create([&] { ++runs; }));
        EXPECT_EQ(runs, 4);
        group.Add(Disposable::Create([&] { runs += 10; })); // the destructor must not run it twice
    }
    // 4 + 10 = 14; a second run by the destructor would give 24.
    EXPECT_EQ(runs, 14);
    int inDestructor = 0;
    { CompositeDisposable group2; group2.Add(Disposable::Create([&] { ++inDestructor; })); }
    EXPECT_EQ(inDestructor, 1);
}

TEST(Subject, CallsListenersInSubscriptionOrderUntilTheyUnsubscribe) {
    Subject<int> subject;
    std::vector<std::string> calls;
    auto a = subject.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // Dropping the returned Disposable does not unsubscribe, so "b" goes on listening after "a"
    // has left.
    subject.AsObservable().Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Subject, ListenerRemovedDuringDeliveryIsNotCalledAfterwards) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Disposable second;
    Disposable self;
    // Captures self and second by reference because both are assigned after this lambda is made.
    // They must be filled before the first OnNext.
    self = subject.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // The listener removes itself while it runs and still uses its captures afterwards, so the
        // subject must not destroy the callable before it returns.
        self.Dispose();
        second.Dispose();
        // Subscribing during delivery: heard from the next value on.
        subject.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = subject.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    subject.Subscribe([&](int v) { calls.push_back("third" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "third1", "third2", "late2"}));
    // What remains is the third listener and the late one. A single late listener exists because
    // the first one was gone before value 2 could run it again.
    EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST(Subject, CompletesListenersAndLateSubscribersAndSurvivesItsOwnDestruction) {
    auto subject = std::make_unique<Subject<int>>();
    auto view = subject->AsObservable();
    int completed = 0;
    view.Subscribe([](int) {}, [&] { ++completed; });
    subject->OnCompleted();
    // The subject has already completed, so this subscriber's completion callback runs during
    // Subscribe and brings the count to 2.
    view.Subscribe([](int) {}, [&] { ++completed; });
    EXPECT_EQ(completed, 2);

    auto other = std::make_unique<Subject<int>>();
    std::vector<int> seen;
    other->Subscribe([&](int v) {
        seen.push_back(v);
        // Destroys the subject inside its own OnNext. The second listener must still hear the
        // value, adding 1 * 10 = 10, and the delivery must not touch the destroyed object.
        other.reset();
    });
    other->Subscribe([&](int v) { seen.push_back(v * 10); });
    other->OnNext(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    subject.reset();
    // The view outlives its subject; subscribing through it then yields a subscription that is
    // already over.
    EXPECT_TRUE(view.Subscribe([](int) {}).IsDisposed());
}

TEST(Subject, SubscriptionTiedToALifetimeEndsWithIt) {
    Subject<int> subject;
    int seen = 0;
    {
        Lifetime owner;
        // AddTo is found in the foundation namespace through its arguments. When owner leaves the
        // block, the subscription ends, so the later 5 is not added and seen stays at 1.
        AddTo(subject.Subscribe([&](int v) { seen += v; }), owner.Handle());
        subject.OnNext(1);
    }
    subject.OnNext(5);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(ReactiveProperty, GivesTheCurrentValueOnSubscribeAndThenChanges) {
    ReactiveProperty<int> property(3);
    const IReadOnlyReactiveProperty<int>& view = property;
    std::vector<int> seen;
    // Subscribing delivers the current 3 at once, before SetValue sends 4.
    view.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_EQ(view.Value(), 4);
}

TEST(ReactiveProperty, SuppressesEqualValuesUnlessForced) {
    ReactiveProperty<std::string> property("a");
    std::vector<std::string> seen;
    property.AsObservable().Subscribe([&](const std::string& v) { seen.push_back(v); });
    // Equal to the value already held, so nobody is told. The "a" in the result comes from
    // subscribing, and the two "b" from the first change and the forced one.
    property.SetValue("a");
    property.SetValue("b");
    property.SetValue("b");
    property.SetValueAndForceNotify("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(ReactiveProperty, ListenerChangingTheValueKeepsEveryoneConsistent) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> seen;
    property.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        // The condition stops the recursion: the nested change delivers 2 to this listener again,
        // and 2 sets nothing. The push comes first, so "a1" stands before "a2".
        if (v == 1) property.SetValue(2);
    });
    property.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    property.SetValue(1);
    // The nested change supersedes 1: b never hears it, and nobody is left holding it.
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b0", "a1", "a2", "b2"}));
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactiveProperty, ViewOutlivingThePropertyGivesNothing) {
    Observable<int> view;
    {
        ReactiveProperty<int> property(1);
        view = property.AsObservable();
    }
    int calls = 0;
    // The property is gone: no current value is delivered, although a living property would have
    // given its 1 here.
    view.Subscribe([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(Operators, WhereSelectAndSkipShapeTheStream) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // From 1 to 6 the filter passes 1, 3 and 5; Skip counts what the filter let through and drops
    // the 1, leaving "v3" and "v5".
    subject.AsObservable()
        .Where([](int v) { return v % 2 == 1; })
        .Skip(1)
        .Select([](int v) { return "v" + std::to_string(v); })
        .Subscribe([&](const std::string& s) { seen.push_back(s); });
    for (int i = 1; i <= 6; ++i) subject.OnNext(i);
    EXPECT_EQ(seen, (std::vector<std::string>{"v3", "v5"}));
}

TEST(Operators, FirstTakesOneValueThenCompletesAndLetsGo) {
    ReactiveProperty<bool> flag(false);
    std::vector<std::string> seen;
    // The initial false is stopped by Where and so does not use up First. The first true is
    // delivered, followed by completion, and the later true finds no listener.
    flag.AsObservable()
        .Where([](bool v) { return v; })
        .First()
        .Subscribe([&](bool) { seen.push_back("true"); }, [&] { seen.push_back("done"); });
    flag.SetValue(true);
    flag.SetValue(false);
    flag.SetValue(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"true", "done"}));
    EXPECT_EQ(flag.ObserverCount(), 0u);

    // A value given while subscribing ends the subscription at once too.
    seen.clear();
    // The value arrives inside Subscribe, before the caller has a token to dispose. The operator
    // has to remember that it is finished and drop the subscription to flag itself.
    flag.AsObservable().First().Subscribe([&](bool v) { seen.push_back(v ? "now" : "no"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    EXPECT_EQ(flag.ObserverCount(), 0u);

    Subject<int> subject;
    int calls = 0;
    auto token = subject.AsObservable().First().Subscribe([&](int) { ++calls; });
    // Disposing the token of the derived stream must also detach it from the subject before any
    // value has come.
    token.Dispose();
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
}

TEST(ReactiveProperty, MovingTakesTheListenersAlong) {
    ReactiveProperty<int> source(1);
    std::vector<int> seen;
    source.Subscribe([&](int v) { seen.push_back(v); });
    // The listener moves to the new property without being called again: the 1 comes from
    // subscribing and the 2 from the moved property.
    ReactiveProperty<int> moved(std::move(source));
    moved.SetValue(2);
    source.SetValue(3); // NOLINT: the moved-from property is empty but usable
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(source.ObserverCount(), 0u);
}

TEST(Subject, LogsAThrowingListenerAndStillCallsTheOthers) {
    std::vector<std::string> errors;
    foundation::LogSink::SetCallback([&](foundation::LogLevel, std::string_view t) { errors.emplace_back(t); });
    Subject<int> subject;
    int after = 0;
    subject.Subscribe([](int) { throw std::runtime_error("bad listener"); });
    subject.Subscribe([&](int v) { after = v; });
    subject.OnNext(4);
    // Taken out before the checks and before errors, which the callback holds by reference, goes
    // out of scope.
    foundation::LogSink::SetCallback({});
    EXPECT_EQ(after, 4);
    EXPECT_EQ(errors, (std::vector<std::string>{"[Reactive] A listener threw: bad listener"}));
}

namespace {
// Runs its action when the last capture holding it lets go.
struct OnRelease {
    std::function<void()> action;
    ~OnRelease() {
        // Calling an empty std::function throws, and leaving a destructor with an exception ends
        // the program, hence the test.
        if (action) action();
    }
};
} // namespace

TEST(Subject, AListenerAfterRemovedOnesIsCalledLastAndOnlyForItsOwnValues) {
    // Removed entries are reused: a reused one must keep no trace of its old listener and
    // must not take its old place in the order.
    for (const bool removeWhileDelivering : {false, true}) {
        Subject<int> subject;
        std::vector<std::string> calls;
        Disposable first = subject.Subscribe([&](int v) { calls.push_back("first" + std::to_string(v)); });
        Disposable second;
        second = subject.Subscribe([&](int v) {
            calls.push_back("second" + std::to_string(v));
            // first stands before second and has already heard 1, so in this variant "first1" is
            // recorded. In the other it is removed before any value is sent.
            if (removeWhileDelivering && v == 1) first.Dispose();
        });
        if (!removeWhileDelivering) first.Dispose();
        subject.OnNext(1);
        // AddListener gives back a plain id that RemoveListener takes, with no Disposable
        // involved. Even if this listener takes over the entry of first, it must be called after
        // second.
        const std::uint64_t third =
            subject.AddListener({[&](const int& v) { calls.push_back("third" + std::to_string(v)); }, {}});
        subject.OnNext(2);
        subject.RemoveListener(third);
        second.Dispose();
        // Subscribed after the other three are gone, so it alone hears 3 and the final count is 1.
        subject.Subscribe([&](int v) { calls.push_back("fourth" + std::to_string(v)); });
        subject.OnNext(3);
        const std::vector<std::string> expected =
            removeWhileDelivering ? std::vector<std::string>{"first1", "second1", "second2", "third2", "fourth3"}
                                  : std::vector<std::string>{"second1", "second2", "third2", "fourth3"};
        EXPECT_EQ(calls, expected) << "removed while delivering: " << removeWhileDelivering;
        EXPECT_EQ(subject.ObserverCount(), 1u);
    }
}

TEST(Subject, ARemovedListenersCapturesAreReleasedOnceAndMayChangeTheListeners) {
    // The captures' destructor unsubscribes another listener and subscribes a new one, both
    // for a removal outside a delivery and for one swept after it.
    for (const bool removeWhileDelivering : {false, true}) {
        Subject<int> subject;
        std::vector<std::string> calls;
        int releases = 0;
        Disposable other;
        auto guard = std::make_shared<OnRelease>();
        // Runs from the destructor of the listener's captures, so it changes the listener list
        // while the subject is still letting go of an entry.
        guard->action = [&] {
            ++releases;
            other.Dispose();
            subject.Subscribe([&](int v) { calls.push_back("new" + std::to_string(v)); });
        };
        Disposable holder;
        // guard is copied into the listener while the rest is captured by reference. After
        // guard.reset() below, this copy is the last owner, so the action runs exactly when the
        // subject releases the captures.
        holder = subject.Subscribe([&, guard](int v) {
            calls.push_back("holder" + std::to_string(v));
            if (removeWhileDelivering) holder.Dispose();
        });
        guard.reset();
        other = subject.Subscribe([&](int v) { calls.push_back("other" + std::to_string(v)); });
        if (!removeWhileDelivering) holder.Dispose();
        // Outside a delivery the release happens within Dispose(). In the other variant holder
        // removes itself on the first value, so nothing has been released yet.
        EXPECT_EQ(releases, removeWhileDelivering ? 0 : 1);
        subject.OnNext(1);
        subject.OnNext(2);
        EXPECT_EQ(releases, 1);
        // When removed while delivering, holder is released after the delivery: "other" still
        // hears 1, and the new listener starts with 2. When removed beforehand, "other" is already
        // gone and the new listener hears both values.
        const std::vector<std::string> expected =
            removeWhileDelivering ? std::vector<std::string>{"holder1", "other1", "new2"}
                                  : std::vector<std::string>{"new1", "new2"};
        EXPECT_EQ(calls, expected) << "removed while delivering: " << removeWhileDelivering;
        EXPECT_EQ(subject.ObserverCount(), 1u);
    }
}
