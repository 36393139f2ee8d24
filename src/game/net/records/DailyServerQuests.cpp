/*
 * Draws the player's daily quests at random from a static table and tracks their progress until
 * the set's end time. Generate fills the set, the game events then add progress by quest id, and
 * NeedGenerateNewQuests tells when the next set is due. Level, formulas and remaining factory
 * upgrades come from the rules object, the time from the records environment.
 */
#include "game/net/records/DailyServerQuests.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

// The observable is made on first use from Progress. From then on AddValue updates both; a direct
// write to Progress would not reach subscribers.
ObservableValue<float>& DailyServerQuest::Value() {
    if (!_value) _value.emplace(Progress);
    return *_value;
}

void DailyServerQuest::AddValue(float x) {
    // With NeedCount 10, progress 8 plus 5 gives 10, not 13.
    Progress = std::min(Progress + x, NeedCount);
    if (_value) _value->SetValue(Progress);
}

// Clamped at zero, so a set that ended long ago and one ending right now both give 0, which
// NeedGenerateNewQuests tests for.
std::int64_t DailyServerQuests::TimeLeft() const {
    return std::max<std::int64_t>(0, TimeEnd - RecordsEnvironment::Current().Now());
}

// The pointer leads into the Current vector, so it is invalid once Generate replaces the set.
DailyServerQuest* DailyServerQuests::GetCurrentQuestById(std::int32_t id) {
    if (!Current) return nullptr;
    for (DailyServerQuest& quest : *Current)
        if (quest.Id == id) return &quest;
    return nullptr;
}

bool DailyServerQuests::NeedGenerateNewQuests() const { return TimeLeft() == 0 || !Current || Current->empty(); }

std::vector<const DailyQuest*> DailyServerQuests::GetAvailableQuests(const DailyQuests& table,
                                                                     const IDailyQuestRules& rules) {
    std::vector<const DailyQuest*> out;
    for (const auto& [id, quest] : table.All())
        if (id == MONEY1 || id == AD_REWARD || id == UNIT_CATCH || id == UPGRADE_PLAYER) out.push_back(&quest);
    if (const DailyQuest* factory = table.Get(FACTORY_1, false)) {
        // The factory quest is offered only if it can still be finished: a target of 5 with 3
        // levels left is skipped. When it fits, it comes last in the list.
        float target = rules.Evaluate(factory->TargetFormula, rules.PlayerLevel());
        if (target <= rules.RemainingFactoryLevels()) out.push_back(factory);
    }
    return out;
}

void DailyServerQuests::Generate(const DailyQuests& table, const Settings& settings, const IDailyQuestRules& rules,
                                 foundation::Random& random) {
    std::vector<const DailyQuest*> available = GetAvailableQuests(table, rules);
    std::int32_t level = rules.PlayerLevel();
    Current.emplace();
    if (!CompletedTargets) CompletedTargets.emplace();
    // Each drawn quest is erased from the candidates, so none repeats. With 3 candidates and 5
    // quests per day, the set ends up with 3.
    while (static_cast<std::int32_t>(Current->size()) < settings.DailyQuestsPerDay && !available.empty()) {
        auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(available.size())));
        const DailyQuest* quest = available[pick];
        available.erase(available.begin() + static_cast<std::ptrdiff_t>(pick));
        DailyServerQuest entry;
        entry.Id = quest->Id;
        entry.NeedCount = rules.Evaluate(quest->TargetFormula, level);
        entry.Reward.emplace();
        for (const ItemCountFormula& reward : quest->Reward) {
            // A reward without a formula uses its fixed count. A count of zero or less still adds
            // a default ItemCount, so the entries keep the positions they have in the table.
            float count = reward.Formula.empty() ? reward.Count : rules.Evaluate(reward.Formula, level);
            entry.Reward->push_back(count > 0 ? ItemCount(reward.ItemId, count, reward.ReplaceIconPath) : ItemCount());
        }
        Current->push_back(std::move(entry));
    }
    TimeEnd = RecordsEnvironment::Current().Now() + settings.DailyQuestsRefreshTime;
    RewardForAll = settings.DailyQuestsRewardForAll;
}

void DailyServerQuests::Add(std::int32_t id, float amount) {
    // Progress for a quest outside the current set is dropped.
    if (DailyServerQuest* quest = GetCurrentQuestById(id)) quest->AddValue(amount);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(DailyServerQuest)
FIELDS_RECORD_DEFINE(DailyServerQuests)

} // namespace game
