/*
 * Declares a switch component whose state, listeners and animation are all handled through Set.
 * The visual parts are held by handle and may be absent, in which case they are skipped.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "foundation/tween/Tween.h"

namespace game {

/// An animated on/off switch with a caption and an "on"/"off" text; a press flips it.
class SettingsToggler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float FADE_DURATION = 0.2f;  // seconds

    static void Describe(auto& d) {
        d.Field("caption_text", &SettingsToggler::_captionText);
        d.Field("on_off_text", &SettingsToggler::_onOffText);
        d.Field("handler_on", &SettingsToggler::handlerOn);
        d.Field("handler_off", &SettingsToggler::handlerOff);
        d.Field("slider", &SettingsToggler::_slider);
    }

    // Read it freely, but change it through Set: writing it directly informs no listener and
    // leaves the visuals as they were.
    bool Value = false;
    // Both Init overloads clear this event, so further listeners have to be added after Init.
    engine::ui::UiEvent<bool> ValueChanged;

    // Sets the caption, then continues as the overload below, which leaves the caption alone.
    void Init(const std::string& caption, bool value, std::function<void(bool)> onValueChanged);
    void Init(bool value, std::function<void(bool)> onValueChanged);
    /// Tells the listeners, then slides the knob and fades its looks.
    void Set(bool value);

    void SetParts(engine::ui::Text* caption, engine::ui::Text* onOff, engine::GameObject* on, engine::GameObject* off,
                  engine::ui::Slider* slider);

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    std::string_view TypeName() const override { return "SettingsToggler"; }

protected:
    void OnDestroy() override;

private:
    // Filled by SetParts or from the described fields; the component does not own these objects.
    engine::Handle<engine::ui::Text> _captionText;
    engine::Handle<engine::ui::Text> _onOffText;
    engine::Handle<engine::GameObject> handlerOn;
    engine::Handle<engine::GameObject> handlerOff;
    engine::Handle<engine::ui::Slider> _slider;
    // Kept so that Set and OnDestroy can stop a fade still in progress.
    foundation::Tween _switchTween;
};

} // namespace game
