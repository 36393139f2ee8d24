/*
 * Drives the loading view through repeated loads. Initialize puts the view back to its starting
 * state, progress calls then move the bar, and a load ends in FadeOut, or stops at the version
 * message or the save prompt, both of which hide the bar. Handles to view parts are checked before
 * use, so a part that is not set is skipped. Questions about the game go through Host, which falls
 * back to a default host when none is set.
 */
#include "game/core/PreloaderScreen.h"

#include "game/hud/shell/LoadingScreenSpawner.h"

#include <algorithm>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BuildSettings.h"
#include "game/core/util/ILocalizer.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/tables/Settings.h"

namespace game {

namespace {

// Built in: the version error may come before any texts are loaded.
const std::map<std::string, std::string, std::less<>>& VersionMessages() {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"ru", "Необходимо обновить игру до последней версии!"},
        {"en", "Please update to the latest version to get the best new features."},
        {"pt", "Atualize para a última versão para obter as melhores novas funcionalidades."},
    };
    return texts;
}

const std::map<std::string, std::string, std::less<>>& UpdateButtonTexts() {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"ru", "Обновить"},
        {"en", "Update"},
        {"pt", "Atualizar"},
    };
    return texts;
}

// A locale without an entry gets the English text. Both tables must keep their "en" entry, since
// at() throws without it.
const std::string& ForLocale(const std::map<std::string, std::string, std::less<>>& texts) {
    auto it = texts.find(GameLocalization::Locale);
    return it != texts.end() ? it->second : texts.at("en");
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if (T* c = handle.Get()) c->GetGameObject().SetActive(shown);
}

void SetShown(const engine::Handle<engine::GameObject>& handle, bool shown) { SetShown(handle.Get(), shown); }

void SetLabel(engine::ui::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}

// One shared instance serves all views without a host of their own, so Host can return a reference
// at any time.
IPreloaderHost& DefaultHost() {
    static IPreloaderHost host;
    return host;
}

} // namespace

const ILocalizer& IPreloaderHost::Localizer() const {
    // Static because the caller receives a reference that must outlive this call.
    static const KeyLocalizer keys;
    return keys;
}

void PreloaderScreen::SetHost(IPreloaderHost* host) { _host = host; }

IPreloaderHost& PreloaderScreen::Host() const { return _host ? *_host : DefaultHost(); }

void PreloaderScreen::Awake() {
    // The view needs a fader of its own.
    if (!GetComponent<engine::ui::CanvasGroup>()) GetGameObject().AddComponent<engine::ui::CanvasGroup>();
}

// The version message and the save prompt hide the bar; this turns it on again for the next time
// the view is shown.
void PreloaderScreen::OnDisable() { SetShown(ProgressBar, true); }

void PreloaderScreen::Initialize() {
    if (LoadingScreenSpawner* screens = loadingScreens.Get()) screens->SpawnNext();
    // A fade still running from the last load would hide the view in the middle of this one.
    _fade.Kill();
    _fade = {};
    // A fader set from outside is kept; otherwise the one that Awake ensured is taken. FadeOut
    // relies on this handle, and the alpha goes back to 1 because the previous fade left it at 0.
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (auto* group = canvasGroup.Get()) group->SetAlpha(1.f);

    // Written directly because SetProgress cannot lower the value.
    _progress = 0;
    ShowProgress();

    if (auto* t = uid.Get()) t->SetText("");
    if (auto* t = version.Get()) t->SetText("ver: " + Host().AppVersion());

    SetShown(test, BuildSettings::IsTest());
    SetShown(editor, BuildSettings::IsEditor());
    SetShown(cheats, false);

    SetShown(ProgressBar, true);
    SetShown(playButton, false);
    SetShown(messageContainer, false);
    SetShown(updateBtn, false);

    SetUpdateButton(Host().Localizer().Localize("update"));
}

void PreloaderScreen::SetProgress(int value) {
    // Late or out-of-order reports cannot move the bar back: at 60, a report of 40 leaves 60, and
    // one of 130 gives 100.
    value = std::min(value, 100);
    if (value > _progress) _progress = value;
    ShowProgress();
}

void PreloaderScreen::ShowProgress() {
    if (auto* t = progressText.Get()) t->SetText(std::to_string(_progress) + "%");
    // The bar takes a fraction, so 45 percent is set as 0.45.
    if (auto* bar = ProgressBar.Get()) bar->SetValue(static_cast<float>(_progress) / 100.f);
}

void PreloaderScreen::SetGroup(int group) {
    if (auto* t = version.Get()) {
        // Replaces the "ver: " text from Initialize; version 1.2.0 with group 3 and current group
        // 5 reads "1.2.0 (3/5)".
        t->SetText(Host().AppVersion() + " (" + std::to_string(group) + "/" + std::to_string(Host().StaticGroup()) + ")");
    }
}

void PreloaderScreen::SetUID(std::string_view value) {
    if (auto* t = uid.Get()) t->SetText("Uid: " + std::string(value));
}

bool PreloaderScreen::IsSocialLogged() const { return Host().IsSocialLogged(); }

void PreloaderScreen::SetUpdateButton(const std::string& label) {
    auto* button = updateBtn.Get();
    if (!button) return;
    SetLabel(button, label);
    // This runs on every Initialize and again on a version error, so without the removal one press
    // would call UpdateBuild several times. The host is looked up at the press, so a later SetHost
    // counts.
    button->OnClick().RemoveAllListeners();
    foundation::LifetimeHandle life = Lifetime();
    button->OnClick().AddListener([this, life] {
        if (life.IsAlive()) Host().UpdateBuild();
    });
}

foundation::Promise<void> PreloaderScreen::FadeOut() {
    foundation::Promise<void> done;
    auto* group = canvasGroup.Get();
    // With no fader there is nothing to animate, so the view is hidden and the promise is resolved
    // before it is returned.
    if (!group) {
        GetGameObject().SetActive(false);
        done.TryResolve();
        return done;
    }
    _fade.Kill();
    // The tween works through a handle of its own and checks it at each step, as the fader can be
    // destroyed while the fade runs.
    engine::Handle<engine::ui::CanvasGroup> target = canvasGroup;
    foundation::LifetimeHandle life = Lifetime();
    // Runs from the current alpha to 0 over fadeDuration and is linked to this component's
    // lifetime. On completion the object is deactivated before the promise resolves, so whoever
    // waits on it finds the view already hidden.
    _fade = foundation::TweenEngine::Default()
                .To<float>([target] { return target ? target->Alpha() : 0.f; },
                           [target](float a) {
                               if (target) target->SetAlpha(a);
                           },
                           0.f, fadeDuration)
                .SetLink(life)
                .OnComplete([this, life, done]() mutable {
                    if (!life.IsAlive()) return;
                    _fade = {};
                    GetGameObject().SetActive(false);
                    done.TryResolve();
                });
    return done;
}

void PreloaderScreen::OnVersionError() {
    auto* text = message.Get();
    auto* container = messageContainer.Get();
    // The text and its container are needed together; if either is absent the message is left out,
    // but the update button still appears.
    if (text && container) {
        text->SetText(ForLocale(VersionMessages()));
        container->SetActive(true);
    }
    SetShown(ProgressBar, false);
    // Replaces the localized label from Initialize with a built-in one, which does not depend on
    // loaded texts.
    SetUpdateButton(ForLocale(UpdateButtonTexts()));
    SetShown(updateBtn, true);
}

foundation::Promise<void> PreloaderScreen::CheckSocialSave() {
    IPreloaderHost& host = Host();
    // Each condition that rules the prompt out returns a resolved promise, so the load can wait on
    // the result without knowing whether a prompt was shown.
    if (!host.CanSaveProgress() || BuildSettings::IsEditor()) return foundation::Promise<void>::Resolved();
    const Settings* settings = host.GetSettings();
    // Registration by the server selects which of two settings switches the prompt on; with no
    // settings loaded it counts as off.
    const bool switchedOn = settings && (host.WasRegisterFromServer() ? settings->NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG
                                                                      : settings->NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER);
    if (!switchedOn || IsSocialLogged() || !host.IsOnline()) return foundation::Promise<void>::Resolved();
    // Without a play button nobody could answer the prompt and the load would hang.
    if (!playButton) return foundation::Promise<void>::Resolved();

    host.SendLog(SAVE_BUTTONS_LOG);
    const ILocalizer& texts = host.Localizer();
    if (auto* button = saveButton.Get()) {
        SetLabel(button, texts.Localize("save_progress"));
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([] {});
    }
    // A fresh promise for each prompt, since one settled by an earlier press would let the load
    // continue at once. It must be assigned before the play listener below copies it.
    _checkSavePromise = foundation::Promise<void>();
    if (auto* button = playButton.Get()) {
        SetLabel(button, texts.Localize("play"));
        button->OnClick().RemoveAllListeners();
        // Each prompt's play resolves its own promise, once.
        button->OnClick().AddListener([prompt = _checkSavePromise]() mutable { prompt.TryResolve(); });
    }
    if (auto* button = languageButton.Get()) button->OnClick().RemoveAllListeners();
    // The play button takes over from the bar, which returns through Initialize or OnDisable.
    SetShown(ProgressBar, false);
    SetShown(playButton, true);
    return _checkSavePromise;
}

} // namespace game
