#pragma once

#include <cstdint>
#include <map>

namespace game {

/// The delivery component's per-unit consume log, read by every save. The component
/// itself belongs to the world.
class CharacterDeliveryComponent {
public:
    /// Unit id -> units consumed since the last save.
    static inline std::map<std::int32_t, std::int32_t> LAST_CONSUME_UNITS;
    static void ClearConsumeUnitsLogs() { LAST_CONSUME_UNITS.clear(); }
};

} // namespace game
