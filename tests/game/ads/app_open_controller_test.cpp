/*
 * Checks the app-open advert controller: it reports no advert as available even after one was
 * handed to it, but still logs that advert's load and paid events. State changes and the loaded
 * advert are passed in by direct calls, while the paid event is raised on the SDK's thread and
 * logged only after frames have run.
 */
#include <gtest/gtest.h>

#include "AdsGameFixture.h"
#include "game/ads/views/AdMobController.h"

using game::AdMobController;
using game::test::AdsGame;

namespace {

class AppOpenController : public AdsGame {};

TEST_F(AppOpenController, ReportsNoAdvertInAnyStateButReportsTheEventsOfOneHandedToIt) {
    Script.appOpen = {sdk::ScriptedAnswer{}};
    ASSERT_NO_FATAL_FAILURE(Load());
    auto& controller = Engine.CreateObject("AdMobController").AddComponent<AdMobController>();
    EXPECT_FALSE(controller.IsAppOpenAdAvailable());
    // Going to the background is enough to give the controller an expiry time, with no advert
    // loaded.
    controller.OnAppStateChanged(sdk::AppState::Background);
    EXPECT_TRUE(controller.ExpireTime().has_value());
    controller.OnAppStateChanged(sdk::AppState::Foreground);
    Frames(2);
    EXPECT_TRUE(Logged("App State changed to : Foreground"));

    Sdk->LoadAppOpenAd("unit", [&](std::shared_ptr<sdk::IAppOpenAd> ad, std::optional<sdk::AdError> error) {
        controller.OnAdLoaded(std::move(ad), error);
    });
    Frames(1);
    EXPECT_FALSE(controller.IsAppOpenAdAvailable());
    EXPECT_NE(AdsProvider->Log("app_open_ad_loading_finished"), nullptr);
    // The SDK side holds only a weak reference, so a successful lock shows that the advert is
    // still owned elsewhere after its load.
    auto ad = Sdk->appOpenAds.at(0).lock();
    ASSERT_NE(ad, nullptr);
    sdk::MobileAdsScripted::Raise([&] { ad->OnPaid(sdk::AdValue{"EUR", 1, 77}); }, true);
    EXPECT_EQ(AdsProvider->Log("app_open_ad_showing_finished"), nullptr) << "queued on the SDK's thread";
    Frames(2);
    const foundation::fields::Json* paid = AdsProvider->Log("app_open_ad_showing_finished");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ((*paid)["adPoint"], 20);
    EXPECT_EQ((*paid)["value"], 77);
    EXPECT_EQ((*paid)["currencyCode"], "EUR");
}

} // namespace
