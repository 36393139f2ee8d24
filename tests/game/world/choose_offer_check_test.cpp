/*
 * Asks the map to check for offers and looks at three results together: the returned flag, the
 * number of choice windows opened and the `offer_win` log entries. The offers go through the
 * player's real offer store, while the windows and the log are recorded by the game fixture.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "game/core/time/GameTime.h"
#include "game/player/UserData.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/world/MapBase.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

using foundation::fields::Json;

/// A loaded game with the real offers and a map that asks for them.
class ChooseOfferCheckTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        ASSERT_NE(Player->Offers(), nullptr);
    }
    /// Offers of the kinds given, each ending in a day.
    void Hold(std::initializer_list<std::pair<std::int32_t, const char*>> offers) {
        IdMap<Json> block;
        for (const auto& [id, type] : offers)
            block.insert_or_assign(id, Json{{"type", type}, {"tm", static_cast<double>(GameTime::Now()) + 86400}});
        // Passed in as a block of records, so the store parses the offers itself. The end lies
        // 86400 seconds ahead, which keeps them running for the whole test.
        Player->Offers()->Update(&block);
    }

    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
};

TEST_F(ChooseOfferCheckTest, AChooseOfferDueItsWindowIsOpenedAndReportedOnlyAfterTheFirstShow) {
    Hold({{2, "choose"}});
    Player->Settings()->SetWasShownChooseOfferFirstTime(false);
    EXPECT_FALSE(map.CheckOffers()) << "not before the first show";
    EXPECT_EQ(Windows->chooseWindows, 0);
    EXPECT_TRUE(Logged("offer_win").empty());

    // The flag is the one thing changed since the refused check, so it alone decides whether the
    // held offer may open.
    Player->Settings()->SetWasShownChooseOfferFirstTime(true);
    EXPECT_TRUE(map.CheckOffers());
    EXPECT_EQ(Windows->chooseWindows, 1) << "the icon click opens the window";
    EXPECT_EQ(Logged("offer_win").size(), 1u) << "and the show is reported";

    // The offer still holds, but a window has just been shown, so an immediate second check must
    // neither open nor report again.
    EXPECT_FALSE(map.CheckOffers()) << "inside the window pause";
    EXPECT_EQ(Windows->chooseWindows, 1);
}

TEST_F(ChooseOfferCheckTest, WithoutAChooseOfferNothingOpens) {
    // With the first show already done, only the lack of a fitting offer can keep the window shut.
    Player->Settings()->SetWasShownChooseOfferFirstTime(true);
    EXPECT_FALSE(map.CheckOffers()) << "no offers at all";
    Hold({{7, "noads"}});
    EXPECT_FALSE(map.CheckOffers()) << "an offer of another kind";
    EXPECT_EQ(Windows->chooseWindows, 0);
    EXPECT_TRUE(Logged("offer_win").empty());
}

} // namespace
} // namespace game::test
