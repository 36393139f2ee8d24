#pragma once

#include <string>

#include "foundation/reactive/Disposable.h"
#include "game/ads/AdTypes.h"
#include "game/player/UserOffer.h"

namespace game {

/// The no-ads offer ("noads"): sells the removal of interstitials and decides whether an
/// interstitial may be shown at all. Main thread only.
class UserOfferNoAds : public UserOffer {
public:
    static constexpr const char* TYPE = "noads";
    /// `UserAdType` of the interstitial point.
    static constexpr UserAdType AD_INTERSTITIAL = 12;
    /// The lock held for one frame after an advert ended.
    static constexpr const char* LOCK = "noads";

    /// Shared by all offers for the process run: the first interstitial chance was taken.
    static inline bool WasInterstitialShown = false;

    explicit UserOfferNoAds(std::int32_t id) : UserOffer(id) {}
    ~UserOfferNoAds() override;

    UserAdType AdPoint = AD_INTERSTITIAL;
    /// The bank item sold; null until a record names one the bank knows.
    const UserBankItem* BankPosition = nullptr;

    OffersPanelType MainPanelType() const override { return OffersPanelType::NotShow; }
    bool NeedShowWindowOnAdd() const override { return false; }
    bool NeedShowBankItemInBank() const override { return IsAvailable(); }
    const UserBankItem* BankItemToShow() const override { return BankPosition; }
    void Update(const Json& record) override;
    void ShowMainWindow(const Json* addLogParams) override;
    void OnCreate() override;
    void OnRemove() override;
    void BuyBankItem() override;
    using UserOffer::BuyBankItem;

    /// The interstitial chance: after the gates, the first one of a run opens the no-ads
    /// window (settling when it closes), later ones show the advert.
    foundation::Promise<void> ShowAdWithWindow();
    /// Settles once the advert flow ended, on every path.
    foundation::Promise<void> ShowAd();
    bool IsInterstitialAvailableByTime() const;
    bool IsInterstitialAvailableByBuyWeight() const;
    bool IsInterstitialAvailableByLevel() const;

private:
    /// The first failing gate's debug log; true when all pass.
    bool PassGates() const;
    void OnBuySuccess(const UserBankItem* bankItem);

    foundation::Disposable _buySubscription;
};

} // namespace game
