/*
 * Drives an on/off switch in which Set is the single path for changes: Init and a pointer press
 * both end there. It stores the value, tells the listeners, then replaces the running tween with a
 * new one that moves the slider and cross-fades the two handlers.
 */
#include "game/ui/SettingsToggler.h"

#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/ui/UtilsVisual.h"

namespace game {

void SettingsToggler::SetParts(engine::ui::Text* caption, engine::ui::Text* onOff, engine::GameObject* on,
                               engine::GameObject* off, engine::ui::Slider* slider) {
    _captionText = engine::Handle<engine::ui::Text>(caption);
    _onOffText = engine::Handle<engine::ui::Text>(onOff);
    handlerOn = engine::Handle<engine::GameObject>(on);
    handlerOff = engine::Handle<engine::GameObject>(off);
    _slider = engine::Handle<engine::ui::Slider>(slider);
}

void SettingsToggler::Init(const std::string& caption, bool value, std::function<void(bool)> onValueChanged) {
    if (engine::ui::Text* text = _captionText.Get()) text->SetText(caption);
    Init(value, std::move(onValueChanged));
}

void SettingsToggler::Init(bool value, std::function<void(bool)> onValueChanged) {
    // Init leaves exactly one listener, and Set then calls it at once with the starting value.
    ValueChanged.RemoveAllListeners();
    ValueChanged.AddListener(std::move(onValueChanged));
    Set(value);
}

void SettingsToggler::Set(bool value) {
    // Assigned before the listeners run, so one that reads Value sees the new state.
    Value = value;
    ValueChanged.Invoke(value);
    // Two live tweens would both write the slider and alphas, so the old one ends first.
    if (_switchTween.IsActive()) _switchTween.Kill();
    engine::Handle<SettingsToggler> self(this);
    // Turning on runs 0 to 1, turning off 1 to 0. At 0.25 the on handler has alpha 0.25 and the
    // off handler 0.75.
    _switchTween = foundation::TweenEngine::Default().Float(value ? 0.f : 1.f, value ? 1.f : 0.f, FADE_DURATION,
                                                             [self](float progress) {
        SettingsToggler* s = self.Get();
        if (!s) return;
        if (engine::ui::Slider* slider = s->_slider.Get()) slider->SetValue(progress);
        Utils::SetAlpha(s->handlerOn.Get(), progress);
        Utils::SetAlpha(s->handlerOff.Get(), 1.f - progress);
    });
    // Ties the tween to the object's lifetime.
    _switchTween.SetLink(GetGameObject().Lifetime());
    if (engine::ui::Text* text = _onOffText.Get()) text->SetText(Game::Localize(value ? "tg_on" : "tg_off"));
}

void SettingsToggler::OnPointerDown(engine::ui::PointerEventData&) { Set(!Value); }

void SettingsToggler::OnDestroy() {
    if (_switchTween.IsActive()) _switchTween.Kill();
}

} // namespace game
