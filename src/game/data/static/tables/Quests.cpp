/*
 * Resolves a quest's links to entities, items and other quests, and works out what depends on
 * them: the units to catch, the child quests and the price of finishing a repair early. Quest and
 * Quests call each other, since the table searches compare the resolved links of each quest with
 * the record asked for. The table searches run anew at each call, while the list of needed units
 * is built once and kept.
 */
#include "game/data/static/tables/Quests.h"

#include <algorithm>
#include <cmath>

#include "foundation/fields/Json.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"

namespace game {

const Entity* Quest::QuestGiverEntity() const {
    return _giver.Resolve(GiverId, Static() ? &Static()->Entities() : nullptr);
}

const Entity* Quest::QuestNeedEntity() const {
    return _needEntity.Resolve(NeedEntityId, Static() ? &Static()->Entities() : nullptr);
}

const struct Item* Quest::NeedItem() const {
    return _item.Resolve(ItemId, Static() ? &Static()->Items() : nullptr);
}

const Quest* Quest::ParentQuest() const {
    return _parent.Resolve(ParentId, Static() ? &Static()->Quests() : nullptr);
}

const Quest* Quest::PreviousQuest() const {
    return _previous.Resolve(PreviousId, Static() ? &Static()->Quests() : nullptr);
}

const std::vector<const UnitData*>* Quest::NeedUnit() const {
    // Null means the quest needs no item; an empty list means that no unit drops it.
    if (!NeedItem()) return nullptr;
    // The optional tells "not built yet" from "built and empty", so a quest without matching units
    // does not scan the units table again.
    if (!_needUnit) {
        _needUnit.emplace();
        if (Static())
            for (const auto& [id, unit] : Static()->Units().All())
                if (unit.IsNeedForQuest(*this)) _needUnit->push_back(&unit);
    }
    return &*_needUnit;
}

bool Quest::IsUnitNeedForQuest(const UnitData& unit) const {
    const auto* units = NeedUnit();
    // Compares addresses, so pass the units table's own record; a copy of it is not found.
    return units && std::find(units->begin(), units->end(), &unit) != units->end();
}

std::vector<const Quest*> Quest::ChildQuests() const {
    return Static() ? Static()->Quests().GetByParent(this) : std::vector<const Quest*>{};
}

const ItemCount* Quest::SpeedUpPrice() const {
    const Entity* giver = QuestGiverEntity();
    if (!giver || giver->Levels.empty() || !giver->Levels.front().SpeedUpPrice) return nullptr;
    return &*giver->Levels.front().SpeedUpPrice;
}

float Quest::GetSpeedUpPriceCount(double timeLeft) const {
    const Entity* giver = QuestGiverEntity();
    // Only repairs have a time; any other quest has nothing to speed up.
    if (!giver || giver->Levels.empty() || TimeToEnd <= 0) return 0;
    const ItemCount* price = SpeedUpPrice();
    const float count = price ? price->Count : 0.0f;
    // With a price of 10, a TimeToEnd of 3600 and 900 seconds left, this is 2.5, rounded up to 3.
    // The check on TimeToEnd above keeps the divisor positive.
    return std::ceil(count * static_cast<float>(timeLeft) / static_cast<float>(TimeToEnd));
}

std::vector<const Quest*> Quests::GetByParent(const Quest* parent) const {
    std::vector<const Quest*> found;
    // A null parent finds nothing; without that test it would match every quest whose own parent
    // resolves to null.
    for (const auto& [id, quest] : All())
        if (quest.ParentQuest() == parent && parent) found.push_back(&quest);
    return found;
}

std::vector<const Quest*> Quests::GetByQuestGiverEntity(const Entity* entity) const {
    std::vector<const Quest*> found;
    for (const auto& [id, quest] : All())
        if (entity && quest.QuestGiverEntity() == entity) found.push_back(&quest);
    return found;
}

float DailyQuest::Target() const {
    const IPlayerValues* user = ItemsContext::User();
    // The formula is evaluated at each call, so the target follows the player's current level.
    return ItemCountFormula(0, TargetFormula).GetCount(user ? user->Level() : 0);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(Quest)
FIELDS_RECORD_DEFINE(DailyQuest)

} // namespace game
