#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "foundation/promise/Promise.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/mediation/Mediation.h"

namespace game {

class GameFirebase;

class IAnalyticsPartner {
public:
    virtual ~IAnalyticsPartner() = default;
    virtual void Init() = 0;
    virtual void StarApp() = 0;
    virtual void HandleServerEvent(const foundation::fields::Json& token) = 0;
    virtual void EndApp() = 0;
};

class ISetUserId {
public:
    virtual ~ISetUserId() = default;
    virtual void SetUserId(const std::string& uid) = 0;
};

enum class AnalyticsPartnerType : std::int32_t { AppsFlayer = 0, Facebook = 1, Firebase = 2 };
std::string NameOf(AnalyticsPartnerType type);

class DisabledPartner : public IAnalyticsPartner {
public:
    void Init() override {}
    void StarApp() override {}
    void HandleServerEvent(const foundation::fields::Json&) override {}
    void EndApp() override {}
};

/// The attribution SDK with its ad-revenue module. Started once: the partner lives as long
/// as the platform container, which is made once per process.
class AppsFlyerPartner : public IAnalyticsPartner, public ISetUserId {
public:
    static constexpr const char* TAG = "[AppsFlyerPartner] ";
    /// `sdk` must outlive the partner.
    explicit AppsFlyerPartner(sdk::analytics::IAttributionSdk& sdk) : _sdk(sdk) {}

    void Init() override;
    void StarApp() override;
    void HandleServerEvent(const foundation::fields::Json& token) override;
    void EndApp() override {}
    void SetUserId(const std::string& uid) override;
    std::string AppsFlyerId() const { return _sdk.AttributionId(); }
    void HandleEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void LogAdRevenue(const std::string& monetizationNetwork, sdk::analytics::MediationNetwork mediationNetwork,
                      double eventRevenue, const std::string& revenueCurrency,
                      const std::map<std::string, std::string>& additionalParameters);
    bool WasInited() const { return _wasInited; }

private:
    sdk::analytics::IAttributionSdk& _sdk;
    bool _wasInited = false;
    foundation::Promise<void> _initPromise;
};

/// Receives the attribution SDK's callbacks by name.
class AppsFlyerCustomTrackerCallbacks {
public:
    static constexpr const char* TAG = "[AppsFlyerPartner] ";
    static void Receive(const std::string& method, const std::string& argument);
    static void onConversionDataSuccess(const std::string& data);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& data);
    static void onAppOpenAttributionFailure(const std::string& error);
};

/// The analytics SDK that the messaging start-up brings up: every call waits for it, and
/// never happens when that start-up failed (or there is none).
class FirebaseAnalyticsPartner : public IAnalyticsPartner, public ISetUserId {
public:
    static constexpr const char* TAG = "[FirebaseAnalytics] ";
    FirebaseAnalyticsPartner(sdk::analytics::IAnalyticsSdk& sdk, GameFirebase* firebase) : _sdk(sdk), _firebase(firebase) {}

    void Init() override;
    void StarApp() override {}
    void HandleServerEvent(const foundation::fields::Json& token) override;
    void EndApp() override {}
    void SetUserId(const std::string& uid) override;
    void HandleEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void ResetAnalyticsData();
    /// "ad_impression" to the SDK and "fb_ad_impression" to the server, with the same six values.
    void LogIronSourceImpressionData(const std::optional<sdk::mediation::ImpressionData>& impressionData);

private:
    /// Runs `call` once the SDK is up; dropped when it never comes up.
    void WhenReady(std::function<void()> call);
    bool Ready() const;
    void OnInitializedFirebase();

    sdk::analytics::IAnalyticsSdk& _sdk;
    GameFirebase* _firebase;
    foundation::Promise<void> _initPromise;
};

/// The hub of the analytics and attribution partners (`Game.Mobile`'s analytics). The
/// partners are chosen once, from the server's switches stored at an earlier start.
class MobileAnalytics {
public:
    static constexpr const char* TAG = "[MobileAnalytics] ";
    static constexpr const char* IDFA_VIEW_KEY = "idfa_view";
    static constexpr const char* APPS_FLAYER_ANALYTICS_PARTNER = "af_event";
    static constexpr const char* FIREBASE_ANALYTICS_PARTNER = "fb_event";
    static constexpr const char* FACEBOOK_ANALYTICS_PARTNER = "facebook_event";
    static const std::map<std::string, AnalyticsPartnerType>& ServerPartnerCodes();

    /// The SDKs must outlive the hub; absent ones leave their partner out.
    struct Sdks {
        std::shared_ptr<sdk::analytics::IAttributionSdk> attribution;
        std::shared_ptr<sdk::analytics::IAnalyticsSdk> analytics;
        std::shared_ptr<sdk::analytics::IAdvertisingIdClient> advertisingId;
    };
    MobileAnalytics(Sdks sdks, GameFirebase* firebase);

    /// Starts every partner; one partner's failure is logged and the others still start.
    void Init();
    void SetUserId(const std::string& uid);
    /// Never rejects: empty when the platform gives no id.
    foundation::Promise<std::string> GetAdvertisingId();
    AppsFlyerPartner* AppsFlyer() const;
    FirebaseAnalyticsPartner* Firebase() const;
    void AddDisabledPartner(AnalyticsPartnerType type);
    void HandleServerEvents(const std::map<std::string, foundation::fields::Json>& events);
    template <class T>
    void SafePartnerAction(const std::function<void(T&)>& action) {
        for (auto& [type, partner] : Partners)
            if (T* p = dynamic_cast<T*>(partner.get())) action(*p);
    }

    std::map<AnalyticsPartnerType, std::unique_ptr<IAnalyticsPartner>> Partners;

    /// The id for a log line: its last four characters only.
    static std::string MaskedId(const std::string& id);

private:
    Sdks _sdks;
};

} // namespace game
