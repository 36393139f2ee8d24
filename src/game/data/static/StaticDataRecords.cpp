/*
 * Supplies the definitions behind the field descriptions of the three version records.
 */
#include "game/data/static/StaticDataRecords.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(FileWithVersion)
FIELDS_RECORD_DEFINE(FileWithVersionData)
FIELDS_RECORD_DEFINE(ModelVersionData)

} // namespace game
