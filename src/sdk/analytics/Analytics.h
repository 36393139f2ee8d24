#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/promise/Promise.h"

namespace sdk::analytics {

/// What the attribution SDK, the analytics SDK and the advertising-id client offer the
/// game. Calls are made on the main thread; an SDK call may throw.

/// The mediation kinds the attribution SDK's ad-revenue module knows.
enum class MediationNetwork { Custom = 0, IronSource = 1, GoogleAdMob = 2 };

struct AdRevenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    double revenue = 0;
    std::string currency;
    std::map<std::string, std::string> parameters;
};

/// The attribution SDK. Its conversion callbacks reach the receiver given at `Init` by
/// method name with one text argument, on the main thread.
class IAttributionSdk {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& argument)>;
    virtual ~IAttributionSdk() = default;
    virtual void SetDebug(bool on) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId, Receiver callbacks) = 0;
    virtual void Start() = 0;
    virtual void StartAdRevenue() = 0;
    /// Empty until the SDK knows the install.
    virtual std::string AttributionId() const = 0;
    virtual void SetCustomerUserId(const std::string& uid) = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
};

/// One event parameter of the analytics SDK: text or number.
using AnalyticsParameter = std::pair<std::string, std::variant<std::string, double>>;

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void SetCollectionEnabled(bool on) = 0;
    virtual void SetSessionTimeoutMinutes(int minutes) = 0;
    virtual void SetUserId(const std::string& uid) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void ResetAnalyticsData() = 0;
};

/// The device's advertising id; rejected when the platform cannot give one.
class IAdvertisingIdClient {
public:
    virtual ~IAdvertisingIdClient() = default;
    virtual foundation::Promise<std::string> GetId() = 0;
};

} // namespace sdk::analytics
