/*
 * Turns a store product's receipt text into the fields sent for the server's check.
 * GetPurchaseReceipt reads the outer JSON envelope, and TakeReceiptFields then checks the payload
 * by the rules of one store kind and picks what to send. On Google Play the payload is itself JSON
 * text holding further JSON text, so one receipt is parsed at three levels. An unreadable envelope
 * throws, while a bad inner level gives none with a log entry or a reason. The functions share no
 * state between calls.
 */
#include "game/store/PurchaseReceipt.h"

#include "foundation/fields/Json.h"
#include "foundation/hash/Base64.h"
#include "game/core/logging/GameLogger.h"
#include "sdk/store/StoreService.h"

namespace game {

namespace {

using foundation::fields::Json;

// A member that is absent or null is none; any other non-text is unreadable. Only the
// member's name is reported: receipts are secrets.
bool TextMember(const Json& object, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = object.find(key);
    // `out` stays untouched here, so the caller has to pass an empty optional for "absent" to be
    // told apart from a value.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("member \"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

PurchaseReceipt PurchaseReceipt::Read(const std::string& text) {
    const std::optional<Json> json = foundation::fields::ParseJson(text);
    if (!json || !json->is_object()) throw ReceiptUnreadable("receipt: not a JSON object");
    PurchaseReceipt receipt;
    std::string error;
    // The chain stops at the first bad member, so `error` names that one even when several are
    // wrong.
    if (!TextMember(*json, "Store", receipt.Store, error) || !TextMember(*json, "TransactionID", receipt.TransactionID, error) ||
        !TextMember(*json, "Payload", receipt.Payload, error))
        throw ReceiptUnreadable("receipt: " + error);
    return receipt;
}

std::optional<GooglePlayReceiptData> PurchaseReceipt::GetGooglePlayReceiptData() const {
    if (!Payload) return std::nullopt;
    const std::optional<Json> json = foundation::fields::ParseJson(*Payload);
    // This default stands when the payload is no object; otherwise a failing TextMember overwrites
    // it. A payload of {"json": 5} therefore logs that member "json" is not a text.
    std::string error = "payload: not a JSON object";
    GooglePlayReceiptData data;
    // Absent members still count as read, so the result can be present with an empty Data or
    // Signature. TakeReceiptFields tests Data again for that reason.
    if (json && json->is_object() && TextMember(*json, "json", data.Data, error) &&
        TextMember(*json, "signature", data.Signature, error))
        return data;
    GameLogger::error("Cannot get GooglePlayReceiptData\n" + error);
    return std::nullopt;
}

std::optional<PurchaseReceipt> GetPurchaseReceipt(const sdk::store::Product& product) {
    if (!product.receipt) {
        GameLogger::debug("GetPurchaseReceipt: PurchaseReceipt for " + product.definition.id + " is null");
        return std::nullopt;
    }
    return PurchaseReceipt::Read(*product.receipt);
}

std::optional<std::string> SignedProductId(const std::string& data) {
    const std::optional<Json> json = foundation::fields::ParseJson(data);
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find("productId");
    if (it == json->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<ReceiptFields> TakeReceiptFields(sdk::store::StoreKind store, const PurchaseReceipt& receipt,
                                               const std::string& productId, std::string& why) {
    using sdk::store::StoreKind;
    // An absent id and an empty one are treated alike from here on.
    const std::string transaction = receipt.TransactionID.value_or("");
    const bool hasPayload = receipt.Payload && !receipt.Payload->empty();
    // Sets the reason and yields none in one expression. `why` is written on refusal alone, so it
    // keeps its old content on success.
    auto refuse = [&](const std::string& text) -> std::optional<ReceiptFields> {
        why = text;
        return std::nullopt;
    };
    auto needTransaction = [&] { return refuse("Receipt of " + productId + " has no transaction id"); };
    ReceiptFields fields;
    switch (store) {
        case StoreKind::GooglePlay: {
            const std::optional<GooglePlayReceiptData> data = receipt.GetGooglePlayReceiptData();
            if (!data) return refuse("receiptData is null for " + productId + " " + transaction);
            if (transaction.empty()) return needTransaction();
            // Data is tested first because the next operand dereferences it. An unreadable inner
            // text gives none, which compares unequal to any product id, so it is refused like a
            // different product.
            if (!data->Data || SignedProductId(*data->Data) != productId)
                return refuse("Receipt of " + productId + " " + transaction + " names another product");
            fields.Sign = data->Signature;
            fields.Data = data->Data;
            fields.TransactionId = transaction;
            return fields;
        }
        case StoreKind::AppStore: {
            if (transaction.empty()) return needTransaction();
            std::string decoded;
            // Decoding only proves that the payload is non-empty Base64. The decoded bytes are
            // dropped and the encoded text is what goes into Data.
            if (!hasPayload || !foundation::Base64Decode(*receipt.Payload, decoded) || decoded.empty())
                return refuse("Receipt of " + productId + " " + transaction + " has no encoded payload");
            fields.Data = receipt.GetAppStoreReceiptData().Data;
            fields.TransactionId = transaction;
            return fields;
        }
        case StoreKind::WindowsStore: {
            if (transaction.empty()) return needTransaction();
            if (!hasPayload) return refuse("Receipt of " + productId + " " + transaction + " has no payload");
            fields.Data = receipt.GetWindowsStoreReceiptData().Data;
            fields.TransactionId = transaction;
            return fields;
        }
        case StoreKind::Editor:
            if (!hasPayload) return refuse("Receipt of " + productId + " has no payload");
            fields.Data = receipt.Payload;
            return fields;
        // This kind reaches the last return: a present result with all three fields empty, not a
        // refusal.
        case StoreKind::Other: break;
    }
    return fields;
}

std::string DesktopStoreSignatureText(std::optional<int> sessionKey, const std::string& uid,
                                      const std::string& transactionId, std::string_view salt) {
    // The parts are joined without separators, and their order is part of the signature. Key 7,
    // user "42", transaction "T1" and salt "s" give "742T1s"; without a key the text is "42T1s".
    std::string text = sessionKey ? std::to_string(*sessionKey) : std::string();
    text += uid;
    text += transactionId;
    text += salt;
    return text;
}

} // namespace game
