#pragma once

#include "engine/services/Screen.h"
#include "foundation/reactive/Subject.h"

namespace engine {

/// A fixed landscape phone screen with no cut-outs.
class ScreenHeadless : public Screen {
public:
    static constexpr int WIDTH = 1920;
    static constexpr int HEIGHT = 1080;
    static constexpr float DPI = 96.f;  // 96 dpi: the base density of the UI; 0 would divide

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    ScreenOrientation Orientation() const override { return _orientation; }
    float Dpi() const override { return _dpi; }
    ScreenRect SafeArea() const override { return _safeArea; }
    foundation::Observable<ScreenRect> Resized() const override { return _resized.AsObservable(); }

protected:
    /// For a derived screen: changes the values and tells the listeners.
    void Change(int width, int height, ScreenOrientation orientation, float dpi, ScreenRect safeArea) {
        const bool changed = width != _width || height != _height || orientation != _orientation;
        _width = width;
        _height = height;
        _orientation = orientation;
        _dpi = dpi > 0 ? dpi : DPI;
        _safeArea = safeArea;
        if (changed) _resized.OnNext(ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

private:
    int _width = WIDTH;
    int _height = HEIGHT;
    ScreenOrientation _orientation = ScreenOrientation::LandscapeLeft;
    float _dpi = DPI;
    ScreenRect _safeArea{0, 0, static_cast<float>(WIDTH), static_cast<float>(HEIGHT)};
    foundation::Subject<ScreenRect> _resized;
};

} // namespace engine
