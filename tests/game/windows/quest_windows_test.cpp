/*
 * Opens the quest windows on a small map built for each test and checks what they show, which
 * quests they start or end, what they pay and which window follows. A test may first rewrite rows
 * of the quest table, then builds the map from the givers it needs, sets progress with State and
 * opens a window, mostly through its Of function. Buttons are clicked through their handlers, and
 * results are read back from the player's quests and items, the event log and the list of opened
 * windows. Frames and Seconds let the windows run, while Advance moves the game clock by which
 * repairs are measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/Locker.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Item.h"
#include "game/hud/IHudController.h"
#include "game/player/UserItems.h"
#include "game/ui/DropController.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/quests/QuestWindows.h"
#include "game/windows/quests/ShipQuestWindows.h"
#include "game/windows/QuestFixture.h"

namespace game::test {
namespace {

// Item ids as they appear in rewards and balances. The tests rely on PEARL being a quest item,
// which is paid but does not fly, and on MONEY2 being the currency that skips a repair.
constexpr std::int32_t MONEY1 = 1, MONEY2 = 2, EXP = 4, PEARL = 21;

// Adds quest rewrites and read helpers to the base fixture. The tests here call the rewrites
// before MakeMap and before a window opens, so map and windows work from the changed rows.
class QuestWindows : public QuestFixture {
protected:
    /// Quest 5 at Quester_Side: a child of the main quest that needs ten shells, a quest
    /// item as its first reward. Quest 3 at Quester_Build: a building, one reward, after
    /// the first pirate quest.
    void SideQuests() {
        // No previous quest is set, so quest 5 can start as soon as its giver's window opens. The
        // reward order matters too: the quest item stands first and the window gives it the main
        // slot.
        Rewrite(5, 2, [](Quest& q) {
            q.GiverId = SIDE;
            q.ParentId = 1;
            q.PreviousId = 0;
            q.NeedCount = 10;
            q.Reward = {ItemCount(PEARL, 1), ItemCount(MONEY1, 100), ItemCount(EXP, 10)};
        });
        // PreviousId is left as it is here, unlike in quest 5. That keeps quest 3 waiting behind
        // quest 2, which the tests of locked quests depend on.
        Rewrite(3, 3, [](Quest& q) {
            q.GiverId = BUILD;
            q.Reward = {ItemCount(MONEY1, 120)};
        });
    }
    /// Quest 5 at Quester_Part: a ship part (its parent is the ship quest); quest 13 its
    /// one task, three shells.
    void ShipPart() {
        // The part hangs under quest 10, the ship quest, and that parent is what makes its giver
        // open the part window instead of the ordinary one.
        Rewrite(5, 11, [](Quest& q) {
            q.GiverId = PART;
            q.ParentId = 10;
            q.PreviousId = 0;
            q.NeedCount = 2;
            q.TimeToEnd = 0;
            q.Reward = {ItemCount(51, 1)};
        });
        // The task names quest 5 as its parent, so it becomes a row in the part's window. It
        // shares the giver PART with its parent.
        Rewrite(13, 2, [](Quest& q) {
            q.GiverId = PART;
            q.ParentId = 5;
            q.PreviousId = 0;
            q.NeedCount = 3;
            q.Reward = {ItemCount(MONEY1, 10)};
        });
    }
    // Gives null when the top screen is of another type or there is none, so a null check on the
    // result also checks which window is in front.
    template <class T>
    T* Current() const {
        return dynamic_cast<T*>(Stack->CurrentScreen());
    }
    // A missing label yields a marker text, so a comparison fails with a readable message instead
    // of dereferencing null.
    std::string TextOf(const engine::Handle<engine::ui::Text>& text) const {
        return text.Get() ? text.Get()->GetText() : std::string("<none>");
    }
    // Null counts as hidden. The object's own active flag is read, so a hidden parent does not
    // show up here.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveSelf(); }
    // Without a drop controller the answer is 0. An expected 0 therefore proves little alone, and
    // the tests pair it with an amount that must be above 0.
    double Flying(std::int32_t item) const {
        DropController* drops = Game::HUD().DropController();
        return drops ? drops->GetDroppedItemsCount(Game::Static().Items().Get(item, false)) : 0;
    }
    // The scene holds the input lock under its own key, so the key tells it apart from other
    // locks.
    bool PirateMoveRunning() const { return Game::Locker()->IsLockedByKey(CloudMove::LOCK); }
    // Stops after 600 frames, so a move that does not end cannot hang the run. It reports nothing
    // itself.
    void WaitForMoves() {
        for (int i = 0; i < 600 && PirateMoveRunning(); ++i) Frames(1);
    }
    // Tests compare this with an earlier count, because starts logged before the step under test
    // are included.
    std::size_t Inits() const { return Logged("quest_init").size(); }
};

// Walks through one giver of each kind and checks both the kind chosen for the entity and the
// class of the window that really opened.
TEST_F(QuestWindows, EachGiverOpensItsOwnWindow) {
    ShipPart();
    // ShipPart has already given quest 5 to PART, so quest 3 serves as the ordinary quest at SIDE.
    // Clearing PreviousId takes away its wait for quest 2.
    Rewrite(3, 3, [](Quest& q) {
        q.GiverId = SIDE;
        q.PreviousId = 0;
    });
    MakeMap({MAIN, SHIP, PART, SIDE});
    const struct {
        int entity;
        QuestWindowKind kind;
        const char* window;
    } cases[] = {
        {PART, QuestWindowKind::ShipChild, "ShipChildQuestWindow"},
        {MAIN, QuestWindowKind::Main, "MainQuestWindow"},
        {SHIP, QuestWindowKind::Ship, "ShipQuestWindow"},
        {SIDE, QuestWindowKind::Ordinary, "QuestWindow"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestWindowKindFor(E(c.entity)), c.kind) << c.window;
        std::optional<foundation::Promise<void>> closed = Stack->OpenQuestWindow(*userMap.GetObjectById(c.entity));
        ASSERT_TRUE(closed.has_value()) << c.window;
        ASSERT_NE(Stack->CurrentScreen(), nullptr);
        EXPECT_EQ(Stack->CurrentScreen()->ClassName(), c.window);
        // The stack is emptied before the next case, so CurrentScreen cannot return the window of
        // the previous one.
        CloseAll();
    }
}

// Follows Of through its three outcomes: a free quest is started, a waiting one is shown without a
// start, and a finished one goes to the complete window.
TEST_F(QuestWindows, OfStartsOnlyAStartableQuestAndSendsARewardableOneToTheCompleteWindow) {
    SideQuests();
    MakeMap({SIDE, BUILD});
    const std::size_t before = Inits();

    ASSERT_NE(QuestWindow::Of(E(SIDE)), nullptr);
    EXPECT_NE(Current<QuestWindow>(), nullptr);
    EXPECT_EQ(Inits(), before + 1) << "a startable quest starts";
    EXPECT_NE(quests->Get(Q(5)), nullptr);
    CloseAll();

    // Quest 3 waits for the first pirate quest: never started out of order.
    ASSERT_NE(QuestWindow::Of(E(BUILD)), nullptr);
    QuestWindow* locked = Current<QuestWindow>();
    ASSERT_NE(locked, nullptr);
    // Still before + 1, the one start of quest 5, so opening the waiting quest logged none.
    EXPECT_EQ(Inits(), before + 1);
    EXPECT_EQ(quests->Get(Q(3)), nullptr);
    EXPECT_EQ(TextOf(locked->_progressText), "0/1") << "no state reads as nothing done";
    EXPECT_FALSE(Shown(locked->_btnForAd.Get()));
    // The state that comes later is drawn.
    State(3, 1);
    // State changes the data without telling the window, so the update is raised by hand. The
    // window that is already open must then move from 0/1 to 1/1.
    quests->InvokeQuestUpdate(Q(3));
    EXPECT_EQ(TextOf(locked->_progressText), "1/1");
    EXPECT_FALSE(locked->_completeButton.Get()->Locked);
    CloseAll();

    // Ten of the ten needed shells make quest 5 rewardable.
    State(5, 10);
    ASSERT_NE(QuestWindow::Of(E(SIDE)), nullptr);
    EXPECT_NE(Current<QuestCompleteWindow>(), nullptr) << "a rewardable quest goes to the complete window";
}

// Uses a quest with three rewards and then one with a single reward, because the window splits
// them between a main slot and a row of further views.
TEST_F(QuestWindows, TheQuestWindowShowsProgressRewardsAndNeeds) {
    SideQuests();
    MakeMap({SIDE, BUILD});
    State(5, 3);
    ASSERT_NE(QuestWindow::Of(E(SIDE)), nullptr);
    QuestWindow* window = Current<QuestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->_progressText), "3/10");
    // The need view carries two numbers, what is done and what is needed. With progress 3 of 10
    // they are 3 and 10.
    ItemCountView* need = window->_needItem.Get();
    ASSERT_NE(need->Item(), nullptr);
    EXPECT_EQ(need->Item()->Id, 20);
    EXPECT_FLOAT_EQ(need->Count(), 3.f);
    EXPECT_FLOAT_EQ(need->Count2(), 10.f);
    EXPECT_EQ(window->_rewardItem.Get()->Item()->Id, PEARL) << "the quest item is shown first";
    // Of the three rewards PEARL takes the main slot, which leaves MONEY1 and EXP for the two
    // copies, in table order.
    ASSERT_EQ(window->RewardItems().size(), 2u) << "two copies after the first reward, the quest item not among them";
    EXPECT_EQ(window->RewardItems()[0].Get()->Item()->Id, MONEY1);
    EXPECT_EQ(window->RewardItems()[1].Get()->Item()->Id, EXP);
    EXPECT_TRUE(window->_addRewardsContainer.Get()->ActiveSelf());
    EXPECT_FALSE(Shown(window->_btnForAd.Get()));
    EXPECT_TRUE(Shown(window->_btnInfo.Get())) << "the giver is on the map";
    EXPECT_EQ(window->_completeButton.Get()->Text(), Game::Localize("continue"));
    CloseAll();

    // A building to build shows the building's icon; one reward hides the others' row.
    State(2, 5, true);
    ASSERT_NE(QuestWindow::Of(E(BUILD)), nullptr);
    window = Current<QuestWindow>();
    ASSERT_NE(window, nullptr);
    need = window->_needItem.Get();
    // The need is not an item here, so the view has no item and just the count of 1.
    EXPECT_EQ(need->Item(), nullptr);
    EXPECT_FLOAT_EQ(need->Count2(), 1.f);
    // The list does not shrink to nothing: one view stays although there is no second reward.
    // Whether the player sees it is decided by the container, checked next.
    EXPECT_EQ(window->RewardItems().size(), 1u);
    EXPECT_FALSE(window->_addRewardsContainer.Get()->ActiveSelf());
}

// Runs the same rewardable quest through the three ways of closing. Each has to end it once, pay
// the right amount and start the pirate's scene before rewards fly.
TEST_F(QuestWindows, EveryOwnCloseOfTheCompleteWindowPaysOnceAndFliesOnlyCommonRewards) {
    SideQuests();
    MakeMap({MAIN, SIDE});
    // Quest 5 is a child of the main quest, so claiming it sets a pirate of the main quest's
    // object moving. This is the pirate for that scene.
    engine::GameObject& pirate = Engine.CreateObject("Pirate", &map.MainQuest()->GetGameObject());
    map.MainQuest()->_pirates.push_back({"Quest_4", &pirate});
    ReadyAdvert();
    // Without a ready advert the double case could not run, so the test stops here instead of
    // failing later in a less clear way.
    ASSERT_TRUE(UserAds::IsRewardAdAvailable(10, true));
    enum class Way { Claim, Back, Double };
    const struct {
        Way way;
        const char* name;
        // The MONEY1 expected from quest 5's reward of 100: once for the plain closes, 2 * 100 =
        // 200 after the advert.
        double paid;
    } cases[] = {{Way::Claim, "claim", 100}, {Way::Back, "back key", 100}, {Way::Double, "double", 200}};
    for (const auto& c : cases) {
        // Balance and quest are put back for each case. With MONEY1 at 0 the final amount equals
        // what was paid, and quest 5 is rewardable again after the previous claim.
        Give(MONEY1, 0);
        State(5, 10);
        const std::size_t ends = Logged("quest_end").size();
        ASSERT_NE(QuestCompleteWindow::Of(E(SIDE)), nullptr) << c.name;
        QuestCompleteWindow* window = Current<QuestCompleteWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(window->_title), Game::Localize("quest_completed"));
        ASSERT_EQ(window->RewardItems().size(), 2u) << "the quest item is not shown";
        ButtonText* ad = window->_btnForAd.Get();
        EXPECT_TRUE(Shown(ad));
        EXPECT_FALSE(ad->Locked) << "a reward advert is ready";
        // What was in flight when the pirate's scene took the input.
        double flyingAtPirate = -1;
        // Records the flying amount at the first lock taken while the scene's key is held. The
        // start value -1 means the scene has not been seen, so the later check for 0 fails both
        // when it did not run and when coins were already flying. The subscription is declared
        // after the variable and is thus disposed before it.
        foundation::ScopedDisposable order(Game::Locker()->IsLocked.Subscribe([&](const bool& locked) {
            if (locked && flyingAtPirate < 0 && PirateMoveRunning()) flyingAtPirate = Flying(MONEY1);
        }));
        switch (c.way) {
        case Way::Claim: window->_completeButton.Get()->onClick().Invoke(); break;
        case Way::Back: PressBack(); break;
        case Way::Double:
            // The click alone must not end the quest. It locks the button and leaves the reward
            // claimable until Finish completes the advert, and the payment follows within two
            // frames.
            ad->onClick().Invoke();
            EXPECT_TRUE(ad->Locked) << "one advert at a time";
            EXPECT_TRUE(quests->Get(Q(5))->CanGetReward(Game::Static().Quests())) << "nothing paid before the advert";
            Ads->Finish();
            Frames(2);
            break;
        }
        EXPECT_EQ(Logged("quest_end").size(), ends + 1) << c.name;
        // Read from LocalItems because the player's own counter leaves out coins that are still
        // flying.
        EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), c.paid) << c.name;
        EXPECT_TRUE(PirateMoveRunning()) << "a child of the main quest frees its pirate";
        EXPECT_DOUBLE_EQ(flyingAtPirate, 0) << "the pirate's scene starts before the flights";
        EXPECT_GT(Flying(MONEY1), 0) << c.name;
        EXPECT_DOUBLE_EQ(Flying(PEARL), 0) << "quest items never fly";
        // The scene has to finish before the next case, or PirateMoveRunning would already be true
        // there for the old reason.
        WaitForMoves();
        CloseAll();
    }
    // A second close pays nothing more.
    ASSERT_NE(QuestCompleteWindow::Of(E(SIDE)), nullptr);
    // Quest 5 was rewarded in the last case and its state is not put back, so this window stands
    // on a quest that has been paid.
    const std::size_t ends = Logged("quest_end").size();
    Current<QuestCompleteWindow>()->_completeButton.Get()->onClick().Invoke();
    EXPECT_EQ(Logged("quest_end").size(), ends);
}

// Closes the window between the advert's start and its end. The late end must find nothing to
// double, log or pay.
TEST_F(QuestWindows, AnAdvertThatEndsAfterItsWindowWentDoesNothing) {
    SideQuests();
    MakeMap({SIDE});
    ReadyAdvert();
    State(5, 10);
    Give(MONEY1, 0);
    ASSERT_NE(QuestCompleteWindow::Of(E(SIDE)), nullptr);
    Current<QuestCompleteWindow>()->_btnForAd.Get()->onClick().Invoke();
    CloseAll();  // a reload: the reward is paid undoubled on the way out
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 100);
    // Counted after the close, so the comparison below covers just what the advert's end adds.
    const std::size_t shows = Logged("adshow").size();
    Ads->Finish();
    Frames(2);
    EXPECT_EQ(Logged("adshow").size(), shows);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 100);
}

// Closing a quest window by itself sends the player to the next target, while being closed by
// another window must not. Each window is tried both ways.
TEST_F(QuestWindows, OnlyTheWindowsOwnCloseLeadsOn) {
    SideQuests();
    MakeMap({MAIN, SIDE, SHIP});
    // At 3 of 10 the side quest is started but not rewardable, so its giver opens QuestWindow and
    // not the complete window.
    State(5, 3);
    const struct {
        const char* name;
        std::function<AbstractWindow*()> open;
    } cases[] = {
        {"QuestWindow", [this] { return QuestWindow::Of(E(SIDE)); }},
        {"MainQuestWindow", [this] { return MainQuestWindow::Of(E(MAIN)); }},
        {"ShipQuestWindow", [this] { return ShipQuestWindow::Of(E(SHIP)); }},
    };
    for (const auto& c : cases) {
        for (bool own : {true, false}) {
            Opened.clear();
            ASSERT_NE(c.open(), nullptr) << c.name;
            Seconds(0.4);
            // The back key counts as the window's own close. The other branch takes the window
            // away without the player having closed it.
            if (own) PressBack();
            else DeadWindow::Of();  // a window that closes all others
            Seconds(0.5);
            EXPECT_EQ(CountOpened("TargetDetectedWindow"), own ? 1 : 0) << c.name << (own ? " back key" : " close-all");
            CloseAll();
            // The count must not grow here. It catches a window that would lead on a second time
            // while the rest of the stack is cleared.
            EXPECT_EQ(CountOpened("TargetDetectedWindow"), own ? 1 : 0) << c.name << " closing all";
        }
    }
}

// Moves the main quest forward step by step and checks which child the closing window searches
// for: the first pirate quest, then an open zone, then the lowest level.
TEST_F(QuestWindows, TheMainWindowsCloseSearchesTheNextReachableChildOnce) {
    SideQuests();
    Rewrite(4, 4, [](Quest& q) { q.GiverId = REEF; });
    MakeMap({MAIN, SIDE, BUILD, REEF});
    // Collects plain pointers to the rows of one window. They hold for that window alone, so the
    // rows are fetched again after it is reopened.
    auto rowsOf = [](MainQuestWindow* w) {
        std::vector<ChildQuestView*> rows;
        for (const auto& h : w->QuestItems()) rows.push_back(h.Get());
        return rows;
    };

    // Before the first pirate quest is rewarded only its row searches.
    MainQuestWindow* window = MainQuestWindow::Of(E(MAIN));
    ASSERT_NE(window, nullptr);
    std::vector<ChildQuestView*> rows = rowsOf(window);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Quest()->Id, 2);
    // Row 0 is quest 2. The others wait for its reward, even quest 5, which has no previous quest
    // of its own.
    const bool gated[] = {true, false, false, false};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->IsSearchButtonAvailable(), gated[i]) << i;
    EXPECT_FLOAT_EQ(rows[0]->_needItem.Get()->Count(), 0.f);
    EXPECT_FLOAT_EQ(rows[0]->_needItem.Get()->Count2(), 1.f);
    Opened.clear();
    PressBack();
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 1);
    CloseAll();

    // Then the first child whose giver's zone is open.
    State(2, 5, true);
    window = MainQuestWindow::Of(E(MAIN));
    rows = rowsOf(window);
    EXPECT_FALSE(rows[0]->IsSearchButtonAvailable()) << "a rewarded child has no search";
    EXPECT_FLOAT_EQ(rows[0]->_needItem.Get()->Count(), 1.f);
    Opened.clear();
    PressBack();
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 1);
    // Quest 3 in row 1 comes before quest 5 in row 3, and both givers are reachable, so the first
    // one is taken. The rows are read before time passes, while the closing window still exists.
    EXPECT_FALSE(rows[1]->BtnSearch()->GetGameObject().ActiveSelf()) << "quest 3's giver was searched";
    EXPECT_TRUE(rows[3]->BtnSearch()->GetGameObject().ActiveSelf());
    CloseAll();

    // With no open zone left, the lowest needed level; the target window names it.
    State(3, 1, true);
    // Quests 2, 3 and 5 are now rewarded, which leaves quest 4 at REEF. Its zone is still closed
    // and needs level 3, the number expected in the title.
    State(5, 10, true);
    window = MainQuestWindow::Of(E(MAIN));
    Opened.clear();
    PressBack();
    ASSERT_EQ(CountOpened("TargetDetectedWindow"), 1);
    auto* target = Current<TargetDetectedWindow>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Title(), Game::Localize("need_level", {"3"}));
    CloseAll();

    // A row's own search: the window goes without a second search.
    window = MainQuestWindow::Of(E(MAIN));
    rows = rowsOf(window);
    Seconds(0.4);
    // Cleared just before the click, so the count of 1 below covers both the row's search and the
    // close that follows it. A second search on closing would make it 2.
    Opened.clear();
    rows[2]->BtnSearch()->onClick().Invoke();
    EXPECT_TRUE(window->IsSearchClicked);  // read now: the window is gone after its close
    Seconds(0.5);
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 1);
    EXPECT_EQ(Stack->GetOpenWindow<MainQuestWindow>(), nullptr);
}

// The three children 2, 3 and 4 are rewarded and the main quest stands at 3 of 3, so its button
// completes it.
TEST_F(QuestWindows, CompletingTheMainQuestEndsItAndAnnouncesWhatComes) {
    MakeMap({MAIN});
    State(1, 3);
    State(2, 5, true);
    State(3, 1, true);
    State(4, 6, true);
    Give(MONEY1, 0);
    MainQuestWindow* window = MainQuestWindow::Of(E(MAIN));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->_progressText), "3/3");
    EXPECT_EQ(window->_completeButton.Get()->Text(), Game::Localize("complete"));
    Seconds(0.4);
    Opened.clear();
    window->_completeButton.Get()->onClick().Invoke();
    EXPECT_TRUE(quests->Get(Q(1))->IsRewarded);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY1), 300) << "never doubled";
    EXPECT_EQ(CountOpened("ComingSoonWindow"), 1);
}

// The ship has four looks, indexes 0 to 3, and the window shows the present one beside the next.
// Progress 2 gives 2 and 3; progress 3 gives 3 twice, as there is no later look.
TEST_F(QuestWindows, TheShipShowsItsLooksByItsProgress) {
    MakeMap({SHIP});
    const struct {
        int value, from, to;
    } cases[] = {{0, 0, 1}, {2, 2, 3}, {3, 3, 3}};
    for (const auto& c : cases) {
        State(10, c.value);
        ShipQuestWindow* window = ShipQuestWindow::Of(E(SHIP));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->_upgradeIcons.size(), 4u);
        EXPECT_EQ(window->IconFromIndex(), c.from) << c.value;
        EXPECT_EQ(window->IconToIndex(), c.to) << c.value;
        EXPECT_EQ(TextOf(window->_progressText), std::to_string(c.value) + "/3");
        CloseAll();
    }
}

// The price falls by one gem for each ten seconds of repair: 60 s cost 6, 30 s cost 3 and 10 s
// cost 1. With no gems the button stays locked throughout.
TEST_F(QuestWindows, TheSpeedUpPriceFallsWithTheClockAndALockedButtonStaysTouchable) {
    MakeMap({SHIP});
    State(10, 1);
    State(11, 3, true, GameTime::Now() + 60);  // a minute's repair, six gems to skip
    Give(MONEY2, 0);
    ShipQuestWindow* window = ShipQuestWindow::Of(E(SHIP));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->CurrentPart(), &Q(11));
    EXPECT_TRUE(window->_repairPanel.Get()->ActiveSelf());
    EXPECT_FALSE(window->_totalProgress.Get()->GetGameObject().ActiveSelf());
    ButtonText* repair = window->_btnRepair.Get();
    EXPECT_EQ(repair->Text(), Game::Localize("complete"));
    const struct {
        std::int64_t advanceMs;
        float price;
        const char* left;
    } steps[] = {{0, 6.f, "00:01:00"}, {30000, 3.f, "00:00:30"}, {20000, 1.f, "00:00:10"}};
    for (const auto& s : steps) {
        // Advance moves the repair clock and Seconds lets the window redraw. The two are separate:
        // in the first step 1.1 s of running still leaves 00:01:00.
        Advance(s.advanceMs);
        Seconds(1.1);
        ASSERT_EQ(window->PriceViews().size(), 1u);
        EXPECT_FLOAT_EQ(window->PriceViews()[0]->Count(), s.price) << s.left;
        EXPECT_EQ(window->GetCurrentSpeedUpPrice().Count, s.price);
        EXPECT_EQ(TextOf(window->_repairText).find(s.left) != std::string::npos, true) << TextOf(window->_repairText);
        EXPECT_TRUE(repair->Locked);
        EXPECT_TRUE(repair->Touchable()) << "a tap still reaches the click";
    }
    // With 10 s left the price is 1, so a single gem unlocks the button and is spent in full by
    // the skip.
    Give(MONEY2, 1);
    Seconds(1.1);
    EXPECT_FALSE(repair->Locked);
    repair->onClick().Invoke();
    EXPECT_DOUBLE_EQ(Player->Items()->Get(MONEY2), 0);
    EXPECT_EQ(quests->Get(Q(11))->TimeLeft(), 0);
}

// Part 11 has been brought but is repaired for another minute, and until that ends part 12 may not
// be searched for.
TEST_F(QuestWindows, ARowStaysLockedWhileThePreviousPartIsUnderRepair) {
    MakeMap({SHIP});
    State(11, 3, true, GameTime::Now() + 60);
    ShipQuestWindow* window = ShipQuestWindow::Of(E(SHIP));
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->QuestItems().size(), 2u);
    ShipQuestItemView* next = window->QuestItems()[1].Get();
    ASSERT_EQ(next->Quest()->Id, 12);
    EXPECT_TRUE(next->IsLocked());
    EXPECT_FALSE(next->IsSearchAvailable());
    // 61 s carry the clock past the end of the 60 s repair. The row redraws on a quest update,
    // which is raised here by hand.
    Advance(61000);
    quests->InvokeQuestUpdate(Q(11));
    EXPECT_FALSE(next->IsLocked());
    EXPECT_TRUE(next->BtnSearch()->GetGameObject().ActiveSelf());
    EXPECT_EQ(quests->Get(Q(12)), nullptr) << "rows of the ship quest are never started by the window";
}

// Opening the window on a finished part ends the quest at once, and the window then closes by
// itself. The flight to the ship has to wait until no window is left, including the target window
// that this close opens.
TEST_F(QuestWindows, ACompletePartEndsItsWindowAndFliesToTheShipOnceTheWindowsClosed) {
    ShipPart();
    MakeMap({SHIP, PART});
    // Progress 2 meets the part's need of 2.
    State(5, 2);
    const std::size_t ends = Logged("quest_end").size();
    ShipChildQuestWindow::Of(E(PART));
    EXPECT_EQ(Logged("quest_end").size(), ends + 1);
    EXPECT_TRUE(quests->Get(Q(5))->IsRewarded);
    Seconds(0.5);
    EXPECT_EQ(Stack->GetOpenWindow<ShipChildQuestWindow>(), nullptr);
    ASSERT_EQ(CountOpened("TargetDetectedWindow"), 1) << "its close shows the task's target";
    EXPECT_FALSE(PirateMoveRunning()) << "not while a window is open";
    CloseAll();
    EXPECT_TRUE(PirateMoveRunning()) << "the part flies to the ship";
    WaitForMoves();
}

// A task without a state would be started on redraw. Removing the state after the first start
// shows that the row remembers it and does not ask again.
TEST_F(QuestWindows, ARowStartsItsQuestAtMostOnce) {
    ShipPart();
    MakeMap({SHIP, PART});
    ShipChildQuestWindow* window = ShipChildQuestWindow::Of(E(PART));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->QuestItems().size(), 1u);
    ShipQuestItemView* row = window->QuestItems()[0].Get();
    ASSERT_NE(quests->Get(Q(13)), nullptr) << "the open task was started";
    const std::size_t inits = Inits();
    quests->Data.Current.erase(13);  // as if the device had refused it
    // Each update redraws the row while quest 13 has no state, which gives it three chances to
    // start the quest again.
    for (int i = 0; i < 3; ++i) quests->InvokeQuestUpdate(Q(5));
    EXPECT_EQ(Inits(), inits);
    EXPECT_EQ(TextOf(row->_progressText), "0/3");
    EXPECT_TRUE(row->BtnSearch()->GetGameObject().ActiveSelf());
}

// Claiming a finished task opens the reward dialog first. The 10 coins arrive when the dialog
// closes, and then the row turns from claim to done.
TEST_F(QuestWindows, AClaimedTaskIsPaidThroughTheRewardDialog) {
    ShipPart();
    MakeMap({SHIP, PART});
    Give(MONEY1, 0);
    State(13, 3);
    ShipChildQuestWindow* window = ShipChildQuestWindow::Of(E(PART));
    ASSERT_NE(window, nullptr);
    ShipQuestItemView* row = window->QuestItems()[0].Get();
    ASSERT_TRUE(Shown(row->_btnClaim.Get()));
    EXPECT_FALSE(Shown(row->_done.Get()));
    row->_btnClaim.Get()->onClick().Invoke();
    auto* dialog = Stack->GetOpenWindow<YouReceiveWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(Stack->GetOpenWindow<ShipChildQuestWindow>(), nullptr) << "the dialog opens over the window";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 0);
    dialog->Close();
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 10);
    EXPECT_TRUE(Shown(row->_done.Get()));
    EXPECT_FALSE(Shown(row->_btnClaim.Get()));
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// Puts five done tasks above the open one, so the open row lies outside the first view and the
// window has to scroll to it.
TEST_F(QuestWindows, ThePartWindowScrollsToTheTaskAtHand) {
    ShipPart();
    for (int id : {2, 3, 4, 11, 12})
        Rewrite(id, id, [](Quest& q) {
            q.GiverId = SIDE;  // the part's giver gives the part first
            q.ParentId = 5;
            q.PreviousId = 0;
            q.TimeToEnd = 0;
        });
    // The need is read after the rewrite, so each of the five is filled to its own count and
    // marked as rewarded. Quest 13 stays at 0 and is the one task at hand.
    for (int id : {2, 3, 4, 11, 12}) State(id, Q(id).NeedCount, true);
    State(13, 0);
    MakeMap({SHIP, PART});
    ShipChildQuestWindow* window = ShipChildQuestWindow::Of(E(PART));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->QuestItems().size(), 6u);
    ShipQuestItemView* last = window->QuestItems()[5].Get();
    EXPECT_EQ(window->CurrentRow(), last) << "the open task, below the done ones";
    engine::ui::RectTransform* content = window->_scroll.Get()->Content();
    ASSERT_NE(content, nullptr);
    // Looks at the scroll twice, after 0.25 s and after 0.6 s in total. The second offset must be
    // larger, which shows a gradual move and not a jump.
    Seconds(0.25);
    const float halfway = content->AnchoredPosition().y;
    EXPECT_GT(halfway, 0.f) << "on its way";
    Seconds(0.35);
    const float scrolled = content->AnchoredPosition().y;
    EXPECT_GT(scrolled, halfway);

    // With nowhere to go the returned promise is already settled, so callers that wait for it are
    // not held up.
    EXPECT_FALSE(window->ScrollTo(last).IsPending()) << "already on screen";
    EXPECT_FALSE(window->ScrollTo(nullptr).IsPending());
    foundation::Promise<void> back = window->ScrollTo(window->QuestItems()[0].Get());
    EXPECT_TRUE(back.IsPending());
    Seconds(0.6);
    EXPECT_FALSE(back.IsPending());
    EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 0.01f) << "clamped at the top";
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// Takes the last unrepaired part through its whole course with one button: refused for lack of
// coins, paid for, then skipped with gems.
TEST_F(QuestWindows, ABroughtPartIsRepairedForItsPriceAndTheLastRepairAnnouncesWhatComes) {
    MakeMap({SHIP});
    State(10, 2);
    State(11, 3, true);  // brought, not repaired yet
    // An end time one second in the past makes parts 12 and 13 repaired, so part 11 is the current
    // one and its repair will be the last.
    State(12, 10, true, GameTime::Now() - 1);
    State(13, 8, true, GameTime::Now() - 1);
    Give(MONEY1, 0);
    Give(MONEY2, 6);
    ShipQuestWindow* window = ShipQuestWindow::Of(E(SHIP));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->CurrentPart(), &Q(11));
    ButtonText* repair = window->_btnRepair.Get();
    EXPECT_EQ(repair->Text(), Game::Localize("repair"));
    EXPECT_EQ(TextOf(window->_repairText), Game::Localize("repair_desc"));
    ASSERT_EQ(window->PriceViews().size(), 1u);
    EXPECT_EQ(window->PriceViews()[0]->Item()->Id, MONEY1);
    EXPECT_FLOAT_EQ(window->PriceViews()[0]->Count(), 200.f) << "the first level's price of the giver";
    // Lists the items of the resource panels in use. Panels without an item are skipped, so spare
    // views do not count.
    const auto shownResources = [window] {
        std::vector<std::int32_t> ids;
        for (const auto& panel : window->_someResourcesPanel.Get()->Items()) {
            if (panel.Get() && panel.Get()->ShownItem()) ids.push_back(panel.Get()->ShownItem()->Id);
        }
        return ids;
    };
    EXPECT_EQ(shownResources(), std::vector<std::int32_t>{MONEY1}) << "the player's amount of what the repair costs";

    repair->onClick().Invoke();
    EXPECT_EQ(quests->Get(Q(11))->TimeEnd, 0) << "short of the price: nothing starts";

    Give(MONEY1, 200);
    repair->onClick().Invoke();
    // The 200 coins cover the price exactly, and the repair ends 60 s from now. Those 60 s make
    // the speed-up cost 6 gems, just what was given above.
    EXPECT_EQ(quests->Get(Q(11))->TimeEnd, GameTime::Now() + 60);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY1), 0);
    EXPECT_EQ(quests->Get(Q(10))->Progress, 3) << "the ship moves on";
    EXPECT_EQ(repair->Text(), Game::Localize("complete"));
    ASSERT_EQ(window->PriceViews().size(), 1u) << "the price gives way to the speed-up";
    EXPECT_EQ(window->PriceViews()[0]->Item()->Id, MONEY2);
    EXPECT_FLOAT_EQ(window->PriceViews()[0]->Count(), 6.f);
    EXPECT_EQ(shownResources(), std::vector<std::int32_t>{MONEY2}) << "then of what skipping the repair costs";

    Opened.clear();
    repair->onClick().Invoke();
    EXPECT_TRUE(quests->Get(Q(11))->IsRepaired(Game::Static().Quests()));
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(MONEY2), 0);
    EXPECT_EQ(CountOpened("ComingSoonWindow"), 1) << "every part is repaired";
}

} // namespace
} // namespace game::test
