/*
 * Buys item 1 through the service provider while a map is loaded and checks the timer this leaves
 * on the current map of the local profile. The second purchase finds a shortened timer and must
 * put the full 60 seconds back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/net/operations/ItemOperations.h"
#include "game/services/IServiceProvider.h"
#include "game/world/MapBase.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

constexpr std::int32_t MONEY2 = 2;

TEST_F(LocalGameFixture, AMapBoostBoughtWhileAMapIsLoadedStartsOnTheCurrentMap) {
    Load();
    Game::Instance()->CurrentMap.SetValue(std::make_shared<MapBase>());
    Give(MONEY2, 10);
    auto promise = Game::ServiceProvider()->RequestAny(std::make_shared<ItemBuyOperation>(1), true);
    ASSERT_TRUE(promise.IsResolved());
    EXPECT_FALSE(std::static_pointer_cast<BaseApiResponse>(promise.Value())->Error);
    const ServerMap& map = Local().Maps->Maps.at(Local().Maps->Current.value_or(1));
    ASSERT_TRUE(map.BoostTimers);
    EXPECT_FLOAT_EQ(map.BoostTimers->at(5), 60.0f) << "the boost item's full duration";

    // Bought again while it runs: restarted at its full duration, never extended.
    Local().Maps->Maps.at(Local().Maps->Current.value_or(1)).BoostTimers->at(5) = 12.0f;
    // The answer to this purchase is not checked. The timer alone tells the outcomes apart: 12 if
    // nothing happened, 72 if the time were added, 60 after a restart.
    Give(MONEY2, 10);
    Game::ServiceProvider()->RequestAny(std::make_shared<ItemBuyOperation>(1), true);
    EXPECT_FLOAT_EQ(Local().Maps->Maps.at(Local().Maps->Current.value_or(1)).BoostTimers->at(5), 60.0f);
    Game::Instance()->CurrentMap.SetValue(nullptr);
}

} // namespace
} // namespace game::test
