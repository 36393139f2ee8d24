/*
 * Serves the game through the VK page, which carries both the API calls and the dialogs. API calls
 * can overlap: each gets an id that goes to the page, and apiCallback settles the matching
 * promise. Payments, subscriptions, requests and adverts instead wait in one slot for each kind,
 * except advert preparations, which queue up and are answered together. Friend reads keep the id
 * list after the first answer and then load profiles page by page. Continuations of API calls test
 * the life token before they use the adapter.
 */
#include "game/platform/adapters/VKSocialAdapter.h"

#include <stdexcept>

#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"

namespace game {

namespace {

using Json = foundation::fields::Json;
using web::ExternalInterface;

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Gives text for logs and error messages: a string comes back as it is, any other value as its
// JSON, so {"data":{"a":1}} gives {"a":1}. A missing or null "data" gives an empty text.
std::string TextOfData(const Json* data) {
    if (!data || !data->is_object()) return "";
    auto it = data->find("data");
    if (it == data->end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

// Callbacks and action handlers are registered before AfterInit, so they are in place when the
// adapter reports that it is ready.
VKSocialAdapter::VKSocialAdapter(SocialAdapterParams params) : WebSocialAdapter(std::move(params)) {
    LogCreate();
    if (ExternalInterface::IsAvailable()) {
        // The only callback here that settles numbered API calls; the others answer a slot or the
        // advert queue.
        AddPageCallback("apiCallback", [this](const Json* d) -> Json { ApiCallback(d); return nullptr; });
        AddPageCallback("onPayment", [this](const Json* d) -> Json { ResolveSlot(_paymentPromise, d); return nullptr; });
        AddPageCallback("onRequest", [this](const Json* d) -> Json { ResolveSlot(_requestPromise, d); return nullptr; });
        AddPageCallback("onSubscription", [this](const Json* d) -> Json { ResolveSlot(_subscriptionPromise, d); return nullptr; });
        AddPageCallback("onMidrollReadyState", [this](const Json* d) -> Json { OnMidrollReadyState(d); return nullptr; });
        AddPageCallback("onMidrollCompleteState", [this](const Json* d) -> Json { OnMidrollCompleteState(d); return nullptr; });
        AddPageCallback("onPrerollCompleteState", [this](const Json* d) -> Json { OnPrerollCompleteState(d); return nullptr; });
    }
    AddActionsHandlers({
        SocialActionHandler::For<SocialRequest>([this](const SocialRequest& a) { return RequestFriends(a); }),
        SocialActionHandler::For<Payment>([this](const Payment& a) { return PaymentHandler(a); }),
        SocialActionHandler::For<Subscription>([this](const Subscription& a) { return SubscriptionHandler(a); }),
        SocialActionHandler::For<Advertising>([this](const Advertising& a) { return ShowAdvertising(a); }),
        SocialActionHandler::For<AdvertisingPreroll>([this](const AdvertisingPreroll& a) { return Preroll(a); }),
    });
    AfterInit();
}

// The promise is registered before the page is called, so its id is known however early the answer
// comes. The parameters travel as JSON text, not as an object.
foundation::Promise<Json> VKSocialAdapter::Api(const std::string& method, const Json& parameters) {
    JsonPromise promise;
    const std::size_t id = AddAction(promise);
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("api", Json::array({method, parameters.dump(), id}));
    return promise;
}

// Callers of Api see only the "response" part. No data, an answer that is not an object, and a
// missing or null "response" all become rejections, so continuations do not have to check for
// them.
void VKSocialAdapter::ApiCallback(const Json* data) {
    SettleApiCallback(data, [](JsonPromise& promise, const Json* answer) {
        if (!answer) return (void)promise.TryReject(Failure("data is null"));
        // The search runs only on an object; the type is tested again before the iterators are
        // compared.
        auto response = answer->is_object() ? answer->find("response") : answer->end();
        if (!answer->is_object() || response == answer->end() || response->is_null())
            return (void)promise.TryReject(Failure("response is null"));
        promise.TryResolve(*response);
    });
}

// Fetches the whole id list once and serves later pages from it. After a failed request nothing is
// kept and the next call asks again.
foundation::Promise<std::vector<SocialProfile>> VKSocialAdapter::GetFriends(int page) {
    if (_friendList) return FriendsPage(*_friendList, page);
    std::weak_ptr<bool> alive = AliveToken();
    return Api("friends.get", Json{{"user_id", Uid()}}).Then([this, alive, page](const Json& answer) {
        // Must precede any use of `this`, as the page can answer after the adapter has been
        // destroyed.
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        auto items = answer.is_object() ? answer.find("items") : answer.end();
        // An answer without "items" is kept as an empty list, so later calls do not ask again.
        // When two calls overlap, the first answer fills the list and the second leaves it alone.
        if (!_friendList) _friendList = items == answer.end() ? std::vector<std::string>{} : IdList(*items);
        return FriendsPage(*_friendList, page);
    });
}

// Only the first page is returned. Here the whole answer is handed on as the id list, while
// friends.get wraps its ids in "items".
foundation::Promise<std::vector<SocialProfile>> VKSocialAdapter::GetAppFriends() {
    if (_appFriendList) return FriendsPage(*_appFriendList, 0);
    std::weak_ptr<bool> alive = AliveToken();
    return Api("friends.getAppUsers", Json{{"user_id", Uid()}}).Then([this, alive](const Json& answer) {
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        if (!_appFriendList) _appFriendList = IdList(answer);
        return FriendsPage(*_appFriendList, 0);
    });
}

// Having no friends is a valid result for page 0 only. Any other page without ids is rejected, so
// a caller that pages forward has to take "Wrong page" as the end of the list.
foundation::Promise<std::vector<SocialProfile>> VKSocialAdapter::FriendsPage(const std::vector<std::string>& cached, int page) {
    std::vector<std::string> ids = PageIds(cached, page, MaxCountFriendsFromNetwork());
    if (cached.empty() && page == 0) return ProfilesPromise::Resolved({});
    if (!ids.empty()) return Profiles(ids);
    return ProfilesPromise::Rejected(Failure("Wrong page"));
}

// Ids go out in one request, joined by commas. Entries that give no profile are left out, so the
// result can be shorter than `ids` and must not be matched to it by index.
foundation::Promise<std::vector<SocialProfile>> VKSocialAdapter::Profiles(const std::vector<std::string>& ids) {
    std::weak_ptr<bool> alive = AliveToken();
    return Api("getProfiles", Json{{"user_ids", Join(ids, ",")}, {"fields", FIELDS}}).Then([this, alive](const Json& answer) {
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        std::vector<SocialProfile> profiles;
        if (answer.is_array())
            for (const Json& element : answer)
                if (auto profile = CreateProfile(element)) profiles.push_back(std::move(*profile));
        return profiles;
    });
}

// An empty or unusable answer throws, where the OK adapter gives a default-built profile instead.
foundation::Promise<SocialProfile> VKSocialAdapter::GetProfile() {
    std::weak_ptr<bool> alive = AliveToken();
    return Api("getProfiles", Json{{"user_ids", Uid()}, {"fields", FIELDS}}).Then([this, alive](const Json& answer) {
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        std::optional<SocialProfile> profile;
        if (answer.is_array() && !answer.empty()) profile = CreateProfile(answer.front());
        if (!profile) throw std::runtime_error("empty profile answer");
        return *profile;
    });
}

// Takes the data by value because the photo fields may be rewritten before the profile is built.
std::optional<SocialProfile> VKSocialAdapter::CreateProfile(Json data) const {
    if (data.is_null()) return std::nullopt;
    if (!data.is_object()) return std::nullopt;
    std::optional<std::string> photo = TextOf(data, "photo_rec");
    // Only "photo_rec" is tested, but all three sizes are replaced together. A "camera_" picture
    // is always replaced, while a "deactivated_" one stays unless the page gave a default photo of
    // the smallest size.
    if (photo && (photo->find("camera_") != std::string::npos ||
                  (photo->find("deactivated_") != std::string::npos && Var("default_photo_50")))) {
        // A default the page did not give is written as null, so a "camera_" address is cleared
        // even when there is nothing to put in its place.
        auto setDefault = [&](const char* key, const char* var) {
            if (std::optional<std::string> value = Var(var)) data[key] = *value;
            else data[key] = nullptr;
        };
        setDefault("photo_rec", "default_photo_50");
        setDefault("photo_medium_rec", "default_photo_100");
        setDefault("photo_big", "default_photo_200");
    }
    return ProfileOf(data, "id", "photo_medium_rec");
}

TransactionQueueData VKSocialAdapter::ParseTransactionQueue(const Json& transaction) {
    return TransactionOf(transaction, "item_id");
}

// Resolves at once, without waiting for the player, and takes no slot. The message and parameters
// are not used.
foundation::Promise<Json> VKSocialAdapter::Invite(const std::string&, const Json&) {
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("VK.callMethod", Json::array({"showInviteBox"}));
    return JsonPromise::Resolved(Json::array({""}));
}

// Without "commun" the result still holds a text, so testing whether the optional has a value does
// not tell if there is a community.
std::optional<std::string> VKSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = Var("commun");
    return commun ? WebAdapterSettings::VkCommunityBase() + *commun : std::string();
}

foundation::Promise<Json> VKSocialAdapter::RequestFriends(const SocialRequest& action) {
    JsonPromise promise = NewSlotPromise(_requestPromise, "friend request");
    // A missing field is sent as null rather than left out, so the arguments after it keep their
    // positions.
    auto text = [](const std::optional<std::string>& v) -> Json { return v ? Json(*v) : Json(); };
    ExternalInterface::CallFromIframe("VK.callMethod", Json::array({"showRequestBox", text(action.Uid), text(action.Message), text(action.RequestKey)}));
    return promise;
}

foundation::Promise<Json> VKSocialAdapter::PaymentHandler(const Payment& action) {
    // The slot is filled before the page call, so an onPayment that comes during the call finds
    // its promise.
    JsonPromise promise = NewSlotPromise(_paymentPromise, "payment");
    ExternalInterface::CallFromIframe("payment", Json::array({action.Pid, action.Amt, action.Pname}));
    return promise;
}

foundation::Promise<Json> VKSocialAdapter::SubscriptionHandler(const Subscription& action) {
    // A slot apart from the payment one, so a subscription and a payment can wait at the same
    // time.
    JsonPromise promise = NewSlotPromise(_subscriptionPromise, "subscription");
    ExternalInterface::CallFromIframe("subscription", Json::array({action.Pid, action.Amt, action.Pname}));
    return promise;
}

// Preparing and showing are answered by different callbacks, so they wait in different places. An
// unknown state is rejected before the page hears of it.
foundation::Promise<Json> VKSocialAdapter::ShowAdvertising(const Advertising& action) {
    Log("Adv Call");
    JsonPromise promise;
    if (action.State == Advertising::PREPARE) {
        // Preparations do not replace each other; all that are waiting get the next ready state.
        _prepareAdList.push_back(promise);
    } else if (action.State == Advertising::SHOW) {
        promise = NewSlotPromise(_completeAdPromise, "advert show");
    } else {
        return JsonPromise::Rejected(Failure("unknown advert state " + action.State));
    }
    ExternalInterface::CallFromIframe("invokeAd", Json::array({action.State}));
    return promise;
}

// One report from the page answers every waiting preparation, with false as a normal result and
// not a rejection.
void VKSocialAdapter::OnMidrollReadyState(const Json* data) {
    const bool available = BoolOf(data, "available");
    Log(std::string("Adv is ") + (available ? "True" : "False") + " with data: " + TextOfData(data));
    while (!_prepareAdList.empty()) {
        // Each promise leaves the queue before it is resolved, so a continuation may add a new
        // one; if it does so during the call, this loop answers that one as well.
        JsonPromise promise = std::move(_prepareAdList.front());
        _prepareAdList.pop_front();
        promise.TryResolve(Json(available));
    }
}

// An advert that ends without a reward is rejected with the page's text, so callers must handle
// the failure to notice a skipped show. The outcome is logged even when nobody is waiting.
void VKSocialAdapter::OnMidrollCompleteState(const Json* data) {
    const bool rewarded = BoolOf(data, "rewarded");
    const std::string info = TextOfData(data);
    Log(std::string("Adv complete ") + (rewarded ? "True" : "False") + " with data: " + info);
    if (!_completeAdPromise) return;
    // The slot is cleared before settling, so a continuation can start the next show at once.
    JsonPromise promise = std::move(*_completeAdPromise);
    _completeAdPromise.reset();
    if (rewarded) promise.TryResolve(Json(true));
    else promise.TryReject(Failure("Adv error: " + info));
}

// Has its own slot, so it can wait alongside a mid-roll show.
foundation::Promise<Json> VKSocialAdapter::Preroll(const AdvertisingPreroll&) {
    Log("Preroll Call");
    JsonPromise promise = NewSlotPromise(_prerollPromise, "pre-roll");
    ExternalInterface::CallFromIframe("invokePreroll");
    return promise;
}

// Follows the mid-roll rule: completion resolves with true, anything else is rejected, and a
// report without a waiting promise is only logged.
void VKSocialAdapter::OnPrerollCompleteState(const Json* data) {
    const bool completed = BoolOf(data, "completed");
    const std::string info = TextOfData(data);
    Log(std::string("Preroll complete ") + (completed ? "True" : "False") + " with data: " + info);
    if (!_prerollPromise) return;
    JsonPromise promise = std::move(*_prerollPromise);
    _prerollPromise.reset();
    if (completed) promise.TryResolve(Json(true));
    else promise.TryReject(Failure("Preroll Error: " + info));
}

} // namespace game
