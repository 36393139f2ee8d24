/*
 * Puts translated or given strings on text components and reads them back. Label finds the
 * component on its own object at the first write, while the holders use handles given to them.
 * Handles are checked at each use, so a missing text reads as empty and a write to it does
 * nothing.
 */
#include "game/ui/Label.h"

#include "game/core/Game.h"

namespace game {

namespace {
std::string TextOf(const engine::Handle<engine::ui::Text>& text) {
    const engine::ui::Text* t = text.Get();
    return t ? t->GetText() : std::string();
}
void SetTextOf(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
} // namespace

// Looks the component up again whenever the cached handle is no longer valid, so a replaced
// component is picked up.
engine::ui::Text* Label::TextComponent() {
    if (!_textComponent.IsValid())
        _textComponent = engine::Handle<engine::ui::Text>(GetGameObject().GetComponent<engine::ui::Text>());
    return _textComponent.Get();
}

void Label::Localize(const std::vector<std::string>& parameters) {
    if (engine::ui::Text* t = TextComponent()) t->SetText(Game::Localize(_translationKey, parameters) + _suffix);
    _isLocalized = true;
}

void Label::SetText(const std::string& text) {
    if (engine::ui::Text* t = TextComponent()) t->SetText(text + _suffix);
    // Marks the text as set, so a Start that comes later does not overwrite it with the key's
    // translation.
    _isLocalized = true;
}

std::string Label::Text() const { return TextOf(_textComponent); }

void Label::Start() {
    if (!_isLocalized) Localize();
}

std::string TextHolder::Text() const { return TextOf(_text); }
void TextHolder::SetText(const std::string& text) { SetTextOf(_text, text); }
void TextHolder::SetTextActive(bool value) {
    if (engine::ui::Text* t = _text.Get()) t->GetGameObject().SetActive(value);
}

std::string CaptionedTextHolder::Caption() const { return TextOf(_caption); }
void CaptionedTextHolder::SetCaption(const std::string& caption) { SetTextOf(_caption, caption); }
std::string CaptionedIconTextHolder::Caption() const { return TextOf(_caption); }
void CaptionedIconTextHolder::SetCaption(const std::string& caption) { SetTextOf(_caption, caption); }

} // namespace game
