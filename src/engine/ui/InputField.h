#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

/// A one-line text entry. Selected by a press on it; typed text arrives through the
/// event system. Characters the content type does not allow are dropped, and so is
/// everything past the character limit.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler, public ITextInputHandler {
public:
    static void Describe(auto& d) {
        Selectable::Describe(d);
        d.Field("text", &InputField::_text);
        d.Field("character_limit", &InputField::_characterLimit);
        d.Field("content_type", &InputField::_contentType);
        d.Field("text_component", &InputField::_textComponent);
        d.Field("placeholder", &InputField::_placeholder);
    }

    enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    const std::string& GetText() const { return _text; }
    /// Filtered like typed text; tells `OnValueChanged` when the text changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Characters (not bytes); 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    /// Shown while the text is empty.
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return _focused; }
    /// Selects the field for typing.
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    /// Told the text when editing ends (submit or deselection).
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }
    UiEvent<>& OnSelected() { return _onSelect; }
    UiEvent<>& OnDeselected() { return _onDeselect; }

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;
    std::string_view TypeName() const override { return "InputField"; }

protected:
    void OnEnable() override;

private:
    std::string Filter(const std::u32string& existing, std::u32string_view incoming) const;
    bool Allows(const std::u32string& current, char32_t c) const;
    void Assign(std::string text, bool notify);
    void Refresh();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Handle<Component> _textComponent, _placeholder;
    bool _focused = false;
    UiEvent<const std::string&> _onValueChanged, _onEndEdit;
    UiEvent<> _onSelect, _onDeselect;
};

} // namespace engine::ui
