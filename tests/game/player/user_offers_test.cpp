/*
 * Tests timed offers built from JSON records: how records add, update, reset and end them, how
 * they follow the bank, and what decides whether an interstitial is shown. Records enter as one
 * block through Offers->Update, and fakes for the bank, windows and adverts keep what the offers
 * asked of them. The gate tests start from a state in which an advert may be shown, then close
 * gates or change how the advert ends. Time comes from the test clock, so remaining times can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/core/time/GameTime.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserBankFake.h"

namespace game::test {
namespace {

using foundation::fields::Json;

class UserOffersTest : public LocalGameFixture {
public:
    void SetUp() override {
        // The flag is static and outlives the player model, so a value left by another test would
        // change whether the window or an advert comes up. It is cleared on both sides of each
        // test.
        UserOfferNoAds::WasInterstitialShown = false;
        Load();
        auto bank = std::make_unique<UserBankFake>();
        // The raw pointer is taken before ownership moves to the player, and is valid only while
        // the player keeps this bank. The bank goes in before any record is applied, so that new
        // offers subscribe to the fake.
        Bank = bank.get();
        Player->SetBank(std::move(bank));
        Offers = Player->Offers();
        ASSERT_NE(Offers, nullptr);
    }
    void TearDown() override { UserOfferNoAds::WasInterstitialShown = false; }

    /// A record ending `seconds` from now.
    static Json Record(const std::string& type, double seconds, Json extra = Json::object()) {
        // The type and end time are written after the extra keys and therefore win over them. The
        // end is an absolute time in seconds, so a negative argument gives a record that is
        // already over.
        Json record = extra;
        record["type"] = type;
        record["tm"] = static_cast<double>(GameTime::Now()) + seconds;
        return record;
    }
    // Sends all entries as one update, in the order given; if an id appears twice, the later JSON
    // replaces the earlier.
    void Apply(std::initializer_list<std::pair<std::int32_t, Json>> entries) {
        IdMap<Json> block;
        for (const auto& [id, json] : entries) block.insert_or_assign(id, json);
        Offers->Update(&block);
    }

    /// Log lines holding `part`, in the capture and the game logger.
    int Count(std::string_view part) const {
        // A line counts once however often it holds the text. Earlier lines stay in the total, so
        // callers that want the effect of one step compare counts before and after it.
        int n = 0;
        for (const auto& [level, text] : Log.Lines) n += text.find(part) != std::string::npos;
        if (game::GameLogger* logger = Game::GameLogger())
            for (const GameLogMessage& m : logger->Messages()) n += m.Message.find(part) != std::string::npos;
        return n;
    }

    // Not owned: the player holds both the bank and the offers.
    UserBankFake* Bank = nullptr;
    UserOffers* Offers = nullptr;
};

TEST_F(UserOffersTest, TheFirstOfAKindWinsAndADroppedCandidateLetsGoOfTheBank) {
    int updated = 0;
    auto subscription = Offers->Updated().Subscribe([&](const foundation::Unit&) { ++updated; });
    // Received order, not id order, decides: 7 comes first.
    Apply({{7, Record("noads", 600)}, {5, Record("noads", 600)}});
    ASSERT_EQ(Offers->All().size(), 1u);
    EXPECT_EQ(Offers->All()[0]->Id(), 7);
    // Two records came in one block, yet listeners are told once.
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Bank->Listeners(), 1u) << "the dropped candidate unsubscribed";

    // Offer 5 was not remembered as a candidate, so it is tried again as new and must again leave
    // no listener behind.
    Apply({{5, Record("noads", 600)}});
    EXPECT_EQ(Offers->All().size(), 1u) << "still dropped while offer 7 is held";
    EXPECT_EQ(Bank->Listeners(), 1u);
    // The callback writes to a local variable, so it is detached before that variable goes out of
    // scope.
    subscription.Dispose();
}

TEST_F(UserOffersTest, RecordsUpdateResetAndEndOffers) {
    Apply({{3, Record("choose", 600, Json{{"slevel", 9}, {"stm", 5}})}});
    UserOfferChoose* choose = nullptr;
    ASSERT_TRUE(Offers->TryGetOffer(choose));
    EXPECT_EQ(choose->LevelNeed(), 9) << "stored, but the level does not gate";
    EXPECT_TRUE(choose->IsAvailable());
    EXPECT_EQ(choose->Stm, 5);

    // Only the end time is sent. For an offer already held this is enough: 900 s replaces the
    // earlier 600 and the type stays as it was.
    Apply({{3, Json{{"tm", static_cast<double>(GameTime::Now()) + 900}}}});
    ASSERT_EQ(Offers->GetById(3), choose) << "an update keeps the object";
    EXPECT_EQ(choose->Type(), "choose") << "an absent key leaves its field";
    EXPECT_DOUBLE_EQ(choose->TimeLeft(), 900);

    // This record has no slevel, so a level need of 0 instead of the earlier 9 proves that a new
    // object was built. The old pointer must not be used from here on.
    Apply({{3, Record("choose", 600, Json{{"reset", true}})}});
    UserOffer* fresh = Offers->GetById(3);
    ASSERT_NE(fresh, nullptr);
    // The old object is freed, so its address may come back: a fresh offer shows in its fields.
    EXPECT_EQ(fresh->LevelNeed(), 0) << "reset makes a fresh offer";
    EXPECT_EQ(Bank->Listeners(), 1u) << "the reset offer unsubscribed";

    Apply({{3, Record("choose", -10)}});
    EXPECT_EQ(Offers->GetById(3), nullptr) << "a past time removes";
    EXPECT_EQ(Bank->Listeners(), 0u);

    // Id 6 has an end time but no type. That was enough to update offer 3 above, but it cannot
    // create an offer, since nothing says which kind to build.
    Apply({{4, Record("one_time", 600)}, {6, Json{{"tm", static_cast<double>(GameTime::Now()) + 600}}},
           {8, Record("mystery", 600)}, {9, Json("not a record")}});
    EXPECT_TRUE(Offers->All().empty()) << "unregistered, missing and unreadable kinds make no offer";
    // A null block must be accepted; the check is simply that the call returns.
    Offers->Update(nullptr);
}

TEST_F(UserOffersTest, TimeIsKeptIn64Bits) {
    // 100 s past a 2^31-range Unix time: a 32-bit float would be off by up to 64 s.
    Apply({{1, Record("noads", 100)}});
    UserOfferNoAds* offer = nullptr;
    ASSERT_TRUE(Offers->TryGetOffer(offer));
    EXPECT_GT(GameTime::Now(), 1'000'000'000);
    EXPECT_DOUBLE_EQ(offer->TimeLeft(), 100);
    // Advance takes milliseconds while TimeLeft is in seconds: 100 s less 40 s leaves 60.
    Advance(40'000);
    EXPECT_DOUBLE_EQ(offer->TimeLeft(), 60);
    // The clock is now 140 s on, 40 s past the end, and the time left stops at 0 instead of going
    // to -40.
    Advance(100'000);
    EXPECT_DOUBLE_EQ(offer->TimeLeft(), 0);
    EXPECT_FALSE(offer->IsAvailable());
    EXPECT_EQ(offer->TimeLeftString(), Game::Localization()->Localize("completed"));
    UserOfferNoAds* held = nullptr;
    EXPECT_TRUE(Offers->TryGetOffer(held)) << "an ended offer stays until a record ends it";
    // Passing true leaves out offers that are no longer available, whereas TryGetOffer above still
    // finds this one.
    EXPECT_EQ(Offers->GetByType<UserOfferNoAds>(true), nullptr);
}

TEST_F(UserOffersTest, TheNoAdsOfferTakesItsBankPositionAndEndsOnAClosingPurchase) {
    // Item 105 carries a list naming 1, the id of the offer created below, and item 106 carries
    // none; the two purchases later in the test turn on this difference.
    Bank->items[105] = std::make_unique<UserBankItemFake>(105, "noads_product", std::vector<std::int32_t>{1});
    Bank->items[106] = std::make_unique<UserBankItemFake>(106, "other_product");
    Apply({{1, Record("noads", 600, Json{{"pos", 105}})}});
    UserOfferNoAds* offer = nullptr;
    ASSERT_TRUE(Offers->TryGetOffer(offer));
    // The record's pos is looked up among the bank's items, and the offer then points at the
    // bank's own object. The bank must therefore keep the item alive while the offer refers to it.
    ASSERT_EQ(offer->BankPosition, Bank->items[105].get());
    EXPECT_TRUE(offer->NeedShowBankItemInBank());

    offer->BuyBankItem();
    ASSERT_EQ(Bank->bought.size(), 1u);
    EXPECT_EQ(Bank->bought[0].item, offer->BankPosition);
    // The payment takes its product id from the bank item and its type from the offer, and the
    // position's id goes along as text for the reference.
    ASSERT_NE(Bank->bought[0].payment, nullptr);
    EXPECT_EQ(Bank->bought[0].payment->Type(), "noads");
    EXPECT_EQ(Bank->bought[0].payment->ProductId, "noads_product");
    EXPECT_EQ(Bank->refs.back(), "105");

    // Puts the offer into the local profile first; otherwise the check that the profile dropped it
    // would pass without anything having been removed.
    if (!Local().RemoteData) Local().RemoteData.emplace();
    Local().RemoteData->GetOffers().insert_or_assign(1, Record("noads", 600, Json{{"pos", 105}}));
    // The offer hears of every successful purchase while it listens, so it has to tell its own
    // closing item from others.
    Bank->Succeed(Bank->items[106].get());
    EXPECT_TRUE(offer->IsAvailable()) << "a purchase that does not close it";
    Bank->Succeed(Bank->items[105].get());
    EXPECT_FALSE(offer->IsAvailable());
    // The ended offer stops listening at once but is still held, which is why its pointer can be
    // used again below.
    EXPECT_EQ(Bank->Listeners(), 0u);
    // The end was reported: the local profile dropped the offer.
    EXPECT_FALSE(Local().RemoteData->GetOffers().contains(1));

    Apply({{1, Record("noads", 600, Json{{"pos", 999}})}});
    EXPECT_EQ(offer->BankPosition, nullptr) << "an unknown position clears it";
}

// --- the no-ads gates --------------------------------------------------------------------

class NoAdsGatesTest : public UserOffersTest {
public:
    void SetUp() override {
        UserOffersTest::SetUp();
        // A long run, so that no gate test comes near the offer's end by time.
        Apply({{1, Record("noads", 6000)}});
        ASSERT_TRUE(Offers->TryGetOffer(Offer));
        // Level 5, a reward 1000 s old and the fake bank's initial weight together let an advert
        // through; each test changes only what it needs from here.
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(5, false));
        ASSERT_EQ(Player->LevelNumber(), 5);
        Player->Settings()->SetLastRewardTime(GameTime::Now() - 1000);
    }
    UserOfferNoAds* Offer = nullptr;
};

TEST_F(NoAdsGatesTest, TheGatesAreTestedInOrder) {
    struct Case {
        const char* name;
        bool recentReward;
        std::int32_t weight;
        std::int32_t level;
        const char* log;
    };
    // Each case leaves the later gates closed as well. The first has a recent reward, weight 3 and
    // level 1, any of which would stop the advert, so the single logged reason shows which gate is
    // asked first.
    const Case cases[] = {
        {"reward time first", true, 3, 1, "Interstitial aborted by reward time"},
        {"then weight", false, 3, 1, "Interstitial aborted by weight"},
        {"then level", false, 0, 1, "Interstitial aborted by level"},
    };
    const char* const gates[] = {"Interstitial aborted by reward time", "Interstitial aborted by weight",
                                 "Interstitial aborted by level"};
    for (const Case& c : cases) {
        std::map<std::string, int> before;
        // Lines from earlier cases are still in the log, so only the increase counts: 2 for the
        // expected gate, one from each way of asking, and 0 for the others.
        for (const char* gate : gates) before[gate] = Count(gate);
        // A reward 5 s ago closes the gate and one 1000 s ago leaves it open.
        Player->Settings()->SetLastRewardTime(c.recentReward ? GameTime::Now() - 5 : GameTime::Now() - 1000);
        Bank->weight = c.weight;
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(c.level, false));
        for (bool withWindow : {true, false}) {
            auto done = withWindow ? Offer->ShowAdWithWindow() : Offer->ShowAd();
            // An aborted attempt must still settle at once, or a caller waiting on it would never
            // go on.
            EXPECT_TRUE(done.IsResolved()) << c.name;
        }
        for (const char* gate : gates)
            EXPECT_EQ(Count(gate) - before[gate], std::string(gate) == c.log ? 2 : 0) << c.name << ": " << gate;
        // A refused attempt must not use up the window, which opens only once a run.
        EXPECT_FALSE(UserOfferNoAds::WasInterstitialShown) << c.name;
        EXPECT_EQ(Windows->noAdsWindows, 0) << c.name;
        EXPECT_TRUE(Ads->shownAdPoints.empty()) << c.name;
    }
}

TEST_F(NoAdsGatesTest, TheFirstChanceOfARunOpensTheWindowThenAdvertsFollow) {
    auto first = Offer->ShowAdWithWindow();
    EXPECT_EQ(Windows->noAdsWindows, 1);
    EXPECT_TRUE(UserOfferNoAds::WasInterstitialShown);
    EXPECT_TRUE(first.IsPending()) << "settles when the window closes";
    // Stands for the player closing the window; the fake does not close it by itself.
    Windows->noAdsClosed.Resolve();
    EXPECT_TRUE(first.IsResolved());

    int updated = 0;
    auto subscription = Offers->Updated().Subscribe([&](const foundation::Unit&) { ++updated; });
    // The flag is set by now, so the same call skips the window and goes straight to the advert.
    auto second = Offer->ShowAdWithWindow();
    EXPECT_EQ(Windows->noAdsWindows, 1) << "once a run";
    ASSERT_EQ(Ads->shownAdPoints.size(), 1u);
    EXPECT_EQ(Ads->shownAdPoints[0], UserOfferNoAds::AD_INTERSTITIAL);
    EXPECT_TRUE(Player->Settings()->WasInterstitialShown());
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(second.IsPending()) << "the report goes out on the next frame";
    Frames(3);
    EXPECT_TRUE(second.IsResolved());
    const auto reports = Logged("adshow");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("adPoint", 0), UserOfferNoAds::AD_INTERSTITIAL);
    subscription.Dispose();
}

TEST_F(NoAdsGatesTest, EveryAdvertPathSettlesTheEnd) {
    Ads->failAds = true;
    auto failed = Offer->ShowAd();
    // A failed advert does not settle its promise inside the call, so the test has to run frames
    // before it can expect a result.
    EXPECT_TRUE(failed.IsPending()) << "the lock holds for a frame";
    Frames(2);
    EXPECT_TRUE(failed.IsResolved());
    EXPECT_TRUE(Logged("adshow").empty()) << "no report without an advert";

    // Ending the offer takes a different way out: ShowAd resolves without waiting for a frame and
    // logs the state that explains the refusal.
    Offer->ForceOfferEndByTime(false);
    auto unavailable = Offer->ShowAd();
    EXPECT_TRUE(unavailable.IsResolved());
    // The qualified call picks the base fixture's check for a log line; the plain Logged used
    // above returns the reports sent under a name.
    for (const char* line : {"TimeLeft = ", "Removed = ", "HaveLevel = ", "LevelNeed = ", "InterstitialsCount = "})
        EXPECT_TRUE(GameFixture::Logged(line)) << line;
    // The one entry is the failed attempt above, which the fake records too.
    EXPECT_EQ(Ads->shownAdPoints.size(), 1u) << "no advert for an ended offer";
}

TEST_F(NoAdsGatesTest, TheEndSettlesWhenThePlayerModelIsGoneBeforeTheAdvertEnds) {
    std::function<void(const AdOptions&)> finish;
    // Keeps the completion callback instead of running it, so the test decides when the advert
    // ends.
    Ads->hold = [&](std::function<void(const AdOptions&)> onDone) { finish = std::move(onDone); };
    auto done = Offer->ShowAd();
    // A stored callback proves that the advert was really started; without it the rest would test
    // nothing.
    ASSERT_TRUE(finish);
    EXPECT_TRUE(done.IsPending());
    Player->Free(true);  // the model is gone for the game: the offer too
    AdOptions options;
    options.Adp_id = UserOfferNoAds::AD_INTERSTITIAL;
    // The callback now runs after its offer is gone. It must settle the promise without reaching
    // into the freed offer, and must leave the static flag alone.
    finish(options);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(UserOfferNoAds::WasInterstitialShown);
}

TEST_F(UserOffersTest, TheChooseWindowReopensAfterItsPause) {
    // The offer has to outlast the pause, since the window is expected to be due again afterwards.
    Apply({{2, Record("choose", 60000)}});
    UserOfferChoose* choose = nullptr;
    ASSERT_TRUE(Offers->TryGetOffer(choose));
    EXPECT_TRUE(choose->NeedWindowShow()) << "never reported shown";
    choose->OnIconClick(nullptr);
    EXPECT_EQ(Windows->chooseWindows, 1);
    // Reporting the window as shown starts the pause, and sends one offer_win report.
    choose->OnWindowShow();
    ASSERT_EQ(Logged("offer_win").size(), 1u);
    EXPECT_FALSE(choose->NeedWindowShow()) << "reported just now";
    // The pause is in seconds and the clock takes milliseconds; widening before the multiplication
    // keeps the product from overflowing 32 bits. Exactly one full pause is enough for the window
    // to be due again.
    Advance(static_cast<std::int64_t>(Game::Static().Settings()->OfferPauseWindow) * 1000);
    EXPECT_TRUE(choose->NeedWindowShow());
}

} // namespace
} // namespace game::test
