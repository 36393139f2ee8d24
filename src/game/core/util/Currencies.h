#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

/// Currency signs of the price texts, by ISO 4217 code (upper case). Signs hold HTML
/// numeric character references ("&#36;") for what is not ASCII.
class Currencies {
public:
    struct Sign {
        std::string Symbol;
        bool Before = true; ///< written directly before the number, else directly after
    };

    static const std::map<std::string, Sign, std::less<>>& Info();
    /// Null when the code is not listed.
    static const Sign* Find(std::string_view upperCode);
};

} // namespace game
