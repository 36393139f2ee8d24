#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/net/BaseApiRequest.h"

namespace game {

struct IronSourceServerSegment;

/// An advert placement of the player (its point id).
using UserAdType = std::int32_t;


/// The parameters a partner reports with a finished advert.
using AdvertParams = std::map<std::string, foundation::fields::Json>;

/// One advertising partner (an advert network): what it can show and what it has loaded.
/// Its callbacks arrive on the main thread.
class AbstractMobileAdvertising {
public:
    using OnComplete = std::function<void(const AdvertParams&)>;

    virtual ~AbstractMobileAdvertising() = default;
    virtual bool Inited() const = 0;
    virtual bool IsAppOpenPossible() const = 0;
    virtual bool IsRewardPossible() const = 0;
    virtual bool IsRewardedInterstitialPossible() const = 0;
    virtual bool IsBannerPossible() const = 0;
    virtual bool IsNativeBannerPosible() const = 0;
    /// Seconds a point stays disabled after the player turned its advert down.
    virtual std::int32_t LoadingDislineTimeout() const = 0;
    virtual void ShowInterstitial(UserAdType adPoint, OnComplete onComplete, std::function<void()> onFail) = 0;
    virtual void ShowOfferwallAd(OnComplete onComplete, std::function<void()> onClose) = 0;
    virtual void ShowRewardAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose) = 0;

    foundation::ReactiveProperty<bool> IsRewardLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsRewardedInterstitialLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsInterstitialLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsOfferwallLoadedReactive{false};
    /// Interstitials shown this session, over all partners.
    static inline foundation::ReactiveProperty<std::int32_t> InterstitialsCount{0};
};

/// The player's ad point of a placement as far as a rewarded-advert button follows it.
struct AdPointState {
    bool Exists = false;
    bool IsAvailableReward = false;
    bool IsLoadedReward = false;
};

/// The advertising controller (`Game.AdvertisingController`, made once by `Init`), as far
/// as the application core calls it. The advertising subsystem implements it.
class IAdvertisingController {
public:
    virtual ~IAdvertisingController() = default;
    /// Destroys every advertising partner at once and forgets them.
    virtual void DestroyPartners() = 0;
    /// `MediationAdvertising.UpdateSegment`: hands the server's player segment to the
    /// mediation network.
    virtual void UpdateSegment(const IronSourceServerSegment& segment) = 0;
    /// The player's ad point of `point` (`UserAds.GetUserAdPoint`).
    virtual AdPointState GetAdPointState(UserAdType point) const = 0;
    /// Shows the point's rewarded advert: `onDone` after a finished one, else `onFail`.
    virtual void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                             std::function<void()> onFail) = 0;

    using PartnerMap = std::map<std::string, std::shared_ptr<AbstractMobileAdvertising>>;
    /// The partners by name.
    virtual const PartnerMap& Partners() const = 0;
    /// Gets the partner of that name (made for the supported names) and hands it its settings.
    virtual void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& data) = 0;
    /// The standard reward after a finished advert; nothing in this build.
    virtual void GetStandardReward(UserAdType pointType, std::function<void()> callback, bool isReward,
                                   const AdvertParams* extraData) = 0;
    /// A rewarded advert for the placement is loaded and can be shown.
    virtual bool IsRewardAvailable(UserAdType point) const = 0;
};

/// The advertising consent controller (`Game.ConsentController`).
class IConsentController {
public:
    virtual ~IConsentController() = default;
    /// Asks for the user's consent (showing its form when required) and resolves when done.
    virtual foundation::Promise<void> GatherConsent() = 0;
};

/// No partners: no ad point exists and every advert fails.
class AdvertisingControllerHeadless : public IAdvertisingController {
public:
    void DestroyPartners() override {}
    void UpdateSegment(const IronSourceServerSegment&) override {}
    AdPointState GetAdPointState(UserAdType) const override { return {}; }
    void ShowAdPoint(UserAdType, std::function<void(const AdOptions&)>, std::function<void()> onFail) override {
        if (onFail) onFail();
    }
    const PartnerMap& Partners() const override { return _partners; }
    void UpdatePartner(const std::string&, const std::map<std::string, std::string>&) override {}
    void GetStandardReward(UserAdType, std::function<void()>, bool, const AdvertParams*) override {}
    bool IsRewardAvailable(UserAdType) const override { return false; }

protected:
    PartnerMap _partners;
};

/// The HUD's advert offer icon: the offer it shows now and its click.
class AdOfferIcon {
public:
    virtual ~AdOfferIcon() = default;
    /// The item of the advert offer shown now; none while there is no offer.
    foundation::ReactiveProperty<std::optional<std::int32_t>> CurrentOffer{std::nullopt};
    /// Opens the item offer window for the current item; `byChest` when a map object asked.
    virtual void OnClick(bool byChest) { (void)byChest; }
};

/// Nothing to ask: resolves at once.
class ConsentControllerHeadless : public IConsentController {
public:
    foundation::Promise<void> GatherConsent() override { return foundation::Promise<void>::Resolved(); }
};

} // namespace game
