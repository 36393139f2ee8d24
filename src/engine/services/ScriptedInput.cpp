/*
 * Turns a JSON script into a time-ordered list of steps and plays them back as input state.
 * `LoadFile` checks the size and hands the text to `Load`, which checks each step and takes the
 * list over only when the whole script is good. From then on `NewFrame` converts the engine's
 * clock to seconds since the first frame, and `Advance` plays what is due. `_next` marks the first
 * step not yet played, and the fields set by `Advance` are what the input getters report until the
 * next call.
 */
#include "engine/services/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

namespace {

// The match is exact and case-sensitive: "escape" is unknown. `key` is left untouched when no name
// matches.
bool KeyByName(const std::string& name, KeyCode& key) {
    static const std::pair<const char*, KeyCode> names[] = {
        {"Escape", KeyCode::Escape},       {"Return", KeyCode::Return},       {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},             {"BackQuote", KeyCode::BackQuote},
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"RightArrow", KeyCode::RightArrow}, {"W", KeyCode::W}};
    for (const auto& [n, k] : names) {
        if (name == n) {
            key = k;
            return true;
        }
    }
    return false;
}

bool ReadPair(const nlohmann::json& value, glm::vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    // Checked after narrowing to float, since a number that is finite as a double, such as 1e39,
    // can be infinite as a float. `out` has already been overwritten when this fails.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Returns false in every case, so a caller can set the reason and leave in one statement; `error`
// may be null.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Reads the text only to say where it stops being readable: the step and the key when
// the fault lies inside one of the steps (a number past the double range, a stray
// character), else nothing.
class FaultPlace final : public nlohmann::json::json_sax_t {
public:
    std::string place;  // "step 3: \"at\": " or empty
    std::string what;   // the fault, in words

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // Counted before the push, so that the object adds to the array around it and not to its
        // own frame.
        Value();
        _frames.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        // The name stays until the next key arrives, so a stray character after a value is put
        // down to that value's key.
        _frames.back().key = name;
        return true;
    }
    bool end_object() override {
        _frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        _frames.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        _frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& ex) override {
        // 406 is the library's id for a number too large to be held.
        what = ex.id == 406 ? "number out of range (" + token + ")" : std::string("not JSON");
        // root { "steps": [ ..., { "key": <fault> } ] } or root { "steps": [ ..., <fault> ] }
        if (_frames.size() >= 2 && !_frames[0].array && _frames[0].key == "steps" && _frames[1].array) {
            if (_frames.size() == 2) {
                // The faulty value was not counted, so the count is already its index: after three
                // good steps it is 3, the fourth step counting from 0.
                place = "step " + std::to_string(_frames[1].count) + ": ";
            } else if (!_frames[2].array) {
                // The step's object was counted when it opened, hence the minus one: inside the
                // fourth step the count is 4 and the place is "step 3". A fault deeper down, as
                // within a "stick" pair, is still named by the step's own key.
                place = "step " + std::to_string(_frames[1].count - 1) + ": ";
                if (!_frames[2].key.empty()) place += "\"" + _frames[2].key + "\": ";
            }
        }
        return false;
    }

private:
    struct Frame {
        bool array;
        std::size_t count;  // values seen, in an array
        std::string key;    // the last key, in an object
    };
    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().count;
        return true;
    }
    std::vector<Frame> _frames;
};

std::string TooLong(std::uintmax_t size) {
    return std::to_string(size) + " bytes, longer than the " + std::to_string(ScriptedInput::MAX_SCRIPT_BYTES) +
           " a script may have";
}

} // namespace

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
    // Cleared before the first check, because a failure below returns without reaching `Load`, and
    // the steps of an earlier script must not remain.
    _steps.clear();
    _next = 0;
    std::error_code ec;
    // The overload with an error code reports a missing file through `ec` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(error, "cannot read it: " + ec.message());
    if (size > MAX_SCRIPT_BYTES) return Fail(error, TooLong(size));
    std::ifstream file(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Exactly `size` bytes are asked for, so a file that became shorter since the size was taken
    // fails here.
    if (!file || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) return Fail(error, "cannot read it");
    return Load(text, error);
}

bool ScriptedInput::Load(const std::string& text, std::string* error) {
    _steps.clear();
    _next = 0;
    if (text.size() > MAX_SCRIPT_BYTES) return Fail(error, TooLong(text.size()));
    // With exceptions off, bad text gives a discarded value, which carries no reason; the second
    // pass below finds the place.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        FaultPlace fault;
        nlohmann::json::sax_parse(text, &fault);
        return Fail(error, fault.place.empty() ? std::string("not JSON") : fault.place + fault.what);
    }
    const auto steps = root.is_object() ? root.find("steps") : root.end();
    if (!root.is_object() || steps == root.end() || !steps->is_array()) return Fail(error, "no \"steps\" list");
    // Steps gather in a local list, so an error in a later step leaves `_steps` empty and not half
    // filled.
    std::vector<Step> read;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const nlohmann::json& s = (*steps)[i];
        const std::string where = "step " + std::to_string(i) + ": ";
        if (!s.is_object() || !s.contains("at")) return Fail(error, where + "no \"at\" time");
        if (!s["at"].is_number()) return Fail(error, where + "\"at\" is not a time");
        Step step;
        step.at = s["at"].get<double>();
        if (!std::isfinite(step.at) || step.at < 0) return Fail(error, where + "\"at\" is not a time");
        // The first match decides: a step with both "stick" and "tap" is played as a stick only.
        if (s.contains("stick")) {
            step.kind = Step::Kind::Stick;
            if (!ReadPair(s["stick"], step.value)) return Fail(error, where + "\"stick\" is not [x, y]");
            // Each axis is limited by itself: [2, -0.5] becomes [1, -0.5]. Tap positions are
            // pixels and stay as written.
            step.value = glm::clamp(step.value, glm::vec2(-1.f), glm::vec2(1.f));
        } else if (s.contains("tap")) {
            step.kind = Step::Kind::Tap;
            if (!ReadPair(s["tap"], step.value)) return Fail(error, where + "\"tap\" is not [x, y]");
        } else if (s.contains("key")) {
            step.kind = Step::Kind::Key;
            if (!s["key"].is_string() || !KeyByName(s["key"].get<std::string>(), step.key))
                return Fail(error, where + "unknown \"key\"");
        } else {
            return Fail(error, where + "neither \"stick\", \"tap\" nor \"key\"");
        }
        read.push_back(step);
    }
    // Played in time order; steps of one time keep the file's order.
    std::stable_sort(read.begin(), read.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    _steps = std::move(read);
    return true;
}

// There is at most one touch, at index 0, and only during the frame of its tap; otherwise a
// default `Touch` is returned.
Touch ScriptedInput::GetTouch(int index) const {
    if (index != 0 || !_tapDown) return {};
    Touch t;
    t.position = _pointer;
    t.phase = TouchPhase::Began;
    return t;
}

void ScriptedInput::NewFrame() {
    const Engine* engine = Engine::Current();
    const double now = engine ? engine->GetTime().UnscaledSeconds() : 0.0;
    // A negative `_start` means that no frame has been seen. If the first frame comes at 12.5 s, a
    // step at 2 is due at 14.5 s. Without an engine the time is 0, so only steps at 0 are due.
    if (_start < 0) _start = now;
    Advance(now - _start);
}

// Meant to be called once a frame, since each call ends the presses of the one before. With a tap
// at 1.0 and calls at 0.99, 1.01 and 1.03, the pointer is down after the second and up after the
// third.
void ScriptedInput::Advance(double seconds) {
    // What went down last frame comes up now.
    _tapUp = _tapDown;
    _tapDown = false;
    _keyUp = _keyDown;
    _keyDown = KeyCode::None;
    // When several steps are due in one call, the last of each kind wins: two taps give one press,
    // at the later position. `_next` only moves forward here, so a smaller `seconds` replays
    // nothing.
    while (_next < _steps.size() && _steps[_next].at <= seconds) {
        const Step& step = _steps[_next++];
        switch (step.kind) {
        case Step::Kind::Stick:
            _stick = step.value;
            break;
        case Step::Kind::Tap:
            _pointer = step.value;
            _tapDown = true;
            break;
        case Step::Kind::Key:
            _keyDown = step.key;
            break;
        }
    }
}

} // namespace engine
