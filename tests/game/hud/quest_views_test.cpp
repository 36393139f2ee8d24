/*
 * Drives the quest views of the HUD with prepared quest records and checks what they show: the
 * sign and icon on a quest giver, the direction arrows, and the side quest panel. A test shapes
 * the static quests with Rewrite, builds a map of givers, puts in the player's progress with
 * State, and then announces a change through InvokeQuestUpdate before it reads the view. Rewritten
 * records and current progress are separate state, and Reset clears just the latter. The arrow's
 * own distance and rounding rules are tested alone, on a bare engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/DirectionIndicator.h"
#include "game/hud/QuestViews.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/QuestsPanel.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/UserUpgrades.h"
#include "game/windows/GameWindowsController.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/PlayerView.h"
#include "game/windows/QuestFixture.h"
#include "game/windows/quests/ShipQuestWindows.h"

namespace game::test {
namespace {

// Holds the quest layouts shared by the sign, icon, arrow and panel tests. Tests that build a map
// call a layout first, so the givers are created over the rewritten quests.
class QuestViews : public QuestFixture {
protected:
    /// Quest 5 at Quester_Part: a ship part with a minute's repair; quest 13 its one task.
    void ShipPart() {
        Rewrite(5, 11, [](Quest& q) {
            q.GiverId = PART;
            // Parent 10 is the ship's quest, which makes quest 5 one of its parts. PreviousId 0
            // means nothing has to come before it; tests that need a waiting part set it to 11.
            q.ParentId = 10;
            q.PreviousId = 0;
            // The count that completes the part: State(5, 0) is started, State(5, 2) is ready for
            // its reward.
            q.NeedCount = 2;
        });
        Rewrite(13, 2, [](Quest& q) {
            q.GiverId = PART;
            q.ParentId = 5;
            q.PreviousId = 0;
            // With three needed, State(13, 1) is a running task, State(13, 3) a finished one, and
            // State(13, 3, true) one whose reward was taken.
            q.NeedCount = 3;
        });
    }
    /// Quest 5 at Quester_Side: ten shells, which crabs drop.
    void SideQuest() {
        Rewrite(5, 2, [](Quest& q) {
            q.GiverId = SIDE;
            // Neither a parent nor a predecessor, so the quest belongs to no chain and nothing
            // holds it back.
            q.ParentId = 0;
            q.PreviousId = 0;
            q.NeedCount = 10;
        });
    }
    // The cast result is dereferenced at once, so the entity must be among those given to MakeMap
    // and must be a quest giver.
    MapObjectQuest& Giver(int entity) const {
        return *dynamic_cast<MapObjectQuest*>(map.GetMapObjectById(E(entity).ModelId));
    }
    engine::Transform* At(int entity) const { return &Giver(entity).GetTransform(); }
    // Clears the player's progress only. Changes made by Rewrite stay, so a case that alters a
    // record has to be undone by a later one.
    void Reset() { quests->Data.Current.clear(); }
};

TEST_F(QuestViews, TheSignShowsWhatTheGiversChainOffers) {
    ShipPart();
    MakeMap({SHIP, PART});
    // The sign is created under its giver's object and gets the giver in Init; the second sign
    // does the same for the ship, so one update can be seen from both ends of the chain.
    auto& sign = Engine.CreateObject("Sign", &Giver(PART).GetGameObject()).AddComponent<QuestSignView>();
    sign.Init(Giver(PART));
    auto& shipSign = Engine.CreateObject("Sign", &Giver(SHIP).GetGameObject()).AddComponent<QuestSignView>();
    shipSign.Init(Giver(SHIP));
    const std::int64_t now = GameTime::Now();
    // The cases run in order and are not independent: progress is cleared before each, but a
    // PreviousId set in one lasts into the next.
    const struct {
        const char* name;
        std::function<void()> state;
        QuestSignView* view;
        const char* shown;
    } cases[] = {
        {"the part can start", [] {}, &sign, "exclamation_on"},
        {"the part waits for another", [&] {
             Rewrite(5, 5, [](Quest& q) { q.PreviousId = 11; });
         }, &sign, "exclamation_off"},
        {"a task can start", [&] {
             // Undoes the previous case's rewrite. Left at 11, quest 5 would still wait in all the
             // cases below.
             Rewrite(5, 5, [](Quest& q) { q.PreviousId = 0; });
             State(5, 0);
         }, &sign, "exclamation_on"},
        {"a task runs", [&] {
             State(5, 0);
             State(13, 1);
         }, &sign, "question_off"},
        {"a task can be rewarded", [&] {
             State(5, 0);
             State(13, 3);
         }, &sign, "question_on"},
        {"the part can be rewarded", [&] {
             State(5, 2);
             // The part has its 2 of 2 and its task is already collected, so the reward on offer
             // is the part's own.
             State(13, 3, true);
         }, &sign, "question_on"},
        {"the ship's children never start its sign", [&] { State(10, 0); }, &shipSign, "question_off"},
        {"a part's repair can start", [&] {
             State(10, 0);
             // Collected and with no repair time given: the repair has yet to be started, and that
             // is what the ship's sign offers.
             State(11, 3, true);
         }, &shipSign, "exclamation_on"},
        {"a part under repair", [&] {
             State(10, 1);
             // The fourth argument is the moment the repair ends. Sixty seconds ahead of now keeps
             // it running for the whole case.
             State(11, 3, true, now + 60);
         }, &shipSign, "question_off"},
    };
    for (const auto& c : cases) {
        Reset();
        c.state();
        // Both quests are announced for each case, since the table mixes the part's sign, which
        // follows quest 5, with the ship's, which follows quest 10.
        quests->InvokeQuestUpdate(Q(5));
        quests->InvokeQuestUpdate(Q(10));
        EXPECT_EQ(c.view->State(), c.shown) << c.name;
    }
    // An update outside the chain leaves the sign as it was.
    Reset();
    // This progress would give question_on, so a sign that recomputed on the unrelated quest 2
    // would be caught. It still reads exclamation_on because the last case left quest 5 unstarted
    // with nothing before it.
    State(5, 2);
    State(13, 3, true);
    sign.OnQuestUpdate(&Q(2));
    EXPECT_EQ(sign.State(), "exclamation_on") << "as the last case left it";
    // Quest 13 is a child of quest 5 and so part of the giver's chain; now the sign recomputes and
    // finds the part at 2 of 2.
    sign.OnQuestUpdate(&Q(13));
    EXPECT_EQ(sign.State(), "question_on");
}

TEST_F(QuestViews, TheIconOffersTheQuestOnlyOnceItCanBeHeldOrStarted) {
    ShipPart();
    // Makes quest 5 wait for part 11, so the icon starts out with a reason to show text in place
    // of its button.
    Rewrite(5, 5, [](Quest& q) { q.PreviousId = 11; });
    MakeMap({SHIP, PART});
    engine::GameObject& root = Engine.CreateObject("Icon", &Giver(PART).GetGameObject());
    auto& icon = root.AddComponent<QuestIconView>();
    engine::GameObject& button = Engine.CreateObject("Button", &root);
    button.AddComponent<engine::ui::Button>();
    // The view's fields are filled by hand, and all of them before Init, which already chooses
    // between button and text.
    icon._button = &button.AddComponent<ButtonText>();
    icon._button.Get()->SetLabel(&Engine.CreateObject("Label", &button).AddComponent<engine::ui::Text>());
    engine::GameObject& container = Engine.CreateObject("TextContainer", &root);
    icon._textContainer = &container;
    icon._text = &Engine.CreateObject("Text", &container).AddComponent<engine::ui::Text>();
    // Two different paths, so that the test can tell which chain the icon picked.
    icon._shipChainIcon = "img/icons/ship";
    icon._mainChainIcon = "img/icons/main";
    icon.Init(Giver(PART));
    EXPECT_EQ(icon.Quest(), &Q(5));
    EXPECT_EQ(icon.ChainIcon(), "img/icons/ship") << "a part belongs to the ship's chain";
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(container.ActiveSelf());
    EXPECT_EQ(icon._text.Get()->GetText(), Game::Localize("finish_prev_quest"));

    State(11, 3, true, GameTime::Now() - 1);  // the previous part is repaired
    // No quest update is sent here. Switching the object off and on is what makes the icon look at
    // the progress again.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(container.ActiveSelf());
    EXPECT_EQ(icon._button.Get()->Text(), Game::Localize(Q(5).TitleKey()));
    icon._button.Get()->onClick().Invoke();
    EXPECT_NE(Stack->GetOpenWindow<ShipChildQuestWindow>(), nullptr) << "the part's giver opens the part's window";
}

TEST(QuestArrow, HidesWithinTwentyAndReadsWholeMetresHalvesToEven) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Arrow");
    auto& indicator = object.AddComponent<DirectionIndicator>();
    engine::GameObject& arrow = engine.CreateObject("Shape", &object);
    indicator._arrow = &arrow;
    indicator._textDistance = &engine.CreateObject("Distance", &arrow).AddComponent<engine::ui::Text>();
    engine::GameObject& target = engine.CreateObject("Target");
    indicator.SetDirection(&target.GetTransform());
    // Twenty itself is still hidden, and a hidden arrow reports -1 metres. Halves go to the even
    // neighbour: 20.5 reads 20 and 21.5 reads 22, where rounding halves up would give 21 for the
    // first. The 19 after two shown distances checks that the arrow hides again.
    const struct {
        float distance;
        bool shown;
        long long metres;
    } cases[] = {{20.f, false, -1}, {20.5f, true, 20}, {21.5f, true, 22}, {19.f, false, -1}, {33.4f, true, 33}};
    for (const auto& c : cases) {
        target.GetTransform().SetPosition({0.f, 0.f, c.distance});
        indicator.Step();
        EXPECT_EQ(arrow.ActiveSelf(), c.shown) << c.distance;
        EXPECT_EQ(indicator.ShownMetres(), c.metres) << c.distance;
    }
    // The target is 5 above the arrow. Were height counted, forward.y would be about 5 / 30.4 =
    // 0.16; the arrow must stay level and point along x.
    target.GetTransform().SetPosition({30.f, 5.f, 0.f});
    indicator.Step();
    const glm::vec3 forward = object.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-4f) << "turned toward the target on the ground plane";
    EXPECT_NEAR(forward.y, 0.f, 1e-4f);
}

/// The givers' map with a player whose arrows controller has its template.
class QuestArrows : public QuestViews {
protected:
    // Builds the player in the order the views need: the cargo component and the arrows controller
    // with its template are in place before Init, so arrows can be set up from the progress
    // present at that moment.
    PlayerView& MakePlayer() {
        // Sets the limit that the cargo test reaches: a load of 10 is a full one.
        Player->Upgrades()->CargoCapacity().SetValue(10.f);
        engine::GameObject& body = Engine.CreateObject("Player", &root);
        cargo = &body.AddComponent<CharacterDeliveryComponent>();
        auto& player = body.AddComponent<PlayerView>();
        engine::GameObject& holder = Engine.CreateObject("Quests", &body);
        arrows = &holder.AddComponent<QuestsIndicatorsController>();
        engine::GameObject& tmpl = Engine.CreateObject("QuestArrow", &holder);
        arrows->_indicator = &tmpl.AddComponent<DirectionIndicator>();
        // The template is switched off so that it does not stand in the scene as an arrow itself.
        tmpl.SetActive(false);
        player._questsIndicators = arrows;
        map.SetPlayer(&player);
        player.Init(&record, &map);
        return player;
    }
    // Places the crab straight ahead on z, so z is its distance from a player at the origin. The
    // map does not hear of it until the test calls OnUnitCreated.
    UnitView& Crab(float z) {
        auto& unit = Engine.CreateObject("Crab", &root).AddComponent<UnitView>();
        unit.Data = Game::Static().Units().Get("Crab");
        unit.GetTransform().SetPosition({0.f, 0.f, z});
        return unit;
    }
    // Gives null both for a quest without an arrow and for an arrow without a target;
    // IndicatorCount tells the two apart.
    engine::Transform* TargetOf(int quest) const {
        DirectionIndicator* indicator = arrows->IndicatorOf(Q(quest));
        return indicator ? indicator->Target() : nullptr;
    }
    // The player is given this record's address, so it lives in the fixture and not inside
    // MakePlayer.
    ServerPlayer record;
    CharacterDeliveryComponent* cargo = nullptr;
    QuestsIndicatorsController* arrows = nullptr;
};

TEST_F(QuestArrows, TheMainAndShipQuestsPointAtTheirGiversBeforeTheyStart) {
    MakeMap({MAIN, SHIP});
    MakePlayer();
    EXPECT_EQ(TargetOf(1), At(MAIN));
    EXPECT_EQ(TargetOf(10), At(SHIP));
    State(1, 0);
    quests->InvokeQuestUpdate(Q(1));
    EXPECT_EQ(TargetOf(1), nullptr) << "a started main quest has no target of its own";
}

TEST_F(QuestArrows, AnArrowFollowsTheNearestLivingUnitAndHidesWithAFullCargo) {
    SideQuest();
    MakeMap({SIDE});
    // Three of ten shells: the quest is running, so its arrow looks for crabs and not for the
    // giver.
    State(5, 3);
    MakePlayer();
    EXPECT_EQ(TargetOf(5), nullptr) << "no crab lives";
    UnitView& far = Crab(50.f);
    map.OnUnitCreated(far);
    EXPECT_EQ(TargetOf(5), &far.GetTransform());
    // At 30 against 50 the new crab is nearer, so the existing arrow changes target and no second
    // one is added.
    UnitView& near = Crab(30.f);
    map.OnUnitCreated(near);
    EXPECT_EQ(TargetOf(5), &near.GetTransform());
    EXPECT_EQ(arrows->IndicatorCount(), 1u) << "one arrow per quest";

    DirectionIndicator* indicator = arrows->IndicatorOf(Q(5));
    EXPECT_TRUE(indicator->IsShown());
    // Equal to the capacity set in MakePlayer. The same indicator is checked before and after, so
    // it is hidden and shown again, not replaced.
    cargo->Cargo.SetValue(10.f);
    EXPECT_FALSE(indicator->IsShown()) << "a full cargo hides the quest arrows";
    cargo->Cargo.SetValue(0.f);
    EXPECT_TRUE(indicator->IsShown());

    // With the nearer crab dead the arrow falls back to the one at 50; once that dies too, the
    // arrow is removed altogether.
    map.OnUnitDied(near);
    EXPECT_EQ(TargetOf(5), &far.GetTransform());
    map.OnUnitDied(far);
    EXPECT_EQ(TargetOf(5), nullptr);
    EXPECT_EQ(arrows->IndicatorCount(), 0u);

    State(5, 10);  // done: back to the giver
    quests->InvokeQuestUpdate(Q(5));
    EXPECT_EQ(TargetOf(5), At(SIDE));
}

TEST_F(QuestArrows, ARewardedPartWhoseRepairCanStartPointsAtTheShip) {
    ShipPart();
    MakeMap({SHIP, PART});
    State(10, 0);
    State(5, 2);
    MakePlayer();
    EXPECT_EQ(TargetOf(5), At(PART));
    // Same count, now collected. The giver has nothing more to hand out, and the next step, the
    // repair, is started at the ship.
    State(5, 2, true);
    quests->InvokeQuestUpdate(Q(5));
    EXPECT_EQ(TargetOf(5), At(SHIP));
}

class QuestPanel : public QuestViews {
protected:
    // Passing true includes inactive objects in the search, which is needed because the panel
    // switches itself off when it has nothing to list.
    QuestsPanel& Panel() const { return *Content().GetGameObject().GetComponentInChildren<QuestsPanel>(true); }
    std::string DescOf(std::size_t line) const { return Panel().Items()[line]->_desc.Get()->GetText(); }
};

TEST_F(QuestPanel, ListsTheSideQuestsByDifferenceAndHidesWhenNoneIsLeft) {
    SideQuest();
    quests->InvokeQuestUpdate(Q(1));
    QuestsPanel& panel = Panel();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "nothing to list";
    EXPECT_EQ(panel._text.Get()->GetText(), Game::Localize("quests"));

    ServerQuest& first = State(2, 3);
    State(1, 0);  // the main quest is never listed
    quests->InvokeQuestUpdate(Q(2));
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    ASSERT_EQ(panel.Items().size(), 1u);
    QuestItemView* line = panel.Items()[0];
    EXPECT_EQ(line->Quest(), &first);
    EXPECT_EQ(line->_title.Get()->GetText(), Game::Localize(Q(2).TitleKey()));
    EXPECT_EQ(DescOf(0), Game::Localize(Q(2).DescShortKey()) + " (3/5)");

    // Compares the pointer, not the text: rebuilding the list on each update would show the same
    // words through a different line object.
    quests->InvokeQuestUpdate(Q(2));
    ASSERT_EQ(panel.Items().size(), 1u);
    EXPECT_EQ(panel.Items()[0], line) << "an unchanged set keeps its lines";

    State(5, 0);
    quests->InvokeQuestUpdate(Q(5));
    ASSERT_EQ(panel.Items().size(), 2u);
    EXPECT_EQ(panel.Items()[0], line);
    EXPECT_EQ(panel.Items()[1]->Quest()->Id, 5) << "a new quest comes last";

    // One quest leaves and another enters, so the size stays 2. An update that compared only sizes
    // would miss the change; quest 5 moves up and the part follows it.
    State(2, 5, true);  // completed and collected
    State(11, 3, true);  // a part whose repair can start
    quests->InvokeQuestUpdate(Q(2));
    ASSERT_EQ(panel.Items().size(), 2u);
    EXPECT_EQ(panel.Items()[0]->Quest()->Id, 5);
    EXPECT_EQ(DescOf(1), Game::Localize(Q(11).DescShortRepairKey()));

    Reset();
    quests->InvokeQuestUpdate(Q(2));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    // The panel is inactive at this point, so it must keep receiving quest updates while hidden.
    State(5, 1);
    quests->InvokeQuestUpdate(Q(5));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf()) << "back with the next quest to list";
    ASSERT_EQ(panel.Items().size(), 1u) << "the lines of the quests gone are gone";
    EXPECT_EQ(panel.Items()[0]->Quest()->Id, 5);
}

TEST_F(QuestPanel, TheFoldButtonShowsTheListAndTurnsTheArrow) {
    State(2, 3);
    quests->InvokeQuestUpdate(Q(2));
    QuestsPanel& panel = Panel();
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    // The list's folded state is read after a frame has run.
    Frames(1);
    EXPECT_FALSE(panel._listContainer.Get()->ActiveSelf());
    panel._btn.Get()->onClick().Invoke();
    // Gives the arrow time to finish turning, as its angle is compared with the end value.
    Seconds(0.3);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_TRUE(panel._listContainer.Get()->ActiveSelf());
    // A half turn may be reported as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::abs(panel._arrow.Get()->GetTransform().LocalEulerAngles().z), 180.f, 0.5f);
    quests->InvokeQuestUpdate(Q(2));
    EXPECT_TRUE(panel._listContainer.Get()->ActiveSelf()) << "the fold survives a refresh";
    panel._btn.Get()->onClick().Invoke();
    Seconds(0.3);
    EXPECT_FALSE(panel._listContainer.Get()->ActiveSelf());
    EXPECT_NEAR(panel._arrow.Get()->GetTransform().LocalEulerAngles().z, 0.f, 0.5f);
}

} // namespace
} // namespace game::test
