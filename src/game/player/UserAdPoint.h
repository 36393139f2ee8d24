#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "game/ads/AdTypes.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ServerAd.h"

namespace game {

class AbstractMobileAdvertising;

/// The advert point ids the game uses; the server may send others.
namespace UserAdTypes {
inline constexpr UserAdType NONE = 0;
inline constexpr UserAdType AD_MONEY1 = 1;
inline constexpr UserAdType AD_MONEY2 = 2;
inline constexpr UserAdType AD_MONEY3 = 3;
inline constexpr UserAdType AD_SPECIAL1 = 4;
inline constexpr UserAdType AD_SPECIAL2 = 5;
inline constexpr UserAdType AD_SPECIAL3 = 6;
inline constexpr UserAdType AD_SPECIAL4 = 7;
inline constexpr UserAdType AD_SPECIAL5 = 8;
inline constexpr UserAdType AD_SPECIAL7 = 9;  // there is no sixth special point
inline constexpr UserAdType QUEST_REWARD_DOUBLE = 10;
inline constexpr UserAdType AD_BOOST_SPEEDUP = 11;
inline constexpr UserAdType AD_INTERSTITIAL = 12;
inline constexpr UserAdType AD_BANNER = 13;
inline constexpr UserAdType AD_BOOST_CATCH = 14;
inline constexpr UserAdType AD_BOOST_XP = 15;
inline constexpr UserAdType AD_BOOST_MONEY1 = 16;
inline constexpr UserAdType FACTORY_REWARD_DOUBLE = 17;
inline constexpr UserAdType DAILY_QUEST_DOUBLE = 18;
inline constexpr UserAdType UNIT_QUEST_DOUBLE = 19;
inline constexpr UserAdType AD_APP_OPEN = 20;
inline constexpr UserAdType AD_NATIVE_BANNER_UPGRADES = 101;
inline constexpr UserAdType AD_NATIVE_BANNER_UPGRADE_MARKET = 102;
inline constexpr UserAdType AD_NATIVE_BANNER_BOT_SHOP = 103;
inline constexpr UserAdType AD_NATIVE_BANNER_FACTORY_1 = 104;
inline constexpr UserAdType AD_NATIVE_BANNER_FACTORY_3 = 105;
inline constexpr UserAdType AD_NATIVE_BANNER_FACTORY_4 = 106;
inline constexpr UserAdType AD_NATIVE_BANNER_DAILY_QUESTS = 107;
inline constexpr UserAdType AD_NATIVE_BANNER_BANK = 108;
inline constexpr UserAdType AD_NATIVE_BANNER_SHIP_QUEST = 109;
inline constexpr UserAdType AD_NATIVE_BANNER_SHIP_CHILD_QUEST = 110;
inline constexpr UserAdType AD_UNIVERSAL_SERVER_POINT = 999;
} // namespace UserAdTypes

class UserAdPoint;

/// One partner entry of a point: which network may serve it and with what reward.
class UserPartnersPoint {
public:
    UserPartnersPoint(UserAdPoint* owner, const ServerAdPartner& data);

    std::int32_t ServerPoint = 0;
    std::string PartnerName;
    bool ServAvailable = false;
    UserAdPoint* Point = nullptr;
    /// Null when the reward has no items; empty when the entry has no reward.
    std::optional<std::vector<ItemCount>> RewardItems;
    std::string YouGotItemsTextKey;
    std::vector<std::string> YouGotItemsTextArgs;

    std::string YouGotItemsText() const;
    bool HasPartner() const;
    /// The registered partner; null when the controller has none of that name.
    AbstractMobileAdvertising* Partner() const;

    bool IsAppOpenPossible() const;
    bool IsRewardPossible() const;
    bool IsRewardAvailable() const;
    bool IsRewardedInterstitialPossible() const;
    bool IsRewardedInterstitialAvailable() const;
    bool IsInterstitialAvailable() const;
    bool IsOfferwallAvailable() const;
    bool IsBannerPossible() const;
    bool IsNativeBannerPosible() const;

private:
    /// The partner when the server allows this entry and the partner is ready.
    AbstractMobileAdvertising* Usable() const;
};

/// A partner of the player as the mobile-ads SDK knows it.
class UserAdPartner {
public:
    /// The name the mobile-ads partner registers under; the advertising subsystem sets it.
    static inline std::string MobileAdsPartnerName;

    std::string AdvertName;
    std::int32_t ServerPoint = 0;
    bool ServAvailable = false;

    bool IsPartnerSDKAvailable() const {
        return !MobileAdsPartnerName.empty() && AdvertName.find(MobileAdsPartnerName) != std::string::npos;
    }
    bool Available() const { return ServAvailable && IsPartnerSDKAvailable(); }
};

/// One place where an advert can be shown, as the server set it for the player.
class UserAdPoint {
public:
    /// Disabled this long when no partner says otherwise.
    static constexpr std::int32_t DEFAULT_DISLINE_SECONDS = 600;

    UserAdPoint(std::int32_t id, const ServerAd& data);
    virtual ~UserAdPoint() = default;
    UserAdPoint(const UserAdPoint&) = delete;
    UserAdPoint& operator=(const UserAdPoint&) = delete;

    /// Takes the record's time and partners when present; clears the dirty mark.
    virtual void Update(const ServerAd& data);
    virtual bool IsAvailableByTime() const { return GetTimeLeftToAvailable() == 0; }

    std::string AdvertType;
    std::int32_t Id = 0;
    std::int32_t TimeWhenAvailable = 0;
    /// In order of preference.
    std::vector<std::unique_ptr<UserPartnersPoint>> Partners;
    bool IsDirty = false;
    bool IsDislined = false;

    bool IsReward() const { return AdvertType == ServerAd::REWARD; }
    bool IsRewardedInterstitial() const { return AdvertType == ServerAd::REWARDED_INTERSTITIAL; }
    bool IsInterstitial() const { return AdvertType == ServerAd::INTERSTITIAL; }
    bool IsOfferwall() const { return AdvertType == ServerAd::OFFERWALL; }
    bool IsBanner() const { return AdvertType == ServerAd::BANNER; }
    bool IsAppOpen() const { return AdvertType == ServerAd::APP_OPEN; }
    bool IsNativeBanner() const { return AdvertType == ServerAd::NATIVE_BANNER; }

    UserPartnersPoint* GetAvailableAppOpenPartner() const;
    UserPartnersPoint* GetAvailableRewardPartner() const;
    UserPartnersPoint* GetLoadedRewardPartner() const;
    UserPartnersPoint* GetAvailableOfferwallPartner() const;
    UserPartnersPoint* GetAvailableInterstitialPartner() const;
    UserPartnersPoint* GetAvailableRewardedInterstitialPartner() const;
    UserPartnersPoint* GetLoadedRewardedInterstitialPartner() const;
    UserPartnersPoint* GetAvailableBannerPartner() const;
    UserPartnersPoint* GetAvailableNativeBannerPartner() const;

    bool IsAvailableAppOpen() const;
    bool IsAvailableReward() const;
    bool IsLoadedReward() const;
    bool IsAvailableRewardedInterstitial() const;
    bool IsLoadedRewardedInterstitial() const;
    bool IsAvailableInterstitial() const;
    bool IsAvailableBanner() const;
    bool IsAvailableNativeBanner() const;

    std::int64_t GetTimeLeftToAvailable() const;
    UserPartnersPoint* GetPartner(const std::string& name) const;
    void SetDirty() { IsDirty = true; }
    /// Disables a reward, interstitial or rewarded-interstitial point for a while.
    void DislinePoint();

private:
    using Test = bool (UserPartnersPoint::*)() const;
    UserPartnersPoint* FirstPartner(bool ofKind, Test test) const;
    void DislineFor(const UserPartnersPoint* partner);

    /// Ends the pending clearings with the point.
    foundation::Lifetime _lifetime;
};

} // namespace game
