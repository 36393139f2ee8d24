#pragma once

#include <vector>

#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ServerUnitQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

struct UnitData;
struct UnitQuest;

/// The unit quests ("unit_quests"), in levels with a reward each.
class UserUnitQuests {
public:
    explicit UserUnitQuests(ProfileSection<ServerUnitQuests> data);

    void CheckNotification();
    void OnConsumeUnit(const UnitData& unit);
    /// The level's rewards (doubled with `x2`), paid once; empty when the level cannot
    /// give its reward now.
    std::vector<ItemCount> GetRewardForQuest(const UnitQuest& quest, bool x2);

private:
    ProfileSection<ServerUnitQuests> _section;

public:
    /// The live "unit_quests" section.
    ServerUnitQuests& Data;
    foundation::ReactiveProperty<bool> NeedNotification{false};
};

} // namespace game
