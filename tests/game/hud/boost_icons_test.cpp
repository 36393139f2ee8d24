/*
 * Checks the HUD's boost icons and the boost purchase window, from the saved timers they count
 * down to the adverts and currency that start a boost. Timers live in the saved record of map 1;
 * one ticker lowers them and refreshes the icons, so tests write a timer, then refresh, tick or
 * let seconds pass. An advert purchase needs both the advert controller and the player's own
 * advert data to be ready, and a fake controller lets a test decide when the advert ends. Reports
 * and purchases are then read from the action log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/hud/shell/BoostIcons.h"
#include "game/hud/shell/HudContent.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/player/UserSettings.h"
#include "game/services/MobileServiceProvider.h"
#include "game/ui/BasicButton.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/app/BoostBuyWindow.h"
#include "game/world/MapBase.h"
#include "game/hud/HudFixture.h"
#include "game/player/AdsFixture.h"
#include "game/player/UserMaps.h"

namespace game::test {
namespace {

/// Rewarded adverts whose availability and completion the test decides.
class BoostAdverts : public PartnersAdsFake {
public:
    bool IsRewardAvailable(UserAdType point) const override { return ready && point == readyPoint; }
    // Showing only records the point and keeps the completion callback, so a test can look at the
    // state while the advert is still running. The last callback is ignored.
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone, std::function<void()>) override {
        shown.push_back(point);
        pending = std::move(onDone);
    }
    void Finish() {
        // The callback is moved out before it is called, so one that starts another advert can
        // store a new pending callback without replacing the function being run.
        auto done = std::move(pending);
        AdOptions options;
        options.Adp_id = shown.empty() ? 0 : shown.back();
        if (done) done(options);
    }
    bool ready = true;
    UserAdType readyPoint = 1;
    std::vector<UserAdType> shown;
    std::function<void(const AdOptions&)> pending;
};

/// The HUD with its boost icons over a current map that is only its saved record.
class BoostIcons : public HudFixture {
protected:
    BoostIcons() {
        // The factory is set in the constructor so that it is in place before SetUp loads the HUD.
        // The game owns the controller it returns; Adverts only points to it and must not be used
        // after the game is gone.
        Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
            auto ads = std::make_unique<BoostAdverts>();
            Adverts = ads.get();
            return ads;
        };
    }
    ~BoostIcons() override {
        // The game may already be gone by now, hence the check. If it is still there, it must drop
        // the map before the fixture's members are destroyed.
        if (Game::Instance()) Game::Instance()->CurrentMap.SetValue(nullptr);
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        ASSERT_NE(Player->Maps()->GetById(1), nullptr);
        // The map works on the player's own saved record, so timers written through Saved are the
        // ones the icons and purchases use.
        map.Init(Player->Maps()->GetById(1), {}, &Game::Static().Entities());
        Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
        // Level 1 keeps the speed icon hidden; tests that need it raise the level to 2.
        SetLevel(1);
    }
    void SetLevel(int level) { Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level, false)); }
    const Items& TheItems() const { return Game::Static().Items(); }
    template <class T>
    T& Icon(const char* name) const {
        engine::GameObject* object = Content().GetGameObject().FindChild(std::string("Boosts/") + name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
    BoostTimersTicker& Ticker() const {
        return *Content().GetGameObject().FindChild("Boosts")->GetComponent<BoostTimersTicker>();
    }
    ServerMap& Saved() const { return *Player->Maps()->GetById(1)->ServerData(); }
    float& Timer(const Item* boost) {
        // The timers are optional in the record and are created on first use. The result refers
        // straight into the record, so assigning to it sets the saved time in seconds; a boost
        // without an entry gets one with 0.
        if (!Saved().BoostTimers) Saved().BoostTimers.emplace();
        return (*Saved().BoostTimers)[boost->Id];
    }
    float Left(const Item* boost) const { return Saved().GetBoostTimeLeft(boost->Id); }
    /// A loaded rewarded advert for the player's point 1.
    void ReadyUserPoint() {
        PartnerFake& partner = Adverts->Add("fake");
        // The partner must be loaded, and its name must match the entry below, for the player's
        // advert to count as available.
        partner.LoadAll(true);
        ServerAd ad;
        ad.AdvertType = ServerAd::REWARD;
        ServerAdPartner entry;
        entry.PointId = 1;
        entry.Name = "fake";
        entry.Available = true;
        ad.Partners.push_back(entry);
        std::map<std::int32_t, ServerAd> ads{{1, ad}};
        // This passes the player's second check only. The controller has its own, so tests set
        // Adverts->ready separately.
        Player->Ads()->Update(&ads, false);
    }
    void CompleteFirstQuest() {
        const Quests& quests = Game::Static().Quests();
        const Quest* first = quests.Get(std::string_view(Quest::QUEST_FIRST_PIRATE), false);
        ASSERT_NE(first, nullptr);
        ServerQuest record;
        record.Id = first->Id;
        // Far more progress than the quest should need, so the test does not depend on the exact
        // amount in the data; the last line confirms that the quest counts as completed.
        record.Progress = 1000000;
        Player->Quests()->Data.Current.insert_or_assign(first->Id, record);
        ASSERT_TRUE(Player->Quests()->Get(*first)->IsCompleted(quests));
    }

    BoostAdverts* Adverts = nullptr;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
};

TEST_F(BoostIcons, OneTickerStepsTheCurrentMapsTimersOnceASecondWhateverTheIconsShow) {
    auto& speed = Icon<BoostSpeedupIcon>("SpeedBoost");
    Timer(TheItems().SpeedBoost()) = 5;
    Timer(TheItems().CatchBoost()) = 2;
    Timer(TheItems().XPBoost()) = 10;
    Ticker().Refresh();
    ASSERT_FALSE(speed.GetGameObject().ActiveSelf()) << "level 1: the speed icon is hidden";
    // Every running timer loses one second: 5 becomes 4, 2 becomes 1 and 10 becomes 9. If each
    // icon counted for itself, the hidden speed boost would stand still.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Left(TheItems().SpeedBoost()), 4) << "counted down though its icon is hidden";
    EXPECT_FLOAT_EQ(Left(TheItems().CatchBoost()), 1);
    EXPECT_FLOAT_EQ(Left(TheItems().XPBoost()), 9);
    // Three more seconds take the speed boost from 4 to 1 and the experience boost from 9 to 6,
    // while the catch boost, with 1 left, stops at 0.
    Seconds(3.0);
    EXPECT_FLOAT_EQ(Left(TheItems().SpeedBoost()), 1);
    EXPECT_FLOAT_EQ(Left(TheItems().CatchBoost()), 0) << "never below 0";
    EXPECT_FLOAT_EQ(Left(TheItems().XPBoost()), 6);

    // No map loaded: nothing to count, nothing shown as running.
    Game::Instance()->CurrentMap.SetValue(nullptr);
    // Without a current map the saved speed timer keeps its 1 second.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Left(TheItems().SpeedBoost()), 1);
    SetLevel(2);
    Ticker().Refresh();
    // The icon asks the current map and not the player's record, so it reports 0 although the
    // record still holds 1.
    EXPECT_FLOAT_EQ(speed.GetTimeLeft(), 0);
}

TEST_F(BoostIcons, EachIconShowsExactlyWhenItsConditionHolds) {
    Ticker().Refresh();
    for (const char* name : {"SpeedBoost", "CatchBoost", "XPBoost", "Money1Boost"})
        EXPECT_FALSE(Content().GetGameObject().FindChild(std::string("Boosts/") + name)->ActiveSelf()) << name;
    // Level, setting and quest are all fulfilled before one refresh, because changing them is not
    // expected to show the icons by itself. Level 2 is what the speed icon waits for.
    SetLevel(2);
    Player->Settings()->SetIsBoostCatchAvailable(true);
    CompleteFirstQuest();
    Ticker().Refresh();
    for (const char* name : {"SpeedBoost", "CatchBoost", "XPBoost", "Money1Boost"})
        EXPECT_TRUE(Content().GetGameObject().FindChild(std::string("Boosts/") + name)->ActiveSelf()) << name;
}

TEST_F(BoostIcons, ARunningBoostShowsItsFillAndTimeAndAStoppedOneItsOffLook) {
    SetLevel(2);
    auto& speed = Icon<BoostSpeedupIcon>("SpeedBoost");
    const Item* boost = TheItems().SpeedBoost();
    ASSERT_GT(boost->Value, 2);
    // For a value of 600 the timer is set to 301, the tick leaves 300, and the fill is 300 / 600 =
    // 0.5. The check above keeps this start below the full time.
    Timer(boost) = boost->Value / 2 + 1;  // the tick takes one second off first
    Ticker().Tick();
    ASSERT_TRUE(speed.GetGameObject().ActiveSelf());
    EXPECT_NEAR(speed._fill.Get()->FillAmount(), 0.5f, 1e-6);
    EXPECT_EQ(speed._timerText.Get()->GetText(),
              TextFormatting::GetCharNumericTime(*Game::Localization(), boost->Value / 2, true, -1, false, false));
    EXPECT_TRUE(speed._on.Get()->ActiveSelf());
    EXPECT_FALSE(speed._of.Get()->ActiveSelf());
    EXPECT_EQ(speed._icon.Get()->GetColor(), speed._activeColor);

    // The tick takes the last second, so this covers the change from running to stopped, including
    // the icon's return to white.
    Timer(boost) = 1;
    Ticker().Tick();
    EXPECT_FALSE(speed._on.Get()->ActiveSelf());
    EXPECT_TRUE(speed._of.Get()->ActiveSelf());
    EXPECT_EQ(speed._icon.Get()->GetColor(), (foundation::Color{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(BoostIcons, TheIconsButtonIsFreeOnlyWhenBothAdvertChecksPass) {
    SetLevel(2);
    auto& speed = Icon<BoostSpeedupIcon>("SpeedBoost");
    ASSERT_NE(speed.AdShopItem(), nullptr);
    ASSERT_EQ(speed.AdShopItem()->AdvertId, 1);
    struct Case {
        bool controller, userPoint, locked;
    };
    // The four cases cover every mix of the two checks, and only the last, with both passed,
    // unlocks the button.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        Adverts->ready = c.controller;
        if (c.userPoint) ReadyUserPoint();
        else Player->Ads()->Update(nullptr, false);
        // Confirms that the player's side is in the intended state, so a wrong lock below can be
        // blamed on the button.
        ASSERT_EQ(UserAds::IsRewardAdAvailable(1, true), c.userPoint);
        Ticker().Refresh();
        EXPECT_EQ(speed.Button()->Locked, c.locked) << c.controller << c.userPoint;
        EXPECT_FALSE(speed.Button()->Touchable() && c.locked);
    }
}

TEST_F(BoostIcons, ATapWatchesTheAdvertReportsItThenBuysTheBoostAndATapWhileRunningDoesNothing) {
    SetLevel(2);
    ReadyUserPoint();
    auto& speed = Icon<BoostSpeedupIcon>("SpeedBoost");
    const Item* boost = TheItems().SpeedBoost();
    Ticker().Refresh();
    // The tap only starts the advert. The report and the purchase wait for its completion, which
    // is why both logs are still empty until Finish is called.
    speed.Button()->onClick().Invoke();
    ASSERT_EQ(Adverts->shown, std::vector<UserAdType>{1});
    EXPECT_TRUE(Logged("adshow").empty()) << "nothing reported before the advert ends";
    EXPECT_TRUE(Logged("itembuy").empty());
    Adverts->Finish();
    // The purchase is completed over the following frames, not inside the callback alone.
    Frames(3);
    ASSERT_EQ(Logged("adshow").size(), 1u);
    EXPECT_EQ(Logged("adshow")[0].value("adPoint", 0), 1);
    ASSERT_EQ(Logged("itembuy").size(), 1u);
    // The order of the action log: the report, then the purchase.
    std::vector<std::string> order;
    // The filtered lists above show one entry of each kind but not which came first, so the whole
    // log is walked and the two actions are collected in order.
    for (const auto& entry : Real->Logs()) {
        const auto action = entry.value("req", foundation::fields::Json::object()).value("action", std::string());
        if (action == "adshow" || action == "itembuy") order.push_back(action);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"adshow", "itembuy"}));
    EXPECT_GT(Left(boost), 0) << "the boost runs";

    // The boost still has time left, so this tap must not start a second advert.
    speed.Button()->onClick().Invoke();
    EXPECT_EQ(Adverts->shown.size(), 1u) << "a running boost is not bought again";
}

TEST_F(BoostIcons, AnAdvertThatCannotShowBuysNothing) {
    SetLevel(2);
    auto& speed = Icon<BoostSpeedupIcon>("SpeedBoost");
    Adverts->ready = false;
    // The handler is called directly, without the button, to show that it makes the availability
    // check itself.
    speed.OnClick();
    EXPECT_TRUE(Adverts->shown.empty());
    // The qualified name picks the lookup by log message; the unqualified Logged in the test above
    // takes an action name.
    EXPECT_TRUE(GameFixture::Logged("Buy UserShopItem fail, ad unavailable"));
    auto& catchIcon = Icon<BoostCatchIcon>("CatchBoost");
    EXPECT_EQ(catchIcon.AdShopItem(), nullptr) << "the catch boost has no advert item";
    catchIcon.OnClick();
    EXPECT_TRUE(Adverts->shown.empty());
}

TEST_F(BoostIcons, OnlyTheSpeedBoostOpensAPurchaseWindow) {
    // The null entry needs its cast because all elements of the list must have the same type.
    for (const Item* other : {TheItems().CatchBoost(), TheItems().XPBoost(), TheItems().Money1Boost(),
                              static_cast<const Item*>(nullptr)}) {
        // An empty result means that no window was opened, so a caller has no closing to wait for.
        EXPECT_FALSE(Stack->OpenBoostBuyWindow(other).has_value());
        EXPECT_EQ(Stack->OpenedWindowsCount(), 0);
    }
    std::optional<foundation::Promise<void>> closed = Stack->OpenBoostBuyWindow(TheItems().SpeedBoost());
    ASSERT_TRUE(closed.has_value());
    auto* window = dynamic_cast<BoostBuySpeedupWindow*>(Stack->CurrentScreen());
    ASSERT_NE(window, nullptr);
    const Item* boost = TheItems().SpeedBoost();
    EXPECT_EQ(window->_title.Get()->GetText(), Game::Localize(boost->NameKey()));
    ASSERT_NE(window->TimerPanel(), nullptr);
    // The window shows the full duration the purchase would give, not time left on a running
    // boost.
    EXPECT_EQ(window->TimerPanel()->Text(),
              TextFormatting::GetCharNumericTime(*Game::Localization(), boost->Value, true, -1, false, false));
    EXPECT_TRUE(window->_btnAd.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window->_btnMoney.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->_btnAd.Get()->Text(), Game::Localize("free"));
}

TEST_F(BoostIcons, TheWindowsAdvertButtonFollowsTheAdvertsAndACurrencyPurchaseClosesItWithItsCallback) {
    int bought = 0;
    bool performed = false;
    BoostBuyWindow* window = nullptr;
    // The callback captures the window variable by reference and runs only after this assignment,
    // so it sees the opened window. It reads the flag at once, since the window may be gone later.
    window = BoostBuyWindow::Of(TheItems().SpeedBoost(), [&] {
        ++bought;
        performed = window->ActionPerformed;  // the window is closing, not gone yet
    });
    ASSERT_NE(window, nullptr);
    ButtonText& ad = *window->_btnAd.Get();
    Adverts->ready = false;
    // The lock is updated by hand here; further down the same button must follow the adverts event
    // without such a call.
    window->UpdateAdBtn();
    EXPECT_TRUE(ad.Locked);
    Adverts->ready = true;
    ReadyUserPoint();
    // The fake's flag and the player's data changed without telling the window; this event is what
    // makes it check again.
    EventController::TriggerEvent(GameEvents::UserAdsUpdated{});
    Frames(2);
    EXPECT_FALSE(ad.Locked) << "the adverts' update unlocks it";

    // Too poor: refused, the window stays.
    const ItemCount& price = *window->MoneyShopItem()->Price();
    // Sets the currency to 0, so the purchase must fail without running the callback or closing
    // the window.
    Give(price.ItemId, 0);
    window->_btnMoney.Get()->onClick().Invoke();
    Frames(2);
    EXPECT_FALSE(window->ActionPerformed);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Stack->CurrentScreen(), window);

    // Exactly the price is enough; nothing has to be left over.
    Give(price.ItemId, price.Count);
    window->_btnMoney.Get()->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(bought, 1);
    // The flag was already set when the callback ran, so a callback can tell a completed purchase
    // from a plain closing.
    EXPECT_TRUE(performed);
    EXPECT_GT(Left(TheItems().SpeedBoost()), 0);
    // Closing takes some time, so the stack is checked half a second later. The window pointer
    // must not be used from here on.
    Seconds(0.5);
    EXPECT_EQ(Stack->GetOpenWindow<BoostBuySpeedupWindow>(), nullptr);
}

} // namespace
} // namespace game::test
