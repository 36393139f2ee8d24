/*
 * Pays out unit quest levels and keeps a flag telling whether a reward is waiting. The flag is
 * recomputed from the live section and the static quest table at construction, after a unit is
 * consumed and after a payout.
 */
#include "game/player/UserUnitQuests.h"

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/player/QuestItems.h"

namespace game {

// Binds `Data` to the section already moved into the member, so `_section` must stay declared
// before `Data`.
UserUnitQuests::UserUnitQuests(ProfileSection<ServerUnitQuests> data) : _section(std::move(data)), Data(_section.Get()) {
    CheckNotification();
}

void UserUnitQuests::CheckNotification() {
    const StaticData* statics = ItemsContext::Static();
    bool need = false;
    // Until the static tables are loaded the flag is set to false.
    if (statics && statics->HasTables())
        for (const auto& [id, quest] : statics->UnitQuests().All()) need = need || Data.CanGetReward(quest);
    NeedNotification.SetValue(need);
}

void UserUnitQuests::OnConsumeUnit(const UnitData& unit) {
    Data.OnConsumeUnit(unit);
    CheckNotification();
}

std::vector<ItemCount> UserUnitQuests::GetRewardForQuest(const UnitQuest& quest, bool x2) {
    // A level pays once: a second tap finds the next level not yet reached.
    if (!Data.CanGetReward(quest)) return {};
    const UnitQuestLevel* level = Data.GetCurrentLevel(quest);
    if (!level) return {};
    const std::int32_t levelId = Data.GetCurrentLevelId(quest);
    std::vector<ItemCount> rewards;
    for (const ItemCount& reward : level->Reward) {
        // Doubles a copy, so the quest table keeps its amounts: 50 is paid as 100 and stays 50 in
        // the table.
        ItemCount copy = reward.Clone();
        if (x2) copy.Count *= 2;
        rewards.push_back(std::move(copy));
    }
    // Must follow the reads of level and id above: afterwards the quest stands at its next level,
    // and the save has to name the one paid.
    Data.LevelUp(quest);
    AddToBothStores(rewards);
    CheckNotification();
    Game::Save("get_reward_for_unit_quest", {{"id", quest.Id}, {"lvl", levelId}});
    return rewards;
}

} // namespace game
