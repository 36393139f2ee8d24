#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace game {

/// How an upgrade reward combines into a characteristic, applied in this order.
enum class CharacteristicOperation : std::int32_t { ADD = 0, MUL = 1, PERCENT = 2 };

/// One upgrade reward's value at the level in question.
struct CharacteristicReward {
    CharacteristicOperation Operation = CharacteristicOperation::ADD;
    float Value = 0;
};

/// The player's upgrade levels.
struct ServerUserUpgrades {
    std::optional<std::map<std::int32_t, std::int32_t>> Levels;  ///< "levels"

    /// 0 for no upgrade; the stored level, else the upgrade's default level.
    std::int32_t GetCurrentLevel(std::int32_t upgradeId, std::int32_t defaultLevel) const;

    /// Starts at 0 and applies every ADD, then every MUL, then every PERCENT (v × (1 + p),
    /// or p itself while v is 0).
    static float CombineCharacteristic(const std::vector<CharacteristicReward>& rewards);

    static void Describe(auto& d) { d.Field("levels", &ServerUserUpgrades::Levels).WriteNull(); }
};

} // namespace game
