/*
 * Fakes for the game's services that record what the game asks of them and let a test steer some
 * of the results. They derive from headless implementations and override selected methods, several
 * of which still hand the call on to the base. Fakes given the same list of strings write to it in
 * call order, so a test can check the order of events across services. Public switches and hooks
 * have to be set before the call they should affect.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/hud/IHudController.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IUserData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/ui/IWindowsController.h"
#include "game/world/IMapLoader.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/logs/LogOperation.h"
#include "support/game/GameFixture.h"

namespace game::test {

/// A provider that answers like the headless one and records what the game sent: the
/// load-progress actions, every server-log event and every operation type in order. A
/// test may answer an operation itself through `onRequest`.
class ServiceProviderRecorder : public MobileServiceProviderHeadless {
public:
    using Answer = foundation::Promise<ResponsePtr>;

    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    Answer RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    // Notes the call and does not pass it to the headless base.
    void FlushLocalSave() override { calls->push_back("flush"); }
    void LocalLateUpdate() override { ++lateUpdates; }
    QueryManager* GetQueryManager() override { return queryManager; }

    // Must not be null, because RequestAny and FlushLocalSave write to it unchecked. The default
    // list lets the provider work alone; a fixture can swap in a shared one.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> progress;  // the "ldpr" actions
    std::vector<std::string> events;    // every server-log event
    // Filled by RequestAny with the ToString text of each operation.
    std::vector<std::string> requests;
    int lateUpdates = 0;
    std::function<std::optional<Answer>(AbstractOperation&)> onRequest;
    QueryManager* queryManager = nullptr;  // not owned; none by default
};

// User data with a fixed id and switches that a test sets. Its init, load and free calls are noted
// in the shared log.
class UserDataFake : public UserDataHeadless {
public:
    explicit UserDataFake(std::shared_ptr<std::vector<std::string>> log);
    std::string Uid() const override { return "u1"; }
    bool IsTester() const override { return tester; }
    void Init() override;
    void OnLoad() override;
    bool HasSettings() const override { return music.has_value(); }
    // Music and sound read the same switch, so they cannot differ. With music set to false,
    // HasSettings is true and both are off; with it empty, both are off and there are no settings.
    bool IsMusic() const override { return music.value_or(false); }
    bool IsSound() const override { return music.value_or(false); }
    void Free(bool force) override;
    bool tester = false;
    /// The music and sound switches; no settings while empty.
    std::optional<bool> music;

private:
    // Written to without a check, so the constructor needs a real list.
    std::shared_ptr<std::vector<std::string>> _log;
};

// Counts map loads and can reject them on demand; otherwise the headless loader does the work.
class MapLoaderFake : public MapLoaderHeadless {
public:
    using MapLoaderHeadless::MapLoaderHeadless;
    foundation::Promise<void> Load(const IUserMap* map, Progress onProgress) override;
    bool fail = false;
    int loads = 0;
};

// Records requests for windows instead of opening them. Some requests return a promise that the
// test settles, which lets it hold the game at an open window.
class WindowsControllerFake : public WindowsControllerHeadless {
public:
    using WindowsControllerHeadless::WindowsControllerHeadless;
    std::optional<foundation::Promise<void>> OpenInfoWindow(const InfoWindowDef& def) override;
    void OpenForcedUpdateWindow() override;
    void OpenTestWindow() override;
    foundation::Promise<bool> CloseAllScreensPromise(const std::string& tag, bool force) override;
    foundation::Promise<void> GDPRCheck() override;
    std::optional<foundation::Promise<void>> OpenNoAdsWindow(UserOfferNoAds&) override;
    std::optional<foundation::Promise<void>> OpenChooseOfferWindow(UserOfferChoose&) override;
    bool CloseOpenWindow(const std::string& className) override;
    std::optional<foundation::Promise<void>> OpenKillOfferWindow(UserBankPackItem& pack) override;
    // Pointers to the caller's packs, not owned, in the order asked.
    std::vector<const UserBankPackItem*> killOffers;
    int noAdsWindows = 0;
    int chooseWindows = 0;
    foundation::Promise<void> noAdsClosed;  // pending until the test closes it
    std::vector<std::string> closedWindows;
    // Copies of the definitions, readable after the caller's own are gone.
    std::vector<InfoWindowDef> infos;
    foundation::Promise<void> infoClosed;  // pending until the test closes it
    int forcedUpdates = 0;
    int testWindows = 0;
    std::function<void()> onGdpr;
    // Null by default, unlike the provider's list, so a fake made on its own records no closing.
    std::shared_ptr<std::vector<std::string>> calls;
};

/// Records the teardown calls of the HUD, the social network and the advertising.
class HudFake : public HudControllerHeadless {
public:
    HudFake(game::Locker* locker, std::shared_ptr<std::vector<std::string>> calls);
    void Free() override;
    void DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) override;
    // Item drops asked for, counted whether or not the base shows anything.
    int flights = 0;

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

// Overrides the teardown alone, leaving the rest to the headless network.
class SocialFake : public SocialNetworkHeadless {
public:
    explicit SocialFake(std::shared_ptr<std::vector<std::string>> calls);
    void Free() override;

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

// Advertising whose adverts complete, fail or wait as the test chooses. It remembers the points
// asked for, and destroying the partners leaves an entry in the shared list.
class AdvertisingFake : public AdvertisingControllerHeadless {
public:
    explicit AdvertisingFake(std::shared_ptr<std::vector<std::string>> calls);
    void DestroyPartners() override;
    AdPointState GetAdPointState(UserAdType point) const override;
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                     std::function<void()> onFail) override;
    std::map<UserAdType, AdPointState> adPoints;
    // Includes adverts that failed or are being held, as the point is added before the outcome is
    // chosen.
    std::vector<UserAdType> shownAdPoints;
    // Has an effect only while hold is empty.
    bool failAds = false;
    /// When set, takes the completion instead of finishing the advert at once.
    std::function<void(std::function<void(const AdOptions&)>)> hold;

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

// Passes the start of analytics to a hook and notes the clearing of notifications. Both overrides
// do nothing until the matching field is set.
class PlatformMobileFake : public PlatformMobileHeadless {
public:
    void AnalyticsInit() override;
    void ClearNotifications() override;
    std::function<void()> onAnalytics;
    std::shared_ptr<std::vector<std::string>> calls;
};
} // namespace game::test
