/*
 * Checks what a map object shows and plays: which content variant a spawned unit wears, which bone
 * holds its rope, when the upgrade sign is bound, and when a trigger pad plays its animations.
 * Units are built from JSON templates under one map, given their data and then initialised, which
 * is when the content is chosen. The turn of the variants is counted per kind of unit in state
 * that outlives a single test, so the fixture resets it before and after each one. The pad test
 * needs no template and calls the trigger methods directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/MapObjectUpgradeSignView.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectCollideAnimation.h"
#include "game/world/PlayerView.h"
#include "game/world/WorldComponents.h"
#include "game/world/animation/AnimationController.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"

namespace {

/// Records the animations it is asked to play.
struct RecordingController : game::AnimationController {
    std::vector<std::string> played;
    Promise Play(const game::AnimationRef& animation, bool loop) override {
        // The suffix sets a looped call apart from a plain one, so an expected "on" also proves
        // that the animation was not looped; a null reference is recorded as "none".
        played.push_back(animation ? animation->Name() + (loop ? " looped" : "") : "none");
        return Promise::Resolved();
    }
};

struct ContentsFixture : ::testing::Test {
    ContentsFixture() {
        engine::RegisterWorldComponents();
        game::RegisterWorldComponents();
        // With turn counters left over from another test, the first unit here could start at Blue
        // instead of Red.
        game::UnitView::ResetContentIndexes();
        map.SetPlayer(&player);
        crab.Id = 1;
        crab.Health = 10;
        turtle.Id = 2;
        turtle.Health = 10;
    }
    ~ContentsFixture() override { game::UnitView::ResetContentIndexes(); }

    game::UnitView& Spawn(const engine::Template& t, const game::UnitData& data) {
        engine::GameObject* object = engine.Instantiate(t, &root);
        EXPECT_NE(object, nullptr);
        auto* unit = object->GetComponent<game::UnitView>();
        EXPECT_NE(unit, nullptr);
        // The data has to be in place before Init, which picks the variant by the unit's kind. The
        // cast on the null spawner only selects the Init overload.
        unit->Data = &data;
        unit->Init(static_cast<game::MapObjectSpawner*>(nullptr), &map);
        return *unit;
    }
    const engine::Template& Parse(const std::string& json) {
        std::string error;
        // Templates are cached by name: each text gets its own.
        const engine::Template* t = engine.ParseTemplate(json, "unit" + std::to_string(++parsed), &error);
        EXPECT_NE(t, nullptr) << error;
        return *t;
    }

    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("Map_1");
    game::Map& map = root.AddComponent<game::Map>();
    game::PlayerView& player = engine.CreateObject("Player", &root).AddComponent<game::PlayerView>();
    game::UnitData crab, turtle;
    int parsed = 0;
};

// Two child variants, each with its own spine somewhere below it.
constexpr const char* CHILD_VARIANTS = R"({"name":"Unit",
  "components":[{"type":"UnitView","_levelContents":["Red","Blue"]}],
  "children":[
    {"name":"Red","children":[{"name":"Body","children":[{"name":"spine"}]}]},
    {"name":"Blue","components":[{"type":"Animator"}],"children":[{"name":"spine"}]}]})";

} // namespace

// Each kind keeps its own turn, wrapping after the last variant: the crabs get Red, Blue, Red and
// the turtles Red, Blue. With one counter for both, the third crab would be the fourth unit and
// get Blue.
TEST_F(ContentsFixture, ChildVariantsGoInTurnPerKindAndOnlyTheChosenOneShows) {
    const engine::Template& t = Parse(CHILD_VARIANTS);
    struct Case {
        const game::UnitData* kind;
        const char* content;
    };
    const std::vector<Case> cases = {
        {&crab, "Red"}, {&crab, "Blue"}, {&turtle, "Red"}, {&crab, "Red"}, {&turtle, "Blue"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        game::UnitView& unit = Spawn(t, *cases[i].kind);
        engine::GameObject& content = unit.CurrentContent();
        EXPECT_EQ(content.Name(), cases[i].content);
        EXPECT_EQ(content.Parent(), &unit.GetGameObject());
        for (const char* name : {"Red", "Blue"}) {
            EXPECT_EQ(unit.GetGameObject().FindChild(name)->ActiveSelf(), std::string(name) == cases[i].content) << name;
        }
        EXPECT_EQ(unit.CatchBone().GetGameObject().Name(), "spine");
        // Both variants have a "spine", so the name alone could not show that the bone belongs to
        // the visible one.
        EXPECT_TRUE(unit.CatchBone().GetGameObject().IsChildOf(content)) << "the bone of the chosen content";
        EXPECT_EQ(unit.Animator() != nullptr, std::string(cases[i].content) == "Blue")
            << "the animator comes from the chosen content";
    }
}

// The variants sit under an inactive holder, where one used in place could not be seen; hence an
// active copy directly under the unit. The third unit wraps back to Small, as there are two
// variants.
TEST_F(ContentsFixture, VariantsKeptElsewhereAreCopiedUnderTheUnit) {
    const engine::Template& t = Parse(R"({"name":"Unit",
      "components":[{"type":"UnitView","_levelContents":["Looks/Small","Looks/Big"]}],
      "children":[{"name":"Looks","active":false,"children":[
        {"name":"Small","children":[{"name":"spine"}]},
        {"name":"Big"}]}]})");
    for (const char* expected : {"Small", "Big", "Small"}) {
        SCOPED_TRACE(expected);
        game::UnitView& unit = Spawn(t, crab);
        engine::GameObject& content = unit.CurrentContent();
        EXPECT_EQ(content.Parent(), &unit.GetGameObject()) << "a copy under the unit, not the stored one";
        EXPECT_TRUE(content.ActiveSelf());
        EXPECT_EQ(content.Name().rfind(expected, 0), 0u) << content.Name();
        const bool hasSpine = std::string(expected) == "Small";
        // Small brings its own spine; Big has none, and the bone falls back to the unit's own
        // transform.
        EXPECT_EQ(&unit.CatchBone() == &unit.GetTransform(), !hasSpine) << "no spine: the unit holds the rope";
    }
}

// Without _levelContents the content is the object holding the animator, or the unit itself if no
// animator is set either. The spine is then looked for in the whole unit: in the first case it
// lies under Rig, outside the content Skin.
TEST_F(ContentsFixture, WithoutLevelContentsTheAnimatorsObjectAndTheUnitsSpineAreUsed) {
    struct Case {
        const char* name;
        const char* json;
        const char* content;  // name of CurrentContent
        const char* bone;     // name of CatchBone's object
    };
    const std::vector<Case> cases = {
        {"animator and spine",
         R"({"name":"Unit","components":[{"type":"UnitView","_contentAnimator":"Skin"}],
             "children":[{"name":"Skin","components":[{"type":"Animator"}]},{"name":"Rig","children":[{"name":"spine"}]}]})",
         "Skin", "spine"},
        {"nothing at all: the unit itself", R"({"name":"Unit","components":[{"type":"UnitView"}]})", "Unit", "Unit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::UnitView& unit = Spawn(Parse(c.json), crab);
        EXPECT_EQ(unit.CurrentContent().Name().rfind(c.content, 0), 0u) << unit.CurrentContent().Name();
        EXPECT_EQ(unit.CatchBone().GetGameObject().Name().rfind(c.bone, 0), 0u);
    }
}

// Binding happens in Init, not at creation. Two buildings share one sign here to show that the
// latest Init wins, and a building without a sign must still get through Init.
TEST_F(ContentsFixture, TheUpgradeSignIsBoundAtEveryInitOnlyWhenSet) {
    const engine::Template& t = Parse(R"({"name":"Factory_1",
      "components":[{"type":"MapObjectBase","_upgradeSignView":"Sign"}],
      "children":[{"name":"Sign","components":[{"type":"MapObjectUpgradeSignView"}]}]})");
    engine::GameObject* object = engine.Instantiate(t, &root);
    ASSERT_NE(object, nullptr);
    auto* building = object->GetComponent<game::MapObjectBase>();
    auto* sign = object->FindChild("Sign")->GetComponent<game::MapObjectUpgradeSignView>();
    ASSERT_TRUE(building && sign);
    EXPECT_FALSE(sign->Inited()) << "inert until the object's Init";
    building->Init(nullptr, &map);
    EXPECT_EQ(sign->MapObject(), building);
    auto& other = engine.CreateObject("Factory_2", &root).AddComponent<game::MapObjectBase>();
    other._upgradeSignView = sign;
    other.Init(nullptr, &map);
    EXPECT_EQ(sign->MapObject(), &other) << "each Init binds the sign again";

    auto& bare = engine.CreateObject("Gate", &root).AddComponent<game::MapObjectBase>();
    bare.Init(nullptr, &map);
    EXPECT_TRUE(bare.Inited()) << "no sign: nothing to bind";
}

// The pad keeps a list of the colliders inside, plays "on" when it stops being empty and "off"
// when it empties again. One exit takes out one entry: after step 4 the list holds the crab once
// and the hero twice, so the exits of steps 5 and 6 still leave one hero, and only step 7 brings
// the "off".
TEST_F(ContentsFixture, CollideAnimationPlaysOnForTheFirstAndOffAfterTheLast) {
    engine::GameObject& pad = engine.CreateObject("Pad", &root);
    auto& controller = pad.AddComponent<RecordingController>();
    auto& animation = pad.AddComponent<game::MapObjectCollideAnimation>();
    animation._animationController = &controller;
    engine::Collider& hero = player.GetGameObject().AddComponent<engine::Collider>();
    engine::Collider& crabBody = engine.CreateObject("Crab", &root).AddComponent<engine::Collider>();

    struct Step {
        bool enter;
        engine::Collider* who;
        std::vector<std::string> played;  // all played so far
    };
    const std::vector<Step> steps = {
        {true, &hero, {"on"}},
        {true, &crabBody, {"on"}},       // a unit counts too, no second "on"
        {false, &hero, {"on"}},          // the crab is still inside
        {true, &hero, {"on"}},
        {true, &hero, {"on"}},           // entered twice: listed twice
        {false, &hero, {"on"}},
        {false, &crabBody, {"on"}},
        {false, &hero, {"on", "off"}},   // the last one left
        {true, &crabBody, {"on", "off", "on"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].enter) animation.OnTriggerEnter(*steps[i].who);
        else animation.OnTriggerExit(*steps[i].who);
        // The whole history is compared after each step, so an animation played too early fails at
        // the step that caused it.
        EXPECT_EQ(controller.played, steps[i].played);
    }
}
