/*
 * Holds the text as UTF-8 but edits it as code points, so limits, masking and backspace count
 * characters. Typed text and text set by code pass through Filter, then Assign stores the result,
 * tells listeners and refreshes the visible components. Focus changes go through the event system
 * when there is one, and OnSelect and OnDeselect keep the focus flag that typing depends on.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a character.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
            ++i;  // a broken byte is dropped: it cannot be typed back
            continue;
        }
        // Keeps the lead byte's payload bits, fewer for longer sequences. For C3 A9 that is 3, and
        // the loop below makes (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // After a bad sequence only the lead byte is skipped, so an ordinary letter right behind
        // it is still read.
        i += ok ? extra + 1 : 1;
        if (ok) out.push_back(c);
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Everything from 0xC0 up passes except the multiplication and division signs, so this is a broad
// test, not a Unicode letter table.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
} // namespace

// Null when the handle gives nothing or the component is of another type, so callers test the
// result.
Text* InputField::TextComponent() const { return dynamic_cast<Text*>(_textComponent.Get()); }
void InputField::SetTextComponent(Text* text) {
    _textComponent = Handle<Component>(text);
    Refresh();
}
Graphic* InputField::Placeholder() const { return dynamic_cast<Graphic*>(_placeholder.Get()); }
void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = Handle<Component>(placeholder);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    Assign(_text, true);
}
void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Assign(_text, true);
}

// The verdict depends on the text so far: a minus is a valid number start only while that text is
// empty, and a dot and a comma share one decimal place, so 1.5,2 becomes 1.52.
bool InputField::Allows(const std::u32string& current, char32_t c) const {
    if (c == U'\n' || c == U'\r' || c == 0) return false;  // one line
    switch (_contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: return true;
    case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && current.empty());
    case ContentType::DecimalNumber:
        if (IsDigit(c)) return true;
        if (c == U'-') return current.empty();
        if (c == U'.' || c == U',') return current.find(U'.') == std::u32string::npos && current.find(U',') == std::u32string::npos;
        return false;
    case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name: return IsLetter(c) || c == U' ' || c == U'\'' || c == U'-';
    case ContentType::EmailAddress:
        if (IsDigit(c) || IsAsciiLetter(c)) return true;
        if (c == U'@') return current.find(U'@') == std::u32string::npos;
        return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
    case ContentType::Pin: return IsDigit(c);
    }
    return false;
}

std::string InputField::Filter(const std::u32string& existing, std::u32string_view incoming) const {
    std::u32string out = existing;
    for (char32_t c : incoming) {
        // Stops at the limit, while a refused character is merely skipped: whole-number input
        // 12a34 with a limit of 3 gives 123.
        if (_characterLimit > 0 && static_cast<int>(out.size()) >= _characterLimit) break;
        if (Allows(out, c)) out.push_back(c);
    }
    return Encode(out);
}

void InputField::SetText(const std::string& text) { Assign(Filter({}, Decode(text)), true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(Filter({}, Decode(text)), false); }

void InputField::Assign(std::string text, bool notify) {
    if (text != _text) {
        _text = std::move(text);
        // The new text is stored before listeners run, so they can read it back from the field.
        // The refresh comes afterwards and also shows whatever a listener set in turn.
        if (notify) _onValueChanged.Invoke(_text);
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = TextComponent()) {
        const bool masked = _contentType == ContentType::Password || _contentType == ContentType::Pin;
        // One star for each character, not each byte: a two-byte letter still shows a single star.
        t->SetText(masked ? std::string(Decode(_text).size(), '*') : _text);
    }
    if (Graphic* p = Placeholder()) p->SetEnabled(_text.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(&GetGameObject());
    else OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::Current();
    if (es && es->CurrentSelectedGameObject() == &GetGameObject()) es->SetSelectedGameObject(nullptr);
    else OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    // Being selected again while focused does nothing, so listeners hear of one selection per
    // editing session.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    ApplyState();
    _onSelect.Invoke();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the events, so listeners already see an unfocused field and a nested call
    // returns at the guard. The end of editing is told before the deselection.
    _focused = false;
    ApplyState();
    _onEndEdit.Invoke(_text);
    _onDeselect.Invoke();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused) return;
    // New characters go at the end, and the existing text is passed along because the limit and
    // the single-use characters depend on it.
    Assign(Filter(Decode(_text), Decode(utf8)), true);
}

void InputField::OnBackspace() {
    if (!_focused || _text.empty()) return;
    std::u32string s = Decode(_text);
    // Removes a whole character, however many bytes it takes in UTF-8.
    s.pop_back();
    Assign(Encode(s), true);
}

void InputField::OnSubmit() {
    if (!_focused) return;
    // Submitting takes the same way out as deselection, so the end-of-edit event comes from one
    // place.
    DeactivateInputField();
}

} // namespace engine::ui
