#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Keys the game reads; the phone's back button arrives as `Escape`.
enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, BackQuote, UpArrow, DownArrow, LeftArrow, RightArrow, A, W };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; positions in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

/// Keys, pointer and touches as of the current frame. "Down" and "Up" hold for the one
/// frame in which the change happened. Main thread only.
class Input {
public:
    virtual ~Input() = default;

    virtual bool GetKey(KeyCode key) const = 0;
    virtual bool GetKeyDown(KeyCode key) const = 0;
    virtual bool GetKeyUp(KeyCode key) const = 0;
    /// The back button (or Escape) went down this frame.
    bool BackKeyDown() const { return GetKeyDown(KeyCode::Escape); }

    /// Pointer position in pixels; buttons 0 (primary), 1, 2.
    virtual glm::vec2 PointerPosition() const = 0;
    virtual bool GetPointerButton(int button) const = 0;
    virtual bool GetPointerButtonDown(int button) const = 0;
    virtual bool GetPointerButtonUp(int button) const = 0;
    /// The mouse wheel's movement this frame (y up); zero without a wheel.
    virtual glm::vec2 MouseScrollDelta() const { return {0.f, 0.f}; }

    virtual int TouchCount() const = 0;
    /// Index below `TouchCount()`; a default touch otherwise.
    virtual Touch GetTouch(int index) const = 0;

    /// The movement stick (keyboard arrows, a gamepad, a script): each axis -1..1, 0 when
    /// released; x to the right, y up.
    virtual glm::vec2 Stick() const { return {0.f, 0.f}; }

    /// Called by the engine at the start of each frame step to take in what happened
    /// since the last one.
    virtual void NewFrame() {}
};

/// No keyboard, no pointer, no touches.
class InputHeadless : public Input {
public:
    bool GetKey(KeyCode) const override { return false; }
    bool GetKeyDown(KeyCode) const override { return false; }
    bool GetKeyUp(KeyCode) const override { return false; }
    glm::vec2 PointerPosition() const override { return {0.f, 0.f}; }
    bool GetPointerButton(int) const override { return false; }
    bool GetPointerButtonDown(int) const override { return false; }
    bool GetPointerButtonUp(int) const override { return false; }
    int TouchCount() const override { return 0; }
    Touch GetTouch(int) const override { return {}; }
};

} // namespace engine
