/*
 * Keeps the level and count of each unit quest in two optional maps, where a missing map or entry
 * reads as 0. Writes go through SetCurrentCount, which also tells the observable value; a direct
 * write to Counts would leave an existing observable behind.
 */
#include "game/net/records/ServerUnitQuests.h"

#include "foundation/fields/Json.h"
#include "game/data/static/tables/Units.h"

namespace game {

namespace {

std::int32_t Lookup(const std::optional<std::map<std::int32_t, std::int32_t>>& map, std::int32_t id) {
    if (!map) return 0;
    auto it = map->find(id);
    return it == map->end() ? 0 : it->second;
}

} // namespace

std::int32_t ServerUnitQuests::GetCurrentLevelId(const UnitQuest& quest) const { return Lookup(Levels, quest.Id); }

const UnitQuestLevel* ServerUnitQuests::GetCurrentLevel(const UnitQuest& quest) const {
    std::int32_t index = GetCurrentLevelId(quest);
    // With 3 levels the valid indexes are 0 to 2; index 3 gives null, which IsCompleted takes as
    // done.
    if (index < 0 || static_cast<std::size_t>(index) >= quest.Levels.size()) return nullptr;
    return &quest.Levels[static_cast<std::size_t>(index)];
}

std::int32_t ServerUnitQuests::GetCurrentCount(const UnitQuest& quest) const { return Lookup(Counts, quest.Id); }

// A quest past its last level has no reward left, whatever its count.
bool ServerUnitQuests::CanGetReward(const UnitQuest& quest) const {
    const UnitQuestLevel* level = GetCurrentLevel(quest);
    return level && GetCurrentCount(quest) >= level->NeedCount;
}

ObservableValue<std::int32_t>& ServerUnitQuests::GetCountReactive(const UnitQuest& quest) {
    auto it = _countValues.find(quest.Id);
    // Created on first request with the stored count, then reused, so observers share one value
    // per quest id.
    if (it == _countValues.end())
        it = _countValues.emplace(quest.Id, ObservableValue<std::int32_t>(GetCurrentCount(quest))).first;
    return it->second;
}

void ServerUnitQuests::SetCurrentCount(const UnitQuest& quest, std::int32_t count) {
    if (!Counts) Counts.emplace();
    (*Counts)[quest.Id] = count;
    // Comes after the map is written, so an observable created here already starts with the new
    // count.
    GetCountReactive(quest).SetValue(count);
}

// The first call stores level 1, as a missing entry reads as 0. The count restarts at 0, so units
// beyond the need are not carried over.
void ServerUnitQuests::LevelUp(const UnitQuest& quest) {
    if (!Levels) Levels.emplace();
    (*Levels)[quest.Id] = GetCurrentLevelId(quest) + 1;
    SetCurrentCount(quest, 0);
}

// Counting is switched off; a flag read from a profile does not switch it on.
void ServerUnitQuests::OnConsumeUnit(const UnitData&) {}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerUnitQuests)

} // namespace game
