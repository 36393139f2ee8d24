/*
 * Declares a component that handles pointer press, release, enter and exit on its own and plays
 * the squash on an inner transform. The down flag gates enter and exit, and one sequence serves
 * both the start and the finish of a press.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/Tween.h"
#include "game/ui/BasicButton.h"

namespace game {

/// Moves the press squash of the button on the same object to one inner part.
class ButtonInnerScaleAnim : public engine::Component,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler {
public:
    static constexpr float PRESS_TIME = 0.05f;  // seconds

    static void Describe(auto& d) {
        d.Field("inner", &ButtonInnerScaleAnim::_inner);
        d.Field("scale_x", &ButtonInnerScaleAnim::_scaleX);
        d.Field("scale_y", &ButtonInnerScaleAnim::_scaleY);
    }

    engine::GameObject* Inner() const;
    // Belongs before Awake, which reads the rest scale; a sequence already built keeps its former
    // target.
    void SetInner(engine::ui::RectTransform* inner) { _inner = engine::Handle<engine::ui::RectTransform>(inner); }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    virtual void OnPressAnimationStart();
    virtual void OnPressAnimationFinished();

    std::string_view TypeName() const override { return "ButtonInnerScaleAnim"; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::RectTransform> _inner;
    // A factor on the rest scale, not an absolute scale.
    float _scaleX = 0.95f;
    float _scaleY = 0.95f;
    engine::Handle<BasicButton> _button;
    // Inactive until the first press, so finishing before that does nothing.
    foundation::Sequence _pressTween;
    // Stays at 1 when Awake finds no inner part.
    glm::vec3 _baseScale{1.f};
    // Stays true while a held pointer is outside the object.
    bool _wasPointerDown = false;
    bool _wasPointerExit = false;
};

} // namespace game
