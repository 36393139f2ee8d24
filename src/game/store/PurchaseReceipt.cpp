#include "game/store/PurchaseReceipt.h"

#include "foundation/fields/Json.h"
#include "game/core/logging/GameLogger.h"
#include "sdk/store/StoreService.h"

namespace game {

namespace {

using foundation::fields::Json;

// A member that is absent or null is none; any other non-text is unreadable. Only the
// member's name is reported: receipts are secrets.
bool TextMember(const Json& object, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = object.find(key);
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
    if (!TextMember(*json, "Store", receipt.Store, error) || !TextMember(*json, "TransactionID", receipt.TransactionID, error) ||
        !TextMember(*json, "Payload", receipt.Payload, error))
        throw ReceiptUnreadable("receipt: " + error);
    return receipt;
}

std::optional<GooglePlayReceiptData> PurchaseReceipt::GetGooglePlayReceiptData() const {
    if (!Payload) return std::nullopt;
    const std::optional<Json> json = foundation::fields::ParseJson(*Payload);
    std::string error = "payload: not a JSON object";
    GooglePlayReceiptData data;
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

} // namespace game
