/*
 * Declares a button with a stored boolean state, two handles to the graphics that mirror it and an
 * optional label.
 */
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/BasicButton.h"

namespace game {

/// An on/off button: a click flips the state, the on and off graphics follow it, and the
/// listeners hear every value set, also an unchanged one.
class BasicToggle : public BasicButton {
public:
    static void Describe(auto& d) {
        BasicButton::Describe(d);
        d.Field("is_on", &BasicToggle::_isOn);
        d.Field("add_listener_on_start", &BasicToggle::_addListenerOnStart);
        d.Field("graphic_on", &BasicToggle::_graphicOn);
        d.Field("graphic_off", &BasicToggle::_graphicOff);
        d.Field("text", &BasicToggle::_text);
    }

    // Raised after the state and both graphics are updated, so a listener that reads IsOn sees the
    // new value.
    engine::ui::UiEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { SetValue(value); }
    void SetValue(bool value);
    std::string Text() const;
    void SetText(const std::string& text);

    // Only stores the handles; new graphics take the current state at the next SetValue.
    void SetGraphics(engine::GameObject* on, engine::GameObject* off) {
        _graphicOn = engine::Handle<engine::GameObject>(on);
        _graphicOff = engine::Handle<engine::GameObject>(off);
    }
    // Start reads the flag, so a later change neither adds nor removes the click listener.
    void SetAddListenerOnStart(bool value) { _addListenerOnStart = value; }

    std::string_view TypeName() const override { return "BasicToggle"; }

protected:
    void Start() override;

private:
    bool _isOn = false;
    // When false, a click does not flip the state by itself and the owner has to call SetValue.
    bool _addListenerOnStart = true;
    engine::Handle<engine::GameObject> _graphicOn;
    engine::Handle<engine::GameObject> _graphicOff;
    engine::Handle<engine::ui::Text> _text;
};

} // namespace game
