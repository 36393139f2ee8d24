#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "foundation/fields/Json.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace game {

/// The fields of a payment and of a subscription.
class PaymentFields : public SocialAction {
public:
    using Json = foundation::fields::Json;
    PaymentFields(std::string pname, std::string pdesc, std::string pid, float amt, Json otherParams)
        : Pname(std::move(pname)), Pdesc(std::move(pdesc)), Pid(std::move(pid)), Amt(amt), OtherParams(std::move(otherParams)) {}
    std::string Pname, Pdesc, Pid;
    float Amt = 0;
    /// Never set by its creators: sent to the page as null.
    std::optional<std::string> Xbank;
    Json OtherParams;
    std::string ToString() const { return {}; }
};

/// A payment of a bank position in the network's currency.
class Payment : public PaymentFields {
public:
    using PaymentFields::PaymentFields;
};

/// A subscription: the fields of a payment; not a payment itself.
class Subscription : public PaymentFields {
public:
    using PaymentFields::PaymentFields;
};

/// A friend request; the message comes first.
class SocialRequest : public SocialAction {
public:
    SocialRequest(std::optional<std::string> message, std::optional<std::string> uid, std::optional<std::string> requestKey,
                  std::optional<std::string> url, std::optional<std::string> title)
        : Uid(std::move(uid)), Message(std::move(message)), RequestKey(std::move(requestKey)), Url(std::move(url)), Title(std::move(title)) {}
    /// The OK adapter rewrites the recipients into its own separator.
    mutable std::optional<std::string> Uid;
    std::optional<std::string> Message, RequestKey, Url, Title;
};

/// A mid-roll advert: prepared, then shown.
class Advertising : public SocialAction {
public:
    using Json = foundation::fields::Json;
    static constexpr const char* PREPARE = "prepareMidroll";
    static constexpr const char* SHOW = "showMidroll";
    Advertising(std::string state, Json otherParams) : OtherParams(std::move(otherParams)), State(std::move(state)) {}
    Json OtherParams;
    std::string State;
};

class AdvertisingPreroll : public SocialAction {
public:
    using Json = foundation::fields::Json;
    explicit AdvertisingPreroll(Json otherParams) : OtherParams(std::move(otherParams)) {}
    Json OtherParams;
};

/// An open-graph story.
class FBViralGraph : public SocialAction {
public:
    using Json = foundation::fields::Json;
    FBViralGraph(std::string action, std::string obj, std::int32_t id, Json extraParams, std::string message)
        : Action(std::move(action)), ExtraParams(std::move(extraParams)), Id(id), Mess(std::move(message)), Obj(std::move(obj)) {}
    std::string Action;
    Json ExtraParams;
    std::int32_t Id = 0;
    std::string Mess, Obj;
    std::string ToString() const {
        return "id=" + std::to_string(Id) + "; action=" + Action + "; obj=" + Obj + "; userMessage=" + Mess;
    }
};

class ReloadPage : public SocialAction {};

} // namespace game
