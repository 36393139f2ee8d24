/*
 * Drives TestAdvertising through the AdsGame fixture. Rewards and interstitials become loaded
 * between 2.5 and 3.5 seconds after the data update, while a banner is ready at once if the data
 * names a unit. Each test calls Load() before Make, which registers the partner first and then
 * feeds it the data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AdsGameFixture.h"
#include "game/ads/partners/TestAdvertising.h"

namespace game::test {
namespace {

class TestAdPartner : public AdsGame {
public:
    std::shared_ptr<TestAdvertising> Make(const std::map<std::string, std::string>& data = {}) {
        auto partner = std::make_shared<TestAdvertising>();
        Controller->RegisterPartner(TestAdvertising::NAME, partner);
        partner->UpdateData(data);
        return partner;
    }
    Received received;
};

TEST_F(TestAdPartner, LoadsSucceedAfterThreeSecondsAndItsOwnBannerAtOnce) {
    Load();
    auto partner = Make();
    EXPECT_TRUE(partner->Inited());
    EXPECT_FALSE(partner->IsBannerLoaded()) << "no banner without is_bn";
    Seconds(2.5);
    EXPECT_FALSE(partner->IsRewardLoaded());
    EXPECT_FALSE(partner->IsInterstitialLoadedReactive.Value());
    Seconds(1);
    Settle();
    EXPECT_TRUE(partner->IsRewardLoaded());
    EXPECT_TRUE(partner->IsInterstitialLoadedReactive.Value());

    auto withBanner = Make({{"is_bn", "unit-1"}});
    EXPECT_EQ(withBanner->BannerUnitId, "unit-1");
    EXPECT_TRUE(withBanner->IsBannerLoadedReactive.Value());
}

// No window is shown here, so the completion has to reach the caller by itself and leave
// IsAdShowing false, for rewards and interstitials alike.
TEST_F(TestAdPartner, AShowWithoutAWindowStillEndsTheViewForItsCaller) {
    Load();
    auto partner = Make();
    Seconds(3.5);
    Settle();
    ASSERT_TRUE(partner->ShowRewardAd(4, received.Complete(), received.Close()));
    Settle();
    Settle();
    EXPECT_EQ(received.completions, 1) << "the reward is granted when the window goes";
    EXPECT_FALSE(partner->IsAdShowing());
    Seconds(3.5);
    Settle();
    // Clears the reward's counts, so the 1 expected below can come only from the interstitial.
    received = {};
    bool failed = false;
    partner->ShowInterstitial(2, received.Complete(), [&failed] { failed = true; });
    Settle();
    EXPECT_EQ(received.completions, 1);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(partner->IsAdShowing());
}

} // namespace
} // namespace game::test
