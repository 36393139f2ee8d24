#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/IAdvertisingController.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/shell/EventsPanelView.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/net/records/ServerUnitQuests.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserUnitQuests.h"
#include "game/services/MobileServiceProvider.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/daily/DailyQuestWindows.h"
#include "game/windows/map/MapSituationWindows.h"
#include "game/windows/upgrades/UpgradeWindows.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/units/UnitView.h"
#include "game/windows/QuestFixture.h"

namespace game::test {
namespace {

/// The device's provider, except that daily refreshes wait for the test's answer.
class HeldRefreshes : public MobileServiceProvider {
public:
    // Picks out refreshes by the operation's type and passes other requests on to the device's
    // provider. The caller gets a copy of the stored promise while Answer resolves the stored one,
    // so the tests rely on both sharing one state.
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override {
        if (dynamic_cast<DailyQuestsRefreshOperation*>(operation.get())) {
            locks.push_back(needLock);
            held.emplace_back();
            return held.back();
        }
        return MobileServiceProvider::RequestAny(std::move(operation), needLock);
    }
    // Grows together with held, so the same index in both lists means the same request.
    std::vector<bool> locks;
    std::vector<foundation::Promise<ResponsePtr>> held;
};

// The kind also serves as the quest's id. An empty reward list leaves Reward unset, which is how a
// claimed quest looks: Quest(2, 3, 3, {}) is done and already taken.
DailyServerQuest Quest(std::int32_t kind, float need, float value, std::vector<ItemCount> reward) {
    DailyServerQuest quest;
    quest.Id = kind;
    quest.NeedCount = need;
    quest.Progress = value;
    if (!reward.empty()) quest.Reward = std::move(reward);
    return quest;
}

class DailyWindows : public QuestFixture {
protected:
    DailyWindows() {
        // Installed in the constructor because SetUp loads the game, and the factory has to be in
        // place by then.
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<HeldRefreshes>();
            // The returned pointer hands the provider over to the game. Refreshes and Real merely
            // observe it and must not be used after the game lets it go.
            Refreshes = provider.get();
            Real = provider.get();
            return provider;
        };
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(QuestFixture::SetUp());
        // Leaves the player without quest parts, which is the state NoDailyQuestsYet tests.
        if (!MakeParts) return;
        // The parts come with the first record that carries them.
        if (!Local().DailyQuests) Local().DailyQuests.emplace();
        if (!Local().UnitQuests) Local().UnitQuests.emplace();
        Player->Update(&Local(), false);
        ASSERT_NE(Player->DailyQuests(), nullptr);
        ASSERT_NE(Player->UnitQuests(), nullptr);
    }
    // Gives the live data, so a change is seen by a window that is already open. The part must
    // exist, so this is not for fixtures that skip MakeParts.
    DailyServerQuests& Daily() const { return Player->DailyQuests()->Data; }
    /// A set of quests ending in `secondsLeft`.
    void SetQuests(std::vector<DailyServerQuest> quests, std::int64_t secondsLeft,
                   std::optional<std::vector<ItemCount>> forAll = std::vector<ItemCount>{ItemCount(2, 10)}) {
        Daily().Current = std::move(quests);
        // The end is an absolute time. A negative secondsLeft makes a set that has already run
        // out, which triggers a refresh when the window opens.
        Daily().TimeEnd = GameTime::Now() + secondsLeft;
        // No value means that the reward for the whole set is gone, as after it was taken.
        Daily().RewardForAll = std::move(forAll);
    }
    // The response carries no quests. A test that wants the answer to bring a new set calls
    // SetQuests first, then this. An index with no request throws, and the two frames let the
    // window react.
    void Answer(std::size_t index) {
        Refreshes->held.at(index).Resolve(std::make_shared<BaseApiResponse>());
        Frames(2);
    }
    // The pointers are good until the window rebuilds its rows, which an answered refresh does, so
    // fetch them again after Answer.
    std::vector<DailyQuestItemView*> Rows(DailyQuestsWindow& window) const {
        std::vector<DailyQuestItemView*> rows;
        for (const auto& h : window.Rows()) rows.push_back(h.Get());
        return rows;
    }
    static bool Shown(engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }

    HeldRefreshes* Refreshes = nullptr;
    // Read during SetUp, so a derived fixture has to change it in its constructor.
    bool MakeParts = true;
};

class NoDailyQuestsYet : public DailyWindows {
protected:
    NoDailyQuestsYet() { MakeParts = false; }
};

TEST_F(NoDailyQuestsYet, TheWindowShowsNothingAndAsksForThem) {
    ASSERT_EQ(Player->DailyQuests(), nullptr);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Rows().empty());
    // With no quest data the timer falls back to zero minutes instead of an empty text.
    EXPECT_EQ(window->_newQuestsTimer.Get()->GetText(), Game::Localize("m", {"0"}));
    EXPECT_EQ(window->_allQuestsCounter.Get()->GetText(), "0/0");
    EXPECT_TRUE(window->_allQuestsBtnReward.Get()->Locked);
    EXPECT_EQ(Refreshes->held.size(), 1u);
    Seconds(2.1);
    // The first request is still unanswered, and that alone must keep the window from sending
    // another.
    EXPECT_EQ(Refreshes->held.size(), 1u);
}

TEST(DailyTimerText, ShowsDayHourAndMinutePartsWithoutSeconds) {
    const event_views::GameTexts keys;  // no game: every key reads as itself
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    // Two hours and five minutes give both parts. Below an hour the hour part is dropped, but the
    // minute part stays even at zero, so the text is not empty.
    const Case cases[] = {{2 * 3600 + 5 * 60, "h m"}, {40, "m"}, {0, "m"}};
    for (const Case& c : cases) EXPECT_EQ(daily_windows::NewQuestsTimerText(keys, c.seconds), c.text) << c.seconds;
}

TEST_F(DailyWindows, TheTimerReadsInTheLocalizedUnits) {
    // The extra 30 seconds don't show. They keep the minutes at 5 while the window opens, as a few
    // frames would otherwise bring the text down to 4.
    SetQuests({Quest(1, 5, 0, {ItemCount(1, 100)})}, 2 * 3600 + 5 * 60 + 30);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_newQuestsTimer.Get()->GetText(),
              Game::Localize("h", {"2"}) + " " + Game::Localize("m", {"5"}));
    // Moves the end while the window is open. Its next update, within about a second, must show 40
    // seconds as zero minutes.
    Daily().TimeEnd = GameTime::Now() + 40;
    Seconds(1.05);
    EXPECT_EQ(window->_newQuestsTimer.Get()->GetText(), Game::Localize("m", {"0"}));
    EXPECT_FALSE(window->HideHudAll());
}

TEST_F(DailyWindows, OutOfTimeItAsksOnceAndWaitsAMinuteWhenTheAnswerRenewsNothing) {
    // The set ended ten seconds ago, so opening the window sends the first refresh without any
    // waiting.
    SetQuests({Quest(1, 5, 0, {ItemCount(1, 100)}), Quest(5, 100, 0, {ItemCount(1, 50)})}, -10);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Refreshes->held.size(), 1u);
    EXPECT_TRUE(Refreshes->locks.at(0)) << "sent with the input lock";
    EXPECT_EQ(Rows(*window).size(), 2u);
    Seconds(3.1);
    EXPECT_EQ(Refreshes->held.size(), 1u) << "one refresh in flight";

    // The answer changed nothing: the rows are drawn again, and nothing is asked for a minute.
    const DailyQuestItemView* before = Rows(*window).front();
    Answer(0);
    ASSERT_EQ(Rows(*window).size(), 2u);
    EXPECT_NE(Rows(*window).front(), before) << "rows rebuilt from the answer";
    Seconds(1.1);
    // About 52 seconds have passed since the answer by the next check, still inside the minute.
    // The further 11 seconds and 1.1 seconds of frames bring it to about 64, and the second
    // request goes out.
    Advance(50'000);
    Seconds(1.1);
    EXPECT_EQ(Refreshes->held.size(), 1u);
    Advance(11'000);
    Seconds(1.1);
    ASSERT_EQ(Refreshes->held.size(), 2u) << "asked again after the wait";

    // An answer with a new set: its rows, its time, and no further request.
    SetQuests({Quest(2, 3, 0, {ItemCount(1, 10)}), Quest(3, 2, 0, {ItemCount(1, 10)}), Quest(4, 1, 0, {ItemCount(1, 10)})},
              3600);
    // The new set is already in the data here, so the window finds three quests and an end an hour
    // away when the answer arrives.
    Answer(1);
    std::vector<DailyQuestItemView*> rows = Rows(*window);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->QuestId(), 2);
    Seconds(2.1);
    EXPECT_EQ(Refreshes->held.size(), 2u);
}

TEST_F(DailyWindows, APlayerWithoutDailyQuestsSeesNoRowsAndNoTime) {
    // The part exists but holds no set and no end time. The window must look the same as when the
    // part is missing.
    Daily().Current.reset();
    Daily().TimeEnd = 0;
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Rows().empty());
    EXPECT_EQ(window->_newQuestsTimer.Get()->GetText(), Game::Localize("m", {"0"}));
    EXPECT_EQ(window->_allQuestsCounter.Get()->GetText(), "0/0");
    EXPECT_TRUE(window->_allQuestsBtnReward.Get()->Locked);
}

TEST_F(DailyWindows, TheAllQuestsRewardUnlocksOnlyWithEveryQuestDoneAndARewardLeft) {
    struct Case {
        int done;
        bool forAll;
        const char* counter;
        bool locked;
    };
    // The button needs both conditions: 3 of 5 done fails the first, and the last case has every
    // quest done but no reward left.
    const Case cases[] = {{3, true, "3/5", true}, {5, true, "5/5", false}, {5, false, "5/5", true}};
    for (const Case& c : cases) {
        std::vector<DailyServerQuest> quests;
        // Finished quests stand at 4 of 4, the others at 1 of 4. They have no rewards of their
        // own, so a quest counts here by its progress and not by an open claim.
        for (int i = 0; i < 5; ++i) quests.push_back(Quest(1 + i % 5, 4, i < c.done ? 4.f : 1.f, {}));
        SetQuests(quests, 3600, c.forAll ? std::optional<std::vector<ItemCount>>(std::vector<ItemCount>{ItemCount(2, 10)})
                                         : std::nullopt);
        DailyQuestsWindow* window = DailyQuestsWindow::Of();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_allQuestsCounter.Get()->GetText(), c.counter);
        EXPECT_EQ(window->_allQuestsBtnReward.Get()->Locked, c.locked) << c.counter << " " << c.forAll;
        EXPECT_EQ(Shown(window->_allQuestsReward.Get()), c.forAll);
        // The bar takes the number of finished quests, not a fraction: 3 of 5 gives 3.
        EXPECT_FLOAT_EQ(window->_allProgressBar.Get()->Value(), static_cast<float>(c.done));
        CloseAll();
    }

    // Taken: paid once, and the button locks again.
    std::vector<DailyServerQuest> quests;
    for (int i = 0; i < 5; ++i) quests.push_back(Quest(1 + i, 4, 4, {}));
    SetQuests(quests, 3600);
    // Starts item 2 from zero, so the 10 found later is exactly the default reward of SetQuests,
    // paid once.
    Give(2, 0);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    window->_allQuestsBtnReward.Get()->onClick().Invoke();
    Frames(3);
    EXPECT_DOUBLE_EQ(Player->Items()->GetCount(Game::Static().Items().Get(2, false), true), 10.0);
    // The lock is checked after more than a second, so a later update of the window must not
    // unlock the button again.
    Seconds(1.1);
    EXPECT_TRUE(window->_allQuestsBtnReward.Get()->Locked);
}

TEST_F(DailyWindows, RowsShowProgressAndTheirLookByState) {
    SetQuests({Quest(1, 10, 7, {ItemCount(1, 100), ItemCount(2, 1)}), Quest(5, 2.5f, 2.5f, {ItemCount(1, 40)}),
               Quest(2, 3, 3, {})},
              3600);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    std::vector<DailyQuestItemView*> rows = Rows(*window);
    ASSERT_EQ(rows.size(), 3u);

    // Open: progress, rewards, search; no claim.
    EXPECT_EQ(rows[0]->_progressBarCounter.Get()->GetText(), "7/10");
    EXPECT_FLOAT_EQ(rows[0]->_progressBar.Get()->Value(), 0.7f);
    EXPECT_EQ(rows[0]->RewardViews().size(), 2u);
    EXPECT_FALSE(Shown(rows[0]->_btnGetReward.Get()));
    EXPECT_TRUE(Shown(rows[0]->_btnSearch.Get()));
    // Done with the reward to take: claim, no search.
    EXPECT_EQ(rows[1]->_progressBarCounter.Get()->GetText(), "2.5/2.5");
    EXPECT_TRUE(Shown(rows[1]->_btnGetReward.Get()));
    EXPECT_FALSE(Shown(rows[1]->_btnSearch.Get()));
    // Done and taken: "complete" only.
    EXPECT_TRUE(Shown(rows[2]->_complete.Get()));
    EXPECT_EQ(rows[2]->_complete.Get()->GetText(), Game::Localize("complete"));
    EXPECT_FALSE(Shown(rows[2]->_btnGetReward.Get()));
    EXPECT_FALSE(Shown(rows[2]->_btnSearch.Get()));
    // The reward's parent is checked, because the whole block around the rewards disappears and
    // not just the list.
    EXPECT_FALSE(rows[2]->_reward.Get()->GetGameObject().Parent()->ActiveSelf());

    // Progress made while open redraws the row.
    Daily().Current->front().AddValue(3);
    EXPECT_TRUE(Shown(rows[0]->_btnGetReward.Get()));
}

TEST_F(DailyWindows, AnAdvertQuestsSearchFollowsTheOfferIcon) {
    SetQuests({Quest(3, 2, 0, {ItemCount(1, 10)})}, 3600);
    AdOfferIcon* icon = Game::HUD().OfferIcon();
    ASSERT_NE(icon, nullptr);
    // Starts with no offer. The row has to follow each later change of CurrentOffer at once, since
    // no frame runs between the changes and the checks.
    icon->CurrentOffer.SetValue(std::nullopt);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    DailyQuestItemView* row = Rows(*window).at(0);
    EXPECT_FALSE(Shown(row->_btnSearch.Get()));
    icon->CurrentOffer.SetValue(5);
    EXPECT_TRUE(Shown(row->_btnSearch.Get()));
    icon->CurrentOffer.SetValue(std::nullopt);
    EXPECT_FALSE(Shown(row->_btnSearch.Get()));
}

TEST_F(DailyWindows, TheSearchGoesWhereEachKindOfQuestIsDone) {
    // A map with the home base, the first factory and the upgrades building.
    for (const char* code : {"HomeBase", "Factory_1", "Upgrades"}) {
        engine::GameObject& object = Engine.CreateObject(code, &root);
        // The home base needs the main building's type, because the unit at the end of this test
        // takes map.Main() as its spawner.
        if (std::string(code) == "HomeBase") object.AddComponent<MapObjectMain>();
        else object.AddComponent<MapObjectQuest>();
        const Entity* entity = Game::Static().Entities().Get(code);
        ASSERT_NE(entity, nullptr) << code;
        userMap.Add(*entity);
    }
    // Comes after the loop, so the map finds both the scene objects and the matching entities of
    // the user's map.
    map.Init(&userMap, {}, &Game::Static().Entities());
    // The map is owned by the fixture. The empty deleter lets the game hold a shared pointer
    // without destroying it.
    Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));

    struct Case {
        std::int32_t kind;
        const char* opens;  // null: nothing opens
        std::string title;
    };
    const Case cases[] = {
        {1, nullptr, ""},  // no unit on the map
        {2, "UpgradesWindow", ""},
        {4, "TargetDetectedWindow", Game::Localize("target_detected")},
        {5, "TargetDetectedWindow", Game::Localize("catch_and_bring_to_main")},
        {9, nullptr, ""},
    };
    for (const Case& c : cases) {
        SetQuests({Quest(c.kind, 5, 1, {ItemCount(1, 10)})}, 3600);
        DailyQuestsWindow* window = DailyQuestsWindow::Of();
        ASSERT_NE(window, nullptr);
        Seconds(0.4);
        // Drops the record of the quest window's own opening, so what remains was opened by the
        // search.
        Opened.clear();
        Rows(*window).at(0)->OnSearch();
        Seconds(0.5);
        if (!c.opens) {
            EXPECT_TRUE(Opened.empty()) << c.kind;
        } else {
            ASSERT_EQ(CountOpened(c.opens), 1) << c.kind;
            // The target window serves two kinds of quest, so its title is what tells kind 4 from
            // kind 5.
            if (auto* target = dynamic_cast<TargetDetectedWindow*>(Stack->CurrentScreen())) {
                EXPECT_EQ(target->Title(), c.title) << c.kind;
            }
        }
        CloseAll();
        Seconds(3.5);  // the camera tour ends
        // Closes what is still open once the tour has ended, so the next case starts from an empty
        // stack.
        CloseAll();
    }

    // A unit whose spawner's zone is open: the catch quest shows it.
    auto& unit = Engine.CreateObject("Unit", &root).AddComponent<UnitView>();
    // Uses the unit that unit quest 1 asks for, and the main building as its spawner, since the
    // search depends on the spawner's zone being open.
    unit.Data = Game::Static().UnitQuests().Get(1, false)->Unit();
    unit.SetSpawner(map.Main());
    map.AddMapObject(&unit);
    ASSERT_TRUE(map.Main()->IsAvailableOnZone());
    SetQuests({Quest(1, 5, 1, {ItemCount(1, 10)})}, 3600);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    Seconds(0.4);
    Opened.clear();
    Rows(*window).at(0)->OnSearch();
    Seconds(0.5);
    // The same kind of quest opened nothing in the table above, so the unit on the map makes the
    // difference.
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 1);
}

TEST_F(DailyWindows, ADoubledRewardIsGivenAndFlownTwice) {
    ReadyAdvert();
    SetQuests({Quest(1, 5, 5, {ItemCount(1, 100)})}, 3600);
    // Starts item 1 from zero, so the total below is the reward alone: 100 doubled to 200.
    Give(1, 0);
    DailyQuestsWindow* window = DailyQuestsWindow::Of();
    Rows(*window).at(0)->GetReward();
    auto* dialog = Stack->GetOpenWindow<YouReceiveWindow>();
    ASSERT_NE(dialog, nullptr);
    dialog->WasRewardDoubled = true;  // as the advert leaves it
    // Closing the dialog is what pays the reward, so the doubled flag has to be set before it.
    dialog->Close();
    Frames(3);
    EXPECT_DOUBLE_EQ(Player->Items()->GetCount(Game::Static().Items().Get(1, false), true), 200.0);
    // A claimed quest stays in the set but loses its reward, which keeps it from being paid again.
    EXPECT_FALSE(Daily().Current->front().Reward.has_value()) << "paid once";
}

// --- unit quests ---------------------------------------------------------------------------

class UnitWindows : public DailyWindows {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DailyWindows::SetUp());
        // An empty map: with no unit on it, searches start out locked, and tests add the units
        // they need.
        MakeMap({});
    }
    ServerUnitQuests& Units() const { return Player->UnitQuests()->Data; }
    // Points into the static table in its own order, which is the order the sorting test compares
    // against.
    std::vector<const UnitQuest*> Table() const {
        std::vector<const UnitQuest*> all;
        for (const auto& [id, q] : Game::Static().UnitQuests().All()) all.push_back(&q);
        return all;
    }
    // Goes through SetCurrentCount rather than writing the field, and rows that are already open
    // are expected to follow.
    void Count(const UnitQuest& quest, std::int32_t count) { Units().SetCurrentCount(quest, count); }
};

TEST_F(UnitWindows, RewardableQuestsComeFirstEachGroupInTableOrder) {
    std::vector<const UnitQuest*> table = Table();
    ASSERT_GE(table.size(), 3u);
    for (const UnitQuest* q : table) Count(*q, 0);
    // Quest 2 is completed before quest 1, so the expected order 1, 2, 0 can't come from the order
    // of completion.
    Count(*table[2], table[2]->Levels.front().NeedCount);
    Count(*table[1], table[1]->Levels.front().NeedCount);
    std::vector<const UnitQuest*> sorted = daily_windows::SortedUnitQuests(table);
    ASSERT_EQ(sorted.size(), table.size());
    EXPECT_EQ(sorted[0], table[1]);
    EXPECT_EQ(sorted[1], table[2]);
    EXPECT_EQ(sorted[2], table[0]);
}

TEST_F(UnitWindows, RowsShowProgressCompletionAndTheZonesLevel) {
    std::vector<const UnitQuest*> table = Table();
    ASSERT_GE(table.size(), 2u);
    const UnitQuest& first = *table[0];
    // Edits the loaded table itself, before the window reads it, so that 7 gives the round values
    // "7/10" and 0.7.
    UnitQuest& edited = const_cast<UnitQuest&>(first);
    edited.Levels.front().NeedCount = 10;
    Count(first, 7);
    UnitQuestsWindow* window = UnitQuestsWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HideHudAll());
    UnitQuestItemView* row = nullptr;
    // Searches by quest, because rewardable quests move to the front and the position in the table
    // may not match the row.
    for (const auto& h : window->Rows())
        if (h.Get()->Quest() == &first) row = h.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_progressBarCounter.Get()->GetText(), "7/10");
    EXPECT_FLOAT_EQ(row->_progressBar.Get()->Value(), 0.7f);
    EXPECT_FALSE(Shown(row->_btnGetReward.Get()));
    EXPECT_TRUE(Shown(row->_btnSearch.Get()));
    EXPECT_TRUE(row->_btnSearch.Get()->Locked) << "no such unit on the map";

    // A unit of a zone above the player's level.
    const Zone* zone = nullptr;
    // Takes the first zone that lists the unit. If none is found, or its level is 1, the row must
    // have its normal look.
    for (const auto& [id, record] : Game::Static().UnitZones().All())
        if (record.UnitId == first.UnitId) {
            zone = record.MapZone();
            break;
        }
    if (zone && zone->NeedLevel > 1) {
        EXPECT_TRUE(row->_needLevel.Get()->ActiveSelf());
        EXPECT_EQ(row->_needLevelTxt.Get()->GetText(), Game::Localize("need_level", {std::to_string(zone->NeedLevel)}));
    } else {
        EXPECT_TRUE(row->_normal.Get()->ActiveSelf());
    }

    // Past the last level: "completed" only.
    for (std::size_t i = 0; i < first.Levels.size(); ++i) Units().LevelUp(first);
    Count(first, 1);
    EXPECT_TRUE(row->_completed.Get()->ActiveSelf());
    EXPECT_EQ(row->_completedText.Get()->GetText(), Game::Localize("completed"));
    EXPECT_FALSE(row->_normal.Get()->ActiveSelf());
    EXPECT_FALSE(row->_needLevel.Get()->ActiveSelf());
}

TEST_F(UnitWindows, AZoneAboveThePlayersLevelShowsTheLevelItNeeds) {
    struct Case {
        int level;
        std::int32_t quest;  // its unit's zone: 1 from level 1, 2 from 3, 3 from 5
        const char* needLevel;  // null: the normal look
    };
    // Quest 3 needs level 3: at level 1 the row names that level, and at level 3 it is normal, so
    // reaching the level exactly is enough.
    const Case cases[] = {{1, 1, nullptr}, {1, 3, "3"}, {1, 4, "5"}, {3, 3, nullptr}, {5, 4, nullptr}};
    for (const Case& c : cases) {
        // Set before the window opens. Closing it at the end of each round means the next level is
        // read by a new window.
        Local().Level = c.level;
        UnitQuestsWindow* window = UnitQuestsWindow::Of();
        ASSERT_NE(window, nullptr);
        UnitQuestItemView* row = nullptr;
        for (const auto& h : window->Rows())
            if (h.Get()->Quest()->Id == c.quest) row = h.Get();
        ASSERT_NE(row, nullptr) << c.quest;
        EXPECT_EQ(row->_normal.Get()->ActiveSelf(), c.needLevel == nullptr) << c.quest << " at " << c.level;
        EXPECT_EQ(row->_needLevel.Get()->ActiveSelf(), c.needLevel != nullptr) << c.quest << " at " << c.level;
        if (c.needLevel) {
            EXPECT_EQ(row->_needLevelTxt.Get()->GetText(), Game::Localize("need_level", {c.needLevel}));
        }
        CloseAll();
    }
}

TEST_F(UnitWindows, ANewUnitOfTheKindUnlocksTheSearch) {
    const UnitQuest& quest = *Game::Static().UnitQuests().Get(1, false);
    Count(quest, 0);
    UnitQuestsWindow* window = UnitQuestsWindow::Of();
    // With the counts at zero the first quest of the table is expected to lead the list. The next
    // line confirms it.
    UnitQuestItemView* row = window->Rows().front().Get();
    ASSERT_EQ(row->Quest(), &quest);
    ASSERT_TRUE(row->_btnSearch.Get()->Locked);
    // Calls the handler directly, past the button, so the handler must respect the lock by itself.
    row->OnSearch();
    Seconds(0.5);
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 0) << "a locked search does nothing";

    auto& other = Engine.CreateObject("Other", &root).AddComponent<UnitView>();
    other.Data = Game::Static().UnitQuests().Get(2, false)->Unit();
    map.AddMapObject(&other);
    // Announces the unit to listeners after it was added to the map, so a row that looks for units
    // on this signal can find it.
    map.OnUnitCreated(other);
    EXPECT_TRUE(row->_btnSearch.Get()->Locked) << "another kind changes nothing";
    auto& unit = Engine.CreateObject("Unit", &root).AddComponent<UnitView>();
    unit.Data = quest.Unit();
    map.AddMapObject(&unit);  // as a spawner registers what it makes
    map.OnUnitCreated(unit);
    // The lock goes as soon as the unit is announced, with no frame in between and without
    // reopening the window.
    EXPECT_FALSE(row->_btnSearch.Get()->Locked);
    row->OnSearch();
    Seconds(0.5);
    EXPECT_EQ(CountOpened("TargetDetectedWindow"), 1);
}

TEST_F(UnitWindows, ADoubledClaimGivesTwiceAndMovesToTheNextLevel) {
    const UnitQuest& quest = *Game::Static().UnitQuests().Get(1, false);
    ASSERT_GE(quest.Levels.size(), 2u);
    const UnitQuestLevel& level = quest.Levels.front();
    ASSERT_FALSE(level.Reward.empty());
    const ItemCount reward = level.Reward.front();
    // Starts the reward item from zero, so the final count is exactly twice the level's reward.
    Give(reward.ItemId, 0);
    Count(quest, level.NeedCount);
    UnitQuestsWindow* window = UnitQuestsWindow::Of();
    UnitQuestItemView* row = window->Rows().front().Get();
    ASSERT_EQ(row->Quest(), &quest);
    EXPECT_TRUE(Shown(row->_btnGetReward.Get()));
    EXPECT_FALSE(Shown(row->_btnSearch.Get()));
    row->GetReward();
    auto* dialog = Stack->GetOpenWindow<YouReceiveWindow>();
    ASSERT_NE(dialog, nullptr);
    dialog->WasRewardDoubled = true;  // as the advert leaves it
    dialog->Close();
    Frames(3);
    EXPECT_DOUBLE_EQ(Player->Items()->GetCount(reward.ItemId, true), 2.0 * reward.Count);
    // Levels count from 0, so 1 is the second one. The doubled reward must still move the quest up
    // by a single level.
    EXPECT_EQ(Units().GetCurrentLevelId(quest), 1);
    // Puts the quest below the second level's need whatever count the claim left, so the row must
    // swap the claim button for the search.
    Count(quest, 0);
    EXPECT_FALSE(Shown(row->_btnGetReward.Get()));
    EXPECT_TRUE(Shown(row->_btnSearch.Get())) << "the search is back";
    EXPECT_EQ(row->_progressBarCounter.Get()->GetText(), "0/" + std::to_string(quest.Levels[1].NeedCount));
}

} // namespace
} // namespace game::test
