#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sdk::store {
struct Product;
enum class StoreKind;
}

namespace game {

/// The store's signed purchase data of a Google Play receipt's payload.
struct GooglePlayReceiptData {
    std::optional<std::string> Data;       // "json": sent unchanged as "data"
    std::optional<std::string> Signature;  // "signature": sent as "sign"
};

/// The payload copied unchanged (App Store, Windows store, editor).
struct AppStoreReceiptData {
    std::optional<std::string> Data;
};
struct WindowsStoreReceiptData {
    std::optional<std::string> Data;
};

/// A receipt text that is not a JSON object. Its message never quotes the receipt.
class ReceiptUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The store-independent envelope of a purchase's receipt.
struct PurchaseReceipt {
    std::optional<std::string> Store;          // "Store"
    std::optional<std::string> TransactionID;  // "TransactionID"
    std::optional<std::string> Payload;        // "Payload"

    /// Throws `ReceiptUnreadable` when `text` is not a JSON object or a member is not a
    /// text; the message names the member, never the content.
    static PurchaseReceipt Read(const std::string& text);

    /// None without a payload or when it does not read (logged without its content).
    std::optional<GooglePlayReceiptData> GetGooglePlayReceiptData() const;
    AppStoreReceiptData GetAppStoreReceiptData() const { return {Payload}; }
    WindowsStoreReceiptData GetWindowsStoreReceiptData() const { return {Payload}; }
};

/// The product's receipt, none when it holds none (logged with its id); throws
/// `ReceiptUnreadable` for a receipt that does not read.
std::optional<PurchaseReceipt> GetPurchaseReceipt(const sdk::store::Product& product);

/// The product id named inside Google Play's signed purchase data, none when that data
/// does not read.
std::optional<std::string> SignedProductId(const std::string& data);

/// What one delivered purchase sends for the server's check ("sign", "data",
/// "transaction_id").
struct ReceiptFields {
    std::optional<std::string> Sign;
    std::optional<std::string> Data;
    std::optional<std::string> TransactionId;
};

/// The fields of `store`'s receipt of `productId`, checked as far as no key is needed (a
/// transaction id, a payload in the store's form, on Google Play signed data naming the
/// product). None when the receipt cannot be that purchase: `why` then says so with the
/// product and transaction ids only. The desktop store's "sign" is left to the caller.
std::optional<ReceiptFields> TakeReceiptFields(sdk::store::StoreKind store, const PurchaseReceipt& receipt,
                                               const std::string& productId, std::string& why);

/// The text whose MD5 is the desktop store's "sign": session key (empty without one), user
/// id, transaction id, salt. A secret: never logged.
std::string DesktopStoreSignatureText(std::optional<int> sessionKey, const std::string& uid,
                                      const std::string& transactionId, std::string_view salt);

} // namespace game
