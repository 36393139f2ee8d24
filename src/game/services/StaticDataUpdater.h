#pragma once

#include <vector>

namespace game {

/// The static-data updater's state that outlives one load. The updater itself belongs to
/// the service provider.
class StaticDataUpdater {
public:
    /// Data groups already verified in this run; emptied by every in-process reload.
    static inline std::vector<int> CheckedGroupsInCurrentSession;
};

} // namespace game
