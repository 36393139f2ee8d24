/*
 * Runs social network purchases against a recording page: transactions from the server are queued
 * in SocialPurchase, checked, credited locally and then removed from Pending. Checks begin with
 * OnGameStart; before it, transactions are kept but not touched, and after it a newly delivered
 * batch is checked without a further call. The last tests go the other way, from a bank purchase
 * out to the page and back through its onPayment answer. Balances are read before and after, so a
 * double credit would show as a wrong difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "game/core/Locker.h"
#include "game/net/BaseApiResponse.h"
#include "game/player/IServerDataUpdater.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/VKSocialAdapter.h"
#include "game/platform/web/RecordingPage.h"
#include "game/platform/web/SocialActions.h"
#include "game/store/social/SocialPurchase.h"
#include "support/game/LogCapture.h"

namespace game::test {
namespace {

using foundation::fields::Json;

/// The social front of the VK page build over the recording page.
class PageSocial : public SocialNetworkHeadless {
public:
    PageSocial() {
        SocialAdapterParams params;
        params.AddIframeVars(Json{{"viewer_id", "7"}});
        adapter = std::make_unique<VKSocialAdapter>(params);
    }
    AbstractSocialAdapter* Adapter() const override { return adapter.get(); }
    foundation::Promise<Json> Request(const SocialAction& action) override { return adapter->Request(action); }
    bool IsMobile() const override { return false; }
    std::unique_ptr<VKSocialAdapter> adapter;
};

class SocialPurchases : public StoreGame {
public:
    SocialPurchases() {
        // Set in the constructor so that it is in place before a test calls Start.
        Services.Social = []() -> std::unique_ptr<ISocialNetwork> { return std::make_unique<PageSocial>(); };
    }
    static Json Transaction(std::int32_t item, const std::string& sig) { return Json{{"item_id", item}, {"sig", sig}}; }
    // Waits until the promise is resolved or rejected, so a test that needs success must also
    // check IsResolved. The result is false if the promise is still pending when the wait gives
    // up.
    bool Settled(const foundation::Promise<void>& p) {
        return FramesUntil([&] { return !p.IsPending(); });
    }

    RecordingPage page;
    SocialPurchase purchase;
};

TEST_F(SocialPurchases, TwoTransactionsBothConfirmOnceEach) {
    Start();
    const double before = LocalMoney2();
    // Delivered before the game start, so both wait in the queue until OnGameStart checks them.
    purchase.OnServerPaymentTransaction({{"t1", Transaction(POS, "s1")}, {"t2", Transaction(POS, "s2")}});
    foundation::Promise<void> checked = purchase.OnGameStart();
    ASSERT_TRUE(Settled(checked));
    EXPECT_TRUE(checked.IsResolved());
    EXPECT_TRUE(purchase.Pending().empty());
    EXPECT_FALSE(purchase.InProcess());
    // Both transactions name the same item, so the credit must go by transaction: two of them give
    // 2 * POS_MONEY2.
    EXPECT_DOUBLE_EQ(LocalMoney2(), before + 2 * POS_MONEY2);
    EXPECT_TRUE(Logged("pay_before"));
    EXPECT_TRUE(Logged("pay_success_local"));
}

TEST_F(SocialPurchases, AFailingTransactionStaysWithoutStarvingTheOthers) {
    LogCapture log;
    Start();
    const double before = LocalMoney2();
    // The first check runs on an empty queue and ends, so the batch below must start a check by
    // itself.
    ASSERT_TRUE(Settled(purchase.OnGameStart()));
    purchase.OnServerPaymentTransaction({{"unknown", Transaction(999999, "x")}, {"unreadable", Json{{"sig", "x"}}},
                                         {"good", Transaction(POS, "s")}});
    // The good transaction comes last, so it is credited only if the two failures before it do not
    // end the run. The queue goes from three to two and keeps its order.
    ASSERT_TRUE(FramesUntil([&] { return purchase.Pending().size() == 2 && !purchase.InProcess(); }));
    EXPECT_DOUBLE_EQ(LocalMoney2(), before + POS_MONEY2);
    EXPECT_EQ(purchase.Pending()[0].first, "unknown");
    EXPECT_EQ(purchase.Pending()[1].first, "unreadable");
    // The next check tries them again, each once, and ends.
    foundation::Promise<void> again = purchase.CheckPaymentTransactions();
    // Failed transactions must not be retried endlessly within one check, or this promise would
    // never settle.
    ASSERT_TRUE(Settled(again));
    EXPECT_EQ(purchase.Pending().size(), 2u);
    EXPECT_DOUBLE_EQ(LocalMoney2(), before + POS_MONEY2);
}

TEST_F(SocialPurchases, AServerAnswerHandsItsTransactionsOverAndNeverLogsThem) {
    LogCapture log;
    Start();
    const double before = LocalMoney2();
    ASSERT_TRUE(Settled(purchase.OnGameStart()));
    BaseApiResponse answer;
    ASSERT_TRUE(answer.ReadJson(R"({"sn_transactions":{"t9":{"item_id":101,"sig":"SIGNED-PROOF"}}})"));
    // The forLog option must leave the proof out of the answer's text, while the answer itself
    // still carries it to the updater.
    EXPECT_EQ(answer.ToJson(foundation::fields::WriteOptions{.forLog = true}).dump().find("SIGNED-PROOF"), std::string::npos);
    Game::ServerDataUpdater().Update(answer);
    ASSERT_TRUE(FramesUntil([&] { return purchase.Pending().empty() && !purchase.InProcess(); }));
    EXPECT_DOUBLE_EQ(LocalMoney2(), before + POS_MONEY2);
    EXPECT_FALSE(log.Contains("SIGNED-PROOF"));
}

TEST_F(SocialPurchases, NothingIsCheckedBeforeTheGameStarts) {
    Start();
    const double before = LocalMoney2();
    purchase.OnServerPaymentTransaction({{"t1", Transaction(POS, "s1")}});
    foundation::Promise<void> check = purchase.CheckPaymentTransactions();
    // Before the game start a check resolves at once without doing anything, so the 30 frames
    // below are what would reveal a credit made later.
    EXPECT_TRUE(check.IsResolved());
    Frames(30);
    EXPECT_EQ(purchase.Pending().size(), 1u);
    EXPECT_DOUBLE_EQ(LocalMoney2(), before);
    EXPECT_FALSE(Logged("pay_before"));
}

TEST_F(SocialPurchases, TheBankBuysThroughThePageAsAPaymentOrASubscription) {
    Start();
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return page.Count("payment") == 1; }));
    const Json args = page.LastArgs("payment");
    EXPECT_EQ(args[0], Bank().GetById(POS)->Position());
    EXPECT_EQ(page.Count("subscription"), 0u);
}

TEST_F(SocialPurchases, ACancelledOrFailedPaymentCancelsTheMetaPayment) {
    struct Case {
        const char* what;
        Json answer;
        bool cancelled;
    };
    const Case cases[] = {
        {"null", nullptr, true},
        {"false", false, true},
        {"error", Json{{"error", {{"error_code", 1}}}}, true},
        {"cancel flag", Json{{"cancel", true}}, true},
        // Last: its record stays until the transaction arrives, refusing a new purchase.
        {"completed", Json{{"status", "success"}}, false},
    };
    Start();
    for (const Case& c : cases) {
        // The lock is taken by hand as the sign to watch: a cancelled payment releases it, a
        // completed one leaves it.
        Game::Locker()->Lock("bankBuy");
        // The page keeps counting over all cases, so each one waits for exactly one call more than
        // before.
        const std::size_t calls = page.Count("payment");
        Buy();
        ASSERT_TRUE(FramesUntil([&] { return page.Count("payment") == calls + 1; })) << c.what;
        RecordingPage::Send("onPayment", c.answer);
        Frames(10);
        const auto locks = Game::Locker()->GetAllLocks();
        const bool open = std::find(locks.begin(), locks.end(), "bankBuy") != locks.end();
        EXPECT_EQ(open, !c.cancelled) << c.what;
        // Clears what the completed case leaves behind, and does no harm after a case that already
        // released it.
        Game::Locker()->UnlockAll("bankBuy");
    }
}

} // namespace
} // namespace game::test
