#pragma once

#include <string>

#include "game/data/localization/GameLocalization.h"

namespace game {

/// The locale choice over the player's register data (the preference "locale"), the
/// synced setting "preferred_language" and the device's culture.
class UserLocaleDevice : public ILocaleDevice {
public:
    std::string GetLocale() const override;
    void SaveLocale(const std::string& locale) override;
    void SetLangPref(const std::string& locale) override;
    std::string InstalledCulture() const override;
    std::string SystemLanguage() const override;
};

} // namespace game
