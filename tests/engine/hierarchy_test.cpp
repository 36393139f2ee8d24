/*
 * Checks the object tree: sibling order, lookups by name and by component type, active state
 * passed down from parents, moves between scenes, and the tree walks. Trees are built by hand in a
 * fresh engine and compared through lists of names, so both the content and the order of a result
 * count. Only destruction needs a step to take effect; the other changes show at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine/AssertCapture.h"
#include "engine/Engine.h"
#include "support/engine/LogCapture.h"

using engine::Engine;
using engine::GameObject;

namespace {
struct Marker : engine::Component {
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
};
// A distinct derived type: a search for Marker finds it too, while a search for SpecialMarker
// passes over plain markers.
struct SpecialMarker : Marker {
    using Marker::Marker;
};

std::vector<std::string> Names(const std::vector<Marker*>& markers) {
    std::vector<std::string> out;
    for (auto* m : markers) out.push_back(m->name);
    return out;
}
std::vector<std::string> ChildNames(const GameObject& o) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) out.push_back(o.GetChild(i)->Name());
    return out;
}
} // namespace

TEST(Hierarchy, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    root.CreateChild("a");
    root.CreateChild("b");
    GameObject& c = root.CreateChild("c");
    EXPECT_EQ(c.SiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
    // The index is the final place: c leaves the front of c, a, b and goes in at 1 of the
    // remaining a, b.
    c.SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c", "b"}));
    c.SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Hierarchy, FindsChildrenByNameByPathAndBreadthFirst) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    GameObject& deep = a.CreateChild("b").CreateChild("target");
    GameObject& shallow = root.CreateChild("c").CreateChild("target");
    EXPECT_EQ(root.FindChild("a"), &a);
    EXPECT_EQ(root.FindChild("a/b/target"), &deep);
    EXPECT_EQ(root.FindChild("target"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root.FindChild("a/missing/target"), nullptr);
    // A depth-first walk would go down through a first and return a/b/target, three levels down,
    // instead of c/target at two.
    EXPECT_EQ(root.FindInDescendants("target"), &shallow) << "breadth first finds the shallower one";
    EXPECT_EQ(engine.Find("root/a/b/target"), &deep);
    EXPECT_EQ(deep.Path(), "root/a/b/target");
    // Only a is switched off; the target stays active itself but is hidden by its ancestor, which
    // is enough for Find to miss it.
    a.SetActive(false);
    EXPECT_EQ(engine.Find("root/a/b/target"), nullptr) << "Find sees active objects only";
}

TEST(Hierarchy, SetParentRefusesCyclesAndFollowsTheNewParentsActiveState) {
    test::AssertCapture asserts;
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& child = root.CreateChild("child");
    // The parent would become a child of its own child. The call is refused with one assert, and
    // the root stays a root.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(asserts.messages.size(), 1u);

    GameObject& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    child.SetParent(&hidden);
    // Inactive only through its new parent, so moving it out again makes it active with no
    // SetActive call.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(root.ChildCount(), 0u);
    child.SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
    // root, hidden and the child that was just moved out to the top.
    EXPECT_EQ(engine.ActiveScene().RootCount(), 3u);
}

TEST(Hierarchy, ComponentLookupsOnTheObjectInChildrenAndInParents) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& child = root.CreateChild("child");
    GameObject& leaf = child.CreateChild("leaf");
    root.AddComponent<Marker>("root");
    child.AddComponent<SpecialMarker>("child");
    leaf.AddComponent<Marker>("leaf");
    // Hides the leaf as well, so the lookups below that don't pass true can see nothing under
    // root.
    child.SetActive(false);

    EXPECT_EQ(root.GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(Names(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root"}));
    EXPECT_EQ(Names(root.GetComponentsInChildren<Marker>(true)), (std::vector<std::string>{"root", "child", "leaf"}));
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(true)->name, "child");
    // The upward search also skips an inactive holder unless told otherwise.
    EXPECT_EQ(leaf.GetComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<SpecialMarker>(true)->name, "child");
    // Upward order: the object itself first, then its parents, nearest first.
    EXPECT_EQ(Names(leaf.GetComponentsInParent<Marker>(true)), (std::vector<std::string>{"leaf", "child", "root"}));
}

TEST(Hierarchy, FindObjectsOfTypeWalksScenesInLoadOrderWithTheKeptObjectsLast) {
    Engine engine;
    engine::Scene& first = engine.CreateScene("first");
    engine::Scene& second = engine.CreateScene("second");
    GameObject& kept = second.CreateObject("kept");
    kept.AddComponent<Marker>("kept");
    // Moves the object out of the second scene into the persistent one, which is why it is listed
    // last although it was created first.
    engine.DontDestroyOnLoad(kept);
    GameObject& s2 = second.CreateObject("s2");
    s2.AddComponent<Marker>("s2");
    // Created after s2 but expected before it, because the order of the scenes decides and not
    // that of creation.
    GameObject& s1 = first.CreateObject("s1");
    s1.AddComponent<Marker>("s1");
    GameObject& s1child = s1.CreateChild("s1child");
    s1child.AddComponent<SpecialMarker>("s1child");
    s1child.SetActive(false);

    EXPECT_EQ(Names(engine.FindObjectsOfType<Marker>()), (std::vector<std::string>{"s1", "s2", "kept"}));
    EXPECT_EQ(Names(engine.FindObjectsOfType<Marker>(true)), (std::vector<std::string>{"s1", "s1child", "s2", "kept"}));

    // Takes s2 away at once, without a step; the kept object survives because it no longer belongs
    // to this scene.
    engine.UnloadSceneNow(second);
    EXPECT_EQ(engine.FindScene("second"), nullptr);
    EXPECT_EQ(Names(engine.FindObjectsOfType<Marker>(true)), (std::vector<std::string>{"s1", "s1child", "kept"}));
    EXPECT_EQ(&kept.GetScene(), &engine.PersistentScene());
}

TEST(Hierarchy, DontDestroyOnLoadOfAChildWarnsAndKeepsItInPlace) {
    test::LogCapture logs;
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& child = root.CreateChild("child");
    // Moving a child alone would tear it from its parent, so the call only warns, giving the full
    // path.
    engine::DontDestroyOnLoad(&child);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_TRUE(logs.Contains("DontDestroyOnLoad only works for root objects: 'root/child'"));
}

TEST(Hierarchy, ObjectCountFollowsCreationAndDestruction) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    root.CreateChild("a").CreateChild("b");
    EXPECT_EQ(engine.ObjectCount(), 3u);
    // Destroying the root takes both descendants with it, but the count drops only at the end of
    // the frame.
    engine::Destroy(&root);
    engine.Step(0.01);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// The walks keep their lists between calls; a visit that walks again, the same tree or
// another, must not disturb the walk it is called from.
TEST(Hierarchy, WalksNestedInsideAVisitEachKeepTheirOwnOrder) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    a.CreateChild("a1");
    a.CreateChild("a2");
    root.CreateChild("b").CreateChild("b1");
    GameObject& other = engine.CreateObject("other");
    other.CreateChild("x");
    other.CreateChild("y");

    std::vector<std::string> seen;
    root.ForEachInTree([&](GameObject& o) {
        seen.push_back(o.Name());
        // Each visited object first lists its direct children, indented by one space, and only
        // then does the outer walk go down into them. So a1 and a2 appear twice: once under a, and
        // once as visited objects.
        o.ForEachChild([&](GameObject& child) {
            seen.push_back(" " + child.Name());
            // A third walk, over another tree, starts while two are still open. The final b1 in
            // the expected list shows that the outer walk goes on where it was.
            if (child.Name() == "b1") other.ForEachInTree([&](GameObject& x) { seen.push_back("  " + x.Name()); });
        });
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", " a", " b", "a", " a1", " a2", "a1", "a2", "b", " b1",
                                               "  other", "  x", "  y", "b1"}));
    seen.clear();
    root.ForEachChild([&](GameObject& child) { seen.push_back(child.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"})) << "nothing of the earlier walks lingers";
}
