/*
 * Drives three hint widgets through presses, scrolls and passing time: a text hint shown while its
 * target is pressed, a popup that closes on outside input, and a title with a timer. The tests
 * look at the moments where two events overlap, such as a new press during the hide delay or a
 * second show before the first close. Objects are made under the root of the shared controls
 * fixture, and time moves only when a test steps the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/Hints.h"
#include "UiControlsFixture.h"
#include "support/engine/UiFixture.h"

namespace game {
namespace {

struct HintsFixture : test::UiControlsFixture {};

TEST_F(HintsFixture, TextHintPressedAgainDuringItsDelayCancelsTheHide) {
    engine::GameObject& targetObject = Child(*root, "Target");
    auto& target = targetObject.AddComponent<engine::ui::Image>();
    engine::GameObject& hintObject = Child(*root, "Hint");
    auto& group = hintObject.AddComponent<engine::ui::CanvasGroup>();
    auto& label = Child(hintObject, "About").AddComponent<engine::ui::Text>();
    auto& hint = hintObject.AddComponent<TextHint>();
    hint.SetGroup(&group);
    hint.SetParts(&label, nullptr);
    ui.Engine.Step(0.02);
    EXPECT_FALSE(hintObject.ActiveSelf()) << "hidden before its first frame";

    // Binding the hint gives the target a PointerRelay, through which the test sends its presses
    // directly instead of moving a pointer.
    hint.SetForTarget(&target, &targetObject.GetTransform(), "Pearls");
    EXPECT_FALSE(label.RaycastTarget()) << "the hint never takes the press from its target";
    auto* relay = targetObject.GetComponent<PointerRelay>();
    ASSERT_NE(relay, nullptr);
    engine::ui::PointerEventData data;

    relay->OnPointerDown(data);
    EXPECT_TRUE(hintObject.ActiveSelf());
    EXPECT_EQ(label.GetText(), "Pearls");
    Seconds(0.4);
    EXPECT_NEAR(group.Alpha(), 1.f, 1e-4);

    relay->OnPointerUp(data);
    EXPECT_TRUE(hint.HidePending());
    // 0.2 seconds is shorter than the hide delay, so the second press arrives while the hide is
    // still pending.
    Seconds(0.2);
    relay->OnPointerDown(data);
    EXPECT_FALSE(hint.HidePending()) << "the new press cancels the pending hide";
    EXPECT_NEAR(group.Alpha(), 0.f, 1e-4) << "it fades in again from transparent";
    Seconds(0.4);
    relay->OnPointerUp(data);
    // By now 0.2 + 0.4 + 0.35 = 0.95 seconds have passed since the first release. Had its hide not
    // been cancelled, the hint would be gone, since 0.85 seconds after the last release are enough
    // to hide it below.
    Seconds(0.35);
    EXPECT_TRUE(hintObject.ActiveSelf()) << "still inside the delay after the last release";
    EXPECT_NEAR(group.Alpha(), 1.f, 1e-4);
    Seconds(0.5);
    EXPECT_FALSE(hintObject.ActiveSelf());
}

// Plain pointers into the scene; the engine owns the objects, so they are dead once the popup is
// destroyed.
struct PopupParts {
    SimpleHintView* view = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* bot = nullptr;
};

PopupParts MakePopup(HintsFixture& f) {
    engine::GameObject& go = f.Child(*f.root, "Popup");
    // The popup stays inactive until its tips are set, so that the view already has them when it
    // is activated.
    go.SetActive(false);
    PopupParts parts;
    parts.top = &f.Child(go, "Top");
    parts.bot = &f.Child(go, "Bot");
    parts.view = &go.AddComponent<SimpleHintView>();
    parts.view->SetTips(parts.top->GetComponent<engine::ui::RectTransform>(),
                        parts.bot->GetComponent<engine::ui::RectTransform>());
    go.SetActive(true);
    return parts;
}

TEST_F(HintsFixture, PopupFlipsBelowTheMiddleOnly) {
    struct Case {
        float y;
        bool bottomTip;
        float movedBy;
    };
    // A y of exactly 0 still counts as the upper case: the top tip shows and the popup moves down
    // by 220. One unit lower the bottom tip shows and it moves up by 220.
    const Case cases[] = {{0.f, false, -220.f}, {-1.f, true, 220.f}, {150.f, false, -220.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        PopupParts parts = MakePopup(*this);
        engine::Transform& t = parts.view->GetTransform();
        t.SetPosition(glm::vec3(400.f, c.y, 0.f));
        const float before = t.LocalPosition().y;
        parts.view->CheckFlip();
        EXPECT_EQ(parts.bot->ActiveSelf(), c.bottomTip);
        EXPECT_EQ(parts.top->ActiveSelf(), !c.bottomTip);
        EXPECT_FLOAT_EQ(t.LocalPosition().y - before, c.movedBy);
        ui.Engine.Destroy(parts.view->GetGameObject());
        // A step of zero length carries out the destruction without letting time pass, so the next
        // case starts without the old popup.
        ui.Engine.Step(0);
    }
}

TEST_F(HintsFixture, PopupCloseSettlesOnEveryWayItCloses) {
    PopupParts parts = MakePopup(*this);
    SimpleHintView& view = *parts.view;
    EXPECT_FALSE(view.GetGameObject().ActiveSelf()) << "hidden unless shown";

    view.Show();
    // The promise is copied before the next Show, which puts a new one into ClosePromise. The copy
    // still sees the first one settle.
    auto first = view.ClosePromise;
    view.Show();
    EXPECT_TRUE(first.IsResolved()) << "a second show settles the first close";
    auto second = view.ClosePromise;
    EXPECT_TRUE(second.IsPending());

    ui.Input->ScrollWheel(glm::vec2(0.f, -1.f));
    ui.Engine.Step(0.02);
    EXPECT_FALSE(view.IsShowed()) << "a wheel scroll closes the hint";
    EXPECT_TRUE(second.IsResolved());

    view.Show();
    auto third = view.ClosePromise;
    // From here on view refers to a destroyed object, so the check uses the copied promise alone.
    ui.Engine.Destroy(view.GetGameObject());
    ui.Engine.Step(0);
    EXPECT_TRUE(third.IsResolved()) << "a hint destroyed while shown still closes";
}

TEST_F(HintsFixture, PopupClosesOnAPressOutsideButNotInside) {
    PopupParts parts = MakePopup(*this);
    SimpleHintView& view = *parts.view;
    view.Show();
    ui.Engine.Step(0.2);
    // The popup sits at the canvas centre, 100 x 100.
    ui.Input->MovePointer(glm::vec2(400.f, 300.f));
    ui.Input->PressPointer(0);
    ui.Engine.Step(0.02);
    // The release is needed so that the next PressPointer counts as a new press.
    ui.Input->ReleasePointer(0);
    ui.Engine.Step(0.02);
    EXPECT_TRUE(view.IsShowed());
    // The popup covers 350 to 450 by 250 to 350, so the first press at its centre was inside and
    // this point lies well outside.
    ui.Input->MovePointer(glm::vec2(20.f, 20.f));
    ui.Input->PressPointer(0);
    ui.Engine.Step(0.02);
    EXPECT_FALSE(view.IsShowed());
}

TEST_F(HintsFixture, TimerTitleAlreadyEndedTicksOnceThenEnds) {
    engine::GameObject& go = Child(*root, "Timer");
    auto& title = Child(go, "Title").AddComponent<engine::ui::Text>();
    auto& timer = Child(go, "Time").AddComponent<engine::ui::Text>();
    auto& panel = go.AddComponent<TimerTitlePanel>();
    panel.SetTexts(&title, &timer);
    int ticks = 0, ends = 0, texts = 0;
    panel.OnTimerEvent.AddListener([&] { ++ticks; });
    // The end condition is true from the start, and the text function returns a higher number on
    // each call.
    panel.Init("Sale", [&] { return std::to_string(++texts); }, [] { return true; }, [&] { ++ends; }, 1.f);
    // Three seconds would leave room for more ticks at an interval of 1. The counts stay at one,
    // and the label still shows the first text, "1".
    Seconds(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(title.GetText(), "Sale");
    EXPECT_EQ(timer.GetText(), "1");
}

} // namespace
} // namespace game
