// The fakes' and the game fixture's bodies, compiled once for every test executable.
#include "support/game/GameFakes.h"

namespace game::test {

// Picks out log operations that carry a LogRequest; others pass through unrecorded here.
void ServiceProviderRecorder::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        auto* request = dynamic_cast<const LogRequest*>(log->RequestObject());
        if (request) {
            events.push_back(request->action);
            // A load-progress log lands in both lists: one whose data has the action "start" adds
            // "ldpr" to events and "start" to progress.
            if (request->action == "ldpr" && request->data) progress.push_back((*request->data)["action"].get<std::string>());
        }
    }
    // Must stay last, since log and request point into the operation that is moved away.
    MobileServiceProviderHeadless::MultiRequest(std::move(operation));
}

ServiceProviderRecorder::Answer ServiceProviderRecorder::RequestAny(std::shared_ptr<AbstractOperation> operation,
                                                                    bool needLock) {
    // Recorded before the hook is asked, so operations that the test answers itself are listed
    // too.
    requests.push_back(operation->ToString());
    calls->push_back("request " + operation->ToString());
    if (onRequest) {
        // A value ends the call here and the headless provider does not see the operation; an
        // empty optional leaves the answer to it.
        if (std::optional<Answer> answer = onRequest(*operation)) return *answer;
    }
    return MobileServiceProviderHeadless::RequestAny(std::move(operation), needLock);
}

UserDataFake::UserDataFake(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}

void UserDataFake::Init() {
    // The base runs first, so the entry marks an Init that has finished. Free keeps the same
    // order.
    UserDataHeadless::Init();
    _log->push_back("user init");
}

void UserDataFake::OnLoad() { _log->push_back("user onload"); }

void UserDataFake::Free(bool force) {
    UserDataHeadless::Free(force);
    _log->push_back("user free");
}

foundation::Promise<void> MapLoaderFake::Load(const IUserMap* map, Progress onProgress) {
    // Counted before the failure check, so failed loads are included.
    ++loads;
    // The failure arrives as a rejected promise rather than an exception, and the progress
    // callback is dropped.
    if (fail) return foundation::Promise<void>::Rejected(std::runtime_error("map failed"));
    return MapLoaderHeadless::Load(map, std::move(onProgress));
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenInfoWindow(const InfoWindowDef& def) {
    infos.push_back(def);
    // Hands out the same member promise for repeated calls, so the caller waits until the test
    // settles it.
    return infoClosed;
}

void WindowsControllerFake::OpenForcedUpdateWindow() { ++forcedUpdates; }

void WindowsControllerFake::OpenTestWindow() { ++testWindows; }

foundation::Promise<bool> WindowsControllerFake::CloseAllScreensPromise(const std::string& tag, bool force) {
    // The list is optional here and is checked before use; the closing itself is left to the
    // headless base.
    if (calls) calls->push_back("close all " + tag);
    return WindowsControllerHeadless::CloseAllScreensPromise(tag, force);
}

foundation::Promise<void> WindowsControllerFake::GDPRCheck() {
    // The hook runs before the promise exists, so its effects are in place when the caller
    // continues.
    if (onGdpr) onGdpr();
    return foundation::Promise<void>::Resolved();
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenNoAdsWindow(UserOfferNoAds&) {
    ++noAdsWindows;
    return noAdsClosed;
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenChooseOfferWindow(UserOfferChoose&) {
    ++chooseWindows;
    // Gives the caller no promise to wait on; the counter alone shows that the window was asked
    // for.
    return std::nullopt;
}

bool WindowsControllerFake::CloseOpenWindow(const std::string& className) {
    closedWindows.push_back(className);
    // Reports success for whatever name it is given, without looking for a window.
    return true;
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenKillOfferWindow(UserBankPackItem& pack) {
    // Keeps the address and not a copy, so the pack must still exist when the test reads the list.
    killOffers.push_back(&pack);
    return std::nullopt;
}

HudFake::HudFake(game::Locker* locker, std::shared_ptr<std::vector<std::string>> calls)
    : HudControllerHeadless(locker), _calls(std::move(calls)) {}

void HudFake::Free() {
    HudControllerHeadless::Free();
    _calls->push_back("hud free");
}

void HudFake::DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) {
    // Counts the request, whatever the items are, before the base handles it.
    ++flights;
    HudControllerHeadless::DropItemsFromScreenCenter(items, needUp, moneyPiles);
}

SocialFake::SocialFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}

void SocialFake::Free() { _calls->push_back("social free"); }

AdvertisingFake::AdvertisingFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}

void AdvertisingFake::DestroyPartners() { _calls->push_back("ads destroy"); }

AdPointState AdvertisingFake::GetAdPointState(UserAdType point) const {
    auto it = adPoints.find(point);
    // A point that the test has not set gets a default state, and the lookup adds no entry.
    return it == adPoints.end() ? AdPointState{} : it->second;
}

void AdvertisingFake::ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                                  std::function<void()> onFail) {
    shownAdPoints.push_back(point);
    // The order decides the outcome: hold wins over failAds, so with both set the advert stays
    // pending and onFail is dropped. With neither set, it completes at once.
    if (hold) {
        hold(std::move(onDone));
    } else if (failAds) {
        if (onFail) onFail();
    } else if (onDone) {
        AdOptions options;
        // Only the point id is filled in; the other options keep their defaults.
        options.Adp_id = point;
        onDone(options);
    }
}

void PlatformMobileFake::AnalyticsInit() {
    if (onAnalytics) onAnalytics();
}

void PlatformMobileFake::ClearNotifications() {
    if (calls) calls->push_back("notifications cleared");
}
} // namespace game::test
