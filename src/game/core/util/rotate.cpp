#include "game/core/util/rotate.h"

#include "engine/scene/Transform.h"
#include "foundation/fields/Json.h"

namespace game {

void rotate::Update() { GetTransform().Rotate(rotationSpeed); }

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(rotate)

} // namespace game
