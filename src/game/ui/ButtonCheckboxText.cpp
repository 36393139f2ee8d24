/*
 * Draws the checked state through the virtual OnChecked: one swapped sprite in the base class, two
 * switched objects in the language button. A state set before OnAwake is held and drawn there.
 */
#include "game/ui/ButtonCheckboxText.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"

namespace game {

void ButtonCheckboxText::OnAwake() {
    ButtonText::OnAwake();
    // The sprite is taken before any state is drawn, so a state set earlier cannot lose it.
    if (engine::ui::Image* image = _buttonImage.Get()) _checkedImage = image->GetSprite();
    // Only SetChecked fills the held value; without it the button starts unchecked.
    IsChecked = _checkedBeforeAwake.value_or(false);
    _checkedBeforeAwake.reset();
    OnChecked();
    _inited = true;
}

void ButtonCheckboxText::SetChecked(bool isChecked) {
    if (!_inited) {
        IsChecked = isChecked;
        _checkedBeforeAwake = isChecked;
        return;
    }
    if (isChecked == IsChecked) return;
    IsChecked = isChecked;
    OnChecked();
}

void ButtonCheckboxText::OnChecked() {
    if (engine::ui::Image* image = _buttonImage.Get()) image->SetSprite(IsChecked ? _checkedImage : _uncheckedImage);
}

void LanguageButton::Init(const std::string& language) {
    Language = language;
    // For "en" the key is "language_en".
    SetText(Game::Localize(std::string(LANGUAGE_KEY_PREFIX) + language));
}

void LanguageButton::OnChecked() {
    // The base version is not called, so the button image keeps its sprite.
    if (engine::ui::Image* mark = _checked.Get()) mark->GetGameObject().SetActive(IsChecked);
    if (engine::ui::Image* box = _unchecked.Get()) box->GetGameObject().SetActive(!IsChecked);
}

} // namespace game
