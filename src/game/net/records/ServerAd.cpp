/*
 * Compiles the JSON readers and writers of the advert and drop records in one place.
 */
#include "game/net/records/ServerAd.h"

#include "foundation/fields/Json.h"

namespace game {

FIELDS_RECORD_DEFINE(ServerAdReward)
FIELDS_RECORD_DEFINE(ServerAdPartner)
FIELDS_RECORD_DEFINE(ServerAd)
FIELDS_RECORD_DEFINE(ServerUserAdvertSavedData)
FIELDS_RECORD_DEFINE(UserServerAdvert)
FIELDS_RECORD_DEFINE(ServerDrop)

} // namespace game
