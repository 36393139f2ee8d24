/*
 * Feeds hand-made pointer events to a joystick view and reads the axes back through the player
 * controller bound to it. A press brings the stick under the finger, a drag turns the finger's
 * distance from the centre into a share of the radius, and the release zeroes the axes or counts a
 * tap. The fixture has to lay the canvas out before it measures centre and radius, because the
 * tests build their pointer positions from them. While no finger holds the stick, the controller
 * passes on the stick of the input system.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/shell/HudContent.h"
#include "game/ui/UiControlsFixture.h"

namespace game::test {
namespace {

/// A stick of 200 x 200 pixels in the middle of an 800 x 600 canvas.
class JoystickFixture : public UiControlsFixture {
protected:
    JoystickFixture() {
        engine::GameObject& area = Child(*root, "Stick");
        auto& areaRect = *area.GetComponent<engine::ui::RectTransform>();
        // Anchors from 0 to 1 with a zero size delta stretch the touch area over the whole parent.
        areaRect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
        areaRect.SetSizeDelta(glm::vec2(0.f));
        area.AddComponent<engine::ui::Image>();
        engine::GameObject& bgObject = Child(area, "Background");
        background = bgObject.GetComponent<engine::ui::RectTransform>();
        background->SetSizeDelta(glm::vec2(200.f));
        engine::GameObject& handle = Child(bgObject, "Handle");
        handle.GetComponent<engine::ui::RectTransform>()->SetSizeDelta(glm::vec2(80.f));
        stick = &area.AddComponent<JoystickView>();
        stick->SetBackground(background);
        stick->SetHandle(handle.GetComponent<engine::ui::RectTransform>());
        stick->SetOnButtonClick([this] { ++taps; });
        controller = &area.AddComponent<GuiPlayerController>();
        controller->_joystickView = stick;
        // Layout and one engine step come before the measuring below; positions read earlier would
        // not be the final ones.
        ui.Update();
        ui.Engine.Step(0.016);
        centre = glm::vec2(background->GetTransform().Position());
        // Half of the 200 wide background, brought to canvas scale: at a scale of 1.5 the radius
        // would be 150.
        radius = 100.f * background->GetTransform().LossyScale().x;
    }
    engine::ui::PointerEventData At(glm::vec2 offset) const {
        engine::ui::PointerEventData data;
        data.position = centre + offset;
        return data;
    }
    /// Down at the centre, moved by `offset`, up again.
    void Press(glm::vec2 offset, float* horizontalWhileHeld = nullptr) {
        auto down = At({0.f, 0.f});
        stick->OnPointerDown(down);
        auto drag = At(offset);
        stick->OnDrag(drag);
        // Read between drag and release, since the release puts the axis back to zero.
        if (horizontalWhileHeld) *horizontalWhileHeld = controller->Horizontal();
        stick->OnPointerUp(drag);
    }

    engine::ui::RectTransform* background = nullptr;
    JoystickView* stick = nullptr;
    GuiPlayerController* controller = nullptr;
    glm::vec2 centre{0.f};
    float radius = 1.f;
    int taps = 0;
};

TEST_F(JoystickFixture, AMoveWithinTheDeadZoneIsATapAndABiggerOneADrag) {
    EXPECT_FLOAT_EQ(stick->DeadZone(), 0.1f);
    // 0.05 of the radius is under the dead zone of 0.1, so the release counts as a tap and the
    // axes stay at zero.
    Press({radius * 0.05f, 0.f});
    EXPECT_EQ(taps, 1) << "inside the dead zone: a tap";
    EXPECT_FLOAT_EQ(controller->Horizontal(), 0.f);
    EXPECT_FLOAT_EQ(controller->Vertical(), 0.f);

    float held = 0.f;
    Press({radius * 0.5f, 0.f}, &held);
    EXPECT_EQ(taps, 1) << "a drag is no tap";
    EXPECT_NEAR(held, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(controller->Horizontal(), 0.f) << "released: back to zero";
    EXPECT_FALSE(stick->IsDrag());
}

TEST_F(JoystickFixture, TheStickComesUpUnderTheFingerAndGoesBackWhenReleased) {
    const glm::vec2 base = background->AnchoredPosition();
    EXPECT_EQ(stick->BaseAnchoredPosition(), base);
    // Pressed away from the resting centre. The background moves to the finger, so the offset from
    // its new centre is zero.
    auto down = At({60.f, -40.f});
    stick->OnPointerDown(down);
    EXPECT_NE(background->AnchoredPosition(), base);
    EXPECT_FLOAT_EQ(controller->Horizontal(), 0.f) << "the finger is at the stick's centre";
    stick->OnPointerUp(down);
    EXPECT_EQ(background->AnchoredPosition(), base);
}

TEST_F(JoystickFixture, WhileReleasedTheInputsStickSteers) {
    ui.Input->stick = glm::vec2(0.3f, -0.4f);
    EXPECT_FLOAT_EQ(controller->Horizontal(), 0.3f);
    EXPECT_FLOAT_EQ(controller->Vertical(), -0.4f);
    auto down = At({0.f, 0.f});
    stick->OnPointerDown(down);
    // A drag along y alone: the input's 0.3 on x would show up if it were mixed into the held
    // stick's value.
    auto drag = At({0.f, radius * 0.6f});
    stick->OnDrag(drag);
    EXPECT_FLOAT_EQ(controller->Horizontal(), 0.f) << "a held stick wins";
    EXPECT_NEAR(controller->Vertical(), 0.6f, 0.02f);
    stick->OnPointerUp(drag);
    // The input's stick was not cleared, so its value comes through again as soon as the finger
    // lifts.
    EXPECT_FLOAT_EQ(controller->Vertical(), -0.4f);
}

} // namespace
} // namespace game::test
