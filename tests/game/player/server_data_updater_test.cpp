/*
 * Feeds server answers written as JSON to the real ServerDataUpdater in a loaded game and checks
 * what reaches the player, the bank fake and the local saves. The fixture puts its own factory
 * into Services, which must happen before the game loads, and notes each UpdatedUser event as a
 * short text in applied. LoadGame then clears that list, so a test sees the effects of its own
 * answers. Game::SessionKey is static and outlives a test, so the tests that set it reset it at
 * their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/ServerDataUpdater.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserStateParts.h"
#include "game/player/UserUpgrades.h"
#include "PlayerFixture.h"

namespace game::test {
namespace {

/// The loaded game with the real updater; every applied record is recorded.
class ServerDataUpdaterTest : public PlayerFixture {
public:
    ServerDataUpdaterTest() {
        Services.ServerDataUpdater = [this]() -> std::unique_ptr<IServerDataUpdater> {
            auto updater = std::make_unique<ServerDataUpdater>();
            // A borrowed pointer: the updater itself leaves with the return below, and Real is
            // null until this factory has run.
            Real = updater.get();
            _subscription = updater->UpdatedUser().Subscribe([this](const UpdatedUserEvent& e) {
                // An event for uid 7 gives "7 server" with a record, or "7 none local" without one
                // from a local answer.
                applied.push_back(e.Uid + (e.Record ? "" : " none") + (e.ByServer ? " server" : " local"));
            });
            return updater;
        };
    }

    /// Loads and forgets the records the load itself applied.
    void LoadGame() {
        Load();
        applied.clear();
    }
    // A failed read is reported but does not end the test. Used as *Answer(...), the response
    // lives until the Update call it is passed to has returned.
    std::shared_ptr<BaseApiResponse> Answer(const std::string& json) {
        auto response = std::make_shared<BaseApiResponse>();
        auto read = response->ReadJson(json);
        EXPECT_TRUE(read) << read.Error();
        return response;
    }
    float Money() const { return static_cast<float>(Player->ItemAmount("Money1")); }
    int MoneyId() const { return ItemByCode("Money1")->Id; }

    ServerDataUpdater* Real = nullptr;
    std::vector<std::string> applied;

private:
    // Declared after applied, so it is destroyed before the list its callback writes to.
    foundation::Disposable _subscription;
};

TEST_F(ServerDataUpdaterTest, VersionAndSessionChecksStopTheAnswerOnlyWhenTheyFail) {
    // A fatal assertion inside a helper leaves just that helper; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    const std::string uid = Player->Uid();
    Game::SessionKey = 5;
    struct Case {
        const char* name;
        std::string json;
        bool applied;
    };
    const std::string sameVersion = std::string(R"({"fv":")") + GAME_APP_VERSION + R"("})";
    // Key 6 does not match the stored 5, yet the answer passes because it also brings fstssk. The
    // next test sends 6 without it and is stopped.
    const std::vector<Case> cases = {
        {"the same version", sameVersion, true},
        {"the session key of this copy", R"({"ssk":5})", true},
        {"another key with a first key", R"({"ssk":6,"fstssk":6})", true},
        {"a newer version", R"({"fv":"999.0.0"})", false},
    };
    for (const Case& c : cases) {
        applied.clear();
        Real->Update(*Answer(c.json));
        // These answers hold no users, but an accepted one still raises an event, so an empty list
        // means that the answer was stopped.
        EXPECT_EQ(!applied.empty(), c.applied) << c.name;
    }
    // One for the 999.0.0 answer; the accepted ones ask for no update.
    EXPECT_EQ(Bank->forcedUpdates, 1);
    Game::SessionKey.reset();
}

TEST_F(ServerDataUpdaterTest, AnotherCopysSessionKeyStopsTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Game::SessionKey = 5;
    Real->Update(*Answer(R"({"ssk":6,"payment":[{"id":)" + std::to_string(MoneyId()) + R"(,"cnt":10}]})"));
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(Game::IsSskError());
    Game::SessionKey.reset();
}

TEST_F(ServerDataUpdaterTest, OwnRecordOfALocalAnswerIsAppliedAsLocalAndStoredAgainOnlyFromTheServer) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    const std::string uid = Player->Uid();
    // The same records are sent twice, first marked is_local and then without the mark, which
    // counts as coming from the server.
    const std::string users =
        R"("users":{")" + uid + R"(":{"info":{"fn":"A"},"advert_data":{}},"other":{"reg_tm":3}})";

    Real->Update(*Answer("{\"is_local\":true," + users + "}"));
    // Order matters here: the records come first, then a closing event for the player's own uid
    // without a record.
    EXPECT_EQ(applied, (std::vector<std::string>{uid + " local", "other local", uid + " none local"}));
    EXPECT_EQ(Requests("SaveUserInfoStatsOperation"), 0);
    EXPECT_EQ(Requests("LocalSaveServerUserAdvertDataOperation"), 0) << "the local profile already holds it";

    applied.clear();
    Real->Update(*Answer("{" + users + "}"));
    EXPECT_EQ(applied, (std::vector<std::string>{uid + " server", "other server", uid + " none server"}));
    // The count was 0 after the local answer, so this one request comes from the server's.
    EXPECT_EQ(Requests("SaveUserInfoStatsOperation"), 1);
    EXPECT_EQ(Requests("LocalSaveServerUserAdvertDataOperation"), 1);
}

TEST_F(ServerDataUpdaterTest, RecordsWithoutInfoGetOneWithTheirUid) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    // Kept in a variable because Update writes the missing Info into the answer itself, where the
    // test reads it back.
    auto answer = Answer(R"({"users":{"other":{"reg_tm":3},"third":{"info":{"fn":"B"}}}})");
    Real->Update(*answer);
    ASSERT_TRUE((*answer->Users)["other"]->Info);
    EXPECT_EQ((*answer->Users)["other"]->Info->Uid, "other");
    EXPECT_EQ((*answer->Users)["third"]->Info->Uid, "third");
    EXPECT_EQ((*answer->Users)["third"]->Info->FirstName, "B");
}

// The function is static and needs no loaded game, hence no fixture. A piece that opens with a
// quote is joined by spaces up to the closing one: "two and words" become the single argument two
// words, without quotes.
TEST(ServerCommandArguments, QuotedPiecesStayWholeAndPlainWordsSplitAtSpaces) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"plain", "\"two", "words\""}, {"plain", "two words"}},
        {{"a", "b"}, {"a", "b"}},
        {{"a", "", "b"}, {"a", "", "b"}},  // two spaces in a row give an empty argument
        {{}, {}},
        {{"\"q\""}, {"q"}},
        {{"\"a", "b\"", "c"}, {"a b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerDataUpdater::CommandArguments(c.words), c.expected);
}

TEST_F(ServerDataUpdaterTest, AccountChangeIsTakenOnlyFromTheGameServer) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    std::vector<std::string> changed;
    auto subscription = Player->RegisterData()->OnChangeUid().Subscribe([&](const std::string& uid) { changed.push_back(uid); });

    // Same text as the second answer below; the difference is FromTrustedServer, which is left
    // unset here.
    auto pushed = Answer(R"({"message":"/forcechangeuid 77 key77"})");
    Real->Update(*pushed);
    EXPECT_TRUE(changed.empty()) << "a frame not answering this client's request changes no account";
    EXPECT_TRUE(Bank->infos.empty()) << "a command never opens a window";

    auto own = Answer(R"({"message":"/forcechangeuid 77 key77"})");
    own->FromTrustedServer = true;
    Real->Update(*own);
    EXPECT_EQ(changed, std::vector<std::string>{"77"});
    // Stops the notices before the extra frames run, so they add nothing to changed.
    subscription.Dispose();
    Frames(30);
}

TEST_F(ServerDataUpdaterTest, PlainMessageOpensTheDialogOnceLoaded) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Real->Update(*Answer(R"({"message":"hello there"})"));
    // A leading slash makes it a command even when the name is unknown, so the count below stays
    // at one window.
    Real->Update(*Answer(R"({"message":"/unknown x"})"));
    ASSERT_EQ(Bank->infos.size(), 1u);
    EXPECT_EQ(Bank->infos[0].Text, "hello there");
    EXPECT_FALSE(Bank->infos[0].ShowCloseButton);
    EXPECT_FALSE(Bank->infos[0].CloseAllOther);
}

TEST_F(ServerDataUpdaterTest, GroupChangeStillAppliesTheRestOfTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    const float before = Money();
    // need_grp comes with a payment in one answer, to show that handling the group does not end
    // the processing early.
    Real->Update(*Answer(R"({"need_grp":2,"payment":[{"id":)" + std::to_string(MoneyId()) + R"(,"cnt":10}]})"));
    EXPECT_FLOAT_EQ(Money(), before + 10);
    EXPECT_FALSE(applied.empty());
}

TEST_F(ServerDataUpdaterTest, ServerPaymentReachesTheLocalProfileOnceAndCompletesAfterTheWindows) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    const float before = Money();
    // A fresh, unsettled promise stands for an open window. It must be in place before Update,
    // whose payment waits on it.
    Bank->allClosed = foundation::Promise<void>();
    Real->Update(*Answer(R"({"payment":[{"id":)" + std::to_string(MoneyId()) + R"(,"cnt":10}]})"));
    EXPECT_FLOAT_EQ(Money(), before + 10);
    ASSERT_TRUE(Recorder->local.Items);
    EXPECT_DOUBLE_EQ(Recorder->local.Items->GetCount(MoneyId()), 10);
    EXPECT_TRUE(Real->PaymentPromise().IsPending()) << "a window is still open";
    Bank->allClosed.Resolve();
    EXPECT_TRUE(Real->PaymentPromise().IsResolved());

    // A local answer changed the device's copy already.
    Real->Update(*Answer(R"({"is_local":true,"payment":[{"id":)" + std::to_string(MoneyId()) + R"(,"cnt":5}]})"));
    EXPECT_FLOAT_EQ(Money(), before + 15);
    EXPECT_DOUBLE_EQ(Recorder->local.Items->GetCount(MoneyId()), 10);
}

TEST_F(ServerDataUpdaterTest, PaymentLockIsReleasedHoweverItsPromiseSettles) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    // The second pass also shows that the lock can be taken again once released.
    for (bool resolve : {true, false}) {
        foundation::Promise<void> purchase;
        Real->LockPaymentByPromise(purchase);
        EXPECT_TRUE(Real->WaitToUnlockPayment().IsPending());
        if (resolve) purchase.Resolve();
        else purchase.Reject(std::runtime_error("cancelled"));
        EXPECT_TRUE(Real->WaitToUnlockPayment().IsResolved()) << (resolve ? "resolved" : "rejected");
    }
    Real->LockPaymentPromise();
    // Taken while locked, this promise must settle on the unlock, and one asked for afterwards
    // must be settled from the start.
    foundation::Promise<void> held = Real->WaitToUnlockPayment();
    Real->UnlockPaymentPromise();
    EXPECT_TRUE(held.IsResolved());
    EXPECT_TRUE(Real->WaitToUnlockPayment().IsResolved());
}

TEST_F(ServerDataUpdaterTest, AProfileReplacedInPlaceRemakesThePartsFromItsOwnSections) {
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Apply(R"({"upgrades":{"levels":{"1":2}},"quests":{"q":[]}})");
    // Level 9 arrives in an ordinary record and is ignored: the part made from the first record
    // still says 2.
    Apply(R"({"upgrades":{"levels":{"1":9}}})");
    ASSERT_NE(Player->Upgrades(), nullptr);
    EXPECT_EQ(Player->Upgrades()->Data.Levels->at(1), 2) << "an ordinary record keeps the parts made once";

    // Drops nothing visible at once; what counts is that the next record makes the parts from its
    // own sections, so level 9 is taken now.
    Player->RebuildProfileParts();
    Apply(R"({"upgrades":{"levels":{"1":9}},"quests":{"q":[]}})");
    ASSERT_NE(Player->Upgrades(), nullptr);
    EXPECT_EQ(Player->Upgrades()->Data.Levels->at(1), 9);
    EXPECT_NE(Player->Quests(), nullptr);
}

} // namespace
} // namespace game::test
