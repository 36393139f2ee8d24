/*
 * Looks up a player's upgrade levels and turns them into values for entities and heroes. The level
 * lookups build on each other: an entity's level is its own upgrade's level plus one, and that in
 * turn caps the next level of the upgrades tied to it. The value methods feed both levels to a
 * reward, and CombineCharacteristic folds many rewards into one number.
 */
#include "game/net/records/ServerUserUpgrades.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/tables/Entities.h"

namespace game {

std::int32_t ServerUserUpgrades::GetCurrentLevel(std::int32_t upgradeId, std::int32_t defaultLevel) const {
    // An id of 0 or less gives 0 even when defaultLevel is higher.
    if (upgradeId <= 0) return 0;
    if (Levels) {
        auto it = Levels->find(upgradeId);
        if (it != Levels->end()) return it->second;
    }
    return defaultLevel;
}

std::int32_t ServerUserUpgrades::GetCurrentLevel(const UpgradeData* upgrade) const {
    return upgrade ? GetCurrentLevel(upgrade->Id, upgrade->DefaultLevel) : 0;
}

std::int32_t ServerUserUpgrades::GetEntityLevel(const Entity* entity) const {
    return GetCurrentLevel(entity ? entity->UpgradeData() : nullptr) + 1;
}

// At the cap there is no step up: with current level 5 and a maximum of 5, min(6, 5) gives 5.
std::int32_t ServerUserUpgrades::GetNextLevel(const UpgradeData& upgrade) const {
    return std::min(GetCurrentLevel(&upgrade) + 1,
                    upgrade.GetMaxLevelByEntityLevel(GetEntityLevel(upgrade.Entity())));
}

float ServerUserUpgrades::GetCurrentUpgradeValue(const UpgradeData& upgrade) const {
    if (upgrade.Rewards().empty()) return 0;
    return upgrade.Rewards().front().GetValue(GetCurrentLevel(&upgrade), GetEntityLevel(upgrade.Entity()));
}

float ServerUserUpgrades::GetNextUpgradeValue(const UpgradeData& upgrade) const {
    if (upgrade.Rewards().empty()) return 0;
    // The entity level stays the current one, even when the upgrade being raised is the entity's
    // own.
    return upgrade.Rewards().front().GetValue(GetNextLevel(upgrade), GetEntityLevel(upgrade.Entity()));
}

float ServerUserUpgrades::GetCharacteristicValue(const Upgrades& upgrades, UpgradeHero hero, UpgradeType type,
                                                 bool forNextLevel) const {
    // Table order matters within a group: the first percent starts the value from 0.
    std::vector<CharacteristicReward> rewards;
    for (const auto& [id, upgrade] : upgrades.All()) {
        // Filled at the first matching reward and reused for the rest, so an upgrade without a
        // match costs no level lookups.
        std::optional<std::pair<std::int32_t, std::int32_t>> levels;
        for (const UpgradeReward& reward : upgrade.Rewards()) {
            if (reward.Hero != hero || reward.Type != type) continue;
            if (!levels)
                levels.emplace(forNextLevel ? GetNextLevel(upgrade) : GetCurrentLevel(&upgrade),
                               GetEntityLevel(upgrade.Entity()));
            rewards.push_back({static_cast<CharacteristicOperation>(reward.Operation),
                               reward.GetValue(levels->first, levels->second)});
        }
    }
    return CombineCharacteristic(rewards);
}

// ADD 10, ADD 5, MUL 2 and PERCENT 10 give 15, then 30, then 33, however the operations are mixed
// in the list.
float ServerUserUpgrades::CombineCharacteristic(const std::vector<CharacteristicReward>& rewards) {
    float v = 0;
    for (CharacteristicOperation op :
         {CharacteristicOperation::ADD, CharacteristicOperation::MUL, CharacteristicOperation::PERCENT}) {
        for (const CharacteristicReward& reward : rewards) {
            if (reward.Operation != op) continue;
            switch (op) {
                case CharacteristicOperation::ADD: v = v + reward.Value; break;
                case CharacteristicOperation::MUL: v = v * reward.Value; break;
                case CharacteristicOperation::PERCENT: {
                    float p = reward.Value / 100.0f;
                    // From 0, PERCENT 10 then 20 gives 0.1, then 0.1 × 1.2 = 0.12; swapped, 0.2 ×
                    // 1.1 = 0.22.
                    v = v == 0 ? p : v * (1 + p);
                    break;
                }
            }
        }
    }
    return v;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerUserUpgrades)

} // namespace game
