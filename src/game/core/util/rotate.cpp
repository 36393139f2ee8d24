#include "game/core/util/rotate.h"

#include "engine/scene/Transform.h"

namespace game {

void rotate::Update() { GetTransform().Rotate(rotationSpeed); }

} // namespace game
