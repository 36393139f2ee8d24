#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/reactive/Disposable.h"
#include "sdk/analytics/Analytics.h"

namespace sdk::analytics {

/// The attribution SDK played from a script: it records what it was asked; a call whose
/// name is listed in `failing` throws with that call's description.
class AttributionSdkStandIn : public IAttributionSdk {
public:
    void SetDebug(bool on) override { debug = on; }
    void Init(const std::string& key, const std::string& app, Receiver callbacks) override;
    void Start() override;
    void StartAdRevenue() override { ++revenueStarts; }
    std::string AttributionId() const override;
    void SetCustomerUserId(const std::string& uid) override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }

    /// Delivers a conversion callback as the SDK does; false before `Init`.
    bool Raise(const std::string& method, const std::string& argument) const;

    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };
    /// Call names ("init", "start", "id", "uid", "event") that throw, with their description.
    std::map<std::string, std::string> failing;
    std::string attributionId;
    bool debug = false;
    std::string devKey, appId;
    int inits = 0, starts = 0, revenueStarts = 0;
    std::string customerUserId;
    std::vector<Event> events;
    std::vector<AdRevenue> revenues;

private:
    void Check(const std::string& call) const;
    Receiver _callbacks;
};

/// The analytics SDK: records its settings and events.
class AnalyticsSdkStandIn : public IAnalyticsSdk {
public:
    void SetCollectionEnabled(bool on) override { collection = on; }
    void SetSessionTimeoutMinutes(int minutes) override { sessionTimeoutMinutes = minutes; }
    void SetUserId(const std::string& uid) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void ResetAnalyticsData() override { ++resets; }

    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    /// Call names ("uid", "event") that throw, with their description.
    std::map<std::string, std::string> failing;
    std::optional<bool> collection;
    int sessionTimeoutMinutes = 0;
    std::string userId;
    int resets = 0;
    std::vector<Event> events;
};

/// The advertising-id client: an id or a failure, at once, after some frames, or never.
class AdvertisingIdStandIn : public IAdvertisingIdClient {
public:
    foundation::Promise<std::string> GetId() override;

    std::string id;
    /// Non-empty: the request fails with this description.
    std::string failure;
    int frames = 0;
    bool never = false;
    int requests = 0;

private:
    std::vector<foundation::Disposable> _waits;
};

/// The SDKs of the analytics hub; any may be absent.
struct AnalyticsStandIns {
    std::shared_ptr<AttributionSdkStandIn> attribution = std::make_shared<AttributionSdkStandIn>();
    std::shared_ptr<AnalyticsSdkStandIn> analytics = std::make_shared<AnalyticsSdkStandIn>();
    std::shared_ptr<AdvertisingIdStandIn> advertisingId = std::make_shared<AdvertisingIdStandIn>();
};

/// Reads the "analytics" section of an SDK script: {"attribution_id", "advertising_id",
/// "advertising_id_error", "advertising_id_frames", "advertising_id_never", "failing":
/// {call: description}}; false with the key path when it does not fit.
bool ReadAnalyticsSection(const foundation::fields::Json& section, AnalyticsStandIns& out, std::string& error);

} // namespace sdk::analytics
