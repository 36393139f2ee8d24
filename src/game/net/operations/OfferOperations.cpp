/*
 * Builds the request behind each offer, payment, pass and friend operation whose constructor is
 * not inline in the header. A constructor allocates the record, fills it from its arguments and
 * hands it over through SetRequestObject as the last step, since the local pointer is empty after
 * the move. Arguments taken by value are moved on into the record. Two constructors do more than
 * copy: one reduces a purchase record to its ids, the other falls back to the current social
 * network.
 */
#include "game/net/operations/OfferOperations.h"
#include "game/net/INetEnvironment.h"

namespace game {

InitOfferOperation::InitOfferOperation(std::int32_t offerId) {
    auto request = std::make_shared<InitOfferRequest>();
    request->OfferId = offerId;
    SetRequestObject(std::move(request));
}

OfferUpdateOperation::OfferUpdateOperation(std::int32_t offerId, foundation::fields::Json state) {
    auto request = std::make_shared<OfferUpdateRequest>();
    request->OfferId = offerId;
    request->Data = std::move(state);
    SetRequestObject(std::move(request));
}

OfferMultiUpdateOperation::OfferMultiUpdateOperation(std::map<std::int32_t, foundation::fields::Json> offers) {
    auto request = std::make_shared<OfferMultiUpdateRequest>();
    request->offers = std::move(offers);
    SetRequestObject(std::move(request));
}

OfferWindowShowedOperation::OfferWindowShowedOperation(std::string offerType, std::int32_t offerId) {
    auto request = std::make_shared<OfferWindowShowedRequest>();
    request->OfferType = std::move(offerType);
    request->OfferId = offerId;
    SetRequestObject(std::move(request));
}

// The arguments come as id then type, the reverse of OfferWindowShowedOperation.
ActionCloseOperation::ActionCloseOperation(std::int32_t offerId, std::string offerType) {
    auto request = std::make_shared<ActionCloseRequest>();
    request->OfferId = offerId;
    request->OfferType = std::move(offerType);
    SetRequestObject(std::move(request));
}

ShowBankPosOperation::ShowBankPosOperation(std::map<std::string, foundation::fields::Json> data) {
    auto request = std::make_shared<ShowBankPosRequest>();
    request->data = std::move(data);
    SetRequestObject(std::move(request));
}

// The initializer list has already moved payment into _meta, so the body must read _meta; the
// parameter is empty by then.
AddMetaPaymentOperation::AddMetaPaymentOperation(std::shared_ptr<MetaPayment> payment) : _meta(std::move(payment)) {
    auto request = std::make_shared<AddMetaPaymentRequest>();
    // A null payment is accepted: the ids then keep their defaults, an empty product and bank item
    // 0, and the request is still set. For a record with product "gold" and bank item 3, Payment
    // becomes {"gold", 3}; the braces rely on the member order of MetaPaymentIds.
    if (_meta) request->Payment = {_meta->ProductId, _meta->BankId};
    SetRequestObject(std::move(request));
}

// _meta is not touched here and stays null, which is how Meta() tells this form from one built
// with a full record.
AddMetaPaymentOperation::AddMetaPaymentOperation(MetaPaymentIds payment) {
    auto request = std::make_shared<AddMetaPaymentRequest>();
    request->Payment = std::move(payment);
    SetRequestObject(std::move(request));
}

GetClosingOfferMetaPaymentOperation::GetClosingOfferMetaPaymentOperation(std::int32_t offerId) {
    auto request = std::make_shared<GetClosingOfferMetaPaymentRequest>();
    request->OfferId = offerId;
    SetRequestObject(std::move(request));
}

namespace {

// Shared by pass start and pass end, which differ in the action name alone. type and section are
// both strings side by side, so swapping them would still compile.
std::shared_ptr<PassRequest> Pass(const char* action, std::int32_t id, std::string type, std::string section) {
    auto request = std::make_shared<PassRequest>(action);
    request->Id = id;
    request->Type = std::move(type);
    request->Section = std::move(section);
    return request;
}

} // namespace

PassStartOperation::PassStartOperation(std::int32_t id, std::string type, std::string section) {
    SetRequestObject(Pass("pass_init", id, std::move(type), std::move(section)));
}

PassEndOperation::PassEndOperation(std::int32_t id, std::string type, std::string section) {
    SetRequestObject(Pass("pass_end", id, std::move(type), std::move(section)));
}

// Uses its own record rather than Pass(), because a claim carries a threshold, a premium flag and
// the rewards, and has no pass id.
PassRewardOperation::PassRewardOperation(std::string type, std::string section, std::int32_t thresholdId, bool isPremium,
                                         std::vector<ItemCount> reward) {
    auto request = std::make_shared<PassRewardRequest>();
    request->Type = std::move(type);
    request->Section = std::move(section);
    request->ThresholdId = thresholdId;
    request->IsPremium = isPremium;
    request->Reward = std::move(reward);
    SetRequestObject(std::move(request));
}

LocalPassCmmntGiftOperation::LocalPassCmmntGiftOperation(std::string friendUid, std::string passType) {
    auto request = std::make_shared<LocalPassCmmntGiftRequest>();
    request->FriendUid = std::move(friendUid);
    request->PassType = std::move(passType);
    SetRequestObject(std::move(request));
}

GetFriendInfoOperation::GetFriendInfoOperation(std::string friendUid) {
    auto request = std::make_shared<GetFriendInfoRequest>();
    request->fid = std::move(friendUid);
    SetRequestObject(std::move(request));
}

GetSnUidsOperation::GetSnUidsOperation(std::vector<std::string> friendUids, std::optional<std::string> network) {
    auto request = std::make_shared<GetSnUidsRequest>();
    request->FriendUids = std::move(friendUids);
    // A network that was passed in wins, even if it is an empty string. Otherwise the
    // environment's current network is read now, at construction, so a later change does not alter
    // this request; if there is none, the field is an empty string.
    request->Socnet = network ? *network : NetEnvironment::Current().SocialNetwork().value_or("");
    SetRequestObject(std::move(request));
}

GetUidsOperation::GetUidsOperation(std::vector<std::string> friendUids) {
    auto request = std::make_shared<GetUidsRequest>();
    request->FriendUids = std::move(friendUids);
    SetRequestObject(std::move(request));
}

} // namespace game
