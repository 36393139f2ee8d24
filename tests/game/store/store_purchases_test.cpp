#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Prefs.h"
#include "foundation/fields/Json.h"
#include "game/data/static/StaticData.h"
#include "game/services/MobileServiceProvider.h"
#include "game/store/PurchaseReceipt.h"
#include "support/game/LogCapture.h"
#include "StoreFixture.h"

namespace game::test {
namespace {

using sdk::store::StoreServiceStandIn;
using Answer = StoreServiceStandIn::Answer;
using foundation::fields::Json;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A Google Play receipt envelope of `productId` with the given payload.
std::string Envelope(const std::string& transaction, const Json& payload) {
    // The payload ends up as a string inside the envelope, so an object is dumped to text first. A
    // payload that is already a string is kept as it is, which lets a case pass in broken JSON.
    return Json{{"Store", "GooglePlay"}, {"TransactionID", transaction}, {"Payload", payload.is_string() ? payload : Json(payload.dump())}}
        .dump();
}
// The token carries a fixed marker text so that the receipt tests can search the log for it.
std::string SignedData(const std::string& productId, const std::string& transaction) {
    return Json{{"orderId", transaction}, {"productId", productId}, {"purchaseToken", "secret-token-" + transaction}}.dump();
}

// --- server answers ----------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    // Runs after Start and before Buy, so it can change both the server's answers and the loaded
    // static data.
    std::function<void(StoreGame&)> script;
    bool credited;
    // Separate from credited because a purchase the server already knows as paid is acknowledged
    // without a new credit.
    bool acknowledged;
    std::vector<const char*> logs;
};

class StoreAnswers : public StoreGame, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StoreAnswers, EachServerAnswerCreditsAcknowledgesAndReportsAsItShould) {
    const AnswerCase& c = GetParam();
    Start();
    c.script(*this);
    int successes = 0;
    auto subscription = Bank().OnBuySuccess().Subscribe([&](const UserBankItem*) { ++successes; });
    std::vector<std::string> ended;
    auto endSubscription = Bank().OnEndedProccessingProduct().Subscribe([&](const std::string& id) { ended.push_back(id); });
    const double before = LocalMoney2();
    Buy();
    // An idle handler alone proves nothing, since it is also idle before the purchase begins. The
    // started purchase and the received check make sure the zero is the one after the settling.
    ASSERT_TRUE(FramesUntil([&] { return Store->Started().size() == 1 && Purchases()->InProcessingCount() == 0 &&
                                         Received("check_payment") >= 1; }));
    // Leaves time for a second credit or a second end event, which the exact counts below would
    // catch.
    Frames(30);
    EXPECT_EQ(ended, std::vector<std::string>{"aa_101"}) << c.name << ": the bank hears the end once";
    EXPECT_EQ(LocalMoney2() - before, c.credited ? StoreGame::POS_MONEY2 : 0) << c.name;
    EXPECT_EQ(successes, c.credited ? 1 : 0) << c.name;
    // An unacknowledged purchase must stay in both places: pending at the store, and in the
    // handler's list so that it can be tried again.
    EXPECT_EQ(Store->PendingCount(), c.acknowledged ? 0u : 1u) << c.name;
    EXPECT_EQ(Purchases()->NotProcessed().empty(), c.acknowledged) << c.name;
    for (const char* log : c.logs) EXPECT_TRUE(Logged(log)) << c.name << ": " << log;
    EXPECT_TRUE(Logged("pay_before")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StoreAnswers,
    ::testing::Values(
        AnswerCase{"good", [](StoreGame&) {}, true, true, {"pay_success", "pay_success_local"}},
        AnswerCase{"was_pay", [](StoreGame& g) { g.server.Script("api.php", "check_payment", ScriptedAnswer::Json(R"({"was_pay":1})")); },
                   false, true, {"pay_doublet"}},
        AnswerCase{"error text",
                   [](StoreGame& g) { g.server.Script("api.php", "check_payment", ScriptedAnswer::Error("receipt refused")); },
                   false, false, {"pay_fail"}},
        AnswerCase{"local error",
                   [](StoreGame&) {
                       // The static position is gone: the device's "payment" refuses it.
                       // The table's own protected accessor, through a member pointer: a
                       // cast to a derived type it is not would be undefined.
                       struct Opener : StaticBankItems {
                           // The member pointer is formed through Opener, which may name the
                           // protected member, but it is applied to the table itself.
                           static IdMap<StaticBankItem>& Of(const StaticBankItems& t) {
                               auto all = &Opener::MutableAll;
                               return (const_cast<StaticBankItems&>(t).*all)();
                           }
                       };
                       // Erased after loading, so the server still accepts the payment and only
                       // the local credit fails. That is why pay_success and pay_fail_local are
                       // both expected, and why the purchase is not acknowledged.
                       Opener::Of(Game::Static().Bank()).erase(StoreGame::POS);
                   },
                   false, false, {"pay_success", "pay_fail_local"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "error text"
        // becomes "error_text".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(StoreGame, WithoutAConnectionThePurchaseWaitsUnpaidAndIsCreditedOnceItReturns) {
    Start();
    int successes = 0;
    auto subscription = Bank().OnBuySuccess().Subscribe([&](const UserBankItem*) { ++successes; });
    const double before = LocalMoney2();
    // Closed after the start, so the game is loaded and the payment check is the request that
    // fails.
    server.ClosePort();
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return ErrorWindows->Shown("no connection"); })) << "the request layer shows its window";
    // Time for a wrong credit or acknowledgement to happen while the server can't be reached.
    Frames(60);
    EXPECT_EQ(LocalMoney2() - before, 0);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Store->PendingCount(), 1u) << "not acknowledged";
    EXPECT_EQ(Purchases()->NotProcessed(), std::vector<std::string>{"aa_101"});
    EXPECT_FALSE(Logged("pay_success"));
    const auto& records = Real->Local().Data().MetaPayments;
    EXPECT_TRUE(records && records->count("aa_101")) << "the purchase record is kept for the retry";

    // The connection is back and the player taps the window: the check is sent again.
    ASSERT_TRUE(server.ReopenPort());
    ErrorWindows->CloseAll();
    // Confirmation comes last in the settling, so waiting for it covers the repeated check and the
    // credit.
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
    Frames(30);
    EXPECT_EQ(LocalMoney2() - before, POS_MONEY2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Store->PendingCount(), 0u);
    EXPECT_TRUE(Purchases()->NotProcessed().empty());
}

TEST_F(StoreGame, APurchaseWithoutItsPaysEntryIsCreditedAsItsProductsPosition) {
    Start();
    Buy();
    // A reinstall loses the preferences between the purchase and its settling.
    Engine.GetPrefs().DeleteKey(PurchaseHandler::PAYMENTS_PREF);
    // Still before any frame has run since Buy, so the balance doesn't yet hold the credit.
    const double before = LocalMoney2();
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
    EXPECT_EQ(LocalMoney2() - before, POS_MONEY2);
    // The position is read from the request with 0 as the default, so a check that leaves it out
    // fails the test just like one that sends 0.
    bool posSent = false;
    for (const ReceivedRequest& r : server.Received())
        if (r.action == "check_payment") posSent = r.parsed.value("pos", 0) == POS;
    EXPECT_TRUE(posSent) << "the check names the position, not 0";
}

TEST_F(StoreGame, ASecondPurchaseOfAProductNotSettledIsRefusedBeforeItsPaysEntryChanges) {
    Start();
    // A refusing server leaves the first purchase unsettled, which is the state the second Buy has
    // to meet.
    server.Script("api.php", "check_payment", ScriptedAnswer::Error("later"));
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Received("check_payment") == 1 && Purchases()->InProcessingCount() == 0; }));
    ASSERT_EQ(Purchases()->NotProcessed().size(), 1u);
    // The whole text is kept for comparison, so any change to the entry by the second Buy shows,
    // even if the store is never called.
    const std::string pays = Engine.GetPrefs().GetString(PurchaseHandler::PAYMENTS_PREF);
    Buy();
    Frames(30);
    EXPECT_EQ(Store->Started().size(), 1u) << "no second store purchase";
    EXPECT_EQ(Engine.GetPrefs().GetString(PurchaseHandler::PAYMENTS_PREF), pays);
}

TEST_F(StoreGame, AStoreFailureCancelsThePurchaseAndLeavesADeliveredOneAlone) {
    Start();
    // The slow answer holds the check open long enough for the failure to arrive in the middle of
    // it.
    server.Script("api.php", "check_payment", ScriptedAnswer::Sleep(400));
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->InProcessingCount() == 1; }));
    // The store reports a failure of the same product while its delivered purchase is in
    // the check: that purchase must stay the store's until it is credited.
    Store->ScriptPurchase(Answer::FailPurchase(sdk::store::PurchaseFailureReason::UserCancelled));
    // Calls the handler directly, as the store would, for the product whose delivered purchase is
    // being checked. Dropping that purchase here would lose a payment already made.
    Purchases()->OnPurchaseFailed(*Store->GetProduct("aa_101"), sdk::store::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(Store->PendingCount(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
    EXPECT_EQ(Store->PendingCount(), 0u);
    EXPECT_TRUE(Logged("pay_error"));
}

TEST_F(StoreGame, APurchaseDeliveredDuringAnothersCheckIsSettledWhenThatCheckEnds) {
    Start();
    server.Script("api.php", "check_payment", ScriptedAnswer::Sleep(300));
    Buy(POS);
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->InProcessingCount() == 1; }));
    Buy(102);
    // Two unsettled purchases while the first check is still running: the second was delivered but
    // has to wait its turn.
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->NotProcessed().size() == 2; }));
    // Nothing else happens: no new delivery, no load.
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 2; }));
    EXPECT_TRUE(Purchases()->NotProcessed().empty());
    EXPECT_EQ(Store->PendingCount(), 0u);
}

TEST_F(StoreGame, ARefusedPurchaseRecordCancelsItAndForgetsTheReferrer) {
    Start();
    // Keeps the first purchase in its check, so its record still exists when the second Buy asks
    // for one.
    server.Script("api.php", "check_payment", ScriptedAnswer::Sleep(300));
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->InProcessingCount() == 1; }));
    Bank().SetRef("window_x");
    Buy();  // its record is refused: the first purchase's is still kept
    // Read straight after Buy with no frame between, so the referrer must be cleared in the
    // refusal itself.
    EXPECT_EQ(Bank().Ref(), "") << "the referrer does not ride on a later purchase";
    EXPECT_EQ(Store->Started().size(), 1u);
    // The refused second purchase must not disturb the first, which still settles.
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
}

TEST_F(StoreGame, AStoreThatCannotRefreshTellsTheBankAndStartsNoPurchase) {
    onStore = [](StoreServiceStandIn& store) { store.Unsellable.insert("aa_103"); };
    Start();
    Store->ScriptFetch(Answer::FailInit(sdk::store::InitFailureReason::NoProductsAvailable));
    // The rejection is expected, so it is swallowed here; the state it leaves is checked below.
    Purchases()->RefreshProducts().Catch([](const std::exception_ptr&) {});
    Frames(3);
    ASSERT_FALSE(Purchases()->IsInitedAndRefreshed());
    Buy();
    Frames(10);
    EXPECT_TRUE(Store->Started().empty());
    const auto& records = Real->Local().Data().MetaPayments;
    // A record left behind would make the next purchase of this product be refused, since one that
    // is still kept blocks a new one.
    EXPECT_TRUE(!records || !records->count("aa_101")) << "the purchase record is cancelled and dropped";
}

// --- reliability across kills -------------------------------------------------------------------

/// Copies the data directory as a kill would leave it.
void Snapshot(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Removed first, so no file from an earlier copy can mix with the new one.
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// The parameter is the settling step at which the disk is copied.
class StoreKill : public ::testing::TestWithParam<SettleStep> {};

/// One run of the game, outside a test of its own.
struct StoreRun : StoreGame {
    // GoogleTest leaves TestBody pure virtual, so an empty one is needed to create the fixture by
    // hand. SetUp and TearDown must then be called by hand too.
    void TestBody() override {}
};

// The first game is not really stopped: its files are copied at the chosen step and it runs on to
// the end. The second game starts from the copy and must end at the same total whichever step was
// chosen. Copied before the check, the credit is still to be made; copied after the write, it must
// not be made again.
TEST_P(StoreKill, ARestartOnTheSameFilesCreditsThePurchaseExactlyOnce) {
    const SettleStep killAt = GetParam();
    ::test::TempDir snapshot;
    // Taken in the first game and used again after the restart, because the copied profile may
    // already hold the credit.
    double before = 0;
    bool taken = false;
    {
        StoreRun game;
        game.SetUp();
        game.Start();
        before = game.LocalMoney2();
        auto steps = game.Purchases()->SettleSteps().Subscribe([&](const std::pair<SettleStep, std::string>& step) {
            // Copies at the first report of the step and ignores later ones, so a repeated step
            // can't overwrite the files with a later state.
            if (step.first != killAt || taken) return;
            taken = true;
            Snapshot(game.DataDir.Path(), snapshot.Path());
        });
        int confirmations = 0;
        // Called as the store is told to forget the purchase, so the profile file is read at the
        // moment when it must already hold the credit.
        game.Store->OnConfirm = [&](const std::string&) {
            // The credit is on disk before the store forgets the purchase.
            ++confirmations;
            const std::string profile = ReadFile(std::filesystem::path(game.DataDir.Path()) / "user_data.json");
            auto json = foundation::fields::ParseJson(profile);
            // A failed assertion here leaves the lambda and not the test, but the test is still
            // marked as failed.
            ASSERT_TRUE(json && json->is_object());
            EXPECT_EQ(json->value("paid_tr", Json::array()).size(), 1u);
            // Item "2" in the profile is the same balance that LocalMoney2 reports, so the file
            // must be ahead of the starting value by exactly one purchase.
            EXPECT_DOUBLE_EQ((*json)["user"]["items"].value("2", 0.0) - before, StoreGame::POS_MONEY2);
        };
        game.Buy();
        ASSERT_TRUE(game.FramesUntil([&] { return !game.Store->Confirmed().empty(); }));
        // Without this a step that is never reported would leave an empty directory, and the
        // restart would test nothing.
        ASSERT_TRUE(taken);
        EXPECT_EQ(confirmations, 1);
        // The first game ends completely before the second is created, so the two never run side
        // by side.
        game.TearDown();
    }
    // The restart: a new process on what the disk held at the kill.
    StoreRun again;
    // The new game has its own directory, which is emptied and filled from the copy before SetUp
    // loads anything from it.
    std::filesystem::remove_all(again.DataDir.Path());
    std::filesystem::copy(snapshot.Path(), again.DataDir.Path(), std::filesystem::copy_options::recursive);
    // The engine read its preferences and secrets before the copy: take the files'.
    const std::filesystem::path dir = again.DataDir.Path();
    // Cleared first, so values read before the copy can't survive next to those from the file.
    again.Engine.GetPrefs().DeleteAll();
    if (auto prefs = foundation::fields::ParseJson(ReadFile(dir / "prefs.json"))) {
        for (auto it = prefs->begin(); it != prefs->end(); ++it) {
            // The order matters: is_number is also true for integers, so testing it first would
            // store them as floats. Values of other types are skipped.
            if (it->is_string()) again.Engine.GetPrefs().SetString(it.key(), it->get<std::string>());
            else if (it->is_number_integer()) again.Engine.GetPrefs().SetInt(it.key(), it->get<int>());
            else if (it->is_number()) again.Engine.GetPrefs().SetFloat(it.key(), it->get<float>());
        }
    }
    if (auto secrets = foundation::fields::ParseJson(ReadFile(dir / "secrets.json")))
        for (auto it = secrets->begin(); it != secrets->end(); ++it)
            if (it->is_string()) again.Engine.GetSecrets().Set(it.key(), it->get<std::string>());
    again.SetUp();
    again.Start();
    // Both conditions are needed: nothing pending at the store, and no check still running.
    ASSERT_TRUE(again.FramesUntil([&] { return again.Store->PendingCount() == 0 && again.Purchases()->InProcessingCount() == 0; }))
        << "the purchase is settled after the restart";
    again.Frames(10);
    // Compared with the balance before the purchase, so a lost credit gives 0 and a repeated one
    // gives twice POS_MONEY2.
    EXPECT_EQ(again.LocalMoney2() - before, StoreGame::POS_MONEY2);
    again.TearDown();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, StoreKill,
                         ::testing::Values(SettleStep::Checking, SettleStep::Checked, SettleStep::Credited, SettleStep::Saved),
                         [](const ::testing::TestParamInfo<SettleStep>& info) {
                             switch (info.param) {
                                 case SettleStep::Checking: return std::string("BeforeTheCheck");
                                 case SettleStep::Checked: return std::string("AfterTheCheck");
                                 case SettleStep::Credited: return std::string("AfterTheLocalCredit");
                                 case SettleStep::Saved: return std::string("AfterTheWrite");
                                 // Needed for a step that is not listed above. GoogleTest wants
                                 // unique names, so two unnamed steps in the list would clash.
                                 default: return std::string("Other");
                             }
                         });

// --- receipts ------------------------------------------------------------------------------------

struct ReceiptCase {
    const char* name;
    // A function, so the receipt is built when the test runs and not when the cases are
    // registered.
    std::function<std::string()> receipt;
    // Also decides whether the receipt may be sent at all: a refused one must cause no
    // check_payment.
    bool credited;
};

class StoreReceipts : public StoreGame, public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(StoreReceipts, OnlyAReadableReceiptOfTheProductIsSentAndNoneIsLogged) {
    const ReceiptCase& c = GetParam();
    Start();
    Store->ScriptPurchase(Answer::WithReceipt(c.receipt()));
    const double before = LocalMoney2();
    Buy();
    // A refused receipt gives no event to wait for, and the wait below would pass at once for it,
    // so these frames give the handler time to act.
    Frames(60);
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->InProcessingCount() == 0 && (!c.credited || Store->PendingCount() == 0); }));
    EXPECT_EQ(LocalMoney2() - before, c.credited ? POS_MONEY2 : 0) << c.name;
    EXPECT_EQ(Store->PendingCount(), c.credited ? 0u : 1u) << c.name << ": an unread receipt stays the store's";
    EXPECT_EQ(Received("check_payment"), c.credited ? 1u : 0u) << c.name;
    // The three texts are planted in the receipts, and the one that is not JSON holds all of them,
    // so logging a receipt that failed to parse would be caught too.
    for (const std::string& text : LogLines()) {
        EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
        EXPECT_EQ(text.find("sig-of-"), std::string::npos) << text;
        EXPECT_EQ(text.find("orderId"), std::string::npos) << text;
    }
}

// A missing signature does not stop the check, but a payload that can't be read, signed data for
// aa_102 when aa_101 was bought, or an empty transaction does. In that last case the signed data
// still has its order id, so the envelope's own id is what counts.
INSTANTIATE_TEST_SUITE_P(
    Receipts, StoreReceipts,
    ::testing::Values(
        ReceiptCase{"valid",
                    [] { return Envelope("T-1", Json{{"json", SignedData("aa_101", "T-1")}, {"signature", "sig-of-T-1"}}); }, true},
        ReceiptCase{"no signature", [] { return Envelope("T-2", Json{{"json", SignedData("aa_101", "T-2")}}); }, true},
        ReceiptCase{"unreadable payload", [] { return Envelope("T-3", Json("{not json secret-token")); }, false},
        ReceiptCase{"another product",
                    [] { return Envelope("T-4", Json{{"json", SignedData("aa_102", "T-4")}, {"signature", "sig-of-T-4"}}); }, false},
        ReceiptCase{"no transaction",
                    [] { return Envelope("", Json{{"json", SignedData("aa_101", "T-5")}, {"signature", "sig-of-T-5"}}); }, false},
        ReceiptCase{"not JSON", [] { return std::string("orderId secret-token sig-of-T-6"); }, false}),
    [](const ::testing::TestParamInfo<ReceiptCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(StoreGame, AReceiptThatIsNotJsonDoesNotStopTheIdsAfterIt) {
    Start();
    Store->ScriptPurchase(Answer::WithReceipt("not json at all"));
    Buy(POS);
    // Read once the unreadable purchase is waiting, so the balance below can grow only through the
    // second one.
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->NotProcessed().size() == 1; }));
    const double before = LocalMoney2();
    Buy(102);  // settled in the same run, after the unreadable one
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
    EXPECT_EQ(Store->Confirmed().front(), "aa_102");
    // 120 is what position 102 gives; the unreadable purchase adds nothing and stays in the list.
    EXPECT_EQ(LocalMoney2() - before, 120);
    EXPECT_EQ(Purchases()->NotProcessed(), std::vector<std::string>{"aa_101"});
}

// --- start-up and refresh ---------------------------------------------------------------------------

TEST_F(StoreGame, StartUpFailingTwiceIsRetriedASecondApartUntilItPasses) {
    std::vector<double> attempts;  // the engine's unscaled seconds of each attempt
    // Scripted here and not after Start, because the failures have to meet the first start-up
    // attempts.
    onStore = [this, &attempts](StoreServiceStandIn& store) {
        store.ScriptInit(Answer::FailInit(sdk::store::InitFailureReason::PurchasingUnavailable));
        store.ScriptInit(Answer::FailInit(sdk::store::InitFailureReason::NoProductsAvailable));
        store.OnInitialize = [this, &attempts] { attempts.push_back(Engine.GetTime().UnscaledSeconds()); };
    };
    Start();
    // The callback refers to the local list, so it is removed before the test can end.
    Store->OnInitialize = nullptr;
    // Two scripted failures and the attempt that passes.
    EXPECT_EQ(Store->InitCalls(), 3u);
    ASSERT_EQ(attempts.size(), 3u);
    for (std::size_t i = 1; i < attempts.size(); ++i) {
        // The failure comes a frame after its attempt; the next attempt one second later.
        const double gap = attempts[i] - attempts[i - 1];
        EXPECT_GE(gap, 1.0 - 1e-6) << i;
        // Allows a few frames for the failure to arrive and the timer to be noticed. At 60 frames
        // a second the gap must lie between 1 and about 1.07 seconds.
        EXPECT_LE(gap, 1.0 + 4 * Dt) << i;
    }
    EXPECT_TRUE(Purchases()->IsInited());
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; })) << "a purchase goes through";
}

TEST_F(StoreGame, AProductTheStoreNeverSellsDoesNotHoldBackASellableOne) {
    onStore = [](StoreServiceStandIn& store) {
        store.Unsellable.insert("aa_103");
        store.OnlyByFetch.insert("aa_102");
    };
    Start();
    // This product is missing until it is fetched, so finding it shows that start-up asked for it
    // although aa_103 never comes.
    EXPECT_NE(Purchases()->GetProduct("aa_102"), nullptr) << "fetched";
    EXPECT_EQ(Purchases()->GetProduct("aa_103"), nullptr);
    const double before = LocalMoney2();
    Buy(102);
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; }));
    EXPECT_EQ(LocalMoney2() - before, 120);
    const std::size_t fetches = Store->FetchCalls();
    Frames(600);  // ten seconds: the unknown one is asked for again, ever less often
    EXPECT_GT(Store->FetchCalls(), fetches);
    // Asking once a second would add about ten calls in this time, so at most four means the waits
    // are growing.
    EXPECT_LE(Store->FetchCalls(), fetches + 4) << "not every second";
}

} // namespace
} // namespace game::test
