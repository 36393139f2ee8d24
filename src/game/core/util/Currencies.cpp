/*
 * Holds a fixed table of currency signs and looks them up by code. Info builds the table on its
 * first call and Find searches that same table, so the pointers Find returns stay valid while the
 * program runs. The signs are handed out with their character references undecoded, so the text
 * that shows them has to resolve those.
 */
#include "game/core/util/Currencies.h"

namespace game {

const std::map<std::string, Currencies::Sign, std::less<>>& Currencies::Info() {
    // The code is the unique key, the sign is not: USD and COP share one, so a sign can't be
    // turned back into a code. The flag gives the side: USD goes before the number, DKK after it.
    static const std::map<std::string, Sign, std::less<>> info = {
        {"USD", {"&#36;", true}},     {"EUR", {"&#8364;", true}},  {"ZAR", {"R", true}},
        {"NIO", {"C&#36;", true}},    {"TWD", {"NT&#36;", true}},  {"AUD", {"A&#36;", true}},
        {"BRL", {"R&#36;", true}},    {"JOD", {"JD", false}},      {"COP", {"&#36;", true}},
        {"DKK", {"kr", false}},       {"EGP", {"E&#163;", true}},  {"INR", {"&#8377;", true}},
        {"GTQ", {"Q", true}},         {"SAR", {"SR", false}},      {"DOP", {"RD&#36;", true}},
        {"ARS", {"&#36;", true}},     {"PEN", {"S/.", false}},     {"RUB", {"py&#1073;", false}},
        {"MYR", {"RM", true}},        {"IDR", {"Rp", true}},       {"SGD", {"S&#36;", true}},
        {"TRY", {"&#8378;", true}},   {"BHD", {"BD", true}},       {"JPY", {"&#165;", true}},
        {"NZD", {"NZ&#36;", true}},   {"THB", {"&#3647;", true}},  {"MXN", {"Mex&#36;", true}},
        {"HNL", {"L", true}},         {"UYU", {"&#36;U", true}},   {"QAR", {"QR", false}},
        {"CAD", {"C&#36;", true}},    {"LTL", {"Lt", false}},      {"AED", {"AED", false}},
        {"NOK", {"kr", false}},       {"CNY", {"&#165;", true}},   {"PLN", {"z&#322;", false}},
        {"PHP", {"PhP", false}},      {"RSD", {"RSD", false}},     {"CLP", {"&#36;", true}},
        {"HKD", {"&#36;", true}},     {"RON", {"LEU", false}},     {"SEK", {"kr", false}},
        {"CHF", {"Fr.", false}},      {"ISK", {"kr", false}},      {"CZK", {"K&#269;", true}},
        {"BOB", {"Bs", true}},        {"ILS", {"&#8362;", true}},  {"MOP", {"MOP&#36;", true}},
        {"CRC", {"&#8353;", true}},   {"PYG", {"&#8370;", true}},  {"LVL", {"Ls", true}},
        {"KRW", {"&#8361;", true}},   {"VEF", {"Bs.F.", true}},    {"UAH", {"&#8372;", true}},
        {"BGN", {"lev", false}},      {"GBP", {"&#163;", true}},   {"VND", {"&#8363;", false}},
        {"HUF", {"Ft", false}},       {"HRK", {"kn", false}},
    };
    return info;
}

const Currencies::Sign* Currencies::Find(std::string_view upperCode) {
    const auto& info = Info();
    // The map's transparent comparison takes the string_view as it is, without building a string.
    // Matching is exact, so "usd" finds nothing.
    auto it = info.find(upperCode);
    return it == info.end() ? nullptr : &it->second;
}

} // namespace game
