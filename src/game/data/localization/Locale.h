/*
 * Names the language codes as lower-case constants and tells which of them need the special font.
 */
#pragma once

#include <string_view>

namespace game {

/// Locale codes of the game's languages.
struct LOCALE {
    static constexpr const char* RU = "ru";
    static constexpr const char* EN = "en";
    static constexpr const char* DE = "de";
    static constexpr const char* ES = "es";
    static constexpr const char* FR = "fr";
    static constexpr const char* PL = "pl";
    static constexpr const char* PT = "pt";
    // Lower case on purpose of matching: GetValidLanguageCode lowers "pt-BR" to "pt-br" before it
    // compares.
    static constexpr const char* PT_BR = "pt-br";
    static constexpr const char* NL = "nl";
    // The codes from BE to AZ are the ones RU_LANG_AVAILABLE lists beside "ru". That list spells
    // them out again, so a change here does not reach it.
    static constexpr const char* BE = "be";
    static constexpr const char* TG = "tg";
    static constexpr const char* UA = "ua";
    static constexpr const char* UK = "uk";
    static constexpr const char* KA = "ka";
    static constexpr const char* KK = "kk";
    static constexpr const char* KY = "ky";
    static constexpr const char* TK = "tk";
    static constexpr const char* UZ = "uz";
    static constexpr const char* TT = "tt";
    static constexpr const char* BA = "ba";
    static constexpr const char* HY = "hy";
    static constexpr const char* AZ = "az";
    static constexpr const char* JA = "ja";
    static constexpr const char* IT = "it";
    static constexpr const char* ZH = "zh";
    static constexpr const char* KO = "ko";
    static constexpr const char* TH = "th";
    static constexpr const char* TR = "tr";
    static constexpr const char* HI = "hi";

    /// Languages whose glyphs need the special font.
    static bool NeedSpecialFont(std::string_view locale) {
        // A string_view on the left makes these comparisons of characters, not of pointers. The
        // match is exact: "ja" passes, "ja-JP" and "JA" do not.
        return locale == JA || locale == ZH || locale == KO || locale == TH;
    }
};

} // namespace game
