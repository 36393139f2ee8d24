/*
 * Polls the input once a frame and turns a single touch or a primary-button drag into gesture
 * events. Check records where a press began and hands later positions to SwipeCheck, which sends a
 * GestureEvent on one subject while the drag moves and on the other at its release. _startPosition
 * and _isSwipe carry the drag from frame to frame until Reset.
 */
#include "game/ui/GesturesController.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/services/Input.h"
#include "game/core/util/Utils.h"
#include "game/ui/Util.h"

namespace game {

GesturesController::GesturesController(float threshold, bool horizontal, bool vertical)
    : _threshold(threshold), _horizontal(horizontal), _vertical(vertical) {
    // The callback holds a bare this, so the subscription must end before the object does; the
    // destructor sees to that through Dispose.
    _observable = Utils::ForEachFrame([this] { Check(); });
}

GesturesController::~GesturesController() { Dispose(); }

void GesturesController::Dispose() { _observable.Dispose(); }

void GesturesController::Reset() {
    _startPosition = glm::vec2(0.f);
    _isSwipe = false;
}

void GesturesController::Check() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    const engine::Input& input = e->GetInput();
    if (input.TouchCount() == 1) {
        const engine::Touch touch = input.GetTouch(0);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            _startPosition = touch.position;
            _isSwipe = false;
            break;
        case engine::TouchPhase::Moved:
            SwipeCheck(touch.position, false);
            break;
        case engine::TouchPhase::Ended:
            SwipeCheck(touch.position, true);
            Reset();
            break;
        default:
            break;
        }
        // A frame with one touch skips the pointer code below, so one drag is not measured twice.
        return;
    }
    const glm::vec2 pointer = input.PointerPosition();
    if (input.GetPointerButtonDown(0)) {
        // A press that begins over a swipe-blocking element is not a gesture: remember
        // that, so its moves and release are not measured from an older start.
        _blockedPress = Util::IsPointerOverBlockSwipeObject();
        if (!_blockedPress) {
            _startPosition = pointer;
            _isSwipe = false;
        }
    } else if (input.GetPointerButtonUp(0)) {
        if (!_blockedPress && !Util::IsPointerOverBlockSwipeObject()) SwipeCheck(pointer, true);
        _blockedPress = false;
        Reset();
    } else if (input.GetPointerButton(0)) {
        if (!_blockedPress && !Util::IsPointerOverBlockSwipeObject()) SwipeCheck(pointer, false);
    }
}

void GesturesController::SwipeCheck(glm::vec2 end, bool complete) {
    const float dx = _startPosition.x - end.x;
    const float dy = _startPosition.y - end.y;
    if (!_isSwipe) {
        // Latches until the next press or Reset: with a threshold of 50, a drag that went 60 away
        // and came back to 10 still sends events.
        if (glm::length(glm::vec2(dx, dy)) > _threshold) _isSwipe = true;
        else return;
    }
    const float a = _vertical ? std::fabs(dy) : 0.f;
    const float b = _horizontal ? std::fabs(dx) : 0.f;
    GestureEvent event;
    // The longer enabled axis wins; a disabled one counts as 0 and a tie sends nothing. From (300,
    // 100) to (100, 80) dx is 200 and dy 20, so with both axes on the event is Right with Distance
    // 200.
    if (a < b && dx != 0.f) {
        event.Direction = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
        event.Distance = dx;
    } else if (a > b && dy != 0.f) {
        event.Direction = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
        event.Distance = dy;
    } else {
        return;
    }
    if (complete) _onSwipeEnded.OnNext(event);
    else _onSwipe.OnNext(event);
}

} // namespace game
