/*
 * Applies two bank records in turn, the second carrying nothing but a shop timer, and checks that
 * the stored local profile then holds that timer beside the payment count, buy weight and bought
 * positions that came with the first.
 */
#include <gtest/gtest.h>

#include "game/net/records/ServerUser.h"
#include "StoreFixture.h"

namespace game::test {
namespace {

TEST_F(StoreGame, AServersPartialBankRecordLeavesTheLocalProfilesOtherValues) {
    Start();
    ServerUserBank full;
    full.BuyWeight = 5;
    full.PayCount = 3;
    full.BoughtBankPos = {101};
    Bank().Update(&full, true);
    Frames(5);
    ServerUserBank timers;
    timers.ShopTimers[8] = GameTime::Now() + 100;
    Bank().Update(&timers, true);
    Frames(5);
    ASSERT_TRUE(Local().Bank);
    const ServerUserBank& saved = *Local().Bank;
    EXPECT_EQ(saved.PayCount, 3) << "the local payment handler counts on from here";
    EXPECT_EQ(saved.BuyWeight, 5);
    EXPECT_EQ(saved.BoughtBankPos, std::vector<std::int32_t>{101});
    EXPECT_EQ(saved.ShopTimers.count(8), 1u);
}

} // namespace
} // namespace game::test
