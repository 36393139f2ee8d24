#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/ui/InputField.h"
#include "game/core/time/GameTime.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "game/services/MobileServiceProvider.h"
#include "game/ui/WindowsController.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/app/AppPlatform.h"
#include "game/windows/app/GDPRWindow.h"
#include "game/windows/app/SettingsWindow.h"
#include "game/windows/app/TestWindow.h"
#include "game/windows/app/UpdateWindows.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/hud/HudFixture.h"
#include "sdk/browser/SystemBrowser.h"
#include "sdk/consent/TermsDialog.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"
#include "support/game/UserBankFake.h"

namespace game::test {
namespace {

using Json = foundation::fields::Json;
using sdk::consent::TermsLink;

/// A mobile build or not, as the test says.
class SwitchableSocial : public SocialNetworkHeadless {
public:
    // Takes a pointer and not a value, so a test can change the kind of build after the service
    // has been made.
    explicit SwitchableSocial(const bool* mobile) : _mobile(mobile) {}
    bool IsMobile() const override { return *_mobile; }

private:
    const bool* _mobile;
};

/// The loaded game with the real windows, the stand-in dialog and browser, and the server
/// logs the provider was handed.
class AppWindows : public HudFixture {
protected:
    AppWindows() {
        Services.Social = [this]() -> std::unique_ptr<ISocialNetwork> { return std::make_unique<SwitchableSocial>(&mobile); };
        AppPlatform::SetTermsDialog(&Dialog);
        AppPlatform::SetBrowser(&Browser);
    }
    ~AppWindows() override {
        // The subscription goes first, since its callback writes to this fixture's lists.
        // AppPlatform was given the addresses of members, so those are cleared before the members
        // die. The locale is static and would otherwise carry over into the next test.
        sent.Dispose();
        AppPlatform::SetTermsDialog(nullptr);
        AppPlatform::SetBrowser(nullptr);
        GameLocalization::Locale = "en";
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        // Subscribed after the load, so the load's own consent click and window are not in the
        // lists. That is why a test can expect exactly one "accept" although the dialog was shown
        // twice.
        sent = Real->ServerLogSent().Subscribe([this](const MobileServiceProvider::ServerLog& log) {
            // The is_object check comes first because value() throws on JSON that is not an
            // object. A missing key gives an empty string, which still adds an entry.
            if (log.Action == "gdpr" && log.Data.is_object()) Clicks.push_back(log.Data.value("val", std::string()));
            if (log.Action == "winOpen" && log.Data.is_object()) Opened.push_back(log.Data.value("win", std::string()));
        });
    }
    UserRegisterData& Register() const { return *Player->RegisterData(); }
    // Casts const away so that a test can edit the loaded settings in place. Code reading
    // Game::Settings() afterwards sees the change.
    Settings& Config() const { return const_cast<Settings&>(*Game::Settings()); }
    // Gives null when the current screen is of another type, so callers assert the result before
    // using it.
    template <class T>
    T* Top() const {
        return dynamic_cast<T*>(Stack->CurrentScreen());
    }

    // Read on each IsMobile call, not copied at the start. It has to be true during the load for
    // the consent step to reach the dialog.
    bool mobile = true;
    sdk::consent::TermsDialogHeadless Dialog;
    sdk::browser::SystemBrowserStandIn Browser;
    std::vector<std::string> Clicks;
    std::vector<std::string> Opened;
    foundation::Disposable sent;
};

// --- consent -------------------------------------------------------------------------------

TEST(ConsentStep, OnlyAnUnconfirmedMobilePlayerIsAskedAndTheAnswerBeatsTheDefault) {
    using Step = GDPRWindow::Step;
    struct Case {
        bool mobile, confirmed;
        // Empty means the registration gave no answer, and then defaultValue decides. A given
        // answer wins: false with a default of true stores silently, and true with a default of
        // false shows the dialog.
        std::optional<bool> answer;
        bool defaultValue;
        Step expected;
    };
    // The first four rows stop at Nothing, because a build that is not mobile or a confirmed
    // player ends the decision before the answer matters.
    const Case cases[] = {
        {false, false, std::nullopt, true, Step::Nothing},
        {false, false, true, true, Step::Nothing},
        {true, true, true, true, Step::Nothing},
        {true, true, std::nullopt, false, Step::Nothing},
        {true, false, std::nullopt, true, Step::Dialog},
        {true, false, std::nullopt, false, Step::StoreSilently},
        {true, false, false, true, Step::StoreSilently},
        {true, false, true, false, Step::Dialog},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GDPRWindow::Decide(c.mobile, c.confirmed, c.answer, c.defaultValue), c.expected)
            << c.mobile << c.confirmed << (c.answer ? int(*c.answer) : -1) << c.defaultValue;
    }
}

TEST_F(AppWindows, TheLoadAskedOnceAndAcceptingStoresTheConsentStep) {
    EXPECT_EQ(Dialog.ShownCount(), 1) << "the load's consent step";
    EXPECT_TRUE(Register().IsGDPRConfirmed());

    // With the consent already confirmed the promise comes back settled, so the start-up is not
    // held up.
    auto again = Stack->GDPRCheck();
    EXPECT_FALSE(again.IsPending());
    EXPECT_EQ(Dialog.ShownCount(), 1) << "a confirmed player is not asked again";

    Register().SetIsGDPRConfirmed(false);
    Dialog.SetHold(true);
    auto answered = Stack->GDPRCheck();
    ASSERT_TRUE(Dialog.IsShown());
    EXPECT_EQ(Opened, std::vector<std::string>{"GDPRWindow"});
    EXPECT_TRUE(answered.IsPending()) << "the start-up waits for the player";
    EXPECT_EQ(Dialog.TermsUrl(), Config().GDPR_TERM1_HREF);
    EXPECT_EQ(Dialog.PrivacyUrl(), Config().GDPR_TERM2_HREF);
    Dialog.Answer();
    EXPECT_FALSE(answered.IsPending());
    EXPECT_TRUE(Register().IsGDPRConfirmed());
    // The consent must reach the stored preferences as well as the record in memory.
    EXPECT_EQ(engine::Engine::Current()->GetPrefs().GetInt(UserRegisterData::GDPR_KEY), 1);
    EXPECT_EQ(Clicks, std::vector<std::string>{"accept"});
    EXPECT_EQ(quits, 0);
}

TEST_F(AppWindows, ADeclineQuitsAndStoresNothing) {
    Register().SetIsGDPRConfirmed(false);
    // No hold is set here, so the decline arrives within GDPRCheck and the quit can be checked
    // right after it.
    Dialog.SetAccept(false);
    auto answered = Stack->GDPRCheck();
    EXPECT_EQ(quits, 1);
    // A decline leaves the promise pending instead of rejecting or resolving it, so nothing
    // chained to it runs.
    EXPECT_TRUE(answered.IsPending()) << "the chain never goes on after a decline";
    EXPECT_FALSE(Register().IsGDPRConfirmed());
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(AppWindows, ARegistrationThatSaysNoStoresTheConsentSilentlyAndAWebBuildIsNeverAsked) {
    // The last argument is the server's answer on consent. False leads to the silent store, so the
    // player ends up confirmed without seeing a dialog.
    Register().Register("muid", "mkey", false);
    ASSERT_FALSE(Register().IsGDPRConfirmed()) << "a new registration clears the consent";
    EXPECT_FALSE(Stack->GDPRCheck().IsPending());
    EXPECT_EQ(Dialog.ShownCount(), 1) << "only the load's";
    EXPECT_TRUE(Register().IsGDPRConfirmed());

    // Registering again clears the consent, and the answer now asks for a dialog. The build is no
    // longer mobile, which comes first: nothing is shown and nothing is stored, so the player
    // stays unconfirmed.
    Register().Register("muid", "mkey", true);
    mobile = false;
    EXPECT_FALSE(Stack->GDPRCheck().IsPending());
    EXPECT_EQ(Dialog.ShownCount(), 1);
    EXPECT_FALSE(Register().IsGDPRConfirmed());
}

TEST_F(AppWindows, TheDialogsLinksAreLoggedAndOpenedInTheBrowser) {
    Register().SetIsGDPRConfirmed(false);
    Dialog.SetHold(true);
    Stack->GDPRCheck();
    // Following a link does not answer the dialog: both can be tapped while it is held, and the
    // accept still comes after them.
    Dialog.TapLink(TermsLink::Terms);
    Dialog.TapLink(TermsLink::Privacy);
    Dialog.Answer();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"term", "policy", "accept"}));
    EXPECT_EQ(Browser.Opened(), (std::vector<std::string>{Config().GDPR_TERM1_HREF, Config().GDPR_TERM2_HREF}));
}

TEST(WebAddress, OnlyAbsoluteHttpAndHttpsAddressesWithAHostOpen) {
    struct Case {
        const char* url;
        bool open;
    };
    const Case cases[] = {
        {"https://example.invalid/terms", true}, {"http://example.invalid", true}, {"HTTPS://Example.invalid/x", true},
        {"/terms", false}, {"terms.html", false}, {"", false}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false}, {"intent://scan#Intent;end", false}, {"https://", false},
        {"https:///path", false}, {"https://exa mple.invalid", false}, {"https://example.invalid/\n", false},
        {"ftp://example.invalid", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AppPlatform::IsWebAddress(c.url), c.open) << c.url;
}

TEST_F(AppWindows, ADownloadedAddressThatIsNotAWebAddressOpensNothingButTheClickIsLogged) {
    // One relative address and one with another scheme, so both ways of failing the address check
    // are covered.
    Config().GDPR_TERM1_HREF = "/terms";
    Config().GDPR_TERM2_HREF = "javascript:alert(1)";
    GDPRWindow::OpenTermsOfService();
    GDPRWindow::OpenPrivacyPolicy();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"term", "policy"}));
    EXPECT_TRUE(Browser.Opened().empty());

    // The same settings seen from the other side: the dialog gets empty strings in place of the
    // refused addresses.
    Register().SetIsGDPRConfirmed(false);
    Dialog.SetHold(true);
    Stack->GDPRCheck();
    EXPECT_EQ(Dialog.TermsUrl(), "") << "the dialog is not handed them either";
    EXPECT_EQ(Dialog.PrivacyUrl(), "");
}

// --- account deletion ----------------------------------------------------------------------

TEST_F(AppWindows, TheDeletionWordFollowsTheLocaleWithTheEnglishThenOkFallback) {
    struct Case {
        const char* locale;
        bool withEnglish;
        const char* word;
    };
    // "ru" has a word of its own. "de" has none and takes the English one, and once that is gone
    // too the word is "OK".
    const Case cases[] = {{"ru", true, "УДАЛИТЬ"}, {"de", true, "DELETE"}, {"de", false, "OK"}};
    for (const Case& c : cases) {
        // The entry stays erased for the rest of the test, so a case without English has to come
        // after those that need it.
        if (!c.withEnglish) Config().DeleteConfirmLangs.erase("en");
        GameLocalization::Locale = c.locale;
        DeleteUidConfirmScreen* screen = DeleteUidConfirmScreen::Of();
        ASSERT_NE(screen, nullptr) << c.locale;
        EXPECT_EQ(screen->_text.Get()->GetText(), Game::Localize("delete_uid_desc", {c.word})) << c.locale;
        screen->Close();
        // Gives the close time to end before the next pass opens its own screen.
        Seconds(0.5);
    }
}

TEST_F(AppWindows, ATrimmedLowerCaseWordUnlocksTheDeletionWhichReachesTheProfileRemoval) {
    Dialog.SetHold(false);
    DeleteUidConfirmScreen* screen = DeleteUidConfirmScreen::Of();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Stack->OpenedWindowsCount(), 1);
    ButtonText& confirm = *screen->_btnConfirm.Get();
    engine::ui::InputField& input = *screen->_inputField.Get();
    EXPECT_TRUE(confirm.Locked) << "locked before anything is typed";
    EXPECT_EQ(confirm.Text(), Game::Localize("yes"));
    // Near misses: one letter short, extra words, and an extra sign. The whole word has to match,
    // not just its beginning.
    for (const char* typed : {"DELET", "delete me", "DELETE!"}) {
        input.SetText(typed);
        EXPECT_TRUE(confirm.Locked) << typed;
    }
    // Spaces and the tab are trimmed and the case is ignored, so this counts as "DELETE".
    input.SetText("  DeLeTe \t");
    EXPECT_FALSE(confirm.Locked);
    // Checked before the click, so that the same log line found afterwards must come from this
    // confirmation.
    ASSERT_FALSE(GameFixture::Logged("profile removal failed"));
    confirm.onClick().Invoke();
    Frames(3);
    // Offline the server refuses: the removal was asked with the word it accepts.
    EXPECT_TRUE(GameFixture::Logged("profile removal failed"));
}

// --- settings and language -----------------------------------------------------------------

TEST_F(AppWindows, TheSwitchesInvertTheirSettingAndLookLockedWhileOffButStayTouchable) {
    UserSettings& settings = *Player->Settings();
    // The three are set before the window opens, so its first look can be compared with known
    // values: music off, the others on.
    settings.SetIsMusic(false);
    settings.SetIsSound(true);
    settings.SetIsVibration(true);
    Stack->OpenSettingsWindow();
    SettingsWindow* window = Top<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HideHudAll());
    ButtonText& music = *window->_toggleMusic.Get();
    ButtonText& sound = *window->_toggleSound.Get();
    ButtonText& vibro = *window->_toggleVibro.Get();
    EXPECT_TRUE(music.Locked);
    // Here Locked is only the look of a switch that is off. If it also blocked touches, a setting
    // could not be switched on again.
    EXPECT_TRUE(music.Touchable()) << "a switched-off switch can be clicked";
    EXPECT_FALSE(sound.Locked);
    EXPECT_FALSE(vibro.Locked);

    // Each click writes the opposite value to the settings and changes the look at once, with no
    // frame run in between.
    music.onClick().Invoke();
    EXPECT_TRUE(settings.IsMusic());
    EXPECT_FALSE(music.Locked);
    sound.onClick().Invoke();
    vibro.onClick().Invoke();
    EXPECT_FALSE(settings.IsSound());
    EXPECT_FALSE(settings.IsVibration());
    EXPECT_TRUE(sound.Locked);
    EXPECT_TRUE(vibro.Locked);
    EXPECT_TRUE(vibro.Touchable());

    window->_btnPolicy.Get()->onClick().Invoke();
    window->_btnTermsOfUse.Get()->onClick().Invoke();
    EXPECT_EQ(Clicks, (std::vector<std::string>{"policy", "term"}));
    // The policy is the second address and the terms the first, so the order here follows the
    // clicks and not the numbering.
    EXPECT_EQ(Browser.Opened(), (std::vector<std::string>{Config().GDPR_TERM2_HREF, Config().GDPR_TERM1_HREF}));
    EXPECT_EQ(window->_version.Get()->GetText(), UserSettings::VersionInfo());
}

TEST_F(AppWindows, TheUidLineFillsInOnceTheProviderIsConnected) {
    foundation::Promise<void> connected;
    // An unresolved promise takes the place of the provider's own, so the window opens as if the
    // connection were still being made.
    Real->SetOnConnect(connected);
    Stack->OpenSettingsWindow();
    SettingsWindow* window = Top<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_uid.Get()->GetText(), "");
    // The line is filled in by the promise's own callback, so no frame is needed before the text
    // is checked.
    connected.TryResolve();
    EXPECT_EQ(window->_uid.Get()->GetText(), "uid: " + Player->Uid());
}

TEST_F(AppWindows, TheCurrentLanguageOnlyHidesThePanelAndAnotherRestartsTheGameInProcess) {
    Stack->OpenSettingsWindow();
    SettingsWindow* window = Top<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    LanguagesPanel& panel = *window->_languagesPanel.Get();
    EXPECT_FALSE(panel.IsShown());
    // Toggles and languages are matched by index, so the sizes must be equal before the loop uses
    // one index for both.
    ASSERT_EQ(panel.Toggles().size(), GameLocalization::AvailableLangs.size());
    for (std::size_t i = 0; i < panel.Toggles().size(); ++i) {
        BasicToggle& toggle = *panel.Toggles()[i].Get();
        const std::string& code = GameLocalization::AvailableLangs[i];
        EXPECT_EQ(toggle.Text(), Game::Localize("language_" + code));
        EXPECT_EQ(toggle.IsOn(), code == GameLocalization::Locale) << code;
    }
    // The baseline for both halves of the test: picking the current language must leave it as it
    // is, and picking another must add exactly one.
    const int loads = Game::Instance()->LoadCount();

    window->_btnLanguage.Get()->onClick().Invoke();
    EXPECT_TRUE(panel.IsShown());
    panel.Toggles()[0].Get()->onClick().Invoke();  // "en", the current one
    EXPECT_FALSE(panel.IsShown());
    // A restart would need time to show, so a second passes before the count is compared.
    Seconds(1);
    EXPECT_EQ(Game::Instance()->LoadCount(), loads);
    EXPECT_EQ(Stack->CurrentScreen(), window) << "nothing closed";

    window->_btnLanguage.Get()->onClick().Invoke();
    const std::string other = GameLocalization::AvailableLangs[1];
    // The new locale is set and saved during the click, while the restart itself takes frames.
    panel.Toggles()[1].Get()->onClick().Invoke();
    EXPECT_EQ(GameLocalization::Locale, other);
    EXPECT_EQ(UserRegisterData::GetLocale(), other) << "the choice is saved";
    Frames(LOAD_FRAMES);
    // From here on the checks go through Game::Instance(), because the window and panel pointers
    // date from before the restart.
    EXPECT_EQ(Game::Instance()->LoadCount(), loads + 1) << "restarted in process";
    EXPECT_TRUE(Game::Instance()->IsLoaded.Value());
}

// --- update and no-ads windows -------------------------------------------------------------

TEST_F(AppWindows, AForcedUpdateRefusedByAWindowThatCannotCloseOpensWhenItHasClosed) {
    DeadWindow* blocking = DeadWindow::Of();
    ASSERT_NE(blocking, nullptr);
    // A window that may not close makes the forced update wait. The request is then kept as
    // pending instead of being dropped.
    blocking->CanClose.SetValue(false);
    Seconds(0.5);
    Stack->OpenForcedUpdateWindow();
    EXPECT_EQ(Stack->GetOpenWindow<ForcedUpdateWindow>(), nullptr);
    EXPECT_TRUE(ForcedUpdateWindow::IsPending());
    Seconds(1);
    EXPECT_EQ(Stack->GetOpenWindow<ForcedUpdateWindow>(), nullptr) << "still refused";

    blocking->CanClose.SetValue(true);
    // Allowing the close is not enough by itself: the pending update opens once the blocking
    // window has really closed, which the next second leaves time for.
    blocking->Close();
    Seconds(1);
    ForcedUpdateWindow* forced = Stack->GetOpenWindow<ForcedUpdateWindow>();
    ASSERT_NE(forced, nullptr);
    EXPECT_FALSE(ForcedUpdateWindow::IsPending());
    EXPECT_EQ(forced->_attention.Get()->GetText(), Game::Localize("update_game_title"));
    EXPECT_EQ(forced->_btn.Get()->Text(), Game::Localize("update"));

    // It never closes: not by code, nor by the back key, nor by a second error.
    forced->Close();
    forced->Back();
    Stack->CloseTopScreen();
    Stack->OpenForcedUpdateWindow();
    Seconds(1);
    // The second request is absorbed as well: the count stays at one and the same window is still
    // current.
    EXPECT_EQ(Stack->OpenedWindowsCount(), 1);
    EXPECT_EQ(Stack->CurrentScreen(), forced);
    EXPECT_FALSE(forced->IsClosing());
}

/// The game while it loads, with the real windows.
class VersionErrorWhileLoading : public HudFixture {};

// Builds the game by hand instead of calling LoadHud, because the test has to step in while the
// load is still running.
TEST_F(VersionErrorWhileLoading, OpensTheForcedUpdateOnceTheLoadHasCompleted) {
    Game::RegisterComponents();
    std::string error;
    ASSERT_NE(MakeBootCanvas(Engine, &error), nullptr) << error;
    Engine.CreateObject(Game::GUI_ON_MAP_CAMERA).AddComponent<engine::Camera>();
    Game& game = Make();
    // Steps one frame at a time and stops as soon as the provider exists, so the subscription is
    // in place before the load's last step. The limit of 60 keeps a broken load from hanging the
    // test.
    for (int i = 0; i < 60 && !Real; ++i) Frames(1);
    ASSERT_NE(Real, nullptr);
    // An answer naming a newer version at the chain's last step, after its checks: the load
    // goes on to its end.
    bool raised = false;
    foundation::Disposable watch = Real->ServerLogSent().Subscribe([&](const MobileServiceProvider::ServerLog& log) {
        if (log.Action != "ldpr" || !log.Data.is_object() || log.Data.value("action", std::string()) != "init mobile end")
            return;
        // Raises the error once only, and not after the load has ended, since the point is an
        // error that arrives in the middle of it.
        if (raised || game.IsLoaded.Value()) return;
        raised = true;
        Game::OnVersionError();
        EXPECT_EQ(Stack->GetOpenWindow<ForcedUpdateWindow>(), nullptr) << "nothing opens before the load ends";
    });
    Frames(LOAD_FRAMES);
    // The callback refers to locals of this test, so it is detached as soon as the load is over.
    watch.Dispose();
    ASSERT_TRUE(raised);
    ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
    EXPECT_NE(Stack->GetOpenWindow<ForcedUpdateWindow>(), nullptr);
    // A further version error finds the window already open and must not add another.
    Game::OnVersionError();
    Frames(2);
    EXPECT_EQ(Stack->OpenedWindowsCount(), 1) << "once";
}

TEST_F(AppWindows, TheEventUpdateLockIsHeldExactlyWhileItsWindowIsOpen) {
    EXPECT_TRUE(Stack->NewWindowsCreationAvailable());
    EventUpdateWindow* window = EventUpdateWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Stack->NewWindowsCreationAvailable());
    // While the lock is held a new screen is refused with null and a log line, not queued for
    // later.
    EXPECT_EQ(DeadWindow::Of(), nullptr) << "no other window while it is up";
    EXPECT_TRUE(GameFixture::Logged("New screen creation locked by keys: "));
    window->_btn.Get()->onClick().Invoke();
    // The lock is released by the click itself. The half second after it is for the closing
    // window, before another one is opened.
    EXPECT_TRUE(Stack->NewWindowsCreationAvailable());
    Seconds(0.5);
    EXPECT_NE(DeadWindow::Of(), nullptr);
}

TEST(NoAdsCount, TheSecondBuyItemsCountShowsOnlyWhenThePositionHasOne) {
    // One item, two items, and two with a fraction. The texts are "25" without decimals and "2.5",
    // a value a float holds exactly; a null position or a single item gives no text.
    const UserBankItemFake one(105, "noads", {}, {ItemCount(1, 100)});
    const UserBankItemFake two(105, "noads", {}, {ItemCount(1, 100), ItemCount(2, 25)});
    const UserBankItemFake half(105, "noads", {}, {ItemCount(1, 100), ItemCount(2, 2.5f)});
    EXPECT_EQ(NoAdsWindow::SecondItemCountText(nullptr), std::nullopt);
    EXPECT_EQ(NoAdsWindow::SecondItemCountText(&one), std::nullopt);
    EXPECT_EQ(NoAdsWindow::SecondItemCountText(&two), "25");
    EXPECT_EQ(NoAdsWindow::SecondItemCountText(&half), "2.5");
}

TEST_F(AppWindows, NoAdsClaimStartsThePurchaseAndKeepsTheWindowWhileCloseShowsTheAdvert) {
    // A static flag that outlives the test, so it is cleared here and again at the end to keep the
    // tests independent of their order.
    UserOfferNoAds::WasInterstitialShown = false;
    auto bank = std::make_unique<UserBankFake>();
    // Kept because the player takes ownership of the bank on the next line, and the test still has
    // to fill it and read its purchases.
    UserBankFake* fake = bank.get();
    Player->SetBank(std::move(bank));
    fake->items[105] = std::make_unique<UserBankItemFake>(105, "noads_product", std::vector<std::int32_t>{1},
                                                          std::vector<ItemCount>{ItemCount(1, 100)});
    IdMap<Json> block;
    // The end time lies 6000 ahead of now, so the offer is still running. The position must equal
    // the key of the fake item above, or the window would have nothing to sell.
    block.insert_or_assign(1, Json{{"type", "noads"}, {"tm", static_cast<double>(GameTime::Now()) + 6000}, {"pos", 105}});
    Player->Offers()->Update(&block);
    UserOfferNoAds* offer = nullptr;
    ASSERT_TRUE(Player->Offers()->TryGetOffer(offer));
    Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(5, false));
    Player->Settings()->SetLastRewardTime(GameTime::Now() - 1000);

    std::optional<foundation::Promise<void>> closed = Stack->OpenNoAdsWindow(*offer);
    ASSERT_TRUE(closed.has_value());
    NoAdsWindow* window = Top<NoAdsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HideHudAll());
    EXPECT_EQ(window->_title.Get()->GetText(), Game::Localize("no_ads_title"));
    EXPECT_FALSE(window->_itemCount.Get()->GetGameObject().ActiveSelf()) << "the position has no second item";
    EXPECT_EQ(window->_claimButton.Get()->Text(), Game::Localize("buy_no_ads"));
    EXPECT_EQ(window->_claimDescription.Get()->GetText(), fake->items[105]->Label());

    window->_claimButton.Get()->onClick().Invoke();
    ASSERT_EQ(fake->bought.size(), 1u);
    EXPECT_EQ(fake->bought[0].item, offer->BankPosition);
    // The claim only starts the purchase. The promise stands for the window's closing, so it stays
    // pending, and no advert has been shown by then.
    EXPECT_TRUE(closed->IsPending()) << "the window stays while the purchase runs";
    EXPECT_TRUE(Ads->shownAdPoints.empty());

    window->_closeButton.Get()->onClick().Invoke();
    // Closing settles the promise at once, while the advert is looked for a few frames later.
    EXPECT_FALSE(closed->IsPending());
    Frames(3);
    EXPECT_EQ(Ads->shownAdPoints, std::vector<UserAdType>{UserOfferNoAds::AD_INTERSTITIAL});
    UserOfferNoAds::WasInterstitialShown = false;
}

// --- developer window ----------------------------------------------------------------------

TEST(TestWindowAmount, OnlyFiniteAmountsAboveZeroAreTaken) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    // The whole text must be one number, with spaces allowed around it: " 7 " is taken and "3abc"
    // is not. "1e400" is too large for a double, and "inf" and "nan" are refused although some
    // parsers accept them.
    const Case cases[] = {{"", std::nullopt},     {"abc", std::nullopt},  {"0", std::nullopt},
                          {"-1", std::nullopt},   {"2.5", 2.5},           {"inf", std::nullopt},
                          {"nan", std::nullopt},  {"1e400", std::nullopt}, {" 7 ", 7.0},
                          {"3abc", std::nullopt}, {"+4", 4.0}};
    for (const Case& c : cases) EXPECT_EQ(TestWindow::ParseAmount(c.text), c.amount) << '"' << c.text << '"';
}

TEST_F(AppWindows, TheDeveloperWindowAddsTheTypedAmountToBothStoresAndSaves) {
    Stack->OpenTestWindow();
    TestWindow* window = Top<TestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HideHudAll());
    ASSERT_FALSE(window->ItemButtons().empty());
    EXPECT_EQ(window->ItemButtons()[0].Get()->GetGameObject().Name(), "Exp");
    EXPECT_FALSE(window->EntityButtons().empty());
    // The index is fixed by position, so the name is asserted next: a changed order then fails
    // here and not by adding to another item.
    const std::size_t money1 = 1;  // "Money1" follows "Exp"
    ASSERT_EQ(window->ItemButtons()[money1].Get()->GetGameObject().Name(), "Money1");
    const double before = Player->Items()->Money1();
    // The local store is read separately, because the window has to raise both amounts by the same
    // step.
    const double localBefore = LocalItems()[Game::Static().Items().Money1()->Id];

    // Clicking with a refused text must do nothing at all, so both the amount and the list of
    // saves are checked after the loop.
    for (const char* refused : {"", "abc", "0", "-1", "inf"}) {
        window->_input.Get()->SetText(refused);
        window->ItemButtons()[money1].Get()->onClick().Invoke();
    }
    EXPECT_DOUBLE_EQ(Player->Items()->Money1(), before);
    EXPECT_TRUE(Saves(TestWindow::SAVE_ACTION).empty());

    window->_input.Get()->SetText("2.5");
    window->ItemButtons()[money1].Get()->onClick().Invoke();
    Frames(2);
    EXPECT_DOUBLE_EQ(Player->Items()->Money1(), before + 2.5);
    EXPECT_DOUBLE_EQ(LocalItems()[Game::Static().Items().Money1()->Id], localBefore + 2.5);
    // Exactly one save for the one accepted click: the refused ones added none, and the two stores
    // do not save separately.
    EXPECT_EQ(Saves(TestWindow::SAVE_ACTION).size(), 1u);
}

} // namespace
} // namespace game::test
