// Count formulas of the design data: built, then evaluated with a few arguments.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/data/items/FormulaExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    game::FormulaExpression formula{std::string(fuzz::Text(data, size))};
    if (!formula.Valid()) return 0;
    // Any player name resolves, to its own length, so results depend on the input alone.
    auto player = [](const std::string& name) { return static_cast<double>(name.size()); };
    // Covers zero, negative and large arguments: n = -3 evaluates with -3, -2 and -6. A valid
    // formula must give a finite number for each.
    for (double n : {0.0, 1.0, 7.0, -3.0, 1e9}) {
        double value = formula.Evaluate(n, n + 1, n * 2, player);
        if (!std::isfinite(value)) fuzz::Fault();
    }
    return 0;
}
