#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/services/Input.h"
#include "foundation/core/Lifetime.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/reactive/Observable.h"

namespace game {

/// A screen-space rectangle the pointer watchers test against: the lifetime of its
/// object (a destroyed rectangle no longer fires) and the engine's screen-point test
/// with the rectangle's camera (none for overlay canvases).
struct PointerRect {
    foundation::LifetimeHandle Lifetime;
    std::function<bool(glm::vec2 screenPoint)> ContainsScreenPoint;

    bool Exists() const { return Lifetime.IsAlive(); }
    bool Contains(glm::vec2 p) const { return ContainsScreenPoint && ContainsScreenPoint(p); }
};

/// An image's own pointer events: a press on it and the release of that press, with
/// whether the release happened over the image (its object or a child of it).
struct PointerTarget {
    foundation::LifetimeHandle Lifetime;
    foundation::Observable<foundation::Unit> PointerDown;
    foundation::Observable<bool> PointerUpOverTarget;
};

/// Small watchers over the frame tick: presses outside panels, taps and clicks on
/// images, the first frame a condition holds, and a once-a-second game timer. Each
/// returns its subscription; disposing it stops the watcher. The pointer is the primary
/// button (which also reports the first touch), read once per frame tick; the engine
/// takes in the frame's input before it ticks the pump. Main thread only.
class ObservableUtils {
public:
    struct Context {
        const engine::Input* Input = nullptr;
        foundation::FramePump* Pump = nullptr;
        /// Whether the pointer is over an interface element.
        std::function<bool()> IsPointerOverUI = {};
        /// Unscaled seconds since start, for tap lengths.
        std::function<double()> UnscaledTime = {};
    };

    /// A press and release farther apart than this is a drag, not a click (pixels).
    static constexpr float CLICK_MAX_DISTANCE = 10.f;

    explicit ObservableUtils(Context context) : _ctx(std::move(context)) {}

    /// The mouse wheel moved this frame.
    foundation::Disposable DoWhenMouseScroll(std::function<void()> action) const;
    /// The button went down outside the existing rectangle.
    foundation::Disposable DoWhenClickedOutside(PointerRect rect, std::function<void()> action) const;
    /// The button went down outside every rectangle of the list (destroyed ones hold nothing).
    foundation::Disposable DoWhenClickedOutside(std::vector<PointerRect> rects, std::function<void()> action) const;
    /// The button went down while the rectangle exists.
    foundation::Disposable DoWhenMouseDown(PointerRect rect, std::function<void()> action) const;
    /// Frames in which the button went up outside the existing rectangle.
    foundation::Observable<foundation::Unit> MouseUpObservable(PointerRect rect) const;
    foundation::Disposable DoWhenMouseUpOutside(PointerRect rect, std::function<void()> action) const;
    /// As above without the first release (the one that opened the panel).
    foundation::Disposable DoWhenMouseUpOutsideSkipOne(PointerRect rect, std::function<void()> action) const;
    /// The button went down and the pointer is not over UI or is outside the rectangle.
    /// Ends when the rectangle is destroyed.
    foundation::Disposable DoWhenMouseDownOutsideOfRectOrNotOverUI(PointerRect rect, std::function<void()> action) const;
    /// A click (release less than 10 pixels from its press) not over UI or outside the
    /// rectangle; the action gets the distance moved. Ends when the rectangle is destroyed.
    foundation::Disposable DoWhenMouseClickOutsideOfRectOrNotOverUI(PointerRect rect,
                                                                    std::function<void(float)> action) const;

    /// A release within `threshold` seconds of its press on the image. Ends with the image.
    foundation::Disposable OnTapAsObservable(PointerTarget image, std::function<void()> action,
                                             float threshold = 0.5f) const;
    /// A release over the image of a press on it. Ends with the image.
    foundation::Disposable OnClickAsObservable(PointerTarget image, std::function<void()> action) const;

    /// From the next frame on, once a frame: the first time the condition holds the action
    /// runs and the watcher ends.
    foundation::Disposable TryEachFrame(std::function<bool()> condition, std::function<void()> action) const;

    template <class T>
    foundation::Disposable TryGetEachFrame(std::function<std::pair<bool, T>()> get,
                                           std::function<void(const T&)> action) const {
        return EveryFrameUntil([get = std::move(get), action = std::move(action)]() {
            auto [ok, value] = get();
            if (!ok) return false;
            if (action) action(value);
            return true;
        });
    }

    /// Checked every frame; the first time it holds the watcher ends, then the action runs.
    foundation::Disposable DoOnceWhenPredicateTrue(std::function<bool()> condition, std::function<void()> action) const;

    /// Ticks at once and then every second until `now()` reaches `dueTime` (Unix seconds of
    /// the game clock): each tick runs `tick`, the last one then `done`, once. Ends when the
    /// object is destroyed.
    foundation::Disposable SetupGameTimer(const foundation::LifetimeHandle& object, int64_t dueTime,
                                          std::function<int64_t()> now, std::function<void()> tick = {},
                                          std::function<void()> done = {}) const;

private:
    // Runs `step` every frame until it returns true.
    foundation::Disposable EveryFrameUntil(std::function<bool()> step) const;
    foundation::Disposable EveryFrame(std::function<void()> onFrame) const;

    Context _ctx;
};

} // namespace game
