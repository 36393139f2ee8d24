/*
 * Turns a locale into the list of files to load: the fixed table names first, then one text file.
 * A locale must be well formed and match an available language, otherwise the English text file is
 * chosen.
 */
#include "game/data/static/StaticDataFileName.h"

#include <algorithm>
#include <cctype>

#include "game/core/util/UtilsCollections.h"

namespace game {

namespace {

// The cast matters because tolower is undefined for negative char values.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, as this form of equal would read past a shorter second string.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

} // namespace

const std::vector<std::string>& StaticDataFileName::TABLES() {
    static const std::vector<std::string> names = [] {
        const auto constants = Utils::GetAllPublicStaticFieldsValues<const char*, StaticDataFileName>();
        return std::vector<std::string>(constants.begin(), constants.end());
    }();
    return names;
}

std::vector<std::string> StaticDataFileName::ALL(std::string_view locale, const std::vector<std::string>& availableLangs) {
    std::vector<std::string> names = TABLES();
    names.push_back(LANG(locale, availableLangs));
    return names;
}

bool StaticDataFileName::IsWellFormedLocale(std::string_view locale) {
    // [a-z]{2,3}(-[a-z0-9]{2,8})*, any case
    auto alpha = [](char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; };
    auto alnum = [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); };
    std::size_t i = 0;
    while (i < locale.size() && alpha(locale[i])) ++i;
    // "pt-br" stops here with i at 2, then its part after the hyphen has length 2 and passes. "e"
    // fails here, "en_us" at the hyphen test, and "en-" with a part of length 0.
    if (i < 2 || i > 3) return false;
    while (i < locale.size()) {
        if (locale[i] != '-') return false;
        std::size_t start = ++i;
        while (i < locale.size() && alnum(locale[i])) ++i;
        if (i - start < 2 || i - start > 8) return false;
    }
    return true;
}

std::string StaticDataFileName::LANG(std::string_view locale, const std::vector<std::string>& availableLangs) {
    if (IsWellFormedLocale(locale)) {
        // Only whole codes match: "PT-BR" gives "lang_pt-br", while "de-AT" does not match "de"
        // and gives "lang_en".
        for (const auto& lang : availableLangs)
            if (EqualsIgnoreCase(lang, locale) && IsWellFormedLocale(lang)) {
                std::string name = LANG_PREFIX;
                for (char c : lang) name += Lower(c);
                return name;
            }
    }
    return std::string(LANG_PREFIX) + DEFAULT_LOCALE;
}

} // namespace game
