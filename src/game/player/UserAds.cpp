/*
 * Keeps the player's advert points, answers whether a point can show an advert, and shows the
 * adverts the server pushes, one at a time. Profile records land in _all, and the static checks
 * read them through the current player's model. Pushed adverts wait in a queue until a pass runs:
 * CheckInterstitial starts it, ShowNext takes the head, Show plays it through the point's partner,
 * and the settled promise brings the next one. Records from the server are also sent to the
 * device's stored profile.
 */
#include "game/player/UserAds.h"

#include <utility>

#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/UserData.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

UserAds* CurrentAds() {
    UserData* user = UserData::Current();
    return user ? user->Ads() : nullptr;
}

/// Settles once, whatever the partner calls afterwards.
struct Once {
    // Copies of the functor share this promise's state, so it does not matter which callback's
    // copy is called first.
    foundation::Promise<void> promise;
    void operator()() const {
        foundation::Promise<void> p = promise;
        p.TryResolve();
    }
};

} // namespace

// Merges by id: points missing from data stay, and known points are updated in place, so pointers
// from GetUserAdPoint stay valid.
void UserAds::Update(const std::map<std::int32_t, ServerAd>* data, bool byServer) {
    if (!data) return;
    for (const auto& [id, record] : *data) {
        std::unique_ptr<UserAdPoint>& point = _all[id];
        if (!point) point = std::make_unique<UserAdPoint>(id, record);
        point->Update(record);
    }
    // Records that did not come from the server are not written back to the stored profile.
    if (byServer) {
        if (IServiceProvider* provider = Game::ServiceProvider())
            provider->RequestAny(std::make_shared<LocalSaveServerAdOperation>(*data), false)
                .Catch([](const std::exception_ptr&) {});
    }
    EventController::TriggerEvent(GameEvents::UserAdsUpdated{});
    GameLogger::debug("UserAds updated");
}

void UserAds::UpdateSettings(const PartnersSettings* data) {
    if (!data) return;
    Settings = *data;
    if (!Game::Instance()) return;
    for (const auto& [name, settings] : *data) Game::AdvertisingController().UpdatePartner(name, settings);
}

UserAdPoint* UserAds::GetUserAdPoint(std::int32_t point) const {
    auto it = _all.find(point);
    return it == _all.end() ? nullptr : it->second.get();
}

bool UserAds::IsAppOpenAdAvailable(std::int32_t point) {
    UserAds* ads = CurrentAds();
    if (!ads) return false;
    // The universal point 999 needs a current player but no entry in _all.
    if (IsServerUniversalPoint(point)) return true;
    UserAdPoint* p = ads->GetUserAdPoint(point);
    return p && p->IsAvailableAppOpen();
}

bool UserAds::IsRewardAdAvailable(std::int32_t point, bool checkLoaded) {
    UserAds* ads = CurrentAds();
    if (!ads) return false;
    if (IsServerUniversalPoint(point)) return true;
    UserAdPoint* p = ads->GetUserAdPoint(point);
    // checkLoaded asks for an advert already loaded; without it a network able to serve is enough.
    return p && (checkLoaded ? p->IsLoadedReward() : p->IsAvailableReward());
}

bool UserAds::IsRewardedInterstitialAdAvailable(std::int32_t point, bool checkLoaded) {
    UserAds* ads = CurrentAds();
    if (!ads) return false;
    if (IsServerUniversalPoint(point)) return true;
    UserAdPoint* p = ads->GetUserAdPoint(point);
    return p && (checkLoaded ? p->IsLoadedRewardedInterstitial() : p->IsAvailableRewardedInterstitial());
}

bool UserAds::IsInterstitialAdAvailable(std::int32_t point) {
    UserAds* ads = CurrentAds();
    if (!ads) return false;
    if (IsServerUniversalPoint(point)) return true;
    UserAdPoint* p = ads->GetUserAdPoint(point);
    return p && p->IsAvailableInterstitial();
}

std::int32_t UserAds::CinemaLevel() {
    UserAds* ads = CurrentAds();
    return ads && ads->AdvertisingLevel > 0 ? ads->AdvertisingLevel : 0;
}

void UserAds::OnServerAd(const UserServerAdvert* advert) {
    if (!advert) return;
    // Queued even before the game has loaded; the advert then waits for a later CheckInterstitial
    // call.
    _serverAdQueue.push_back(*advert);
    Game* game = Game::Instance();
    if (game && game->IsLoaded.Value()) CheckInterstitial();
}

foundation::Promise<void> UserAds::CheckInterstitial() {
    // One pass at a time: a second pass would put two adverts on screen together.
    if (_pass) return *_pass;
    _pass = foundation::Promise<void>();
    // Copied before ShowNext runs: with an empty queue ShowNext resets _pass at once, and it could
    // not be read afterwards.
    foundation::Promise<void> pass = *_pass;
    ShowNext();
    return pass;
}

void UserAds::ShowNext() {
    if (_serverAdQueue.empty()) {
        foundation::Promise<void> pass = *_pass;
        // Cleared before resolving, so a listener that calls CheckInterstitial again starts a new
        // pass instead of joining the finished one.
        _pass.reset();
        pass.TryResolve();
        return;
    }
    UserServerAdvert next = _serverAdQueue.front();
    _serverAdQueue.pop_front();
    // The weak pointer expires with this object, so a partner that answers after the player's
    // model is gone does not reach a dead this.
    std::weak_ptr<bool> alive = _alive;
    auto goOn = [this, alive] {
        if (alive.lock()) ShowNext();
    };
    // Failure moves on as well; one broken advert must not hold up the queue.
    Show(next).Then(goOn).Catch([goOn](const std::exception_ptr&) { goOn(); });
}

foundation::Promise<void> UserAds::Show(const UserServerAdvert& advert) {
    UserAds* ads = CurrentAds();
    UserAdPoint* point = ads ? ads->GetUserAdPoint(advert.Id) : nullptr;
    if (!point || !Game::Instance()) return foundation::Promise<void>::Resolved();
    const std::int32_t id = advert.Id;
    Once done{foundation::Promise<void>()};
    auto reward = [id](const AdvertParams* extra) {
        // The game is checked again here because the callback can come after it has been torn
        // down.
        if (Game::Instance()) Game::AdvertisingController().GetStandardReward(id, nullptr, false, extra);
    };
    if (point->IsInterstitial()) {
        UserPartnersPoint* entry = point->GetAvailableInterstitialPartner();
        AbstractMobileAdvertising* partner = entry ? entry->Partner() : nullptr;
        if (!partner || !partner->IsInterstitialLoadedReactive.Value()) return foundation::Promise<void>::Resolved();
        partner->ShowInterstitial(
            id,
            [done, reward](const AdvertParams&) {
                done();
                reward(nullptr);
            },
            [done, reward] {
                done();
                reward(nullptr);
            });
        return done.promise;
    }
    if (point->IsOfferwall()) {
        UserPartnersPoint* entry = point->GetAvailableOfferwallPartner();
        AbstractMobileAdvertising* partner = entry ? entry->Partner() : nullptr;
        if (!partner || !partner->IsOfferwallLoadedReactive.Value()) return foundation::Promise<void>::Resolved();
        partner->ShowOfferwallAd(
            [done, reward](const AdvertParams& extra) {
                // The reward is requested before the promise settles, since settling lets the next
                // advert start.
                reward(&extra);
                done();
            },
            done);
        return done.promise;
    }
    if (point->IsReward()) {
        UserPartnersPoint* entry = point->GetAvailableRewardPartner();
        AbstractMobileAdvertising* partner = entry ? entry->Partner() : nullptr;
        // The getter asks only whether a reward is possible, so the loaded flag is checked
        // separately.
        if (!partner || !partner->IsRewardLoadedReactive.Value()) return foundation::Promise<void>::Resolved();
        const bool started = partner->ShowRewardAd(
            id,
            [done, reward](const AdvertParams& params) {
                reward(&params);
                done();
            },
            done);
        // A refused view calls nothing back: the pass would wait for ever.
        if (!started) done();
        return done.promise;
    }
    // Banner, native banner and app-open points have no show of their own here and end at once.
    return foundation::Promise<void>::Resolved();
}

void UserAdvertSavedData::Update(const ServerUserAdvertSavedData* data, bool byServer) {
    // Nothing is kept in memory: server data goes to the device's copy, and other data is ignored.
    if (!data || !byServer) return;
    if (IServiceProvider* provider = Game::ServiceProvider())
        provider->RequestAny(std::make_shared<LocalSaveServerUserAdvertDataOperation>(*data), false)
            .Catch([](const std::exception_ptr&) {});
}

} // namespace game
