/*
 * Passes game and server events, user ids and ad revenue on to the analytics SDKs. MobileAnalytics
 * owns one partner object per type, created only if the settings allow it and its SDK was
 * supplied, and sends each call to the partners concerned. The AppsFlyer partner holds server
 * events back until its own Init has finished, while the Firebase partner puts its SDK calls
 * behind the Firebase start-up. Errors are mostly caught per partner or per batch and logged, so
 * that one SDK's failure does not stop the others.
 */
#include "game/store/mobile/MobileAnalytics.h"

#include <exception>
#include <stdexcept>
#include <variant>

#include "foundation/fields/Json.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/GameConsts.h"
#include "game/core/GameEnvironment.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "game/store/mobile/PlatformMobile.h"

namespace game {

using foundation::fields::Json;

namespace {

/// One server event: {"ev_name": text, "ev_data": {text: text}} with the data optional.
struct ServerEvent {
    std::string name;
    std::map<std::string, std::string> data;
};

// Checks the whole event before anything of it is sent: one value in "ev_data" that is not a text
// rejects the event, not just that entry. Missing or null data gives an empty map.
ServerEvent ReadServerEvent(const Json& item) {
    if (!item.is_object()) throw std::runtime_error("event is not an object");
    auto name = item.find("ev_name");
    if (name == item.end() || !name->is_string()) throw std::runtime_error("ev_name is not a text");
    ServerEvent event{name->get<std::string>(), {}};
    auto data = item.find("ev_data");
    if (data != item.end() && !data->is_null()) {
        if (!data->is_object()) throw std::runtime_error("ev_data is not an object");
        for (auto it = data->begin(); it != data->end(); ++it) {
            if (!it.value().is_string()) throw std::runtime_error("ev_data." + it.key() + " is not a text");
            event.data[it.key()] = it.value().get<std::string>();
        }
    }
    return event;
}

/// Sends each event in order; the first malformed one ends the batch with one warning.
void ForEachServerEvent(const Json& token, const std::string& tag, const std::function<void(const ServerEvent&)>& send) {
    try {
        if (!token.is_array()) throw std::runtime_error("events are not an array");
        // Events are read and sent one at a time, so those before a malformed one have already
        // gone out. With three events and a bad second one, the first is sent and the other two
        // are not. An exception from `send` ends the batch in the same way.
        for (const Json& item : token) send(ReadServerEvent(item));
    } catch (const std::exception& e) {
        GameLogger::warning(tag + "Error HandleServerEvent " + e.what());
    }
}

bool DebugBuild() {
    return BuildSettings::IsTest() || BuildSettings::IsEditor();
}

} // namespace

std::string NameOf(AnalyticsPartnerType type) {
    switch (type) {
        case AnalyticsPartnerType::AppsFlayer: return "AppsFlayer";
        case AnalyticsPartnerType::Facebook: return "Facebook";
        case AnalyticsPartnerType::Firebase: return "Firebase";
    }
    // Reached by a value outside the named ones, which is then shown as its number.
    return std::to_string(static_cast<int>(type));
}

// --- AppsFlyerPartner ----------------------------------------------------------------------------

void AppsFlyerPartner::Init() {
    // A second call must not start the SDK again. The flag is set only after the SDK calls, so if
    // one of them throws, a later Init can try once more.
    if (_wasInited) return;
    ServerLogs::AnalyticsInitEvent(std::string(TAG) + "start init");
    GameLogger::debug(std::string(TAG) + "Start initializing");
    AppsFlyerSettings settings;
    // Without a game object the default settings are used.
    if (Game::Instance()) settings = Game::Consts().AppsFlyerSettings;
    GameLogger::debug(std::string(TAG) + "AppId = " + settings.AppId);
    // Debug output of the SDK only where nobody else's device runs it.
    _sdk.SetDebug(DebugBuild());
    _sdk.Init(settings.DevKey, settings.AppId, &AppsFlyerCustomTrackerCallbacks::Receive);
    _sdk.Start();
    _sdk.StartAdRevenue();
    _wasInited = true;
    // Releases the server events that HandleServerEvent has queued so far; later ones find the
    // promise already resolved.
    _initPromise.TryResolve();
    ServerLogs::AnalyticsInitEvent(std::string(TAG) + "end init");
}

// Copies the SDK's id to the environment and to the user's registration data. Either may be
// missing and is then skipped. An empty id is not stored, so values set earlier are kept.
void AppsFlyerPartner::StarApp() {
    const std::string id = _sdk.AttributionId();
    if (id.empty()) return;
    GameLogger::debug(std::string(TAG) + "appsFlyerUid = " + id);
    if (GameEnvironment* environment = Game::Instance() ? Game::Environment() : nullptr)
        environment->SetAttributionUid(id);
    if (UserData* user = UserData::Current())
        if (UserRegisterData* data = user->RegisterData()) data->SetAttributionId(id);
}

void AppsFlyerPartner::SetUserId(const std::string& uid) { _sdk.SetCustomerUserId(uid); }

void AppsFlyerPartner::HandleServerEvent(const Json& token) {
    // The token is copied into the callback, because the caller's object may be gone by the time
    // Init has finished.
    _initPromise.Then([this, token] {
        ForEachServerEvent(token, TAG, [this](const ServerEvent& event) {
            GameLogger::debug(std::string(TAG) + "HandleServerEvent " + event.name);
            _sdk.SendEvent(event.name, event.data);
        });
    });
}

// Unlike the server events, these go straight to the SDK without waiting for Init. An exception
// ends as a warning, so the calling game code is not disturbed.
void AppsFlyerPartner::HandleEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    try {
        GameLogger::debug(std::string(TAG) + "sendEvent " + name);
        _sdk.SendEvent(name, values);
    } catch (const std::exception& e) {
        GameLogger::warning(std::string(TAG) + "Error HandleEvent " + e.what());
    }
}

void AppsFlyerPartner::LogAdRevenue(const std::string& monetizationNetwork,
                                    sdk::analytics::MediationNetwork mediationNetwork, double eventRevenue,
                                    const std::string& revenueCurrency,
                                    const std::map<std::string, std::string>& additionalParameters) {
    _sdk.LogAdRevenue({monetizationNetwork, mediationNetwork, eventRevenue, revenueCurrency, additionalParameters});
}

// The SDK reports by method name, so these texts must match its callback names exactly. A name
// that is not listed is ignored without a log entry.
void AppsFlyerCustomTrackerCallbacks::Receive(const std::string& method, const std::string& argument) {
    if (method == "onConversionDataSuccess") onConversionDataSuccess(argument);
    else if (method == "onConversionDataFail") onConversionDataFail(argument);
    else if (method == "onAppOpenAttribution") onAppOpenAttribution(argument);
    else if (method == "onAppOpenAttributionFailure") onAppOpenAttributionFailure(argument);
}

void AppsFlyerCustomTrackerCallbacks::onConversionDataSuccess(const std::string& data) {
    GameLogger::debug(std::string(TAG) + "onConversionDataSuccess " + data);
    // Of the four callbacks this one alone passes its data on to the server; the other three just
    // write to the log.
    ServerLogs::SendAppsFlyerConversionData(data);
}
void AppsFlyerCustomTrackerCallbacks::onConversionDataFail(const std::string& error) {
    GameLogger::debug(std::string(TAG) + "onConversionDataFail " + error);
}
void AppsFlyerCustomTrackerCallbacks::onAppOpenAttribution(const std::string& data) {
    GameLogger::debug(std::string(TAG) + "onAppOpenAttribution " + data);
}
void AppsFlyerCustomTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    GameLogger::debug(std::string(TAG) + "onAppOpenAttributionFailure " + error);
}

// --- FirebaseAnalyticsPartner ----------------------------------------------------------------------

bool FirebaseAnalyticsPartner::Ready() const { return _firebase && _firebase->IsInitialized(); }

// The gate for the Firebase SDK calls of this class. Without a Firebase object the call is
// dropped, and if the start-up fails it is dropped as well, with no log entry from here. Init() is
// requested on each use, so it has to cope with repeated calls.
void FirebaseAnalyticsPartner::WhenReady(std::function<void()> call) {
    if (!_firebase) return;
    _firebase->Init().Then(std::move(call)).Catch([](const std::exception_ptr&) {});
}

void FirebaseAnalyticsPartner::Init() {
    ServerLogs::AnalyticsInitEvent(std::string(TAG) + "start init");
    GameLogger::debug(std::string(TAG) + "Firebase ShowInfo");
    WhenReady([this] { OnInitializedFirebase(); });
}

// Runs once for each Init call that gets through. The settings may be applied again, but the
// pending check keeps the promise and the "end init" log to a single time.
void FirebaseAnalyticsPartner::OnInitializedFirebase() {
    _sdk.SetCollectionEnabled(true);
    _sdk.SetSessionTimeoutMinutes(30);
    GameLogger::debug(std::string(TAG) + "Firebase Analytics Initialized");
    if (_initPromise.IsPending()) {
        _initPromise.TryResolve();
        ServerLogs::AnalyticsInitEvent(std::string(TAG) + "end init");
    }
}

void FirebaseAnalyticsPartner::SetUserId(const std::string& uid) {
    WhenReady([this, uid] { _sdk.SetUserId(uid); });
}

void FirebaseAnalyticsPartner::HandleServerEvent(const Json& token) {
    // Only a note in the log: the events are still handed to WhenReady below and go out if the
    // start-up succeeds later.
    if (!Ready()) GameLogger::debug(std::string(TAG) + "Error HandleServerEvent not firebaseInitialized");
    WhenReady([this, token] {
        ForEachServerEvent(token, TAG, [this](const ServerEvent& event) {
            GameLogger::debug(std::string(TAG) + "HandleServerEvent " + event.name);
            std::vector<sdk::analytics::AnalyticsParameter> parameters;
            for (const auto& [key, value] : event.data) parameters.emplace_back(key, value);
            _sdk.LogEvent(event.name, parameters);
        });
    });
}

void FirebaseAnalyticsPartner::HandleEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    WhenReady([this, name, values] {
        // The try block sits inside the callback because that may run after HandleEvent has
        // returned. Caught out here the error gets a warning, whereas the empty handler in
        // WhenReady would leave no trace.
        try {
            GameLogger::debug(std::string(TAG) + "HandleEvent " + name);
            std::vector<sdk::analytics::AnalyticsParameter> parameters;
            for (const auto& [key, value] : values) parameters.emplace_back(key, value);
            _sdk.LogEvent(name, parameters);
        } catch (const std::exception& e) {
            GameLogger::warning(std::string(TAG) + "Error HandleEvent " + e.what());
        }
    });
}

void FirebaseAnalyticsPartner::ResetAnalyticsData() {
    WhenReady([this] {
        GameLogger::debug(std::string(TAG) + "Reset analytics data.");
        _sdk.ResetAnalyticsData();
    });
}

void FirebaseAnalyticsPartner::LogIronSourceImpressionData(
    const std::optional<sdk::mediation::ImpressionData>& impressionData) {
    if (!impressionData) return;
    const sdk::mediation::ImpressionData& data = *impressionData;
    // An impression without a revenue figure is still reported, with the value 0.
    const double value = data.revenue.value_or(0);
    std::vector<sdk::analytics::AnalyticsParameter> parameters{
        {"ad_platform", std::string("ironSource")}, {"ad_source", data.adNetwork},
        {"ad_unit_name", data.instanceName},        {"ad_format", data.adUnit},
        {"currency", std::string("USD")},           {"value", value}};
    Json log = Json::object();
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        // Each parameter holds one of several value types. Visiting it stores the actual type, so
        // "value" stays a number in the server log and the others stay texts.
        std::visit([&log, &key](const auto& x) { log[key] = x; }, parameter.second);
    }
    WhenReady([this, parameters] { _sdk.LogEvent("ad_impression", parameters); });
    // Sent at once and without regard to Firebase, so the server gets the impression even when the
    // event above is dropped.
    ServerLogs::SendLog("fb_ad_impression", log);
}

// --- MobileAnalytics -------------------------------------------------------------------------------

const std::map<std::string, AnalyticsPartnerType>& MobileAnalytics::ServerPartnerCodes() {
    static const std::map<std::string, AnalyticsPartnerType> codes{
        {APPS_FLAYER_ANALYTICS_PARTNER, AnalyticsPartnerType::AppsFlayer},
        {FIREBASE_ANALYTICS_PARTNER, AnalyticsPartnerType::Firebase},
        {FACEBOOK_ANALYTICS_PARTNER, AnalyticsPartnerType::Facebook}};
    return codes;
}

MobileAnalytics::MobileAnalytics(Sdks sdks, GameFirebase* firebase) : _sdks(std::move(sdks)) {
    // The checks read `_sdks` because the parameter has been moved from by now. An SDK pointer
    // that is null simply leaves its partner out.
    if (UserSettings::IsAttributionAnalyticsAvailable() && _sdks.attribution)
        Partners[AnalyticsPartnerType::AppsFlayer] = std::make_unique<AppsFlyerPartner>(*_sdks.attribution);
    if (UserSettings::IsAppAnalyticsAvailable() && _sdks.analytics)
        Partners[AnalyticsPartnerType::Firebase] = std::make_unique<FirebaseAnalyticsPartner>(*_sdks.analytics, firebase);
}

void MobileAnalytics::Init() {
    // A partner that fails to start must not keep the others, or the load, from going on.
    for (auto& [type, partner] : Partners) {
        try {
            partner->Init();
        } catch (const std::exception& e) {
            GameLogger::error(std::string(TAG) + "Init Error " + NameOf(type) + ": " + e.what());
        }
    }
    // A second pass, so every partner has had its Init before the first StarApp. A partner whose
    // Init threw is still called here.
    for (auto& [type, partner] : Partners) {
        try {
            partner->StarApp();
        } catch (const std::exception& e) {
            GameLogger::error(std::string(TAG) + "StarApp Error " + NameOf(type) + ": " + e.what());
        }
    }
}

void MobileAnalytics::SetUserId(const std::string& uid) {
    for (auto& [type, partner] : Partners) {
        // Not every partner takes a user id. Those without the interface give a null cast and are
        // skipped, which leaves the partner base class free of the method.
        auto* target = dynamic_cast<ISetUserId*>(partner.get());
        if (!target) continue;
        try {
            target->SetUserId(uid);
        } catch (const std::exception& e) {
            GameLogger::error(std::string(TAG) + "SetUserId Error: " + e.what());
        }
    }
}

std::string MobileAnalytics::MaskedId(const std::string& id) {
    // With four characters or fewer the visible tail would be the whole id, so nothing of it is
    // shown. A longer one such as "abcdef" becomes "****cdef".
    if (id.size() <= 4) return "****";
    return "****" + id.substr(id.size() - 4);
}

// The returned promise is not rejected: a missing provider, a failed request and a thrown
// exception all resolve it with an empty text. Callers therefore test for an empty id instead of
// handling an error.
foundation::Promise<std::string> MobileAnalytics::GetAdvertisingId() {
    GameLogger::debug("Try get advertising id");
    foundation::Promise<std::string> result;
    if (!_sdks.advertisingId) {
        result.TryResolve("");
        return result;
    }
    // The promise is captured by value, and resolving that copy has to reach the one returned
    // below, so copies must share one state.
    auto fail = [result](const std::exception_ptr&) mutable {
        GameLogger::warning("Can't get advert id on Android");
        result.TryResolve("");
    };
    try {
        _sdks.advertisingId->GetId()
            .Then([result](const std::string& id) mutable {
                // The client log is uploaded: the id is never written out whole.
                GameLogger::debug("AdvertId = " + MaskedId(id));
                result.TryResolve(id);
            })
            .Catch(fail);
    } catch (...) {
        // Covers a provider that throws before it has returned a promise, which the Catch above
        // cannot see. Both ways of failing end in the same handler.
        fail(std::current_exception());
    }
    return result;
}

AppsFlyerPartner* MobileAnalytics::AppsFlyer() const {
    auto it = Partners.find(AnalyticsPartnerType::AppsFlayer);
    // Null without the partner, and also when the object stored under this type is of another
    // class, as after AddDisabledPartner. Callers need to test the result.
    return it == Partners.end() ? nullptr : dynamic_cast<AppsFlyerPartner*>(it->second.get());
}

FirebaseAnalyticsPartner* MobileAnalytics::Firebase() const {
    auto it = Partners.find(AnalyticsPartnerType::Firebase);
    return it == Partners.end() ? nullptr : dynamic_cast<FirebaseAnalyticsPartner*>(it->second.get());
}

void MobileAnalytics::AddDisabledPartner(AnalyticsPartnerType type) {
    GameLogger::debug(std::string(TAG) + "Disable Partner " + NameOf(type));
    // The entry is created or replaced. Replacing destroys the former partner, so a pointer from
    // AppsFlyer() or Firebase() must not be kept across this call.
    Partners[type] = std::make_unique<DisabledPartner>();
}

void MobileAnalytics::HandleServerEvents(const std::map<std::string, Json>& events) {
    for (const auto& [code, token] : events) {
        // The try block is inside the loop, so a failure for one code still lets the remaining
        // codes be handled.
        try {
            auto known = ServerPartnerCodes().find(code);
            // A code that is not in the table earns a warning, while a known code without a
            // partner object is logged as an error below. In both cases its events are dropped,
            // not kept for later.
            if (known == ServerPartnerCodes().end()) {
                GameLogger::warning(std::string(TAG) + "Unknown ServerCode " + code);
                continue;
            }
            auto partner = Partners.find(known->second);
            if (partner == Partners.end() || !partner->second) {
                GameLogger::error(std::string(TAG) + "Not found Partner " + NameOf(known->second));
                continue;
            }
            partner->second->HandleServerEvent(token);
        } catch (const std::exception& e) {
            GameLogger::error(std::string(TAG) + "Error HandleServerEvents\n" + e.what());
        }
    }
}

} // namespace game
