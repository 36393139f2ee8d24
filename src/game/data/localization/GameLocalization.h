#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/core/util/ILocalizer.h"
#include "game/data/localization/Locale.h"

namespace game {

/// What the locale choice reads and writes on the device and in the player's settings.
class ILocaleDevice {
public:
    virtual ~ILocaleDevice() = default;
    /// The preference "locale"; empty until the player chose.
    virtual std::string GetLocale() const = 0;
    virtual void SaveLocale(const std::string& locale) = 0;
    /// The server-synced setting "preferred_language".
    virtual void SetLangPref(const std::string& locale) = 0;
    /// The installed user-interface culture ("pt-BR"); empty when unknown.
    virtual std::string InstalledCulture() const = 0;
    /// The two-letter code of the system language ("de").
    virtual std::string SystemLanguage() const = 0;
};

/// The subsystems a language switch goes through, in this order.
class ILocaleSwitch {
public:
    virtual ~ILocaleSwitch() = default;
    /// A queued user-name request carrying the locale and the time-zone offset.
    virtual void ReportLanguage(const std::string& locale) = 0;
    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
    virtual void Lock(const std::string& name) = 0;
    virtual void Unlock(const std::string& name) = 0;
    /// False when a creation lock kept the windows open.
    virtual foundation::Promise<bool> CloseAll(const std::string& tag, bool force) = 0;
    virtual foundation::Promise<void> UnloadMap() = 0;
    virtual foundation::Promise<void> Reload(bool needChangeSsk, bool forceReload) = 0;
};

/// The texts of the current language: chooses the locale, holds the key → text dictionary,
/// fills the numbered parameters "@1" to "@n" and switches the language.
class GameLocalization : public ILocalizer {
public:
    static constexpr const char* DEFAULT = "en";
    static constexpr const char* LOCK_NAME = "GameLoaclization.SetLocal";
    static constexpr const char* CLOSE_TAG = "GameLocalization.SetLocal";

    /// The current locale, shared by every load of the process; starts as "en".
    static std::string Locale;
    /// A locale forced from the debug console; empty until then.
    static std::string DEBUG_LOCALE_KEY;
    /// The locales with texts; the server may add more.
    static std::vector<std::string> AvailableLangs;
    static const std::vector<std::string>& RU_LANG_AVAILABLE();

    static void InitLocale(const ILocaleDevice& device);
    /// Debug locale, else the saved choice, else the installed culture's language, else "en".
    static std::string GetApplicationLocale(const ILocaleDevice& device);
    /// The culture's full name in lower case, else its two-letter code, when available; else "".
    static std::string GetValidLanguageCode(std::string_view culture);
    /// `Locale` when it has texts (case ignored), else "en": the language file to read.
    static std::string GetValidLocale();
    static void AddLangsFromServer(const std::optional<std::vector<std::string>>& langs);
    /// "ru" for the languages the Russian texts serve, the code itself when available,
    /// else "en". Without `checkCurrent` the system language is asked.
    static std::string GetLocaleByCapabilities(const ILocaleDevice& device,
                                               std::optional<std::string> checkCurrent = std::nullopt);
    static bool IsLocaleEN() { return Locale == "en"; }
    static bool IsLocaleRU() { return Locale == "ru"; }
    static bool IsLocaleZH() { return Locale == "zh"; }
    /// Saves the choice and restarts the game in process with the new texts.
    static foundation::Promise<void> SetLocale(const std::string& locale, ILocaleDevice& device, ILocaleSwitch& game);

    GameLocalization();

    void Load(std::unordered_map<std::string, std::string> dictionary);
    /// Resolves once, at the first load.
    foundation::Promise<void> LocalizationLoaded() const { return _loaded; }
    const std::unordered_map<std::string, std::string>& LocalizePairs() const { return _pairs; }

    /// The text of key ("@" + key when missing) with "@1" to "@9"... filled in one pass,
    /// leftover markers removed, "<br>" and "\n" turned into line breaks. A null key gives
    /// "@null" with an error.
    std::string Localize(const char* key, std::span<const std::string> parameters = {}) const;
    std::string Localize(std::string_view key, std::span<const std::string> parameters = {}) const override;
    bool ContainsKey(std::string_view key) const;
    bool HasKey(std::string_view key) const override { return ContainsKey(key); }
    /// How many of prefix_1, prefix_2, ... are present without a gap.
    std::size_t GetKeysCount(std::string prefix) const;

private:
    std::unordered_map<std::string, std::string> _pairs;
    foundation::Promise<void> _loaded;
};

} // namespace game
