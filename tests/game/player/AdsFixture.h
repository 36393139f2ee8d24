#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/time/GameTime.h"
#include "support/ClockFake.h"

namespace game::test {

/// An advert network whose flags a test sets; the shows it was asked for wait until the
/// test calls their callbacks.
class PartnerFake : public AbstractMobileAdvertising {
public:
    struct Shown {
        std::string kind;
        UserAdType point = 0;
        OnComplete onComplete;
        std::function<void()> onOther;  // onFail or onClose
    };

    bool Inited() const override { return inited; }
    bool IsAppOpenPossible() const override { return possible; }
    bool IsRewardPossible() const override { return possible; }
    bool IsRewardedInterstitialPossible() const override { return possible; }
    bool IsBannerPossible() const override { return possible; }
    bool IsNativeBannerPosible() const override { return possible; }
    std::int32_t LoadingDislineTimeout() const override { return dislineSeconds; }
    void ShowInterstitial(UserAdType adPoint, OnComplete onComplete, std::function<void()> onFail) override;
    void ShowOfferwallAd(OnComplete onComplete, std::function<void()> onClose) override;
    bool ShowRewardAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose) override;
    std::string Name() const override { return "fake"; }
    void UpdateData(const std::map<std::string, std::string>&) override {}
    void StartShowInterstitial() override {}
    void StartShowReward() override {}
    void StartShowRewardedInterstitial() override {}
    void LoadAll(bool loaded);

    bool inited = true;
    bool possible = true;
    bool startsReward = true;  // false: the partner refuses the rewarded view
    std::int32_t dislineSeconds = 30;
    std::vector<Shown> shown;
};

/// Partners by name, and a record of the standard rewards and partner settings asked for.
class PartnersAdsFake : public AdvertisingControllerHeadless {
public:
    void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& data) override;
    void GetStandardReward(UserAdType pointType, std::function<void()>, bool, const AdvertParams* extra) override;
    PartnerFake& Add(const std::string& name);
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> updated;
    std::vector<UserAdType> rewards;
    std::vector<AdvertParams> rewardParams;
};

/// The loaded game with a real player model, a partner-holding advertising controller
/// and a game clock the test moves.
class AdsFixture : public PlayerFixture {
public:
    AdsFixture();
    ~AdsFixture() override;
    static std::int64_t Now() {
        GameTime::MarkNotActual();
        return GameTime::Now();
    }
    void Advance(std::int64_t seconds) {
        Clock.Advance(seconds * 1000);
        GameTime::MarkNotActual();
    }

    ClockFake Clock;
    PartnersAdsFake* Partners = nullptr;
};

} // namespace game::test
