#include "game/net/records/ServerUserUpgrades.h"

namespace game {

std::int32_t ServerUserUpgrades::GetCurrentLevel(std::int32_t upgradeId, std::int32_t defaultLevel) const {
    if (upgradeId <= 0) return 0;
    if (Levels) {
        auto it = Levels->find(upgradeId);
        if (it != Levels->end()) return it->second;
    }
    return defaultLevel;
}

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
                    v = v == 0 ? p : v * (1 + p);
                    break;
                }
            }
        }
    }
    return v;
}

} // namespace game
