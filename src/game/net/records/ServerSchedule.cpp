/*
 * Compiles the JSON readers and writers of the three plain schedule records, once.
 */
#include "game/net/records/ServerSchedule.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(ServerScheduleItem)
FIELDS_RECORD_DEFINE(ServerHungerScheduleSettings)
FIELDS_RECORD_DEFINE(ServerHungerScheduleItem)

} // namespace game
