/*
 * Drives the HUD's offer icons, mostly from fake data whose state the tests change between steps.
 * A controller pass asks its source for the current data, requests an icon for each panel type the
 * data lists and removes icons whose data has gone or is no longer wanted. Icons come through
 * promises, so data and panels can change between request and delivery, and several tests put a
 * change into that gap. OnUpdate and OnTimer run a pass or a tick by hand, while Seconds and
 * Frames leave that to the engine. Further tests cover groups that fold, the paging group screen,
 * flying drops and the store's product check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/time/GameTime.h"
#include "game/hud/HudFixture.h"
#include "game/hud/IHudController.h"
#include "game/hud/offers/Offers.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserData.h"
#include "game/player/UserOffer.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/IStorePurchases.h"
#include "game/windows/GameWindowsController.h"

namespace game::test {
namespace {

/// Icon data whose icon the test hands over when it wants: at once, or on `Deliver`.
class FakeData : public IconData {
public:
    // An end one hour ahead keeps the data available for a whole test unless the test moves
    // EndTime itself.
    explicit FakeData(std::vector<OffersPanelType> types = {OffersPanelType::Right}) : types(std::move(types)) {
        EndTime = static_cast<double>(GameTime::Now() + 3600);
    }
    std::string Type() const override { return "fake"; }
    std::vector<OffersPanelType> PanelTypes() const override { return types; }
    // An empty list falls back to Left, because front() on an empty vector is undefined.
    OffersPanelType MainPanelType() const override { return types.empty() ? OffersPanelType::Left : types.front(); }
    // Two separate ways to lose the icon: the test withdraws the data through `wanted`, or its
    // time runs out and IsAvailable turns false.
    bool NeedShowIcon() const override { return wanted && IsAvailable(); }
    std::int32_t SortIndex() const override { return sort; }
    bool HideFromPanel() const override { return hide; }
    bool IsGroup() const override { return group; }
    std::string TimeLeftString() const override { return "left " + std::to_string(static_cast<int>(TimeLeft())); }
    // Counts each request, then resolves the promise before returning it or keeps a copy in
    // `pending`. The copy shares its state with the returned promise, so resolving it in Deliver
    // settles the caller's one.
    foundation::Promise<engine::Handle<engine::GameObject>> GetIcon() override {
        ++loads;
        foundation::Promise<engine::Handle<engine::GameObject>> icon;
        if (deferred) pending.push_back(icon);
        else icon.TryResolve(Make());
        return icon;
    }
    // Non-null parameters are taken as the player's own tap; the group screen passes null when it
    // opens the offer.
    void OnIconClick(const foundation::fields::Json* params) override {
        ++clicks;
        byUser = params != nullptr;
        if (onClick) onClick();
    }
    /// A fresh icon object bound to this data.
    engine::Handle<engine::GameObject> Make() {
        engine::Engine* engine = engine::Engine::Current();
        engine::GameObject& object = engine->CreateObject("Icon");
        object.AddComponent<engine::ui::RectTransform>();
        auto& icon = object.AddComponent<OfferIcon>();
        engine::GameObject& time = engine->CreateObject("Time", &object);
        // Wired before SetData, so the icon has its text in place when the data arrives.
        icon.timeText = &time.AddComponent<engine::ui::Text>();
        icon.SetData(*this);
        // A handle does not keep the object alive, so a test can see from `made` whether the icon
        // was destroyed.
        made.emplace_back(&object);
        return engine::Handle<engine::GameObject>(&object);
    }
    void Deliver() {
        // The list is moved out before the loop, because resolving a promise can run code that
        // calls GetIcon again and grows `pending` during the walk.
        auto waiting = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        pending.clear();
        // Each waiting request gets an object of its own; one icon could not have two panels as
        // its parent.
        for (auto& p : waiting) p.TryResolve(Make());
    }

    std::vector<OffersPanelType> types;
    bool wanted = true, hide = false, group = false, deferred = false, byUser = false;
    std::int32_t sort = 1;
    int loads = 0, clicks = 0;
    std::function<void()> onClick;
    std::vector<foundation::Promise<engine::Handle<engine::GameObject>>> pending;
    std::vector<engine::Handle<engine::GameObject>> made;
};

// Puts the test's own list in the place of the controller's source and finds panels, groups and
// icons for the checks.
class Offers : public HudFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        ASSERT_NE(Controller(), nullptr);
        // The lambda reads `data` anew on each call, so an entry added or removed counts from the
        // next pass on. It hands out raw pointers; ownership stays with `data`.
        Controller()->Source = [this] {
            std::vector<IOfferData*> out;
            for (auto& d : data) out.push_back(d.get());
            return out;
        };
    }
    OffersController* Controller() const { return Content().offersController.Get(); }
    OffersPanel& Panel(OffersPanelType type) const {
        OffersPanel* panel = Controller()->GetPanelByType(type);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The returned reference stays good when more data is added, because the vector moves only the
    // unique_ptrs and not the objects they own.
    FakeData& Add(std::vector<OffersPanelType> types = {OffersPanelType::Right}) {
        data.push_back(std::make_unique<FakeData>(std::move(types)));
        return *data.back();
    }
    // Takes the order from the children of the scroll content, which is how the icons are laid
    // out, and passes over children that have no icon or no data.
    static std::vector<std::int32_t> ContentOrder(OffersPanel& panel) {
        std::vector<std::int32_t> out;
        engine::GameObject& content = panel.ScrollContent.Get()->GetGameObject();
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (auto* icon = content.GetChild(i)->GetComponent<OfferIconBase>(); icon && icon->Data())
                out.push_back(icon->Data()->SortIndex());
        return out;
    }
    // Being found by the panel is not enough: an icon moved into the panel's group still belongs
    // to the panel but has another parent.
    static bool InContent(OffersPanel& panel, const IOfferData& d) {
        OfferIconBase* icon = panel.GetIconByData(&d);
        return icon && icon->GetGameObject().Parent() == &panel.ScrollContent.Get()->GetGameObject();
    }
    ActionsGroup& Group() const {
        // The cast checks that this panel's group is the kind with a count, a timer and a screen,
        // which the tests below need.
        auto* group = dynamic_cast<ActionsGroup*>(Panel(OffersPanelType::Right).offersGroup.Get());
        EXPECT_NE(group, nullptr);
        return *group;
    }

    std::vector<std::unique_ptr<FakeData>> data;
};

TEST_F(Offers, AnOfferGetsItsIconWithinASecondAndLosesItWhenItEnds) {
    FakeData& ending = Add();
    FakeData& withdrawn = Add();
    OffersPanel& right = Panel(OffersPanelType::Right);
    EXPECT_FALSE(right.GetGameObject().ActiveSelf());
    // No pass is called by hand here, so the icons prove that the controller updates itself within
    // the second.
    Seconds(1.1);
    ASSERT_NE(right.GetIconByData(&ending), nullptr);
    ASSERT_NE(right.GetIconByData(&withdrawn), nullptr);
    EXPECT_TRUE(right.GetGameObject().ActiveSelf());
    EXPECT_EQ(right.GetIconByData(&ending)->TimeText(), ending.TimeLeftString());

    // Withdrawn with time left: gone at the next pass.
    withdrawn.wanted = false;
    // Its end time is still an hour away, so only NeedShowIcon turning false can remove this icon.
    Controller()->OnUpdate();
    EXPECT_EQ(right.GetIconByData(&withdrawn), nullptr);
    EXPECT_FALSE(withdrawn.made.front().Get()) << "destroyed at once";

    // Its end time passed: gone at the next tick, and the empty panel switches off.
    ending.EndTime = static_cast<double>(GameTime::Now() - 1);
    Controller()->OnTimer();
    EXPECT_EQ(right.GetIconByData(&ending), nullptr);
    EXPECT_FALSE(right.GetGameObject().ActiveSelf());
}

TEST_F(Offers, APlayersOfferGetsTheCommonIconInItsPanel) {
    // Without a source the controller works from the player's own offers, which the block below
    // fills.
    Controller()->Source = nullptr;
    IdMap<foundation::fields::Json> block;
    // Key 7 is the entry that is replaced further down; `tm` lies 86400 s, one day, ahead of now.
    block.insert_or_assign(7, foundation::fields::Json{{"type", "noads"}, {"tm", static_cast<double>(GameTime::Now()) + 86400}});
    Player->Offers()->Update(&block);
    ASSERT_EQ(Player->Offers()->All().size(), 1u);
    // Good only until the Update with `reset` below, which frees this offer; the pointer is not
    // used after that.
    UserOffer* offer = Player->Offers()->All().front().get();
    Seconds(1.1);
    OfferIconBase* icon = Panel(OffersPanelType::NotShow).GetIconByData(offer);
    ASSERT_NE(icon, nullptr) << "made from the common icon template";
    EXPECT_EQ(icon->TimeText(), offer->TimeLeftString());
    EXPECT_EQ(Panel(OffersPanelType::Right).GetIconByData(offer), nullptr);

    // The offer made again: the old one is freed, its icon goes without its data being read
    // and the new one gets its own.
    block.insert_or_assign(7, foundation::fields::Json{{"type", "noads"}, {"reset", true},
                                                       {"tm", static_cast<double>(GameTime::Now()) + 86400}});
    Player->Offers()->Update(&block);
    ASSERT_EQ(Player->Offers()->All().size(), 1u);
    UserOffer* again = Player->Offers()->All().front().get();
    Seconds(1.1);
    const std::vector<OfferIconBase*> icons = Panel(OffersPanelType::NotShow).Icons();
    ASSERT_EQ(icons.size(), 1u);
    // Compares addresses: the one icon left must point at the new offer and not at the freed one.
    EXPECT_EQ(icons.front()->Data(), again);
}

TEST_F(Offers, TwoPassesBeforeTheIconLoadsStartOneLoad) {
    FakeData& slow = Add();
    slow.deferred = true;
    Controller()->OnUpdate();
    // The first load is still pending, so this pass finds no icon in the panel and has to remember
    // the request under way.
    Controller()->OnUpdate();
    EXPECT_EQ(slow.loads, 1);
    slow.Deliver();
    EXPECT_EQ(Panel(OffersPanelType::Right).Icons().size(), 1u);
    Controller()->OnUpdate();
    EXPECT_EQ(slow.loads, 1) << "the icon is there";
}

TEST_F(Offers, EachListedPanelTypeGetsItsOwnIcon) {
    FakeData& both = Add({OffersPanelType::Left, OffersPanelType::Right});
    FakeData& hidden = Add({OffersPanelType::NotShow});
    Controller()->OnUpdate();
    EXPECT_NE(Panel(OffersPanelType::Left).GetIconByData(&both), nullptr);
    EXPECT_NE(Panel(OffersPanelType::Right).GetIconByData(&both), nullptr);
    // Two panels need two objects, so the data must have been asked for an icon twice.
    EXPECT_NE(Panel(OffersPanelType::Left).GetIconByData(&both), Panel(OffersPanelType::Right).GetIconByData(&both));
    // Compares presence with the panel's type, so the loop checks both that NotShow has the icon
    // and that no other panel does.
    for (OffersPanel* panel : Controller()->Panels())
        EXPECT_EQ(panel->GetIconByData(&hidden) != nullptr, panel->PanelType() == OffersPanelType::NotShow)
            << static_cast<int>(panel->PanelType());
}

TEST_F(Offers, AnIconNobodyTakesAnyMoreIsDestroyed) {
    // The data went while its icon loaded.
    FakeData& gone = Add();
    gone.deferred = true;
    Controller()->OnUpdate();
    // `kept` holds the object alive after it leaves the source's list, so that it can still
    // deliver its icon late.
    std::unique_ptr<FakeData> kept = std::move(data.back());
    // The moved-from slot is now null and has to go before the next pass, or the source would hand
    // out a null pointer.
    data.pop_back();
    Controller()->OnUpdate();
    kept->Deliver();
    // Gives the destruction a frame to finish before the handle is checked.
    Frames(1);
    ASSERT_EQ(kept->made.size(), 1u);
    EXPECT_FALSE(kept->made.front().Get());
    EXPECT_TRUE(Panel(OffersPanelType::Right).Icons().empty());

    // The panel got an icon for the data by another way meanwhile.
    FakeData& twice = Add();
    twice.deferred = true;
    OffersPanel& right = Panel(OffersPanelType::Right);
    // Starts a load that stays pending, so that the icon added by hand below reaches the panel
    // first.
    Controller()->AddIconToPanel(twice, right, true, false);
    twice.deferred = false;
    // `made` now holds the icon added by hand first and the delivered one last, which is why
    // back() below is the late copy.
    auto* first = twice.Make().Get()->GetComponent<OfferIconBase>();
    right.Add(*first);
    twice.Deliver();
    Frames(1);
    EXPECT_EQ(right.Icons().size(), 1u);
    EXPECT_FALSE(twice.made.back().Get()) << "the late copy";
}

TEST_F(Offers, ShowByTypesLocksTheOthersUntilAnUnlockingShow) {
    // Each panel gets an icon, because an empty panel stays off and would look the same as a
    // locked one.
    for (OffersPanelType type : {OffersPanelType::Left, OffersPanelType::Right, OffersPanelType::TopRight}) Add({type});
    Controller()->OnUpdate();
    auto alpha = [this](OffersPanelType t) { return Panel(t).canvasGroup.Get()->Alpha(); };
    Controller()->ShowByTypes({OffersPanelType::Left});
    // The wait outlasts the fade, so the alpha values are read at rest.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(alpha(OffersPanelType::Left), 1.f);
    EXPECT_FLOAT_EQ(alpha(OffersPanelType::Right), 0.f);
    EXPECT_FALSE(Panel(OffersPanelType::Right).GetGameObject().ActiveSelf());
    // With false the lock that ShowByTypes put on the other panels holds; the later call with true
    // lifts it.
    Controller()->ShowAll(false);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(alpha(OffersPanelType::Right), 0.f) << "locked";
    EXPECT_TRUE(Panel(OffersPanelType::Right).VisibleLock());
    Controller()->ShowAll(true);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(alpha(OffersPanelType::Right), 1.f);
    EXPECT_TRUE(Panel(OffersPanelType::Right).GetGameObject().ActiveSelf());
}

TEST_F(Offers, AnEmptiedPanelStaysOffWhenShown) {
    FakeData& only = Add();
    Controller()->OnUpdate();
    OffersPanel& right = Panel(OffersPanelType::Right);
    ASSERT_TRUE(right.GetGameObject().ActiveSelf());
    only.wanted = false;
    Controller()->OnUpdate();
    ASSERT_FALSE(right.GetGameObject().ActiveSelf());
    // Nothing is locked here; the panel has to stay off only because it has no icons.
    right.Show(false);
    Seconds(0.6);
    EXPECT_FALSE(right.GetGameObject().ActiveSelf());
}

TEST_F(Offers, IconsAreLaidOutBySortIndex) {
    // Added as 3, 1, 2, so neither the order of adding nor its reverse could pass for sorting.
    for (std::int32_t sort : {3, 1, 2}) Add().sort = sort;
    Controller()->OnUpdate();
    EXPECT_EQ(ContentOrder(Panel(OffersPanelType::Right)), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(Offers, HiddenIconsGoIntoTheGroupFromTwoOn) {
    OffersPanel& right = Panel(OffersPanelType::Right);
    FakeData& lone = Add();
    lone.hide = true;
    Controller()->OnUpdate();
    EXPECT_TRUE(InContent(right, lone)) << "a single hidden-flagged icon stays in the content";
    EXPECT_FALSE(Group().GetGameObject().ActiveSelf());

    // The second flagged icon reaches the threshold of two, and the first one has to move out of
    // the content along with it.
    FakeData& second = Add();
    second.hide = true;
    Controller()->OnUpdate();
    EXPECT_EQ(Group().IconsCount(), 2);
    EXPECT_TRUE(Group().GetGameObject().ActiveSelf());
    EXPECT_FALSE(InContent(right, lone));

    // Down to one: it comes back into the content and the group switches off.
    second.wanted = false;
    Controller()->OnUpdate();
    EXPECT_TRUE(InContent(right, lone));
    EXPECT_FALSE(Group().GetGameObject().ActiveSelf());

    // Refilled: the group counts its icons again although it was off.
    second.wanted = true;
    Controller()->OnUpdate();
    EXPECT_EQ(Group().IconsCount(), 2);
    EXPECT_TRUE(Group().GetGameObject().ActiveSelf());
}

TEST_F(Offers, AGroupCountsAsOnePlace) {
    for (int i = 0; i < 4; ++i) Add();
    for (int i = 0; i < 2; ++i) Add().hide = true;
    Controller()->OnUpdate();
    // Four icons in the content and one group holding the two hidden ones make 4 + 1 = 5, not 6.
    EXPECT_EQ(Panel(OffersPanelType::Right).GetIconsCount(), 5);
}

TEST_F(Offers, AGroupedIconOpensTheGroupScreenOnlyAmongSeveral) {
    FakeData& first = Add();
    first.group = true;
    Controller()->OnUpdate();
    OfferIconBase* icon = Panel(OffersPanelType::Right).GetIconByData(&first);
    ASSERT_NE(icon, nullptr);
    // This is the only grouped icon so far, so the tap goes straight to its own data.
    icon->OnClick();
    EXPECT_EQ(first.clicks, 1) << "alone it opens its own offer";
    EXPECT_TRUE(first.byUser);

    FakeData& second = Add();
    second.group = true;
    // Both taps open a window, because a group screen whose offer opens none closes itself again.
    first.onClick = second.onClick = [this] { Stack->OpenZoneWindow(); };
    Controller()->OnUpdate();
    engine::GameObject* holder = Stack->Holder();
    // Counted before the tap, since the holder may already have children of its own.
    const std::size_t before = holder->ChildCount();
    icon->OnClick();
    Frames(1);
    EXPECT_GT(holder->ChildCount(), before) << "the group screen";
    // The first tap left this flag true, so false shows that the data was opened again, this time
    // with null parameters.
    EXPECT_FALSE(first.byUser) << "the screen opens the offer itself";
}

TEST_F(Offers, TheGroupScreenPagesInSortOrderAndWraps) {
    std::vector<FakeData*> grouped;
    // Added as 2, 1, 3, so that paging in the order of adding would give other pages than paging
    // by sort index.
    for (std::int32_t sort : {2, 1, 3}) {
        FakeData& d = Add();
        d.group = true;
        d.sort = sort;
        d.onClick = [this] { Stack->OpenZoneWindow(); };
        grouped.push_back(&d);
    }
    Controller()->OnUpdate();
    // Called with null, the group opens its screen at the lowest sort index, here 1.
    ActionsGroupScreen* screen = Group().OnClick(nullptr);
    ASSERT_NE(screen, nullptr);
    Frames(2);
    // -1 stands for no current icon, a value that none of the three sort indexes takes.
    auto shown = [&] { return screen->CurrentIcon() ? screen->CurrentIcon()->Data()->SortIndex() : -1; };
    EXPECT_EQ(shown(), 1);
    std::vector<std::int32_t> pages;
    // From 1, three steps give 2, 3 and then 1 again past the end; Prev from there has to wrap
    // back to 3.
    for (int i = 0; i < 3; ++i) {
        screen->Next();
        Frames(2);
        pages.push_back(shown());
    }
    EXPECT_EQ(pages, (std::vector<std::int32_t>{2, 3, 1}));
    screen->Prev();
    Frames(2);
    EXPECT_EQ(shown(), 3) << "before the first comes the last";
    EXPECT_FALSE(screen->IsWindowLoad());
}

TEST_F(Offers, AGroupScreenWithNothingToShowGoes) {
    FakeData& a = Add();
    FakeData& b = Add();
    a.group = b.group = true;  // their taps open no window
    Controller()->OnUpdate();
    // Held by handle, because the screen destroys itself and a raw pointer would then dangle.
    engine::Handle<ActionsGroupScreen> screen(Group().OnClick(nullptr));
    ASSERT_TRUE(screen.Get());
    Frames(3);
    EXPECT_FALSE(screen.Get()) << "no window opened: it would cover the HUD for good";
    // The first offer was tried exactly once before the screen gave up.
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(Offers, TheActionGroupShowsTheSoonestEnd) {
    FakeData& later = Add();
    FakeData& sooner = Add();
    // Hidden as well as grouped, so that both icons land in the group whose timer is read.
    later.group = sooner.group = later.hide = sooner.hide = true;
    // 60 s against the default 3600 s. It was added second, so taking the first icon's time would
    // fail.
    sooner.EndTime = static_cast<double>(GameTime::Now() + 60);
    Controller()->OnUpdate();
    // The text is written on a tick, so one is run by hand before it is read.
    Group().OnTimer();
    EXPECT_EQ(Group().TimerText(), sooner.TimeLeftString());
}

/// An icon whose alarm the test sets.
class AlarmIcon : public OfferIconBase {
public:
    bool alarm = false;
    bool NeedShowAlarm() const override { return alarm; }
};

TEST_F(Offers, AFoldedGroupPointsAtTheAlarmsItHides) {
    engine::GameObject& object = Engine.CreateObject("Folded");
    object.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& content = Engine.CreateObject("Icons", &object);
    auto& group = object.AddComponent<OffersGroup>();
    group.panelContent = &content.AddComponent<engine::ui::RectTransform>();
    std::vector<AlarmIcon*> icons;
    for (int i = 0; i < 2; ++i) icons.push_back(&Engine.CreateObject("Icon", &content).AddComponent<AlarmIcon>());
    struct Case {
        bool first, second, mark;
    };
    // Folded, the group still shows its first icon. An alarm on the second alone needs the group's
    // mark; with the first one alarming too, the player already sees one, and with none there is
    // nothing to mark.
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        icons[0]->alarm = c.first;
        icons[1]->alarm = c.second;
        EXPECT_EQ(group.NeedShowAlarm(), c.mark) << c.first << c.second;
    }
}

TEST_F(Offers, ASoftUpdateIconKeepsItsCaption) {
    engine::GameObject& object = Engine.CreateObject("Update");
    auto& icon = object.AddComponent<SoftUpdateIcon>();
    icon.timeText = &Engine.CreateObject("Time", &object).AddComponent<engine::ui::Text>();
    FakeData d;
    icon.SetData(d);
    // The data has an hour left, so a tick of an ordinary icon would replace the text with the
    // time left.
    icon.OnTimer();
    EXPECT_EQ(icon.TimeText(), Game::Localize("update_icon"));
}

TEST_F(Offers, ADropOfThreeFliesThreeCopiesIntoTheIcon) {
    engine::Transform* top = TheHud->HudTopLayer();
    ASSERT_NE(top, nullptr);
    // The icon sits on the same layer the copies fly on, so the count below has to leave it out.
    engine::GameObject& object = Engine.CreateObject("Icon", &top->GetGameObject());
    object.AddComponent<engine::ui::RectTransform>();
    auto& icon = object.AddComponent<OfferIcon>();
    icon.canvasGroup = &object.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& drop = Engine.CreateObject("Drop", &object);
    drop.AddComponent<engine::ui::RectTransform>();
    drop.SetActive(false);
    icon.dropTemplate = &drop;
    // Counts the live copies: children of the layer that carry an icon, without the original and
    // without those already being destroyed, which can stay in the child list for a while.
    auto copies = [&] {
        int n = 0;
        engine::GameObject& layer = top->GetGameObject();
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            engine::GameObject* child = layer.GetChild(i);
            if (child != &object && !child->IsDestroying() && child->GetComponent<OfferIconBase>()) ++n;
        }
        return n;
    };
    int inits = 0;
    // The callback runs once for each copy, so `inits` counts the flights that have started.
    foundation::Promise<void> done = icon.ShowDrop(3, [&](engine::GameObject&) { ++inits; });
    Frames(1);
    EXPECT_EQ(copies(), 1) << "the first flight starts at once";
    EXPECT_FLOAT_EQ(icon.canvasGroup.Get()->Alpha(), 0.f) << "only the copy shows";
    // The flights start at 0, 0.1 and 0.2 s, so all three are under way by now.
    Seconds(0.25);
    EXPECT_EQ(inits, 3) << "0.1 s apart";
    Seconds(3);
    EXPECT_FALSE(done.IsPending());
    EXPECT_EQ(copies(), 0) << "each copy goes after its shake";
    EXPECT_FLOAT_EQ(icon.canvasGroup.Get()->Alpha(), 1.f);

    // Without a drop template nothing flies.
    icon.dropTemplate = {};
    EXPECT_FALSE(icon.ShowDrop(3, {}).IsPending());
}

TEST_F(Offers, TheSideContentIsScaledForTabletsAndPhones) {
    struct Case {
        const char* device;
        int width, height;
        float dpi, scale;
    };
    // 2048 x 1536 at 264 dpi is a 9.7" tablet; 1920 x 1080 at 480 dpi a 4.6" phone.
    for (const Case& c : {Case{"tablet", 2048, 1536, 264.f, 0.8f}, Case{"phone", 1920, 1080, 480.f, 0.9f}}) {
        // The diagonal is the root of 2048² + 1536², 2560 pixels, and 2560 / 264 gives 9.7 inches;
        // for the phone about 2203 / 480 gives 4.6.
        Screen->Set(c.width, c.height, engine::ScreenOrientation::LandscapeLeft, c.dpi);
        // Checks the device class first, so that a wrong class is not taken for a wrong scale. The
        // exact comparison holds because both sides come from the same literal.
        ASSERT_EQ(Game::IsTablet(), c.scale == 0.8f) << c.device;
        // Each new icon lays its panel out again.
        Add({OffersPanelType::Left});
        Add({OffersPanelType::Right});
        Controller()->OnUpdate();
        for (OffersPanelType type : {OffersPanelType::Left, OffersPanelType::Right}) {
            const glm::vec3 scale = Panel(type).ScrollContent.Get()->GetTransform().LocalScale();
            EXPECT_FLOAT_EQ(scale.x, c.scale) << c.device << " panel " << static_cast<int>(type);
            EXPECT_FLOAT_EQ(scale.y, c.scale) << c.device << " panel " << static_cast<int>(type);
        }
    }
}

/// A fold-out group in the HUD's content: a collapse area on the left, three icons, an
/// expand button on the right, each with a graphic the pointer hits.
class FoldOut : public Offers {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Offers::SetUp());
        // Placed under the HUD's content so that pointer input sent through the engine reaches it.
        engine::GameObject& object = Engine.CreateObject("Folded", &Content().GetGameObject());
        Centre(object.AddComponent<engine::ui::RectTransform>(), {0.f, 0.f}, {500.f, 100.f});
        group = &object.AddComponent<OffersGroup>();

        engine::GameObject& leftObject = Engine.CreateObject("Left", &object);
        left = &leftObject.AddComponent<engine::ui::RectTransform>();
        // 40 wide around -200, it covers -220 to -180; the expand area mirrors it on the right,
        // and the folded content lies between them from -50 to 50.
        Centre(*left, {-200.f, 0.f}, {40.f, 100.f});
        group->panelLeft = left;
        group->buttonLeft = &Clickable(leftObject);

        engine::GameObject& contentObject = Engine.CreateObject("Icons", &object);
        content = &contentObject.AddComponent<engine::ui::RectTransform>();
        Centre(*content, {0.f, 0.f}, {100.f, 100.f});
        contentObject.AddComponent<engine::ui::Image>();
        group->panelContent = content;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& icon = Engine.CreateObject("Icon", &contentObject);
            icon.AddComponent<engine::ui::RectTransform>();
            icon.AddComponent<AlarmIcon>();
        }

        engine::GameObject& rightObject = Engine.CreateObject("Right", &object);
        right = &rightObject.AddComponent<engine::ui::RectTransform>();
        Centre(*right, {200.f, 0.f}, {40.f, 100.f});
        group->panelRight = right;
        group->buttonRight = &Clickable(rightObject);
        // The group starts in this frame, so its areas, buttons and content must all be wired
        // before it.
        Frames(1);  // starts: folded at once
    }
    // With both anchors on the parent's middle, the size delta is the real size and the position
    // is an offset from the parent's centre.
    static void Centre(engine::ui::RectTransform& rect, glm::vec2 position, glm::vec2 size) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
    }
    static BasicButton& Clickable(engine::GameObject& object) {
        object.AddComponent<engine::ui::Image>();
        object.AddComponent<engine::ui::Button>();
        return object.AddComponent<BasicButton>();
    }
    /// Where the rectangle's centre is on the screen.
    static glm::vec2 ScreenCentre(const engine::ui::RectTransform& rect) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre wherever the
        // pivot is.
        const auto corners = rect.GetWorldCorners();
        return engine::ui::RectTransformUtility::WorldToScreenPoint(Game::GuiCamera(), (corners[0] + corners[2]) * 0.5f);
    }
    // Press and release get a frame each, because a press taken back within the same frame could
    // go unseen.
    void Tap(glm::vec2 at) {
        Input->MovePointer(at);
        Input->PressPointer(0);
        Frames(1);
        Input->ReleasePointer(0);
        Frames(1);
    }
    /// The collapse area's width, the expand area's scale and the content's width.
    struct Look {
        float leftWidth, rightScale, contentWidth;
    };
    Look Now() const {
        return {left->SizeDelta().x, right->GetTransform().LocalScale().x, content->SizeDelta().x};
    }
    // Allows half a unit on the widths and 0.01 on the scale, so tiny remainders of an animation
    // do not fail a check.
    static void ExpectLook(const Look& seen, const Look& want, const char* when) {
        EXPECT_NEAR(seen.leftWidth, want.leftWidth, 0.5f) << when;
        EXPECT_NEAR(seen.rightScale, want.rightScale, 0.01f) << when;
        EXPECT_NEAR(seen.contentWidth, want.contentWidth, 0.5f) << when;
    }

    OffersGroup* group = nullptr;
    engine::ui::RectTransform *left = nullptr, *content = nullptr, *right = nullptr;
};

TEST_F(FoldOut, ItSlidesOpenAndShutOverItsFadeTime) {
    // Opening widens the content from one icon to three, 3 × 100 = 300, gives the collapse area
    // its 40 and shrinks the expand area to nothing.
    const Look folded{0.f, 1.f, 100.f}, open{40.f, 0.f, 300.f};
    ExpectLook(Now(), folded, "folded without animation at start");
    EXPECT_FALSE(group->IsExpanded());

    group->Expand(false);
    EXPECT_TRUE(group->IsExpanded());
    // 0.25 s falls inside the slide, and 0.35 s more make 0.6 s, past its end. The bounds in
    // between only ask that neither end has been reached.
    Seconds(0.25);
    const Look half = Now();
    EXPECT_GT(half.leftWidth, 0.5f) << "still on the way";
    EXPECT_LT(half.leftWidth, 39.5f) << "still on the way";
    EXPECT_GT(half.contentWidth, 100.5f);
    EXPECT_LT(half.contentWidth, 299.5f);
    Seconds(0.35);
    ExpectLook(Now(), open, "open after the fade time");

    group->Collapse(false);
    Seconds(0.6);
    ExpectLook(Now(), folded, "folded again");

    group->Expand(true);
    Frames(1);
    ExpectLook(Now(), open, "a forced expand takes no time");
}

TEST_F(FoldOut, ALaidOutContentOpensToItsPreferredWidth) {
    engine::GameObject& icons = content->GetGameObject();
    auto& layout = icons.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.SetSpacing(10.f);
    // The layout now sets the icons' widths, so the preferred 80 counts and not the size the icons
    // had.
    layout.SetChildControlWidth(true);
    for (std::size_t i = 0; i < icons.ChildCount(); ++i)
        icons.GetChild(i)->AddComponent<engine::ui::LayoutElement>().SetPreferredWidth(80.f);
    group->Expand(true);
    Frames(1);
    // 240 + 20 = 260, which differs from the 300 of icons without a layout, so the two ways of
    // measuring cannot be mixed up.
    EXPECT_NEAR(content->SizeDelta().x, 3 * 80.f + 2 * 10.f, 0.5f) << "three icons and two gaps";
}

TEST_F(FoldOut, ATapOutsideFoldsItButNotTheTapThatOpenedIt) {
    // A real tap on the button and not a call to Expand, because this very tap is the one the
    // group could mistake for a tap outside.
    Tap(ScreenCentre(*right));
    ASSERT_TRUE(group->IsExpanded()) << "the expand button opens it";
    Seconds(0.6);
    EXPECT_TRUE(group->IsExpanded()) << "the opening tap itself does not fold it";

    Tap(ScreenCentre(*content));
    Seconds(0.1);
    EXPECT_TRUE(group->IsExpanded()) << "a tap on the icons keeps it open";

    const glm::vec2 corner = ScreenCentre(*content) + glm::vec2(350.f, 250.f);
    // The group is still open from the first tap, so only this one can have folded it.
    Tap(corner);
    EXPECT_FALSE(group->IsExpanded()) << "a tap away from the group folds it";

    // Folded, the watcher is gone: opening again by code and folding by code leaves no
    // watcher behind that would fold a later expand.
    group->Expand(true);
    group->Collapse(true);
    group->Expand(true);
    // Time for a leftover watcher to act before the last check.
    Seconds(0.1);
    EXPECT_TRUE(group->IsExpanded());
}

/// A bank position selling a given product id.
class ProductItem : public UserBankItem {
public:
    explicit ProductItem(std::string id) : UserBankItem(1, std::string()), id(std::move(id)) {}
    std::string ProductId() const override { return id; }
    std::string id;
};

// Its window action does nothing, so the test can make offers that are no more than a set of bank
// items.
class PlainOffer : public UserOffer {
public:
    using UserOffer::UserOffer;
    void ShowMainWindow(const Json*) override {}
};

/// A store that knows the listed products.
class KnownProducts : public IStorePurchases {
public:
    // One product object serves for all known ids, because the check only needs to learn whether a
    // product exists.
    class Product : public IStoreProduct {
    public:
        std::string Price() const override { return "1"; }
        bool HasTrial() const override { return false; }
        std::string Currency() const override { return "USD"; }
        std::string Description() const override { return {}; }
        std::string Title() const override { return {}; }
    };
    // The store reports itself ready and its promises are already settled, so no test has to wait
    // for it.
    foundation::Promise<void> StartInitialize() override { return foundation::Promise<void>::Resolved(); }
    void OnGameLoad() override {}
    bool IsInited() const override { return true; }
    bool IsInitedAndRefreshed() const override { return true; }
    foundation::Promise<void> RefreshProducts() override { return foundation::Promise<void>::Resolved(); }
    foundation::Promise<void> OnInitedAndRefreshed() override { return foundation::Promise<void>::Resolved(); }
    void MakePurchase(const UserBankItem&, const std::string&, const Params&) override {}
    // Null for an id that is not listed is what makes a product count as unknown.
    const IStoreProduct* GetProduct(const std::string& productId) override {
        for (const std::string& id : known)
            if (id == productId) return &product;
        return nullptr;
    }
    // Returns a reference, so the empty list has to be a member and not a temporary.
    const std::vector<std::string>& NotProcessed() const override { return none; }

    std::vector<std::string> known;
    Product product;
    std::vector<std::string> none;
};

class MobileWithStore : public PlatformMobileHeadless {
public:
    IStorePurchases* Purchases() override { return store; }
    // Not owned. It starts as null, which stands for a platform without a store.
    IStorePurchases* store = nullptr;
};

class OffersWithStore : public Offers {
protected:
    void SetUp() override {
        // Set before Offers::SetUp, because the platform object is made while that runs. The
        // services own it; `Platform` only points at it.
        Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
            auto made = std::make_unique<MobileWithStore>();
            Platform = made.get();
            return made;
        };
        ASSERT_NO_FATAL_FAILURE(Offers::SetUp());
        ASSERT_NE(Platform, nullptr);
    }
    MobileWithStore* Platform = nullptr;
};

TEST_F(OffersWithStore, ProductInfoIsLoadedOnlyWhenTheStoreKnowsEveryProduct) {
    KnownProducts store;
    store.known = {"gems_1", "gems_2"};
    ProductItem known1("gems_1"), known2("gems_2"), unknown("gems_9"), noId("");
    // Declared after the items, so the offers are destroyed first and their raw item pointers do
    // not dangle.
    PlainOffer empty(1), sellsKnown(2), sellsUnknown(3), sellsNothing(4), nullItem(5);
    sellsKnown.BankItems = {{1, &known1}, {2, &known2}};
    // A known product beside an unknown one: a single miss must make the whole answer false.
    sellsUnknown.BankItems = {{1, &known1}, {9, &unknown}};
    sellsNothing.BankItems = {{1, &noId}};
    nullItem.BankItems = {{1, nullptr}};

    struct Case {
        const char* what;
        bool withStore;
        std::vector<const UserOffer*> offers;
        bool loaded;
    };
    // The answer is "all known" over the product ids found, so it is true when there are none to
    // look up: no offers, no items, an empty id or a null entry.
    const std::vector<Case> cases = {
        {"no offers", true, {}, true},
        {"an offer without bank items", true, {&empty}, true},
        {"every product known", true, {&sellsKnown}, true},
        {"one product unknown", true, {&sellsKnown, &sellsUnknown}, false},
        {"items without a product id are skipped", true, {&sellsNothing, &nullItem}, true},
        {"without a store nothing is known", false, {&sellsKnown}, false},
        {"without a store, nothing to know", false, {&empty, &sellsNothing}, true},
    };
    for (const Case& c : cases) {
        Platform->store = c.withStore ? &store : nullptr;
        EXPECT_EQ(OffersController::IsProductInfoLoaded(c.offers), c.loaded) << c.what;
    }
    // `store` is a local of this test, while the platform object lives on into the teardown.
    Platform->store = nullptr;
}

TEST_F(Offers, AnIconWhoseOfferWentWhileItLoadedLeavesNothingOnTheTopLayer) {
    engine::Transform* top = Game::HUD().HudTopLayer();
    ASSERT_NE(top, nullptr);
    // Leaves out objects already being destroyed, since they can remain in the child list until
    // the destruction is finished.
    auto LiveChildren = [top] {
        std::size_t live = 0;
        for (std::size_t i = 0; i < top->GetGameObject().ChildCount(); ++i)
            if (!top->GetGameObject().GetChild(i)->IsDestroying()) ++live;
        return live;
    };
    struct Case {
        const char* name;
        bool offerStays;
    };
    // The gone case has to run first: once the template is cached, the icon is made within the
    // call and no load is left to interrupt.
    for (const Case& c : {Case{"gone", false}, Case{"kept", true}}) {
        const std::size_t before = LiveChildren();
        // Held in a shared_ptr so that reset() can end the offer in the middle of the load. A load
        // with a strong reference of its own would keep it alive and fail the gone case.
        auto offer = std::make_shared<UserOfferNoAds>(90);
        foundation::Promise<engine::Handle<engine::GameObject>> icon = offer->GetIcon();
        if (!icon.IsPending()) {
            // A cached template is made at once, while the offer is alive: only the kept case holds.
            ASSERT_TRUE(c.offerStays) << c.name << ": the template did not load across frames";
        }
        // Freed after the request and before a frame runs, while the load is still under way.
        if (!c.offerStays) offer.reset();
        engine::Handle<engine::GameObject> made;
        icon.Then([&made](const engine::Handle<engine::GameObject>& h) { made = h; });
        Seconds(0.5);
        // The promise has to settle in both cases, so that nobody waits for good; whether an icon
        // came shows in `made`.
        ASSERT_FALSE(icon.IsPending()) << c.name;
        if (c.offerStays) {
            ASSERT_TRUE(made.IsValid()) << c.name;
            EXPECT_EQ(LiveChildren(), before + 1) << c.name;
            // No panel took this icon, so the test clears it off the top layer itself.
            engine::Destroy(made.Get());
            Frames(1);
        } else {
            EXPECT_FALSE(made.IsValid()) << c.name;
            EXPECT_EQ(LiveChildren(), before) << c.name << ": the made object is destroyed";
        }
    }
}

} // namespace
} // namespace game::test
