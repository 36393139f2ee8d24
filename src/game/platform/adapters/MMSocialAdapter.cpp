/*
 * Carries social calls to the hosting page through a single "api" entry, with a method name, its
 * parameters as text and a call id. The id leads the answer from "apiCallback" back to its
 * promise. Payments and friend requests use two channels: the "api" call opens the dialog and can
 * only fail the action, while the outcome arrives through a separate page callback that resolves a
 * slot. Profile readers chain on Api and convert its arrays.
 */
#include "game/platform/adapters/MMSocialAdapter.h"

#include <stdexcept>

#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"

namespace game {

namespace {

using Json = foundation::fields::Json;
using web::ExternalInterface;

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Texts are passed as they are because dump would wrap them in quotes: the uid 42 would arrive
// with quotation marks around it. Booleans are spelled with a capital, unlike in JSON.
std::string ParametersText(const Json& parameters) {
    if (parameters.is_string()) return parameters.get<std::string>();
    if (parameters.is_boolean()) return parameters.get<bool>() ? "True" : "False";
    return parameters.dump();
}

} // namespace

MMSocialAdapter::MMSocialAdapter(SocialAdapterParams params) : WebSocialAdapter(std::move(params)) {
    LogCreate();
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("apiCallback", [this](const Json* d) -> Json {
            // Any JSON type resolves the promise, as friend and user answers are bare arrays. Only
            // a missing answer is rejected.
            SettleApiCallback(d, [](JsonPromise& promise, const Json* answer) {
                if (!answer) promise.TryReject(Failure("data is null"));
                else promise.TryResolve(*answer);
            });
            return nullptr;
        });
        AddPageCallback("onPayment", [this](const Json* d) -> Json { ResolveSlot(_paymentPromise, d); return nullptr; });
        AddPageCallback("onRequest", [this](const Json* d) -> Json { ResolveSlot(_requestPromise, d); return nullptr; });
        AddPageCallback("onPublish", [this](const Json* d) -> Json { ResolveSlot(_publishPromise, d); return nullptr; });
        AddPageCallback("onInvite", [this](const Json* d) -> Json { ResolveSlot(_invitePromise, d); return nullptr; });
    }
    AddActionsHandlers({
        SocialActionHandler::For<SocialRequest>([this](const SocialRequest& a) { return RequestHandler(a); }),
        SocialActionHandler::For<Payment>([this](const Payment& a) { return PaymentHandler(a); }),
    });
    AfterInit();
}

// The parameters go out as one text, not as nested JSON. Without the bridge nothing is sent, and
// this method leaves the promise pending.
foundation::Promise<Json> MMSocialAdapter::Api(const std::string& method, const Json& parameters) {
    JsonPromise promise;
    const std::size_t id = AddAction(promise);
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("api", Json::array({method, ParametersText(parameters), id}));
    return promise;
}

// An answer that is not an array yields an empty list, and elements that are not objects are
// dropped. A rejected call is not handled here.
foundation::Promise<std::vector<SocialProfile>> MMSocialAdapter::Profiles(JsonPromise answer) {
    return answer.Then([](const Json& list) {
        std::vector<SocialProfile> profiles;
        if (list.is_array())
            for (const Json& element : list)
                if (auto profile = CreateProfile(element)) profiles.push_back(std::move(*profile));
        return profiles;
    });
}

// The page number is ignored; the empty object goes out as the text "{}".
foundation::Promise<std::vector<SocialProfile>> MMSocialAdapter::GetFriends(int) {
    return Profiles(Api("common.friends.getExtended", Json::object()));
}

foundation::Promise<std::vector<SocialProfile>> MMSocialAdapter::GetAppFriends() { return Profiles(Api("common.friends.getAppUsers", true)); }

foundation::Promise<SocialProfile> MMSocialAdapter::GetProfile() {
    return Api("common.users.getInfo", Uid()).Then([](const Json& answer) {
        std::optional<SocialProfile> profile;
        // The answer is a list even for one user, so the first element is taken. The emptiness
        // test must come first, because front needs an element.
        if (answer.is_array() && !answer.empty()) profile = CreateProfile(answer.front());
        if (!profile) throw std::runtime_error("empty profile answer");
        return *profile;
    });
}

std::optional<SocialProfile> MMSocialAdapter::CreateProfile(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    SocialProfile profile;
    if (auto v = TextOf(data, "uid")) profile.Uid = *v;
    if (auto v = TextOf(data, "first_name")) profile.FirstName = *v;
    if (auto v = TextOf(data, "last_name")) profile.LastName = *v;
    if (auto v = TextOf(data, "pic")) profile.Avatar = *v;
    return profile;
}

// Does not wait for the dialog: the result is always a list with one empty text, whatever the
// player does. The empty Catch absorbs a failed call, and both arguments are ignored.
foundation::Promise<Json> MMSocialAdapter::Invite(const std::string&, const Json&) {
    Api("app.friends.invite", Json::object()).Catch([](const std::exception_ptr&) {});
    return JsonPromise::Resolved(Json::array({""}));
}

std::optional<std::string> MMSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = Var("commun");
    return commun ? WebAdapterSettings::MmCommunityBase() + *commun : std::string();
}

// "onPayment" resolves the returned promise. A successful answer to the "api" call only means the
// dialog was accepted, so it is not used.
foundation::Promise<Json> MMSocialAdapter::PaymentHandler(const Payment& action) {
    JsonPromise promise = NewSlotPromise(_paymentPromise, "payment");
    std::weak_ptr<bool> alive = AliveToken();
    // The dialog's call failing means no payment can follow: the payment fails with it.
    Api("app.payments.showDialog", Json{{"service_id", action.Pid}, {"service_name", action.Pname}, {"mailiki_price", action.Amt}})
        .Catch([this, alive, promise](const std::exception_ptr& error) {
            // The token is tested first because the other tests read members of the adapter. The
            // comparison protects a newer payment: if A's dialog fails after B has taken the slot,
            // B stays untouched.
            if (alive.expired() || !_paymentPromise || !(*_paymentPromise == promise)) return;
            // The slot is emptied before the rejection, so a reaction that starts another payment
            // does not have its new slot cleared afterwards.
            _paymentPromise.reset();
            // The captured promise is const inside this lambda; the copy refers to the same
            // promise and can be settled.
            JsonPromise failed = promise;
            failed.TryReject(error);
        });
    return promise;
}

// Follows the same two channels as PaymentHandler, with "onRequest" bringing the outcome. The slot
// is taken before the call goes out.
foundation::Promise<Json> MMSocialAdapter::RequestHandler(const SocialRequest& action) {
    JsonPromise promise = NewSlotPromise(_requestPromise, "friend request");
    std::weak_ptr<bool> alive = AliveToken();
    auto text = [](const std::optional<std::string>& v) -> Json { return v ? Json(*v) : Json(); };
    // "friends" is a list with one entry, and an absent uid makes that entry null.
    Api("app.friends.request", Json{{"friends", Json::array({text(action.Uid)})}, {"text", text(action.Message)}, {"img_url", text(action.Url)}})
        .Catch([this, alive, promise](const std::exception_ptr& error) {
            if (alive.expired() || !_requestPromise || !(*_requestPromise == promise)) return;
            _requestPromise.reset();
            JsonPromise failed = promise;
            failed.TryReject(error);
        });
    return promise;
}

} // namespace game
