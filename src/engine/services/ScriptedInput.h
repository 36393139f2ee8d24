#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/Input.h"

namespace engine {

/// Input that plays a script of timed stick directions, taps and keys, for unattended
/// runs. A script is JSON: {"steps": [{"at": seconds, "stick": [x, y]} | {"at": s, "tap":
/// [x, y]} | {"at": s, "key": "Escape"}, ...]}. Times count the engine's unscaled seconds
/// from the first frame; a stick holds until the next stick step; a tap is a press of the
/// primary pointer (and one touch) for one frame; a key is down for one frame.
class ScriptedInput : public Input {
public:
    struct Step {
        enum class Kind { Stick, Tap, Key };
        double at = 0;
        Kind kind = Kind::Stick;
        glm::vec2 value{0.f};  ///< the stick or the tap position (pixels)
        KeyCode key = KeyCode::None;
    };

    /// The longest script read; hand-written and recorded scripts stay far below it.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 1u << 20;
    /// Reads a script; false and a reason in `error` for anything it does not understand
    /// and for a text longer than `MAX_SCRIPT_BYTES`, leaving the input without steps.
    bool Load(const std::string& text, std::string* error = nullptr);
    /// Reads the script in the file at `path`, refusing a file longer than
    /// `MAX_SCRIPT_BYTES` before reading it.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    const std::vector<Step>& Steps() const { return _steps; }
    /// Every step has been played.
    bool Finished() const { return _next >= _steps.size(); }

    bool GetKey(KeyCode key) const override { return key != KeyCode::None && key == _keyDown; }
    bool GetKeyDown(KeyCode key) const override { return key != KeyCode::None && key == _keyDown; }
    bool GetKeyUp(KeyCode key) const override { return key != KeyCode::None && key == _keyUp; }
    glm::vec2 PointerPosition() const override { return _pointer; }
    bool GetPointerButton(int button) const override { return button == 0 && _tapDown; }
    bool GetPointerButtonDown(int button) const override { return button == 0 && _tapDown; }
    bool GetPointerButtonUp(int button) const override { return button == 0 && _tapUp; }
    int TouchCount() const override { return _tapDown ? 1 : 0; }
    Touch GetTouch(int index) const override;
    glm::vec2 Stick() const override { return _stick; }

    /// Plays the steps due by the engine's current time.
    void NewFrame() override;
    /// Plays the steps due by `seconds` since the start (the engine's clock by default).
    void Advance(double seconds);

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
    double _start = -1;
    glm::vec2 _stick{0.f};
    glm::vec2 _pointer{0.f};
    bool _tapDown = false;
    bool _tapUp = false;
    KeyCode _keyDown = KeyCode::None;
    KeyCode _keyUp = KeyCode::None;
};

} // namespace engine
