#pragma once

#include "foundation/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class Graphic;

/// Tints of a widget per state, multiplied into its target graphic.
struct ColorBlock {
    foundation::Color normal{1, 1, 1, 1};
    foundation::Color highlighted{0.96f, 0.96f, 0.96f, 1};
    foundation::Color pressed{0.78f, 0.78f, 0.78f, 1};
    foundation::Color selected{0.96f, 0.96f, 0.96f, 1};
    foundation::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the widgets: interactable flag (also closed by a canvas group above that is
/// not interactable), a state from the pointer, and its colour transition.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    static void Describe(auto& d) {
        d.Field("interactable", &Selectable::_interactable);
        d.Field("target_graphic", &Selectable::_target);
        d.Field("transition", &Selectable::_transition);
    }

    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable and no canvas group above forbids it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    /// The state shown now (disabled wins).
    State CurrentState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

    bool _pointerInside = false;
    bool _pointerDown = false;

private:
    bool _interactable = true;
    Handle<Graphic> _target;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
};

} // namespace engine::ui
