/*
 * Tests the helpers that walk object trees, the questions about what lies under the pointer, and
 * the controller that turns drags into swipe events. The tree tests build small hierarchies and
 * compare the order and number of objects found. The pointer tests place images on a canvas, move
 * a simulated pointer or finger and step the engine, since input is set first and taken up in the
 * step that follows. An event system must exist for the pointer questions to find anything, so the
 * fixture adds one and a separate test covers its absence.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/GesturesController.h"
#include "game/ui/Util.h"
#include "support/engine/UiFixture.h"

using namespace game;

namespace {

// A screen canvas with an event system: interface elements to point at.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() : canvas(ui.MakeCanvas("Canvas")) {
        canvas.GetGameObject().AddComponent<engine::ui::EventSystem>();
    }

    // Anchors and pivot are all zero, so position is the lower left corner: {200, 0} with size
    // {100, 100} covers x from 200 to 300. The update afterwards puts the new element in place
    // before a test points at it.
    engine::ui::Image& Element(const std::string& name, int layer, glm::vec2 position, glm::vec2 size) {
        auto& rect = test::UiFixture::MakeRect(canvas.GetGameObject(), name, glm::vec2(0.f), glm::vec2(0.f),
                                               glm::vec2(0.f), position, size);
        rect.GetGameObject().SetLayer(layer);
        auto& image = rect.GetGameObject().AddComponent<engine::ui::Image>();
        ui.Update();
        return image;
    }
    // Moves the pointer, then steps once so that the event system works with the new position.
    void PointAt(glm::vec2 p) {
        ui.Input->MovePointer(p);
        ui.Engine.Step(0.01);
    }

    test::UiFixture ui;
    // Must stay below ui: members are initialised in the order they are declared, and the
    // constructor makes the canvas from ui.
    engine::ui::Canvas& canvas;
};

} // namespace

TEST(UtilTree, FindInChildrenRecursivelyPrefersTheShallowerMatch) {
    test::UiFixture ui;
    // The root bears the searched name as well, so a search that counted its own starting point
    // would return the root here.
    engine::GameObject& root = ui.Engine.CreateObject("X");
    engine::GameObject& a = root.CreateChild("A");
    a.CreateChild("A1").CreateChild("X").SetName("X");  // depth 3, first in child order
    engine::GameObject& b = root.CreateChild("B");
    engine::GameObject& shallow = b.CreateChild("X");  // depth 2
    engine::GameObject& leaf = b.CreateChild("Leaf").CreateChild("Deep");

    EXPECT_EQ(Util::FindInChildrenRecursively(&root.GetTransform(), "X"), &shallow.GetTransform());
    // A path may start at any depth: Leaf is a child of B, not of the root.
    EXPECT_EQ(Util::FindInChildrenRecursively(&root.GetTransform(), "Leaf/Deep"), &leaf.GetTransform());
    EXPECT_EQ(Util::FindInChildrenRecursively(&shallow.GetTransform(), "X"), nullptr);  // never itself
    EXPECT_EQ(Util::FindInChildrenRecursively(nullptr, "X"), nullptr);
}

TEST(UtilTree, WalksAndPatternsFollowTheirOrders) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("root");
    engine::GameObject& a = root.CreateChild("item_1");
    a.CreateChild("item_2x3");
    root.CreateChild("other").CreateChild("item_4");

    std::vector<std::string> visited;
    // The start object comes first, then each parent before its children, with siblings in child
    // order.
    Util::ForeachChildrenRecursively(&root.GetTransform(),
                                     [&](engine::Transform& t) { visited.push_back(t.GetGameObject().Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"root", "item_1", "item_2x3", "other", "item_4"}));

    // One entry per matching object, with each hit inside its name listed in Matches: item_2x3
    // gives 2 and 3. The root has no digit and is left out.
    const auto byName = Util::FindInChildrenByName(&root.GetTransform(), std::regex("\\d"), true);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName[0].Object, &a);
    EXPECT_EQ(byName[1].Matches, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(byName[2].Object->Name(), "item_4");  // below a child that does not match
    // Without recursion just the direct children are tried: item_1 matches and other does not.
    EXPECT_EQ(Util::FindInChildrenByName(&root.GetTransform(), std::regex("\\d"), false).size(), 1u);

    // The callback offers another name to match against. The object called other is tried as item
    // and so matches ^it, but it keeps its real name. An empty result means the object's own name
    // is used.
    const auto renamed = Util::FindAllInChildrenRecursivelyByRegEx(
        &root.GetTransform(), std::regex("^it"), [](const std::string& n) -> std::optional<std::string> {
            if (n == "other") return std::string("item");
            return std::nullopt;
        });
    ASSERT_EQ(renamed.size(), 4u);
    EXPECT_EQ(renamed[2].Object->Name(), "other");

    std::vector<std::string> parents;
    // The upward walk leaves out the object it starts from and goes from the nearest parent to the
    // root.
    Util::ForeachParentRecursively(&a.GetChild(0)->GetTransform(),
                                   [&](engine::Transform& t) { parents.push_back(t.GetGameObject().Name()); });
    EXPECT_EQ(parents, (std::vector<std::string>{"item_1", "root"}));
}

TEST(UtilTree, ChildrenChangedDuringAWalkAndDestroyedTargetsAreSafe) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("root");
    root.CreateChild("a");
    root.CreateChild("b");
    std::vector<std::string> seen;
    // Taking a out of the list moves b to its place, so a plain loop by index would skip b. Both
    // have to be seen.
    Util::ForeachChild(&root.GetTransform(), [&](engine::Transform& t) {
        seen.push_back(t.GetGameObject().Name());
        t.GetGameObject().SetParent(nullptr);  // changes the list being walked
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.ChildCount(), 0u);

    root.CreateChild("c");
    root.CreateChild("d");
    EXPECT_EQ(Util::DestroyAllChildren(&root.GetTransform()), &root.GetTransform());
    // Destruction may wait for the end of the frame, so the count is read after a step.
    ui.Engine.Step(0.01);
    EXPECT_EQ(root.ChildCount(), 0u);

    auto& image = root.AddComponent<engine::ui::Image>();
    Util::SetActive(&image, false);
    EXPECT_FALSE(root.ActiveSelf());
    ui.Engine.Destroy(root);
    Util::SetActive(&image, true);  // destroyed this frame: left alone
    EXPECT_FALSE(root.ActiveSelf());
    // Null is accepted too: SetActive does nothing, and GetOrAddComponent returns null since there
    // is no object to add to.
    Util::SetActive(nullptr, true);
    EXPECT_EQ(Util::GetOrAddComponent<engine::ui::Image>(nullptr), nullptr);
    EXPECT_TRUE(Util::Has(std::vector<int>{1, 2, 3}, 2));
    EXPECT_FALSE(Util::Has(std::vector<int>{1, 2, 3}, 4));
}

TEST(UtilPointer, QueriesWithoutAnEventSystemAnswerFalse) {
    test::UiFixture ui;
    engine::ui::Canvas& canvas = ui.MakeCanvas("Canvas");
    // Anchors from 0 to 1 stretch the image over the whole canvas, so the pointer would hit it if
    // there were an event system. The false answers below come from the missing one, not from a
    // miss.
    test::UiFixture::MakeRect(canvas.GetGameObject(), "Full", glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f),
                              glm::vec2(0.f), glm::vec2(0.f))
        .GetGameObject()
        .AddComponent<engine::ui::Image>();
    ui.Update();
    ASSERT_EQ(engine::ui::EventSystem::Current(), nullptr);
    EXPECT_FALSE(Util::IsPointerOverUIObject(false));
    EXPECT_FALSE(Util::IsPointerOverUIObject(true));
    EXPECT_FALSE(Util::IsPointerOverBlockSwipeObject());
    EXPECT_FALSE(Util::CheckIfUIBlocksControls());
    EXPECT_TRUE(Util::RaycastAllAtMousePos().empty());
}

TEST_F(PointerTest, LayersEightAndNineMeanNonBlockingAndSwipeBlocking) {
    Element("Hint", Util::NON_BLOCKING_UI_LAYER, {0, 0}, {100, 100});
    Element("Panel", Util::BLOCK_SWIPE_UI_LAYER, {200, 0}, {100, 100});
    Element("Button", 5, {400, 0}, {100, 100});
    struct Case {
        glm::vec2 at;
        bool over, overIgnoringNonBlocking, overBlockSwipe;
    };
    // The points lie in the middle of the three elements and then beside them. The second column
    // differs from the first for layer 8 alone.
    const Case cases[] = {
        {{50, 50}, true, false, false},   // layer 8
        {{250, 50}, true, true, true},    // layer 9
        {{450, 50}, true, true, false},   // any other layer
        {{650, 50}, false, false, false}, // nothing
    };
    for (const Case& c : cases) {
        PointAt(c.at);
        EXPECT_EQ(Util::IsPointerOverUIObject(false), c.over) << c.at.x;
        EXPECT_EQ(Util::IsPointerOverUIObject(true), c.overIgnoringNonBlocking) << c.at.x;
        EXPECT_EQ(Util::CheckIfUIBlocksControlsIgnoreNonBlocking(), c.overIgnoringNonBlocking) << c.at.x;
        EXPECT_EQ(Util::IsPointerOverBlockSwipeObject(), c.overBlockSwipe) << c.at.x;
        // The raycast does not filter by layer, so its hit count follows the unfiltered column.
        EXPECT_EQ(Util::RaycastAllAtMousePos().size(), c.over ? 1u : 0u) << c.at.x;
        EXPECT_EQ(Util::CheckIfUIBlocksControls(), c.over) << c.at.x;  // a desktop: the event system's answer
    }

    ObservableUtils::Context context;
    // The pointer still lies over nothing here. The query answers true after the move below, so it
    // looks when it is called and not when it is fed, and it does not pass over layer 8.
    Util::FeedPointerQuery(context);
    ASSERT_TRUE(context.IsPointerOverUI);
    PointAt({50, 50});
    EXPECT_TRUE(context.IsPointerOverUI());
}

TEST_F(PointerTest, GestureTable) {
    // Covers x from 350 to 450 and y from 250 to 350, so the press at {400, 300} in the last case
    // lands in its middle.
    Element("Blocker", Util::BLOCK_SWIPE_UI_LAYER, {350, 250}, {100, 100});
    struct Step {
        glm::vec2 at;
        enum { Press, Hold, Release } action;
    };
    struct Case {
        const char* name;
        bool horizontal, vertical;
        std::vector<Step> steps;
        // OnSwipe is expected from a Hold step that has gone far enough; a Release raises the
        // ended event instead. A drag without a Hold therefore has 0 swipes and may still end as
        // one.
        int swipes;
        // Empty when no ended event may come; the distance is then not looked at.
        std::optional<SwipeDirection> ended;
        float endedDistance;
    };
    // Distance is start minus end along the winning axis, and the direction names the side the
    // drag came from: x from 100 to 200 is Left with -100, y from 300 to 200 is Up with 100. In
    // the diagonal case both axes moved 50, so neither wins. With horizontal off, the hold 20
    // upwards already counts, though x moved 100. In the last case the single event belongs to the
    // first drag; the press over the blocker must add none.
    const Case cases[] = {
        {"short", true, true, {{{100, 100}, Step::Press}, {{110, 105}, Step::Hold}, {{115, 100}, Step::Release}}, 0, {}, 0},
        {"left to right", true, true,
         {{{100, 100}, Step::Press}, {{130, 110}, Step::Hold}, {{200, 110}, Step::Release}}, 1, SwipeDirection::Left, -100},
        {"downwards", true, true, {{{100, 300}, Step::Press}, {{100, 200}, Step::Release}}, 0, SwipeDirection::Up, 100},
        {"diagonal", true, true,
         {{{100, 100}, Step::Press}, {{140, 140}, Step::Hold}, {{150, 150}, Step::Release}}, 0, {}, 0},
        {"horizontal off", false, true,
         {{{100, 100}, Step::Press}, {{200, 120}, Step::Hold}, {{300, 130}, Step::Release}}, 1, SwipeDirection::Down, -30},
        {"both off", false, false, {{{100, 100}, Step::Press}, {{300, 100}, Step::Release}}, 0, {}, 0},
        // An earlier drag left its start behind; this press begins over the blocker.
        {"blocked start", true, true,
         {{{600, 100}, Step::Press}, {{700, 100}, Step::Release},
          {{400, 300}, Step::Press}, {{700, 500}, Step::Hold}, {{750, 550}, Step::Release}}, 0, SwipeDirection::Left, -100},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so that no start point or event carries over. It is
        // declared before the subscriptions and so outlives them.
        GesturesController gestures(20.f, c.horizontal, c.vertical);
        int swipes = 0;
        std::vector<GestureEvent> ended;
        auto s1 = gestures.OnSwipe().Subscribe([&](const GestureEvent&) { ++swipes; });
        auto s2 = gestures.OnSwipeEnded().Subscribe([&](const GestureEvent& e) { ended.push_back(e); });
        for (const Step& step : c.steps) {
            // Position and button change reach the controller in the same step, so a press starts
            // at its own point.
            ui.Input->MovePointer(step.at);
            if (step.action == Step::Press) ui.Input->PressPointer(0);
            if (step.action == Step::Release) ui.Input->ReleasePointer(0);
            ui.Engine.Step(0.01);
        }
        EXPECT_EQ(swipes, c.swipes) << c.name;
        if (c.ended) {
            ASSERT_EQ(ended.size(), 1u) << c.name;
            EXPECT_EQ(ended[0].Direction, *c.ended) << c.name;
            EXPECT_FLOAT_EQ(ended[0].Distance, c.endedDistance) << c.name;
            EXPECT_FLOAT_EQ(ended[0].AbsDistance(), std::fabs(c.endedDistance)) << c.name;
        } else {
            EXPECT_TRUE(ended.empty()) << c.name;
        }
    }
}

TEST_F(PointerTest, OneFingerSwipesAndDisposeStopsTheChecks) {
    GesturesController gestures(10.f, true, true);
    std::vector<GestureEvent> ended;
    auto sub = gestures.OnSwipeEnded().Subscribe([&](const GestureEvent& e) { ended.push_back(e); });
    // One finger with id 0, set before the step that reads it.
    auto touch = [&](glm::vec2 p, engine::TouchPhase phase) {
        ui.Input->SetTouches({engine::Touch{0, p, {0, 0}, phase}});
        ui.Engine.Step(0.01);
    };
    touch({100, 400}, engine::TouchPhase::Began);
    touch({100, 300}, engine::TouchPhase::Moved);
    touch({100, 250}, engine::TouchPhase::Ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Direction, SwipeDirection::Up);
    // From y 400 down to 250 is 150, with the same sign rule as for the mouse.
    EXPECT_FLOAT_EQ(ended[0].Distance, 150.f);

    // The subscription is still held, so a count that stays at 1 shows that the controller itself
    // has stopped looking.
    gestures.Dispose();
    touch({100, 400}, engine::TouchPhase::Began);
    touch({100, 100}, engine::TouchPhase::Ended);
    EXPECT_EQ(ended.size(), 1u);
}
