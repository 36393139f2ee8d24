#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "foundation/fields/RecordDecl.h"

namespace game {

struct Entity;
struct UpgradeData;
class Upgrades;
enum class UpgradeHero : std::int32_t;
enum class UpgradeType : std::int32_t;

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
    std::int32_t GetCurrentLevel(const UpgradeData* upgrade) const;
    /// The level of the entity's own upgrade + 1; 1 for no entity.
    std::int32_t GetEntityLevel(const Entity* entity) const;
    /// Current level + 1, but not above the maximum of the current entity level.
    std::int32_t GetNextLevel(const UpgradeData& upgrade) const;
    /// The first reward's value at the current / next level; 0 without rewards.
    float GetCurrentUpgradeValue(const UpgradeData& upgrade) const;
    float GetNextUpgradeValue(const UpgradeData& upgrade) const;
    /// The player's characteristic of a hero and type over every upgrade of the table, at the
    /// current levels or, with `forNextLevel`, at the next ones.
    float GetCharacteristicValue(const Upgrades& upgrades, UpgradeHero hero, UpgradeType type,
                                 bool forNextLevel = false) const;

    /// Starts at 0 and applies every ADD, then every MUL, then every PERCENT (v × (1 + p),
    /// or p itself while v is 0).
    static float CombineCharacteristic(const std::vector<CharacteristicReward>& rewards);

    static void Describe(auto& d) { d.Field("levels", &ServerUserUpgrades::Levels).WriteNull(); }
};
FIELDS_RECORD(ServerUserUpgrades);

} // namespace game
