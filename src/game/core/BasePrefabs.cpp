/*
 * Compiles the JSON reading and writing of BasePrefabs in one place.
 */
#include "game/core/BasePrefabs.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(BasePrefabs)

} // namespace game
