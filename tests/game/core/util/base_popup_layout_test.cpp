/*
 * Checks how BasePopupLayout sizes its rectangle on each engine step: the desired size, limited
 * per axis to the screen plus twice the margin. A fake screen supplies the dimensions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/BasePopupLayout.h"
#include "support/engine/ScreenFake.h"

namespace {

struct Case {
    float desiredWidth, desiredHeight, xMargins, yMargins;
    glm::vec2 size;
};

} // namespace

TEST(BasePopupLayout, KeepsTheDesiredSizeWithinTheScreenAndItsMargins) {
    auto screen = std::make_unique<test::ScreenFake>();
    // The engine takes ownership of the screen, so this plain pointer is kept to resize it and is
    // valid only while the engine lives.
    auto* fake = screen.get();
    engine::Engine engine(engine::EngineDef{.services = {.screen = std::move(screen)}});
    fake->Set(800, 600);
    auto& object = engine.CreateObject("Popup");
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    auto& layout = object.AddComponent<game::BasePopupLayout>();

    // On the 800 by 600 screen, margins of 10 and 20 give a bound of 800 + 2 * 10 = 820 by 600 + 2
    // * 20 = 640. A margin of -50 gives 800 - 100 = 700.
    const Case cases[] = {
        {500, 400, 10, 20, {500, 400}},   // fits
        {900, 700, 10, 20, {820, 640}},   // cut to the screen plus the margins
        {820, 640, 10, 20, {820, 640}},   // exactly the bound
        {900, 700, -50, 0, {700, 600}},   // negative margins shrink the bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desiredWidth);
        layout.desiredWithd = c.desiredWidth;
        layout.desiredHeight = c.desiredHeight;
        layout.xMargins = c.xMargins;
        layout.yMargins = c.yMargins;
        // The fields take effect only when a step runs the layout.
        engine.Step(0.1);
        EXPECT_EQ(rect.SizeDelta(), c.size);
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.f, c.yMargins));
    }

    // Follows the screen as it changes.
    layout.desiredWithd = 5000;
    fake->Set(1000, 600);
    engine.Step(0.1);
    // The last case left xMargins at -50, so the bound is now 1000 - 100 = 900.
    EXPECT_EQ(rect.SizeDelta().x, 1000 - 100);
}

// Without a RectTransform the step has to pass without a crash; there is no result to compare.
TEST(BasePopupLayout, DoesNothingOnAnObjectWithoutARectangle) {
    engine::Engine engine;
    auto& object = engine.CreateObject("NotUi");
    object.AddComponent<game::BasePopupLayout>().desiredWithd = 10;
    engine.Step(0.1);
    SUCCEED();
}
