#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ads/IAdvertisingController.h"

namespace game {

class UserAdPoint;

/// The one entry through which the game shows adverts (`Game.AdvertisingController`):
/// owns the partners by name, turns an ad point into the right format call on the
/// partner the player's model chooses, and hands the outcome back as `AdOptions` or a
/// failure. It grants nothing itself. Survives reloads; only its partners are destroyed.
/// Main thread only.
class AdvertisingController : public IAdvertisingController {
public:
    static constexpr const char* TAG = "[ShowAdPoint] ";
    static constexpr const char* ADMOB = "admob";
    static constexpr const char* IRON_SOURCE = "iron_source";

    /// Names the mobile ads partner for the player's partner records.
    AdvertisingController();
    ~AdvertisingController() override;

    void DestroyPartners() override;
    void UpdateSegment(const IronSourceServerSegment& segment) override;
    AdPointState GetAdPointState(UserAdType point) const override;
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onComplete,
                     std::function<void()> onFail) override;
    const PartnerMap& Partners() const override { return _partners; }
    void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& data) override;
    void GetStandardReward(UserAdType, std::function<void()>, bool, const AdvertParams*) override {}
    bool IsRewardAvailable(UserAdType point) const override;

    bool IsAdShowing() const override;
    void SetViewTime() override;
    std::int64_t StartAdvTime() const override { return _startAdvTime; }
    void ShowAdvertising(UserAdType point, std::function<void(const AdOptions&)> onComplete,
                         std::function<void()> onClosed) override;
    void ShowAdvertising(const UserPartnersPoint* partnerPoint, std::function<void(const AdOptions&)> onComplete,
                         std::function<void()> onClosed) override;
    foundation::Promise<AdOptions> ShowAdPromise(UserAdType point) override;
    foundation::Promise<AdOptions> ShowAdPromise(const UserPartnersPoint* partnerPoint) override;
    bool IsAdvertAvailable(UserAdType point) const override;
    bool IsRewardedInterstitialLoaded(UserAdType point) const override;
    bool IsBankPackAdvAvailable(UserAdType point) const override;
    AdmobAdvertising* GetAdMob() const override;
    void DropText() override;

    /// Makes the mobile ads partner; none while one is alive (not adopted by the map).
    std::shared_ptr<AbstractMobileAdvertising> AddAdmob();
    /// Makes the mediation partner.
    std::shared_ptr<AbstractMobileAdvertising> AddIronSource();
    /// Registers a partner that the server settings do not create (social, test).
    void RegisterPartner(const std::string& name, std::shared_ptr<AbstractMobileAdvertising> partner);

private:
    static UserAdPoint* GetPoint(UserAdType point);
    /// False when the partner refused to start the view.
    bool ShowReward(const UserPartnersPoint* entry, UserAdType point, std::function<void(const AdOptions&)> onComplete,
                    std::function<void()> onClosed);

    PartnerMap _partners;
    std::int64_t _startAdvTime = 0;
};

} // namespace game
