/*
 * Lets a test change the headless screen's size, orientation, density and safe area through its
 * Change method.
 */
#pragma once

#include "engine/services/ScreenHeadless.h"

namespace test {

/// A screen a test resizes and turns.
class ScreenFake : public engine::ScreenHeadless {
public:
    int resizes = 0;
    void Set(int width, int height, engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft,
             float dpi = DPI) {
        ++resizes;
        // The safe area goes back to the full screen, so SetSafeArea must follow Set.
        Change(width, height, orientation, dpi,
               engine::ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }
    void SetSafeArea(engine::ScreenRect area) { Change(Width(), Height(), Orientation(), Dpi(), area); }
};

} // namespace test
