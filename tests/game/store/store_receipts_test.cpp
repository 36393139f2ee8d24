/*
 * Checks what the payment check sends for each kind of store, and which receipts are held back.
 * The expected fields are read from the product's own receipt as the store confirms it, then
 * compared with the last check_payment the server received and searched for in the log. Receipts
 * that can't belong to the purchase must stay unsent, uncredited and pending. The plain tests at
 * the end fix the order of the signature text and the difference between an empty and an absent
 * payload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildConfig.h"
#include "foundation/fields/Json.h"
#include "foundation/hash/Base64.h"
#include "foundation/hash/Md5.h"
#include "game/services/MobileServiceProvider.h"
#include "game/store/PurchaseReceipt.h"
#include "StoreFixture.h"

namespace game::test {
namespace {

using sdk::store::StoreKind;
using sdk::store::StoreServiceStandIn;
using Answer = StoreServiceStandIn::Answer;
using foundation::fields::Json;

// The result points into keep, which the caller owns, so it is valid only while keep is alive and
// unchanged. It is null when no check was received.
const ReceivedRequest* LastCheck(const GameTestServer& server, std::vector<ReceivedRequest>& keep) {
    keep = server.Received();
    const ReceivedRequest* last = nullptr;
    for (const ReceivedRequest& r : keep)
        if (r.action == "check_payment") last = &r;
    return last;
}

// --- what each store's receipt sends ------------------------------------------------------------

struct StoreCase {
    const char* name;
    StoreKind store;
    // For the desktop store the sign is compared exactly; for the others this only says whether
    // one is present.
    bool sendsSign;
    bool sendsTransaction;
};

class StoreKinds : public StoreGame, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreKinds, EachStoresReceiptSendsItsFieldsIsCreditedOnceAndNeverLogged) {
    const StoreCase& c = GetParam();
    onStore = [&c](StoreServiceStandIn& store) { store.SetKind(c.store); };
    Start();
    const double before = LocalMoney2();
    std::string payload, data, transaction;
    // Reads the receipt at confirmation, so the expected values come from the purchase that was
    // really settled and not from constants.
    Store->OnConfirm = [&](const std::string& productId) {
        const sdk::store::Product* product = Store->GetProduct(productId);
        // A failure here leaves only the lambda and keeps data empty, which is caught again before
        // the comparisons.
        ASSERT_TRUE(product && product->receipt);
        const PurchaseReceipt receipt = PurchaseReceipt::Read(*product->receipt);
        payload = receipt.Payload.value_or("");
        transaction = receipt.TransactionID.value_or("");
        // Google Play sends the signed data inside its payload; the others the payload.
        if (c.store == StoreKind::GooglePlay) data = receipt.GetGooglePlayReceiptData().value_or(GooglePlayReceiptData{}).Data.value_or("");
        else data = payload;
    };
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Store->Confirmed().size() == 1; })) << c.name;
    Frames(10);
    // The action log's batch carries the purchase again, so it is sent before the log is read.
    Real->SendTmpLogToServer();
    ASSERT_TRUE(FramesUntil([&] { return Received("fllogs2") > 0; })) << c.name;
    EXPECT_EQ(LocalMoney2() - before, POS_MONEY2) << c.name;
    EXPECT_EQ(Store->PendingCount(), 0u);
    EXPECT_TRUE(Purchases()->NotProcessed().empty());

    std::vector<ReceivedRequest> received;
    const ReceivedRequest* check = LastCheck(server, received);
    ASSERT_NE(check, nullptr);
    // An empty text is found in every line, so the log search below would mean nothing without
    // this.
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(check->parsed.value("data", std::string()), data) << c.name << ": sent unchanged";
    EXPECT_EQ(check->parsed.value("pos", 0), POS);
    // Where no transaction is sent, a field left out and an empty one are treated alike.
    EXPECT_EQ(check->parsed.value("transaction_id", std::string()), c.sendsTransaction ? transaction : std::string()) << c.name;
    const std::string sign = check->parsed.value("sign", std::string());
    if (c.store == StoreKind::WindowsStore) {
        // Session key, user id, transaction id and the build's salt, in that order.
        const std::string key = Game::SessionKey ? std::to_string(*Game::SessionKey) : std::string();
        EXPECT_EQ(sign, foundation::Md5Hex(key + Player->Uid() + transaction + GAME_STORE_SIGN_SALT));
    } else {
        EXPECT_EQ(sign.empty(), !c.sendsSign) << c.name;
    }
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find(data), std::string::npos) << c.name << ": " << line;
        // An empty sign would match every line, so stores without one skip the search.
        if (!sign.empty()) {
            EXPECT_EQ(line.find(sign), std::string::npos) << c.name << ": " << line;
        }
        EXPECT_EQ(line.find(GAME_STORE_SIGN_SALT), std::string::npos) << c.name << ": " << line;
    }
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    Store->OnConfirm = nullptr;
}

// The App Store sends its transaction without a sign, and the editor store sends neither.
INSTANTIATE_TEST_SUITE_P(Stores, StoreKinds,
                         ::testing::Values(StoreCase{"GooglePlay", StoreKind::GooglePlay, true, true},
                                           StoreCase{"AppStore", StoreKind::AppStore, false, true},
                                           StoreCase{"DesktopStore", StoreKind::WindowsStore, true, true},
                                           StoreCase{"Editor", StoreKind::Editor, false, false}),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// --- receipts that cannot be the purchase ---------------------------------------------------------

struct MismatchCase {
    const char* name;
    StoreKind store;
    std::string receipt;
};

// Takes the payload as finished text and does not encode it, so a case can pass in one that is
// empty or not Base64.
std::string EnvelopeOf(const char* store, const std::string& transaction, const std::string& payload) {
    return Json{{"Store", store}, {"TransactionID", transaction}, {"Payload", payload}}.dump();
}

class StoreMismatches : public StoreGame, public ::testing::WithParamInterface<MismatchCase> {};

// The purchase is delivered and listed, but its receipt is refused before any request is made. It
// must not be confirmed either, because the store would then forget a purchase that was never
// credited.
TEST_P(StoreMismatches, AReceiptThatCannotBeThePurchaseStaysPendingUnsent) {
    const MismatchCase& c = GetParam();
    onStore = [&c](StoreServiceStandIn& store) { store.SetKind(c.store); };
    Start();
    Store->ScriptPurchase(Answer::WithReceipt(c.receipt));
    const double before = LocalMoney2();
    Buy();
    ASSERT_TRUE(FramesUntil([&] { return Purchases()->NotProcessed().size() == 1; })) << c.name;
    // The purchase is listed before these frames run, so they give a wrong request or confirmation
    // time to appear.
    Frames(30);
    EXPECT_EQ(Received("check_payment"), 0u) << c.name;
    EXPECT_EQ(LocalMoney2() - before, 0) << c.name;
    EXPECT_EQ(Store->PendingCount(), 1u) << c.name << ": never acknowledged unpaid";
    EXPECT_TRUE(Store->Confirmed().empty()) << c.name;
    // The next load tries again: the purchase is not dropped.
    Purchases()->OnGameLoad();
    Frames(10);
    // Exactly one entry after the reload: the purchase is neither lost nor listed twice.
    EXPECT_EQ(Purchases()->NotProcessed(), std::vector<std::string>{"aa_101"}) << c.name;
}

// The App Store and the desktop store both need a transaction id and a payload. The editor case
// has an empty id as well, but the editor store sends none, so its empty payload is what is
// tested.
INSTANTIATE_TEST_SUITE_P(
    Receipts, StoreMismatches,
    ::testing::Values(
        MismatchCase{"AppStoreWithoutTransaction", StoreKind::AppStore,
                     EnvelopeOf("AppleAppStore", "", foundation::Base64Encode("receipt"))},
        MismatchCase{"AppStoreEmptyPayload", StoreKind::AppStore, EnvelopeOf("AppleAppStore", "1000000", "")},
        MismatchCase{"AppStorePayloadNotEncoded", StoreKind::AppStore, EnvelopeOf("AppleAppStore", "1000000", "{not base64}")},
        MismatchCase{"DesktopStoreWithoutTransaction", StoreKind::WindowsStore,
                     EnvelopeOf("WinRT", "", foundation::Base64Encode("<Receipt/>"))},
        MismatchCase{"DesktopStoreEmptyPayload", StoreKind::WindowsStore, EnvelopeOf("WinRT", "ws-1", "")},
        MismatchCase{"EditorEmptyPayload", StoreKind::Editor, EnvelopeOf("fake", "", "")},
        MismatchCase{"AppStoreNotJson", StoreKind::AppStore, "Payload secret"}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST(DesktopStoreSignature, TheTextRunsSessionKeyUserTransactionSalt) {
    EXPECT_EQ(DesktopStoreSignatureText(std::nullopt, "u-7", "ws-1", "salt0000000"), "u-7ws-1salt0000000")
        << "without a session key the text starts with the user id";
    // The parts are joined without separators: 42, u-7, ws-1 and the salt give one unbroken text,
    // so their order is all that defines it.
    EXPECT_EQ(DesktopStoreSignatureText(42, "u-7", "ws-1", "salt0000000"), "42u-7ws-1salt0000000");
}

TEST(ReceiptEnvelope, AnAppStoreEnvelopeWithAnEmptyPayloadStillGivesARecord) {
    const PurchaseReceipt receipt = PurchaseReceipt::Read(R"({"Store":"AppleAppStore","TransactionID":"1","Payload":""})");
    // An empty payload stays an empty text here and does not turn into a missing value, so a
    // caller can tell the two apart.
    EXPECT_EQ(receipt.GetAppStoreReceiptData().Data, std::optional<std::string>(""));
    const PurchaseReceipt none = PurchaseReceipt::Read(R"({"TransactionID":"1"})");
    // With no payload the desktop store still gives a record, but its Data is unset.
    EXPECT_EQ(none.GetWindowsStoreReceiptData().Data, std::nullopt);
    EXPECT_FALSE(none.GetGooglePlayReceiptData()) << "no payload, no Google Play data";
}

} // namespace
} // namespace game::test
