#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/promise/Promise.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"

namespace game {

/// The partner "social": adverts of the page-hosted builds, prepared and shown by the
/// page through the social adapter's advertising action. One page advert serves the
/// three full-screen formats. Main thread only.
class SocialAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* SOCIAL = "social";
    enum class RewardType { Interstitial = 0, Reward = 1, RewardedIntestitial = 2 };
    /// Seconds between the page's answer and the reward and close events.
    static constexpr float REWARD_DELAY = 0.2f;

    std::string Name() const override { return SOCIAL; }
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void StartShowInterstitial() override { ShowAdv(RewardType::Interstitial); }
    void LoadInterstitialAd() override;
    void StartShowReward() override { ShowAdv(RewardType::Reward); }
    void LoadRewardAd() override;
    void StartShowRewardedInterstitial() override { ShowAdv(RewardType::RewardedIntestitial); }
    void LoadRewardedInterstitialAd() override;

    /// Asks the page whether an advert is ready; resolved whatever the answer.
    foundation::Promise<void> VerifyAdvExistence();
    void ShowAdv(RewardType rewardType);
    /// Input locked under the partner's tag and the sound off while the page shows.
    void OnDeactivate();
    void OnActivate();

private:
    void OnShowFailed(RewardType rewardType);
};

/// The partners the controller makes only for some builds: "social" in the page-hosted
/// builds (a web adapter is current), "test_ad" in test and editor builds; none for another name.
std::shared_ptr<AbstractMobileAdvertising> MakeBuildPartner(const std::string& name);

} // namespace game
