/*
 * Presses, moves and releases the pointer over a joystick, one engine step for each change, and
 * checks its axes, its handle and the taps counted by a subclass. The background is 200 wide, so
 * 100 pixels from its centre are full deflection.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "support/engine/UiFixture.h"

using namespace engine::ui;

namespace {
// Counts taps the way the game's stick does: a release without movement past the dead zone.
class TapStick : public Joystick {
public:
    int taps = 0;
    void OnPointerUp(PointerEventData& data) override {
        Joystick::OnPointerUp(data);
        if (!moved) ++taps;
        // Cleared after the check, so each press starts anew.
        moved = false;
    }

protected:
    void HandleInput(float magnitude, glm::vec2 normalised) override {
        Joystick::HandleInput(magnitude, normalised);
        // Stays set until the release: a stick pushed out and brought back to the centre is no
        // tap.
        if (magnitude > DeadZone()) moved = true;
    }

private:
    bool moved = false;
};
} // namespace

TEST(Joystick, GivesAxesFromMinusOneToOneWithADeadZoneAndRecentresOnRelease) {
    test::UiFixture ui;
    ui.Engine.CreateObject("events").AddComponent<EventSystem>();
    Canvas& canvas = ui.MakeCanvas("canvas");
    // Anchors from 0 to 1 with no extra size stretch the area over the whole canvas.
    RectTransform& area = test::UiFixture::MakeRect(canvas.GetGameObject(), "area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.GetGameObject().AddComponent<Image>();
    RectTransform& background = test::UiFixture::MakeRect(area.GetGameObject(), "background", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                          {0.5f, 0.5f}, {0, 0}, {200, 200});
    RectTransform& handle = test::UiFixture::MakeRect(background.GetGameObject(), "handle");
    auto& stick = area.GetGameObject().AddComponent<TapStick>();
    stick.SetBackground(&background);
    stick.SetHandle(&handle);
    stick.SetDeadZone(0.1f);

    // 5 of 100 pixels give 0.05, below the dead zone of 0.1.
    ui.Input->MovePointer({405, 300});  // inside the dead zone
    ui.Input->PressPointer(0);
    ui.Engine.Step(1.0 / 60);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    ui.Input->ReleasePointer(0);
    ui.Engine.Step(1.0 / 60);
    EXPECT_EQ(stick.taps, 1);

    ui.Input->MovePointer({400, 300});
    ui.Input->PressPointer(0);
    ui.Engine.Step(1.0 / 60);
    // 50 / 100 gives exactly 0.5: the dead zone only cuts off small values and is not subtracted
    // from larger ones.
    ui.Input->MovePointer({450, 300});
    ui.Engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.f);
    EXPECT_EQ(handle.AnchoredPosition(), glm::vec2(50, 0));
    ui.Input->MovePointer({400, 600});
    ui.Engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.f);  // beyond the rim: clamped to the unit circle
    ui.Input->ReleasePointer(0);
    ui.Engine.Step(1.0 / 60);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    EXPECT_EQ(handle.AnchoredPosition(), glm::vec2(0.f));
    // The count is still 1, because this press went past the dead zone.
    EXPECT_EQ(stick.taps, 1);
}
