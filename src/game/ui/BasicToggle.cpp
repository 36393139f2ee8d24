/*
 * Clicks, SetIsOn and the start-up call all go through SetValue, which stores the state, then
 * switches the two graphics, then tells the listeners.
 */
#include "game/ui/BasicToggle.h"

namespace game {

void BasicToggle::SetValue(bool value) {
    _isOn = value;
    if (engine::GameObject* on = _graphicOn.Get()) on->SetActive(value);
    if (engine::GameObject* off = _graphicOff.Get()) off->SetActive(!value);
    OnValueChanged.Invoke(value);
}

std::string BasicToggle::Text() const {
    const engine::ui::Text* t = _text.Get();
    return t ? t->GetText() : std::string();
}

void BasicToggle::SetText(const std::string& text) {
    if (engine::ui::Text* t = _text.Get()) t->SetText(text);
}

void BasicToggle::Start() {
    if (_addListenerOnStart) {
        engine::Handle<BasicToggle> self(this);
        onClick().AddListener([self] {
            if (BasicToggle* toggle = self.Get()) toggle->SetValue(!toggle->_isOn);
        });
    }
    // Draws the authored state; listeners added before Start hear it too.
    SetValue(_isOn);
}

} // namespace game
