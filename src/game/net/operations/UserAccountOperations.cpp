/*
 * Builds the purchase requests of two stores, with one helper for each store's record. For either
 * store, the check and the crediting operation call the same helper with the same values and
 * differ only in the action string. The header marks the "check_payment" operations as answered by
 * the server and the "payment" ones as answered locally.
 */
#include "game/net/operations/UserAccountOperations.h"

#include "foundation/fields/Json.h"

namespace game {

namespace {

// The action goes in through the record's constructor and the other values are assigned
// afterwards. Strings are taken by value so that the callers' moves reach the record without a
// copy.
std::shared_ptr<PaymentRequest> Receipt(const char* action, std::int32_t pos, std::string sign, std::string data,
                                        std::string transactionId, std::string productInfo) {
    auto request = std::make_shared<PaymentRequest>(action);
    request->pos = pos;
    request->sign = std::move(sign);
    request->data = std::move(data);
    request->transaction_id = std::move(transactionId);
    request->ProductInfo = std::move(productInfo);
    return request;
}

// The second store's record has no signature or receipt text; the order id, purchase token and
// product id describe the purchase instead.
std::shared_ptr<PaymentHuaweiRequest> Order(const char* action, std::int32_t pos, std::string orderId,
                                            std::string purchaseToken, std::string productId) {
    auto request = std::make_shared<PaymentHuaweiRequest>(action);
    request->pos = pos;
    request->orderId = std::move(orderId);
    request->purchase_token = std::move(purchaseToken);
    request->productId = std::move(productId);
    return request;
}

} // namespace

CheckPaymentOperation::CheckPaymentOperation(std::int32_t pos, std::string sign, std::string data,
                                             std::string transactionId, std::string productInfo) {
    // sign stands before data here and in the helper. Both are strings, so the compiler does not
    // notice a swap.
    SetRequestObject(Receipt("check_payment", pos, std::move(sign), std::move(data), std::move(transactionId),
                             std::move(productInfo)));
}

CheckPaymentHuaweiOperation::CheckPaymentHuaweiOperation(std::int32_t pos, std::string orderId,
                                                         std::string purchaseToken, std::string productId) {
    SetRequestObject(Order("check_payment", pos, std::move(orderId), std::move(purchaseToken), std::move(productId)));
}

PaymentOperation::PaymentOperation(std::int32_t pos, std::string sign, std::string data, std::string transactionId,
                                   std::string productInfo) {
    // Takes the same values as CheckPaymentOperation, so one set of receipt data serves the check
    // and then the crediting.
    SetRequestObject(
        Receipt("payment", pos, std::move(sign), std::move(data), std::move(transactionId), std::move(productInfo)));
}

PaymentHuaweiOperation::PaymentHuaweiOperation(std::int32_t pos, std::string orderId, std::string purchaseToken,
                                               std::string productId) {
    SetRequestObject(Order("payment", pos, std::move(orderId), std::move(purchaseToken), std::move(productId)));
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(UserNameRequest)
FIELDS_RECORD_DEFINE(PaymentRequest)
FIELDS_RECORD_DEFINE(PaymentHuaweiRequest)
FIELDS_RECORD_DEFINE(CheckPaymentResponse)

} // namespace game
