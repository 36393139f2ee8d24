#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "game/net/Operation.h"

namespace game {

struct UserNameRequest : RequestRecord<UserNameRequest, BaseApiRequest> {
    std::string FirstName;                     ///< "fn"
    std::string LastName;                      ///< "ln"
    std::string AdvertId;                      ///< "advert_id"
    std::string FirebaseToken;                 ///< "fcm_token"
    std::string AppsFlyerId;                   ///< "af_id"
    std::optional<std::int32_t> AvatarId;      ///< "avatar_id": null when unset
    std::optional<std::int32_t> AvatarFrameId; ///< "frame_id": null when unset
    std::string Lang;                          ///< "lang"
    std::int32_t TimeZoneOffset = 0;           ///< "tz": minus the local offset from UTC, minutes

    UserNameRequest() : RequestRecord("uname") {}

    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("fn", &UserNameRequest::FirstName).OmitDefault();
        d.Field("ln", &UserNameRequest::LastName).OmitDefault();
        d.Field("advert_id", &UserNameRequest::AdvertId).OmitDefault();
        d.Field("fcm_token", &UserNameRequest::FirebaseToken).OmitDefault().Secret();
        d.Field("af_id", &UserNameRequest::AppsFlyerId).OmitDefault();
        d.Field("avatar_id", &UserNameRequest::AvatarId).WriteNull();
        d.Field("frame_id", &UserNameRequest::AvatarFrameId).WriteNull();
        d.Field("lang", &UserNameRequest::Lang).OmitDefault();
        d.Field("tz", &UserNameRequest::TimeZoneOffset).OmitDefault();
    }
};
FIELDS_RECORD(UserNameRequest);

/// Saves the player's name and device identifiers (action "uname"); answered locally.
class UserNameOperation : public BaseApiOperation<UserNameRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit UserNameOperation(std::shared_ptr<UserNameRequest> request) { SetRequestObject(std::move(request)); }
};

/// An API request with nothing of its own but its action.
template <class Tag>
struct ActionOnlyRequest : RequestRecord<ActionOnlyRequest<Tag>, BaseApiRequest> {
    ActionOnlyRequest() : RequestRecord<ActionOnlyRequest<Tag>, BaseApiRequest>(Tag::ACTION) {}
    static void Describe(auto& d) { BaseApiRequest::Describe(d); }
};

/// Confirms that the social network's data was deleted (action "fb_delete").
class FBDeleteConfirmOperation : public BaseApiOperation<ActionOnlyRequest<FBDeleteConfirmOperation>> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* ACTION = "fb_delete";
    FBDeleteConfirmOperation() { SetRequestObject(std::make_shared<RequestType>()); }
    bool NeedCheckInternet() const override { return true; }
    bool NeedShowWindowError() const override { return true; }
};

/// Action "online".
class OnlineOperation : public BaseApiOperation<ActionOnlyRequest<OnlineOperation>> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* ACTION = "online";
    OnlineOperation() { SetRequestObject(std::make_shared<RequestType>()); }
};

/// A store receipt of a purchase.
struct PaymentRequest : RequestRecord<PaymentRequest, BaseApiRequest> {
    std::int32_t pos = 0;        ///< "pos": the bought bank item
    std::string sign;            ///< "sign": the receipt's signature
    std::string data;            ///< "data": the receipt
    std::string transaction_id;  ///< "transaction_id"
    std::string ProductInfo;     ///< "product_info"

    explicit PaymentRequest(std::string action) : RequestRecord(std::move(action)) {}

    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("pos", &PaymentRequest::pos);
        // The receipt proves the purchase: it goes to the server, never into a log.
        d.Field("sign", &PaymentRequest::sign).Secret();
        d.Field("data", &PaymentRequest::data).Secret();
        d.Field("transaction_id", &PaymentRequest::transaction_id);
        d.Field("product_info", &PaymentRequest::ProductInfo);
    }
};
FIELDS_RECORD(PaymentRequest);

/// A purchase of the second store.
struct PaymentHuaweiRequest : RequestRecord<PaymentHuaweiRequest, BaseApiRequest> {
    std::int32_t pos = 0;        ///< "pos"
    std::string orderId;         ///< "orderId"
    std::string purchase_token;  ///< "purchase_token"
    std::string productId;       ///< "productId"

    explicit PaymentHuaweiRequest(std::string action) : RequestRecord(std::move(action)) {}

    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("pos", &PaymentHuaweiRequest::pos);
        d.Field("orderId", &PaymentHuaweiRequest::orderId);
        d.Field("purchase_token", &PaymentHuaweiRequest::purchase_token).Secret();
        d.Field("productId", &PaymentHuaweiRequest::productId);
    }
};
FIELDS_RECORD(PaymentHuaweiRequest);

struct CheckPaymentResponse : ResponseRecord<CheckPaymentResponse, BaseApiResponse> {
    bool WasAlreadyProvided = false;  ///< "was_pay": the server had credited this purchase already

    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("was_pay", &CheckPaymentResponse::WasAlreadyProvided).OmitDefault();
    }
};
FIELDS_RECORD(CheckPaymentResponse);

/// The server's check of a store purchase (action "check_payment").
class CheckPaymentOperation : public BaseApiOperation<PaymentRequest, CheckPaymentResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    CheckPaymentOperation(std::int32_t pos, std::string sign, std::string data, std::string transactionId,
                          std::string productInfo);
    bool NeedCheckInternet() const override { return true; }
    bool NeedShowWindowError() const override { return true; }
};

class CheckPaymentHuaweiOperation : public BaseApiOperation<PaymentHuaweiRequest, CheckPaymentResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    CheckPaymentHuaweiOperation(std::int32_t pos, std::string orderId, std::string purchaseToken, std::string productId);
    bool NeedCheckInternet() const override { return true; }
    bool NeedShowWindowError() const override { return true; }
};

/// The local crediting of a purchase (action "payment"); answered locally.
class PaymentOperation : public BaseApiOperation<PaymentRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    PaymentOperation(std::int32_t pos, std::string sign, std::string data, std::string transactionId,
                     std::string productInfo);
};

class PaymentHuaweiOperation : public BaseApiOperation<PaymentHuaweiRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    PaymentHuaweiOperation(std::int32_t pos, std::string orderId, std::string purchaseToken, std::string productId);
};

} // namespace game
