/*
 * Checks that JSON templates and scenes turn into live objects with their fields, references and
 * wake order intact, and that bad input is refused whole. One group of tests parses JSON text or
 * copies live objects directly; the other writes JSON files into a temporary resources directory
 * and loads them by name. Both rely on a probe component that counts its wake-ups in one
 * process-wide counter, so the fixtures register it and zero that counter before a test body runs.
 * Deferred work such as scene loading is driven by explicit calls to Step, and the checks between
 * those calls pin what may be seen at that moment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateBuilder.h"
#include "foundation/fields/MathFields.h"
#include "support/engine/LogCapture.h"
#include "support/engine/TempDir.h"

using engine::Engine;
using engine::GameObject;
using engine::Handle;

namespace {

enum class Mood { Calm, Angry };

// Carries one field for each kind of value these tests put through JSON: number, string, vector,
// colour, enum, list, asset path, and handles to an object, to its own type and to a transform.
struct Mover : engine::Component {
    float speed = 1.f;
    std::string label;
    glm::vec3 offset{0.f};
    foundation::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> waypoints;
    engine::AssetPath icon;
    Handle<GameObject> target;
    Handle<Mover> buddy;
    Handle<engine::Transform> pivot;

    // What Awake saw, to show fields and references are in place before it runs.
    bool awakeSawTarget = false;
    int* awakeCount = nullptr;

    // The generic parameter lets one list serve whatever visitor is passed in. The strings are the
    // JSON keys, so renaming one breaks the texts below; awakeSawTarget and awakeCount are left
    // out and are therefore not template data.
    static void Describe(auto& d) {
        d.Field("speed", &Mover::speed);
        d.Field("label", &Mover::label);
        d.Field("offset", &Mover::offset);
        d.Field("tint", &Mover::tint);
        d.Field("mood", &Mover::mood);
        d.Field("waypoints", &Mover::waypoints);
        d.Field("icon", &Mover::icon);
        d.Field("target", &Mover::target);
        d.Field("buddy", &Mover::buddy);
        d.Field("pivot", &Mover::pivot);
    }

protected:
    void Awake() override {
        // Records the handle's state at this moment, because a check made after Instantiate
        // returns could not tell whether the reference was set before or after waking.
        awakeSawTarget = target.IsValid();
        ++Count();
    }

public:
    // A function-local static is shared by the Movers of every engine in the process and outlives
    // a single test, so the counts below hold only after a reset.
    static int& Count() {
        static int count = 0;
        return count;
    }
};

// Deliberately not passed to ComponentRegistry::Register, which the live-copy test depends on.
struct Unregistered : engine::Component {};

// Three objects, two of which hold a Mover. Reference paths start at the template root, not at the
// object that holds them: Body's own Mover also writes "Body/Gun" to reach its child.
const char* PLAYER = R"({
  "name": "Player", "tag": "Player", "layer": 3,
  "position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0},
  "components": [{"type": "Mover", "speed": 2.5, "label": "hero", "offset": {"x": 1, "y": 0, "z": 0},
                  "tint": {"r": 1, "g": 0, "b": 0, "a": 1}, "mood": 1, "waypoints": [4, 5],
                  "icon": "Sprites/Hero", "target": "Body/Gun", "buddy": "Body", "pivot": ""}],
  "children": [
    {"name": "Body", "components": [{"type": "Mover", "enabled": false, "target": "Body/Gun"}],
     "children": [{"name": "Gun", "active": false}]}
  ]
})";

struct TemplateTest : ::testing::Test {
    // The engine member is built before this body runs. Registration is repeated for each test, so
    // registering the same name again has to stay harmless.
    TemplateTest() {
        engine::ComponentRegistry::Register<Mover>("Mover");
        Mover::Count() = 0;
    }
    Engine engine;
};
} // namespace

TEST_F(TemplateTest, InstantiateCopiesTheTreeWithSettingsAndFieldsAndWakesItBeforeReturning) {
    const engine::Template* t = engine.ParseTemplate(PLAYER, "Prefabs/Player.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Mover::Count(), 0) << "the prototype never wakes";
    EXPECT_EQ(engine.ObjectCount(), 0u) << "prototypes are not counted as live objects";
    GameObject* player = engine.Instantiate(*t);
    ASSERT_NE(player, nullptr);
    // Two Movers wake, the Player's and Body's. Body's is disabled, so being disabled does not
    // hold back Awake; an inactive object does, as the Sleeper test shows.
    EXPECT_EQ(Mover::Count(), 2);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->Layer(), 3);
    EXPECT_NEAR(player->GetTransform().LocalPosition().z, 3.f, 1e-5f);
    // The angle has a looser tolerance than the position because it comes back from a rotation
    // rather than from a stored number.
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.f, 1e-3f);
    auto* mover = player->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->awakeSawTarget);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->label, "hero");
    EXPECT_FLOAT_EQ(mover->offset.x, 1.f);
    EXPECT_EQ(mover->tint, (foundation::Color{1, 0, 0, 1}));
    // The file holds the number 1, which is the value of the second enumerator.
    EXPECT_EQ(mover->mood, Mood::Angry);
    EXPECT_EQ(mover->waypoints, (std::vector<int>{4, 5}));
    EXPECT_EQ(mover->icon.path, "Sprites/Hero");
    GameObject* gun = player->FindChild("Body/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->ActiveSelf());
    auto* bodyMover = player->FindChild("Body")->GetComponent<Mover>();
    EXPECT_FALSE(bodyMover->Enabled());
    EXPECT_FALSE(bodyMover->IsActiveAndEnabled());
    // Player, Body and Gun: the inactive Gun counts as a live object too.
    EXPECT_EQ(engine.ObjectCount(), 3u);
}

TEST_F(TemplateTest, ReferencesPointIntoEachCopyNeverIntoThePrototypeOrAnotherCopy) {
    const engine::Template* t = engine.ParseTemplate(PLAYER, "Prefabs/Player.json");
    ASSERT_NE(t, nullptr);
    GameObject* first = engine.Instantiate(*t);
    // Parenting the second copy under the first puts two equal trees in one hierarchy, where a
    // reference resolved against the wrong root would show up in the loop below.
    GameObject* second = engine.Instantiate(*t, first);
    for (GameObject* copy : {first, second}) {
        auto* mover = copy->GetComponent<Mover>();
        EXPECT_EQ(mover->target.Get(), copy->FindChild("Body/Gun"));
        EXPECT_EQ(mover->buddy.Get(), copy->FindChild("Body")->GetComponent<Mover>());
        EXPECT_EQ(mover->pivot.Get(), &copy->GetTransform());
    }
    EXPECT_EQ(second->Parent(), first);
    // Destroying the first copy must take the second with it, since that is its child. The count
    // is read after a Step, which lets the destruction complete.
    engine::Destroy(first);
    engine.Step(0.01);
    EXPECT_EQ(engine.ObjectCount(), 0u);
    // The template still stands after its copies are gone.
    EXPECT_NE(engine.Instantiate(*t), nullptr);
}

TEST_F(TemplateTest, CopyOfALiveObjectKeepsReferencesThatLeaveIt) {
    GameObject& outside = engine.CreateObject("outside");
    GameObject& original = engine.CreateObject("original");
    GameObject& child = original.CreateChild("child");
    auto& mover = original.AddComponent<Mover>();
    // One handle leaves the copied tree and one stays inside it. The first must still point at the
    // same outside object, while the second must be redirected from the original Mover to the
    // copied one.
    mover.target = &outside;
    mover.buddy = &mover;
    child.AddComponent<Unregistered>();
    test::LogCapture logs;
    GameObject& copy = engine.Instantiate(original);
    auto* copied = copy.GetComponent<Mover>();
    EXPECT_EQ(copied->target.Get(), &outside);
    EXPECT_EQ(copied->buddy.Get(), copied);
    // A component whose type is not registered is left out of the copy with a log message; the
    // child that held it is still copied.
    EXPECT_EQ(copy.FindChild("child")->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(logs.Contains("is not a registered component"));
}

TEST_F(TemplateTest, AnInactiveTemplateRootStaysAsleepUntilActivated) {
    const engine::Template* t = engine.ParseTemplate(R"({"name": "Sleeper", "active": false,
        "components": [{"type": "Mover"}]})", "Sleeper.json");
    ASSERT_NE(t, nullptr);
    GameObject* o = engine.Instantiate(*t);
    EXPECT_EQ(Mover::Count(), 0);
    o->SetActive(true);
    EXPECT_EQ(Mover::Count(), 1);
}

TEST_F(TemplateTest, BadFilesGiveOneClearErrorAndLeaveNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each expected text is the start of the error: file name, path of names from the root, then
    // the component index and field where they apply. Entries that end in a colon and a space
    // leave the rest of the wording open. The layer -2147483649 is one below the smallest 32-bit
    // int, and 4294967299 is 2^32 + 3.
    const Case cases[] = {
        {R"({"name": "A", )", "Bad.json: not valid JSON"},
        {R"([1, 2])", "Bad.json: expected an object, got array"},
        {R"({"name": "A", "colour": 1})", "Bad.json: A: unknown key 'colour'"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Jumper"}]}]})",
         "Bad.json: A/B.components[0]: unknown component 'Jumper'"},
        {R"({"name": "A", "components": [{"type": "Mover", "sped": 2}]})",
         "Bad.json: A.components[0] (Mover): unknown field 'sped'"},
        {R"({"name": "A", "components": [{"type": "Mover", "speed": "fast"}]})",
         "Bad.json: A.components[0] (Mover).speed: "},
        {R"({"name": "A", "components": [{"type": "Mover", "target": "../Elsewhere"}]})",
         "Bad.json: A.components[0] (Mover).target: reference '../Elsewhere' is not inside the template"},
        {R"({"name": "A", "components": [{"type": "Mover", "buddy": "B"}], "children": [{"name": "B"}]})",
         "Bad.json: A.components[0] (Mover).buddy: reference 'B' has no component of the referenced type"},
        {R"({"name": "A", "position": {"x": "left"}})", "Bad.json: A.position: "},
        // Past the int range the layer was once cut down to its low bits (3 here).
        {R"({"name": "A", "children": [{"name": "B", "layer": 4294967299}]})", "Bad.json: A/B.layer: integer out of range"},
        {R"({"name": "A", "layer": -2147483649})", "Bad.json: A.layer: integer out of range"},
        {R"({"name": "A", "layer": 1.5})", "Bad.json: A.layer: expected an integer"},
        {R"({"name": "A", "children": [{"name": "B", "children": [7]}]})", "Bad.json: A/B: expected an object, got number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::LogCapture logs;
        std::string error;
        // A new engine for each case makes the object count below speak for this text alone. The
        // Mover registration still applies, as it is not tied to an engine instance.
        Engine local;
        EXPECT_EQ(local.ParseTemplate(c.text, "Bad.json", &error), nullptr);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the error begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // This has to be an ASSERT, because the next line indexes the first captured entry.
        ASSERT_EQ(logs.Count(foundation::LogLevel::Error), 1u);
        EXPECT_NE(logs.lines[0].second.find(error), std::string::npos);
        EXPECT_EQ(local.ObjectCount(), 0u);
        EXPECT_EQ(Mover::Count(), 0) << "no component of a refused file woke";
    }
}

namespace {
// Objects nested `levels` deep through "children", each with a component.
std::string NestedTemplate(int levels) {
    // A level opens an object and its "children" array, so it costs two JSON levels. At 60 levels
    // the last object sits at JSON depth 119 and its "offset" at 122, which still fits the
    // parser's bound of 128.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name":"n","components":[{"type":"Mover","offset":{"x":1,"y":2,"z":3}}],"children":[)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}
} // namespace

TEST_F(TemplateTest, NestingIsBoundedAndTheErrorNamesTheDeepestObject) {
    std::string error;
    EXPECT_NE(engine.ParseTemplate(NestedTemplate(engine::TemplateBuilder::MAX_DEPTH), "Deep.json", &error), nullptr)
        << error;

    test::LogCapture logs;
    // Past the JSON bound: refused by the parse.
    EXPECT_EQ(engine.ParseTemplate(NestedTemplate(10000), "Deeper.json", &error), nullptr);
    EXPECT_EQ(error, "Deeper.json: not valid JSON: nesting deeper than 128 levels");

    // A tree made in memory meets the builder's own bound.
    foundation::fields::Json tree = foundation::fields::Json::object();
    // Points at the innermost object so far. It moves on to the child just added, and the parent
    // is not touched again, so the pointer stays good.
    foundation::fields::Json* at = &tree;
    for (int i = 0; i < 100; ++i) {
        (*at)["name"] = "n";
        (*at)["components"] = foundation::fields::Json::parse(R"([{"type":"Mover","offset":{"x":1,"y":2,"z":3}}])");
        at = &(*at)["children"].emplace_back(foundation::fields::Json::object());
    }
    engine::TemplateBuilder builder(engine, "Tree.json");
    EXPECT_EQ(builder.Build(tree, engine.ActiveScene(), nullptr), nullptr);
    std::string deepest = "n";
    // Starts at 1 because the string already holds one name. The result has MAX_DEPTH names, the
    // path of the last object still allowed, and the error blames that one for having children.
    for (int i = 1; i < engine::TemplateBuilder::MAX_DEPTH; ++i) deepest += "/n";
    EXPECT_EQ(builder.Error(), "Tree.json: " + deepest + ": children nested deeper than 60 levels");
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(TemplateTest, ReferencesOutsideATemplateAreRefused) {
    Mover m;
    // Reads the handle directly, with no builder at work, so there is no tree in which "Body"
    // could be looked up.
    auto result = foundation::fields::FromJson(foundation::fields::Json("Body"), m.target);
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find("outside a template"), std::string::npos);
}

namespace {
struct SceneTest : ::testing::Test {
    SceneTest() {
        engine::ComponentRegistry::Register<Mover>("Mover");
        Mover::Count() = 0;
        Write("Scenes/Town.json", R"({"objects": [
            {"name": "Square", "components": [{"type": "Mover", "target": "Well"}], "children": [{"name": "Well"}]},
            {"name": "Gate", "active": false, "components": [{"type": "Mover"}]}]})");
        Write("Scenes/Broken.json", R"({"objects": [{"name": "Ok"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
        Write("Prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Mover", "speed": 9}]})");
    }
    void Write(const std::string& name, const std::string& text) {
        // An ofstream does not create directories, so they are made first. The stream is a
        // temporary that closes at the end of its statement, which puts the text on disk before a
        // load can read it.
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
    // Must stay declared before engine: the engine's initializer reads its path, and reverse
    // destruction order keeps the directory object alive until the engine is gone.
    test::TempDir dir;
    Engine engine{{.resourcesDir = dir.Path()}};
};
} // namespace

TEST_F(SceneTest, AdditiveLoadReportsProgressPerFrameAndWakesTheSceneWhenDone) {
    auto op = engine.LoadSceneAsync("Town");
    bool called = false;
    op->OnDone([&](const engine::SceneOperation& o) { called = o.GetScene() != nullptr; });
    EXPECT_EQ(op->Progress(), 0.f);
    engine.Step(0.01);
    // This load takes two Steps, so one leaves it halfway. Until the second, no component wakes
    // and the scene cannot be found by name.
    EXPECT_EQ(op->Progress(), 0.5f);
    EXPECT_EQ(Mover::Count(), 0);
    EXPECT_EQ(engine.FindScene("Town"), nullptr) << "not loaded before it is done";
    engine.Step(0.01);
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(Mover::Count(), 1) << "the inactive Gate stays asleep";
    ASSERT_NE(engine.FindScene("Town"), nullptr);
    // Passing true brings in the Mover on the inactive Gate, hence two results after only one
    // wake-up.
    auto movers = engine.FindObjectsOfType<Mover>(true);
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(movers[0]->target.Get(), engine.Find("Square/Well"));

    auto unload = engine.UnloadSceneAsync("Town");
    engine.Step(0.01);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_EQ(engine.FindScene("Town"), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(SceneTest, ABrokenSceneFailsWholeAndLeavesNoScene) {
    test::LogCapture logs;
    auto op = engine.LoadSceneAsync("Broken");
    engine.Step(0.01);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Error(), "Scenes/Broken.json: Bad.components[0]: unknown component 'Nope'");
    EXPECT_EQ(engine.FindScene("Broken"), nullptr);
    // The valid object "Ok" comes before the bad one in the file, so zero objects shows that what
    // precedes an error is not kept either.
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_EQ(logs.Count(foundation::LogLevel::Error), 1u);
    std::string error;
    EXPECT_EQ(engine.LoadSceneNow("Missing", &error), nullptr);
    EXPECT_NE(error.find("no resource 'Scenes/Missing'"), std::string::npos);
}

TEST_F(SceneTest, TemplatesLoadFromResourcesByPathWithoutExtension) {
    const engine::Template* coin = engine.LoadTemplate("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    // Comparing pointers shows that the second load returned the same template instead of an equal
    // one parsed again.
    EXPECT_EQ(engine.LoadTemplate("Prefabs/Coin"), coin) << "cached";
    EXPECT_FLOAT_EQ(engine.Instantiate(*coin)->GetComponent<Mover>()->speed, 9.f);
    test::LogCapture logs;
    std::string error;
    EXPECT_EQ(engine.LoadTemplate("../Prefabs/Coin", &error), nullptr);
    EXPECT_NE(error.find("leaves the resources directory"), std::string::npos);
    EXPECT_EQ(engine.LoadSceneNow("Town")->Name(), "Town");
}
