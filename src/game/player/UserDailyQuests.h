#pragma once

#include <vector>

#include "game/data/items/ItemCount.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

/// What a new daily set is drawn from: the player's level in the profile copy, formulas
/// at that level and the first factory's upgrade levels still to buy.
class PlayerDailyQuestRules final : public IDailyQuestRules {
public:
    std::int32_t PlayerLevel() const override;
    float Evaluate(const std::string& formula, std::int32_t level) const override;
    float RemainingFactoryLevels() const override;
};

/// The daily quests ("daily_quests"). Each reward is paid once, after an answer without
/// an error.
class UserDailyQuests {
public:
    explicit UserDailyQuests(ProfileSection<DailyServerQuests> data) : _section(std::move(data)), Data(_section.Get()) {}

    bool NeedNotification() const;
    /// The rewards paid (doubled with `wasX2`); empty when the quest has none to give.
    std::vector<ItemCount> GetRewardForQuest(std::int32_t qid, bool wasX2);
    /// The reward for all that was paid; empty when it was taken already.
    std::vector<ItemCount> GetRewardForAll();

private:
    ProfileSection<DailyServerQuests> _section;

public:
    /// The live "daily_quests" section.
    DailyServerQuests& Data;
};

} // namespace game
