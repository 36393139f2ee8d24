#pragma once

#include "foundation/reactive/Observable.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// A rectangle in pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The display. Sizes in pixels. Main thread only.
class Screen {
public:
    virtual ~Screen() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    /// Dots per inch; never 0.
    virtual float Dpi() const = 0;
    /// The part of the screen not covered by notches and rounded corners.
    virtual ScreenRect SafeArea() const = 0;
    /// Told after the size or orientation changed, in the frame the change is seen.
    virtual foundation::Observable<ScreenRect> Resized() const = 0;
};

} // namespace engine
