/*
 * Makes progress of several kinds in one game, ends that game and starts another on the same data
 * directory, then checks that the saved state came back. Expected values are captured just before
 * the restart and compared with the new game afterwards. Pointers to players, quests or map
 * objects belong to the first game, so they are fetched again once it is gone.
 */
#include <gtest/gtest.h>

#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserQuests.h"
#include "game/player/UserShop.h"
#include "game/player/UserUnitQuests.h"
#include "game/player/UserUpgrades.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY1 = 1;
constexpr std::int32_t MONEY2 = 2;

class ProgressRestartTest : public LocalGameFixture {
public:
    /// Ends the central object and makes it again on the same data directory.
    void Restart() {
        Frames(2);  // the end-of-frame save
        // The object is gone only after a further frame, so the check for a null instance has to
        // follow Frames(1). Player pointed into the old game and is cleared until Load sets it
        // again.
        Engine.Destroy(Game::Instance()->GetGameObject());
        Frames(1);
        ASSERT_EQ(Game::Instance(), nullptr);
        Player = nullptr;
        Load();
    }
};

TEST_F(ProgressRestartTest, PurchasesUpgradesQuestsRewardsAndClaimsSurviveARestart) {
    Load();
    const StaticData& statics = Game::Static();
    Give(MONEY1, 1000);
    Give(MONEY2, 5);

    ASSERT_TRUE(Player->Upgrades()->Upgrade(*statics.Upgrades().Get(1, false)));
    ASSERT_TRUE(Player->Shop()->BuyItemWithParams(*statics.Shop().Get(9, false), 1, true, false, false).IsResolved());

    const Quest* quest = statics.Quests().Get(2, false);
    ServerQuest* record = Player->Quests()->InitQuest(*quest);
    ASSERT_NE(record, nullptr);
    // Filling the progress up to the needed count makes the quest ready to end without playing it.
    record->Progress = quest->NeedCount;
    ASSERT_FALSE(Player->Quests()->EndQuest(*quest, false).empty());

    const UnitQuest* unitQuest = statics.UnitQuests().Get(1, false);
    Player->UnitQuests()->Data.SetCurrentCount(*unitQuest, 10);
    ASSERT_FALSE(Player->UnitQuests()->GetRewardForQuest(*unitQuest, false).empty());

    auto* factory = dynamic_cast<UserMapObject*>(Player->Maps()->Main()->GetByEntity(statics.Entities().Factory_1()));
    ASSERT_NE(factory, nullptr);
    // Moves the last claim back by 600,000 ms, which is ten minutes, so the factory has something
    // to hand out.
    factory->Data().ClaimTime = static_cast<double>(Clock.NowMilliseconds()) - 600'000;
    const auto claimed = factory->ClaimItemInside(false);
    ASSERT_TRUE(claimed);
    // No frame runs between the claim and this reading, so it equals the time the claim stored and
    // can be compared exactly after the restart.
    const double claimTime = static_cast<double>(Clock.NowMilliseconds());

    const double money1 = LocalItems().GetCount(MONEY1);
    const double money2 = LocalItems().GetCount(MONEY2);
    const double produced = LocalItems().GetCount(claimed->ItemId);
    // The player's view and the local store must already agree here, or the comparisons after the
    // restart would prove little.
    ASSERT_DOUBLE_EQ(Player->Items()->Get(MONEY1), money1);
    // In the order of the message: 1000 - 40 for the upgrade, + 250 from the shop, + 60 from the
    // quest and + 50 from the unit quest make 1320.
    EXPECT_DOUBLE_EQ(money1, 1000 - 40 + 250 + 60 + 50) << "upgrade, shop, quest and unit quest";
    EXPECT_DOUBLE_EQ(money2, 4);

    Restart();
    // The data set was loaded again: look every record up anew.
    EXPECT_EQ(Local().Upgrades->GetCurrentLevel(Game::Static().Upgrades().Get(1, false)), 1);
    // Checks the bonus worked out from the upgrade, not just the stored level.
    EXPECT_FLOAT_EQ(Player->Upgrades()->CatchingSpeed().Value(), 12.0f);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), money1);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), money1);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY2), money2);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(claimed->ItemId), produced);
    ASSERT_NE(Player->Quests()->Get(*Game::Static().Quests().Get(2, false)), nullptr);
    EXPECT_TRUE(Player->Quests()->Get(*Game::Static().Quests().Get(2, false))->IsRewarded);
    // An empty result means no second reward: the rewarded mark has to come back from disk for
    // this to hold.
    EXPECT_TRUE(Player->Quests()->EndQuest(*Game::Static().Quests().Get(2, false), false).empty()) << "still paid once after the restart";
    EXPECT_EQ(Player->UnitQuests()->Data.GetCurrentLevelId(*Game::Static().UnitQuests().Get(1, false)), 1);
    auto* again = dynamic_cast<UserMapObject*>(Player->Maps()->Main()->GetByEntity(Game::Static().Entities().Factory_1()));
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Data().ClaimTime, claimTime) << "the claim time is kept in milliseconds";
    EXPECT_FLOAT_EQ(again->ItemCountInside(), 0.0f);
}

} // namespace
} // namespace game::test
