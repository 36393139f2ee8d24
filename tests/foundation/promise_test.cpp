/*
 * Pins down the contract of Promise: when continuations run, how values and rejections travel down
 * a chain, what combined promises settle as, and when a rejection counts as unhandled. Most tests
 * build a chain from pending or settled promises, settle the source and compare what the
 * continuations recorded. A watcher object takes over the log callback and the unhandled-rejection
 * hook for one test, so reports become strings to compare. The later tests count destroyed
 * captures to show that neither pending nor settled promises keep their continuations alive too
 * long.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/log/LogSink.h"
#include "foundation/promise/Promise.h"

using foundation::DescribeException;
using foundation::LogLevel;
using foundation::LogSink;
using foundation::Promise;
using foundation::PromiseState;

namespace {

// Captures the log and the unhandled rejections of one test.
struct PromiseWatch {
    std::vector<std::string> errors;
    std::vector<std::string> unhandled;
    PromiseWatch() {
        LogSink::SetCallback([this](LogLevel level, std::string_view text) {
            // Lines below Error are dropped, so a test that expects no errors is not disturbed by
            // other logging.
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        foundation::SetUnhandledRejectionHook([this](const std::exception_ptr& e, const std::string& name) {
            // Kept as name, colon, message: a promise named "leaf" rejected with "lost" is
            // recorded as "leaf:lost".
            unhandled.push_back(name + ":" + DescribeException(e));
        });
    }
    ~PromiseWatch() {
        // Both callbacks capture this and would outlive the object, so both are taken out here. An
        // empty hook also brings back the default reporting that DefaultHookLogsTheMessage relies
        // on.
        foundation::SetUnhandledRejectionHook({});
        LogSink::SetCallback({});
    }
};

std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

std::string MessageOf(const std::exception_ptr& e) { return DescribeException(e); }

} // namespace

TEST(Promise, RunsContinuationsInTheOrderAddedWhenItSettles) {
    Promise<int> p;
    std::vector<std::string> calls;
    // The returned promise is discarded, yet the continuation still runs: p holds it, not the
    // handle that Then gives back.
    p.Then([&](int v) { calls.push_back("a" + std::to_string(v)); });
    p.Then([&](int v) { calls.push_back("b" + std::to_string(v)); });
    p.Finally([&] { calls.push_back("c"); });
    EXPECT_TRUE(calls.empty());
    p.Resolve(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c"}));
}

TEST(Promise, RunsAContinuationAddedToASettledPromiseAtOnce) {
    auto resolved = Promise<int>::Resolved(3);
    int seen = 0;
    auto derived = resolved.Then([&](int v) { seen = v; return v * 2; });
    // Checked with no step in between: the continuation already ran inside Then, which is why
    // derived can be resolved with 3 * 2 = 6.
    EXPECT_EQ(seen, 3);
    ASSERT_TRUE(derived.IsResolved());
    EXPECT_EQ(derived.Value(), 6);

    PromiseWatch watch;
    // The rejection exists before anything listens. Catch on the next lines comes before the
    // promise is dropped, so it still counts as handled.
    auto rejected = Promise<void>::Rejected(std::runtime_error("late"));
    std::string caught;
    rejected.Catch([&](std::exception_ptr e) { caught = MessageOf(e); });
    EXPECT_EQ(caught, "late");
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(Promise, ChainsValuesAndFollowsPromisesReturnedByContinuations) {
    Promise<int> start;
    Promise<std::string> inner;
    std::string result;
    // Resolving start with 1 gives 2 after the first step. The second step returns a promise that
    // waits for inner, so the last step stays silent until inner gives "n=", which becomes "n=2".
    start.Then([](int v) { return v + 1; })
        .Then([&](int v) { return inner.Then([v](const std::string& s) { return s + std::to_string(v); }); })
        .Then([&](const std::string& s) { result = s; });
    start.Resolve(1);
    // The outer chain must wait for the returned promise and not pass on a value early.
    EXPECT_EQ(result, "");
    inner.Resolve("n=");
    EXPECT_EQ(result, "n=2");
}

TEST(Promise, AThrowingContinuationRejectsThePromiseItReturned) {
    PromiseWatch watch;
    Promise<void> p;
    bool skipped = true;
    std::string caught;
    // The throw rejects the promise returned by this Then. The next step has no failure handler,
    // so it is passed over, and the rejection reaches Catch further down.
    p.Then([] { throw std::runtime_error("boom"); })
        .Then([&] { skipped = false; })
        .Catch([&](std::exception_ptr e) { caught = MessageOf(e); });
    p.Resolve();
    EXPECT_TRUE(skipped);
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(Promise, HandlesARejectionWithoutAnExceptionObject) {
    PromiseWatch watch;
    Promise<float> p;
    bool called = false;
    // Starts as a real exception so that a null afterwards proves the handler received and stored
    // the null pointer.
    std::exception_ptr got = Error("not null");
    auto after = p.Catch([&](std::exception_ptr e) { called = true; got = e; });
    p.Reject(nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    // The handler returned normally, so the promise behind Catch is resolved even though no
    // exception object ever existed.
    EXPECT_TRUE(after.IsResolved());
    EXPECT_EQ(DescribeException(nullptr), "no exception object");
}

TEST(Promise, CatchRecoversWithAValueAndPassesAResolutionThrough) {
    auto recovered = Promise<int>::Rejected(Error("x")).Catch([](std::exception_ptr) { return 5; });
    EXPECT_EQ(recovered.Value(), 5);
    // There is no rejection to recover from, so the handler is not called and 9 comes through
    // instead of 5.
    auto passed = Promise<int>::Resolved(9).Catch([](std::exception_ptr) { return 5; });
    EXPECT_EQ(passed.Value(), 9);
    // This handler returns nothing, so only the state is checked and no value is read.
    auto voided = Promise<int>::Resolved(9).Catch([](std::exception_ptr) {});
    EXPECT_TRUE(voided.IsResolved());
}

TEST(Promise, ThenWithTwoHandlersCallsTheOneThatMatches) {
    std::vector<std::string> calls;
    // Both handlers return int, so the derived promise holds an int whichever one runs: 1 after a
    // resolution, 2 after a rejection.
    auto onOk = [&](int v) { calls.push_back("ok" + std::to_string(v)); return 1; };
    auto onFail = [&](std::exception_ptr e) { calls.push_back("fail:" + MessageOf(e)); return 2; };
    auto a = Promise<int>::Resolved(4).Then(onOk, onFail);
    auto b = Promise<int>::Rejected(Error("e")).Then(onOk, onFail);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok4", "fail:e"}));
    EXPECT_EQ(a.Value(), 1);
    EXPECT_EQ(b.Value(), 2);
}

TEST(Promise, FinallyRunsEitherWayAndKeepsTheOutcome) {
    PromiseWatch watch;
    int runs = 0;
    auto ok = Promise<int>::Resolved(1).Finally([&] { ++runs; });
    auto failed = Promise<int>::Rejected(Error("f")).Finally([&] { ++runs; });
    // An exception from the Finally callback replaces the earlier outcome: the resolved 1 is lost
    // and the result is rejected with "in finally". It does not touch runs, so the count stays at
    // 2.
    auto thrown = Promise<int>::Resolved(1).Finally([] { throw std::runtime_error("in finally"); });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ok.Value(), 1);
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(MessageOf(failed.Error()), "f");
    ASSERT_TRUE(thrown.IsRejected());
    EXPECT_EQ(MessageOf(thrown.Error()), "in finally");
    // These two are still rejected with nothing attached. Handling them here keeps them from being
    // reported as unhandled when they are dropped.
    failed.Catch([](std::exception_ptr) {});
    thrown.Catch([](std::exception_ptr) {});
}

TEST(PromiseAll, ResolvesWithEveryValueInListOrder) {
    Promise<int> a, b, c;
    auto all = Promise<int>::All({a, b, c});
    // Settled in the order c, a, b, so a result built by arrival would be {3, 1, 2}; the expected
    // list follows the argument order.
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.Value(), (std::vector<int>{1, 2, 3}));
}

TEST(PromiseAll, RejectsOnTheFirstFailureAndIgnoresLaterOnes) {
    PromiseWatch watch;
    Promise<void> a, b, c;
    auto all = Promise<void>::All({a, b, c});
    std::vector<std::string> caught;
    all.Catch([&](std::exception_ptr e) { caught.push_back(MessageOf(e)); });
    b.Reject(Error("first"));
    // The combined promise is already rejected by b. This second failure must neither reach the
    // handler, nor be logged as a double settle, nor be reported as unhandled.
    c.Reject(Error("second"));
    a.Resolve();
    EXPECT_EQ(caught, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(watch.errors.empty());
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(PromiseAll, OfNoPromisesResolvesAtOnce) {
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
    auto values = Promise<int>::All({});
    // ASSERT stops the test here if the promise is not resolved, so Value() is not read from one
    // that has no value.
    ASSERT_TRUE(values.IsResolved());
    EXPECT_TRUE(values.Value().empty());
}

TEST(PromiseRace, SettlesAsTheFirstToSettle) {
    PromiseWatch watch;
    Promise<int> a, b;
    auto race = Promise<int>::Race({a, b});
    b.Resolve(2);
    // The loser's rejection comes after the race is decided. It must leave the result at 2 and, as
    // the last check shows, go unreported.
    a.Reject(Error("late"));
    EXPECT_EQ(race.Value(), 2);

    Promise<int> c, d;
    auto lost = Promise<int>::Race({c, d});
    d.Reject(Error("first"));
    c.Resolve(1);
    ASSERT_TRUE(lost.IsRejected());
    EXPECT_EQ(MessageOf(lost.Error()), "first");
    lost.Catch([](std::exception_ptr) { return 0; });

    // With no entrants nothing could ever settle the race, so it is rejected at once instead of
    // staying pending.
    auto none = Promise<int>::Race({});
    ASSERT_TRUE(none.IsRejected());
    none.Catch([](std::exception_ptr) { return 0; });
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(Promise, LogsASecondSettleAndKeepsTheFirst) {
    PromiseWatch watch;
    Promise<int> p;
    // The name is set on the promise itself and not just on a returned copy: the messages expected
    // below contain "(load)".
    p.WithName("load");
    p.Resolve(1);
    p.Resolve(2);
    p.Reject(Error("late"));
    EXPECT_EQ(p.Value(), 1);
    ASSERT_EQ(watch.errors.size(), 2u);
    EXPECT_EQ(watch.errors[0], "[Promise] Resolve of a promise that is already resolved (load)");
    EXPECT_EQ(watch.errors[1], "[Promise] Reject of a promise that is already resolved (load)");
    // The Try forms report a lost settle through their return value and log nothing, so the error
    // count stays at two.
    EXPECT_FALSE(p.TryResolve(3));
    EXPECT_FALSE(p.TryReject(Error("x")));
    EXPECT_EQ(watch.errors.size(), 2u);
}

TEST(PromiseUnhandled, ReportsOnceAtTheEndOfAChainNobodyHandles) {
    PromiseWatch watch;
    {
        Promise<void> p;
        p.WithName("root");
        // The temporaries of this chain are gone after the statement; p's continuation keeps the
        // rest alive. The rejection passes through all three steps without being handled, so it is
        // reported under the name of the last one, "leaf", and not under "root".
        p.Then([] {}).Then([] { return 1; }).Finally([] {}).WithName("leaf");
        p.Reject(Error("lost"));
        // The chain below p is released during the settle and reports then.
        EXPECT_EQ(watch.unhandled, (std::vector<std::string>{"leaf:lost"}));
    }
    // Dropping p adds no second report, because its rejection was handed on to the chain.
    EXPECT_EQ(watch.unhandled.size(), 1u);
}

TEST(PromiseUnhandled, StaysQuietWhenTheRejectionIsHandledDownstream) {
    PromiseWatch watch;
    {
        Promise<int> p;
        // One of two branches on the same promise. The rejection passes both Then steps and ends
        // in Catch; the other branch handles it with its second handler. A branch left without a
        // handler would make a report.
        p.Then([](int) {}).Then([] {}).Catch([](std::exception_ptr) {});
        auto kept = p.Then([](int v) { return v; }, [](std::exception_ptr) { return 0; });
        p.Reject(Error("handled"));
        EXPECT_EQ(kept.Value(), 0);
    }
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(PromiseUnhandled, ReportsAKeptRejectedPromiseWhenItIsDropped) {
    PromiseWatch watch;
    {
        Promise<void> kept;
        kept.WithName("kept");
        kept.Reject(Error("dropped"));
        // Rejecting alone reports nothing, since a handler could still be attached while a handle
        // exists. The report comes when the last handle goes.
        EXPECT_TRUE(watch.unhandled.empty());
    }
    EXPECT_EQ(watch.unhandled, (std::vector<std::string>{"kept:dropped"}));
}

TEST(PromiseUnhandled, DefaultHookLogsTheMessage) {
    std::vector<std::string> errors;
    // No PromiseWatch here: it would replace the default hook that is under test. The callback
    // captures the local errors, so it is removed again before the test ends.
    LogSink::SetCallback([&](LogLevel, std::string_view t) { errors.emplace_back(t); });
    { Promise<void>::Rejected(Error("nobody")).WithName("job"); }
    LogSink::SetCallback({});
    EXPECT_EQ(errors, (std::vector<std::string>{"Unhandled promise rejection (job): nobody"}));
}

namespace {
// Captured through a shared_ptr, it raises the counter once, when the last continuation holding
// that pointer is destroyed.
struct DropCounter {
    int* drops;
    explicit DropCounter(int* d) : drops(d) {}
    ~DropCounter() { ++*drops; }
};
} // namespace

TEST(Promise, FreesAnAbandonedPendingChainAndItsContinuations) {
    PromiseWatch watch;
    int drops = 0;
    {
        Promise<int> root;
        // One token goes into all the continuations below, so drops reaches 1 means that the whole
        // graph was freed. A single surviving continuation would leave it at 0.
        auto token = std::make_shared<DropCounter>(&drops);
        auto derived = root.Then([token](int v) { return v; });
        // Continuations that capture derived promises must not keep anything alive.
        root.Then([derived, token](int) { return derived; });
        derived.Then([token](int) {}).Catch([token](std::exception_ptr) {});
        // This promise waits for root, and the next line stores it in a continuation of root. If
        // both sides owned each other, the cycle would never be freed.
        auto all = Promise<int>::All({root, derived});
        root.Then([all, token](int) { return all; }).Then([token](const std::vector<int>&) {});
    }
    EXPECT_EQ(drops, 1);
    // A promise that is dropped while pending has no rejection, so there is nothing to report.
    EXPECT_TRUE(watch.unhandled.empty());
}

TEST(Promise, SurvivesAContinuationThatDropsTheLastHandle) {
    auto holder = std::make_unique<Promise<int>>();
    std::vector<int> seen;
    // The first continuation destroys the Promise object whose Resolve() is still running. The
    // second must still run and see the value, giving 1 + 1 = 2, so the delivery cannot depend on
    // the handle.
    holder->Then([&](int v) {
        seen.push_back(v);
        holder.reset();
    });
    holder->Then([&](int v) { seen.push_back(v + 1); });
    holder->Resolve(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(holder);
}

TEST(Promise, ASettledPromiseRunsEachKindOfContinuationAtOnceAndKeepsNoneOfThem) {
    // Continuations of a settled promise run on the spot: each derived promise is settled
    // when the call returns, and the continuation's captures are already gone.
    struct Case {
        const char* name;
        bool rejectedSource;
        // Takes the token by value and moves or copies it into the continuation. The source is
        // resolved with 4 or rejected, so for example the first case expects 4 + 1 = 5.
        std::function<Promise<int>(const Promise<int>&, std::shared_ptr<DropCounter>)> attach;
        PromiseState expected;
        int value;  // when resolved
    };
    const std::vector<Case> cases = {
        {"then", false, [](const Promise<int>& p, auto token) { return p.Then([token](int v) { return v + 1; }); },
         PromiseState::Resolved, 5},
        {"then passes a rejection", true,
         [](const Promise<int>& p, auto token) { return p.Then([token](int v) { return v + 1; }); },
         PromiseState::Rejected, 0},
        {"two handlers, resolved", false,
         [](const Promise<int>& p, auto token) {
             // Both handlers hold the token, though just one of them runs. The one not chosen has
             // to be released too, or the drop check would fail.
             return p.Then([token](int v) { return v * 2; }, [token](std::exception_ptr) { return -1; });
         },
         PromiseState::Resolved, 8},
        {"two handlers, rejected", true,
         [](const Promise<int>& p, auto token) {
             return p.Then([token](int v) { return v * 2; }, [token](std::exception_ptr) { return -1; });
         },
         PromiseState::Resolved, -1},
        {"catch recovers", true,
         [](const Promise<int>& p, auto token) { return p.Catch([token](std::exception_ptr) { return 9; }); },
         PromiseState::Resolved, 9},
        {"finally keeps the outcome", false,
         [](const Promise<int>& p, auto token) { return p.Finally([token] {}); }, PromiseState::Resolved, 4},
        {"a throw rejects", false,
         [](const Promise<int>& p, auto token) {
             // The explicit int return type is needed because the body has no return statement;
             // otherwise the lambda would return void and the result would not be a Promise<int>.
             return p.Then([token](int) -> int { throw std::runtime_error("thrown"); });
         },
         PromiseState::Rejected, 0},
    };
    for (const auto& c : cases) {
        PromiseWatch watch;
        int drops = 0;
        {
            Promise<int> source = c.rejectedSource ? Promise<int>::Rejected(Error("source")) : Promise<int>::Resolved(4);
            // The token made here is a temporary that dies with the full expression, so at the
            // next line just a capture kept by source or derived could hold drops at 0.
            Promise<int> derived = c.attach(source, std::make_shared<DropCounter>(&drops));
            EXPECT_EQ(drops, 1) << c.name;
            EXPECT_EQ(derived.State(), c.expected) << c.name;
            // EXPECT_EQ expands to a complete if/else, so the else below belongs to this if. It
            // handles the derived rejection before the block drops it.
            if (c.expected == PromiseState::Resolved) EXPECT_EQ(derived.Value(), c.value) << c.name;
            else derived.Catch([](std::exception_ptr) {});
        }
        EXPECT_TRUE(watch.unhandled.empty()) << c.name << ": the source was observed, the end handled";
    }
}

TEST(Promise, AStateMadeWhereAnEarlierOneWasStartsAfresh) {
    // States of one size reuse each other's memory: nothing of a settled, named, continued
    // state may show in the next one, on this thread or on one that has ended meanwhile.
    auto round = [] {
        // A new watch for each round, made on the thread that runs it. The rounds do not overlap,
        // since the thread is joined before the last one starts, so they never compete for the log
        // callback and the hook.
        PromiseWatch watch;
        std::vector<std::string> calls;
        // Rounds 0 and 2 resolve and round 1 rejects, so a state may follow one that ended
        // differently. The recorded values are thus forty times 'a' and forty times 'c', with no
        // entry for 'b'.
        for (int i = 0; i < 3; ++i) {
            Promise<std::string> p;
            EXPECT_TRUE(p.IsPending());
            EXPECT_TRUE(p.Name().empty());
            EXPECT_FALSE(p.Error());
            p.WithName("round" + std::to_string(i));
            // Catch handles the rejection of round 1, which otherwise would show up in the
            // unhandled list.
            p.Then([&calls](const std::string& v) { calls.push_back(v); }).Catch([](std::exception_ptr) {});
            if (i == 1) p.Reject(Error("no"));
            else p.Resolve(std::string(40, static_cast<char>('a' + i)));
        }
        EXPECT_EQ(calls, (std::vector<std::string>{std::string(40, 'a'), std::string(40, 'c')}));
        EXPECT_TRUE(watch.unhandled.empty());
    };
    round();
    std::thread other(round);
    other.join();
    round();
}
