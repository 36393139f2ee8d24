#include "game/net/BaseApiResponse.h"

namespace game {

namespace {

template <class T>
T& Ensure(std::optional<T>& part) {
    if (!part) part.emplace();
    return *part;
}

} // namespace

ServerUser& BaseApiResponse::GetUser() {
    if (!User) User = std::make_shared<ServerUser>();
    return *User;
}

ServerItems& BaseApiResponse::GetItems() { return Ensure(GetUser().Items); }
ServerUserBank& BaseApiResponse::GetUserBank() { return Ensure(GetUser().Bank); }
ServerMaps& BaseApiResponse::GetMaps() { return Ensure(GetUser().Maps); }
ServerQuests& BaseApiResponse::GetQuests() { return Ensure(GetUser().Quests); }
DailyServerQuests& BaseApiResponse::GetDailyQuests() { return Ensure(GetUser().DailyQuests); }
ServerUserUpgrades& BaseApiResponse::GetUpgrades() { return Ensure(GetUser().Upgrades); }
ServerUserInfo& BaseApiResponse::GetInfo() { return Ensure(GetUser().Info); }
std::map<std::string, BaseApiResponse::Json>& BaseApiResponse::GetSettings() { return Ensure(GetUser().Settings); }

} // namespace game
