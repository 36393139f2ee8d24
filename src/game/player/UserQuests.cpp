/*
 * Moves quests through their life: start, progress, reward and timed repair. Changes start from
 * the player's calls or from an upgrade event, act on the live `Data` section and are announced
 * through `_onQuestUpdate`. Starting and ending a quest go through server requests whose answers
 * finish the work later, while progress and repairs change the record at once and then save. The
 * static quest table is looked up afresh by each method that needs it.
 */
#include "game/player/UserQuests.h"

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/QuestItems.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

// Null as long as the static tables are not loaded; callers then refuse or do nothing.
const Quests* QuestTable() {
    const StaticData* data = ItemsContext::Static();
    return data && data->HasTables() ? &data->Quests() : nullptr;
}

bool IsQuestItem(const ItemCount& count) {
    const Item* item = count.Item();
    return item && item->Type == "quest";
}

} // namespace

// `Data` refers into `_section`, so `_section` has to stay declared before it: members are
// initialised in the order of declaration.
UserQuests::UserQuests(ProfileSection<ServerQuests> data) : _section(std::move(data)), Data(_section.Get()) {
    UserData* user = UserData::Current();
    if (UserUpgrades* upgrades = user ? user->Upgrades() : nullptr)
        _upgradeSubscription = upgrades->OnUpgrade().Subscribe([this](const UpgradeData* upgrade) {
            if (upgrade) OnUpgrade(*upgrade);
        });
}

UserQuests::~UserQuests() {
    _upgradeSubscription.Dispose();
    _alive.reset();
}

// Only the upgrade event is left here. `_alive` stays set, so answers to requests already sent are
// still applied until the object is destroyed.
void UserQuests::Dispose() {
    _upgradeSubscription.Dispose();
    _disposed = true;
}

ServerQuest* UserQuests::Get(const Quest& quest) const { return Data.GetById(quest.Id); }

bool UserQuests::CanInitQuest(const Quest& quest) const {
    if (Get(quest)) return false;
    const Quest* previous = quest.PreviousQuest();
    if (!previous) return true;
    const ServerQuest* record = Get(*previous);
    const Quests* table = QuestTable();
    if (!record || !record->IsRewarded) return false;
    // The previous quest must have been rewarded, and one with a non-zero `TimeToEnd` must be
    // repaired too. With `TimeToEnd` 0 the reward alone is enough; otherwise a missing table
    // counts as not repaired.
    return previous->TimeToEnd == 0 || (table && record->IsRepaired(*table));
}

bool UserQuests::CanRewardSomeChildQuest(const Quest& quest) const {
    const Quests* table = QuestTable();
    if (!table) return false;
    for (const Quest* child : quest.ChildQuests())
        if (const ServerQuest* record = Get(*child); record && record->CanGetReward(*table)) return true;
    return false;
}

bool UserQuests::CanInitSomeChildQuest(const Quest& quest) const {
    for (const Quest* child : quest.ChildQuests())
        if (CanInitQuest(*child)) return true;
    return false;
}

bool UserQuests::CanStartRepairSomeChildQuest(const Quest& quest) const {
    const Quests* table = QuestTable();
    if (!table) return false;
    for (const Quest* child : quest.ChildQuests())
        if (const ServerQuest* record = Get(*child); record && record->CanStartRepair(*table)) return true;
    return false;
}

ServerQuest* UserQuests::InitQuest(const Quest& quest) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return nullptr;
    const Quest* updated = &quest;
    provider->RequestPromise(std::make_shared<QuestInitOperation>(quest.Id), true)
        .Then([this, updated, alive = std::weak_ptr<bool>(_alive)](const std::shared_ptr<BaseApiResponse>& response) {
            if (!alive.expired() && response && !response->Error) _onQuestUpdate.OnNext(updated);
        });
    // The lookup follows the request directly and does not wait for the answer, whose only effect
    // here is the update event.
    return Get(quest);
}

void UserQuests::ProgressQuest(ServerQuest& record, std::int32_t count) {
    const Quests* table = QuestTable();
    if (!table) return;
    record.AddValue(*table, count);
    if (const Quest* quest = record.Data(*table)) _onQuestUpdate.OnNext(quest);
    Game::Save("ProgressQuest", {{"id", record.Id}, {"val", record.Progress}});
}

std::vector<ItemCount> UserQuests::EndQuest(const Quest& quest, bool wasRewardDoubled) {
    const Quests* table = QuestTable();
    ServerQuest* record = Get(quest);
    IServiceProvider* provider = Game::ServiceProvider();
    // Only a completed quest that has not paid yet gives its reward: a second end pays nothing.
    if (!table || !record || !record->CanGetReward(*table) || !provider) return {};
    std::vector<ItemCount> common;
    std::vector<ItemCount> questItems;
    // Splits the reward in two. Quest items are never doubled and are left out of the returned
    // list, though they are still added once the answer arrives. A doubled reward of 5 ordinary
    // items gives 10, and the clones leave the static table's counts untouched.
    for (const ItemCount& reward : quest.Reward) {
        if (IsQuestItem(reward)) {
            questItems.push_back(reward.Clone());
            continue;
        }
        ItemCount copy = reward.Clone();
        if (wasRewardDoubled) copy.Count *= 2;
        common.push_back(std::move(copy));
    }
    const Quest* ended = &quest;
    provider->RequestPromise(std::make_shared<QuestEndOperation>(quest.Id), true)
        .Then([this, ended, common, questItems,
               alive = std::weak_ptr<bool>(_alive)](const std::shared_ptr<BaseApiResponse>& response) {
            if (alive.expired() || !response || response->Error) return;
            AddToBothStores(common);
            AddToBothStores(questItems);
            const Quest* parent = ended->ParentQuest();
            // A child with `TimeToEnd` 0 counts towards its parent here, when it ends. Other
            // children are counted in `StartRepair`, so adding them here as well would count them
            // twice. A parent without a record is started first; if that yields none, the progress
            // is skipped.
            if (parent && ended->TimeToEnd == 0) {
                ServerQuest* parentRecord = Get(*parent);
                if (!parentRecord) parentRecord = InitQuest(*parent);
                if (parentRecord) ProgressQuest(*parentRecord, 1);
            }
            _onQuestUpdate.OnNext(ended);
        });
    return common;
}

bool UserQuests::StartRepair(ServerQuest& record) {
    const Quests* table = QuestTable();
    const Quest* quest = table ? record.Data(*table) : nullptr;
    const Entity* giver = quest ? quest->QuestGiverEntity() : nullptr;
    if (!giver || giver->Levels.empty()) return false;
    const EntityLevel& first = giver->Levels.front();
    // The price is taken before anything in the record changes, so a refusal leaves the quest as
    // it was.
    if (!RemoveFromBothStores(first.Price)) return false;
    // The repair ends one build time from now: at time 5000 with a build time of 300, `TimeEnd`
    // becomes 5300.
    record.TimeEnd = GameTime::Now() + first.BuildTime;
    if (const Quest* parent = quest->ParentQuest())
        if (ServerQuest* parentRecord = Get(*parent)) parentRecord->AddValue(*table, 1);
    Game::Save("ship_quest_start_repair", {{"id", record.Id}});
    _onQuestUpdate.OnNext(quest);
    return true;
}

bool UserQuests::CompleteRepair(ServerQuest& record) {
    const Quests* table = QuestTable();
    const Quest* quest = table ? record.Data(*table) : nullptr;
    const ItemCount* speedUp = quest ? quest->SpeedUpPrice() : nullptr;
    if (!quest) return false;
    if (speedUp) {
        // The cost is worked out from the time still left, hence before `TimeEnd` is set to now. A
        // quest without a speed-up price skips the payment and completes for free.
        const ItemCount cost(speedUp->ItemId, quest->GetSpeedUpPriceCount(static_cast<double>(record.TimeLeft())));
        if (!RemoveFromBothStores({cost})) return false;
    }
    record.TimeEnd = GameTime::Now();
    Game::Save("ship_quest_repair_complete", {{"id", record.Id}});
    _onQuestUpdate.OnNext(quest);
    return true;
}

void UserQuests::OnUpgrade(const UpgradeData& upgrade) {
    const Quests* table = QuestTable();
    if (!table) return;
    for (ServerQuest* record : Data.AllActive(*table)) {
        const Quest* quest = record->Data(*table);
        const Entity* entity = quest ? quest->QuestNeedEntity() : nullptr;
        // Objects are compared by address, not by id: the upgrade has to be the very one belonging
        // to the entity this quest needs. One upgrade can advance several active quests.
        if (!entity || entity != upgrade.Entity() || entity->UpgradeData() != &upgrade) continue;
        record->AddValue(*table, 1);
        _onQuestUpdate.OnNext(quest);
    }
}

} // namespace game
