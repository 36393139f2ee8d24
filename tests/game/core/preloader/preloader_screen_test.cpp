/*
 * Checks the loading screen: its progress display, version error, save prompt and fade out. The
 * fixture builds the widgets by hand, assigns them to the screen's public fields and gives it a
 * HostDouble that answers its questions about the game. Initialize comes first in most tests,
 * because it resets the view and picks up the canvas group that FadeOut animates. FadeOut and
 * CheckSocialSave return promises: the first settles as frames are stepped, the second when Play
 * is pressed or at once when no prompt is due. The build settings, locale and tween engine are
 * global, so the fixture restores them afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BuildSettings.h"
#include "game/core/PreloaderScreen.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/tables/Settings.h"
#include "support/engine/UiFixture.h"
#include "../util/FakeLocalizer.h"

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Text;
using game::PreloaderScreen;

namespace {

// Records what the view asks of the game; every answer is set by the test.
class HostDouble final : public game::IPreloaderHost {
public:
    std::string AppVersion() const override { return "1.2.3"; }
    int StaticGroup() const override { return staticGroup; }
    const game::ILocalizer& Localizer() const override { return texts; }
    void UpdateBuild() override { ++updateBuilds; }
    bool CanSaveProgress() const override { return canSave; }
    bool IsSocialLogged() const override { return socialLogged; }
    bool WasRegisterFromServer() const override { return registered; }
    // Null stands for settings that are not loaded, a case the save prompt has to cope with.
    const game::Settings* GetSettings() const override { return hasSettings ? &settings : nullptr; }
    bool IsOnline() const override { return online; }
    void SendLog(std::string_view event) override { logs.emplace_back(event); }

    testutil::FakeLocalizer texts;
    int staticGroup = 0;
    int updateBuilds = 0;
    // These defaults, with the switch the fixture turns on, meet every condition of the save
    // prompt, so a test only has to spoil one.
    bool canSave = true, socialLogged = false, registered = false, hasSettings = true, online = true;
    game::Settings settings;
    std::vector<std::string> logs;
};

// A preloader built like its template, under an overlay canvas.
class Preloader : public ::testing::Test {
protected:
    Preloader() {
        // The default tween engine is shared by all tests, so a fade left over from the last one
        // is dropped before this screen is built.
        foundation::TweenEngine::Default().Reset();
        // Works on a copy of the build settings. Tests can change the flavour without touching the
        // real ones.
        flavour = *game::BuildSettings::Instance();
        game::BuildSettings::SetInstance(&flavour);
        game::GameLocalization::Locale = "en";
        // "UPD" is unlike the "Update" of the version error, so a label shows which of the two
        // texts was used.
        host.texts.Texts = {{"update", "UPD"}, {"save_progress", "Save"}, {"play", "Play"}};
        host.settings.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = true;

        GameObject& root = view.GetGameObject();
        screen.version = &MakeText(root, "Version");
        screen.progressText = &MakeText(root, "Progress");
        screen.uid = &MakeText(root, "Uid");
        GameObject& container = test::UiFixture::MakeRect(root, "MessageContainer").GetGameObject();
        screen.messageContainer = &container;
        screen.message = &MakeText(container, "Message");
        screen.test = &test::UiFixture::MakeRect(root, "Test").GetGameObject();
        screen.cheats = &test::UiFixture::MakeRect(root, "Cheats").GetGameObject();
        screen.editor = &test::UiFixture::MakeRect(root, "Editor").GetGameObject();
        screen.ProgressBar = &test::UiFixture::MakeRect(root, "Bar").GetGameObject().AddComponent<engine::ui::Slider>();
        screen.updateBtn = &MakeButton(root, "Update");
        screen.saveButton = &MakeButton(root, "Save");
        screen.playButton = &MakeButton(root, "Play");
        screen.languageButton = &MakeButton(root, "Language");
        screen.SetHost(&host);
    }
    ~Preloader() override {
        // The copy dies with the fixture, so the global pointer must not go on pointing at it.
        game::BuildSettings::SetInstance(nullptr);
        game::GameLocalization::Locale = "en";
        foundation::TweenEngine::Default().Reset();
    }

    static Text& MakeText(GameObject& parent, const std::string& name) {
        return test::UiFixture::MakeRect(parent, name).GetGameObject().AddComponent<Text>();
    }
    // The label is a child with its own Text, which is where Label looks for it.
    static Button& MakeButton(GameObject& parent, const std::string& name) {
        GameObject& go = test::UiFixture::MakeRect(parent, name).GetGameObject();
        MakeText(go, "Label");
        return go.AddComponent<Button>();
    }
    static std::string Label(const engine::Handle<Button>& button) {
        // The true lets it find the label under a hidden button as well, which the check after
        // Initialize relies on.
        return button->GetGameObject().GetComponentInChildren<Text>(true)->GetText();
    }
    static bool Shown(const engine::Handle<GameObject>& object) { return object->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& c) {
        return c->GetGameObject().ActiveSelf();
    }
    // At the default step of a quarter second, four frames make one second.
    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) ui.Engine.Step(dt);
    }

    game::BuildSettings flavour;
    // The host and the flavour are declared before ui, so they outlive the screen, which keeps a
    // pointer to the host.
    HostDouble host;
    test::UiFixture ui;
    engine::ui::Canvas& view = ui.MakeCanvas("Preloader");
    PreloaderScreen& screen = view.GetGameObject().AddComponent<PreloaderScreen>();
};

} // namespace

TEST_F(Preloader, ProgressNeverGoesDownUntilInitialize) {
    screen.Initialize();
    struct Case {
        int set;
        int shown;
    };
    // Each value builds on the one before. 30 after 40 stays at 40, -5 after 41 stays at 41, and
    // 120 is capped at 100.
    for (const Case c : {Case{40, 40}, Case{30, 40}, Case{41, 41}, Case{-5, 41}, Case{100, 100}, Case{120, 100}}) {
        screen.SetProgress(c.set);
        EXPECT_EQ(screen.Progress(), c.shown) << "set " << c.set;
        EXPECT_EQ(screen.progressText->GetText(), std::to_string(c.shown) + "%");
        // The bar takes a fraction, so 41 percent is 0.41.
        EXPECT_FLOAT_EQ(screen.ProgressBar->Value(), c.shown / 100.f);
    }
    // The one way back down: a plain SetProgress(0) would be ignored like any other lower value.
    screen.Initialize();
    EXPECT_EQ(screen.Progress(), 0);
    EXPECT_EQ(screen.progressText->GetText(), "0%");
    EXPECT_FLOAT_EQ(screen.ProgressBar->Value(), 0.f);
}

TEST_F(Preloader, InitializeResetsTheViewAfterAnErrorAndAPrompt) {
    // These calls move the view away from its starting state: a uid, the error message, the
    // prompt, the cheat marker and a half faded group.
    screen.SetUID("77");
    screen.OnVersionError();
    screen.CheckSocialSave();
    screen.cheats->SetActive(true);
    screen.GetComponent<engine::ui::CanvasGroup>()->SetAlpha(0.3f);

    screen.Initialize();

    // The field is empty until Initialize takes the group from the screen's own object.
    EXPECT_EQ(screen.canvasGroup.Get(), screen.GetComponent<engine::ui::CanvasGroup>());
    EXPECT_FLOAT_EQ(screen.canvasGroup->Alpha(), 1.f);
    EXPECT_EQ(screen.uid->GetText(), "");
    EXPECT_EQ(screen.version->GetText(), "ver: 1.2.3");
    EXPECT_FALSE(Shown(screen.cheats));
    EXPECT_TRUE(Shown(screen.ProgressBar));
    EXPECT_FALSE(Shown(screen.playButton));
    EXPECT_FALSE(Shown(screen.messageContainer));
    EXPECT_FALSE(Shown(screen.updateBtn));
    // The error state had put its own text on the button. Initialize brings back the localized
    // one.
    EXPECT_EQ(Label(screen.updateBtn), "UPD");
    // The update action is set anew, not added to the one of the error state.
    screen.updateBtn->OnClick().Invoke();
    EXPECT_EQ(host.updateBuilds, 1);
}

TEST_F(Preloader, MarkersFollowTheBuildFlavour) {
    struct Case {
        game::ServerTypeEnum server;
        game::GameTypeEnum type;
        bool test, editor;
    };
    for (const Case c : {Case{game::ServerTypeEnum::Release, game::GameTypeEnum::Game, false, false},
                         Case{game::ServerTypeEnum::Test, game::GameTypeEnum::Game, true, false},
                         Case{game::ServerTypeEnum::Release, game::GameTypeEnum::Editor, false, true}}) {
        // The global instance points at this copy, so the change takes effect at the next
        // Initialize.
        flavour.serverType = c.server;
        flavour.gameType = c.type;
        screen.Initialize();
        EXPECT_EQ(Shown(screen.test), c.test);
        EXPECT_EQ(Shown(screen.editor), c.editor);
    }
}

TEST_F(Preloader, GroupAndUidTexts) {
    screen.Initialize();
    host.staticGroup = 4;
    screen.SetGroup(7);
    // The group passed in comes first and the host's static group second, so 7 and 4 give (7/4).
    EXPECT_EQ(screen.version->GetText(), "1.2.3 (7/4)");
    screen.SetUID("123456");
    EXPECT_EQ(screen.uid->GetText(), "Uid: 123456");
}

TEST_F(Preloader, VersionErrorTextsByLocaleWithEnglishForOthers) {
    struct Case {
        const char* locale;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {"ru", "Необходимо обновить игру до последней версии!", "Обновить"},
        {"en", "Please update to the latest version to get the best new features.", "Update"},
        {"pt", "Atualize para a última versão para obter as melhores novas funcionalidades.", "Atualizar"},
        {"de", "Please update to the latest version to get the best new features.", "Update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        game::GameLocalization::Locale = c.locale;
        screen.Initialize();
        // The host is shared by all cases, so its count starts again for each.
        host.updateBuilds = 0;
        screen.OnVersionError();
        EXPECT_TRUE(Shown(screen.messageContainer));
        EXPECT_EQ(screen.message->GetText(), c.message);
        EXPECT_FALSE(Shown(screen.ProgressBar));
        EXPECT_TRUE(Shown(screen.updateBtn));
        // These texts do not come from the localizer, which has "UPD" for the button. A locale
        // without its own, such as "de", gets the English ones.
        EXPECT_EQ(Label(screen.updateBtn), c.button);
        screen.updateBtn->OnClick().Invoke();
        EXPECT_EQ(host.updateBuilds, 1);
    }
}

TEST_F(Preloader, FadeOutTweensTheGroupThenHidesTheViewWithItsBarBack) {
    screen.Initialize();
    // The prompt hides the progress bar, so there is something for the fade to bring back.
    screen.CheckSocialSave();
    ASSERT_FALSE(Shown(screen.ProgressBar));
    auto done = screen.FadeOut();
    Frames(2); // 0.5 of 1 s
    EXPECT_TRUE(done.IsPending());
    // Halfway through, the alpha is only known to lie between the ends, so the check does not
    // depend on the shape of the curve.
    EXPECT_GT(screen.canvasGroup->Alpha(), 0.f);
    EXPECT_LT(screen.canvasGroup->Alpha(), 1.f);
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    Frames(2);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(screen.canvasGroup->Alpha(), 0.f);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(screen.ProgressBar));
}

TEST_F(Preloader, FadeOutWithoutAGroupHidesAtOnce) {
    auto done = screen.FadeOut(); // no group taken yet
    // With nothing to animate the promise must resolve without a frame, or a load waiting on it
    // would hang.
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
}

TEST_F(Preloader, InitializeDuringAFadeKeepsTheViewShown) {
    screen.Initialize();
    auto done = screen.FadeOut();
    Frames(1);
    screen.Initialize();
    // Two seconds are more than the fade takes, so a fade still running would have hidden the view
    // by now.
    Frames(8);
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(screen.canvasGroup->Alpha(), 1.f);
    // Initialize cuts the fade short without settling its promise, so whoever waits on that
    // promise is not called back.
    EXPECT_TRUE(done.IsPending());
}

TEST_F(Preloader, SaveProgressPromptIsSkippedUnlessEveryConditionHolds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get what they
        // change as arguments.
        void (*change)(HostDouble&, game::BuildSettings&);
    };
    // Each case breaks one condition of a prompt that would otherwise show. For a registered
    // player the other switch is read, and that one has not been turned on here.
    const Case cases[] = {
        {"social network cannot save", [](HostDouble& h, game::BuildSettings&) { h.canSave = false; }},
        {"editor build", [](HostDouble&, game::BuildSettings& f) { f.gameType = game::GameTypeEnum::Editor; }},
        {"switched off", [](HostDouble& h, game::BuildSettings&) { h.settings.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = false; }},
        {"registered uses its own switch",
         [](HostDouble& h, game::BuildSettings&) { h.registered = true; }},
        {"no settings", [](HostDouble& h, game::BuildSettings&) { h.hasSettings = false; }},
        {"already logged in", [](HostDouble& h, game::BuildSettings&) { h.socialLogged = true; }},
        {"offline", [](HostDouble& h, game::BuildSettings&) { h.online = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and a new copy of the flavour for each round keep one case's change out of
        // the next.
        HostDouble fresh;
        fresh.settings.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = true;
        game::BuildSettings localFlavour = flavour;
        game::BuildSettings::SetInstance(&localFlavour);
        c.change(fresh, localFlavour);
        screen.SetHost(&fresh);
        screen.Initialize();
        EXPECT_TRUE(screen.CheckSocialSave().IsResolved());
        EXPECT_TRUE(fresh.logs.empty());
        EXPECT_TRUE(Shown(screen.ProgressBar));
        EXPECT_FALSE(Shown(screen.playButton));
        // The local copy is about to go out of scope, so the global pointer goes back to the
        // fixture's.
        game::BuildSettings::SetInstance(&flavour);
    }
    // The last round's host no longer exists, so the screen is given the fixture's again.
    screen.SetHost(&host);
}

TEST_F(Preloader, SaveProgressPromptHoldsTheLoadUntilPlay) {
    // The general switch is off and the one for registered players is on, so the prompt can only
    // come from the second.
    host.registered = true;
    host.settings.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = false;
    host.settings.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG = true;
    screen.languageButton->OnClick().AddListener([] {});
    screen.Initialize();

    auto prompt = screen.CheckSocialSave();

    EXPECT_TRUE(prompt.IsPending());
    // The prompt is reported once, when it is shown.
    EXPECT_EQ(host.logs, std::vector<std::string>{PreloaderScreen::SAVE_BUTTONS_LOG});
    EXPECT_EQ(Label(screen.saveButton), "Save");
    EXPECT_EQ(Label(screen.playButton), "Play");
    EXPECT_TRUE(Shown(screen.playButton));
    EXPECT_FALSE(Shown(screen.ProgressBar));
    // The listener added above is gone by the time the prompt is up, so the language button does
    // nothing while it waits.
    EXPECT_EQ(screen.languageButton->OnClick().ListenerCount(), 0u);
    // Save does not end the wait. Only Play lets the load go on.
    screen.saveButton->OnClick().Invoke();
    EXPECT_TRUE(prompt.IsPending());
    screen.playButton->OnClick().Invoke();
    EXPECT_TRUE(prompt.IsResolved());
    screen.playButton->OnClick().Invoke(); // a second press settles nothing again
    EXPECT_TRUE(prompt.IsResolved());
}

TEST_F(Preloader, SaveProgressPromptWithoutAPlayButtonDoesNotHang) {
    engine::Destroy(&screen.playButton->GetGameObject());
    // The destroyed object is gone after a frame has passed, and the handle to it then tests as
    // empty.
    Frames(1);
    ASSERT_FALSE(screen.playButton);
    screen.Initialize();
    // Nothing could ever be pressed to settle the prompt, so it resolves at once and the load goes
    // on.
    EXPECT_TRUE(screen.CheckSocialSave().IsResolved());
}
