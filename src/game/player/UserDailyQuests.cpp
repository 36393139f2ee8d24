/*
 * Supplies the numbers a new daily quest set is drawn from and pays out quest rewards. The rules
 * read the player's level and upgrades from the local profile and the factory from the static
 * tables, and fall back to 0 when one of these is absent. A payout copies the reward, sends a
 * request and credits the items in the answer's handler, so an error or an empty answer credits
 * nothing.
 */
#include "game/player/UserDailyQuests.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/ServerUser.h"
#include "game/player/QuestItems.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/services/IServiceProvider.h"

namespace game {

std::int32_t PlayerDailyQuestRules::PlayerLevel() const {
    const ServerUser* local = Game::ServerUser();
    return local && local->Level ? *local->Level : 0;
}

// Item id 0 serves because only the count of the formula is wanted.
float PlayerDailyQuestRules::Evaluate(const std::string& formula, std::int32_t level) const {
    return ItemCountFormula(0, formula).GetCount(level);
}

float PlayerDailyQuestRules::RemainingFactoryLevels() const {
    StaticData& statics = Game::Static();
    if (!statics.HasTables()) return 0;
    const Entity* factory = statics.Entities().Factory_1();
    const UpgradeData* upgrade = factory ? factory->UpgradeData() : nullptr;
    if (!upgrade) return 0;
    const ServerUser* local = Game::ServerUser();
    const ServerUserUpgrades none;
    const ServerUserUpgrades& levels = local && local->Upgrades ? *local->Upgrades : none;
    const std::int32_t max = upgrade->GetMaxLevelByEntityLevel(upgrade->MaxEntityLevel());
    // With a cap of 20 and a current level of 15 this gives 5; a level above the cap gives 0
    // instead of a negative count.
    return static_cast<float>(std::max(0, max - levels.GetCurrentLevel(upgrade)));
}

bool UserDailyQuests::NeedNotification() const {
    // A set whose time has run out notifies even when there is no current quest.
    if (Data.TimeLeft() == 0) return true;
    if (!Data.Current) return false;
    return std::any_of(Data.Current->begin(), Data.Current->end(),
                       [](const DailyServerQuest& quest) { return quest.NeedNotification(); });
}

std::vector<ItemCount> UserDailyQuests::GetRewardForQuest(std::int32_t qid, bool wasX2) {
    DailyServerQuest* quest = Data.GetCurrentQuestById(qid);
    IServiceProvider* provider = Game::ServiceProvider();
    if (!quest || !quest->CanGetReward() || !provider) return {};
    std::vector<ItemCount> rewards;
    for (const ItemCount& reward : *quest->Reward) {
        ItemCount copy = reward.Clone();
        // Only the clone is doubled: a stored reward of 50 pays 100 while the quest's own record
        // keeps 50.
        if (wasX2) copy.Count *= 2;
        rewards.push_back(std::move(copy));
    }
    // The flag is shared because the handler may outlive this call. It is read right after the
    // request, so the rewards are returned only if the answer was handled by then.
    auto paid = std::make_shared<bool>(false);
    provider->RequestPromise(std::make_shared<DailyQuestGetRewardOperation>(qid), true)
        .Then([rewards, paid](const std::shared_ptr<BaseApiResponse>& response) {
            if (!response || response->Error) return;
            AddToBothStores(rewards);
            *paid = true;
        });
    return *paid ? rewards : std::vector<ItemCount>();
}

std::vector<ItemCount> UserDailyQuests::GetRewardForAll() {
    IServiceProvider* provider = Game::ServiceProvider();
    // An absent and an empty reward list both count as nothing to give, and no request is sent.
    if (!Data.RewardForAll || Data.RewardForAll->empty() || !provider) return {};
    std::vector<ItemCount> rewards;
    for (const ItemCount& reward : *Data.RewardForAll) rewards.push_back(reward.Clone());
    auto paid = std::make_shared<bool>(false);
    // The device's handler credits the profile copy; the model follows only a granted answer.
    provider->RequestPromise(std::make_shared<DailyQuestGetRewardForAllOperation>(), true)
        .Then([rewards, paid](const std::shared_ptr<BaseApiResponse>& response) {
            if (!response || response->Error) return;
            if (UserData* user = UserData::Current(); user && user->Items()) user->Items()->AddItems(rewards);
            *paid = true;
        });
    return *paid ? rewards : std::vector<ItemCount>();
}

} // namespace game
