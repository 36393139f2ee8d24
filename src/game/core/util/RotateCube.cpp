#include "game/core/util/RotateCube.h"

#include <glm/vec3.hpp>

#include "engine/frame/Time.h"
#include "engine/scene/Transform.h"
#include "foundation/fields/Json.h"

namespace game {

void RotateCube::Update() {
    const float degrees = static_cast<float>(Degree_per_second) * GetTime().DeltaTime();
    GetTransform().Rotate(glm::vec3(0.f, degrees, 0.f), true);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(RotateCube)

} // namespace game
