#pragma once

#include <map>
#include <string>

#include "foundation/reactive/Disposable.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"

namespace game {

/// The partner "test_ad" of test and editor builds: adverts are information windows and
/// loads succeed after a fixed wait, reported to the frame like a network's events.
class TestAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "test_ad";
    static constexpr float LOAD_SECONDS = 3.f;
    static constexpr float REWARD_SECONDS = 5.f;

    ~TestAdvertising() override;
    std::string Name() const override { return NAME; }
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void StartShowInterstitial() override;
    void LoadInterstitialAd() override;
    void StartShowReward() override;
    void LoadRewardAd() override;
    void StartShowRewardedInterstitial() override {}
    /// The banner of the partner's own settings: reported loaded at once. A banner asked
    /// for through the frame runs only the frame's step.
    virtual void LoadTestBannerAd(AdSizeType size, AdPosition position);

private:
    void After(float seconds, std::function<void()> step);
    foundation::Disposable _windowClosed;
};

} // namespace game
