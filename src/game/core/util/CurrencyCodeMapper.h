#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Replaces currency signs that the game's font cannot draw in store price texts
/// ("₩1,200" becomes "KRW1,200"). The tables are built once, at first use.
class CurrencyCodeMapper {
public:
    /// The characters the font has besides letters and digits.
    static const std::vector<uint32_t>& SymbolsInAtlas();
    /// Undrawable sign -> replacement, in the order the replacements are applied.
    static const std::vector<std::pair<std::string, std::string>>& StringBySymbol();

    static bool IsDrawable(uint32_t codePoint);

    /// Every undrawable sign of the text replaced; none stays none.
    static std::optional<std::string> CheckCurrencies(const std::optional<std::string>& text);
    /// The replacement of a sign; none when the sign is not one of the replaced ones.
    static std::optional<std::string> GetSymbol(std::string_view symbol);
};

} // namespace game
