/*
 * Plays timed events through the real EventsController on a loaded game, with static tables
 * rewritten to small known numbers. Announce() feeds a schedule into the player's events, which
 * makes the controller initialise, finish ended events and pick the current one; timer ticks and
 * currency changes then drive it further. Results are read from the player model, the recorder's
 * local profile, captured save actions and recorded windows. Fields of the local profile that
 * describe earlier progress must be set before the first Announce(), since initialisation happens
 * once. The rating test swaps in a real updater, request manager and loopback server to check the
 * order of connection, fetch, apply and announcement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "GameTestServer.h"
#include "foundation/http/HttpClientCurl.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/data/static/tables/Events.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/player/EventsController.h"
#include "game/player/ServerDataUpdater.h"
#include "game/player/UserEvents.h"
#include "support/PollUntil.h"

using game::EventsController;
using game::Game;
using game::test::AdsFixture;

namespace {

/// Writes a loaded static table in place, for the tables this test needs.
template <class Table>
struct TableWriter : Table {
    // Naming the member through the derived class gives access to a non-public MutableAll, and the
    // resulting pointer can be called on a plain Table. No TableWriter object ever exists. The
    // const_cast relies on the loaded table not being a const object itself.
    static auto& Of(const Table& table) {
        auto member = &TableWriter::MutableAll;
        return (const_cast<Table&>(table).*member)();
    }
};

/// Records the event windows; a rewards window opens only when the test says so.
class EventWindowsRecorder : public game::test::BankWindowsRecorder {
public:
    using BankWindowsRecorder::BankWindowsRecorder;
    void OpenEventWindow() override { ++eventWindows; }
    // Records the call before deciding whether a window opens, so rewards are captured even when
    // nullopt is returned. `collect` keeps just the latest callback.
    std::optional<foundation::Promise<void>> OpenEventRewardsWindow(const std::vector<game::ItemCount>& rewards,
                                                                   bool isFinished,
                                                                   std::function<void()> onCollect) override {
        rewardWindows.push_back(rewards);
        finished.push_back(isFinished);
        collect = std::move(onCollect);
        if (!rewardsWindowOpens) return std::nullopt;
        // `closed` begins resolved, so the first window gets a fresh promise. A second window
        // opened while it is pending shares it, and one TryResolve() then closes both.
        if (!closed.IsPending()) closed = foundation::Promise<void>();  // an open one takes more rewards
        return closed;
    }
    std::optional<foundation::Promise<void>> OpenInfoWindow(const game::InfoWindowDef& def) override {
        infoTexts.push_back(def.Text);
        return std::nullopt;
    }
    int eventWindows = 0;
    std::vector<std::vector<game::ItemCount>> rewardWindows;
    std::vector<bool> finished;
    std::vector<std::string> infoTexts;
    std::function<void()> collect;
    bool rewardsWindowOpens = false;
    foundation::Promise<void> closed = foundation::Promise<void>::Resolved();
};

class EventsTest : public AdsFixture {
protected:
    int MONEY = 0;

    // The factories must be in place before SetUp() calls Load(), which builds the game from them.
    // Each hands ownership to the game and keeps a raw pointer for the test.
    EventsTest() {
        // Returning nullopt leaves the operation unanswered by this hook; it merely notes the name
        // and data of each save.
        onRequest = [this](game::AbstractOperation& operation) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
            if (auto* save = dynamic_cast<game::SaveDataOperation*>(&operation))
                saves.push_back({save->Request()->Event, save->Request()->Data});
            return std::nullopt;
        };
        Services.EventsController = [this]() -> std::unique_ptr<game::IEventsController> {
            auto controller = std::make_unique<EventsController>();
            Controller = controller.get();
            return controller;
        };
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
            auto windows = std::make_unique<EventWindowsRecorder>(holder);
            Windows = windows.get();
            return windows;
        };
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load());
        // Above the need_lvl of 2 that Schedule() writes, so level does not keep the player out of
        // the events.
        Recorder->local.Level = 5;
        EventItem = ItemByCode("EventItem_1");
        ASSERT_NE(EventItem, nullptr);
        ASSERT_NE(ItemByCode("Money1"), nullptr);
        MONEY = ItemByCode("Money1")->Id;
        // Event 1: stages of 40, 50 and 60 items; its vault; two rating rows.
        auto& events = TableWriter<game::Events>::Of(Game::Static().Events());
        game::StaticEvent event;
        event.Id = 1;
        // Each stage pays as much money as it needs items, so a payout shows which stages were
        // claimed: 40 + 50 = 90 means the first two.
        for (float need : {40.f, 50.f, 60.f}) event.Stages.push_back({need, {{MONEY, need}}});
        events.insert_or_assign(1, event);
        auto& vaults = TableWriter<game::PBEvents>::Of(Game::Static().PBEvent());
        game::PBEvent vault;
        vault.Id = 1;
        vault.Levels.push_back({30, 40, 0.5f, 0});
        vaults.insert_or_assign(1, vault);
        auto& board = TableWriter<game::EventLeaderboard>::Of(Game::Static().EventLeaderboard());
        // Built-in rows are dropped so that a place can match just the two rows below, 0 to 10 and
        // 10 to 100.
        board.clear();
        game::EventLeaderboardStage top;
        top.Id = 1;
        top.From = 0;
        top.To = 10;
        top.Reward = {{MONEY, 500}};
        board.insert_or_assign(1, top);
        game::EventLeaderboardStage rest = top;
        rest.Id = 2;
        rest.From = 10;
        rest.To = 100;
        rest.Reward = {{MONEY, 100}};
        board.insert_or_assign(2, rest);
        // Subscribed after Load(), because Recorder does not exist before it. Other server logs
        // are ignored.
        Logs = Recorder->ServerLogSent().Subscribe([this](const game::MobileServiceProviderHeadless::ServerLog& log) {
            if (log.Action == "event_item_received") itemLogs.push_back(log.Data);
        });
    }
    // The handler captures this fixture, so the subscription ends before its members are
    // destroyed.
    void TearDown() override { Logs.Dispose(); }

    /// Schedule 3 ended a minute ago, schedule 4 runs since a minute, schedule 5 is ahead.
    void Announce(const std::string& extra = "") {
        // `extra` is spliced in right after the schedule array, so it has to start with a comma.
        // The times are relative to the game clock, which keeps schedule 4 active whenever the
        // test runs.
        const std::int64_t now = Now();
        const std::string json = R"({"events":{"schedule":[)" + Schedule(3, now - 600, now - 60) + "," +
                                 Schedule(4, now - 60, now + 3600) + "," + Schedule(5, now + 7200, now + 9000) +
                                 "]" + extra + "}}";
        game::ServerGlobal global;
        ASSERT_TRUE(foundation::fields::Read(json, global));
        Player->Events()->Update(&global);
    }
    // Times are in seconds, and the event is shown 100 seconds before it starts. Every schedule
    // uses static event 1, so a schedule id such as 4 and the event id 1 stay distinguishable in
    // the checks.
    static std::string Schedule(int id, std::int64_t start, std::int64_t end) {
        return R"({"id":)" + std::to_string(id) + R"(,"show_time":)" + std::to_string(start - 100) +
               R"(,"stime":)" + std::to_string(start) + R"(,"etime":)" + std::to_string(end) +
               R"(,"event":1,"need_lvl":2})";
    }
    double Count(const game::Item* item) const { return Player->Items()->Get(item); }
    // Reads the local profile copy, where the item list is optional; a missing list counts as
    // zero. Count() reads the player model instead, and rewards must reach both.
    double LocalCount(int id) const { return Recorder->local.Items ? Recorder->local.Items->GetCount(id) : 0; }
    void SetCurrency(double value) { Player->Items()->Set(EventItem, value); }

    /// The save actions of that name, in order.
    std::vector<std::map<std::string, foundation::fields::Json>> Saved(const std::string& action) const {
        std::vector<std::map<std::string, foundation::fields::Json>> found;
        for (const auto& [event, data] : saves)
            if (event == action) found.push_back(data);
        return found;
    }

    std::vector<std::pair<std::string, std::map<std::string, foundation::fields::Json>>> saves;
    // Controller and Windows are owned by the game and filled in when its factories run, so they
    // are null until Load().
    EventsController* Controller = nullptr;
    EventWindowsRecorder* Windows = nullptr;
    const game::Item* EventItem = nullptr;
    foundation::Disposable Logs;
    std::vector<foundation::fields::Json> itemLogs;
};

} // namespace

TEST_F(EventsTest, AStartedEventFoundEndedAtStartUpIsFinishedAndTheNextPicked) {
    // Schedule 3 was started earlier and has ended by the time Announce() runs, so initialisation
    // has to finish it before picking schedule 4.
    Recorder->local.CurrentEventIndex = 3;
    Recorder->local.CurrentEventStage = 2;
    EXPECT_FALSE(Controller->IsInitialized());
    Announce();
    ASSERT_TRUE(Controller->IsInitialized());
    EXPECT_EQ(Recorder->local.CurrentEventIndex, game::EventIndex::NONE);
    EXPECT_EQ(Recorder->local.PreviousEventIndex, 3);
    ASSERT_EQ(Saved("event_finish").size(), 1u);
    EXPECT_EQ(Saved("event_finish")[0].at("id"), 3);
    EXPECT_EQ(Saved("event_finish")[0].at("eventId"), 1);
    ASSERT_TRUE(Controller->PreviousEvent);
    EXPECT_EQ(Controller->PreviousEvent->Id, 3);
    ASSERT_TRUE(Controller->CurrentEvent);
    EXPECT_EQ(Controller->CurrentEvent->Id, 4);

    Announce();  // initialises once
    EXPECT_EQ(Saved("event_finish").size(), 1u);
}

TEST_F(EventsTest, TheTimerStartsAnActiveEventOnlyWhileWindowsMayOpen) {
    // Currency left over from before the start, which starting the event must wipe.
    SetCurrency(50);
    Announce();
    int started = 0;
    auto subscription = Controller->OnEventStarted().Subscribe([&](const foundation::Unit&) { ++started; });
    Controller->CanOpenWindowFromTimer = false;
    // Schedule 4 is already active, so the closed gate is what keeps this tick from starting it.
    Controller->OnTimerTick();
    EXPECT_FALSE(Controller->IsEventStarted());

    Controller->CanOpenWindowFromTimer = true;
    Controller->OnTimerTick();
    ASSERT_TRUE(Controller->IsEventStarted());
    EXPECT_EQ(Recorder->local.CurrentEventIndex, 4);
    EXPECT_EQ(Recorder->local.CurrentEventStage, 0);
    EXPECT_EQ(Count(EventItem), 0);
    EXPECT_EQ(LocalCount(EventItem->Id), 0);
    ASSERT_EQ(Saved("event_started").size(), 1u);
    EXPECT_EQ(Saved("event_started")[0].at("id"), 4);
    EXPECT_EQ(Windows->eventWindows, 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(itemLogs.empty()) << "the reset stock was reported as received";

    // A tick on a started event must neither save nor announce the start again.
    Controller->OnTimerTick();
    EXPECT_EQ(Saved("event_started").size(), 1u);
    EXPECT_EQ(started, 1);
    subscription.Dispose();
}

TEST_F(EventsTest, CurrencyIsCountedOnceAfterARestartAndOnlyNewItemsAreReported) {
    Recorder->local.CurrentEventIndex = 4;  // started in an earlier session
    SetCurrency(50);
    Announce();
    std::vector<float> totals;
    auto subscription = Controller->OnEventItemReceived().Subscribe([&](const float& total) { totals.push_back(total); });
    Controller->OnTimerTick();  // follows the currency from now on
    EXPECT_TRUE(itemLogs.empty()) << "the stock held at start was reported as received";
    EXPECT_EQ(Count(EventItem), 50) << "a running event lost its currency";

    // The stock of 50 held at the first tick is the baseline, so 80 reports 80 - 50 = 30 received.
    SetCurrency(80);
    ASSERT_EQ(itemLogs.size(), 1u);
    EXPECT_EQ(itemLogs[0]["itemsReceived"].get<float>(), 30);
    EXPECT_EQ(itemLogs[0]["totalAmount"].get<float>(), 80);
    EXPECT_EQ(itemLogs[0]["id"].get<int>(), 4);
    SetCurrency(70);  // spent: not a receipt
    SetCurrency(70);
    EXPECT_EQ(itemLogs.size(), 1u);
    EXPECT_EQ(totals, std::vector<float>{80});
    Controller->OnTimerTick();
    SetCurrency(90);
    EXPECT_EQ(itemLogs.size(), 2u) << "a second subscription counts items twice";
    // Counted from the 80 last reported, not from the 70 left after spending: 90 - 80 = 10.
    // Otherwise regaining spent items would be logged as new.
    EXPECT_EQ(itemLogs[1]["itemsReceived"].get<float>(), 10);
    subscription.Dispose();
}

TEST_F(EventsTest, StageRewardsAreClaimedUpToTheCurrencyHeld) {
    Recorder->local.CurrentEventIndex = 4;
    Announce();
    SetCurrency(100);
    // Requirements add up over the stages: 40, then 40 + 50 = 90, then 90 + 60 = 150. An index
    // past the last stage gives -1.
    EXPECT_EQ(Controller->GetStageRequirements(0), 40);
    EXPECT_EQ(Controller->GetStageRequirements(1), 90);
    EXPECT_EQ(Controller->GetStageRequirements(2), 150);
    EXPECT_EQ(Controller->GetStageRequirements(3), -1);
    EXPECT_TRUE(Controller->HasUnclaimedRewards());

    const double money = Count(ItemByCode("Money1"));
    int rewarded = 0;
    auto subscription = Controller->OnStageRewardReceived().Subscribe([&](const foundation::Unit&) { ++rewarded; });
    // The recorder refuses to open this window, yet the rewards must still be paid: payment does
    // not depend on the window.
    Controller->TryShowRewardsWindow(*Controller->CurrentEvent, false);
    // With 100 items the totals 40 and 90 are reached and 150 is not, so the next unclaimed stage
    // is index 2 and the payout is 40 + 50 = 90.
    EXPECT_EQ(Recorder->local.CurrentEventStage, 2);
    EXPECT_EQ(Count(ItemByCode("Money1")), money + 90);
    EXPECT_EQ(LocalCount(MONEY), 90);
    // Two stages claimed in one call give one notification, one save and one window, which lists
    // both rewards separately.
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Saved("event_rewards_claim").size(), 1u);
    ASSERT_EQ(Windows->rewardWindows.size(), 1u);
    EXPECT_EQ(Windows->rewardWindows[0].size(), 2u);
    EXPECT_FALSE(Controller->HasUnclaimedRewards());

    Controller->TryShowRewardsWindow(*Controller->CurrentEvent, false);  // nothing new
    EXPECT_EQ(Windows->rewardWindows.size(), 1u);
    SetCurrency(150);
    Controller->TryShowRewardsWindow(*Controller->CurrentEvent, false);
    EXPECT_TRUE(Controller->IsAllRewardsClaimed());
    ASSERT_TRUE(Windows->collect);
    // Runs the callback of the last rewards window; with every stage claimed, collecting opens an
    // info window.
    Windows->collect();
    EXPECT_EQ(Windows->infoTexts.size(), 1u);
    subscription.Dispose();
}

TEST_F(EventsTest, TheVaultFillsAtItsRateUpToItsCapacity) {
    Recorder->local.CurrentEventIndex = 4;
    Announce();
    struct Case {
        double currency;
        float init;
        float expected;
        bool opened;
    };
    // The vault takes half of what was gained since `init`, capped at 40. 120 gives (120 - 20) *
    // 0.5 = 50, cut to 40; 60 gives 20; 10 lies below the initial amount and gives 0, not a
    // negative number.
    for (const Case& c : {Case{120, 20, 40, true}, Case{60, 20, 20, false}, Case{10, 20, 0, false}}) {
        SCOPED_TRACE(c.currency);
        SetCurrency(c.currency);
        Recorder->local.EventVaultInitItemsAmount = c.init;
        EXPECT_FLOAT_EQ(Controller->GetVaultItemsAmount(), c.expected);
        EXPECT_EQ(Controller->IsVaultOpened(), c.opened);
    }
    Recorder->local.EventVaultLevel = 3;
    Recorder->local.EventVaultInfoShowed = true;
    Controller->ResetVault();
    EXPECT_EQ(Recorder->local.EventVaultLevel, 0);
    EXPECT_FALSE(Recorder->local.EventVaultInfoShowed);
    EXPECT_EQ(Recorder->local.EventVaultInitItemsAmount, 0);
}

TEST_F(EventsTest, RatingPlaceAndTheScoreToTheNextStage) {
    Recorder->local.CurrentEventIndex = 4;
    // Places and ratings are keyed by schedule id, here 4, not by static event id.
    Announce(R"(,"place":{"4":12},"rating":{"4":{"a":{"place":0,"score":900},"b":{"place":9,"score":300},
        "c":{"place":12,"score":120}}})");
    SetCurrency(120);
    EXPECT_EQ(Controller->Place(), 12);
    // Places count from zero, so place 12 is displayed as 13. It falls in the row from 10 to 100.
    EXPECT_EQ(Controller->GetCurrentPlaceString(), "13");
    ASSERT_NE(Controller->GetCurrentRatingStage(), nullptr);
    EXPECT_EQ(Controller->GetCurrentRatingStage()->Id, 2);
    // The current row starts at place 10: the last row at or above it scored 300.
    EXPECT_EQ(Controller->GetItemsToNextRatingStage(), 300 - 120 + 1);

    // Place 0 is in the top row, so there is no better stage to reach and the result is -1.
    Announce(R"(,"place":{"4":0})");
    EXPECT_EQ(Controller->GetItemsToNextRatingStage(), -1);
    // Without currency the player has no rating stage or place text, although place 0 is still
    // announced.
    SetCurrency(0);
    EXPECT_EQ(Controller->GetCurrentRatingStage(), nullptr);
    EXPECT_EQ(Controller->GetCurrentPlaceString(), "");
}

TEST_F(EventsTest, RatingRewardsAreCollectedAndTheTimerMayOpenWindowsAgain) {
    // The event ended at place 3; its rating reward waits in the profile.
    Recorder->local.CurrentEventIndex = 3;
    // The item list is optional and has to be created before an item is added. The currency is put
    // in both the local profile and the player model.
    Recorder->local.Items.emplace();
    Recorder->local.Items->AddItem(EventItem->Id, 45, false);
    SetCurrency(45);
    Windows->rewardsWindowOpens = true;
    // Place 3 lies in the first row, worth 500. Initialising finds schedule 3 ended and opens the
    // rewards windows within this call.
    Announce(R"(,"place":{"3":3})");
    // Finished with the rating stage reached, then paid with the stage left unclaimed.
    EXPECT_FALSE(Recorder->local.EventLeaderboardStage);
    ASSERT_EQ(Windows->rewardWindows.size(), 2u);
    EXPECT_EQ(Windows->rewardWindows[0][0].Count, 500);
    EXPECT_TRUE(Windows->finished[0]);
    // 500 for the rating, plus 40 for the first stage: 45 items reach 40 but not 90.
    EXPECT_EQ(LocalCount(MONEY), 500 + 40);
    // The timer is held back while the windows' shared promise is pending.
    EXPECT_FALSE(Controller->CanOpenWindowFromTimer);

    Windows->closed.TryResolve();  // closed without collecting
    EXPECT_TRUE(Controller->CanOpenWindowFromTimer) << "the timer never starts an event again";

    // No window at all: nothing holds the timer back.
    Windows->rewardsWindowOpens = false;
    // Puts an unpaid rating stage back, so that the next call has something to show. The window
    // now returns nullopt, so no closing promise would ever release the timer.
    Recorder->local.EventLeaderboardStage = *Game::Static().EventLeaderboard().Get(1);
    Controller->TryShowRatingRewardsWindow();
    EXPECT_TRUE(Controller->CanOpenWindowFromTimer);
}

TEST_F(EventsTest, AReloadStartsTheControllerOverForTheNextPlayer) {
    Announce();
    ASSERT_TRUE(Controller->IsInitialized());
    ASSERT_TRUE(Controller->CurrentEvent);
    // Set away from its default, so the last check proves that the reload restores it.
    Controller->CanOpenWindowFromTimer = false;
    game::EventController::TriggerEvent(game::GameEvents::DeleteDataOnGameReload{});
    EXPECT_FALSE(Controller->IsInitialized());
    EXPECT_FALSE(Controller->CurrentEvent);
    EXPECT_TRUE(Controller->CanOpenWindowFromTimer);
}

namespace {

/// The rating comes from a loopback game server through a real request manager once the
/// test makes the connection; the real updater applies the answer.
class RatingTest : public EventsTest {
protected:
    // Runs after the base constructor and before Load(), so the game is built with the real
    // updater, which applies the server's answer.
    RatingTest() {
        Services.ServerDataUpdater = []() -> std::unique_ptr<game::IServerDataUpdater> {
            return std::make_unique<game::ServerDataUpdater>();
        };
    }
    // The server starts first because the manager needs its address, and the base SetUp() has to
    // load the game before Recorder can be used.
    void SetUp() override {
        ASSERT_TRUE(Server.Start());
        ASSERT_NO_FATAL_FAILURE(EventsTest::SetUp());
        Manager = std::make_unique<game::QueryManager>(*Http, Network);
        Manager->SetServer(Server.BaseUrl());
        Recorder->queryManager = Manager.get();
        // Connected is still pending, so whatever waits for the connection stays held until the
        // test resolves it.
        Recorder->SetOnConnect(Connected);
    }
    // Torn down from user to used: the recorder drops its pointer before the manager goes, and the
    // manager goes before the HTTP client it refers to.
    void TearDown() override {
        EventsTest::TearDown();
        Recorder->queryManager = nullptr;
        Manager.reset();
        Http.reset();
        Server.Stop();
    }
    // Polls the client until `done` holds or the limit passes; the result tells which, so callers
    // assert on it.
    bool Poll(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return game::test::PollUntil(*Http, done, limit);
    }

    game::test::GameTestServer Server;
    std::unique_ptr<foundation::HttpClientCurl> Http = std::make_unique<foundation::HttpClientCurl>();
    game::GameNetwork Network;
    // Declared after Http and Network, which it is built on, so it is also destroyed before them.
    std::unique_ptr<game::QueryManager> Manager;
    foundation::Promise<void> Connected;
};

} // namespace

TEST_F(RatingTest, TheRatingIsFetchedAfterTheConnectionAndAppliedBeforeItIsAnnounced) {
    Server.SetDefault("api.php", "getrating",
                      game::test::ScriptedAnswer::Json(R"({"global":{"events":{"place":{"4":7}}}})"));
    Recorder->local.CurrentEventIndex = 4;
    // The handler reads the place at the moment of the announcement. An announcement ahead of the
    // applied answer would therefore record something other than 7.
    std::vector<std::int32_t> placesSeen;
    auto subscription = Controller->OnRatingDataUpdated().Subscribe(
        [&](const foundation::Unit&) { placesSeen.push_back(Player->Events()->GetPlace(4)); });
    Announce();
    // A request handed to the manager is queued or sent at once.
    EXPECT_TRUE(Manager->QueueSize() == 0 && !Manager->InProcess())
        << "the rating went out before the connection was made";
    EXPECT_TRUE(placesSeen.empty());

    Connected.TryResolve();
    ASSERT_TRUE(Poll([&] { return !placesSeen.empty(); }, std::chrono::seconds(10)));
    ASSERT_EQ(placesSeen.size(), 1u);
    EXPECT_EQ(placesSeen[0], 7) << "announced before the answer was applied";
    const auto received = Server.Received();
    // One connection leads to exactly one rating request, sent with the schedule id 4.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].action, "getrating");
    EXPECT_EQ(received[0].parsed.value("id", 0), 4);
    subscription.Dispose();
}
