/*
 * Compiles the JSON reader and writer of the channel record.
 */
#include "game/net/push/ServerSocketChannel.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(ServerSocketChannel)

} // namespace game
