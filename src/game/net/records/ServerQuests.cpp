/*
 * Judges each quest's state from its stored progress and repair timer together with the static
 * quest, and picks quests for the panel or for a unit. The list methods hand out pointers into
 * Current, so a caller changes the stored quest itself; a pointer dies with its map entry.
 */
#include "game/net/records/ServerQuests.h"

#include <algorithm>
#include <cstring>

#include "foundation/fields/Json.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

const Quest* ServerQuest::Data(const Quests& quests) const {
    // The flag, not the pointer, marks the lookup as done, so an unknown id is not searched again.
    // Id must be set before the first call.
    if (!_looked) {
        _data = quests.Get(Id);
        _looked = true;
    }
    return _data;
}

// Starts from the progress of that moment; later it follows AddValue, not direct writes to
// Progress.
ObservableValue<std::int32_t>& ServerQuest::Value() {
    if (!_value) _value.emplace(Progress);
    return *_value;
}

// An end of 100 at time 130 gives 0, not -30.
std::int64_t ServerQuest::TimeLeft() const { return std::max<std::int64_t>(0, TimeEnd - RecordsEnvironment::Current().Now()); }

bool ServerQuest::IsCompleted(const Quests& quests) const {
    const Quest* data = Data(quests);
    return data && Progress >= data->NeedCount;
}

// TimeEnd must still be 0, so a repair can start just once.
bool ServerQuest::CanStartRepair(const Quests& quests) const {
    const Quest* data = Data(quests);
    return IsRewarded && TimeEnd == 0 && data && data->TimeToEnd > 0;
}

bool ServerQuest::IsUnderRepair(const Quests& quests) const {
    const Quest* data = Data(quests);
    return data && data->TimeToEnd > 0 && TimeLeft() > 0;
}

// A quest with no repair time counts as repaired at once, even before completion.
bool ServerQuest::IsRepaired(const Quests& quests) const {
    const Quest* data = Data(quests);
    return (data && data->TimeToEnd == 0) || (TimeEnd > 0 && TimeLeft() == 0);
}

void ServerQuest::AddValue(const Quests& quests, std::int32_t n) {
    const Quest* data = Data(quests);
    if (!data) return;
    // With 8 done of 10, adding 5 stores 10.
    Progress = std::min(Progress + n, data->NeedCount);
    if (_value) _value->SetValue(Progress);
}

// Quests with an unknown id are listed too, as they never complete.
std::vector<ServerQuest*> ServerQuests::AllActive(const Quests& quests) {
    std::vector<ServerQuest*> out;
    for (auto& [id, quest] : Current)
        if (!quest.IsCompleted(quests)) out.push_back(&quest);
    return out;
}

std::vector<ServerQuest*> ServerQuests::AllToPanel(const Quests& quests) {
    std::vector<ServerQuest*> out;
    for (auto& [id, quest] : Current) {
        const Quest* data = quest.Data(quests);
        bool sideQuest = data && data->ModelId != Quest::MAIN_QUEST && data->ModelId != Quest::SHIP_QUEST;
        bool completed = quest.IsCompleted(quests);
        // An open main or ship quest stays off the panel until it is completed.
        if ((!completed && sideQuest) || (completed && !quest.IsRewarded) || quest.CanStartRepair(quests))
            out.push_back(&quest);
    }
    return out;
}

ServerQuest* ServerQuests::GetActiveByUnit(const Quests& quests, const UnitData& unit) {
    for (auto& [id, quest] : Current) {
        if (quest.IsCompleted(quests)) continue;
        const Quest* data = quest.Data(quests);
        if (data && data->IsUnitNeedForQuest(unit)) return &quest;
    }
    return nullptr;
}

ServerQuest* ServerQuests::GetById(std::int32_t id) {
    auto it = Current.find(id);
    return it == Current.end() ? nullptr : &it->second;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerQuest)
FIELDS_RECORD_DEFINE(ServerQuests)

} // namespace game
