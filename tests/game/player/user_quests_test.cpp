/*
 * Tests that quest, daily quest and unit quest rewards are paid once, and that a refused request
 * pays nothing. Some calls go through the player's quest models, others go straight to the service
 * as operations, which shows that the service refuses by itself and does not lean on the model's
 * checks. A grant has to reach both the profile copy and the player's items, so the tests compare
 * the two balances.
 */
#include <gtest/gtest.h>

#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserQuests.h"
#include "game/player/UserUnitQuests.h"
#include "game/services/IServiceProvider.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY1 = 1;

class UserQuestsTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        quests = Player->Quests();
        ASSERT_NE(quests, nullptr);
        // The model must work on the profile copy's own records; several tests change a record
        // through one and check it through the other.
        ASSERT_EQ(&quests->Data, &*Local().Quests);
        child = Game::Static().Quests().Get(2, false);  // Quest_1: a child of QuestMain, 60 of money 1
        parent = Game::Static().Quests().Get(1, false);
        ASSERT_TRUE(child && parent);
    }
    // Sends an operation past the quest models. The result is null if the promise has not resolved
    // by the time the call returns, and the cast is unchecked, so the answer must be a
    // BaseApiResponse.
    std::shared_ptr<BaseApiResponse> Run(std::shared_ptr<AbstractOperation> operation) {
        auto promise = Game::ServiceProvider()->RequestAny(std::move(operation), true);
        return promise.IsResolved() ? std::static_pointer_cast<BaseApiResponse>(promise.Value()) : nullptr;
    }
    // Starts a quest and fills its progress directly on the record, so it is ready to end without
    // playing it. Returns null when the quest could not be started.
    ServerQuest* StartCompleted(const Quest& quest) {
        ServerQuest* record = quests->InitQuest(quest);
        if (record) record->Progress = quest.NeedCount;
        return record;
    }
    UserQuests* quests = nullptr;
    const Quest* child = nullptr;
    const Quest* parent = nullptr;
};

TEST_F(UserQuestsTest, ADoubledEndPaysOnceAndAParentlessChildStartsItsParent) {
    Give(MONEY1, 0);
    ASSERT_EQ(quests->Get(*parent), nullptr);
    ASSERT_NE(StartCompleted(*child), nullptr);

    // Passing true doubles the reward: 60 becomes 120. The doubling must happen on a copy, because
    // the shared definition would otherwise pay 120 as its plain reward next time.
    const auto rewards = quests->EndQuest(*child, true);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.front().ItemId, MONEY1);
    EXPECT_FLOAT_EQ(rewards.front().Count, 120.0f);
    EXPECT_FLOAT_EQ(child->Reward.front().Count, 60.0f) << "the definition keeps its reward";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 120);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 120);
    EXPECT_TRUE(Local().Quests->Current.at(child->Id).IsRewarded);
    ServerQuest* parentRecord = quests->Get(*parent);
    ASSERT_NE(parentRecord, nullptr) << "the parent was started";
    // The parent had no record, so ending the child both starts it and counts as its first step.
    EXPECT_EQ(parentRecord->Progress, 1);
    ASSERT_EQ(Saves("ProgressQuest").size(), 1u);
    EXPECT_EQ(Saves("ProgressQuest")[0]["val"], 1);

    EXPECT_TRUE(quests->EndQuest(*child, true).empty()) << "a second end pays nothing";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 120);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 120);
    // The repeated end must not move the parent forward either, or one child could complete it
    // alone.
    EXPECT_EQ(parentRecord->Progress, 1);
}

TEST_F(UserQuestsTest, TheDeviceRefusesASecondEndAnUnfinishedEndAndTheRestartOfARewardedQuest) {
    // A freshly started quest is short of its needed count, which is what the first refusal rests
    // on.
    ServerQuest* record = quests->InitQuest(*child);
    ASSERT_NE(record, nullptr);
    auto unfinished = Run(std::make_shared<QuestEndOperation>(child->Id));
    ASSERT_NE(unfinished, nullptr);
    EXPECT_TRUE(unfinished->Error);
    EXPECT_FALSE(Local().Quests->Current.at(child->Id).IsRewarded);

    record->Progress = child->NeedCount;
    EXPECT_FALSE(Run(std::make_shared<QuestEndOperation>(child->Id))->Error);
    EXPECT_TRUE(Run(std::make_shared<QuestEndOperation>(child->Id))->Error) << "a second end";
    // An answer without an error turns into an empty text here, so the comparison fails cleanly
    // instead of reading an empty optional.
    EXPECT_EQ(Run(std::make_shared<QuestEndOperation>(999))->Error.value_or(""), "No quest 999");

    // Starting the quest again would clear its progress and rewarded mark, and the same reward
    // could then be taken a second time.
    auto restart = Run(std::make_shared<QuestInitOperation>(child->Id));
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->Error);
    EXPECT_TRUE(Local().Quests->Current.at(child->Id).IsRewarded) << "a rewarded quest is not reset";
    EXPECT_EQ(Local().Quests->Current.at(child->Id).Progress, child->NeedCount);
}

TEST_F(UserQuestsTest, AnErrorAnswerGrantsNothing) {
    Give(MONEY1, 0);
    quests->InitQuest(*child);  // the profile copy's record is not completed
    ServerQuests seen = *Local().Quests;
    // Only this copy says the quest is complete. The model built on it asks for the reward, and
    // the service, which looks at the real profile, refuses.
    seen.Current.at(child->Id).Progress = child->NeedCount;
    UserQuests stale(ProfileSection<ServerQuests>::Copy(seen));
    stale.EndQuest(*child, false);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 0);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 0);
    // The parent must not be started on the strength of a refused end.
    EXPECT_EQ(quests->Get(*parent), nullptr);
}

TEST_F(UserQuestsTest, ARepairStopsWhenTheProfileRefusesItsPrice) {
    const Quest* ship = Game::Static().Quests().Get(11, false);
    ASSERT_NE(ship, nullptr);
    ServerQuest* record = StartCompleted(*ship);
    ASSERT_NE(record, nullptr);
    // One short of the price of 200. A refusal must leave TimeEnd at 0 and save nothing, so the
    // repair does not look started.
    Give(MONEY1, 199);
    EXPECT_FALSE(quests->StartRepair(*record));
    EXPECT_EQ(record->TimeEnd, 0);
    EXPECT_TRUE(Saves("ship_quest_start_repair").empty());
    // Give sets the balance and does not add to it: after 199 and then 200, paying 200 leaves 0.
    Give(MONEY1, 200);
    EXPECT_TRUE(quests->StartRepair(*record));
    EXPECT_EQ(record->TimeEnd, GameTime::Now() + 60);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 0);

    // The speed-up is paid in item 2, not in the money that paid for the start.
    Give(2, 0);
    const std::int64_t end = record->TimeEnd;
    EXPECT_FALSE(quests->CompleteRepair(*record)) << "no money for the speed-up";
    EXPECT_EQ(record->TimeEnd, end);
    EXPECT_TRUE(Saves("ship_quest_repair_complete").empty());
}

TEST_F(UserQuestsTest, DailyRewardsAreTakenOnce) {
    DailyServerQuests& record = Local().DailyQuests.emplace();
    DailyServerQuest quest;
    // This is the daily quest's id, 5 as the error text below shows, and not the item id of the
    // same name, which is 1.
    quest.Id = DailyServerQuests::MONEY1;
    quest.NeedCount = 3;
    quest.Progress = 3;
    quest.Reward = std::vector<ItemCount>{ItemCount(MONEY1, 10)};
    record.Current = std::vector<DailyServerQuest>{quest};
    record.RewardForAll = std::vector<ItemCount>{ItemCount(MONEY1, 5)};
    // Bind makes the model share the profile's record, so a reward taken through the model is also
    // seen as taken by the operations sent later.
    UserDailyQuests daily(ProfileSection<DailyServerQuests>::Bind(record));
    Give(MONEY1, 0);

    // The reward of 10 is doubled to 20; the reward for all adds a plain 5 later, giving 25.
    EXPECT_EQ(daily.GetRewardForQuest(quest.Id, true).size(), 1u);
    EXPECT_TRUE(daily.GetRewardForQuest(quest.Id, true).empty());
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 20);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 20);
    auto again = Run(std::make_shared<DailyQuestGetRewardOperation>(quest.Id));
    EXPECT_EQ(again->Error.value_or(""), "No quest reward = 5");

    EXPECT_EQ(daily.GetRewardForAll().size(), 1u);
    EXPECT_TRUE(daily.GetRewardForAll().empty());
    EXPECT_TRUE(Run(std::make_shared<DailyQuestGetRewardForAllOperation>())->Error) << "taken already";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 25);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 25);
}

TEST_F(UserQuestsTest, AUnitQuestLevelPaysOnceAndSavesTheLevelItPaidFor) {
    UserUnitQuests* unit = Player->UnitQuests();
    ASSERT_NE(unit, nullptr);
    const UnitQuest* quest = Game::Static().UnitQuests().Get(1, false);
    ASSERT_NE(quest, nullptr);
    Give(MONEY1, 0);
    // A count of 10 completes the first level, which pays 50.
    unit->Data.SetCurrentCount(*quest, 10);
    EXPECT_EQ(unit->GetRewardForQuest(*quest, false).size(), 1u);
    EXPECT_TRUE(unit->GetRewardForQuest(*quest, false).empty()) << "a double tap";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 50);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 50);
    ASSERT_EQ(Saves("get_reward_for_unit_quest").size(), 1u);
    // The save names level 0, the one paid for, although the current level has already moved to 1;
    // saving after the step would name the wrong level.
    EXPECT_EQ(Saves("get_reward_for_unit_quest")[0]["lvl"], 0);
    EXPECT_EQ(unit->Data.GetCurrentLevelId(*quest), 1);
}

TEST_F(UserQuestsTest, ARefreshDrawsANewDailySetOverThePlayerModel) {
    auto response = Run(std::make_shared<DailyQuestsRefreshOperation>());
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->Error);
    ASSERT_TRUE(Local().DailyQuests && Local().DailyQuests->Current);
    EXPECT_FALSE(Local().DailyQuests->Current->empty());
    // The new set must still have time to run, or it would be expired as soon as it was drawn.
    EXPECT_GT(Local().DailyQuests->TimeLeft(), 0);
    // The answer carries the drawn set as well, and it must match the profile in size.
    ASSERT_TRUE(response->User && response->User->DailyQuests);
    EXPECT_EQ(response->User->DailyQuests->Current->size(), Local().DailyQuests->Current->size());
}

} // namespace
} // namespace game::test
