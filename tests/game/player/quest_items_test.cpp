/*
 * Ends a quest with its doubling flag set and checks that ordinary rewards double while items of
 * type "quest" do not, in both the local profile and the player model.
 */
#include <gtest/gtest.h>

#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerItems.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserQuests.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY1 = 1;
constexpr std::int32_t KEY = 40;  // made a quest item for the test: the built-in data has none

TEST_F(LocalGameFixture, ADoubledEndNeverDoublesQuestItems) {
    Load();
    UserQuests* quests = Player->Quests();
    ASSERT_NE(quests, nullptr);
    // Edits the loaded tables in place, so Load() has to come first.
    auto* quest = const_cast<Quest*>(Game::Static().Quests().Get(2, false));
    auto* key = const_cast<Item*>(Game::Static().Items().Get(KEY, false));
    ASSERT_TRUE(quest && key);
    key->Type = "quest";
    quest->Reward.push_back(ItemCount(KEY, 2));
    // Zeroed stocks make the final counts equal the reward alone.
    Give(MONEY1, 0);
    Give(KEY, 0);
    ServerQuest* record = quests->InitQuest(*quest);
    ASSERT_NE(record, nullptr);
    // Full progress, so the quest can be ended.
    record->Progress = quest->NeedCount;

    quests->EndQuest(*quest, true);
    // The money reward of 60 is paid twice.
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 120) << "the common reward doubles";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(KEY), 2) << "the quest item does not";
    EXPECT_DOUBLE_EQ(Player->Items()->Get(KEY), 2);
}

} // namespace
} // namespace game::test
