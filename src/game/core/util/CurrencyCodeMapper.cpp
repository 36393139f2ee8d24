/*
 * Replaces currency symbols the game's font can't draw with text it can. StringBySymbol builds a
 * table once from the currency regions, using IsDrawable to pick out the symbols that need a
 * substitute. CheckCurrencies then applies the table to a whole text, while GetSymbol looks up a
 * single symbol in it. The character tests work on code points, the replacing on UTF-8 bytes.
 */
#include "game/core/util/CurrencyCodeMapper.h"

#include <algorithm>

#include "game/core/util/CurrencyRegions.h"
#include "game/core/util/Utf8.h"

namespace game {

namespace {

struct Range {
    uint32_t From;
    uint32_t To;
};

// Both ends of a range belong to it.
bool InRanges(uint32_t c, std::initializer_list<Range> ranges) {
    for (const auto& r : ranges) {
        if (c >= r.From && c <= r.To) return true;
    }
    return false;
}

bool IsDecimalDigit(uint32_t c) {
    // Besides ASCII these are the Arabic-Indic, extended Arabic-Indic, Devanagari, Bengali, Thai
    // and full-width digits.
    return InRanges(c, {{'0', '9'}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0966, 0x096F},
                        {0x09E6, 0x09EF}, {0x0E50, 0x0E59}, {0xFF10, 0xFF19}});
}

// Unicode punctuation (categories Pc, Pd, Ps, Pe, Pi, Pf, Po) of the scripts that
// currency signs use. "$", "+", "<", "=", ">", "^", "`", "|" and "~" are symbols, not
// punctuation.
bool IsPunctuation(uint32_t c) {
    if (c < 0x80) {
        return c == '!' || c == '"' || c == '#' || c == '%' || c == '&' || c == '\'' || c == '(' ||
               c == ')' || c == '*' || c == ',' || c == '-' || c == '.' || c == '/' || c == ':' ||
               c == ';' || c == '?' || c == '@' || c == '[' || c == '\\' || c == ']' || c == '_' ||
               c == '{' || c == '}';
    }
    // The gaps are deliberate: U+FF04 and U+FF0B, for example, are the full-width dollar and plus,
    // which are symbols.
    return InRanges(c, {{0x00A1, 0x00A1}, {0x00A7, 0x00A7}, {0x00AB, 0x00AB}, {0x00B6, 0x00B7},
                        {0x00BB, 0x00BB}, {0x00BF, 0x00BF}, {0x055A, 0x055F}, {0x0589, 0x058A},
                        {0x060C, 0x060D}, {0x061B, 0x061B}, {0x061E, 0x061F}, {0x066A, 0x066D},
                        {0x06D4, 0x06D4}, {0x0964, 0x0965}, {0x2010, 0x2027}, {0x2030, 0x2043},
                        {0x2045, 0x2051}, {0x2053, 0x205E}, {0x3001, 0x3003}, {0xFF01, 0xFF03},
                        {0xFF05, 0xFF0A}, {0xFF0C, 0xFF0F}});
}

bool IsWhiteSpaceOrSeparator(uint32_t c) {
    // Includes the no-break spaces U+00A0 and U+202F, which often stand between a price and its
    // sign.
    return InRanges(c, {{0x09, 0x0D}, {0x20, 0x20}, {0x85, 0x85}, {0xA0, 0xA0}, {0x1680, 0x1680},
                        {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F},
                        {0x3000, 0x3000}});
}

bool IsAllDrawable(std::string_view text) {
    const auto cps = Utf8::Decode(text);
    // Empty text passes, so a region with an empty symbol never gets into the table.
    return std::all_of(cps.begin(), cps.end(), [](uint32_t c) { return CurrencyCodeMapper::IsDrawable(c); });
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not replaced again.
        pos += to.size();
    }
}

} // namespace

const std::vector<uint32_t>& CurrencyCodeMapper::SymbolsInAtlas() {
    static const std::vector<uint32_t> symbols = {0x24,  0x20AC, 0x4B, 0x10D, 0xFFE5, 0x7A,  0x142,
                                                  0x20BD, 0x4C,  0x65, 0x6B,  0xEB,   0x20B4, 0x20B9,
                                                  0x73,  0x6F,   0x6D, 0xA5,  0xA3};
    return symbols;
}

bool CurrencyCodeMapper::IsDrawable(uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // Covers the Russian letters except Ё and ё, which lie outside this block.
    if (c >= 0x0410 && c <= 0x044F) return true;
    if (IsDecimalDigit(c) || IsPunctuation(c) || IsWhiteSpaceOrSeparator(c)) return true;
    const auto& atlas = SymbolsInAtlas();
    // Decides for signs no range covers: "$" (U+0024) and "€" (U+20AC) are listed and pass, "₪"
    // (U+20AA) is not and fails.
    return std::find(atlas.begin(), atlas.end(), c) != atlas.end();
}

const std::vector<std::pair<std::string, std::string>>& CurrencyCodeMapper::StringBySymbol() {
    static const std::vector<std::pair<std::string, std::string>> table = [] {
        std::vector<std::pair<std::string, std::string>> t;
        auto find = [&t](std::string_view key) {
            return std::find_if(t.begin(), t.end(), [key](const auto& p) { return p.first == key; });
        };
        for (const auto& region : CurrencyRegions()) {
            std::string_view symbol = region.Symbol;
            // One undrawable character is enough to need a substitute. When regions share a
            // symbol, the first one listed supplies the code.
            if (IsAllDrawable(symbol) || find(symbol) != t.end()) continue;
            t.emplace_back(std::string(symbol), region.IsoCode);
        }
        // The hryvnia's short word reads better as its sign, which the font has.
        for (const char* word : {"грн", "грн."}) {
            // Both words consist of drawable characters, so the loop above skips them and they
            // have to be added here.
            auto it = find(word);
            if (it != t.end()) it->second = "₴";
            else t.emplace_back(word, "₴");
        }
        return t;
    }();
    return table;
}

std::optional<std::string> CurrencyCodeMapper::CheckCurrencies(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string out = *text;
    // Pairs run in table order, each on the text the earlier ones left, so the order of the table
    // can affect the result.
    for (const auto& [symbol, replacement] : StringBySymbol()) ReplaceAll(out, symbol, replacement);
    return out;
}

// Matches the whole symbol only. No value means the table has no substitute for it, as with a
// symbol that is already drawable.
std::optional<std::string> CurrencyCodeMapper::GetSymbol(std::string_view symbol) {
    for (const auto& [key, value] : StringBySymbol()) {
        if (key == symbol) return value;
    }
    return std::nullopt;
}

} // namespace game
