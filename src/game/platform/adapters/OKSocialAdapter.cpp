/*
 * Serves friends and profiles from the OK REST API and passes payments, invites, notifications and
 * adverts to the application page. A friend read first fetches the whole id list, keeps it, and
 * then asks for the profiles of one page of ids. Page dialogs work in two halves: a handler parks
 * a promise in a slot and calls the page, and a callback registered in the constructor settles
 * that slot later. Invites and notifications share one slot. The REST continuations test a life
 * token before they use the adapter, since an answer can come after it has been destroyed.
 */
#include "game/platform/adapters/OKSocialAdapter.h"

#include <stdexcept>

#include "foundation/http/HttpClientCurl.h"
#include "foundation/reactive/FramePump.h"
#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"

namespace game {

namespace {

using Json = foundation::fields::Json;
using web::ExternalInterface;

// Encodes one code as one, two or three bytes. Three are enough because the longest escape read
// below has four hex digits, so the code is at most 0xFFFF. For example 0x41F gives D0 9F and
// 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Backslash escapes undone: \uXXXX, \xXX, \n, \t, \r and a backslash before any other
/// character gives that character.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        // Reads the digits after the escape letter at `i` without moving `i`, so a failed read
        // leaves the position untouched. It gives nothing when the text is too short or a
        // character is not a hex digit.
        auto hex = [&](std::size_t digits) -> std::optional<unsigned> {
            if (i + digits >= text.size()) return std::nullopt;
            unsigned value = 0;
            for (std::size_t k = 1; k <= digits; ++k) {
                const char h = text[i + k];
                value <<= 4;
                if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
                else if (h >= 'a' && h <= 'f') value |= static_cast<unsigned>(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
                else return std::nullopt;
            }
            return value;
        };
        if (c == 'u') {
            if (auto v = hex(4)) {
                AppendUtf8(out, *v);
                // `i` stands on the letter, so adding the digit count puts it on the last digit
                // and the loop's own step moves past the escape.
                i += 4;
                continue;
            }
        } else if (c == 'x') {
            if (auto v = hex(2)) {
                // The two digits are taken as a character code, not as a raw byte: \xE9 becomes
                // the two bytes C3 A9.
                AppendUtf8(out, *v);
                i += 2;
                continue;
            }
        }
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

// The order matters: the HTTP client has to exist before the network manager that takes it by
// reference, and AfterInit comes last, when callbacks and action handlers are in place.
OKSocialAdapter::OKSocialAdapter(SocialAdapterParams params, foundation::IHttpClient* http) : WebSocialAdapter(std::move(params)) {
    LogCreate();
    if (!http) {
        _ownHttp = std::make_unique<foundation::HttpClientCurl>();
        http = _ownHttp.get();
        // The subscription holds the raw client pointer, so it has to be disposed of before
        // `_ownHttp` is destroyed. A client passed in by the caller gets no pump here; polling it
        // stays with the caller.
        _pump = foundation::FramePump::Default().EveryFrame().Subscribe([http](const long long&) {
            if (http->ActiveCount() > 0) http->Poll();
        });
    }
    // The path is appended without a separator, so the page variable has to end with its own
    // slash.
    _network = std::make_unique<OKAdapterNetworkManager>(TextVar("api_server") + "api/", "", IframeVars(), *http);
    // Page callbacks are registered only when there is a page to call them; the REST calls do not
    // depend on this.
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("confirmStreamPublish", [this](const Json* d) -> Json {
            // No wall post is ever started here: the answer is only noted.
            Log("resig = " + ExternalInterface::DescribeForLog(d));
            return nullptr;
        });
        AddPageCallback("confirmPayment", [this](const Json* d) -> Json { ResolveSlot(_paymentPromise, d); return nullptr; });
        AddPageCallback("confirmMidroll", [this](const Json* d) -> Json { ConfirmMidroll(d); return nullptr; });
        AddPageCallback("confirmRequest", [this](const Json* d) -> Json { ResolveSlot(_requestPromise, d); return nullptr; });
        AddPageCallback("onFapiCallback", [this](const Json* d) -> Json {
            Log("apiCallback " + ExternalInterface::DescribeForLog(d));
            return nullptr;
        });
        // Settles the same slot as confirmRequest, because Invite parks its promise in
        // `_requestPromise` too.
        AddPageCallback("confirmInvite", [this](const Json* d) -> Json {
            Log("onInvite");
            ResolveSlot(_requestPromise, d);
            return nullptr;
        });
    }
    AddActionsHandlers({
        SocialActionHandler::For<SocialRequest>([this](const SocialRequest& a) { return RequestHandler(a); }),
        SocialActionHandler::For<Payment>([this](const Payment& a) { return PaymentHandler(a); }),
        SocialActionHandler::For<Advertising>([this](const Advertising& a) { return ShowAdvertising(a); }),
    });
    AfterInit();
}

// Polling stops first, so no frame drives the client while the network manager goes away. An owned
// client is destroyed after both, as `_ownHttp` is declared before them.
OKSocialAdapter::~OKSocialAdapter() {
    _pump.Dispose();
    _network.reset();
}

// Once the id list is kept, later pages need only the profile request. A failed list request keeps
// nothing, so the next call asks again.
foundation::Promise<std::vector<SocialProfile>> OKSocialAdapter::GetFriends(int page) {
    if (_friendList) return FriendsPage(*_friendList, page);
    std::weak_ptr<bool> alive = AliveToken();
    return Api("friends/get", nullptr).Then([this, alive, page](const Json& answer) {
        // Has to come before any use of `this`: the answer may arrive when the adapter no longer
        // exists.
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        // Two calls made before the first answer both send a request; the answer that comes first
        // fills the list and the other one leaves it alone, so pages already handed out stay
        // consistent.
        if (!_friendList) _friendList = IdList(answer);
        return FriendsPage(*_friendList, page);
    });
}

// Gives only the first page of the friends who use the application.
foundation::Promise<std::vector<SocialProfile>> OKSocialAdapter::GetAppFriends() {
    if (_appFriendList) return FriendsPage(*_appFriendList, 0);
    std::weak_ptr<bool> alive = AliveToken();
    return Api("friends/getAppUsers", nullptr).Then([this, alive](const Json& answer) -> ProfilesPromise {
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        // An answer without "uids" gives an empty result that is not kept, so the next call asks
        // the server again.
        if (!answer.is_object() || !answer.contains("uids")) {
            Log("GetAppFriends No uids");
            return ProfilesPromise::Resolved({});
        }
        if (!_appFriendList) _appFriendList = IdList(answer["uids"]);
        return FriendsPage(*_appFriendList, 0);
    });
}

// A page without ids resolves to an empty list and sends nothing, where the VK adapter rejects a
// page past the end. `cached` is read only before the request goes out, so the continuation does
// not depend on it.
foundation::Promise<std::vector<SocialProfile>> OKSocialAdapter::FriendsPage(const std::vector<std::string>& cached, int page) {
    std::vector<std::string> ids = PageIds(cached, page, MaxCountFriendsFromNetwork());
    if (ids.empty()) return ProfilesPromise::Resolved({});
    std::weak_ptr<bool> alive = AliveToken();
    return Api("users/getInfo", Json{{"uids", Join(ids, ",")}, {"fields", FIELDS}, {"emptyPictures", true}})
        .Then([this, alive](const Json& answer) {
            if (alive.expired()) throw std::runtime_error("adapter is gone");
            std::vector<SocialProfile> profiles;
            // Entries that give no profile are skipped, so the result can be shorter than the page
            // of ids.
            if (answer.is_array())
                for (const Json& element : answer)
                    if (auto profile = CreateProfile(element)) profiles.push_back(std::move(*profile));
            return profiles;
        });
}

// An answer without a usable first entry still resolves, with a default-built profile, so callers
// have to check the content and not just wait for a rejection.
foundation::Promise<SocialProfile> OKSocialAdapter::GetProfile() {
    std::weak_ptr<bool> alive = AliveToken();
    return Api("users/getInfo", Json{{"uids", Uid()}, {"fields", FIELDS}, {"emptyPictures", true}}).Then([this, alive](const Json& answer) {
        if (alive.expired()) throw std::runtime_error("adapter is gone");
        if (answer.is_array() && !answer.empty())
            if (auto profile = CreateProfile(answer.front())) return *profile;
        Log("No User Profile");
        return SocialProfile{};
    });
}

// Takes the data by value because it may patch it: a missing "pic_1" is filled from the page's
// default photo, if the page gave one, before the profile is built.
std::optional<SocialProfile> OKSocialAdapter::CreateProfile(Json data) const {
    if (!data.is_object()) return std::nullopt;
    if (!TextOf(data, "pic_1"))
        if (auto picture = Var("default_photo_50")) data["pic_1"] = *picture;
    return ProfileOf(data, "uid", "pic_1");
}

TransactionQueueData OKSocialAdapter::ParseTransactionQueue(const Json& transaction) {
    return TransactionOf(transaction, "product_code");
}

// Either confirmInvite or confirmRequest settles this promise, since notifications use the same
// slot.
foundation::Promise<Json> OKSocialAdapter::Invite(const std::string& message, const Json&) {
    if (ExternalInterface::IsAvailable()) ExternalInterface::CallFromIframe("FAPI.UI.showInvite", Json::array({message, "", ""}));
    return NewSlotPromise(_requestPromise, "invite");
}

// The result holds a value in both cases; without "commun" it is a text with no community address,
// not an empty optional.
std::optional<std::string> OKSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = Var("commun");
    return commun ? WebAdapterSettings::OkGroupBase() + *commun : std::string();
}

// For example a=1&b=2 gives {"a":"1","b":"2"}. Values stay text, a repeated key keeps its last
// value, and a=1=2 keeps only the first 1.
foundation::fields::Json OKSocialAdapter::WallParams() const {
    Log("flashVars.wp = " + TextVar("wp"));
    std::optional<std::string> args = Var("custom_args");
    Json result = Json::object();
    if (!args) return result;
    // Unescaping comes before splitting, so an escaped "&" or "=" separates pairs just like a
    // plain one.
    for (const std::string& piece : Split(Unescape(*args), '&')) {
        std::vector<std::string> pair = Split(piece, '=');
        // One piece without a value discards the whole set, including the pairs already read.
        if (pair.size() < 2) return Json::object();
        result[pair[0]] = pair[1];
    }
    return result;
}

// The slot is filled before the page is called, so a confirmPayment that arrives during the call
// already finds its promise.
foundation::Promise<Json> OKSocialAdapter::PaymentHandler(const Payment& action) {
    JsonPromise promise = NewSlotPromise(_paymentPromise, "payment");
    ExternalInterface::CallFromIframe("FAPI.UI.showPayment",
                                      Json::array({action.Pname, action.Pdesc, action.Pid, action.Amt, nullptr, nullptr, "ok", "true"}));
    return promise;
}

foundation::Promise<Json> OKSocialAdapter::RequestHandler(const SocialRequest& action) {
    JsonPromise promise = NewSlotPromise(_requestPromise, "friend request");
    const Json message = action.Message ? Json(*action.Message) : Json();
    if (action.Uid) {
        Log("try to send request " + *action.Uid);
        // Rewrites the id list inside the caller's action, from 1,2 to 1;2. Sending the same
        // action again is harmless, because no comma is left to replace.
        action.Uid = Join(Split(*action.Uid, ','), ";");
        ExternalInterface::CallFromIframe("FAPI.UI.showNotification", Json::array({message, "", *action.Uid}));
    } else {
        ExternalInterface::CallFromIframe("FAPI.UI.showNotification", Json::array({message}));
    }
    return promise;
}

// The state text goes to the page unchanged and is not checked here, unlike in the VK adapter.
foundation::Promise<Json> OKSocialAdapter::ShowAdvertising(const Advertising& action) {
    Log("Adv Call");
    // The page answers a prepare and a show through one callback: the newest request
    // takes the slot and the one it replaces is left to the page's rule.
    JsonPromise promise;
    _completeAdPromise = promise;
    ExternalInterface::CallFromIframe("FAPI.invokeUIMethod", Json::array({action.State}));
    return promise;
}

// Resolves with true or false and does not reject: an absent advert is an ordinary false answer,
// with the reason only logged.
void OKSocialAdapter::ConfirmMidroll(const Json* data) {
    if (!_completeAdPromise) return;
    const bool exists = BoolOf(data, "isExist");
    std::string info;
    if (data && data->is_object()) info = TextOf(*data, "data").value_or("");
    Log(exists ? "ads is " + info : "ads is absent with err: " + info);
    // The promise is moved out and the slot cleared before it is resolved, so a continuation that
    // asks for another advert at once can fill the slot without having it wiped afterwards.
    JsonPromise promise = std::move(*_completeAdPromise);
    _completeAdPromise.reset();
    promise.TryResolve(Json(exists));
}

} // namespace game
