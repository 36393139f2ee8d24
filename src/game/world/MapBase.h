#pragma once

#include "foundation/promise/Promise.h"

namespace game {

struct UnitData;

/// The loaded map (`Game.CurrentMap`), as far as the application core calls it. The
/// world subsystem derives its map from it.
class MapBase {
public:
    virtual ~MapBase() = default;
    /// When no window is open: opens the factory window when it is full, else runs the
    /// offer checks.
    virtual void CheckOnStart() {}
    /// The player reached the level: the map opens what the level unlocks. Resolves when
    /// the map's reaction has finished.
    virtual foundation::Promise<void> OnLevelUp(int /*levelId*/) { return foundation::Promise<void>::Resolved(); }
    /// The unit data of the first unit on the map marked as the event unit; null when none.
    virtual const UnitData* FindEventUnitData() const { return nullptr; }
};

} // namespace game
