#pragma once

#include <string>

namespace game {

class StaticData;

/// A text report of a loaded data set: groups, model version, table sizes and the merged
/// file versions. For the runner and for support.
std::string StaticDataSummary(const StaticData& data);

/// Loads the static data from the built-in resources under `resourcesDir` and the
/// persistent data directory `dataDir`, as a device without a stored group would (the group
/// is drawn with `seed`). Fills `report` with the summary or the failure; false on failure.
bool LoadStaticDataSummary(const std::string& resourcesDir, const std::string& dataDir, unsigned long long seed,
                           std::string& report);

} // namespace game
