#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

/// Clips every graphic below it (itself included) to its rectangle, shrunk by the
/// insets. Drawing and the pointer both honour the clip.
class RectMask : public Component {
public:
    static void Describe(auto& d) { d.Field("padding", &RectMask::_padding); }

    /// Canvas units cut from the edges: left, bottom, right, top. Negative grows.
    glm::vec4 Padding() const { return _padding; }
    void SetPadding(glm::vec4 padding);
    /// The clip rectangle in the object's local space.
    Rect ClipRectLocal() const;

    std::string_view TypeName() const override { return "RectMask"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 _padding{0.f};
};

} // namespace engine::ui
