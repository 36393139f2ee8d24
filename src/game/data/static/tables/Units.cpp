/*
 * Splits a unit's reward list into its experience entry and the other goods, and turns the ids in
 * spawner and quest records into the records they name. The split runs once, on the first use of
 * Exp() or Reward(), and rewrites the list in place. Id lookups go through Static().
 */
#include "game/data/static/tables/Units.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/data/static/StaticData.h"

namespace game {

void UnitData::Split() const {
    if (_split) return;
    _split = true;
    if (_reward.empty()) return;
    const StaticData* data = Static();
    auto isExp = [&](const ItemCount& c) {
        // Static data must be there before the first split: without it no entry counts as
        // experience, and the split is not repeated.
        if (!data || c.ItemId == 0) return false;
        const auto* item = data->Items().Get(c.ItemId);
        return item && item->ModelId == "Exp";
    };
    std::vector<ItemCount> rest;
    for (const auto& c : _reward) {
        if (isExp(c)) {
            // The first experience entry wins: Exp 5, Wood 2, Exp 3 gives Exp 5 and a reward of
            // Wood 2.
            if (!_exp) _exp = c;
        } else {
            rest.push_back(c);
        }
    }
    _reward = std::move(rest);
}

const ItemCount* UnitData::Exp() const {
    Split();
    return _exp ? &*_exp : nullptr;
}

const std::vector<ItemCount>& UnitData::Reward() const {
    Split();
    return _reward;
}

bool UnitData::IsNeedForQuest(const Quest& quest) const {
    if (quest.ItemId <= 0) return false;
    return std::any_of(QuestReward.begin(), QuestReward.end(), [&](const ItemCount& c) { return c.ItemId == quest.ItemId; });
}

const Zone* UnitZone::MapZone() const {
    return _zone.Resolve(ZoneId, Static() ? &Static()->Zones() : nullptr);
}

const UnitData* UnitZone::Unit() const {
    return _unit.Resolve(UnitId, Static() ? &Static()->Units() : nullptr);
}

const UnitData* UnitQuest::Unit() const {
    return _unit.Resolve(UnitId, Static() ? &Static()->Units() : nullptr);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(UnitData)
FIELDS_RECORD_DEFINE(Zone)
FIELDS_RECORD_DEFINE(UnitZone)
FIELDS_RECORD_DEFINE(UnitQuestLevel)
FIELDS_RECORD_DEFINE(UnitQuest)

} // namespace game
