#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/fields/RecordDecl.h"
#include "game/net/records/ObservableValue.h"

namespace game {

struct UnitQuest;
struct UnitQuestLevel;
struct UnitData;

/// The player's unit quests: the level worked on and the units counted towards it.
/// Unit-quest counting is switched off: IsAvailable is always false.
class ServerUnitQuests {
public:
    std::optional<std::map<std::int32_t, std::int32_t>> Levels;  ///< "levels": quest id -> level index
    std::optional<std::map<std::int32_t, std::int32_t>> Counts;  ///< "count": quest id -> units counted
    bool IsAvailable = false;                                    ///< "IsAvailable"

    std::int32_t GetCurrentLevelId(const UnitQuest& quest) const;
    /// None past the last level.
    const UnitQuestLevel* GetCurrentLevel(const UnitQuest& quest) const;
    bool IsCompleted(const UnitQuest& quest) const { return GetCurrentLevel(quest) == nullptr; }
    std::int32_t GetCurrentCount(const UnitQuest& quest) const;
    bool CanGetReward(const UnitQuest& quest) const;
    ObservableValue<std::int32_t>& GetCountReactive(const UnitQuest& quest);
    void SetCurrentCount(const UnitQuest& quest, std::int32_t count);
    /// The next level, counted from 0.
    void LevelUp(const UnitQuest& quest);
    /// Does nothing while counting is off, which is always.
    void OnConsumeUnit(const UnitData& unit);

    static void Describe(auto& d) {
        d.Field("levels", &ServerUnitQuests::Levels);
        d.Field("count", &ServerUnitQuests::Counts);
        d.Field("IsAvailable", &ServerUnitQuests::IsAvailable);
    }

private:
    std::map<std::int32_t, ObservableValue<std::int32_t>> _countValues;
};
FIELDS_RECORD(ServerUnitQuests);

} // namespace game
