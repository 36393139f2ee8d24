#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// Raises `OnClick` when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& data) override;
    std::string_view TypeName() const override { return "Button"; }

private:
    UiEvent<> _onClick;
};

/// An on/off switch; in a group, at most one of the group is on.
class ToggleGroup;
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(auto& d) {
        Selectable::Describe(d);
        d.Field("is_on", &Toggle::_isOn);
        d.Field("graphic", &Toggle::_graphic);
        d.Field("group", &Toggle::_group);
    }

    bool IsOn() const { return _isOn; }
    /// Tells `OnValueChanged` when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }
    /// Shown (alpha 1) while on, hidden (alpha 0) while off.
    Graphic* CheckGraphic() const;
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    std::string_view TypeName() const override { return "Toggle"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = true;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
    UiEvent<bool> _onValueChanged;
};

class ToggleGroup : public Component {
public:
    static void Describe(auto& d) { d.Field("allow_switch_off", &ToggleGroup::_allowSwitchOff); }

    /// Lets the last toggle on be switched off.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Switches the others off after `toggle` went on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    std::string_view TypeName() const override { return "ToggleGroup"; }

private:
    std::vector<Handle<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace engine::ui
