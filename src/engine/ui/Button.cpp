/*
 * Turns pointer clicks into button events and toggle changes, and keeps the toggles of a group
 * exclusive. Every change of a toggle goes through Set, which consults the group, stores the
 * state, has the group switch the others off, refreshes the graphic and then raises the event.
 * Toggles register with their group while enabled, and the group calls back into them to switch
 * them off.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

Graphic* Toggle::CheckGraphic() const { return _graphic.Get(); }
ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = Handle<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetRendererAlpha(_isOn ? 1.f : 0.f);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group is left before the handle is replaced, else it would keep listing this toggle.
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = Handle<ToggleGroup>(group);
    // A disabled toggle just stores the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        g->Register(*this);
        if (_isOn) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    // A disabled toggle skips the group's rules. If it is on, OnEnable enforces exclusivity when
    // it comes back.
    ToggleGroup* group = IsActiveAndEnabled() ? _group.Get() : nullptr;
    // The last toggle on of a group that forbids switching off stays on.
    if (!value && group && !group->AllowSwitchOff() && group->ActiveToggles().size() == 1 && _isOn) return;
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on.
    _isOn = value;
    if (group && value) group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : _toggles) {
        if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Set refuses to switch off the last toggle on, so the rule is lifted for the loop and then
    // restored.
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& h : _toggles) {
        if (h.Get() == &toggle) return;
    }
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, Handle<Toggle>(&toggle)); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    // Iterates over a copy because listeners run inside the loop and may register or unregister
    // toggles.
    for (const auto& h : std::vector<Handle<Toggle>>(_toggles)) {
        Toggle* t = h.Get();
        if (!t || t == &toggle || !t->IsOn()) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allow;
}

} // namespace engine::ui
