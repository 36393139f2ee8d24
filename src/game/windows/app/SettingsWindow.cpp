/*
 * Builds the settings window and its language panel and applies the player's choices at once, with
 * no separate save step. Of has the window stack run Init, which fills the texts, wires the
 * buttons and initialises the nested panel. A sound, music or vibration click flips the value in
 * UserSettings, and UpdateValues then redraws the switches from what is stored. A language click
 * records the choice in the panel, and Confirm hides the panel and starts the locale change.
 */
#include "game/windows/app/SettingsWindow.h"

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/player/UserData.h"
#include "game/player/UserLocaleDevice.h"
#include "game/player/UserSettings.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/WindowsController.h"
#include "game/windows/app/GDPRWindow.h"

namespace game {

namespace {

UserSettings* PlayerSettings() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Settings() : nullptr;
}

} // namespace

// --- LanguagesPanel ------------------------------------------------------------------------

void LanguagesPanel::Init() {
    // Has to come before GenerateButtons, which compares each language with this value to decide
    // which toggle starts switched on.
    _selectedLanguage = GameLocalization::Locale;
    GenerateButtons();
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize("language"));
    engine::Handle<LanguagesPanel> self(this);
    if (BasicButton* close = _btnClose.Get()) {
        close->SetOnClick([self] {
            if (LanguagesPanel* panel = self.Get()) panel->Show(false);
        });
    }
    // The panel starts hidden; the language button of the settings window shows it.
    Show(false);
}

void LanguagesPanel::GenerateButtons() {
    BasicToggle* original = _toggleTemplate.Get();
    engine::GameObject* root = _btnsRoot.Get();
    if (!original || !root) return;
    // The template is active only while it is being copied, so that the copies start out active;
    // it is hidden again after the loop and never serves as a language button itself.
    original->GetGameObject().SetActive(true);
    engine::Handle<LanguagesPanel> self(this);
    for (const std::string& code : GameLocalization::AvailableLangs) {
        engine::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), root);
        copy.SetName("Lang_" + code);
        auto* toggle = copy.GetComponent<BasicToggle>();
        // A copy without a toggle component is left in the scene but gets no text or handler and
        // is not recorded in _toggles.
        if (!toggle) continue;
        toggle->SetAddListenerOnStart(false);
        toggle->SetText(GetLanguageTranslation(code));
        // The starting state is set before the click handler is attached, so marking the current
        // language cannot run Confirm while the list is being built.
        toggle->SetIsOn(code == _selectedLanguage);
        // The language code is captured by value, so the handler does not depend on the entry in
        // AvailableLangs staying where it is.
        toggle->SetOnClick([self, code] {
            LanguagesPanel* panel = self.Get();
            if (!panel) return;
            panel->_selectedLanguage = code;
            panel->Confirm();
        });
        _toggles.emplace_back(toggle);
    }
    original->GetGameObject().SetActive(false);
}

// The code is appended to a fixed prefix to form the text key: "en" looks up "language_en".
std::string LanguagesPanel::GetLanguageTranslation(const std::string& code) {
    const std::string key = "language_" + code;
    return Game::Localize(key);
}

void LanguagesPanel::Confirm() {
    Show(false);
    // Choosing the language already in use only closes the panel and starts no locale change.
    if (_selectedLanguage == GameLocalization::Locale) return;
    // Static, so the object still exists if the locale change finishes after this method has
    // returned; all later changes share it.
    static UserLocaleDevice device;
    GameLocalization::SetLocale(_selectedLanguage, device, Game::LocaleSwitch())
        .Catch([](const std::exception_ptr& error) {
            GameLogger::warning("[LanguagesPanel] " + foundation::DescribeException(error));
        });
}

void LanguagesPanel::Show(bool show) { GetGameObject().SetActive(show); }

bool LanguagesPanel::IsShown() const { return GetGameObject().ActiveSelf(); }

// --- SettingsWindow ------------------------------------------------------------------------

SettingsWindow* SettingsWindow::Of() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<SettingsWindow>(true, [](SettingsWindow& w) { w.Init(); }, true) : nullptr;
}

void SettingsWindow::Init() {
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize("settings"));
    if (ButtonText* policy = _btnPolicy.Get()) {
        policy->SetText(Game::Localize("gdpr_term2"));
        policy->SetOnClick([] { GDPRWindow::OpenPrivacyPolicy(); });
    }
    if (ButtonText* terms = _btnTermsOfUse.Get()) {
        terms->SetText(Game::Localize("gdpr_term1"));
        terms->SetOnClick([] { GDPRWindow::OpenTermsOfService(); });
    }
    if (ButtonText* consent = _btnConsentSettings.Get()) {
        consent->SetOnClick([] {
            if (Game::Instance()) Game::ConsentController().ShowPrivacyOptionsForm();
        });
    }
    if (engine::ui::Text* uid = _uid.Get()) {
        // Clears whatever text the template carries, so the line stays empty until the connection
        // brings a user id.
        uid->SetText("");
        if (IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr) {
            // The connection may come long after the window has closed, so the text is held by
            // handle, and the user is looked up only when the callback runs.
            engine::Handle<engine::ui::Text> line(uid);
            provider->OnConnect().Then([line] {
                engine::ui::Text* text = line.Get();
                UserData* user = Game::Instance() ? UserData::Current() : nullptr;
                if (text && user) text->SetText("uid: " + user->Uid());
            }).Catch([](const std::exception_ptr&) {});  // a provider retired before connecting: the line stays empty
        }
    }
    if (engine::ui::Text* version = _version.Get()) version->SetText(UserSettings::VersionInfo());

    engine::Handle<SettingsWindow> self(this);
    // One row per switch: its button, its text key and the function that flips its setting. A
    // missing button is null and its row is skipped.
    struct Switch {
        ButtonText* button;
        const char* key;
        std::function<void(UserSettings&)> invert;
    };
    const Switch switches[] = {
        {_toggleMusic.Get(), "music", [](UserSettings& s) { s.SetIsMusic(!s.IsMusic()); }},
        {_toggleSound.Get(), "sound", [](UserSettings& s) { s.SetIsSound(!s.IsSound()); }},
        {_toggleVibro.Get(), "vibro", [](UserSettings& s) { s.SetIsVibration(!s.IsVibration()); }},
    };
    for (const Switch& s : switches) {
        if (!s.button) continue;
        s.button->SetText(Game::Localize(s.key));
        // The flip function is copied into the handler because the table is local to Init and gone
        // by the time of a click.
        s.button->SetOnClick([self, invert = s.invert] {
            // The setting is flipped first, so UpdateValues reads the new value. The flip needs
            // only the player's settings, while the redraw also needs the window to be alive.
            if (UserSettings* settings = PlayerSettings()) invert(*settings);
            if (SettingsWindow* w = self.Get()) w->UpdateValues();
        });
    }
    if (ButtonText* language = _btnLanguage.Get()) {
        language->SetText(Game::Localize("language"));
        language->SetOnClick([self] {
            SettingsWindow* w = self.Get();
            if (LanguagesPanel* panel = w ? w->_languagesPanel.Get() : nullptr) panel->Show(true);
        });
    }
    // The panel sets up its own buttons here and hides itself, whatever state the template left it
    // in.
    if (LanguagesPanel* panel = _languagesPanel.Get()) panel->Init();
    UpdateValues();
}

// A locked look stands for "off": with music on, IsMusic() is true and the button gets
// SetLock(false, true). Without player settings the buttons keep their current look.
void SettingsWindow::UpdateValues() {
    UserSettings* settings = PlayerSettings();
    if (!settings) return;
    if (ButtonText* sound = _toggleSound.Get()) sound->SetLock(!settings->IsSound(), true);
    if (ButtonText* music = _toggleMusic.Get()) music->SetLock(!settings->IsMusic(), true);
    if (ButtonText* vibro = _toggleVibro.Get()) vibro->SetLock(!settings->IsVibration(), true);
}

} // namespace game
