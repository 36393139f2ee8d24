#pragma once

#include <string>

#include "foundation/promise/Promise.h"
#include "game/store/IStorePurchases.h"

namespace game {

/// The mobile platform services (`PlatformMobile`, `Game.Mobile`; made once, kept across
/// reloads), as far as the application core calls them. The purchases, analytics and
/// notifications subsystem implements it. Main thread only.
class IPlatformMobile {
public:
    virtual ~IPlatformMobile() = default;
    /// First call: notifications, sharing, install referrer; later calls resend the push token.
    virtual void Init() = 0;
    virtual void AnalyticsInit() = 0;
    /// Opens the store page of `packageName`, or of this application when empty.
    virtual void GoToStore(const std::string& packageName) = 0;
    /// Null when the build has no store.
    virtual IStorePurchases* Purchases() = 0;
    /// `MobileNotifications.ClearNotifications`.
    virtual void ClearNotifications() = 0;
    /// The runtime permission is granted.
    virtual bool HasPermission(const std::string& permission) const = 0;
    /// Asks the user for the permission; the answer is not reported.
    virtual void RequestPermission(const std::string& permission) = 0;
    /// `MobileAnalytics.GetAdvertisingId`: the device's advertising id, may be empty. Never rejects.
    virtual foundation::Promise<std::string> GetAdvertisingId() = 0;
    /// `MobileAnalytics.SetUserId`: the player's uid for the analytics partners.
    virtual void SetUserId(const std::string& uid) = 0;
    /// `MobileInstallRef.UpdateRef`: stores a new install referrer.
    virtual void UpdateInstallRef(const std::string& newRef) = 0;
    /// The installed application's identifier.
    virtual std::string GetPackageName() const { return {}; }
    /// The store web page of `packageName`, or of this application when empty.
    virtual std::string ShareUrl(const std::string& packageName) const { return packageName; }
};

/// No store, analytics or notifications; permissions are never granted and asking is only logged.
class PlatformMobileHeadless : public IPlatformMobile {
public:
    void Init() override;
    void AnalyticsInit() override;
    void GoToStore(const std::string& packageName) override;
    IStorePurchases* Purchases() override { return nullptr; }
    void ClearNotifications() override;
    bool HasPermission(const std::string&) const override { return false; }
    void RequestPermission(const std::string& permission) override;
    /// No analytics: no advertising id.
    foundation::Promise<std::string> GetAdvertisingId() override { return foundation::Promise<std::string>::Resolved(""); }
    void SetUserId(const std::string&) override {}
    void UpdateInstallRef(const std::string&) override {}

protected:
    bool _inited = false;
};

} // namespace game
