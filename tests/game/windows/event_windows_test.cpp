/*
 * Checks the event feature from its arithmetic up to its windows. Two plain tests cover the stage
 * and number helpers, and the others run on a fixture that announces an event, sets the player's
 * event items and then drives windows or the controller directly. Item amounts feed the vault, the
 * stage slider and the rating, so a test sets them before it opens or redraws a window. Purchases
 * and claims then write back to the item count and to the profile, where the results are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/net/operations/OfferOperations.h"
#include "game/net/records/ServerUser.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankItem.h"
#include "game/services/MobileServiceProvider.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/events/EventWindows.h"
#include "game/hud/EventFixture.h"

namespace game::test {
namespace {

// Progress is the number of requirements already met plus the share covered between the last one
// met and the next. With 20 items, the 10 is met and (20 - 10) / (30 - 10) adds a half, giving
// 1.5. Amounts past the last requirement stay at the stage count, so 100 still gives 3.
TEST(EventProgress, StagesPassedPlusTheFractionOfTheStageInProgress) {
    const std::vector<float> requirements{10, 30, 60};
    struct Case {
        float amount, progress;
    };
    const Case cases[] = {{0, 0}, {5, 0.5f}, {10, 1}, {20, 1.5f}, {45, 2.5f}, {60, 3}, {100, 3}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(event_windows::StageProgress(requirements, c.amount), c.progress) << c.amount;
    // With no stages there is nothing to divide by, and the result is zero whatever the amount.
    EXPECT_FLOAT_EQ(event_windows::StageProgress({}, 5), 0.f);
}

// Amounts from zero up to one are raised to 1, so a window does not ask for a fraction of an item
// or for none. Negative values mark an unknown amount and must pass through unchanged.
TEST(EventProgress, SmallCountsReadAsWholeOnesAndTheMainRewardNeedsTwo) {
    EXPECT_FLOAT_EQ(event_windows::ItemsToGoShown(0.4f), 1.f);
    EXPECT_FLOAT_EQ(event_windows::ItemsToGoShown(0.f), 1.f);
    EXPECT_FLOAT_EQ(event_windows::ItemsToGoShown(2.5f), 2.5f);
    EXPECT_FLOAT_EQ(event_windows::ItemsToGoShown(-1.f), -1.f) << "unknown stays unknown";
    // ShortDecimal rounds to two decimals and drops trailing zeros along with a bare decimal
    // point.
    EXPECT_EQ(event_windows::ShortDecimal(1.f), "1");
    EXPECT_EQ(event_windows::ShortDecimal(2.456f), "2.46");
    EXPECT_EQ(event_windows::ShortDecimal(0.5f), "0.5");
    // The main reward is the second in the list. A single reward takes that role itself, and an
    // empty list has no index at all, so callers must handle nullopt.
    EXPECT_EQ(event_windows::MainRewardIndex(0), std::nullopt);
    EXPECT_EQ(event_windows::MainRewardIndex(1), 0u);
    EXPECT_EQ(event_windows::MainRewardIndex(2), 1u);
    EXPECT_EQ(event_windows::MainRewardIndex(3), 1u);
}

// Adds short names for the two things these tests read most: bank positions by id and the local
// player's server profile. Position 201 belongs to vault level 0 and 202 to level 1.
class EventWindows : public EventFixture {
protected:
    const UserBankItem* Position(int id) const { return Player->Bank()->GetById(id); }
    ServerUser& Profile() const { return Local(); }
};

// Follows the vault through both levels, then past the end of the event. Each payout is checked
// against the item count, the profile and the vault amount, because one purchase changes all
// three.
TEST_F(EventWindows, TheVaultPaysWhatItHeldAtThePurchaseAndStartsTheNextLevelEmpty) {
    StartEvent();
    ASSERT_NE(Position(201), nullptr);
    ASSERT_NE(Position(202), nullptr);
    SetEventItems(100);
    ASSERT_FLOAT_EQ(Controller->GetVaultItemsAmount(), 200.f);  // 100 items at 2 each, below 500

    // Another position changes nothing.
    Controller->HandleVaultPurchase(Position(202));
    // At level 0 the vault belongs to position 201, so a purchase of 202 must neither pay out nor
    // raise the level.
    EXPECT_EQ(Profile().EventVaultLevel, 0);
    EXPECT_DOUBLE_EQ(Count(EVENT_ITEM), 100.0);

    // The payout is the vault's content at this moment: 100 held plus 200 from the vault makes
    // 300.
    Controller->HandleVaultPurchase(Position(201));
    EXPECT_DOUBLE_EQ(Count(EVENT_ITEM), 300.0) << "the vault's 200 paid out";
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(EVENT_ITEM), 300.0) << "in the profile copy too";
    EXPECT_EQ(Profile().EventVaultLevel, 1);
    // The player now holds 300 items, yet the vault shows zero. Items held at the purchase, and
    // those just paid out, do not count towards the next level; only later gains do.
    EXPECT_FLOAT_EQ(Controller->GetVaultItemsAmount(), 0.f) << "the next level starts empty";
    // The save is looked up after two frames, and there must be exactly one for the purchase.
    Frames(2);
    EXPECT_EQ(Saves("event_vault_open").size(), 1u);

    // The last level is kept.
    SetEventItems(400);
    ASSERT_FLOAT_EQ(Controller->GetVaultItemsAmount(), 300.f);  // 100 more at 3 each
    // Level 1 is the last, so this purchase pays 400 + 300 = 700 and empties the vault without
    // raising the level beyond the table.
    Controller->HandleVaultPurchase(Position(202));
    EXPECT_DOUBLE_EQ(Count(EVENT_ITEM), 700.0);
    EXPECT_EQ(Profile().EventVaultLevel, 1);
    EXPECT_FLOAT_EQ(Controller->GetVaultItemsAmount(), 0.f);

    // Once the event is over nothing is paid, not even from a coming event's vault.
    Controller->FinishEvent();
    // The new event starts 600 seconds from now, so it is announced but not running. The 50 items
    // must stay 50 even though the position matches level 0.
    Announce(-60, 600, 3600);
    SetEventItems(50);
    Controller->HandleVaultPurchase(Position(201));
    EXPECT_DOUBLE_EQ(Count(EVENT_ITEM), 50.0);
}

// Covers the path where the store confirms a payment while no vault window exists to receive it.
// The payout must therefore come from the controller and not depend on an open window.
TEST_F(EventWindows, APurchaseConfirmedWithTheVaultWindowClosedIsPaidOut) {
    StartEvent();
    SetEventItems(60);  // a vault of 120
    const UserBankItem* item = Position(201);
    ASSERT_NE(item, nullptr);
    // Queues the payment as a real operation, so that the bank has a pending purchase for the
    // success callback below to complete.
    Real->RequestPromise(std::make_shared<AddMetaPaymentOperation>(std::make_shared<ShopMetaPayment>(item, true)), false);
    Frames(3);
    ASSERT_EQ(Stack->GetOpenWindow<ZodUzEdevaVaultWindow>(), nullptr);
    // Plays the store's confirmation. The vault's 120 joins the 60 items held, giving 180, and the
    // single save shows that the payout ran once.
    Player->Bank()->ExecSuccessCallback(item->ProductId(), {});
    Frames(5);
    EXPECT_DOUBLE_EQ(Count(EVENT_ITEM), 180.0);
    EXPECT_EQ(Profile().EventVaultLevel, 1);
    EXPECT_EQ(Saves("event_vault_open").size(), 1u);
}

// Walks one window through too little, enough and just sold. The button depends on the vault's
// content, not on the item count: 40 items make 80, which is 20 short of 100, and 60 items make
// 120.
TEST_F(EventWindows, TheVaultWindowSellsOnlyAFullEnoughVaultAndRedrawsAfterThePayout) {
    StartEvent();
    SetEventItems(40);  // 80 of the 100 it needs
    ZodUzEdevaVaultWindow* window = ZodUzEdevaVaultWindow::Of();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->_infoPanel.Get()->ActiveSelf()) << "first opening in the event";
    EXPECT_TRUE(Profile().EventVaultInfoShowed);
    EXPECT_FALSE(window->_purchaseButton.Get()->IsOn());
    EXPECT_TRUE(window->_infoLabel.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->_infoLabel.Get()->Text(), Game::Localize("event_vault_need", {"20"}));
    ASSERT_NE(window->BankItem(), nullptr);
    EXPECT_EQ(window->BankItem()->Id(), 201);
    window->_hideInfoButton.Get()->onClick().Invoke();
    EXPECT_FALSE(window->_infoPanel.Get()->ActiveSelf());

    SetEventItems(60);
    // Setting the items does not redraw the open window here, so the test asks for it. The
    // purchase below needs no such call, because the payout itself refreshes the window.
    window->UpdateView();
    EXPECT_TRUE(window->_purchaseButton.Get()->IsOn());
    EXPECT_FALSE(window->_infoLabel.Get()->GetGameObject().ActiveSelf());

    Controller->HandleVaultPurchase(window->BankItem());
    ASSERT_NE(window->BankItem(), nullptr);
    EXPECT_EQ(window->BankItem()->Id(), 202) << "the next level's bank item";
    EXPECT_FLOAT_EQ(window->_progressSlider.Get()->Progress(), 0.f);
    EXPECT_FALSE(window->_purchaseButton.Get()->IsOn());
    window->Close();
    Seconds(0.5);

    // The info panel depends on a flag in the profile, not on the window object, so a second
    // window in the same event opens with it hidden.
    ZodUzEdevaVaultWindow* again = ZodUzEdevaVaultWindow::Of();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->_infoPanel.Get()->ActiveSelf()) << "once per event";
}

// Opening rewards while the window is already up adds to it instead of stacking a second one.
// Equal items are summed, so money reads 100 + 50 = 150 in one view and item 9 keeps its own,
// which leaves two views for three rewards.
TEST_F(EventWindows, TheRewardsWindowMergesEqualItemsAndOnlyItsCollectClosesIt) {
    // An item whose code holds "percent" in any case.
    Item percent = *Game::Static().Items().Get(9, false);
    // The model id decides the count style, so the changed record has to be in the table before
    // the window builds its views.
    percent.ModelId = "Catch_PerCent";
    EventTableWriter<Items>::Of(Game::Static().Items()).insert_or_assign(9, percent);

    std::vector<int> calls;
    std::optional<foundation::Promise<void>> closed =
        Stack->OpenEventRewardsWindow({{MONEY, 100}, {9, 5}}, false, [&calls] { calls.push_back(1); });
    ASSERT_TRUE(closed.has_value());
    EventRewardsWindow* window = EventRewardsWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsFinishedState());
    std::optional<foundation::Promise<void>> second =
        Stack->OpenEventRewardsWindow({{MONEY, 50}}, true, [&calls] { calls.push_back(2); });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(EventRewardsWindow::Instance(), window) << "joined the open one";
    EXPECT_FALSE(window->IsFinishedState()) << "its state kept";
    ASSERT_EQ(window->RewardViews().size(), 2u);
    ItemCountView* money = window->RewardViews()[0].Get();
    ItemCountView* bonus = window->RewardViews()[1].Get();
    EXPECT_FLOAT_EQ(money->Count(), 150.f);
    EXPECT_EQ(bonus->CountStyle, ItemCountView::ItemCountStyle::PERCENT);
    EXPECT_EQ(money->CountStyle, ItemCountView::ItemCountStyle::COMMON);

    // Neither the back key nor a plain close.
    PressBack();
    // Close() is refused until the collect button is pressed. The half second gives a close that
    // wrongly started time to finish before the window is checked.
    window->Close();
    Seconds(0.5);
    ASSERT_EQ(EventRewardsWindow::Instance(), window);
    EXPECT_TRUE(closed->IsPending());
    EXPECT_TRUE(calls.empty());

    window->_collectButton.Get()->onClick().Invoke();
    // Both openers' callbacks run during the click, in the order of opening. The promise is
    // checked only after the closing time.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    Seconds(0.5);
    EXPECT_FALSE(closed->IsPending());
    EXPECT_EQ(EventRewardsWindow::Instance(), nullptr);
}

// Three states decide what the window shows: a level too low wins over the timer, then comes the
// countdown, then the way in. The continue button appears only while the event runs, so its flag
// also tells the loop whether the window should have opened by itself.
TEST_F(EventWindows, TheIntroShowsLevelTimeOrTheWayInAndOnlyItsButtonsCloseIt) {
    struct Case {
        const char* name;
        int level;
        std::int64_t startIn;
        bool timer, levelText, continueButton;
    };
    const Case cases[] = {
        {"below the level", 2, 300, false, true, false},
        {"before the start", 5, 300, true, false, false},
        {"running", 5, -60, false, false, true},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        Announce(-600, c.startIn, 3600, 3);
        Seconds(1.1);
        // A running event opens it at its start; otherwise the HUD's tap does.
        EXPECT_EQ(ZodUzEdevaEventWindow::Instance() != nullptr, c.continueButton) << c.name;
        // Uses the window that opened by itself if there is one, since Of() returns null while
        // another is open.
        ZodUzEdevaEventWindow* window =
            ZodUzEdevaEventWindow::Instance() ? ZodUzEdevaEventWindow::Instance() : ZodUzEdevaEventWindow::Of();
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(ZodUzEdevaEventWindow::Of(), nullptr) << "one at a time";
        EXPECT_EQ(window->_timerLabel.Get()->ActiveSelf(), c.timer) << c.name;
        EXPECT_EQ(window->_levelLabel.Get()->GetGameObject().ActiveSelf(), c.levelText) << c.name;
        EXPECT_EQ(window->_continueButton.Get()->GetGameObject().ActiveSelf(), c.continueButton) << c.name;
        EXPECT_EQ(window->_iSeeButton.Get()->GetGameObject().ActiveSelf(), !c.continueButton) << c.name;
        PressBack();
        ASSERT_EQ(ZodUzEdevaEventWindow::Instance(), window) << c.name << ": the back key leaves it";
        ButtonText* button = c.continueButton ? window->_continueButton.Get() : window->_iSeeButton.Get();
        button->onClick().Invoke();
        Seconds(0.6);
        EXPECT_EQ(ZodUzEdevaEventWindow::Instance(), nullptr) << c.name;
        // Clears the screens and the controller's event state, so that the next case's
        // announcement is not judged against this one.
        Stack->CloseAllScreensPromise("test", true);
        Seconds(0.6);
        Controller->Reset();
    }
}

// With 20 items the player has passed the first stage and is halfway to the second. The slider
// counts in stages, not items: it runs to 3 and stands at 1.5.
TEST_F(EventWindows, TheProgressWindowPlacesItsStagesAndReadsAOneRewardStage) {
    StartEvent();
    SetEventItems(20);
    ZodUzEdevaProgressWindow* window = ZodUzEdevaProgressWindow::Of();
    ASSERT_NE(window, nullptr);
    EventTab* tab = window->_eventTab.Get();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->GetGameObject().ActiveSelf()) << "opens on the stages";
    EXPECT_FALSE(window->_ratingTab.Get()->GetGameObject().ActiveSelf());
    const auto& stages = tab->StageViews();
    ASSERT_EQ(stages.size(), 3u);
    const float requirements[] = {10, 30, 60};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].Get()->StageIndex(), static_cast<std::int32_t>(i));
        EXPECT_FLOAT_EQ(stages[i].Get()->Requirement(), requirements[i]) << i;
    }
    EXPECT_FLOAT_EQ(tab->_progressSlider.Get()->MaxValue(), 3.f);
    EXPECT_FLOAT_EQ(tab->_progressSlider.Get()->Value(), 1.5f);

    // Stage 2 has one reward: it is the main one; the others show their reward 1.
    EXPECT_EQ(stages[2].Get()->_itemCountView.Get()->Item()->Id, GEMS);
    EXPECT_FLOAT_EQ(stages[2].Get()->_itemCountView.Get()->Count(), 3.f);
    EXPECT_EQ(stages[0].Get()->_itemCountView.Get()->Item()->Id, GEMS);
    EXPECT_EQ(stages[0].Get()->_rewardCountViews.front().Get()->Item()->Id, MONEY);

    // Reached, waiting and below: then claiming shows the rewards and marks stage 0 done.
    EXPECT_TRUE(stages[0].Get()->IsUncompleted());
    EXPECT_TRUE(stages[1].Get()->IsUnavailable());
    // Claiming moves the profile's current stage from 0 to 1. Stage 0 changes from reached to
    // completed at once, without waiting for the rewards window to close.
    tab->_claimButton.Get()->onClick().Invoke();
    ASSERT_NE(EventRewardsWindow::Instance(), nullptr);
    EXPECT_TRUE(stages[0].Get()->IsCompleted());
    EXPECT_EQ(Local().CurrentEventStage, 1);

    window->SetTab(false);
    EXPECT_FALSE(tab->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window->_ratingTab.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->_ratingTab.Get()->RankViews().empty());
}

// Replaces the leaderboard with four known ranges before the event is announced, so the ranks
// shown come from this table alone. The rewards fall from 40 to 10 gems down the ranks.
TEST_F(EventWindows, TheRatingNamesTheTopPlacesAndMedalsTheFirstThree) {
    auto& board = EventTableWriter<EventLeaderboard>::Of(Game::Static().EventLeaderboard());
    board.clear();
    const float ranges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 10}};
    for (int i = 0; i < 4; ++i) {
        EventLeaderboardStage stage;
        stage.Id = i + 1;
        stage.From = ranges[i][0];
        stage.To = ranges[i][1];
        stage.Reward = {{GEMS, 10.f * static_cast<float>(4 - i)}};
        board.insert_or_assign(stage.Id, stage);
    }
    // Place 0 counts from zero and lies in the range 0 to 1, so the player is first and sees the
    // 40 gem reward.
    Announce(-120, -60, 3600, 2, R"(,"place":{"7":0})");
    Seconds(1.1);
    // A running event opens its intro by itself, which has to be gone before the progress window
    // is opened.
    Stack->CloseAllScreensPromise("test", true);
    Seconds(0.6);
    SetEventItems(5);
    ZodUzEdevaProgressWindow* window = ZodUzEdevaProgressWindow::Of();
    ASSERT_NE(window, nullptr);
    window->SetTab(false);
    RatingTab* tab = window->_ratingTab.Get();

    const auto& ranks = tab->RankViews();
    ASSERT_EQ(ranks.size(), 4u);
    const std::string medals[] = {"first", "second", "third", ""};
    // Sprite names are given here so that the choice of medal can be told apart by text. The first
    // three ranks show an image, and the fourth shows a label in its place.
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        RankView* rank = ranks[i].Get();
        rank->_firstPlaceSprite = "first";
        rank->_secondPlaceSprite = "second";
        rank->_thirdPlaceSprite = "third";
        EXPECT_EQ(rank->GetRatingSprite(), medals[i]) << i;
        EXPECT_EQ(rank->_ratingImage.Get()->GetGameObject().ActiveSelf(), i < 3) << i;
        EXPECT_EQ(rank->_ratingLabel.Get()->GetGameObject().ActiveSelf(), i >= 3) << i;
    }

    // First: the place text cut at its first "-", and nothing to go.
    const std::string place = Game::Localize("event_place", {"1"});
    EXPECT_EQ(tab->_currentStageLabel.Get()->Text(), place.substr(0, place.find('-')));
    EXPECT_TRUE(tab->_currentProgressPanel.Get()->ActiveSelf());
    EXPECT_FALSE(tab->_nextStageLabel.Get()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(tab->_rewardViews.front().Get()->Count(), 40.f);

    // Without event items there is no rating stage.
    SetEventItems(0);
    tab->UpdateView();
    EXPECT_FALSE(tab->_currentProgressPanel.Get()->ActiveSelf());
    EXPECT_TRUE(tab->_noProgressInfo.Get()->ActiveSelf());
}

} // namespace
} // namespace game::test
