/*
 * Plays the advert windows and the offer icon inside a loaded game, with a test partner in place
 * of a real advert SDK. Tests advance time by frames, report the partner's events by hand, and
 * then check the window stack, the recorded requests and save events, and the items in flight. The
 * first fixture covers the countdown window; the second adds the icon, whose delay leads to an
 * offer, whose window can be paid for with an advert or with keys. Server refusals are scripted
 * through one request hook.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdsGameFixture.h"
#include "engine/camera/Camera.h"
#include "game/ads/views/AdOfferIconView.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserSettings.h"
#include "game/ui/DropController.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/WindowsController.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/ads/AdWindows.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/world/MapBase.h"
#include "support/game/BootCanvas.h"

namespace game::test {
namespace {

/// The game's window stack over the boot canvas, the advertising controller with a test
/// partner serving rewarded point 3 (the money offer's) and 4.
class AdWindows : public AdsGame {
public:
    AdWindows() {
        GameWindowsController::RegisterComponents();
        // Set in the constructor because SetUp loads the game, and the factory has to be in place
        // by then. Stack only observes the controller; the returned unique_ptr owns it.
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<GameWindowsController>(holder);
            Stack = windows.get();
            return windows;
        };
    }
    void SetUp() override {
        Game::RegisterComponents();
        std::string error;
        ASSERT_NE(MakeBootCanvas(Engine, &error), nullptr) << error;
        // A fatal assertion inside LoadWithPartner would only leave that helper, so the wrapper is
        // needed to stop SetUp too.
        ASSERT_NO_FATAL_FAILURE(LoadWithPartner());
        // Each point has one partner entry: 3 has entry 60 and 4 has entry 70. The offer test
        // later expects 60 as the reported adPointChild.
        Apply(R"({"adverts":{
            "3":{"type":"reward","tm":1,"partners":[{"id":60,"partner":"test_ad","available":true}]},
            "4":{"type":"reward","tm":1,"partners":[{"id":70,"partner":"test_ad","available":true}]}}})");
        Partner->OnRewardLoaded();
        Frames(2);
        // Records each save event, and scripts an answer only for the advert-shown request while
        // failAdShow is set. The flag is read at each request, so a test may set it after SetUp.
        onRequest = [this](AbstractOperation& operation) -> std::optional<ServiceProviderRecorder::Answer> {
            if (auto* save = dynamic_cast<SaveDataOperation*>(&operation)) saves.push_back(save->Request()->Event);
            if (failAdShow && dynamic_cast<AdShowOperation*>(&operation))
                return ServiceProviderRecorder::Answer::Rejected(std::make_exception_ptr(std::runtime_error("offline")));
            return std::nullopt;
        };
        AdsProvider->onRequest = onRequest;
    }
    /// Finishes the partner's rewarded view.
    void Watch() {
        Partner->OnRewarded("ok", nullptr);
        Partner->OnRewardClosed(nullptr);
        Settle();
    }
    // The id must be one the player has, such as 3 or 4 after SetUp, because the result is
    // dereferenced.
    UserAdPoint& Point(UserAdType id) const { return *Player->Ads()->GetUserAdPoint(id); }

    GameWindowsController* Stack = nullptr;
    bool failAdShow = false;
    std::vector<std::string> saves;  // the save actions, in order
};

// --- the advert window -----------------------------------------------------------------------

class AdvertCountdown : public AdWindows, public ::testing::WithParamInterface<float> {};

TEST_P(AdvertCountdown, AsksForTheAdvertWhenItEndsAndSettlesWithTheReportedOptions) {
    const float showTime = GetParam();
    auto result = InterstitialShowAdWindow::Of("Title", "Main", 4, showTime);
    auto* window = dynamic_cast<InterstitialShowAdWindow*>(Stack->CurrentScreen());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CanClose.Value()) << "it may close by itself";
    if (showTime > 0) {
        EXPECT_EQ(Partner->starts, 0);
        // For 2 s this runs 1.4 s, or 84 frames, with no start allowed yet; the next 0.7 s adds 42
        // frames and passes the end at frame 120.
        Seconds(showTime - 0.6);
        EXPECT_EQ(Partner->starts, 0) << "asked before the countdown ended";
        Seconds(0.7);
    }
    EXPECT_EQ(Partner->starts, 1);
    EXPECT_TRUE(window->AdverStarted());
    // Once the advert has been asked for, a decline must not settle the result; only the partner's
    // events may.
    window->OnRewardCancel();
    EXPECT_TRUE(result.IsPending()) << "the decline acted after the advert was asked for";
    Watch();
    ASSERT_TRUE(result.IsResolved());
    ASSERT_TRUE(result.Value().has_value());
    EXPECT_EQ(result.Value()->Adp_id, 4);
    ASSERT_EQ(AdsProvider->adShows.size(), 1u);
    EXPECT_EQ(AdsProvider->adShows[0]["adPoint"], 4);
    // This window asks the server for the advert's info, whereas the offer flow further down
    // reports needInfo as false.
    EXPECT_EQ(AdsProvider->adShows[0]["needInfo"], true);
    // The result settles before the window has left the stack, so 30 more frames are given for it
    // to close.
    Seconds(0.5);
    EXPECT_EQ(Stack->CurrentScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShowTimes, AdvertCountdown, ::testing::Values(0.f, 2.f));

TEST_F(AdWindows, ADeclineSwitchesTheAvailablePointOffAndClosesWithNone) {
    struct Case {
        const char* name;
        bool available;
    };
    for (const Case c : {Case{"available", true}, Case{"unavailable", false}}) {
        SCOPED_TRACE(c.name);
        // Both flags are set again because the same point serves both cases. IsDirty makes it
        // unavailable, and then a decline must leave IsDislined false.
        Point(4).IsDislined = false;
        Point(4).IsDirty = !c.available;
        // Five seconds keeps the countdown from asking for the advert before the decline is made.
        auto result = InterstitialShowAdWindow::Of("", "", 4, 5.f);
        auto* window = dynamic_cast<InterstitialShowAdWindow*>(Stack->CurrentScreen());
        ASSERT_NE(window, nullptr);
        window->OnRewardCancel();
        ASSERT_TRUE(result.IsResolved());
        EXPECT_FALSE(result.Value().has_value());
        EXPECT_EQ(Point(4).IsDislined, c.available);
        EXPECT_EQ(Partner->starts, 0);
        Seconds(0.5);
    }
}

TEST_F(AdWindows, AFailedReportAfterACompletedAdvertClosesTheWindowWithNone) {
    // The advert is watched to the end but its report is rejected. The result must still resolve,
    // with no value, or whoever waits on it would wait forever.
    failAdShow = true;
    auto result = InterstitialShowAdWindow::Of("", "", 4, 0.f);
    ASSERT_NE(Stack->CurrentScreen(), nullptr);
    Watch();
    ASSERT_TRUE(result.IsResolved()) << "the window neither closed nor settled";
    EXPECT_FALSE(result.Value().has_value());
    Seconds(0.5);
    EXPECT_EQ(Stack->CurrentScreen(), nullptr);
}

// --- the offer icon and its window -----------------------------------------------------------------

class OfferIcon : public AdWindows {
public:
    void SetUp() override {
        AdWindows::SetUp();
        // Short times set before the icon exists: an offer appears after 3 s and stays for 5 s.
        // Table() writes to the game's live settings, which are otherwise read-only.
        Table().AdOfferDelay = 3;
        Table().AdOfferShowTime = 5;
        // The countdown stands still at tutorial step 0 or without a map, so both are supplied
        // here.
        Player->Settings()->SetTutorStep(1);
        Game::Instance()->CurrentMap.SetValue(std::make_shared<MapBase>());
        // Flights need a camera to place them.
        engine::GameObject& camera = Engine.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        engine::GameObject& object = Engine.CreateObject("AdOfferIcon");
        engine::GameObject& visible = object.CreateChild("Icon");
        // Kept inactive while the view is added and given its _icon, so that it is activated only
        // with that field filled.
        object.SetActive(false);
        Icon = &object.AddComponent<AdOfferIconView>();
        Icon->_icon = engine::Handle<engine::GameObject>(&visible);
        object.SetActive(true);
    }
    void TearDown() override {
        // A test may end with an item still in flight, so the drops are released before the map is
        // taken away.
        if (DropController* drops = Game::HUD().DropController()) drops->Free();
        Game::Instance()->CurrentMap.SetValue(nullptr);
    }
    static Settings& Table() { return const_cast<Settings&>(*Game::Settings()); }

    /// The amount of the item still flying into its counter.
    static double Flying(std::int32_t item) {
        DropController* drops = Game::HUD().DropController();
        // With no drop controller nothing can be in flight, so the amount is 0.
        return drops ? drops->GetDroppedItemsCount(Game::Static().Items().Get(item, false)) : 0;
    }
    ItemOfferWindow* OpenWindow(bool byChest) {
        // Gives null when the click leaves no offer window on top, so callers check the result
        // first.
        Icon->OnClick(byChest);
        return dynamic_cast<ItemOfferWindow*>(Stack->CurrentScreen());
    }

    AdOfferIconView* Icon = nullptr;
};

TEST_F(OfferIcon, TheCountdownPausesForAWindowTheTutorialOrNoMap) {
    struct Case {
        const char* name;
        std::function<void(OfferIcon&)> pause, resume;
    };
    const Case cases[] = {
        {"window", [](OfferIcon& t) { InterstitialShowAdWindow::Of("", "", 4, 100.f); (void)t; },
         [](OfferIcon& t) { dynamic_cast<InterstitialShowAdWindow*>(t.Stack->CurrentScreen())->OnRewardCancel(); }},
        {"tutorial", [](OfferIcon& t) { t.Player->Settings()->SetTutorStep(0); },
         [](OfferIcon& t) { t.Player->Settings()->SetTutorStep(1); }},
        {"no map", [](OfferIcon&) { Game::Instance()->CurrentMap.SetValue(nullptr); },
         [](OfferIcon&) { Game::Instance()->CurrentMap.SetValue(std::make_shared<MapBase>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t start = Icon->Time();
        c.pause(*this);
        // A running countdown would lose two seconds here, and after resuming it must lose exactly
        // one: from 3 it reads 3, then 2. The extra 0.05 s is three frames past the tick.
        Seconds(2.05);
        EXPECT_EQ(Icon->Time(), start) << "counted while paused";
        c.resume(*this);
        Seconds(1.05);
        EXPECT_EQ(Icon->Time(), start - 1);
        Seconds(0.5);
    }
}

TEST_F(OfferIcon, AnOfferNotTakenExpiresWithAdvertOfferFail) {
    Seconds(3.05);
    ASSERT_TRUE(Icon->IconShown()) << "no offer after the delay";
    ASSERT_TRUE(Icon->CurrentOffer.Value().has_value());
    EXPECT_EQ(*Icon->CurrentOffer.Value(), 1) << "the money offer's item";
    EXPECT_NE(AdsProvider->Log("ad_offer"), nullptr);
    // The offer lasts 5 s, or 300 frames, and this runs 303. Expiry must clear the offer and begin
    // a new 3 s delay, so the icon works in a cycle.
    Seconds(5.05);
    EXPECT_FALSE(Icon->IconShown());
    EXPECT_FALSE(Icon->CurrentOffer.Value().has_value());
    EXPECT_EQ(Icon->Time(), 3) << "a new delay did not start";
    EXPECT_EQ(saves, std::vector<std::string>{"advert_offer_fail"});
}

TEST_F(OfferIcon, TakingTheOfferReportsTheAdvertThenBuysWithItsOptions) {
    Seconds(3.05);
    ASSERT_TRUE(Icon->IconShown());
    Icon->OnClick(true);
    auto* window = dynamic_cast<ItemOfferWindow*>(Stack->CurrentScreen());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->AdOffer(), nullptr);
    EXPECT_EQ(window->AdOffer()->AdvertId, 3);
    EXPECT_TRUE(window->IsAdAvailable());
    // The quest has to exist before the advert is watched, or there would be no progress to count.
    Apply(R"({"daily_quests":{"etm":4000000000,"q":[{"qid":3,"ncnt":5}]}})");
    window->OnAdClick();
    ASSERT_EQ(Partner->starts, 1);
    // Reported by hand instead of through Watch, which passes no options, because this path
    // carries options with the reward.
    const AdvertParams params{{"network", "x"}};
    Partner->OnRewarded("ok", &params);
    Partner->OnRewardClosed(nullptr);
    Settle();
    ASSERT_EQ(AdsProvider->adShows.size(), 1u);
    EXPECT_EQ(AdsProvider->adShows[0]["adPoint"], 3);
    EXPECT_EQ(AdsProvider->adShows[0]["adPointChild"], 60);
    EXPECT_EQ(AdsProvider->adShows[0]["needInfo"], false);
    // The purchase follows the report and carries the view's options.
    std::optional<std::size_t> showAt, buyAt;
    // Keeps the first position of each request in the call list and compares them, so a purchase
    // sent ahead of the advert report fails the test.
    for (std::size_t i = 0; i < Calls->size(); ++i) {
        if ((*Calls)[i].find("adshow") != std::string::npos && !showAt) showAt = i;
        if ((*Calls)[i].find("itembuy") != std::string::npos && !buyAt) buyAt = i;
    }
    ASSERT_TRUE(buyAt.has_value()) << "nothing was bought";
    ASSERT_TRUE(showAt.has_value());
    EXPECT_LT(*showAt, *buyAt);
    EXPECT_FALSE(Icon->IconShown());
    EXPECT_EQ(saves, std::vector<std::string>{"advert_offer_success"});
    const DailyServerQuest* watched = Player->DailyQuests()->Data.GetCurrentQuestById(DailyServerQuests::AD_REWARD);
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->Progress, 1.f) << "the watched advert did not count for the daily quests";
    EXPECT_GT(Flying(1), 0) << "the bought item did not fly into its counter";
    Seconds(3);
    EXPECT_EQ(Flying(1), 0) << "the flight never landed";
}

TEST_F(OfferIcon, AFailedAdvertReportBuysNothingAndFliesNothing) {
    failAdShow = true;
    Seconds(3.05);
    ItemOfferWindow* window = OpenWindow(false);
    ASSERT_NE(window, nullptr);
    window->OnAdClick();
    Watch();
    // The report was sent and recorded although it was rejected, so the missing purchase follows
    // from the refusal and not from a report never made.
    EXPECT_EQ(AdsProvider->adShows.size(), 1u);
    for (const std::string& call : *Calls) EXPECT_EQ(call.find("itembuy"), std::string::npos) << call;
    EXPECT_EQ(Flying(1), 0);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(Icon->IconShown()) << "the offer ended though nothing was obtained";
}

/// Adds a key offer of the money item to the shop table: the built-in data has none.
void AddKeyOffer(std::int32_t priceItem, float price) {
    // Reaches the table's mutable map from outside. A derived class may name the inherited member,
    // and the pointer it forms belongs to the declaring class, so it can be called on a plain
    // ShopItems.
    struct Opener : ShopItems {
        static IdMap<ShopItem>& Of(const ShopItems& t) {
            auto all = &Opener::MutableAll;
            return (const_cast<ShopItems&>(t).*all)();
        }
    };
    ShopItem key;
    key.Id = 900;
    key.ItemId = 1;
    key.FixedCount = 10;
    key.Type = "ad";
    key.Prices = {ItemCount(priceItem, price)};
    // Attached before the insert because the entry is passed on by value. An earlier offer with id
    // 900 is replaced, so the latest price wins.
    key.AttachStatic(&Game::Static());
    Opener::Of(Game::Static().Shop()).insert_or_assign(key.Id, key);
}

TEST_F(OfferIcon, TheKeyButtonCountsTheOfferTakenOnlyOnceTheBuyWentThrough) {
    AddKeyOffer(2, 20);
    // The player holds 5 of item 2 and the price is 20, so the first buy must be refused; the
    // later 50 covers it.
    Apply(R"({"items":{"2":5}})");
    Seconds(3.05);
    ASSERT_TRUE(Icon->IconShown());
    Icon->OnClick(false);
    auto* window = dynamic_cast<ItemOfferWindow*>(Stack->CurrentScreen());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->KeyOffer(), nullptr);
    window->OnKeyClick();
    Frames(2);
    EXPECT_TRUE(saves.empty()) << "a refused buy counted as taken";
    EXPECT_EQ(Flying(1), 0) << "a refused buy flew the item";
    EXPECT_TRUE(Icon->IconShown());
    EXPECT_EQ(Stack->CurrentScreen(), window) << "the window closed on a refused buy";

    Apply(R"({"items":{"2":50}})");
    // Added so the test can show that progress stays at 0: paying with keys must not pass for
    // watching an advert.
    Apply(R"({"daily_quests":{"etm":4000000000,"q":[{"qid":3,"ncnt":5}]}})");
    ASSERT_NE(Player->DailyQuests(), nullptr);
    ASSERT_EQ(Stack->CurrentScreen(), window);
    window->OnKeyClick();
    Frames(2);
    EXPECT_EQ(saves, std::vector<std::string>{"advert_offer_success"});
    EXPECT_FALSE(Icon->IconShown());
    const DailyServerQuest* watched = Player->DailyQuests()->Data.GetCurrentQuestById(DailyServerQuests::AD_REWARD);
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->Progress, 0.f) << "keys counted as a watched advert";
    EXPECT_EQ(Partner->starts, 0);
    // Ten is the FixedCount of the key offer, so the flight shows what the keys bought and not the
    // advert offer's amount.
    EXPECT_EQ(Flying(1), 10) << "the flight is not what the keys bought";
}

TEST_F(OfferIcon, TheWindowShowsTheRewardTheKeyCountersAndAPriceThatFollowsTheAmounts) {
    AddKeyOffer(40, 20);
    Apply(R"({"items":{"40":25}})");
    Seconds(3.05);
    ItemOfferWindow* window = OpenWindow(true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->AdditionalLogParams().has_value());
    // The default is the opposite of the expected value, so a missing by_chest entry fails the
    // check instead of passing unnoticed.
    EXPECT_EQ(window->AdditionalLogParams()->value("by_chest", false), true);

    ItemCountView* reward = window->_rewardItem.Get();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->Item(), nullptr);
    ASSERT_NE(window->AdOffer(), nullptr);
    EXPECT_EQ(reward->Item()->Id, window->AdOffer()->ItemId);
    EXPECT_EQ(reward->Count(), window->AdOffer()->BuyItemCount().Count);

    // Every key of the data has its counter, which follows the player's amount.
    SomeResourcesPanel* keys = window->_keysPanel.Get();
    ASSERT_NE(keys, nullptr);
    const std::vector<const Item*> allKeys = Game::Static().Items().GetAllByType(ItemType::KEY);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(allKeys.empty()) << "the data has no key to list";
    ASSERT_EQ(keys->Items().size(), allKeys.size());
    for (std::size_t i = 0; i < allKeys.size(); ++i) {
        SomeResourcePanel* panel = keys->Items()[i].Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ShownItem(), allKeys[i]);
    }
    SomeResourcePanel* first = keys->Items()[0].Get();
    ASSERT_EQ(first->ShownItem()->Id, 40);
    ASSERT_NE(first->amount.Get(), nullptr);
    EXPECT_EQ(first->amount.Get()->GetText(), "25");

    // The key button shows the price and locks while the player cannot pay it.
    ButtonTextIcon* key = window->_btnForKey.Get();
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->GetGameObject().ActiveSelf());
    EXPECT_NE(key->Text().find("20"), std::string::npos) << key->Text();
    EXPECT_FALSE(key->Locked);
    // Changed while the window is open: 5 is below the price of 20, so the button locks, and going
    // back to 25 unlocks it without reopening the window.
    Apply(R"({"items":{"40":5}})");
    EXPECT_TRUE(key->Locked) << "the price button did not follow the amount";
    EXPECT_EQ(first->amount.Get()->GetText(), "5");
    Apply(R"({"items":{"40":25}})");
    EXPECT_FALSE(key->Locked);
}

TEST_F(OfferIcon, WithOnlyTheKeyWayOpenTheAdvertButtonIsLockedAndTheKeysBuyTheItem) {
    AddKeyOffer(40, 20);
    Apply(R"({"items":{"40":25}})");
    // Makes the money offer's advert point unavailable before the delay ends, leaving the keys as
    // the one way to take the offer.
    Point(3).IsDirty = true;
    Seconds(3.05);
    ASSERT_TRUE(Icon->IconShown()) << "the key way alone did not show the offer";
    ItemOfferWindow* window = OpenWindow(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->AdditionalLogParams()->value("by_chest", true), false);
    ButtonText* ad = window->_btnForAd.Get();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ad->Locked);
    // Calls the handler directly, past the button's lock, so the handler itself must refuse to
    // start an advert and must keep the window open.
    window->OnAdClick();
    EXPECT_EQ(Partner->starts, 0);
    EXPECT_EQ(Stack->CurrentScreen(), window) << "an unavailable advert closed the window";

    window->OnKeyClick();
    Frames(2);
    EXPECT_EQ(saves, std::vector<std::string>{"advert_offer_success"});
    EXPECT_EQ(Flying(1), 10);
    Seconds(0.5);
    EXPECT_EQ(Stack->CurrentScreen(), nullptr);
}

} // namespace
} // namespace game::test
