/*
 * Defines the messages for offers, purchase records, passes and friend lookups, each as a request
 * record plus the operation that carries it, with a response record where the reply has fields of
 * its own. Some records serve several operations: the product and pass requests take their action
 * name as a constructor argument, and the pass end time comes back from two operations. A purchase
 * record is special in that its full object stays in memory on the operation while only two ids
 * are described for the wire. Friend lookups share a small template that sets their connection and
 * error behaviour. The JSON code for the payment records is compiled in OfferMetaPaymentJson.cpp,
 * so a new one needs its define line there.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/net/Operation.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/records/MetaPayment.h"

// Offer, meta-payment, bank-position, pass and friend operations of the API endpoint.
namespace game {

struct InitOfferRequest : RequestRecord<InitOfferRequest, BaseApiRequest> {
    // The wire key for an offer id varies by action: "id" here, "OfferId" in the update, "aid" on
    // close and "offer_id" for the closing payments. Copying a Describe between these records
    // therefore needs its keys checked.
    std::int32_t OfferId = 0;  ///< "id"
    InitOfferRequest() : RequestRecord("offer_init") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &InitOfferRequest::OfferId).OmitDefault();
    }
};
FIELDS_RECORD(InitOfferRequest);
class InitOfferOperation : public BaseApiOperation<InitOfferRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit InitOfferOperation(std::int32_t offerId);
};

struct OfferUpdateRequest : RequestRecord<OfferUpdateRequest, BaseApiRequest> {
    std::int32_t OfferId = 0;       ///< "OfferId"
    // Raw JSON: this header does not know the fields of an offer's state, so its layout is settled
    // by the code that produces it.
    foundation::fields::Json Data;  ///< "Data": the offer's new state
    OfferUpdateRequest() : RequestRecord("offer_update") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("OfferId", &OfferUpdateRequest::OfferId);
        d.Field("Data", &OfferUpdateRequest::Data);
    }
};
FIELDS_RECORD(OfferUpdateRequest);
class OfferUpdateOperation : public BaseApiOperation<OfferUpdateRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    OfferUpdateOperation(std::int32_t offerId, foundation::fields::Json state);
    // One of four operations in this header that answer false to NeedLog; the others are the multi
    // update, the closing-offer query and the pass cheat.
    bool NeedLog() const override { return false; }
};

struct OfferMultiUpdateRequest : RequestRecord<OfferMultiUpdateRequest, BaseApiRequest> {
    // Maps an offer id to its state, so one request can carry several offers but only one state
    // per id. Where OfferUpdateRequest would need two requests for offers 4 and 9, this holds both
    // as two entries.
    std::map<std::int32_t, foundation::fields::Json> offers;  ///< "offers"
    OfferMultiUpdateRequest() : RequestRecord("offer_multi_update") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("offers", &OfferMultiUpdateRequest::offers);
    }
};
FIELDS_RECORD(OfferMultiUpdateRequest);
class OfferMultiUpdateOperation : public BaseApiOperation<OfferMultiUpdateRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit OfferMultiUpdateOperation(std::map<std::int32_t, foundation::fields::Json> offers);
    bool NeedLog() const override { return false; }
};

struct OfferWindowShowedRequest : RequestRecord<OfferWindowShowedRequest, BaseApiRequest> {
    std::string OfferType;     ///< "type": offer kind
    std::int32_t OfferId = 0;  ///< "id"
    OfferWindowShowedRequest() : RequestRecord("offer_win") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        // Both keys are marked OmitDefault, so an empty type and an id of 0 count as defaults
        // rather than as meaningful values.
        d.Field("type", &OfferWindowShowedRequest::OfferType).OmitDefault();
        d.Field("id", &OfferWindowShowedRequest::OfferId).OmitDefault();
    }
};
FIELDS_RECORD(OfferWindowShowedRequest);
class OfferWindowShowedOperation : public BaseApiOperation<OfferWindowShowedRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    OfferWindowShowedOperation(std::string offerType, std::int32_t offerId);
};

struct ActionCloseRequest : RequestRecord<ActionCloseRequest, BaseApiRequest> {
    std::int32_t OfferId = 0;  ///< "aid"
    std::string OfferType;     ///< "type"
    ActionCloseRequest() : RequestRecord("action_close") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("aid", &ActionCloseRequest::OfferId).OmitDefault();
        d.Field("type", &ActionCloseRequest::OfferType).OmitDefault();
    }
};
FIELDS_RECORD(ActionCloseRequest);
class ActionCloseOperation : public BaseApiOperation<ActionCloseRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    ActionCloseOperation(std::int32_t offerId, std::string offerType);
};

struct ShowBankPosRequest : RequestRecord<ShowBankPosRequest, BaseApiRequest> {
    // Free-form values under text keys; nothing in this record restricts which keys may appear.
    std::map<std::string, foundation::fields::Json> data;  ///< "data"
    ShowBankPosRequest() : RequestRecord("showbankpos") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("data", &ShowBankPosRequest::data);
    }
};
FIELDS_RECORD(ShowBankPosRequest);
class ShowBankPosOperation : public BaseApiOperation<ShowBankPosRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    explicit ShowBankPosOperation(std::map<std::string, foundation::fields::Json> data);
};

/// What of a purchase record travels: the product and the bank item.
struct MetaPaymentIds {
    // Keep this member before BankId: AddMetaPaymentOperation fills the struct with a braced list
    // in declaration order.
    std::string ProductId;   ///< "product_id"
    std::int32_t BankId = 0; ///< "bank_id"
    // No base Describe is called, because this is a plain value nested inside a request and has no
    // action or shared fields of its own.
    static void Describe(auto& d) {
        d.Field("product_id", &MetaPaymentIds::ProductId);
        d.Field("bank_id", &MetaPaymentIds::BankId);
    }
};
FIELDS_RECORD(MetaPaymentIds);

struct AddMetaPaymentRequest : RequestRecord<AddMetaPaymentRequest, BaseApiRequest> {
    // The ids are nested one level down: product "gold" with bank item 3 is described as "data"
    // holding "product_id" gold and "bank_id" 3.
    MetaPaymentIds Payment;  ///< "data"
    AddMetaPaymentRequest() : RequestRecord("add_pp") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("data", &AddMetaPaymentRequest::Payment);
    }
};
FIELDS_RECORD(AddMetaPaymentRequest);
/// Stores a purchase record; its kind rides with the operation in memory, the wire
/// carries the ids only.
class AddMetaPaymentOperation : public BaseApiOperation<AddMetaPaymentRequest> {
public:
    // Whoever handles this operation needs the operation object itself to learn the kind of
    // purchase; the request, once reduced to its ids, can no longer supply it.
    static constexpr bool ANSWERED_LOCALLY = true;
    // The operation shares ownership of the record, so changes made through another pointer later
    // show up in Meta() but not in the ids, which are copied during construction.
    explicit AddMetaPaymentOperation(std::shared_ptr<MetaPayment> payment);
    /// The ids alone: stored as the default kind.
    explicit AddMetaPaymentOperation(MetaPaymentIds payment);
    /// The record to store; null when only ids were given.
    const std::shared_ptr<MetaPayment>& Meta() const { return _meta; }

private:
    // Set only during construction. Meta() returns a reference to this pointer, so copy the
    // pointer if it has to outlive the operation.
    std::shared_ptr<MetaPayment> _meta;
};

struct ProductIdRequest : RequestRecord<ProductIdRequest, BaseApiRequest> {
    std::string ProductId;  ///< "product_id"
    // Serves both deletion and lookup. Both parameters are strings, so the order matters: the
    // action comes first and the product second, and a swap would compile.
    ProductIdRequest(std::string action, std::string productId)
        : RequestRecord(std::move(action)), ProductId(std::move(productId)) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("product_id", &ProductIdRequest::ProductId);
    }
};
FIELDS_RECORD(ProductIdRequest);
class DeleteMetaPaymentOperation : public BaseApiOperation<ProductIdRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit DeleteMetaPaymentOperation(std::string productId) {
        // The product id is the only thing that selects the record to delete; no bank id or kind
        // goes with it.
        SetRequestObject(std::make_shared<ProductIdRequest>("del_pp", std::move(productId)));
    }
};
struct GetMetaPaymentResponse : ResponseRecord<GetMetaPaymentResponse, BaseApiResponse> {
    // Starts out null and stays so unless a record is filled in, so check it before use.
    std::shared_ptr<MetaPayment> Payment;  ///< "data": the stored record, as its kind
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        // The converter is passed explicitly because the member is a pointer to MetaPayment while
        // the record behind it can be of different kinds; the member type alone does not tell
        // which one.
        d.Field("data", &GetMetaPaymentResponse::Payment, MetaPaymentConverter{}).OmitDefault();
    }
};
FIELDS_RECORD(GetMetaPaymentResponse);
class GetMetaPaymentOperation : public BaseApiOperation<ProductIdRequest, GetMetaPaymentResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit GetMetaPaymentOperation(std::string productId) {
        SetRequestObject(std::make_shared<ProductIdRequest>("get_pp", std::move(productId)));
    }
};

struct GetClosingOfferMetaPaymentRequest : RequestRecord<GetClosingOfferMetaPaymentRequest, BaseApiRequest> {
    std::int32_t OfferId = 0;  ///< "offer_id"
    GetClosingOfferMetaPaymentRequest() : RequestRecord("get_pp_close") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("offer_id", &GetClosingOfferMetaPaymentRequest::OfferId);
    }
};
FIELDS_RECORD(GetClosingOfferMetaPaymentRequest);
struct GetClosingOfferMetaPaymentResponse : ResponseRecord<GetClosingOfferMetaPaymentResponse, BaseApiResponse> {
    // Product ids as text. The default is an empty list, so a reply without products and one that
    // leaves the key out look the same to the reader.
    std::vector<std::string> Products;  ///< "products"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("products", &GetClosingOfferMetaPaymentResponse::Products).OmitDefault();
    }
};
FIELDS_RECORD(GetClosingOfferMetaPaymentResponse);
class GetClosingOfferMetaPaymentOperation
    : public BaseApiOperation<GetClosingOfferMetaPaymentRequest, GetClosingOfferMetaPaymentResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = true;
    explicit GetClosingOfferMetaPaymentOperation(std::int32_t offerId);
    bool NeedLog() const override { return false; }
};

struct PassRequest : RequestRecord<PassRequest, BaseApiRequest> {
    std::int32_t Id = 0;  ///< "id"
    std::string Type;     ///< "type"
    std::string Section;  ///< "section"
    // The action has no default: PassStartOperation supplies "pass_init" and PassEndOperation
    // "pass_end", with the same three fields.
    explicit PassRequest(std::string action) : RequestRecord(std::move(action)) {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("id", &PassRequest::Id).OmitDefault();
        d.Field("type", &PassRequest::Type).OmitDefault();
        d.Field("section", &PassRequest::Section).OmitDefault();
    }
};
FIELDS_RECORD(PassRequest);
struct PassEndTimeResponse : ResponseRecord<PassEndTimeResponse, BaseApiResponse> {
    // Optional, so that a reply without an end time differs from one that carries 0; test it
    // before use. The 64-bit width also leaves room for values beyond the 32-bit limit of
    // 2147483647.
    std::optional<std::int64_t> PassEndTime;  ///< "etime"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("etime", &PassEndTimeResponse::PassEndTime).OmitDefault();
    }
};
FIELDS_RECORD(PassEndTimeResponse);
class PassStartOperation : public BaseApiOperation<PassRequest, PassEndTimeResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    // type and section are adjacent strings, and the compiler cannot notice if they are swapped.
    // The same goes for PassEndOperation and PassRewardOperation.
    PassStartOperation(std::int32_t id, std::string type, std::string section);
};
struct PassEndResponse : ResponseRecord<PassEndResponse, BaseApiResponse> {
    // Pass rewards and cashbox rewards arrive as separate lists; a caller that wants the full set
    // has to read both, and either may be empty.
    std::vector<ItemCount> Rewards;         ///< "rwrd"
    std::vector<ItemCount> CashboxRewards;  ///< "cash"
    static void Describe(auto& d) {
        BaseApiResponse::Describe(d);
        d.Field("rwrd", &PassEndResponse::Rewards).OmitDefault();
        d.Field("cash", &PassEndResponse::CashboxRewards).OmitDefault();
    }
};
FIELDS_RECORD(PassEndResponse);
class PassEndOperation : public BaseApiOperation<PassRequest, PassEndResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    PassEndOperation(std::int32_t id, std::string type, std::string section);
};

struct PassRewardRequest : RequestRecord<PassRewardRequest, BaseApiRequest> {
    std::string Type;                ///< "type"
    std::string Section;             ///< "section"
    // Together with IsPremium this singles out one claim, as in threshold 4 with the premium flag
    // on. Both are described without OmitDefault, unlike Type and Section, so threshold 0 and
    // false are ordinary values here.
    std::int32_t ThresholdId = 0;    ///< "t"
    bool IsPremium = false;          ///< "prm"
    std::vector<ItemCount> Reward;   ///< "rwrd"
    PassRewardRequest() : RequestRecord("pass_rwrd") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("type", &PassRewardRequest::Type).OmitDefault();
        d.Field("section", &PassRewardRequest::Section).OmitDefault();
        d.Field("t", &PassRewardRequest::ThresholdId);
        d.Field("prm", &PassRewardRequest::IsPremium);
        d.Field("rwrd", &PassRewardRequest::Reward);
    }
};
FIELDS_RECORD(PassRewardRequest);
// Reuses the response of pass start, so a claim can also bring back an end time, which may be
// absent.
class PassRewardOperation : public BaseApiOperation<PassRewardRequest, PassEndTimeResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    PassRewardOperation(std::string type, std::string section, std::int32_t thresholdId, bool isPremium,
                        std::vector<ItemCount> reward);
};

struct LocalPassCmmntGiftRequest : RequestRecord<LocalPassCmmntGiftRequest, BaseApiRequest> {
    std::string FriendUid;  ///< "fuid"
    std::string PassType;   ///< "type"
    LocalPassCmmntGiftRequest() : RequestRecord("pass_gift") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("fuid", &LocalPassCmmntGiftRequest::FriendUid).OmitDefault();
        d.Field("type", &LocalPassCmmntGiftRequest::PassType).OmitDefault();
    }
};
FIELDS_RECORD(LocalPassCmmntGiftRequest);
// Derives directly from BaseApiOperation although it names a friend, so it does not pick up the
// connection check and error window that FriendOperation turns on.
class LocalPassCmmntGiftOperation : public BaseApiOperation<LocalPassCmmntGiftRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    LocalPassCmmntGiftOperation(std::string friendUid, std::string passType);
};

struct PassCheatRequest : RequestRecord<PassCheatRequest, BaseApiRequest> {
    // The numbers are spelled out because they are what travels: Active goes out as 3. Reordering
    // the names is harmless as long as the values stay, but renumbering changes the meaning of a
    // request.
    enum class ActionType : std::int32_t { Clear = 0, Scores = 1, EndTime = 2, Active = 3 };
    std::string Section;                            ///< "Section"
    std::string Type;                               ///< "Type"
    ActionType CheatAction = ActionType::Clear;     ///< "CheatAction": written as its number
    std::int64_t Data = 0;                          ///< "Data"
    PassCheatRequest() : RequestRecord("pass_cheat") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("Section", &PassCheatRequest::Section);
        d.Field("Type", &PassCheatRequest::Type);
        d.Field("CheatAction", &PassCheatRequest::CheatAction);
        d.Field("Data", &PassCheatRequest::Data);
    }
};
FIELDS_RECORD(PassCheatRequest);
class PassCheatOperation : public BaseApiOperation<PassCheatRequest> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    // Unlike the other operations here, this one takes a finished request from the caller.
    // Ownership is shared, so a caller that keeps its pointer can still change the fields
    // afterwards.
    explicit PassCheatOperation(std::shared_ptr<PassCheatRequest> request) { SetRequestObject(std::move(request)); }
    bool NeedLog() const override { return false; }
};

/// Friend operations check the connection and show their failures.
template <class TRequest>
class FriendOperation : public BaseApiOperation<TRequest> {
public:
    // Derived operations inherit this flag and both overrides without repeating them. The flag is
    // static and not virtual, so a derived class that redeclares it merely hides this one, whereas
    // the two methods can be overridden.
    static constexpr bool ANSWERED_LOCALLY = false;
    bool NeedCheckInternet() const override { return true; }
    bool NeedShowWindowError() const override { return true; }
};

struct GetFriendInfoRequest : RequestRecord<GetFriendInfoRequest, BaseApiRequest> {
    std::string fid;  ///< "fid": the friend's uid
    GetFriendInfoRequest() : RequestRecord("frndinfo") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("fid", &GetFriendInfoRequest::fid);
    }
};
FIELDS_RECORD(GetFriendInfoRequest);
class GetFriendInfoOperation : public FriendOperation<GetFriendInfoRequest> {
public:
    explicit GetFriendInfoOperation(std::string friendUid);
};

struct GetSnUidsRequest : RequestRecord<GetSnUidsRequest, BaseApiRequest> {
    std::vector<std::string> FriendUids;  ///< "fuids"
    // States which network the uids belong to. It is a plain string, so when no network is known
    // it is empty rather than absent.
    std::string Socnet;                   ///< "fsocnet": the network of those uids
    GetSnUidsRequest() : RequestRecord("getsnuids") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("fuids", &GetSnUidsRequest::FriendUids);
        d.Field("fsocnet", &GetSnUidsRequest::Socnet);
    }
};
FIELDS_RECORD(GetSnUidsRequest);
class GetSnUidsOperation : public FriendOperation<GetSnUidsRequest> {
public:
    /// Without a network, the current social network's.
    explicit GetSnUidsOperation(std::vector<std::string> friendUids, std::optional<std::string> network = std::nullopt);
};

// Uses the same "fuids" key as GetSnUidsRequest but has no network field, so the list alone is
// what the request says.
struct GetUidsRequest : RequestRecord<GetUidsRequest, BaseApiRequest> {
    std::vector<std::string> FriendUids;  ///< "fuids"
    GetUidsRequest() : RequestRecord("getuids") {}
    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("fuids", &GetUidsRequest::FriendUids);
    }
};
FIELDS_RECORD(GetUidsRequest);
class GetUidsOperation : public FriendOperation<GetUidsRequest> {
public:
    explicit GetUidsOperation(std::vector<std::string> friendUids);
};

} // namespace game
