/*
 * Buys a bank pack that is paid for with an advert and checks that its content is credited when
 * the advert finishes and not otherwise. The fixture puts in adverts whose readiness and failure a
 * case can set, and the purchase runs through BuyAd of the bank. The outcome is read from four
 * sides that must agree: the two callbacks, the adverts shown, the player's items and the log
 * entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/net/BaseApiRequest.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserBankPacks.h"
#include "StoreFixture.h"

namespace game::test {
namespace {

/// Adverts whose rewarded views are ready for the listed points.
class ReadyAdverts : public AdvertisingFake {
public:
    using AdvertisingFake::AdvertisingFake;
    // The set starts empty, so no point has an advert until a test inserts it.
    bool IsRewardAvailable(UserAdType point) const override { return ready.count(point) > 0; }
    std::set<UserAdType> ready;
};

class BankAdverts : public StoreGame {
public:
    static constexpr std::int32_t AD_PACK = 8;  // a chest for an advert

    BankAdverts() {
        // Set in the constructor, so that it is in place before a test starts the game. The
        // returned unique_ptr owns the adverts; Ads and Ready merely point at them, and Ready is
        // null until this function has run.
        Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
            auto ads = std::make_unique<ReadyAdverts>(Calls);
            Ads = ads.get();
            Ready = ads.get();
            return ads;
        };
    }
    ReadyAdverts* Ready = nullptr;

    /// The distinct logged actions named `action`, whether still on the device or already
    /// sent to the server in a log batch.
    std::size_t LoggedOrSent(const std::string& action) const {
        // A set of sequence numbers, so an entry found both on the device and in a sent batch
        // counts once.
        std::set<std::int64_t> seqs;
        auto take = [&](const foundation::fields::Json& request) {
            auto seq = request.find("seq");
            // An entry without an integer "seq" cannot be told from its duplicates and is left
            // out.
            if (request.value("action", std::string()) == action && seq != request.end() && seq->is_number_integer())
                seqs.insert(seq->get<std::int64_t>());
        };
        for (const auto& request : LocalGameFixture::Logged(action)) take(request);
        for (const ReceivedRequest& r : server.Received()) {
            // end() stands for two cases, a request that is no log batch and a batch without
            // "logs"; the next line skips both.
            auto logs = r.action == "fllogs2" ? r.parsed.find("logs") : r.parsed.end();
            if (logs == r.parsed.end() || !logs->is_array()) continue;
            for (const auto& entry : *logs) {
                auto request = entry.is_object() ? entry.find("req") : entry.end();
                if (request != entry.end() && request->is_object()) take(*request);
            }
        }
        return seqs.size();
    }
};

// One row of the table: `point`, `ready` and `advertFails` set the scene, `shown` and `completed`
// are the expected outcome.
struct AdCase {
    const char* name;
    UserAdType point;
    bool ready;
    bool advertFails;
    bool shown;
    bool completed;
};

class BankAdvertCases : public BankAdverts, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BankAdvertCases, APackForAnAdvertIsPaidOnlyByAFinishedAdvert) {
    const AdCase& c = GetParam();
    Start();
    ASSERT_NE(Player->BankPacks()->GetById(AD_PACK), nullptr);
    // A copy, so that the changed advert point stays out of the player's own pack.
    UserBankPackItem pack = *Player->BankPacks()->GetById(AD_PACK);
    pack.AdvertId = c.point;
    if (c.ready) Ready->ready.insert(c.point);
    Ready->failAds = c.advertFails;
    // Taken before the purchase: later checks measure the gain against it, or require that nothing
    // changed.
    const ServerItems before = LocalItems();
    int completions = 0, errors = 0;
    std::vector<ItemCount> drop;
    AdOptions options;
    Bank().BuyAd(
        pack,
        [&](const std::vector<ItemCount>& items, const AdOptions& adOptions) {
            ++completions;
            drop = items;
            options = adOptions;
        },
        [&] { ++errors; });
    // The advert and the purchase's answer take some frames: wait for either outcome.
    ASSERT_TRUE(FramesUntil([&] { return completions + errors > 0; })) << c.name << ": neither outcome";
    Frames(5);  // nothing more follows
    EXPECT_EQ(!Ready->shownAdPoints.empty(), c.shown) << c.name;
    EXPECT_EQ(completions, c.completed ? 1 : 0) << c.name;
    // Together with the line above this asks for exactly one callback: a finished advert gives 1
    // and 0, all other cases 0 and 1.
    EXPECT_EQ(errors, c.completed ? 0 : 1) << c.name;
    // The log entry may already have left in a batch on a slow run.
    EXPECT_EQ(LoggedOrSent("buy_bank_pack_advert"), c.completed ? 1u : 0u) << c.name;
    EXPECT_EQ(drop.empty(), !c.completed) << c.name;
    // The test names no expected items. It holds the gain of each item against the count given to
    // the callback: an item that went from 10 to 13 must be listed with 3.
    for (const ItemCount& item : drop)
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(item.ItemId) - before.GetCount(item.ItemId), item.Count)
            << c.name << ": the drop handed over is the one credited, item " << item.ItemId;
    if (!c.completed) {
        EXPECT_EQ(LocalItems(), before) << c.name << ": nothing credited";
    } else {
        EXPECT_EQ(options.Adp_id, c.point) << "the advert's options reach the caller";
    }
}

// In the first case adverts are ready but the pack has no point, so none is shown. In the third
// the advert is shown and fails, which must end in the error callback with the items unchanged.
INSTANTIATE_TEST_SUITE_P(
    Adverts, BankAdvertCases,
    ::testing::Values(
        // The universal point needs no partner's placement of the player.
        AdCase{"NoAdvertPoint", UserAdTypes::NONE, true, false, false, false},
        AdCase{"AdvertNotReady", UserAdTypes::AD_UNIVERSAL_SERVER_POINT, false, false, false, false},
        AdCase{"AdvertNotFinished", UserAdTypes::AD_UNIVERSAL_SERVER_POINT, true, true, true, false},
        AdCase{"AdvertFinished", UserAdTypes::AD_UNIVERSAL_SERVER_POINT, true, false, true, true}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
