#pragma once

#include <string>

namespace game {

/// Where the player-dependent names of count formulas get their values: "level", "time",
/// "item__" + code, "gps_..." (another item's formula) and hero + "__" + type.
class UserFormula {
public:
    static constexpr const char* ITEM_PREFIX = "item__";
    static constexpr const char* GPS_PREFIX = "gps_";

    /// 0 without a player; 0 with the error "Cant parse formula argument " + name for a
    /// name of no known kind. A "gps_" formula that reaches itself again gives 0.
    static double GetFormulaArgumentValue(const std::string& name);
};

} // namespace game
