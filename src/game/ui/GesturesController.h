#pragma once

#include <cmath>

#include <glm/vec2.hpp>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace game {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct GestureEvent {
    SwipeDirection Direction = SwipeDirection::Up;
    /// Start minus end coordinate on the chosen axis, in screen pixels.
    float Distance = 0.f;
    float AbsDistance() const { return std::fabs(Distance); }
};

/// Turns one-finger or primary-button drags into swipes: `OnSwipe` while the drag goes
/// on, `OnSwipeEnded` at its release, once it has travelled past the threshold. A press
/// that begins over a swipe-blocking element is ignored until its release. Main thread
/// only; checks once a frame until disposed.
class GesturesController {
public:
    GesturesController(float threshold, bool horizontal, bool vertical);
    ~GesturesController();
    GesturesController(const GesturesController&) = delete;
    GesturesController& operator=(const GesturesController&) = delete;

    foundation::Observable<GestureEvent> OnSwipe() const { return _onSwipe.AsObservable(); }
    foundation::Observable<GestureEvent> OnSwipeEnded() const { return _onSwipeEnded.AsObservable(); }

    /// One frame's gesture check (the frame subscription calls it).
    void Check();
    void Dispose();

private:
    void SwipeCheck(glm::vec2 end, bool complete);
    void Reset();

    float _threshold;
    bool _horizontal;
    bool _vertical;
    glm::vec2 _startPosition{0.f};
    bool _isSwipe = false;
    bool _blockedPress = false;
    foundation::Disposable _observable;
    foundation::Subject<GestureEvent> _onSwipe;
    foundation::Subject<GestureEvent> _onSwipeEnded;
};

} // namespace game
