/*
 * Drives the AdMob partner through the advertising controller against a scripted SDK and checks
 * what reaches the SDK, the logs and the reports. A typical test fills Script, calls Load, hands
 * ids over with UpdatePartner and then runs frames, because SDK answers are delayed or come from
 * another thread and take effect only as frames pass. Script has to be filled before Load; later
 * changes go through Sdk->script. The native advert and its paid value are static state of the
 * partner class, shared by the tests. The end of the file covers the native advert wrapper without
 * an advert and the consent form's result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsGameFixture.h"
#include "game/ads/partners/AdmobAdvertising.h"
#include "engine/ui/Sprite.h"
#include "game/data/static/tables/Settings.h"

using game::AdmobAdvertising;
using game::test::AdsGame;
using State = game::AbstractMobileAdvertising::State;

namespace {

class MobileAdsPartner : public AdsGame {
protected:
    // Both members are static and so outlive the partner and its fixture. Without the reset, an
    // advert or paid value left by one test would still be there for the next.
    void TearDown() override {
        AdmobAdvertising::NativeAd.reset();
        AdmobAdvertising::NativeAdValue.reset();
    }
    // Asks the controller on each call instead of keeping a pointer, so a test that destroys the
    // partners and makes new ones gets the new one. The result can be null, which is why tests
    // check it before use.
    AdmobAdvertising* Admob() const { return Controller->GetAdMob(); }
};

TEST_F(MobileAdsPartner, UnchangedOrEmptyIdsStartNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Empty ids still create the partner entry, so Admob() is not null, but they must not start
    // the SDK.
    Controller->UpdatePartner("admob", {{"ga_nbanner", ""}, {"ga_bn", ""}});
    ASSERT_NE(Admob(), nullptr);
    EXPECT_FALSE(Admob()->Inited());
    Frames(5);
    EXPECT_EQ(Sdk->initCalls, 0);

    Controller->UpdatePartner("admob", {{"ga_bn", "b1"}});
    Frames(5);
    EXPECT_TRUE(Admob()->Inited());
    EXPECT_EQ(Sdk->initCalls, 1);
    // Here the id is not empty but equals the stored one. The start count has to stay at 1, so the
    // partner must compare ids and not just test that one is present.
    Controller->UpdatePartner("admob", {{"ga_bn", "b1"}});
    Frames(5);
    EXPECT_EQ(Sdk->initCalls, 1) << "the same ids started the SDK again";
    EXPECT_TRUE(Sdk->nativeUnits.empty());
}

TEST_F(MobileAdsPartner, ANativeIdAloneStartsTheSdkAndLoadsOnlyOnceItAnswered) {
    // The SDK answers its start-up after 20 frames. The check after 10 frames falls before the
    // answer, and the one after 10 + 15 = 25 frames falls behind it.
    Script.init.frames = 20;
    Script.adapters = {{"net.a", sdk::AdapterState::Ready}, {"net.b", sdk::AdapterState::NotReady}};
    Script.native = {sdk::ScriptedAnswer{}};
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_nbanner", "n1"}});
    ASSERT_TRUE(Admob()->Inited());
    Frames(10);
    EXPECT_EQ(Sdk->initCalls, 1);
    EXPECT_TRUE(Sdk->nativeUnits.empty()) << "loaded before the SDK answered";
    Frames(15);
    EXPECT_TRUE(Admob()->WasAsyncInited());
    EXPECT_EQ(Sdk->nativeUnits, std::vector<std::string>{"n1"});
    // One line is expected for each adapter, with the wording chosen by its state, so a single
    // adapter that is not ready neither hides the others nor blocks the native load.
    EXPECT_EQ(AdsProvider->adStats,
              (std::vector<std::string>{"Adapter: net.a is initialized.", "Adapter: net.b not ready."}));
    EXPECT_TRUE(Admob()->IsNativeBannerPosible());

    // No frame runs between this update and the check, so with the SDK already up the request for
    // "n2" has to go out inside UpdatePartner itself.
    Controller->UpdatePartner("admob", {{"ga_nbanner", "n2"}});
    EXPECT_EQ(Sdk->nativeUnits, (std::vector<std::string>{"n1", "n2"})) << "a changed id waits";
}

TEST_F(MobileAdsPartner, TheStartUpAnswerFromAWorkerThreadIsHandledOnTheMainThreadInOrder) {
    Script.init.worker = true;
    // The adapter names are deliberately out of alphabetical order. A report that passed through a
    // sorted container would come out as a, m, z and fail the comparison below.
    Script.adapters = {{"z", sdk::AdapterState::Ready}, {"a", sdk::AdapterState::NotReady}, {"m", sdk::AdapterState::Ready}};
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_bn", "b1"}});
    EXPECT_TRUE(AdsProvider->adStats.empty()) << "logs queued on the SDK's thread";
    Frames(2);
    EXPECT_EQ(AdsProvider->adStats,
              (std::vector<std::string>{"Adapter: z is initialized.", "Adapter: a not ready.", "Adapter: m is initialized."}));
}

TEST_F(MobileAdsPartner, ThePaidValueReachesItsLogAndTheShownReport) {
    Script.native = {game::test::FromWorker()};
    // The fields are currency code, precision and value, in that order; the three log checks below
    // read them back one by one.
    Script.nativeAd.paid = sdk::AdValue{"USD", 2, 1234};
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_nbanner", "n1"}});
    Frames(5);
    ASSERT_NE(AdmobAdvertising::NativeAd, nullptr);
    ASSERT_TRUE(AdmobAdvertising::NativeAdValue.has_value());
    const foundation::fields::Json* nbanner = AdsProvider->Log("nbanner");
    ASSERT_NE(nbanner, nullptr);
    EXPECT_EQ((*nbanner)["value"], 1234);
    EXPECT_EQ((*nbanner)["currencyCode"], "USD");
    EXPECT_EQ((*nbanner)["precision"], 2);

    // A later paid event from the SDK's thread is stored and logged at the next fixed step.
    const std::size_t logsBefore = AdsProvider->logs.size();
    // The last argument raises the event away from the main thread. The two checks after it run
    // before any frame, so they see the old value 1234 and an unchanged log count.
    sdk::MobileAdsScripted::Raise([] { AdmobAdvertising::NativeAd->OnPaidEvent(sdk::AdValue{"USD", 2, 99}); }, true);
    EXPECT_EQ(AdmobAdvertising::NativeAdValue->value, 1234) << "stored on the SDK's thread";
    EXPECT_EQ(AdsProvider->logs.size(), logsBefore);
    Frames(2);
    EXPECT_EQ(AdmobAdvertising::NativeAdValue->value, 99);
    // Puts the first value back, since the shown report takes its ad_params from this static value
    // and the checks below expect 1234, not 99.
    AdmobAdvertising::NativeAdValue = sdk::AdValue{"USD", 2, 1234};

    // The point id 101 is expected twice in the report, as the point and as its child.
    Admob()->OnNativeAdShow(101);
    ASSERT_EQ(AdsProvider->adShows.size(), 1u);
    const auto& shown = AdsProvider->adShows[0];
    EXPECT_EQ(shown["adPoint"], 101);
    EXPECT_EQ(shown["adPointChild"], 101);
    EXPECT_EQ(shown["ad_params"]["value"], 1234);
    EXPECT_EQ(shown["ad_params"]["currencyCode"], "USD");

    // The next load clears the shared advert and value until the SDK answers.
    Sdk->script.native = {game::test::LateBy(5)};
    // The scripted answer is five frames away and none runs before the checks, so the empty values
    // they find come from the load call itself.
    Admob()->LoadNativeBanner();
    EXPECT_EQ(AdmobAdvertising::NativeAd, nullptr);
    EXPECT_FALSE(AdmobAdvertising::NativeAdValue.has_value());
}

TEST_F(MobileAdsPartner, ABannerLoadedAfterItsDestroyStaysNone) {
    // The banner answers three frames after its request. BannerDestroy is called before that and
    // six frames follow, so the late answer does arrive, at a banner nobody wants any more.
    Script.banner = {game::test::LateBy(3)};
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_bn", "b1"}});
    Frames(2);
    Admob()->LoadBannerAd(game::AdSizeType::AnchoredAdaptive, game::AdPosition::Bottom);
    ASSERT_EQ(Sdk->banners.size(), 1u);
    EXPECT_EQ(Sdk->banners[0]->unitId, "b1");
    EXPECT_EQ(Sdk->banners[0]->size, Sdk->AnchoredAdaptiveFullWidth());
    EXPECT_EQ(Admob()->CurrentBannerState.Value(), State::LOADING);
    Admob()->BannerDestroy();
    Frames(6);
    EXPECT_EQ(Admob()->CurrentBannerState.Value(), State::NONE);
    EXPECT_FALSE(Admob()->IsBannerLoadedReactive.Value());

    // A banner that stays wanted is announced on every load, even when it was loaded already.
    Admob()->LoadBannerAd(game::AdSizeType::Standard, game::AdPosition::Top);
    int announced = 0;
    // Adding the bool counts true announcements only; a false, such as a state reset, adds 0.
    auto subscription = Admob()->IsBannerLoadedReactive.Subscribe([&](const bool& v) { announced += v; });
    Frames(6);
    EXPECT_EQ(Admob()->CurrentBannerState.Value(), State::LOADED);
    // Repeats the loaded event while the state is already LOADED. A flag that reported changes
    // only would stay silent here and leave the count at 1; expected are 2, one from the load and
    // one from this call.
    Admob()->OnBannerLoaded(nullptr);
    EXPECT_EQ(announced, 2);
    Admob()->BannerShow();
    EXPECT_TRUE(Admob()->IsBannerShown.Value());
    EXPECT_EQ(Sdk->banners[1]->shows, 1);
    // The subscriber writes to a local variable by reference, so it has to be gone before the test
    // returns.
    subscription.Dispose();
}

TEST_F(MobileAdsPartner, FullScreenFormatsAreNeverLoadedHere) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_rwrd", "r1"}, {"ga_int", "i1"}});
    Frames(3);
    // The refusal is told by the return value alone, as both callbacks are null.
    EXPECT_FALSE(Admob()->ShowRewardAd(4, nullptr, nullptr));
    EXPECT_FALSE(Admob()->IsRewardPossible());
}

TEST_F(MobileAdsPartner, ReturningToTheForegroundWithoutAnAppOpenAdvertShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"app_open", "o1"}});
    Frames(2);
    EXPECT_TRUE(Sdk->appOpenUnits.empty()) << "storing the id loaded an advert";
    Sdk->RaiseAppState(sdk::AppState::Foreground, true);
    Frames(2);
    // The id is stored but no advert was loaded for it, so both logged flags read False and the
    // showing line must be missing.
    EXPECT_TRUE(Logged("IsAppOpenAdAvailableTotal = False"));
    EXPECT_TRUE(Logged("_appOpenAd = False"));
    EXPECT_FALSE(Logged("Showing app open ad"));
}

TEST_F(MobileAdsPartner, DestroyingThePartnersEndsTheSubscriptionAndAllowsANewPartner) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Controller->UpdatePartner("admob", {{"ga_bn", "b1"}});
    Frames(2);
    Controller->DestroyPartners();
    EXPECT_EQ(AdmobAdvertising::LiveCount(), 0);
    // The SDK outlives the partner. If the partner's subscription had survived DestroyPartners,
    // this event would reach an object that no longer exists.
    Sdk->RaiseAppState(sdk::AppState::Foreground);
    Controller->UpdatePartner("admob", {{"ga_bn", "b2"}});
    ASSERT_NE(Admob(), nullptr);
    EXPECT_EQ(Admob()->BannerUnitId, "b2");
}

TEST(NativeAdWrapper, WithoutAnAdvertGivesTestTextsAndBlankImages) {
    // A null advert is a permitted state: texts and images fall back to fixed placeholders, and
    // registering a view answers false.
    game::NativeAdWrapper wrapper(nullptr);
    EXPECT_EQ(wrapper.GetHeadlineText(), "Test headline");
    EXPECT_EQ(wrapper.GetCallToActionText(), "Test action text");
    EXPECT_EQ(wrapper.GetAdvertiserText(), "Test advertiser text");
    EXPECT_EQ(wrapper.GetBodyText(), "Test body text. Test body text. Test body text.");
    for (const auto& texture : {wrapper.GetIconTexture(), wrapper.GetAdChoicesLogoTexture()}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 128);
        EXPECT_EQ(texture->height, 128);
    }
    EXPECT_FALSE(wrapper.RegisterHeadlineTextGameObject(nullptr));
}

class Consent : public AdsGame {};

TEST_F(Consent, ThePrivacyFormPassesThePlayersChoiceToTheMediationNetwork) {
    // An empty consent means the mediation network was told nothing at all, which differs from
    // being told false.
    struct Case {
        const char* name;
        sdk::ScriptedAnswer form;
        sdk::ConsentStatus status;
        std::optional<bool> consent;
    };
    const Case cases[] = {
        {"granted", {}, sdk::ConsentStatus::Granted, true},
        {"closed normally, consent denied", {}, sdk::ConsentStatus::Denied, false},
        {"form error", game::test::Failing("no form"), sdk::ConsentStatus::Granted,
         false},
        {"answer on a worker thread", game::test::FromWorker(), sdk::ConsentStatus::Granted, true},
        {"never closes", game::test::Never(), sdk::ConsentStatus::Granted, std::nullopt},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. The "never closes" case follows one that ends with
        // true and expects no value, so a leftover would fail it.
        Sdk->mediationConsent.reset();
        Sdk->script.consentForm = c.form;
        Sdk->script.consentStatus = c.status;
        game::Game::ConsentController().ShowPrivacyOptionsForm();
        Frames(2);
        // A form error counts as refusal even when the stored status is Granted, as the "form
        // error" case shows: Granted with "no form" gives false.
        EXPECT_EQ(Sdk->mediationConsent, c.consent);
    }
    EXPECT_TRUE(Logged("[GoogleMobileAdsConsentController] OnComplete no form"));
}

} // namespace
