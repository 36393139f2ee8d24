#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "game/net/records/ServerAd.h"
#include "game/player/UserAdPoint.h"

namespace game {

/// The player's ad points by id, the partners' server settings, and the adverts the
/// server asks to show at once. Point 999 is the server's universal point: always
/// available. Main thread only.
class UserAds {
public:
    using PartnersSettings = std::map<std::string, std::map<std::string, std::string>>;

    /// Applies the profile's "adverts"; `byServer` also stores them in the device's copy.
    void Update(const std::map<std::int32_t, ServerAd>* data, bool byServer);
    /// Takes "adv_partners" and hands each partner its settings.
    void UpdateSettings(const PartnersSettings* data);

    /// Null when the player has no such point.
    UserAdPoint* GetUserAdPoint(std::int32_t point) const;

    // Through the current player's model; false without one.
    static bool IsAppOpenAdAvailable(std::int32_t point);
    static bool IsRewardAdAvailable(std::int32_t point, bool checkLoaded);
    static bool IsRewardedInterstitialAdAvailable(std::int32_t point, bool checkLoaded);
    static bool IsInterstitialAdAvailable(std::int32_t point);
    static bool IsAdAvailable() { return true; }
    static bool IsServerUniversalPoint(std::int32_t pointType) {
        return pointType == UserAdTypes::AD_UNIVERSAL_SERVER_POINT;
    }
    static std::int32_t CinemaLevel();

    /// Queues the advert; shown once the game has loaded.
    void OnServerAd(const UserServerAdvert* advert);
    /// Shows the queued adverts one after another; resolves when the queue is empty. A
    /// call while a pass runs joins that pass.
    foundation::Promise<void> CheckInterstitial();
    /// Resolves when the advert's flow has ended, shown or not.
    static foundation::Promise<void> Show(const UserServerAdvert& advert);

    const std::map<std::int32_t, std::unique_ptr<UserAdPoint>>& All() const { return _all; }
    std::int32_t AdvertisingLevel = 0;
    /// Null until a profile brought "adv_partners".
    std::optional<PartnersSettings> Settings;
    std::size_t QueueSize() const { return _serverAdQueue.size(); }

private:
    void ShowNext();

    std::map<std::int32_t, std::unique_ptr<UserAdPoint>> _all;
    std::deque<UserServerAdvert> _serverAdQueue;
    /// The running pass; empty while none runs.
    std::optional<foundation::Promise<void>> _pass;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Forwards the server's saved advert state into the device's copy of the profile.
class UserAdvertSavedData {
public:
    void Update(const ServerUserAdvertSavedData* data, bool byServer);
};

} // namespace game
