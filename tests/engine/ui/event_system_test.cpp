/*
 * Sets pointer or touch state on the fixture's input, steps a frame and checks which objects hear
 * which events. Hit tests call RaycastAll directly and need no frame. Positions are screen pixels
 * on an 800 by 600 screen with its centre at (400, 300). Recorder notes events in the order they
 * arrive, while Button stands for the ordinary listener that only cares about clicks.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraCanvasAdapter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "support/engine/UiFixture.h"

using namespace engine::ui;

namespace {

// The image reaches half of size to each side of pos, so one with the defaults on a plain canvas
// covers 350 to 450 across and 250 to 350 up the screen.
Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100}) {
    RectTransform& r = test::UiFixture::MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return r.GetGameObject().AddComponent<Image>();
}

// Records every pointer event it hears, by name.
class Recorder : public engine::Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // None of the handlers touches the event data, so recording leaves the course of the event
    // alone.
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    std::vector<std::string> events;
};

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() {
        auto& go = ui.Engine.CreateObject("EventSystem");
        events = &go.AddComponent<EventSystem>();
    }
    void Frame() { ui.Engine.Step(1.0 / 60); }
    // The pointer state is set first because the EventSystem deals with it during the frame that
    // follows. Press and Release work in the same way.
    void MoveTo(glm::vec2 p) {
        ui.Input->MovePointer(p);
        Frame();
    }
    // Move and press share one frame, so the press counts at p and not at the pointer's former
    // place.
    void Press(glm::vec2 p) {
        ui.Input->MovePointer(p);
        ui.Input->PressPointer(0);
        Frame();
    }
    void Release(glm::vec2 p) {
        ui.Input->MovePointer(p);
        ui.Input->ReleasePointer(0);
        Frame();
    }
    // Keeps the order of RaycastAll, front first, which is what the tests compare.
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<RaycastResult> hits;
        events->RaycastAll(p, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->Name());
        return names;
    }

    test::UiFixture ui;
    // Set in the constructor body, when ui already exists. The component belongs to an object in
    // ui's engine, so the pointer is good only as long as ui is.
    EventSystem* events = nullptr;
};

} // namespace

TEST_F(EventSystemTest, RaycastListsHitsFrontFirstAcrossCanvasesAndSkipsWhatCannotBeHit) {
    Canvas& windows = ui.MakeCanvas("windows", 2);
    Canvas& top = ui.MakeCanvas("top", 15);
    MakeImage(windows.GetGameObject(), "window");
    MakeImage(windows.GetGameObject(), "dialog");
    Image& notTarget = MakeImage(windows.GetGameObject(), "decoration");
    notTarget.SetRaycastTarget(false);
    Image& overlay = MakeImage(top.GetGameObject(), "overlay");
    MakeImage(top.GetGameObject(), "inactive").GetGameObject().SetActive(false);
    const glm::vec2 centre(400, 300);

    // The canvas with order 15 comes before the one with order 2. Within a canvas the later
    // sibling is in front, so "dialog" precedes "window".
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"overlay", "dialog", "window"}));

    auto& group = overlay.GetGameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"dialog", "window"}));

    // Blocking is switched on again first, so that "overlay" is back in the list and can be seen
    // to move behind the canvas now at order 20.
    group.SetBlocksRaycasts(true);
    windows.SetSortingOrder(20);
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"dialog", "window", "overlay"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(EventSystemTest, RaycastHonoursMasksAndReportsLayers) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& viewport = test::UiFixture::MakeRect(canvas.GetGameObject(), "viewport", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The viewport has no graphic of its own, so it never appears among the hits. It covers 350 to
    // 450 across, while "wide" runs from 200 to 600.
    viewport.GetGameObject().AddComponent<RectMask>();
    Image& wide = MakeImage(viewport.GetGameObject(), "wide", {0, 0}, {400, 50});
    wide.GetGameObject().SetLayer(9);

    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"wide"}));
    EXPECT_TRUE(HitNames({550, 300}).empty());  // on the image, outside the mask
    std::vector<RaycastResult> hits;
    events->RaycastAll({400, 300}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].layer, 9);
    EXPECT_TRUE(events->IsPointerOverUi({400, 300}));
    EXPECT_FALSE(events->IsPointerOverUi({550, 300}));
}

TEST_F(EventSystemTest, ClickGoesToTheHandlerOnAParentOfTheHitImage) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& panel = test::UiFixture::MakeRect(canvas.GetGameObject(), "panel");
    // The panel has no graphic and cannot be hit itself. The events reach it by going up from the
    // icon to the nearest object that handles them.
    auto& recorder = panel.GetGameObject().AddComponent<Recorder>();
    MakeImage(panel.GetGameObject(), "icon");

    Press({400, 300});
    Release({400, 300});

    // The pointer arrives and presses in one frame, yet "enter" comes before "down"; likewise "up"
    // comes before "click".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    MoveTo({10, 10});
    EXPECT_EQ(recorder.events.back(), "exit");
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClick) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    auto& a = MakeImage(canvas.GetGameObject(), "a", {-200, 0}).GetGameObject().AddComponent<Recorder>();
    auto& b = MakeImage(canvas.GetGameObject(), "b", {200, 0}).GetGameObject().AddComponent<Recorder>();
    // Image "a" covers 150 to 250 and "b" 550 to 650. The "up" goes to the object that was pressed
    // even though the pointer has left it, and a click needs press and release on the same object.
    Press({200, 300});
    Release({600, 300});
    EXPECT_EQ(a.Count("up"), 1);
    EXPECT_EQ(a.Count("click"), 0);
    EXPECT_EQ(b.Count("click"), 0);
    EXPECT_EQ(b.Count("enter"), 1);
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThresholdAndThenTakesTheClickAway) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& list = test::UiFixture::MakeRect(canvas.GetGameObject(), "list", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {0, 0}, {300, 300});
    list.GetGameObject().AddComponent<Image>();
    // The row lies in front of the list and takes the press through its Button, while the drag
    // goes up to the list. This is how a button inside a scrolling list behaves.
    auto& dragRecorder = list.GetGameObject().AddComponent<Recorder>();
    Image& row = MakeImage(list.GetGameObject(), "row");
    auto& button = row.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    events->SetDragThreshold(10);

    Press({400, 300});
    // 6 pixels stay below the threshold of 10, so the release still counts as a click.
    MoveTo({406, 300});
    Release({406, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dragRecorder.Count("begin"), 0);

    Press({400, 300});
    // 20 pixels pass the threshold. The release at 430 is still over the row, which ends at 450,
    // so it is the drag and not the position that takes the click away.
    MoveTo({420, 300});
    MoveTo({430, 300});
    Release({430, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dragRecorder.Count("begin"), 1);
    EXPECT_EQ(dragRecorder.Count("drag"), 2);
    EXPECT_EQ(dragRecorder.Count("end"), 1);
}

TEST_F(EventSystemTest, TouchesDriveThePointerToo) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    auto& button = MakeImage(canvas.GetGameObject(), "button").GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    ui.Input->SetTouches({engine::Touch{0, {400, 300}, {0, 0}, engine::TouchPhase::Began}});
    Frame();
    // The touch has to appear once more with the phase Ended, which stands for the release. The
    // empty third frame shows that nothing is counted twice.
    ui.Input->SetTouches({engine::Touch{0, {400, 300}, {0, 0}, engine::TouchPhase::Ended}});
    Frame();
    ui.Input->SetTouches({});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CameraCanvasFillsTheViewAndIsHitThroughTheCamera) {
    engine::GameObject& camObject = ui.Engine.CreateObject("camera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(60);
    // With the camera away from the origin, a canvas placed without regard to the camera would
    // miss the screen corners.
    camObject.GetTransform().SetPosition({3, 2, -20});
    CameraCanvasAdapter adapter(&camera);
    Canvas& canvas = ui.MakeCanvas("hud");
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&adapter);
    // The canvas is fitted to the view 10 units in front of the camera. Its corners therefore
    // project to (0, 0) and (800, 600), and the z of a projected corner is that distance.
    canvas.SetPlaneDistance(10);
    ui.Update();
    const auto corners = static_cast<RectTransform&>(canvas.GetTransform()).GetWorldCorners();
    const glm::vec3 lowerLeft = camera.WorldToScreenPoint(corners[0]);
    const glm::vec3 upperRight = camera.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 0.05);
    EXPECT_NEAR(lowerLeft.y, 0, 0.05);
    EXPECT_NEAR(upperRight.x, 800, 0.05);
    EXPECT_NEAR(upperRight.y, 600, 0.05);
    EXPECT_NEAR(lowerLeft.z, 10, 1e-3);

    // The badge covers 475 to 525 across the screen, so (500, 300) meets it and the centre of the
    // screen does not.
    MakeImage(canvas.GetGameObject(), "badge", {100, 0}, {50, 50});
    EXPECT_EQ(HitNames({500, 300}), (std::vector<std::string>{"badge"}));
    EXPECT_TRUE(HitNames({400, 300}).empty());
}
