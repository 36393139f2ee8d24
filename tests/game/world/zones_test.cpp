/*
 * Checks when zones open, how their gates look, the camera tour that shows a newly opened zone,
 * and paid visits to the toxic zone. A test places zones, gates and buildings by name, sets the
 * saved level and tutorial step, and initialises either the whole map or one piece; names matter
 * because zones and buildings find their data by them. The tour holds a global input lock and the
 * player's control while it runs, and its progress is read from the followed camera target and the
 * gate's animation state. Toxic visits are driven by moving the clock and calling the timer by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerUser.h"
#include "game/player/EventsController.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/ToxicZoneTimerView.h"
#include "support/game/UserMapFake.h"
#include "WorldFixture.h"

using game::Game;
using game::MapBase;
using game::MapObjectToxicZone;
using game::MapObjectZone;
using game::MapObjectZoneGate;

namespace {

/// The gate's looks: closed, opening (0.5 s), open (looping), and the toxic flag.
engine::AnimatorControllerDef GateStates() {
    engine::AnimatorControllerDef def;
    // The closed and open states loop without end. Only the opening state runs out, after 0.5 s,
    // and the tour waits for that before it moves on.
    def.layers.push_back({"Base",
                          {{"st_0", 1.f, true, "", ""}, {"st_0-1", 0.5f, false, "", ""}, {"st_1", 1.f, true, "", ""}},
                          "st_0"});
    def.parameters = {{"GateOpened", engine::AnimatorParameterType::Bool, 0}};
    return def;
}

// Each test starts at level 1 and tutorial step 0, where both the beach and the reef are closed.
class ZonesTest : public game::test::WorldFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWorld());
        Local().Level = 1;
        Player->Settings()->SetTutorStep(0);
        // The tour looks the cameras up through Game, so they must exist under these names before
        // a map is initialised.
        for (const char* name : {Game::COMMON_VIRTUAL_CAMERA, Game::MOVE_VIRTUAL_CAMERA, Game::TARGET_VIRTUAL_CAMERA})
            Engine.CreateObject(name).AddComponent<engine::VirtualCamera>();
        // Makes the common camera the live one, so that TargetLive is false until a tour begins.
        Game::SetActiveCamera(Game::CommonVirtualCamera());
    }
    MapObjectZone& Zone(const char* code) { return Child(code).AddComponent<MapObjectZone>(); }
    // The animator is added before the gate, and the animation controller is made from the
    // finished object. The zone may be null, for a gate that belongs to none. The gate is not
    // initialised here; that is left to the map or to the test.
    template <class Gate = MapObjectZoneGate>
    Gate& GateOf(MapObjectZone* zone, const char* name) {
        engine::GameObject& object = Child(name);
        object.AddComponent<engine::Animator>(GateStates());
        auto& gate = object.AddComponent<Gate>();
        gate._zone = zone;
        gate._animationController = game::AnimationControllerFactory::CreateAnimationController(object);
        return gate;
    }
    /// A building of the entity, with its saved record.
    game::MapObjectBase& Building(const char* code) {
        // The code has to exist in the static data, as the entity is used without a check. Its
        // record must be in userMap before the map is initialised.
        const game::Entity* entity = Game::Static().Entities().Get(code);
        userMap.Add(*entity);
        return Child(code).AddComponent<game::MapObjectBase>();
    }
    // Compares by name hash, the form in which the gates publish their own states. The object must
    // carry an animator.
    static std::int32_t State(const game::MapObjectBase& gate) {
        return gate.GetGameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
    static bool GateFlag(const game::MapObjectBase& gate) {
        return gate.GetGameObject().GetComponent<engine::Animator>()->GetBool(MapObjectToxicZone::GATE_OPENED().Hash());
    }
    engine::Transform* Followed() const { return Game::TargetVirtualCamera()->Follow(); }
    // Of two virtual cameras the one with the higher priority is live, so this tells whether the
    // tour has the view.
    bool TargetLive() const { return Game::TargetVirtualCamera()->Priority() > Game::CommonVirtualCamera()->Priority(); }
    bool Locked() const { return Game::Locker()->IsLockedByKey(MapBase::SHOW_ZONE_GATES_LOCK); }
    // The cast to a reference throws if another kind of controller is installed, so a wrong setup
    // fails here and not later.
    game::EventsController& Events() const { return dynamic_cast<game::EventsController&>(Game::EventsController()); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    game::test::UserMapFake userMap;
};

} // namespace

TEST_F(ZonesTest, ABlockerShowsExactlyWhileItsZoneIsClosed) {
    struct Case {
        const char* zone;
        int tutorStep;
        int level;
        bool closed;
    };
    // The beach ignores the level: closed at level 9 while the tutorial is at step 0, open at
    // level 1 after step 1. The reef ignores the tutorial and opens at level 3.
    const std::vector<Case> cases = {
        {"Zone_Beach", 0, 9, true},   // level 1: the tutorial, not the level
        {"Zone_Beach", 1, 1, false},
        {"Zone_Reef", 1, 2, true},
        {"Zone_Reef", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " step " + std::to_string(c.tutorStep) + " level " + std::to_string(c.level));
        Player->Settings()->SetTutorStep(c.tutorStep);
        Local().Level = c.level;
        MapObjectZone& zone = Zone(c.zone);
        zone.Init(nullptr, TheMap);
        EXPECT_EQ(zone.GetGameObject().ActiveSelf(), c.closed);
        EXPECT_EQ(zone.IsOpened(), !c.closed);
    }
    // The beach opens once the tutorial's first step is done.
    Player->Settings()->SetTutorStep(0);
    MapObjectZone& beach = Zone("Zone_Beach");
    beach.Init(nullptr, TheMap);
    ASSERT_TRUE(beach.GetGameObject().ActiveSelf());
    Player->Settings()->SetTutorStep(1);
    // Makes a zone that is already initialised look at the tutorial step again, without a second
    // Init.
    beach.UpdateByPlayerLevel(true);
    EXPECT_FALSE(beach.GetGameObject().ActiveSelf());
}

TEST_F(ZonesTest, PiecesPlacedWithoutTheirPartsStayAsPlacedAndNeverOpen) {
    // High enough that the level cannot be what keeps a zone closed here.
    Local().Level = 99;
    MapObjectZone& unknown = Zone("Zone_Nowhere");
    MapObjectZone& hidden = Zone("Zone_Nowhere");
    // Placed inactive. A zone without data is left as it was found, so this one must not be
    // switched on and its twin must not be switched off.
    hidden.GetGameObject().SetActive(false);
    auto& loose = GateOf(nullptr, "LooseGate");
    // Gets neither an area trigger nor a timer view, yet the map still registers it as its toxic
    // entrance.
    auto& blind = GateOf<MapObjectToxicZone>(&Zone("Zone_Toxic"), "ToxicEntrance");
    TheMap->Init(&userMap, {});
    EXPECT_TRUE(unknown.GetGameObject().ActiveSelf());
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());
    EXPECT_FALSE(unknown.IsOpened());
    EXPECT_EQ(unknown.Data(), nullptr);
    EXPECT_EQ(State(loose), MapObjectZoneGate::CLOSE().Hash());
    EXPECT_TRUE(GameFixture::Logged("Zone_Nowhere"));
    EXPECT_EQ(TheMap->ToxicZone(), &blind);
    blind.OnPlayerCollideStay(*Hero);
    EXPECT_TRUE(World->opened.empty()) << "an entrance without its area offers nothing";
    EXPECT_TRUE(Hud->calls.empty());
    // With no zones to show, the tour is finished at once and never takes the lock.
    EXPECT_TRUE(TheMap->ShowZoneGates({}).IsResolved());
    EXPECT_FALSE(Locked());
}

TEST_F(ZonesTest, ALevelUpOpeningNoZoneTakesNothing) {
    Zone("Zone_Reef");
    TheMap->Init(&userMap, {});
    // Set to true beforehand, so that a tour wrongly started would be seen clearing it.
    Events().CanOpenWindowFromTimer = true;
    // The reef needs level 3, so reaching level 2 opens nothing.
    EXPECT_TRUE(TheMap->OnLevelUp(2).IsResolved());
    Seconds(3);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(World->opened.empty());
    EXPECT_TRUE(Events().CanOpenWindowFromTimer);
    EXPECT_TRUE(Hero->ControlAvailable);
    EXPECT_TRUE(Hud->calls.empty());
}

TEST_F(ZonesTest, TheTourVisitsTheGateThenEachBuildingAndGivesControlBackWhenTheWindowCloses) {
    MapObjectZone& beach = Zone("Zone_Beach");
    auto& gate = GateOf(&beach, "Gate_Beach");
    game::MapObjectBase& home = Building("HomeBase");
    Building("BotShop");  // a building of another zone stays out of the tour
    game::MapObjectBase& factory = Building("Factory_1");
    Zone("Zone_Reef");
    TheMap->Init(&userMap, {});
    ASSERT_TRUE(beach.GetGameObject().ActiveSelf());

    // Left pending, it keeps the zone window open until the test resolves it, which separates the
    // end of the tour from the return of control.
    const foundation::Promise<void> zoneWindow;
    World->closes["zone"] = zoneWindow;
    // The beach depends on this step and not on the level, so it has to be set before OnLevelUp
    // looks for newly opened zones.
    Player->Settings()->SetTutorStep(1);
    foundation::Promise<void> reacted = TheMap->OnLevelUp(1);
    EXPECT_TRUE(reacted.IsResolved()) << "the caller does not wait for the tour";
    EXPECT_FALSE(Events().CanOpenWindowFromTimer);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Hero->ControlAvailable);
    EXPECT_EQ(Followed(), &gate.GetTransform());
    EXPECT_TRUE(TargetLive());

    // The timeline from here: the gate opens at 1 s, its animation ends at about 1.5 s, and each
    // building is then shown for about a second. The checks fall at 0.9, 1.1, 1.6, 2.65 and 3.7 s,
    // each a little to one side of a change.
    Seconds(0.9);
    EXPECT_TRUE(beach.GetGameObject().ActiveSelf()) << "the camera rests 1 s first";
    Seconds(0.2);
    EXPECT_FALSE(beach.GetGameObject().ActiveSelf());
    EXPECT_EQ(State(gate), MapObjectZoneGate::OPEN_START().Hash());
    EXPECT_EQ(Followed(), &gate.GetTransform()) << "waits for the opening";
    Seconds(0.5);
    EXPECT_EQ(State(gate), MapObjectZoneGate::OPEN().Hash());
    EXPECT_EQ(Followed(), &home.GetTransform());
    // Slightly longer than the second spent on a building, so the camera has moved on to the next
    // one.
    Seconds(1.05);
    EXPECT_EQ(Followed(), &factory.GetTransform());
    EXPECT_TRUE(World->opened.empty());
    Seconds(1.05);
    EXPECT_EQ(World->opened, (std::vector<std::string>{"zone"}));
    EXPECT_FALSE(Locked()) << "released before the window";
    EXPECT_FALSE(Hero->ControlAvailable) << "control waits for the window";
    EXPECT_TRUE(TargetLive());

    // Closing the window ends the last part: control, the common camera and the timed windows come
    // back together, and the HUD is asked for its events panel.
    World->closes["zone"].Resolve();
    EXPECT_TRUE(Hero->ControlAvailable);
    EXPECT_FALSE(TargetLive());
    EXPECT_TRUE(Events().CanOpenWindowFromTimer);
    EXPECT_EQ(Hud->calls, (std::vector<std::string>{"events panel"}));
}

TEST_F(ZonesTest, AMapUnloadedDuringTheTourGivesTheInputBack) {
    GateOf(&Zone("Zone_Reef"), "Gate_Reef");
    TheMap->Init(&userMap, {});
    Local().Level = 3;
    TheMap->OnLevelUp(3);
    ASSERT_TRUE(Locked());
    // The lock belongs to Game and not to the map, so it would stay held after the map is gone if
    // the map did not release it.
    Engine.DestroyImmediate(*Root);
    EXPECT_FALSE(Locked());
    // Long enough for a tour of this zone, which has no buildings here, to reach its window if it
    // were still running.
    Seconds(3);
    EXPECT_TRUE(World->opened.empty()) << "the tour ends with its map";
}

TEST_F(ZonesTest, AGateOfAnOpenZoneLooksOpenAtLoad) {
    Local().Level = 3;
    auto& gate = GateOf(&Zone("Zone_Reef"), "Gate_Reef");
    auto& closed = GateOf(&Zone("Zone_Toxic"), "Gate_Toxic");
    TheMap->Init(&userMap, {});
    // The gate is in its final state straight after Init: a zone opened in an earlier session does
    // not play the opening again. The toxic zone is still closed at level 3.
    EXPECT_EQ(State(gate), MapObjectZoneGate::OPEN().Hash());
    EXPECT_EQ(State(closed), MapObjectZoneGate::CLOSE().Hash());
}

namespace {

/// The toxic entrance with its zone, area trigger and timer text; the player at level 5.
class ToxicZoneTest : public ZonesTest {
protected:
    void SetUp() override {
        // Runs first because it loads the world and sets level 1, which the next line replaces.
        ZonesTest::SetUp();
        Local().Level = 5;
        Entrance = &GateOf<MapObjectToxicZone>(&Zone("Zone_Toxic"), "ToxicGate");
        Area = &Child("ToxicArea").AddComponent<game::MapObjectTrigger>();
        Entrance->_mapObjectTrigger = Area;
        engine::GameObject& timer = Child("Timer", &Entrance->GetGameObject());
        Timer = &timer.AddComponent<game::ToxicZoneTimerView>();
        Text = &Child("Text", &timer).AddComponent<engine::ui::Text>();
        Timer->_timerText = Text;
        Entrance->_toxicZoneTimerView = Timer;
    }
    // Kept apart from SetUp so that a test can choose the saved timer before the map reads it. The
    // entity's code has to match the name given to the entrance object.
    void LoadMap() {
        const game::Entity* entity = Game::Static().Entities().Get("ToxicGate");
        userMap.Add(*entity);
        TheMap->Init(&userMap, {});
    }
    /// What the toxic window does on purchase.
    void Pay() {
        // The saved timer holds the moment the visit ends, or -1 when there is none. It is written
        // before TryStartTimer, which has to find the new end.
        Local().ToxicZoneTimer = game::ToxicZoneTimerView::GetTimerSeconds(Timer->Zone()->Time);
        Local().ToxicZoneRevealed.SetValue(true);
        Timer->TryStartTimer();
    }
    // Moves the clock, given in milliseconds, in one jump and then calls the timer once. Tick(299)
    // is therefore a single late call, not 299 small ones.
    void Tick(std::int64_t seconds) {
        Advance(seconds * 1000);
        Timer->OnTimer();
    }

    MapObjectToxicZone* Entrance = nullptr;
    game::MapObjectTrigger* Area = nullptr;
    game::ToxicZoneTimerView* Timer = nullptr;
    engine::ui::Text* Text = nullptr;
};

} // namespace

TEST_F(ToxicZoneTest, APaidVisitOpensTheGateCountsDownAndEndsOutside) {
    Local().ToxicZoneTimer = -1;
    LoadMap();
    EXPECT_EQ(TheMap->ToxicZone(), Entrance) << "found under its entity's code";
    EXPECT_EQ(Hud->calls, (std::vector<std::string>{"bar init"}));
    // A player who only walks past gets no offer; it appears once they stand still.
    Hero->moving = true;
    Entrance->OnPlayerCollideStay(*Hero);
    EXPECT_TRUE(World->opened.empty());
    Hero->moving = false;
    Entrance->OnPlayerCollideStay(*Hero);
    Entrance->OnPlayerCollideStay(*Hero);
    EXPECT_EQ(World->opened, (std::vector<std::string>{"toxic"})) << "once per visit of the entrance";

    Pay();
    EXPECT_TRUE(Timer->IsOpened);
    EXPECT_TRUE(GateFlag(*Entrance));
    // Leaving the entrance would allow a new offer, so it is the running visit alone that prevents
    // one here.
    Entrance->OnPlayerCollideExit(*Hero);
    Entrance->OnPlayerCollideStay(*Hero);
    EXPECT_EQ(World->opened.size(), 1u) << "no offer while a visit runs";
    Tick(1);
    EXPECT_EQ(Text->GetText(), "00:04:59");
    // Together with the first second this makes 300, the whole five minutes. At zero the gate
    // closes, the saved timer returns to -1 and the text is emptied.
    Tick(299);
    EXPECT_FALSE(Timer->IsOpened);
    EXPECT_FALSE(GateFlag(*Entrance));
    EXPECT_EQ(Local().ToxicZoneTimer, -1);
    EXPECT_EQ(Text->GetText(), "");
}

TEST_F(ToxicZoneTest, AVisitEndingWithThePlayerInsideIsExtendedUntilTheyLeave) {
    Local().ToxicZoneTimer = -1;
    LoadMap();
    Pay();
    // Fires the area trigger directly, without moving the player, and the entrance answers by
    // marking them as inside.
    Area->OnPlayerEntered.OnNext({});
    EXPECT_TRUE(Local().ToxicZoneEntered);
    EXPECT_EQ(Hud->calls.back(), "poisoning");
    // The paid 300 s are over, but closing now would shut the player in, so the visit gets 5 more
    // seconds.
    Tick(300);
    EXPECT_TRUE(Timer->IsOpened);
    EXPECT_EQ(Text->GetText(), "00:00:05");
    EXPECT_TRUE(GateFlag(*Entrance));
    Tick(3);
    EXPECT_EQ(Text->GetText(), "00:00:02");
    // These 2 s use up the extension, and with the player still inside another 5 s begin.
    Tick(2);
    EXPECT_EQ(Text->GetText(), "00:00:05") << "still inside: again";
    Area->OnPlayerExited.OnNext({});
    EXPECT_FALSE(Local().ToxicZoneEntered);
    EXPECT_EQ(Hud->calls.back(), "recovery");
    // Leaving does not end the visit at once: the last extension runs out first, so the gate is
    // still open after 4 of its 5 s and closes with the fifth.
    Tick(4);
    EXPECT_TRUE(GateFlag(*Entrance));
    Tick(1);
    EXPECT_FALSE(Timer->IsOpened);
    EXPECT_FALSE(GateFlag(*Entrance));
}

TEST_F(ToxicZoneTest, TheLoadResumesARunningVisitAndClearsAPastOrAbsentOne) {
    struct Case {
        const char* name;
        std::int64_t timerFromNow;  // 0: no visit (-1)
        bool running;
    };
    const std::vector<Case> cases = {
        {"running visit", 120, true},
        {"timer in the past", -30, false},
        {"no visit", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each row, because a row without a running visit resets it to 0.
        Local().ToxicLevel.SetValue(3);
        // An offset of 0 is translated to -1, no visit; any other offset is added to the current
        // time, so -30 gives an end that passed half a minute ago.
        Local().ToxicZoneTimer = c.timerFromNow == 0 ? -1 : game::GameTime::Now() + c.timerFromNow;
        auto& entrance = GateOf<MapObjectToxicZone>(&Zone("Zone_Toxic"), "ToxicGate");
        auto& area = Child("ToxicArea").AddComponent<game::MapObjectTrigger>();
        auto& timer = Child("Timer", &entrance.GetGameObject()).AddComponent<game::ToxicZoneTimerView>();
        entrance._mapObjectTrigger = &area;
        entrance._toxicZoneTimerView = &timer;
        // Initialises just this entrance. The map is not initialised, so the one wired in SetUp
        // plays no part.
        entrance.Init(nullptr, TheMap);
        EXPECT_EQ(timer.IsOpened, c.running);
        EXPECT_EQ(GateFlag(entrance), c.running);
        EXPECT_EQ(Local().ToxicZoneTimer >= 0, c.running);
        EXPECT_EQ(Local().ToxicLevel.Value(), c.running ? 3 : 0) << "the level resets without a running visit";
    }
}

TEST_F(ToxicZoneTest, TheAKeyEndsAVisitOnlyInTheEditorFlavour) {
    Local().ToxicZoneTimer = -1;
    LoadMap();
    Pay();
    const std::int64_t end = Local().ToxicZoneTimer;
    // The flavour is shared by the whole process, so it is remembered here and put back after the
    // loop for the tests that follow.
    const game::GameTypeEnum flavour = game::BuildSettings::GameType();
    // The game flavour goes first, since the key press in the editor flavour overwrites the end
    // time the first check compares with.
    for (game::GameTypeEnum type : {game::GameTypeEnum::Game, game::GameTypeEnum::Editor}) {
        game::BuildSettings::SetGameType(type);
        Input->TapKey(engine::KeyCode::A);
        Frames(2);
        if (type == game::GameTypeEnum::Game) EXPECT_EQ(Local().ToxicZoneTimer, end) << "ignored outside the editor";
        else EXPECT_EQ(Local().ToxicZoneTimer, game::GameTime::Now());
    }
    game::BuildSettings::SetGameType(flavour);
    // The key only moves the end to the present moment; the visit is closed by the timer's next
    // call.
    Tick(1);
    EXPECT_FALSE(Timer->IsOpened) << "ends at the next tick";
}
