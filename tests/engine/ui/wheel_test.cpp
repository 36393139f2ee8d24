/*
 * Checks that a turn of the mouse wheel becomes visible at the next engine step, lasts for that
 * one frame and reaches the scroll handler under the pointer once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/engine/UiFixture.h"

namespace {

using namespace engine::ui;

// Keeps the scroll amounts in the order they arrive, so both their number and their values can be
// checked.
class WheelRecorder : public engine::Component, public IScrollHandler {
public:
    void OnScroll(PointerEventData& data) override { deltas.push_back(data.scrollDelta); }
    std::vector<glm::vec2> deltas;
};

TEST(Wheel, TheFramesWheelTurnReachesTheScrollHandlerUnderThePointerOnce) {
    test::UiFixture ui;
    ui.Engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    engine::GameObject& canvas = ui.MakeCanvas("Canvas").GetGameObject();
    RectTransform& rect = test::UiFixture::MakeRect(canvas, "Panel");
    // The Image gives the pointer a graphic to hit at the canvas centre.
    rect.GetGameObject().AddComponent<Image>();
    auto& recorder = rect.GetGameObject().AddComponent<WheelRecorder>();

    ui.Input->MovePointer(glm::vec2(400.f, 300.f));
    ui.Input->ScrollWheel(glm::vec2(0.f, -2.f));
    EXPECT_EQ(ui.Input->MouseScrollDelta(), glm::vec2(0.f)) << "seen from the next frame";
    ui.Engine.Step(1.0 / 60);
    EXPECT_EQ(ui.Input->MouseScrollDelta(), glm::vec2(0.f, -2.f));
    // A second step without a new turn must clear the delta and send no further event.
    ui.Engine.Step(1.0 / 60);
    EXPECT_EQ(ui.Input->MouseScrollDelta(), glm::vec2(0.f));
    ASSERT_EQ(recorder.deltas.size(), 1u);
    EXPECT_EQ(recorder.deltas[0], glm::vec2(0.f, -2.f));

    engine::InputHeadless headless;
    EXPECT_EQ(headless.MouseScrollDelta(), glm::vec2(0.f)) << "no wheel, no movement";
}

} // namespace
