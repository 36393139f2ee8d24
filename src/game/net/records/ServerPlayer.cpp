/*
 * Compiles the JSON reader and writer of the ServerPlayer record, once.
 */
#include "game/net/records/ServerPlayer.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(ServerPlayer)

} // namespace game
