/*
 * Checks the rules by which ordinary, daily and unit quests progress, complete and become
 * rewardable. An ordinary quest record holds its progress and looks up the need count and repair
 * time in a quest table passed to the call. A daily quest carries its own need count and reward,
 * filled in when a set is generated, and a unit quest record keeps a level and a count per quest
 * id. The fake clock decides repairs and the expiry of a daily set.
 */
#include <algorithm>

#include "RecordsFixture.h"
#include "foundation/fields/Json.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/net/records/ServerQuests.h"
#include "game/net/records/ServerUnitQuests.h"

namespace game::test {

namespace {

// A repairSeconds of 0 describes a quest that needs no repair.
Quest MakeQuest(std::int32_t id, const char* code, std::int32_t need, std::int64_t repairSeconds) {
    Quest quest;
    quest.Id = id;
    quest.ModelId = code;
    quest.NeedCount = need;
    quest.TimeToEnd = repairSeconds;
    return quest;
}

// Quest 2 is the only one with a repair time, so the repair states are reached through it; quests
// 1 and 3 show what happens without one.
IdMap<Quest> QuestTable() {
    IdMap<Quest> all;
    all.insert_or_assign(1, MakeQuest(1, Quest::MAIN_QUEST, 5, 0));
    all.insert_or_assign(2, MakeQuest(2, "Quest_2", 3, 600));
    all.insert_or_assign(3, MakeQuest(3, "Quest_3", 3, 0));
    return all;
}

// The need is a formula text. The first reward has count 0 plus a formula, so its amount comes
// from evaluation alone.
DailyQuest MakeDaily(std::int32_t id, std::string need) {
    DailyQuest quest;
    quest.Id = id;
    quest.TargetFormula = std::move(need);
    ItemCountFormula reward(1, 0);
    reward.Formula = "reward";
    quest.Reward.push_back(reward);
    quest.Reward.push_back(ItemCountFormula(2, 0));  // a count of 0 stays an empty entry
    return quest;
}

/// Formulas of the fixture are names: "tN" targets N, "reward" pays 10 × level.
class RulesFake : public IDailyQuestRules {
public:
    std::int32_t level = 3;
    float remainingFactory = 0;
    std::int32_t PlayerLevel() const override { return level; }
    // The name "reward" must be tested first: other text loses its first letter and the rest is
    // parsed as a number, so "t40" gives 40, and std::stof throws when no number follows.
    float Evaluate(const std::string& formula, std::int32_t lvl) const override {
        if (formula == "reward") return 10.0f * static_cast<float>(lvl);
        return std::stof(formula.substr(1));
    }
    float RemainingFactoryLevels() const override { return remainingFactory; }
};

} // namespace

class QuestRecordsTest : public RecordsTest {
protected:
    Quests quests{QuestTable(), nullptr};
};

// A quest goes from open to completed, rewarded, under repair and repaired. The side quest stays
// on the panel until its repair begins. A quest without repair time counts as repaired, even while
// open, as the main quest row shows.
TEST_F(QuestRecordsTest, QuestStatesFollowProgressRewardAndRepair) {
    struct Case {
        const char* name;
        std::int32_t id;
        std::int32_t progress;
        bool rewarded;
        std::int64_t timeEnd;  // relative to now; 0: no repair
        bool completed, canGetReward, canStartRepair, underRepair, repaired, onPanel;
    };
    const Case cases[] = {
        {"open side quest", 2, 1, false, 0, false, false, false, false, false, true},
        {"open main quest", 1, 1, false, 0, false, false, false, false, true, false},
        {"completed not rewarded", 2, 3, false, 0, true, true, false, false, false, true},
        {"rewarded, repair can start", 2, 3, true, 0, true, false, true, false, false, true},
        {"rewarded, no repair time", 3, 3, true, 0, true, false, false, false, true, false},
        {"under repair", 2, 3, true, 100, true, false, false, true, false, false},
        {"repaired", 2, 3, true, -1, true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        ServerQuests record;
        ServerQuest& quest = record.Current[c.id];
        quest.Id = c.id;
        quest.Progress = c.progress;
        quest.IsRewarded = c.rewarded;
        // 0 is passed on unchanged because it stands for no repair; adding it to the clock would
        // describe a repair ending right now.
        quest.TimeEnd = c.timeEnd == 0 ? 0 : env.now + c.timeEnd;
        EXPECT_EQ(quest.IsCompleted(quests), c.completed) << c.name;
        EXPECT_EQ(quest.CanGetReward(quests), c.canGetReward) << c.name;
        EXPECT_EQ(quest.CanStartRepair(quests), c.canStartRepair) << c.name;
        EXPECT_EQ(quest.IsUnderRepair(quests), c.underRepair) << c.name;
        EXPECT_EQ(quest.IsRepaired(quests), c.repaired) << c.name;
        EXPECT_EQ(record.AllToPanel(quests).size(), c.onPanel ? 1u : 0u) << c.name;
        EXPECT_EQ(record.AllActive(quests).size(), c.completed ? 0u : 1u) << c.name;
    }
}

TEST_F(QuestRecordsTest, AddValueStopsAtTheNeedCountAndUpdatesTheObservable) {
    ServerQuest quest;
    quest.Id = 2;
    // Taken before any change, so the later checks prove that this same observable follows the
    // progress.
    auto& value = quest.Value();
    quest.AddValue(quests, 2);
    EXPECT_EQ(value.Value(), 2);
    // 2 + 5 would be 7, but quest 2 needs only 3.
    quest.AddValue(quests, 5);
    EXPECT_EQ(quest.Progress, 3);
    EXPECT_EQ(value.Value(), 3);
}

TEST_F(QuestRecordsTest, UnknownQuestReadsAsNotCompletedWithOneErrorLog) {
    ServerQuest quest;
    quest.Id = 99;
    quest.Progress = 1000;
    EXPECT_FALSE(quest.IsCompleted(quests));
    EXPECT_FALSE(quest.CanGetReward(quests));
    EXPECT_FALSE(quest.IsUnderRepair(quests));
    quest.AddValue(quests, 1);
    EXPECT_EQ(quest.Progress, 1000);
    // Three queries and one AddValue all miss id 99, yet a single line is logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("99"), std::string::npos);
}

TEST_F(QuestRecordsTest, QuestRecordsWriteOnlyNonDefaultMembersExceptRewardForAll) {
    ServerQuests record;
    record.Current[2].Id = 2;
    EXPECT_EQ(foundation::fields::Dump(record), R"({"q":{"2":{"qid":2}}})");
    EXPECT_EQ(foundation::fields::Dump(DailyServerQuests()), R"({"rwrd_all":null})");
}

TEST_F(QuestRecordsTest, DailyQuestCompletesAtOrPastItsNeedCount) {
    struct Case {
        float progress, need;
        bool completed;
    };
    const Case cases[] = {{9, 10, false}, {10, 10, true}, {12, 10, true}, {0, 0, true}};
    for (const Case& c : cases) {
        DailyServerQuest quest;
        quest.Progress = c.progress;
        quest.NeedCount = c.need;
        EXPECT_EQ(quest.IsCompleted(), c.completed) << c.progress << "/" << c.need;
        EXPECT_FALSE(quest.CanGetReward()) << "no reward present";
        // An empty reward is enough; what counts is that it is present.
        quest.Reward.emplace();
        EXPECT_EQ(quest.CanGetReward(), c.completed);
    }
}

TEST_F(QuestRecordsTest, DailyCountersAddOnlyToTheirQuest) {
    DailyServerQuests daily;
    daily.OnMoney1Collect(5);  // no set: nothing to do
    daily.Current.emplace();
    DailyServerQuest money;
    money.Id = DailyServerQuests::MONEY1;
    money.NeedCount = 100;
    daily.Current->push_back(money);
    daily.OnMoney1Collect(30.5f);
    daily.OnUnityConsume();
    // 30.5 + 100 is held at the need count of 100.
    daily.OnMoney1Collect(100);
    EXPECT_EQ(daily.Current->size(), 1u);
    EXPECT_EQ(daily.GetCurrentQuestById(DailyServerQuests::MONEY1)->Progress, 100);
    EXPECT_EQ(daily.GetCurrentQuestById(DailyServerQuests::UNIT_CATCH), nullptr);
}

// The limit of 10 exceeds what is available, so the first set must contain exactly the available
// quests. Quest 4 is left out while too few factory levels remain; quest 6 is in the table but
// stays out of the drawn sets as well.
TEST_F(QuestRecordsTest, SeededDailyGenerationDrawsEachAvailableQuestOnce) {
    IdMap<DailyQuest> all;
    for (std::int32_t id : {1, 2, 3, 4, 5, 6}) all.insert_or_assign(id, MakeDaily(id, "t" + std::to_string(id * 10)));
    DailyQuests table(std::move(all), nullptr);
    Settings settings;
    settings.DailyQuestsPerDay = 10;
    settings.DailyQuestsRefreshTime = 3600;
    settings.DailyQuestsRewardForAll = {ItemCount(2, 1)};
    RulesFake rules;

    rules.remainingFactory = 39;  // quest 4 wants 40 factory levels: not offered
    auto ids = [](const DailyServerQuests& d) {
        std::vector<std::int32_t> out;
        for (const auto& q : *d.Current) out.push_back(q.Id);
        return out;
    };
    DailyServerQuests daily;
    daily.CompletedTargets = std::map<std::int32_t, std::int32_t>{{7, 1}};
    foundation::Random random(42);
    daily.Generate(table, settings, rules, random);
    std::vector<std::int32_t> drawn = ids(daily);
    // The drawn order is kept for the comparison with a second run of the same seed, while the
    // content check uses a sorted copy.
    std::vector<std::int32_t> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(daily.TimeEnd, env.now + 3600);
    EXPECT_EQ(daily.CompletedTargets->at(7), 1) << "completed targets are kept";
    ASSERT_EQ(daily.RewardForAll->size(), 1u);
    const DailyServerQuest& first = daily.Current->front();
    EXPECT_EQ(first.NeedCount, static_cast<float>(first.Id * 10));
    EXPECT_EQ(first.Progress, 0);
    ASSERT_EQ(first.Reward->size(), 2u);
    // The formula pays 10 per level and the fake player is at level 3. The second reward has count
    // 0 and so becomes an entry with item id 0.
    EXPECT_EQ((*first.Reward)[0].Count, 30);
    EXPECT_EQ((*first.Reward)[1].ItemId, 0);

    // The same seed draws the same set; enough factory levels add quest 4; the limit holds.
    DailyServerQuests again;
    foundation::Random sameSeed(42);
    again.Generate(table, settings, rules, sameSeed);
    EXPECT_EQ(ids(again), drawn);
    rules.remainingFactory = 40;
    settings.DailyQuestsPerDay = 5;
    foundation::Random other(7);
    again.Generate(table, settings, rules, other);
    sorted = ids(again);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    settings.DailyQuestsPerDay = 2;
    // Generating again replaces the earlier set of five rather than adding to it.
    again.Generate(table, settings, rules, other);
    EXPECT_EQ(again.Current->size(), 2u);
}

TEST_F(QuestRecordsTest, NewDailySetIsNeededWhenTheTimeIsUpOrTheSetIsEmpty) {
    DailyServerQuests daily;
    daily.TimeEnd = env.now + 10;
    // The end is still 10 seconds away, so only the missing set asks for a new one.
    EXPECT_TRUE(daily.NeedGenerateNewQuests());
    daily.Current.emplace(1);
    EXPECT_FALSE(daily.NeedGenerateNewQuests());
    // The clock now equals TimeEnd, which already counts as expired.
    env.now += 10;
    EXPECT_TRUE(daily.NeedGenerateNewQuests());
}

// Levels count from 0, so the two levels have ids 0 and 1, and level 2 lies past the end. There
// even a count of 100 earns no reward, because no level is left to pay for.
TEST_F(QuestRecordsTest, UnitQuestPastItsLastLevelIsCompletedAndNeverRewardable) {
    UnitQuest quest;
    quest.Id = 4;
    quest.Levels = {UnitQuestLevel{}, UnitQuestLevel{}};
    quest.Levels[0].NeedCount = 3;
    quest.Levels[1].NeedCount = 5;
    ServerUnitQuests record;
    // Obtained before any count is stored; it must follow both SetCurrentCount and the reset to 0
    // made by LevelUp.
    auto& counter = record.GetCountReactive(quest);
    record.SetCurrentCount(quest, 3);
    EXPECT_TRUE(record.CanGetReward(quest));
    EXPECT_EQ(counter.Value(), 3);
    record.LevelUp(quest);
    EXPECT_EQ(record.GetCurrentLevelId(quest), 1);
    EXPECT_EQ(counter.Value(), 0);
    EXPECT_FALSE(record.CanGetReward(quest));
    record.LevelUp(quest);
    record.SetCurrentCount(quest, 100);
    EXPECT_TRUE(record.IsCompleted(quest));
    EXPECT_FALSE(record.CanGetReward(quest));
    record.OnConsumeUnit(UnitData{});
    EXPECT_EQ(record.GetCurrentCount(quest), 100);
    EXPECT_EQ(foundation::fields::Dump(record), R"({"levels":{"4":2},"count":{"4":100},"IsAvailable":false})");
}

} // namespace game::test
