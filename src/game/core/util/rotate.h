#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "foundation/fields/RecordDecl.h"
#include "engine/scene/Component.h"
#include "foundation/fields/MathFields.h"

namespace game {

/// Turns its object every frame by a fixed amount about its own axes, whatever the
/// frame's duration.
class rotate final : public engine::Component {
public:
    /// Degrees per frame about the object's own x, y and z axes.
    glm::vec3 rotationSpeed{0.f};

    static void Describe(auto& d) { d.Field("rotationSpeed", &rotate::rotationSpeed); }
    std::string_view TypeName() const override { return "rotate"; }

protected:
    void Update() override;
};
FIELDS_RECORD(rotate);

} // namespace game
