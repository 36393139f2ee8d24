/*
 * Compiles the JSON reader and writer of the ServerUserBank record, once.
 */
#include "game/net/records/ServerUserBank.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(ServerUserBank)

} // namespace game
