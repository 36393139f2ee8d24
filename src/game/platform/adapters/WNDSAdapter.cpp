/*
 * Signs a user in through a desktop store sign-in object, keeps the access token in memory and in
 * a secret store, and reads the profile and friends from Facebook's Graph API. A data call passes
 * through `ApiRequest`, which adds the token, to `SendRequest`, which turns the HTTP response into
 * a JSON object or none; the profile builders then pick out the fields. The signed-in flag is
 * static and shared, while each instance holds its own token. Requests and sign-ins may finish
 * after the adapter is destroyed, so continuations that touch it check `_alive` first.
 */
#include "game/platform/adapters/WNDSAdapter.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/services/SecretStore.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/reactive/FramePump.h"
#include "game/core/logging/GameLogger.h"
#include "game/platform/adapters/AdapterNetworkManager.h"
#include "game/platform/adapters/WebSocialAdapter.h"
#include "sdk/signin/DesktopStoreSignInStandIn.h"

namespace game {

namespace {

using Json = foundation::fields::Json;
using MaybeJson = std::optional<Json>;

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Strings come back without quotes and other values as their JSON text, so an id sent as the
// number 42 gives "42". A missing key and a null both give none.
std::optional<std::string> Text(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

foundation::ReactiveProperty<bool>& WNDSAdapter::IS_LOGGED() {
    static foundation::ReactiveProperty<bool> logged{false};
    return logged;
}

WNDSAdapter::WNDSAdapter(SocialAdapterParams params) : WNDSAdapter(std::move(params), Platform{}) {}

WNDSAdapter::WNDSAdapter(SocialAdapterParams params, Platform platform)
    : AbstractSocialAdapter("wnds", std::move(params)), _platform(std::move(platform)) {
    LogCreate();
    // Only a client created here is polled by the adapter; one passed in must be driven by its
    // owner.
    if (!_platform.http) {
        _ownHttp = std::make_unique<foundation::HttpClientCurl>();
        _platform.http = _ownHttp.get();
        foundation::IHttpClient* http = _ownHttp.get();
        // Runs once a frame and captures the raw client pointer, so the subscription must end
        // before `_ownHttp` is destroyed.
        _pump = foundation::FramePump::Default().EveryFrame().Subscribe([http](const long long&) {
            if (http->ActiveCount() > 0) http->Poll();
        });
    }
    engine::SecretStore* secrets = Secrets();
    std::optional<std::string> stored = secrets ? secrets->Get(WNDS_FB_TOKEN) : std::nullopt;
    // An empty stored text counts as no token, so the adapter starts signed out.
    if (stored && !stored->empty()) _accessToken = stored;
    // Overwrites the flag for every instance, also with false when this one found no token.
    IS_LOGGED().SetValue(_accessToken.has_value());
    // Comes last, when the HTTP client, token and signed-in flag are already set.
    AfterInit();
}

WNDSAdapter::~WNDSAdapter() {
    *_alive = false;
    // Stops the per-frame polling before the members, and with them the owned client, are
    // destroyed.
    _pump.Dispose();
}

// A store given in `_platform` wins over the current engine's. The result is null when there is
// neither, so callers must check it.
engine::SecretStore* WNDSAdapter::Secrets() const {
    if (_platform.secrets) return _platform.secrets;
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSecrets() : nullptr;
}

// Starts the sign-in, then steps it once a frame until it finishes. The shared `finish` step
// settles the promise: it resolves once a token is held, even if storing it failed, and rejects
// when the token is empty or the adapter has been destroyed.
foundation::Promise<void> WNDSAdapter::Login() {
    foundation::Promise<void> result;
    std::shared_ptr<sdk::signin::IDesktopStoreSignIn> signIn = _platform.signIn;
    if (!signIn) {
        result.Reject(Failure("no desktop store sign-in in this build"));
        return result;
    }
    signIn->Begin(_scope);
    auto wait = std::make_shared<foundation::Disposable>();
    std::weak_ptr<bool> alive = _alive;
    // Returns false while the sign-in is still running. It captures `signIn` by shared pointer and
    // may run after the adapter's destruction, so `this` is off limits until `alive` has been
    // checked.
    auto finish = [this, alive, signIn, result, wait]() mutable {
        if (!signIn->IsFinished()) return false;
        // Ends the frame subscription before the promise settles, so no further frame steps a
        // finished sign-in.
        wait->Dispose();
        if (alive.expired()) {
            result.TryReject(Failure("adapter is gone"));
            return true;
        }
        const std::string token = signIn->AccessToken();
        if (token.empty()) {
            result.TryReject(Failure("sign-in gave no access token"));
            return true;
        }
        _accessToken = token;
        IS_LOGGED().SetValue(true);
        engine::SecretStore* secrets = Secrets();
        // A failed store only logs: the user stays signed in for this run, but the next start will
        // not find this token.
        if (!secrets || !secrets->Set(WNDS_FB_TOKEN, token)) GameLogger::warning(TAG() + "the access token could not be stored");
        result.TryResolve();
        return true;
    };
    // A sign-in that is already finished after `Begin` settles here, with no frame subscription.
    if (finish()) return result;
    *wait = foundation::FramePump::Default().EveryFrame().Subscribe([signIn, finish](const long long&) mutable {
        signIn->Step();
        finish();
    });
    return result;
}

// Clears the token and the shared flag even when no secret store is available; removing the stored
// copy keeps the next start from signing in with it.
void WNDSAdapter::Logout() {
    _accessToken.reset();
    IS_LOGGED().SetValue(false);
    if (engine::SecretStore* secrets = Secrets()) secrets->Remove(WNDS_FB_TOKEN);
}

// The token is appended with "&", so `path` must already contain a "?" query, as in
// "me/friends?limit=10000". Without a token the parameter is sent empty.
foundation::Promise<std::optional<foundation::fields::Json>> WNDSAdapter::ApiRequest(const std::string& path) {
    const std::string token = _accessToken.value_or("");
    std::weak_ptr<bool> alive = _alive;
    return SendRequest(path + "&access_token=" + AbstractAdapterNetworkManager::Escape(token))
        .Then([this, alive](const MaybeJson& answer) -> MaybeJson {
            if (answer && answer->is_object()) {
                auto error = answer->find("error");
                // Only this error type triggers a new sign-in. Other error objects are returned as
                // ordinary answers, and the caller has to notice that its fields are missing.
                if (error != answer->end() && error->is_object() && error->value("type", "") == OAUTH_EXCEPTION) {
                    // The answer may arrive after the adapter is gone; then the sign-in is skipped
                    // but the call still rejects.
                    if (!alive.expired()) {
                        Logout();
                        // Nobody waits for this sign-in, so the empty handler absorbs its
                        // rejection. The failed request is not repeated; the caller has to ask
                        // again after signing in.
                        Login().Catch([](const std::exception_ptr&) {});
                    }
                    throw std::runtime_error(OAUTH_EXCEPTION);
                }
            }
            return answer;
        });
}

foundation::Promise<std::optional<foundation::fields::Json>> WNDSAdapter::SendRequest(const std::string& address) {
    foundation::Promise<MaybeJson> result;
    foundation::HttpRequest request;
    request.method = "GET";
    request.url = WebAdapterSettings::GraphApiUrl() + address;
    // The address carries the access token, so only the masked form may reach the log. It and the
    // tag are copied because the completion handler does not capture `this`.
    const std::string logged = AbstractAdapterNetworkManager::MaskForLog(address);
    const std::string tag = TAG();
    _platform.http->Start(request, [result, logged, tag](foundation::HttpResponse response) mutable {
        // An error status still carries the Graph API's error object (an expired token).
        const bool answered = response.result == foundation::HttpResult::Success ||
                              (response.result == foundation::HttpResult::ProtocolError && !response.body.empty());
        if (!answered) {
            GameLogger::info(tag + "onError url = " + logged);
            result.TryResolve(std::nullopt);
            return;
        }
        GameLogger::info(tag + "data: " + std::to_string(response.body.size()) + " bytes");
        std::string error;
        std::optional<Json> parsed = foundation::fields::ParseJson(response.body, &error);
        if (!parsed || !parsed->is_object()) {
            GameLogger::info(tag + "[ERROR]: " + (parsed ? std::string("not a JSON object") : error));
            result.TryResolve(std::nullopt);
            return;
        }
        // An error status counts as an answer only with an "error" field: a body of
        // {"error":{...}} is passed on for `ApiRequest` to inspect, while {"message":"x"} gives
        // none.
        if (response.result != foundation::HttpResult::Success && !parsed->contains("error")) {
            GameLogger::info(tag + "onError url = " + logged);
            result.TryResolve(std::nullopt);
            return;
        }
        result.TryResolve(std::move(parsed));
    });
    return result;
}

// Rejects when the answer is none or has no "data" array; an empty array is a valid answer and
// gives an empty list.
foundation::Promise<std::vector<SocialProfile>> WNDSAdapter::Friends(const std::string& path) {
    return ApiRequest(path).Then([](const MaybeJson& answer) {
        if (!answer || !answer->is_object() || !answer->contains("data") || !(*answer)["data"].is_array())
            throw std::runtime_error("no friend list in the answer");
        return CreateProfiles((*answer)["data"]);
    });
}

// The page number is ignored: each call makes one request with a limit of 10000.
foundation::Promise<std::vector<SocialProfile>> WNDSAdapter::GetFriends(int) { return Friends("me/invitable_friends?limit=10000"); }

foundation::Promise<std::vector<SocialProfile>> WNDSAdapter::GetAppFriends() {
    return Friends(std::string("me/friends?limit=10000&fields=") + FIELDS);
}

foundation::Promise<SocialProfile> WNDSAdapter::GetProfile() {
    std::string tag = TAG();
    return ApiRequest("/me?fields=first_name,last_name,email").Then([tag](const MaybeJson& answer) {
        std::optional<SocialProfile> profile = answer ? CreateProfile(*answer) : std::nullopt;
        if (!profile) throw std::runtime_error("no profile in the answer");
        GameLogger::debug(tag + "GetProfile => ");
        return *profile;
    });
}

// Elements that are not objects are skipped, so the result can be shorter than `list`.
std::vector<SocialProfile> WNDSAdapter::CreateProfiles(const Json& list) {
    std::vector<SocialProfile> profiles;
    if (!list.is_array()) return profiles;
    for (const Json& element : list)
        if (auto profile = CreateProfile(element)) profiles.push_back(std::move(*profile));
    return profiles;
}

// Gives none only for a non-object. Absent fields keep the defaults of `SocialProfile`, so an
// object without "id" still yields a profile.
std::optional<SocialProfile> WNDSAdapter::CreateProfile(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    SocialProfile profile;
    if (auto v = Text(data, "id")) profile.Uid = *v;
    if (auto v = Text(data, "first_name")) profile.FirstName = *v;
    if (auto v = Text(data, "last_name")) profile.LastName = *v;
    if (auto v = Text(data, "email")) profile.Email = *v;
    // The avatar address sits two levels down, as in {"picture":{"data":{"url":"u"}}}; if either
    // level is missing or not an object, the avatar is left unset.
    auto picture = data.find("picture");
    if (picture != data.end() && picture->is_object()) {
        auto inner = picture->find("data");
        if (inner != picture->end() && inner->is_object())
            if (auto url = Text(*inner, "url")) profile.Avatar = *url;
    }
    return profile;
}

} // namespace game
