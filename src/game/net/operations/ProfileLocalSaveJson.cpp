#include "game/net/operations/ProfileOperations.h"

#include "foundation/fields/Json.h"

// The JSON readers and writers of the local saves of ProfileOperations.h (the rest are in
// ProfileOperationsJson.cpp): together they made one object too slow to build.
namespace game {

FIELDS_RECORD_DEFINE(LocalSaveServerProfileRequest)
FIELDS_RECORD_DEFINE(LocalSaveServerAdRequest)
FIELDS_RECORD_DEFINE(LocalSaveServerUserAdvertDataRequest)
FIELDS_RECORD_DEFINE(LocalSaveServerUserBankRequest)
FIELDS_RECORD_DEFINE(LocalSaveServerUserFriendsRequest)
FIELDS_RECORD_DEFINE(LocalSaveLifeHelpNamesRequest)
FIELDS_RECORD_DEFINE(AddItemsTestRequest)

} // namespace game
