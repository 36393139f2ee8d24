/*
 * Answers language questions from the saved register data, the player's settings and the engine's
 * device facts, keeping no state of its own, so each call reads the current value.
 */
#include "game/player/UserLocaleDevice.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"

namespace game {

std::string UserLocaleDevice::GetLocale() const { return UserRegisterData::GetLocale().value_or(""); }

void UserLocaleDevice::SaveLocale(const std::string& locale) { UserRegisterData::SaveLocale(locale); }

void UserLocaleDevice::SetLangPref(const std::string& locale) {
    UserSettings::Set(UserSettings::PREFERRED_LANGUAGE, locale);
}

std::string UserLocaleDevice::InstalledCulture() const {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetDevice().Facts().uiCulture : std::string();
}

std::string UserLocaleDevice::SystemLanguage() const {
    // The culture names the language by its code ("de-DE"); the system language only by
    // its English name.
    std::string culture = InstalledCulture();
    // Without a separator the whole string is kept: "pt_BR" gives "pt" and "de" stays "de". An
    // empty culture or a three-letter code such as "fil-PH" fails the length test below and
    // becomes "en".
    std::string code = culture.substr(0, culture.find_first_of("-_"));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code.size() == 2 ? code : std::string("en");
}

} // namespace game
