#include "game/net/operations/ProfileOperations.h"

#include "foundation/fields/Json.h"

// The JSON readers and writers of the records in ProfileOperations.h but its local saves
// (ProfileLocalSaveJson.cpp), compiled here once: beside
// the operations they made one object too slow to build.
namespace game {

FIELDS_RECORD_DEFINE(UserInfoRequest)
FIELDS_RECORD_DEFINE(ServerUserInfoRequest)
FIELDS_RECORD_DEFINE(ApiActionRequest)
FIELDS_RECORD_DEFINE(SaveUserInfoRequest)
FIELDS_RECORD_DEFINE(SaveUserInfoStatsRequest)
FIELDS_RECORD_DEFINE(SendUserProfileToServerRequest)
FIELDS_RECORD_DEFINE(SaveDataRequest)
FIELDS_RECORD_DEFINE(SettingsSetRequest)
FIELDS_RECORD_DEFINE(LevelUpRequest)
FIELDS_RECORD_DEFINE(AddServerDropRequest)
FIELDS_RECORD_DEFINE(LogQueriesRequest)
FIELDS_RECORD_DEFINE(DeleteProfileRequest)
FIELDS_RECORD_DEFINE(DeleteProfileResponse)

} // namespace game
