// The engine's list of renderers stands in for a walk over the whole tree each frame: it
// must give the same set whatever happened to the tree.
#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraVisibility.h"
#include "engine/rendering/Renderers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sorting by address makes the result comparable as a set, whatever order the engine gives. A
// renderer listed twice, or missing, still breaks the comparison with Walked.
std::vector<Renderer*> Listed(Engine& engine) {
    std::vector<Renderer*> out;
    engine.ForEachRenderer([&](Renderer& r) { out.push_back(&r); });
    std::sort(out.begin(), out.end());
    return out;
}

// The reference side of the comparison. It takes the same view as the list: components that are
// disabled count, those on inactive objects do not.
std::vector<Renderer*> Walked(Engine& engine) {
    std::vector<Renderer*> out = engine.FindObjectsOfType<Renderer>();
    std::sort(out.begin(), out.end());
    return out;
}

// Roots are looked up by hand: `Engine::Find` sees active objects only.
GameObject* Root(Engine& engine, const std::string& name) {
    // Gives the first root of that name in the active scene. The callers use the result without a
    // null check, so a root renamed in World has to be renamed in them too.
    for (GameObject* root : engine.ActiveScene().Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

constexpr const char* CRATE = R"({"name": "Crate", "components": [{"type": "SpriteRenderer"}],
  "children": [{"name": "Lid", "components": [{"type": "SpriteRenderer"}]}]})";

// A small world: renderers on roots, on children, disabled, under an inactive parent,
// and a template whose prototype is never part of a loaded scene.
struct World {
    World() {
        RegisterWorldComponents();
        GameObject& root = engine.CreateObject("Root");
        root.AddComponent<SpriteRenderer>();
        GameObject& child = root.CreateChild("Child");
        child.AddComponent<SpriteRenderer>();
        child.AddComponent<Tilemap>();
        engine.CreateObject("Off").AddComponent<SpriteRenderer>().SetEnabled(false);
        GameObject& sleeping = engine.CreateObject("Sleeping");
        // Inner stays active itself; it is out of the tree through its parent alone, which is what
        // a list kept per object could miss.
        sleeping.CreateChild("Inner").AddComponent<SpriteRenderer>();
        sleeping.SetActive(false);
        // A failed parse leaves `crate` null, so the tests assert on it before copying and print
        // `error` as the reason.
        crate = engine.ParseTemplate(CRATE, "Props/Crate.json", &error);
    }
    Engine engine;
    const Template* crate = nullptr;
    std::string error;
};

} // namespace

TEST(RendererList, GivesTheRenderersOfTheActiveTreeWhateverHappenedToIt) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        std::size_t expected;  // renderers listed after the change
    };
    // The counts are cumulative, so a case added, removed or moved changes the numbers after it.
    // At the start there are Root's sprite, Child's sprite and tilemap, and Off's disabled sprite:
    // 4. The crate brings 2 (6), the copy of Root 3 (9), Inner 1 (10), and switching off the
    // original Root takes 3 away (7).
    const std::vector<Case> cases = {
        {"as built (disabled ones count, the inactive subtree does not)", [](World&) {}, 4},
        {"a template copy; its prototype stays out", [](World& w) { w.engine.Instantiate(*w.crate); }, 6},
        {"a copy of a live tree", [](World& w) { w.engine.Instantiate(*Root(w.engine, "Root")); }, 9},
        {"a subtree switched on", [](World& w) { Root(w.engine, "Sleeping")->SetActive(true); }, 10},
        {"a parent switched off", [](World& w) { Root(w.engine, "Root")->SetActive(false); }, 7},
        {"a child moved under an inactive parent",
         [](World& w) {
             // Two changes in one case: switching Sleeping off drops Inner, 7 to 6, and moving Lid
             // beneath it drops Lid, 6 to 5. Crate itself stays listed.
             GameObject* sleeping = Root(w.engine, "Sleeping");
             sleeping->SetActive(false);
             w.engine.Find("Crate/Lid")->SetParent(sleeping);
         },
         5},
        {"an object kept across loads", [](World& w) { w.engine.DontDestroyOnLoad(*Root(w.engine, "Off")); }, 5},
        {"a renderer destroyed at once",
         [](World& w) { w.engine.DestroyImmediate(*w.engine.Find("Off")->GetComponent<SpriteRenderer>()); },
         4},
        {"an object queued for destruction, then the frame ends",
         [](World& w) {
             // Destroy queues the object and the end of the frame carries it out, so list and walk
             // must still agree in between. Crate lost its Lid to Sleeping in an earlier case, so
             // one renderer goes: 4 to 3.
             w.engine.Destroy(*w.engine.Find("Crate"));
             EXPECT_EQ(Listed(w.engine), Walked(w.engine)) << "queued, still there";
             w.engine.Step(0.02);
         },
         3},
        {"a scene unloaded",
         [](World& w) {
             Scene& other = w.engine.CreateScene("Other");
             other.CreateObject("There").AddComponent<SpriteRenderer>();
             // The list covers every loaded scene, not the active one alone: the 3 left so far and
             // the one in Other.
             EXPECT_EQ(Listed(w.engine).size(), 4u);
             w.engine.UnloadSceneNow(other);
         },
         3},
        {"many made and most destroyed with no walk in between",
         [](World& w) {
             std::vector<GameObject*> made;
             for (int i = 0; i < 300; ++i) {
                 made.push_back(&w.engine.CreateObject("Many"));
                 made.back()->AddComponent<SpriteRenderer>();
             }
             // Each pointer is used for at most one destruction, as it dangles afterwards. Every
             // fifth object stays, 60 of 300, and with the 3 from before that makes 63. The 240
             // removals happen before the list is next read, so it has to cope with a long run of
             // gone entries at once.
             for (int i = 0; i < 300; ++i)
                 if (i % 5 != 0) w.engine.DestroyImmediate(*made[i]);
         },
         63},
    };
    // The cases run one after another on one world: each starts where the last ended.
    World world;
    ASSERT_NE(world.crate, nullptr) << world.error;
    for (const Case& c : cases) {
        c.change(world);
        const std::vector<Renderer*> listed = Listed(world.engine);
        EXPECT_EQ(listed, Walked(world.engine)) << c.what;
        EXPECT_EQ(listed.size(), c.expected) << c.what;
    }
}

// Pins down what a visitor may do to the tree in the middle of ForEachRenderer. Unlike in the
// cases above, the order counts here too: renderers come in the order they were made.
TEST(RendererList, AWalkSkipsWhatItsVisitorDestroysAndLeavesWhatItAddsToTheNext) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&engine.CreateObject("Unit" + std::to_string(i)));
        objects.back()->AddComponent<SpriteRenderer>();
    }
    std::vector<std::string> visited;
    bool changed = false;
    engine.ForEachRenderer([&](Renderer& r) {
        visited.push_back(r.GetGameObject().Name());
        // The tree is changed once, during the visit to Unit0, while Unit3 still lies ahead of the
        // walk. If the walk followed a stale entry it would reach a destroyed renderer.
        if (changed) return;
        changed = true;
        engine.DestroyImmediate(*objects[3]);
        // Added at the end of the list, where a walk that checked its length as it went would find
        // it. It must wait for the second walk.
        engine.CreateObject("Late").AddComponent<SpriteRenderer>();
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"Unit0", "Unit1", "Unit2", "Unit4", "Unit5"}));
    visited.clear();
    engine.ForEachRenderer([&](Renderer& r) { visited.push_back(r.GetGameObject().Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"Unit0", "Unit1", "Unit2", "Unit4", "Unit5", "Late"}));
    EXPECT_EQ(visited.size(), engine.FindObjectsOfType<Renderer>().size());
}

// Refresh may change the visibility of renderers in the active tree alone. Renderers start out
// visible, so one that the pass did not reach is told apart by still being visible while it sits
// behind the camera.
TEST(RendererList, TheCameraPassLeavesRenderersOutsideTheActiveTreeAlone) {
    World world;
    ASSERT_NE(world.crate, nullptr) << world.error;
    GameObject& cameraObject = world.engine.CreateObject("Camera");
    // The camera looks along +z from z = -10, so objects at -50 are behind it and those at 5 in
    // front.
    cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>().SetPixelSize({800.f, 600.f});
    auto& pass = cameraObject.AddComponent<CameraVisibility>();
    // Everything sits behind the camera, so that each renderer the pass reaches turns invisible.
    for (GameObject* root : world.engine.ActiveScene().Roots())
        if (root != &cameraObject) root->GetTransform().SetPosition({0.f, 0.f, -50.f});
    // Made after the loop that moved the roots, so the copy has to be put behind the camera on its
    // own.
    GameObject* copy = world.engine.Instantiate(*world.crate);
    ASSERT_NE(copy, nullptr);
    copy->GetTransform().SetPosition({0.f, 0.f, -50.f});
    pass.Refresh();
    // FindObjectsOfType leaves out inactive objects, so Sleeping's renderer is not among these and
    // is checked separately below.
    for (Renderer* r : world.engine.FindObjectsOfType<Renderer>()) EXPECT_FALSE(r->IsVisible()) << r->GetGameObject().Path();
    EXPECT_TRUE(Root(world.engine, "Sleeping")->GetChild(0)->GetComponent<SpriteRenderer>()->IsVisible())
        << "an inactive subtree is not judged";
    // Seen again once in front of the camera.
    copy->GetTransform().SetPosition({0.f, 0.f, 5.f});
    pass.Refresh();
    EXPECT_TRUE(copy->GetComponent<SpriteRenderer>()->IsVisible());
    // Lid was not moved itself; it comes into view with its parent, so this also covers positions
    // inherited in the tree.
    EXPECT_TRUE(copy->FindChild("Lid")->GetComponent<SpriteRenderer>()->IsVisible());
}
