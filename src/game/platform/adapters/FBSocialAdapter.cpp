/*
 * Talks to the web page that hosts the game in an iframe. Calls go out through
 * ExternalInterface::CallFromIframe, and answers return later through the page callbacks that the
 * constructor registers. Calls to "api" and "ui" carry an id from AddAction and share the one
 * "apiCallback", while a payment and a subscription carry no id and wait in a slot of their own.
 * The profile and friend readers chain on Api and turn its JSON into SocialProfile values.
 */
#include "game/platform/adapters/FBSocialAdapter.h"

#include <stdexcept>

#include "game/core/logging/GameLogger.h"
#include "game/platform/adapters/AdapterNetworkManager.h"
#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"

namespace game {

namespace {

using Json = foundation::fields::Json;
using web::ExternalInterface;

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// An absent text becomes JSON null, so the page still receives the same number of arguments in the
// same positions.
Json OptionalText(const std::optional<std::string>& v) { return v ? Json(*v) : Json(); }

} // namespace

// Page callbacks are registered only when the bridge to the page is there; the action handlers are
// registered in both cases. AfterInit comes last, so callbacks and handlers are in place when it
// runs.
FBSocialAdapter::FBSocialAdapter(SocialAdapterParams params) : WebSocialAdapter(std::move(params)) {
    LogCreate();
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("apiCallback", [this](const Json* d) -> Json {
            // A missing answer and an answer that is an array or a bare value are both rejected,
            // so the code chained on Api can rely on getting an object.
            SettleApiCallback(d, [](JsonPromise& promise, const Json* answer) {
                if (!answer) promise.TryReject(Failure("data is null"));
                else if (!answer->is_object()) promise.TryReject(Failure("data is not an object"));
                else promise.TryResolve(*answer);
            });
            return nullptr;
        });
        // No id comes with these two answers: the slot decides which promise is meant, so one
        // payment and one subscription can be waiting at a time.
        AddPageCallback("onPayment", [this](const Json* d) -> Json { ResolveSlot(_paymentPromise, d); return nullptr; });
        AddPageCallback("onSubscription", [this](const Json* d) -> Json { ResolveSlot(_subscriptionPromise, d); return nullptr; });
    }
    AddActionsHandlers({
        SocialActionHandler::For<SocialRequest>([this](const SocialRequest& a) { return RequestHandler(a); }),
        SocialActionHandler::For<Payment>([this](const Payment& a) { return PaymentHandler(a); }),
        SocialActionHandler::For<Subscription>([this](const Subscription& a) { return SubscriptionHandler(a); }),
        SocialActionHandler::For<FBViralGraph>([this](const FBViralGraph& a) { return Opengraph(a); }),
    });
    AfterInit();
}

// The promise is registered first because the page needs its id to answer. Without the bridge
// nothing is sent, and this method leaves the returned promise pending.
foundation::Promise<Json> FBSocialAdapter::Api(const std::string& path) {
    JsonPromise promise;
    const std::size_t id = AddAction(promise);
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("api", Json::array({path, id}));
    return promise;
}

// Works like Api, with a request object in place of the path. Only the request's "method" goes to
// the log, or "?" when there is none.
foundation::Promise<Json> FBSocialAdapter::Ui(const Json& request) {
    Log("Ui call: " + (request.is_object() ? request.value("method", std::string("?")) : std::string("?")));
    JsonPromise promise;
    const std::size_t id = AddAction(promise);
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("ui", Json::array({request, id}));
    return promise;
}

// An answer without a "data" array counts as no friends and gives an empty list, not an error.
// Elements that are not objects are left out.
foundation::Promise<std::vector<SocialProfile>> FBSocialAdapter::Friends(const std::string& path) {
    return Api(path).Then([](const Json& answer) {
        std::vector<SocialProfile> profiles;
        auto data = answer.find("data");
        if (data != answer.end() && data->is_array())
            for (const Json& element : *data)
                if (auto profile = CreateProfile(element)) profiles.push_back(std::move(*profile));
        return profiles;
    });
}

// The page number is ignored: one request with a high limit stands in for paging.
foundation::Promise<std::vector<SocialProfile>> FBSocialAdapter::GetFriends(int) { return Friends("me/invitable_friends?limit=10000"); }

foundation::Promise<std::vector<SocialProfile>> FBSocialAdapter::GetAppFriends() {
    return Friends(std::string("me/friends?limit=10000&fields=") + FIELDS);
}

foundation::Promise<SocialProfile> FBSocialAdapter::GetProfile() {
    return Api(std::string("me?fields=") + FIELDS).Then([](const Json& answer) {
        std::optional<SocialProfile> profile = CreateProfile(answer);
        // CreateProfile gives nothing for a non-object; that is raised as an error here so the
        // caller does not mistake it for a profile.
        if (!profile) throw std::runtime_error("empty profile answer");
        return *profile;
    });
}

// Takes the JSON by value because it may write name fields into its own copy before reading them.
std::optional<SocialProfile> FBSocialAdapter::CreateProfile(Json data) {
    if (!data.is_object()) return std::nullopt;
    std::string avatar;
    // The picture address lies at picture.data.url. If a level is missing or is not an object, the
    // avatar stays empty.
    if (auto picture = data.find("picture"); picture != data.end() && picture->is_object())
        if (auto inner = picture->find("data"); inner != picture->end() && inner->is_object())
            avatar = TextOf(*inner, "url").value_or("");
    // Used only when there is no first_name but a full name. "Anna Maria Lee" gives "Anna" and
    // "Maria", since the last name ends at the second space; "Anna" alone gives an empty last
    // name. A last_name already present is overwritten.
    if (!TextOf(data, "first_name") && TextOf(data, "name")) {
        const std::string name = *TextOf(data, "name");
        const std::size_t space = name.find(' ');
        data["first_name"] = name.substr(0, space);
        std::string last;
        if (space != std::string::npos) {
            last = name.substr(space + 1);
            last = last.substr(0, last.find(' '));
        }
        data["last_name"] = last;
    }
    SocialProfile profile;
    // Fields are optional one by one: a missing one keeps the default of SocialProfile, and the
    // profile is returned all the same.
    if (auto v = TextOf(data, "id")) profile.Uid = *v;
    if (auto v = TextOf(data, "first_name")) profile.FirstName = *v;
    if (auto v = TextOf(data, "last_name")) profile.LastName = *v;
    profile.Avatar = avatar;
    return profile;
}

foundation::Promise<Json> FBSocialAdapter::Invite(const std::string& message, const Json& params) {
    Json request = {{"method", "apprequests"}, {"message", message}};
    const bool given = params.is_object();
    if (given) {
        auto key = params.find("request_key");
        // Params without "request_key" send null as data, while params that are not an object send
        // an empty text.
        request["data"] = key == params.end() ? Json() : *key;
    } else {
        request["data"] = "";
    }
    request["filters"] = Json::array({"app_non_users"});
    if (given && params.contains("to")) request["to"] = params["to"];
    // The tag is copied into the continuation, which therefore does not touch the adapter and can
    // run after it is gone.
    std::string tag = TAG();
    return Ui(request).Then([tag](const Json& answer) {
        if (!answer.is_null()) GameLogger::debug(tag + "Invited :" + web::ExternalInterface::DescribeForLog(&answer));
        return answer;
    });
}

// Without a "commun" variable the result is an empty text, not nullopt. Otherwise the parts join
// as base, communpage, a slash and commun.
std::optional<std::string> FBSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = Var("commun");
    return commun ? WebAdapterSettings::FacebookPagesBase() + TextVar("communpage") + "/" + *commun : std::string();
}

// The slot is filled before the page is called, so an answer that arrives during the call already
// finds its promise. The arguments are read by position, so their order matters.
foundation::Promise<Json> FBSocialAdapter::PaymentHandler(const Payment& action) {
    JsonPromise promise = NewSlotPromise(_paymentPromise, "payment");
    ExternalInterface::CallFromIframe("payment", Json::array({action.Pid, action.Amt, action.Pname, OptionalText(action.Xbank), action.Pdesc}));
    return promise;
}

foundation::Promise<Json> FBSocialAdapter::SubscriptionHandler(const Subscription& action) {
    JsonPromise promise = NewSlotPromise(_subscriptionPromise, "subscription");
    ExternalInterface::CallFromIframe("subscription",
                                      Json::array({action.Pid, action.Amt, action.Pname, OptionalText(action.Xbank), action.Pdesc}));
    return promise;
}

// An absent message or recipient is sent as null, an absent request key as an empty text.
foundation::Promise<Json> FBSocialAdapter::RequestHandler(const SocialRequest& action) {
    Json request = {{"method", "apprequests"}, {"message", OptionalText(action.Message)}, {"data", action.RequestKey.value_or("")},
                    {"to", OptionalText(action.Uid)}};
    std::string tag = TAG();
    return Ui(request).Then([tag](const Json& answer) {
        GameLogger::debug(tag + "Request was" + (answer.is_null() ? "n't" : "") + " sent");
        return answer;
    });
}

foundation::Promise<Json> FBSocialAdapter::Opengraph(const FBViralGraph& action) {
    using Escape = AbstractAdapterNetworkManager;
    // Escaping keeps a value from breaking the query apart: "a&b" travels as "a%26b". The address
    // in "ogurl" must not carry a query of its own, because "?obj=" is appended to it.
    std::string address = TextVar("ogurl") + "?obj=" + Escape::Escape(action.Obj) + "&id=" + std::to_string(action.Id) +
                          "&action=" + Escape::Escape(action.Action);
    if (action.ExtraParams.is_object())
        for (auto it = action.ExtraParams.begin(); it != action.ExtraParams.end(); ++it)
            address += "&" + Escape::Escape(it.key()) + "=" +
                       Escape::Escape(it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    ExternalInterface::CallFromIframe("opengraph", Json::array({action.Action, action.Obj, address, action.Mess}));
    // No id is sent and no callback is registered for this call, so the promise resolves at once
    // with null and says nothing about whether the story was posted.
    return JsonPromise::Resolved(Json());
}

} // namespace game
