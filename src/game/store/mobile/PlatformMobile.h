#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/StorePurchases.h"
#include "game/store/mobile/MobileAnalytics.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/share/ShareSheet.h"
#include "sdk/store/StoreService.h"

namespace game {

class MobileInstallRef;
class MobileNotifications;
class MobileShare;

/// Starts the messaging and analytics SDK once per process, after the native SDK started
/// before it. Main thread only.
class GameFirebase {
public:
    /// `service` must outlive the start-up.
    explicit GameFirebase(sdk::messaging::IMessagingService& service) : _service(service) {}
    /// The one start-up promise: rejected when the SDK's dependencies are not available.
    foundation::Promise<void> Init();
    bool IsInitialized() const { return _isInitialized; }

private:
    sdk::messaging::IMessagingService& _service;
    std::optional<foundation::Promise<void>> _initPromise;
    bool _isInitialized = false;
};

/// The phone-platform services (`Game.Mobile`), made once per process: the store purchases
/// over the store's purchase service, the messaging SDK's start-up. Analytics,
/// notifications, sharing and the install referrer are none in this build.
class PlatformMobile : public IPlatformMobile {
public:
    /// `store`: the purchase service the purchases speak to; `messaging`: the messaging SDK
    /// (null: none).
    PlatformMobile(std::unique_ptr<sdk::store::IStoreService> store,
                   std::unique_ptr<sdk::messaging::IMessagingService> messaging = nullptr,
                   std::string packageName = "game.client");
    ~PlatformMobile() override;

    void Init() override;
    void AnalyticsInit() override;
    void GoToStore(const std::string& packageName) override;
    IStorePurchases* Purchases() override { return _purchases.get(); }
    StorePurchases* Store() { return _purchases.get(); }
    sdk::store::IStoreService& StoreService() { return *_store; }
    GameFirebase* Firebase() { return _firebase.get(); }
    void ClearNotifications() override;
    bool HasPermission(const std::string&) const override { return false; }
    void RequestPermission(const std::string&) override {}
    foundation::Promise<std::string> GetAdvertisingId() override { return _analytics->GetAdvertisingId(); }
    void SetUserId(const std::string& uid) override { _analytics->SetUserId(uid); }
    /// The analytics hub; the container starts it with the headless SDKs.
    MobileAnalytics& Analytics() { return *_analytics; }
    /// Makes the hub anew over these SDKs (the partners chosen from the switches now).
    void SetAnalytics(MobileAnalytics::Sdks sdks);
    void UpdateInstallRef(const std::string& newRef) override;
    std::string GetPackageName() const override { return _packageName; }
    std::string ShareUrl(const std::string& packageName) const override;
    /// The store web page's address before the package name.
    std::string StoreWebPage = "https://play.google.com/store/apps/details?id=";

    bool Inited() const { return _inited; }
    /// The phone's local notification service the reminders use; before the first `Init`
    /// (without one, a stand-in is made there).
    void SetLocalNotifications(std::unique_ptr<sdk::notifications::ILocalNotifications> service);
    sdk::notifications::ILocalNotifications* LocalNotifications() const { return _localNotifications.get(); }
    MobileNotifications* Notifications() const { return _notifications.get(); }
    MobileInstallRef* InstallRef() const { return _installRef.get(); }
    /// The share facade over the system share sheet (a stand-in here); made by the first `Init`.
    MobileShare* Share() const { return _share.get(); }

private:
    std::unique_ptr<sdk::share::IShareSheet> _shareSheet;
    std::unique_ptr<MobileShare> _share;
    std::unique_ptr<sdk::notifications::ILocalNotifications> _localNotifications;
    std::unique_ptr<MobileNotifications> _notifications;
    std::unique_ptr<MobileInstallRef> _installRef;
    std::unique_ptr<sdk::store::IStoreService> _store;
    std::unique_ptr<sdk::messaging::IMessagingService> _messaging;
    std::unique_ptr<StorePurchases> _purchases;
    std::unique_ptr<GameFirebase> _firebase;
    std::unique_ptr<MobileAnalytics> _analytics;
    std::string _packageName;
    bool _inited = false;
};

} // namespace game
