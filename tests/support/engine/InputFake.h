/*
 * Buffers scripted input and applies it in NewFrame. The scripting calls write to a pending queue
 * or to the _next fields, while the getters, apart from Stick, read the state of the current
 * frame, so an event stays invisible until NewFrame runs. The held sets last across frames; the
 * down and up sets are rebuilt in each one.
 */
#pragma once

#include <set>
#include <vector>

#include "engine/services/Input.h"

namespace test {

/// Input a test scripts: what it presses, moves or touches between two frame steps is
/// seen by the next step ("Down" / "Up" for that one frame).
class InputFake : public engine::Input {
public:
    void PressKey(engine::KeyCode key) { _pending.push_back({Kind::KeyDown, key, 0}); }
    void ReleaseKey(engine::KeyCode key) { _pending.push_back({Kind::KeyUp, key, 0}); }
    /// Down and up within one frame: seen as down, then up the frame after.
    void TapKey(engine::KeyCode key) {
        PressKey(key);
        // The release goes through a separate set, because a KeyUp in the same queue would show
        // down and up in one frame.
        _releaseNextFrame.insert(key);
    }
    void PressPointer(int button) { _pending.push_back({Kind::ButtonDown, engine::KeyCode::None, button}); }
    void ReleasePointer(int button) { _pending.push_back({Kind::ButtonUp, engine::KeyCode::None, button}); }
    void MovePointer(glm::vec2 position) { _nextPointer = position; }
    /// A wheel turn seen by the next frame only.
    void ScrollWheel(glm::vec2 delta) { _nextScroll += delta; }
    /// The touches of the next frame, as given.
    void SetTouches(std::vector<engine::Touch> touches) { _nextTouches = std::move(touches); }

    bool GetKey(engine::KeyCode key) const override { return _held.contains(key); }
    bool GetKeyDown(engine::KeyCode key) const override { return _down.contains(key); }
    bool GetKeyUp(engine::KeyCode key) const override { return _up.contains(key); }
    glm::vec2 PointerPosition() const override { return _pointer; }
    /// The movement stick, as set.
    glm::vec2 Stick() const override { return stick; }
    // Read directly by Stick(), so a change shows at once, without NewFrame.
    glm::vec2 stick{0.f};
    bool GetPointerButton(int b) const override { return _buttonsHeld.contains(b); }
    bool GetPointerButtonDown(int b) const override { return _buttonsDown.contains(b); }
    bool GetPointerButtonUp(int b) const override { return _buttonsUp.contains(b); }
    glm::vec2 MouseScrollDelta() const override { return _scroll; }
    int TouchCount() const override { return static_cast<int>(_touches.size()); }
    engine::Touch GetTouch(int i) const override {
        // An index out of range gives a default Touch.
        return i >= 0 && i < TouchCount() ? _touches[static_cast<std::size_t>(i)] : engine::Touch{};
    }

    void NewFrame() override {
        _down.clear();
        _up.clear();
        _buttonsDown.clear();
        _buttonsUp.clear();
        // Must run before _releaseNow is refilled below. A key tapped before frame 1 goes down in
        // frame 1, moves to _releaseNow there, and comes up in frame 2.
        for (auto key : _releaseNow) {
            _held.erase(key);
            _up.insert(key);
        }
        _releaseNow = std::move(_releaseNextFrame);
        // A moved-from set has unspecified content, so it is emptied explicitly.
        _releaseNextFrame.clear();
        for (const auto& e : _pending) {
            switch (e.kind) {
            case Kind::KeyDown:
                // insert reports true only for a key not yet held, so pressing a held key again
                // gives no second down.
                if (_held.insert(e.key).second) _down.insert(e.key);
                break;
            case Kind::KeyUp:
                // erase returns 0 for a key that is not held, and such a release leaves no up.
                if (_held.erase(e.key)) _up.insert(e.key);
                break;
            case Kind::ButtonDown:
                if (_buttonsHeld.insert(e.button).second) _buttonsDown.insert(e.button);
                break;
            case Kind::ButtonUp:
                if (_buttonsHeld.erase(e.button)) _buttonsUp.insert(e.button);
                break;
            }
        }
        _pending.clear();
        // Pointer and touches are copied and stay until set again. Scroll is zeroed after use: two
        // turns of 1 before a frame read as 2 in that frame and 0 in the one after.
        _pointer = _nextPointer;
        _touches = _nextTouches;
        _scroll = _nextScroll;
        _nextScroll = glm::vec2(0.f);
    }

private:
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp };
    struct Event {
        Kind kind;
        engine::KeyCode key;
        int button;
    };
    std::vector<Event> _pending;
    std::set<engine::KeyCode> _held, _down, _up, _releaseNow, _releaseNextFrame;
    std::set<int> _buttonsHeld, _buttonsDown, _buttonsUp;
    glm::vec2 _pointer{0.f}, _nextPointer{0.f};
    glm::vec2 _scroll{0.f}, _nextScroll{0.f};
    std::vector<engine::Touch> _touches, _nextTouches;
};

} // namespace test
