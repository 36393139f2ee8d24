#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"
#include "game/net/BaseApiRequest.h"

namespace game {

struct IronSourceServerSegment;
class UserPartnersPoint;
class AdmobAdvertising;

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

    /// Some partner has a full-screen advert or its offerwall on screen.
    virtual bool IsAdShowing() const = 0;
    /// `StartAdvTime = GameTime.Now`; only the social-network partner calls it.
    virtual void SetViewTime() = 0;
    /// Game-clock seconds when the current view started; 0 until `SetViewTime`.
    virtual std::int64_t StartAdvTime() const = 0;
    /// The point's rewarded advert only: `onComplete` after the reward, `onClosed` after a
    /// view without one. Nothing to show: the floating "no_reward_text", no callback.
    virtual void ShowAdvertising(UserAdType point, std::function<void(const AdOptions&)> onComplete,
                                 std::function<void()> onClosed) = 0;
    /// The same for one partner entry of a point (null: nothing to show).
    virtual void ShowAdvertising(const UserPartnersPoint* partnerPoint, std::function<void(const AdOptions&)> onComplete,
                                 std::function<void()> onClosed) = 0;
    /// Resolved with the options of a rewarded view; rejected one frame after a view
    /// without reward or one that could not start.
    virtual foundation::Promise<AdOptions> ShowAdPromise(UserAdType point) = 0;
    virtual foundation::Promise<AdOptions> ShowAdPromise(const UserPartnersPoint* partnerPoint) = 0;
    virtual bool IsAdvertAvailable(UserAdType point) const = 0;
    virtual bool IsRewardedInterstitialLoaded(UserAdType point) const = 0;
    virtual bool IsBankPackAdvAvailable(UserAdType point) const = 0;
    /// The partner registered as "admob" when it is the mobile ads partner; else null.
    virtual AdmobAdvertising* GetAdMob() const = 0;
    /// The floating "no_reward_text" over the HUD.
    virtual void DropText() = 0;
    /// The "attention" information window with "no_reward_text" and an "ok" button.
    static void OnEmptyVideo();
};

/// The advertising consent controller (`Game.ConsentController`).
class IConsentController {
public:
    virtual ~IConsentController() = default;
    /// Asks for the user's consent (showing its form when required) and resolves when done.
    virtual foundation::Promise<void> GatherConsent() = 0;
    /// Opens the consent service's privacy-options form; its outcome goes to the mediation network.
    virtual void ShowPrivacyOptionsForm() {}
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
    bool IsAdShowing() const override { return false; }
    void SetViewTime() override {}
    std::int64_t StartAdvTime() const override { return 0; }
    void ShowAdvertising(UserAdType, std::function<void(const AdOptions&)>, std::function<void()>) override {}
    void ShowAdvertising(const UserPartnersPoint*, std::function<void(const AdOptions&)>, std::function<void()>) override {}
    foundation::Promise<AdOptions> ShowAdPromise(UserAdType) override {
        return foundation::Promise<AdOptions>::Rejected(std::make_exception_ptr(std::runtime_error("no advert")));
    }
    foundation::Promise<AdOptions> ShowAdPromise(const UserPartnersPoint*) override {
        return foundation::Promise<AdOptions>::Rejected(std::make_exception_ptr(std::runtime_error("no advert")));
    }
    bool IsAdvertAvailable(UserAdType) const override { return false; }
    bool IsRewardedInterstitialLoaded(UserAdType) const override { return false; }
    bool IsBankPackAdvAvailable(UserAdType) const override { return false; }
    AdmobAdvertising* GetAdMob() const override { return nullptr; }
    void DropText() override {}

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
