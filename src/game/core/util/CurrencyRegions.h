#pragma once

#include <span>

namespace game {

/// A region's local currency as the store shows it: its sign and ISO 4217 code.
struct CurrencyRegion {
    const char* Region; ///< ISO 3166 code
    const char* IsoCode;
    const char* Symbol; ///< UTF-8
};

/// The regions the game knows, in the order of their culture names. Built into the
/// game so that price texts do not depend on the device's locale data.
std::span<const CurrencyRegion> CurrencyRegions();

} // namespace game
