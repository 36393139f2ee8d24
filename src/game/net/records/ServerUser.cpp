#include "game/net/records/ServerUser.h"

#include "foundation/fields/Json.h"

namespace game {

ServerUser ServerUser::OfUserData(const std::string& uid, const std::string& firstName, const std::string& lastName) {
    ServerUser user;
    ServerUserInfo& info = user.Info.emplace();
    info.Uid = uid;
    info.FirstName = firstName;
    info.LastName = lastName;
    return user;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(IronSourceServerSegment)
FIELDS_RECORD_DEFINE(ServerUser)

} // namespace game
