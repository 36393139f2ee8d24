/*
 * Wires up the phone services. The constructor makes purchases, messaging start-up and analytics
 * over the services it is given; the first Init adds reminders, sharing and the install referrer,
 * and until then ClearNotifications and UpdateInstallRef do nothing. GameFirebase starts the
 * messaging SDK once and takes its turn among the native start-ups through the game's
 * LoadNativeLibrariesPromise. Several parts hold raw pointers or references to others, so the
 * order of making and resetting them matters.
 */
#include "game/store/mobile/PlatformMobile.h"

#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "sdk/analytics/AnalyticsStandIn.h"
#include "game/platform/adapters/MobileShare.h"
#include "game/store/mobile/MobileInstallRef.h"
#include "game/store/mobile/MobileNotifications.h"

namespace game {

foundation::Promise<void> GameFirebase::Init() {
    // Later callers share the first promise, even a rejected one, so a second call starts no new
    // check.
    if (_initPromise) return *_initPromise;
    foundation::Promise<void> init;
    _initPromise = init;
    foundation::Promise<void> released;
    auto check = [this, init, released]() mutable {
        _service.CheckAndFixDependencies([this, init, released](sdk::messaging::DependencyStatus status) mutable {
            if (status == sdk::messaging::DependencyStatus::Available) {
                _isInitialized = true;
                init.TryResolve();
            } else {
                const std::string name = sdk::messaging::NameOf(status);
                GameLogger::error("[GameFirebase] Could not resolve all Firebase dependencies: " + name);
                init.TryReject(std::make_exception_ptr(std::runtime_error("Could not resolve all Firebase dependencies: " + name)));
            }
            // The next native start-up goes on either way.
            released.TryResolve();
        });
    };
    if (Game* game = Game::Instance()) {
        // The check runs whether the start-up before it succeeded or failed. The handlers must be
        // attached to the old promise before it is replaced: the other way round, the check would
        // wait for `released`, which only the check itself resolves.
        game->LoadNativeLibrariesPromise.Then(check).Catch([check](const std::exception_ptr&) mutable { check(); });
        game->LoadNativeLibrariesPromise = released;
    } else {
        check();
    }
    return init;
}

PlatformMobile::PlatformMobile(std::unique_ptr<sdk::store::IStoreService> store,
                               std::unique_ptr<sdk::messaging::IMessagingService> messaging, std::string packageName)
    : _store(std::move(store)), _messaging(std::move(messaging)), _packageName(std::move(packageName)) {
    if (_store) _purchases = std::make_unique<StorePurchases>(*_store);
    if (_messaging) _firebase = std::make_unique<GameFirebase>(*_messaging);
    // Comes after `_firebase` is made, because the hub takes its raw pointer (null without a
    // messaging service).
    SetAnalytics({});
}

void PlatformMobile::SetAnalytics(MobileAnalytics::Sdks sdks) {
    sdk::analytics::AnalyticsStandIns headless;
    // Each missing SDK is filled in by itself: given just `analytics`, the hub keeps that one and
    // gets headless ones for the other two.
    if (!sdks.attribution) sdks.attribution = headless.attribution;
    if (!sdks.analytics) sdks.analytics = headless.analytics;
    if (!sdks.advertisingId) sdks.advertisingId = headless.advertisingId;
    _analytics = std::make_unique<MobileAnalytics>(std::move(sdks), _firebase.get());
}

PlatformMobile::~PlatformMobile() {
    // The reminders speak to the notification service and the messaging SDK, the share
    // facade to its sheet: they go first.
    _notifications.reset();
    _share.reset();
}

void PlatformMobile::Init() {
    if (_inited) {
        // A repeated Init makes nothing anew, so pointers handed out after the first one stay
        // valid.
        if (_notifications) _notifications->ResendFirebaseToken();
        return;
    }
    GameLogger::debug("PlatformMobile inited");
    _inited = true;
    if (!_localNotifications) _localNotifications = std::make_unique<sdk::notifications::LocalNotificationsStandIn>();
    _notifications = std::make_unique<MobileNotifications>(_localNotifications.get(), _messaging.get(), _firebase.get());
    _notifications->Init();
    _shareSheet = std::make_unique<sdk::share::ShareSheetStandIn>();
    _share = std::make_unique<MobileAndroidShare>(*_shareSheet);
    _share->Init();
    _installRef = std::make_unique<MobileAndroidInstallRef>();
    _installRef->Init();
}

// The reminders made by the first Init keep a raw pointer to this service, so it must be in place
// by then and not be replaced while they live.
void PlatformMobile::SetLocalNotifications(std::unique_ptr<sdk::notifications::ILocalNotifications> service) {
    _localNotifications = std::move(service);
}

void PlatformMobile::ClearNotifications() {
    if (_notifications) _notifications->ClearNotifications();
}

void PlatformMobile::UpdateInstallRef(const std::string& newRef) {
    if (_installRef) _installRef->UpdateRef(newRef);
}

void PlatformMobile::AnalyticsInit() {
    GameLogger::debug("Analytics init");
    _analytics->Init();
}

void PlatformMobile::GoToStore(const std::string& packageName) {
    GameLogger::info("[PlatformMobile] open market://details?id=" + (packageName.empty() ? _packageName : packageName));
}

// An empty name falls back to the package name given to the constructor.
std::string PlatformMobile::ShareUrl(const std::string& packageName) const {
    return StoreWebPage + (packageName.empty() ? _packageName : packageName);
}

} // namespace game
