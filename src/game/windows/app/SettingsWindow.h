#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/BasicButton.h"
#include "game/ui/BasicToggle.h"
#include "game/ui/ButtonText.h"

namespace game {

/// The language list of the settings window: one toggle per available language; another
/// language restarts the game in process.
class LanguagesPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::GameObject> _btnsRoot;
    engine::Handle<BasicToggle> _toggleTemplate;
    engine::Handle<BasicButton> _btnClose;

    static void Describe(auto& d) {
        d.Field("_title", &LanguagesPanel::_title);
        d.Field("_btnsRoot", &LanguagesPanel::_btnsRoot);
        d.Field("_toggleTemplate", &LanguagesPanel::_toggleTemplate);
        d.Field("_btnClose", &LanguagesPanel::_btnClose);
    }

    void Init();
    void GenerateButtons();
    static std::string GetLanguageTranslation(const std::string& code);
    void SelectLanguage(const std::string& code) { _selectedLanguage = code; }
    /// Hides the panel and switches to the picked language when it is another one.
    void Confirm();
    void Show(bool show);
    bool IsShown() const;

    const std::string& SelectedLanguage() const { return _selectedLanguage; }
    /// The toggles made, in the order of the available languages.
    const std::vector<engine::Handle<BasicToggle>>& Toggles() const { return _toggles; }

    std::string_view TypeName() const override { return "LanguagesPanel"; }

private:
    std::string _selectedLanguage;
    std::vector<engine::Handle<BasicToggle>> _toggles;
};

/// Music, sound and vibration switches, the documents, the consent options, the uid and
/// version lines and the language choice. Keeps the HUD.
class SettingsWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "SettingsWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<ButtonText> _toggleMusic;
    engine::Handle<ButtonText> _toggleSound;
    engine::Handle<ButtonText> _toggleVibro;
    engine::Handle<ButtonText> _btnPolicy;
    engine::Handle<ButtonText> _btnTermsOfUse;
    engine::Handle<ButtonText> _btnConsentSettings;
    engine::Handle<engine::ui::Text> _uid;
    engine::Handle<engine::ui::Text> _version;
    engine::Handle<ButtonText> _btnLanguage;
    engine::Handle<LanguagesPanel> _languagesPanel;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &SettingsWindow::_title);
        d.Field("_toggleMusic", &SettingsWindow::_toggleMusic);
        d.Field("_toggleSound", &SettingsWindow::_toggleSound);
        d.Field("_toggleVibro", &SettingsWindow::_toggleVibro);
        d.Field("_btnPolicy", &SettingsWindow::_btnPolicy);
        d.Field("_btnTermsOfUse", &SettingsWindow::_btnTermsOfUse);
        d.Field("_btnConsentSettings", &SettingsWindow::_btnConsentSettings);
        d.Field("_uid", &SettingsWindow::_uid);
        d.Field("_version", &SettingsWindow::_version);
        d.Field("_btnLanguage", &SettingsWindow::_btnLanguage);
        d.Field("_languagesPanel", &SettingsWindow::_languagesPanel);
    }

    /// Closes the other windows, the top one minimised.
    static SettingsWindow* Of();
    void Init();
    /// Each switch looks locked while its setting is off, and stays touchable.
    void UpdateValues();

    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }
};

} // namespace game
