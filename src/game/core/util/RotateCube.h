#pragma once

#include <string_view>

#include "foundation/fields/RecordDecl.h"
#include "engine/scene/Component.h"

namespace game {

/// Turns its object about the world's up axis at a steady rate.
class RotateCube final : public engine::Component {
public:
    /// Degrees per second.
    int Degree_per_second = 0;

    static void Describe(auto& d) { d.Field("Degree_per_second", &RotateCube::Degree_per_second); }
    std::string_view TypeName() const override { return "RotateCube"; }

protected:
    void Update() override;
};
FIELDS_RECORD(RotateCube);

} // namespace game
