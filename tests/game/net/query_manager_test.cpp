/*
 * Drives the queue manager end to end against a scripted HTTP server. A test scripts answers by
 * action, sends operations, then polls until their promises settle and compares three records:
 * what the server received, what the host saw of windows and locks, and the network mode. The mode
 * starts offline and a successful request turns it online, so tests that depend on being online
 * warm up first. Requests leave one at a time, which lets a test queue a second one and watch how
 * the first one's outcome affects it.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"

namespace game::test {
namespace {

using foundation::Promise;
using ResponsePtr = std::shared_ptr<BaseApiResponse>;

class QueryManagerTest : public NetFixture {
protected:
    Promise<ResponsePtr> Send(const std::string& action, OperationOptions flags = {}, bool needLock = false) {
        return manager->RequestPromise(std::make_shared<TestOperation>(action, flags), needLock);
    }
    // A successful warm-up request is what switches the mode. The server's record is cleared
    // afterwards so that later checks don't see "warmup".
    void GoOnline() {
        auto p = Send("warmup");
        ASSERT_TRUE(PollUntil([&] { return Settled(p); }));
        ASSERT_TRUE(network.IsOnline());
        server.ClearReceived();
    }
    std::vector<std::string> ReceivedActions() {
        std::vector<std::string> actions;
        for (const auto& r : server.Received()) {
            // A batch is flattened into one string with its inner actions in order: a batch of x,
            // y and z reads "requests:x:y:z", while a single request reads as its action alone.
            std::string a = r.action;
            if (a == "requests")
                for (const auto& inner : r.parsed["requests"]) a += ":" + inner["action"].get<std::string>();
            actions.push_back(a);
        }
        return actions;
    }
};

TEST_F(QueryManagerTest, SendsOneTransferAtATimeInOrderNumberedFromOne) {
    for (int i = 0; i < 3; ++i) server.Script("api.php", "", ScriptedAnswer::Sleep(20));
    std::vector<Promise<ResponsePtr>> promises = {Send("a"), Send("b"), Send("c")};
    std::size_t mostRunning = 0;
    ASSERT_TRUE(PollUntil([&] {
        // Sampled on the client at every poll; the server's own maximum below checks the same rule
        // from the other end.
        mostRunning = std::max(mostRunning, http->ActiveCount());
        return std::all_of(promises.begin(), promises.end(), [](auto& p) { return p.IsResolved(); });
    }));
    EXPECT_EQ(mostRunning, 1u);
    EXPECT_EQ(server.MaxConcurrent(), 1);
    auto received = server.Received();
    ASSERT_EQ(received.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // The numbers follow the order of sending: a has 1, b has 2 and c has 3.
        EXPECT_EQ(received[i].parsed["seq"], i + 1);
        EXPECT_EQ(received[i].action, std::string(1, static_cast<char>('a' + i)));
    }
    EXPECT_TRUE(network.IsOnline());
}

TEST_F(QueryManagerTest, SendsListedFireAndForgetOperationsAsOneBatchBeforeTheAwaitedRequest) {
    // The delay keeps the first batch in flight while x, y and z are added, so they are listed
    // instead of leaving one by one.
    server.Script("api.php", "requests", ScriptedAnswer::Sleep(20));
    manager->MultiRequest(std::make_shared<TestOperation>("first"));  // leaves at once
    for (const char* action : {"x", "y", "z"}) manager->MultiRequest(std::make_shared<TestOperation>(action));
    EXPECT_EQ(manager->WaitingMultiCount(), 3u);
    // Sent while "first" is still unanswered and x, y and z are only listed; the list must still
    // go out ahead of it.
    auto awaited = Send("awaited");
    ASSERT_TRUE(PollUntil([&] { return awaited.IsResolved(); }));
    EXPECT_EQ(ReceivedActions(), (std::vector<std::string>{"requests:first", "requests:x:y:z", "awaited"}));
    auto batch = server.Received()[1].parsed;
    // A batch takes one number for the whole envelope. "first" went out as 1, so this one is 2,
    // and its inner operations carry none.
    EXPECT_EQ(batch["seq"], 2);
    for (const auto& inner : batch["requests"]) {
        EXPECT_FALSE(inner.contains("seq"));
        EXPECT_FALSE(inner.contains("ver"));
    }
    // One answer from "first" and three from x, y and z make four.
    EXPECT_EQ(host.updates.size(), 4u) << "every inner answer reaches the player model";
}

TEST_F(QueryManagerTest, ListsOperationsWhileABatchIsInFlightAndSendsThemWhenItIsAnswered) {
    manager->MultiRequest(std::make_shared<TestOperation>("a"));
    manager->MultiRequest(std::make_shared<TestOperation>("b"));
    manager->MultiRequest(std::make_shared<TestOperation>("c"));
    // Nothing is called after c is listed, so the second batch must be started by the answer to
    // the first.
    ASSERT_TRUE(PollUntil([&] { return server.ReceivedCount() == 2 && manager->QueueSize() == 0; }));
    EXPECT_EQ(ReceivedActions(), (std::vector<std::string>{"requests:a", "requests:b:c"}));
}

TEST_F(QueryManagerTest, AFailedBatchGoesAgainAfterATransferFailureAndIsDroppedAfterARefusal) {
    GoOnline();
    server.Script("api.php", "requests", ScriptedAnswer::Of(Fault::Status500));
    manager->MultiRequest(std::make_shared<TestOperation>("a"));
    ASSERT_TRUE(Drain());
    // The failed batch waits in the list and isn't sent again by itself; the next MultiRequest
    // takes it along, which gives "requests:a:b" with the older operation first.
    EXPECT_EQ(manager->WaitingMultiCount(), 1u) << "put back after the transfer failed";
    manager->MultiRequest(std::make_shared<TestOperation>("b"));  // the mark is clear: leaves at once
    ASSERT_TRUE(Drain());
    // Here the transfer succeeds and the server refuses the content. The operation is dropped, so
    // the last batch is "requests:d" and not "requests:c:d".
    server.Script("api.php", "requests", ScriptedAnswer::Error("no"));
    manager->MultiRequest(std::make_shared<TestOperation>("c"));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(manager->WaitingMultiCount(), 0u);
    manager->MultiRequest(std::make_shared<TestOperation>("d"));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReceivedActions(), (std::vector<std::string>{"requests:a", "requests:a:b", "requests:c", "requests:d"}));
}

// One row of the failure table: the fault to provoke, and the rejection and mode it must lead to.
struct FailureCase {
    const char* name;
    Fault fault;
    const char* exception;  // type of the rejection
    const char* message;    // part of its message
    // The mode as seen inside the rejection handler, before the next request can change it.
    GameMode modeAfter;
};

// Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null, since
// rethrowing a null one is undefined.
std::string TypeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NoInternetException&) {
        return "NoInternetException";
    } catch (const ServerLogicException&) {
        return "ServerLogicException";
    } catch (const TransferException&) {
        return "TransferException";
    } catch (...) {
        return "other";
    }
}

TEST_F(QueryManagerTest, SortsEachFailureAndSendsTheNextRequest) {
    const FailureCase cases[] = {
        {"error text", Fault::ErrorText, "ServerLogicException", "scripted error", GameMode::Online},
        {"Err seq", Fault::ErrSeq, "ServerLogicException", "Err seq", GameMode::Online},
        {"status 500", Fault::Status500, "NoInternetException", "InternetReachability NotReachable", GameMode::Offline},
        {"status 204", Fault::Status204, "TransferException", "Success code=204", GameMode::Online},
        {"empty body", Fault::EmptyBody, "ServerLogicException", "", GameMode::Online},
        {"not JSON", Fault::NotJson, "ServerLogicException", "", GameMode::Online},
        {"time-out", Fault::Sleep, "NoInternetException", "InternetReachability NotReachable", GameMode::Offline},
        {"refused", Fault::None, "NoInternetException", "InternetReachability NotReachable", GameMode::Offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts online, so an Offline result is a change made by that row's failure.
        GoOnline();
        bool refused = std::string(c.name) == "refused";
        if (c.fault == Fault::Sleep) {
            // The limit of 1 runs out long before the delayed answer arrives, which turns the
            // delay into a time-out.
            manager->DefaultRequestTimeout = 1;
            server.Script("api.php", "fail", ScriptedAnswer::Sleep(3000));
        } else if (!refused) {
            server.Script("api.php", "fail", ScriptedAnswer::Of(c.fault));
        }
        // With the port closed the connection itself is refused, so this row scripts no answer.
        if (refused) server.ClosePort();
        std::exception_ptr error;
        std::optional<GameMode> modeWhenFailed;
        // The handler runs before the next request is sent. It reads the mode there, because that
        // request's success turns it online again, and restores the time limit and the port that
        // the request needs in order to succeed.
        auto failing = Send("fail").Catch([&](std::exception_ptr e) {
            error = e;
            modeWhenFailed = network.Mode.Value();
            manager->DefaultRequestTimeout = 15;
            if (refused) server.ReopenPort();
        });
        // Queued before the failure happens, to show that a rejection removes only its own
        // request.
        auto next = Send("next");
        ASSERT_TRUE(PollUntil([&] { return Settled(failing) && Settled(next); }));
        ASSERT_TRUE(error);
        EXPECT_EQ(TypeOf(error), c.exception);
        // Only part of the text has to match, so a row can name the words that matter.
        EXPECT_NE(Message(error).find(c.message), std::string::npos) << Message(error);
        EXPECT_EQ(modeWhenFailed, c.modeAfter);
        EXPECT_TRUE(next.IsResolved()) << "the next request still goes";
        EXPECT_TRUE(host.windows.opened.empty()) << "no flag asked for a window";
    }
}

TEST_F(QueryManagerTest, ReportsAnErrTextAsASecondCopyAndOtherTextsAsGameLogic) {
    LogCapture logs;
    const auto window = Flags(false, true, true);
    server.Script("api.php", "a", ScriptedAnswer::Of(Fault::ErrSeq));
    server.Script("api.php", "b", ScriptedAnswer::Error("err seq"));  // the test is case-sensitive
    auto a = Send("a", window);
    auto b = Send("b", window);
    ASSERT_TRUE(PollUntil([&] { return Settled(a) && Settled(b); }));
    ASSERT_EQ(host.windows.opened.size(), 2u);
    EXPECT_EQ(host.windows.opened[0].key, "second_game_copy");
    EXPECT_EQ(host.windows.opened[1].key, "game_logic_error");
    EXPECT_EQ(host.windows.opened[1].message, "err seq");
    // The two kinds also differ in log level: a second copy is a warning, any other error text an
    // error.
    EXPECT_TRUE(logs.Contains("[QueryManager] Query Error [SecondCopy]: Err seq", foundation::LogLevel::Warning));
    EXPECT_TRUE(logs.Contains("[QueryManager] Query Error [GameLogic]: err seq", foundation::LogLevel::Error));
    EXPECT_TRUE(host.windows.topOrder);
}

TEST_F(QueryManagerTest, AnErrorAnswerOpensTheWindowWhenTheFailedOrAnyQueuedRequestAsks) {
    struct Case {
        const char* name;
        bool failedAsks;
        bool queuedAsks;
        bool opens;
    };
    for (const Case& c : {Case{"neither", false, false, false}, Case{"failed", true, false, true},
                          Case{"queued", false, true, true}, Case{"both", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // The host lives through all four cases, so the window list is emptied for each.
        host.windows.opened.clear();
        server.Script("api.php", "fails", ScriptedAnswer::Error("bad"));
        server.Script("api.php", "queued", ScriptedAnswer::Sleep(20));
        // The second flag is the one that asks for a window on an error answer; the others stay
        // false so that it alone decides.
        auto fails = Send("fails", Flags(false, c.failedAsks, false));
        auto queued = Send("queued", Flags(false, c.queuedAsks, false));
        ASSERT_TRUE(PollUntil([&] { return Settled(fails) && Settled(queued); }));
        EXPECT_TRUE(fails.IsRejected());
        // When both requests ask, there is still one window, because one answer failed.
        ASSERT_EQ(host.windows.opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(host.windows.opened[0].key, "game_logic_error");
        }
    }
}

TEST_F(QueryManagerTest, TheErrorWindowGivesBackTheLocksStillHeldWhenItCloses) {
    // A lock that the manager didn't take. It shows that opening the window clears the holds of
    // others too, and that closing it gives them back.
    host.locker.Lock("Other");
    server.Script("api.php", "fails", ScriptedAnswer::Error("bad"));
    server.Script("api.php", "later", ScriptedAnswer::Sleep(20));
    auto fails = Send("fails", Flags(false, true, true), true);
    auto later = Send("later", {}, true);
    // Both holds are taken on sending, although only one transfer can run.
    EXPECT_EQ(host.locker.Holds("REQUEST_LOCK_KEY"), 2);
    ASSERT_TRUE(PollUntil([&] { return Settled(fails); }));
    ASSERT_EQ(host.windows.opened.size(), 1u);
    EXPECT_TRUE(host.locker.keys.empty()) << "cleared so the window can be used";
    auto params = host.windows.opened[0].logParams;
    // The report lists what is still queued, so the failed action is no longer in it.
    EXPECT_EQ(params["actions"], "later");
    // The error text came in an answer whose transfer succeeded, hence 200.
    EXPECT_EQ(params["responseCode"], 200);
    // "later" must finish while the window is open: its hold is then gone from the set to be
    // restored, and closing brings back "Other" alone.
    ASSERT_TRUE(PollUntil([&] { return Settled(later); }));
    host.windows.CloseLast();
    EXPECT_EQ(host.locker.keys, (std::vector<std::string>{"Other"}))
        << "the hold released while the window was open is not taken again";
    EXPECT_EQ(host.windows.removedCreationLocks, (std::vector<std::string>{"QueryManager"}));
    EXPECT_FALSE(host.windows.topOrder);
}

TEST_F(QueryManagerTest, ReleasesEveryLockAndOverlayOnceWhateverTheOutcome) {
    const Fault faults[] = {Fault::None, Fault::Status500, Fault::Status204, Fault::ErrorText, Fault::NotJson};
    for (Fault fault : faults) {
        server.Script("api.php", "locked", ScriptedAnswer::Of(fault));
        auto p = Send("locked", {}, true);
        // The lock and the overlay are in place as soon as Send returns, before any poll.
        EXPECT_EQ(host.locker.Holds("REQUEST_LOCK_KEY"), 1);
        EXPECT_TRUE(host.loader.shown);
        ASSERT_TRUE(PollUntil([&] { return Settled(p); }));
        EXPECT_EQ(host.locker.Holds("REQUEST_LOCK_KEY"), 0) << static_cast<int>(fault);
        EXPECT_FALSE(host.loader.shown);
    }
    // One connection-error step failing two locked requests releases each hold once.
    host.locker.Lock("Other");
    server.ClosePort();
    // This request asks for the connection check, which makes the refused connection fail the
    // whole queue, b included, in one step.
    auto a = Send("a", Flags(true, false, true), true);
    auto b = Send("b", {}, true);
    ASSERT_TRUE(PollUntil([&] { return Settled(a) && Settled(b); }));
    EXPECT_TRUE(a.IsRejected() && b.IsRejected());
    EXPECT_EQ(host.locker.keys, (std::vector<std::string>{"Other"}));
}

TEST_F(QueryManagerTest, AConnectionErrorWithACheckingRequestFailsTheWholeQueue) {
    GoOnline();
    server.ClosePort();
    // Only this request asks for the check, yet the other one, which has no flags, is rejected
    // with it.
    auto checking = Send("checking", Flags(true, false, true));
    auto other = Send("other");
    ASSERT_TRUE(PollUntil([&] { return Settled(checking) && Settled(other); }));
    EXPECT_EQ(TypeOf(checking.Error()), "NoInternetException");
    EXPECT_EQ(TypeOf(other.Error()), "NoInternetException");
    EXPECT_EQ(manager->QueueSize(), 0u);
    EXPECT_TRUE(network.IsOffline());
    // The window flag is false here, so the queue fails without showing anything.
    EXPECT_TRUE(host.windows.opened.empty());
}

TEST_F(QueryManagerTest, KeepsARequestThatAsksForItUntilTheNoConnectionWindowCloses) {
    LogCapture logs;
    server.ClosePort();
    // With the window flag set as well, the same failure opens a window and holds the request
    // instead of rejecting it.
    auto kept = Send("kept", Flags(true, true, true));
    ASSERT_TRUE(PollUntil([&] { return !host.windows.opened.empty(); }));
    EXPECT_EQ(host.windows.opened[0].key, "no connection");
    EXPECT_EQ(manager->QueueSize(), 1u);
    EXPECT_TRUE(kept.IsPending());
    EXPECT_TRUE(logs.Contains("[QueryManager] InternetReachability NotReachable", foundation::LogLevel::Warning));
    EXPECT_FALSE(logs.Contains("Query Error [Network]")) << "the network report is made without logging";
    // The port has to be open before the window closes, because closing it sends the request
    // again.
    ASSERT_TRUE(server.ReopenPort());
    host.windows.CloseLast();
    ASSERT_TRUE(PollUntil([&] { return Settled(kept); }));
    EXPECT_TRUE(kept.IsResolved());
    // The refused attempt never reached the server, so only the repeat is counted.
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(QueryManagerTest, SendsAKeptRequestAgainWhenTheConnectionComesBack) {
    server.ClosePort();
    auto kept = Send("kept", Flags(true, true, true));
    // Waiting until the manager is idle makes sure that the repeat comes from the call below and
    // not from work still under way. The window stays open throughout.
    ASSERT_TRUE(PollUntil([&] { return !host.windows.opened.empty() && !manager->InProcess(); }));
    ASSERT_TRUE(server.ReopenPort());
    network.OnHaveInternet();  // the push channel connected
    ASSERT_TRUE(PollUntil([&] { return Settled(kept); }));
    EXPECT_TRUE(kept.IsResolved());
}

TEST_F(QueryManagerTest, AnUnreachableNetworkRunsTheConnectionStepBeforeSending) {
    // Only the reachability answer is false; the server itself runs, so a request that is sent
    // anyway can succeed.
    network.SetReachability([] { return false; });
    auto plain = Send("plain");
    ASSERT_TRUE(PollUntil([&] { return Settled(plain); }));
    EXPECT_TRUE(plain.IsResolved()) << "nothing asks for the check: sent anyway";
    auto checking = Send("checking", Flags(true, false, true));
    // Rejected by the time Send returns. The one request the server received is "plain".
    EXPECT_TRUE(checking.IsRejected()) << "failed before any transfer";
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(QueryManagerTest, RejectsNewRequestsWhileLockedForAReload) {
    manager->LockNewRequestsQueue();
    auto p = Send("late");
    ASSERT_TRUE(p.IsRejected());
    EXPECT_EQ(Message(p.Error()), "Can't send");
    manager->MultiRequest(std::make_shared<TestOperation>("listed"));
    EXPECT_EQ(manager->QueueSize(), 0u) << "no batch leaves";
    // The reset also lifts the lock on new requests, so the next one goes through.
    manager->ResetManager();
    auto again = Send("again");
    ASSERT_TRUE(PollUntil([&] { return Settled(again); }));
    EXPECT_TRUE(again.IsResolved());
}

TEST_F(QueryManagerTest, WaitsForTheLastAnswersAfterASuccessAndAfterAFailure) {
    EXPECT_TRUE(manager->WaitForLastAnswers().IsResolved()) << "offline: nothing to wait for";
    GoOnline();
    for (Fault fault : {Fault::None, Fault::Status500}) {
        server.Script("api.php", "last", ScriptedAnswer::Sleep(20));
        // In this round two answers are scripted for the same action: the first request gets the
        // slow success, the second the 500.
        if (fault != Fault::None) {
            server.Script("api.php", "last", ScriptedAnswer::Of(fault));
            // The wait resolves at once when offline, so the mode is set to online before it is
            // asked for.
            network.SetMode(GameMode::Online);
        }
        auto first = Send("last");
        auto second = Send("last");
        // Asked for with both requests queued, so it may settle only after the second one, whether
        // that succeeds or fails.
        auto wait = manager->WaitForLastAnswers();
        EXPECT_TRUE(wait.IsPending());
        ASSERT_TRUE(PollUntil([&] { return Settled(wait); })) << static_cast<int>(fault);
        EXPECT_TRUE(Settled(first) && Settled(second));
        manager->ResetManager();
    }
}

TEST_F(QueryManagerTest, ResetKeepsOnlyTheHeadAndFailsTheRestWithTheirLocksReleased) {
    server.Script("api.php", "head", ScriptedAnswer::Sleep(50));
    auto head = Send("head");
    auto dropped1 = Send("dropped", {}, true);
    auto dropped2 = Send("dropped", {}, true);
    // The head must have reached the server before the reset. It is then in flight and stays,
    // while the two behind it haven't been sent and are rejected.
    ASSERT_TRUE(PollUntil([&] { return server.ReceivedCount() == 1; }));
    manager->ResetManager();
    EXPECT_EQ(manager->QueueSize(), 1u);
    EXPECT_EQ(Message(dropped1.Error()), "Can't send");
    EXPECT_EQ(Message(dropped2.Error()), "Can't send");
    // Each dropped request held one lock; the head was sent without any.
    EXPECT_EQ(host.locker.Holds("REQUEST_LOCK_KEY"), 0);
    auto next = Send("next");
    ASSERT_TRUE(PollUntil([&] { return Settled(head) && Settled(next); }));
    // The reset restarts the numbering, so "next" goes out as 1 although the head was sent before
    // it.
    EXPECT_EQ(server.Received().back().parsed["seq"], 1);
}

TEST_F(QueryManagerTest, MarksAPoorConnectionWhileATransferRunsLong) {
    server.Script("api.php", "slow", ScriptedAnswer::Sleep(200));
    auto slow = Send("slow");
    // The engine clock is set by hand, so the long transfer needs no real waiting. 4.9 still
    // counts as good and exactly 5.0 doesn't: the limit is inclusive.
    environment.engineTime = 4.9f;
    manager->Update();
    EXPECT_TRUE(manager->IsGoodInternet.Value());
    environment.engineTime = 5.0f;
    manager->Update();
    EXPECT_FALSE(manager->IsGoodInternet.Value());
    ASSERT_TRUE(PollUntil([&] { return Settled(slow); }));
    // The answer alone clears the mark; the clock still stands at 5.0.
    EXPECT_TRUE(manager->IsGoodInternet.Value());
}

TEST_F(QueryManagerTest, RefusesBadArguments) {
    EXPECT_THROW(manager->RequestAny(nullptr, true), std::invalid_argument);
    manager->SetServer("");
    // The exception comes from a call that asked for a lock, so the check below shows that a
    // refused request leaves no hold behind.
    EXPECT_THROW(Send("x", {}, true), std::invalid_argument);
    EXPECT_EQ(host.locker.Holds("REQUEST_LOCK_KEY"), 0);
}

TEST_F(QueryManagerTest, AManagerDestroyedWithRequestsQueuedFreesThem) {
    server.Script("api.php", "", ScriptedAnswer::Sleep(200));
    auto inFlight = std::make_shared<TestOperation>("a", OperationOptions{});
    auto queued = std::make_shared<TestOperation>("b", OperationOptions{});
    // Weak pointers watch the operations without keeping them alive.
    std::weak_ptr<TestOperation> inFlightWeak = inFlight, queuedWeak = queued;
    // The test gives up its own references by moving them, so whatever still holds the operations
    // got them through the manager.
    manager->RequestPromise(std::move(inFlight), false);
    manager->RequestPromise(std::move(queued), false);
    ASSERT_EQ(manager->QueueSize(), 2u);
    // One request is in flight and one is waiting, and the delayed answer hasn't been handled.
    // Both operations must be freed here, so neither the transfer nor a promise callback may keep
    // one alive.
    manager.reset();
    EXPECT_TRUE(inFlightWeak.expired());
    EXPECT_TRUE(queuedWeak.expired());
}

} // namespace
} // namespace game::test
