/*
 * Follows the banner view from its request through loading and the delayed showing to the report
 * sent to the server. The view asks for a banner when it is enabled, waits for the partner's
 * loaded event and then for the show delay, and gives up the pending showing when a window is open
 * or queued. Tests act as the partner by raising load events and as the player by opening windows,
 * then let time pass. Delays and banner kind are set in the shared settings table, so the timings
 * used in the checks follow from the two constants of the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsGameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/reactive/Subject.h"
#include "game/ads/views/AdBannerView.h"
#include "game/data/static/tables/Settings.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"
#include "game/ui/WindowsController.h"
#include "support/game/BootCanvas.h"

namespace game::test {
namespace {

using State = AbstractMobileAdvertising::State;

/// Windows whose current screen a test sets.
class ScreenWindows : public BankWindowsRecorder {
public:
    using BankWindowsRecorder::BankWindowsRecorder;
    // Answers with the name a test has set, so a window can seem open without being built.
    std::string CurrentScreenName() const override { return current; }
    foundation::Observable<std::string> CurrentScreenNameChanged() const override { return changed.AsObservable(); }
    void Open(const std::string& name) {
        // Stored before the change is announced, so a subscriber that asks for the current name
        // during the announcement gets the new one.
        current = name;
        changed.OnNext(name);
    }
    // An empty name stands for no open window.
    void Close() { Open(""); }
    std::string current;
    foundation::Subject<std::string> changed;
};

/// The banner view on the boot canvas's HUD over a test partner serving banner point 13.
class BannerView : public AdsGame {
public:
    static constexpr float SHOW_DELAY = 0.5f;
    static constexpr std::int32_t RELOAD_DELAY = 3;

    BannerView() {
        // Set in the constructor because the game asks for its windows controller while loading,
        // which happens in SetUp. The unique_ptr passes ownership on; Screens only borrows the
        // object.
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<ScreenWindows>(holder);
            Screens = windows.get();
            return windows;
        };
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWithPartner());
        Partner->BannerUnitId = "b1";
        Apply(R"({"adverts":{"13":{"type":"banner","tm":1,"partners":[{"id":80,"partner":"test_ad","available":true}]}}})");
        // The values replace those of the loaded table, so they can be set only after the load and
        // must be in place before a view is made.
        Table().BannerShowDelay = SHOW_DELAY;
        Table().BannerReloadDelay = RELOAD_DELAY;
        Table().BannerType = AdSizeType::Standard;
        std::string error;
        engine::GameObject* root = MakeBootCanvas(Engine, &error);
        ASSERT_NE(root, nullptr) << error;
        Hud = root->FindChild("HUD");
        ASSERT_NE(Hud, nullptr);
        Frames(1);
    }
    // The game hands out its settings as read-only. The cast lets a test change single values in
    // place, and the code under test reads them from the same object.
    static Settings& Table() { return const_cast<Settings&>(*Game::Settings()); }

    /// Makes the view (enabled: it asks at once).
    AdBannerView& MakeView() {
        engine::GameObject& object = Hud->CreateChild("AdBannerView");
        object.AddComponent<engine::ui::RectTransform>();
        engine::GameObject& placeholder = object.CreateChild("BannerRect");
        Rect = &placeholder.AddComponent<engine::ui::RectTransform>();
        // The width of 300 must survive, while the height of 10 is expected to be replaced by the
        // banner's height.
        Rect->SetSizeDelta({300.f, 10.f});
        // The object is inactive while the component is added, so the view is not enabled before
        // its placeholder is assigned. The activation below then starts the request with
        // everything in place.
        object.SetActive(false);
        View = &object.AddComponent<AdBannerView>();
        View->_bannerRect = engine::Handle<engine::ui::RectTransform>(Rect);
        object.SetActive(true);
        return *View;
    }
    void LoadBanner() {
        Partner->OnBannerLoaded(nullptr);
        // The loaded event reaches the view only after frames have run; the shorter wait for the
        // show delay begins after that.
        Frames(2);
    }
    bool RectShown() const { return Rect->GetGameObject().ActiveSelf(); }
    std::size_t Reports() const { return AdsProvider->adShows.size(); }
    float CanvasHeight() const {
        engine::ui::Canvas* canvas = Game::MainCanvas();
        return canvas->GetGameObject().GetComponent<engine::ui::RectTransform>()->Size().y;
    }

    ScreenWindows* Screens = nullptr;
    engine::GameObject* Hud = nullptr;
    engine::ui::RectTransform* Rect = nullptr;
    AdBannerView* View = nullptr;
};

TEST_F(BannerView, ALoadedBannerIsShownAfterTheDelayAndEachShowingIsReported) {
    MakeView();
    EXPECT_EQ(Partner->CurrentBannerState.Value(), State::LOADING) << "no banner was asked for";
    EXPECT_FALSE(RectShown());
    LoadBanner();
    EXPECT_TRUE(View->IsBannerLoaded);
    EXPECT_TRUE(View->IsShowPending());
    // Waits 0.5 + 0.2 = 0.7 seconds, a little beyond the show delay, so that the frame which shows
    // the banner is included.
    Seconds(SHOW_DELAY + 0.2);
    EXPECT_TRUE(RectShown());
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(AdsProvider->adShows[0]["adPoint"], 13);
    EXPECT_EQ(AdsProvider->adShows[0]["adPointChild"], 80);
    EXPECT_EQ(AdsProvider->adShows[0]["partner"], "test_ad");
    EXPECT_EQ(AdsProvider->adShows[0]["needInfo"], true);

    Screens->Open("BankWindow");
    Screens->Close();
    // Closing the window starts the delayed showing afresh, so the full delay has to pass again
    // before the second report.
    Seconds(SHOW_DELAY + 0.2);
    EXPECT_EQ(Reports(), 2u) << "the showing after a window closed was not reported";
}

TEST_F(BannerView, AWindowDuringTheDelayedShowKeepsItHiddenAndSendsNoReport) {
    MakeView();
    LoadBanner();
    ASSERT_TRUE(View->IsShowPending());
    Screens->Open("BankWindow");
    EXPECT_FALSE(View->IsShowPending());
    // Waits 1.5 seconds, three times the delay, so a showing that was merely postponed would be
    // noticed.
    Seconds(SHOW_DELAY * 3);
    EXPECT_FALSE(RectShown());
    EXPECT_EQ(Reports(), 0u);
}

/// The view under the game's window stack, whose queue can hold windows.
class BannerViewQueued : public BannerView {
public:
    // Runs after the base constructor and replaces its factory, so these tests get the game's own
    // window stack. Screens therefore stays null here and Stack is used instead.
    BannerViewQueued() {
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<WindowsController>(holder);
            Stack = windows.get();
            return windows;
        };
    }
    WindowsController* Stack = nullptr;
};

TEST_F(BannerViewQueued, AWindowQueuedDuringTheDelayedShowKeepsItHiddenAndSendsNoReport) {
    MakeView();
    LoadBanner();
    ASSERT_TRUE(View->IsShowPending());
    ASSERT_NE(Stack, nullptr);
    // Queued, not opened: no screen change tells the view, the delayed show must look itself.
    Stack->WindowsQueue().push_back({"TestWindow", {}});
    Seconds(SHOW_DELAY * 3);
    EXPECT_FALSE(RectShown());
    EXPECT_EQ(Reports(), 0u);
    Stack->ClearQueue();
}

TEST_F(BannerView, AFailureDestroysTheBannerAndAsksAgainAfterTheReloadDelay) {
    MakeView();
    Partner->OnBannerLoadFailed("no fill");
    Frames(2);
    EXPECT_TRUE(Partner->BannerWasDestroyed);
    EXPECT_EQ(Partner->CurrentBannerState.Value(), State::NONE);
    // After 3 - 0.5 = 2.5 seconds the partner must still be idle. One more second makes 3.5, which
    // is past the reload delay, so a new load has to be under way.
    Seconds(RELOAD_DELAY - 0.5);
    EXPECT_EQ(Partner->CurrentBannerState.Value(), State::NONE) << "asked again before the delay";
    Seconds(1);
    EXPECT_EQ(Partner->CurrentBannerState.Value(), State::LOADING);
    LoadBanner();
    Seconds(SHOW_DELAY + 0.2);
    EXPECT_TRUE(RectShown());
}

TEST_F(BannerView, DisableAndEnableWhileLoadingShowsTheBannerOnceItLoads) {
    MakeView();
    ASSERT_TRUE(Partner->IsBannerLoading());
    // Off and on again with no frame in between, while the first load is still running. The view
    // has to take up that load again: starting another would be wrong, and losing touch with it
    // would leave the banner hidden.
    View->GetGameObject().SetActive(false);
    View->GetGameObject().SetActive(true);
    EXPECT_TRUE(Partner->IsBannerLoading()) << "a second load was started";
    LoadBanner();
    Seconds(SHOW_DELAY + 0.2);
    EXPECT_TRUE(RectShown());
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(BannerView, ThePlaceholderTakesTheHeightOfTheBannerKind) {
    struct Case {
        AdSizeType type;
        float banner, reference;
    };
    const Case cases[] = {{AdSizeType::Standard, 50, 800}, {AdSizeType::AnchoredAdaptive, 100, 1440}, {AdSizeType::SmartBanner, 0, 1980}};
    const float canvas = CanvasHeight();
    ASSERT_GT(canvas, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Table().BannerType = c.type;
        EXPECT_EQ(AdBannerView::GetBannerHeight(), c.banner);
        EXPECT_EQ(AdBannerView::GetBannerCanvasHeight(), c.reference);
        // The overload with an argument scales the banner's height to the canvas by canvas /
        // reference * banner. On a canvas 1600 high, the standard kind would give 1600 / 800 * 50
        // = 100, and the smart banner gives 0 on any canvas.
        EXPECT_FLOAT_EQ(AdBannerView::GetBannerHeight(AdBannerView::GetBannerHeight()), canvas / c.reference * c.banner);
    }
    Table().BannerType = AdSizeType::AnchoredAdaptive;
    MakeView();
    LoadBanner();
    EXPECT_FLOAT_EQ(Rect->SizeDelta().y, canvas / 1440 * 100);
    EXPECT_FLOAT_EQ(Rect->SizeDelta().x, 300.f) << "the width changed";
}

TEST_F(BannerView, WithoutAnAvailablePointNothingIsAsked) {
    // A dirty point does not count as available, so the view must log this and leave the partner
    // alone.
    Player->Ads()->GetUserAdPoint(13)->IsDirty = true;
    MakeView();
    EXPECT_EQ(Partner->CurrentBannerState.Value(), State::NONE);
    EXPECT_TRUE(Logged("banner ad is not available"));
}

} // namespace
} // namespace game::test
