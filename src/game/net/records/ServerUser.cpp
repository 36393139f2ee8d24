#include "game/net/records/ServerUser.h"

namespace game {

ServerUser ServerUser::OfUserData(const std::string& uid, const std::string& firstName, const std::string& lastName) {
    ServerUser user;
    ServerUserInfo& info = user.Info.emplace();
    info.Uid = uid;
    info.FirstName = firstName;
    info.LastName = lastName;
    return user;
}

} // namespace game
