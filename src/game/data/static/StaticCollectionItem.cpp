/*
 * Applies the record definition macro to the two static record base types.
 */
#include "game/data/static/StaticCollectionItem.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(StaticCollectionItem)
FIELDS_RECORD_DEFINE(StaticCollectionItemCode)

} // namespace game
