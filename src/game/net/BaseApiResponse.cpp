/*
 * Gives access to the optional parts of a server response in two ways. The Get methods create
 * whatever is missing on the path and return a reference to write through, while the OrDefault
 * lookups change nothing and return null. Parts of the user all go through GetUser; server data is
 * kept per uid.
 */
#include "game/net/BaseApiResponse.h"

#include "foundation/fields/Json.h"

namespace game {

namespace {

// An existing part is returned untouched; only an empty one is filled with a default value.
template <class T>
T& Ensure(std::optional<T>& part) {
    if (!part) part.emplace();
    return *part;
}

} // namespace

BaseApiResponse::BaseApiResponse() = default;
// User is a shared pointer, so a copy refers to the same ServerUser, and a change made through one
// response shows in the other.
BaseApiResponse::BaseApiResponse(const BaseApiResponse& other) = default;
BaseApiResponse::BaseApiResponse(BaseApiResponse&& other) noexcept = default;
BaseApiResponse& BaseApiResponse::operator=(const BaseApiResponse& other) = default;
BaseApiResponse& BaseApiResponse::operator=(BaseApiResponse&& other) noexcept = default;
BaseApiResponse::~BaseApiResponse() = default;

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

// An unknown uid gets an empty entry, so even a mere read can enlarge the response.
ServerServer& BaseApiResponse::GetServerForUser(const std::string& uid) { return Ensure(Server)[uid]; }

ServerServer* BaseApiResponse::GetServerForUserOrDefault(const std::string& uid) {
    if (!Server) return nullptr;
    const auto it = Server->find(uid);
    return it == Server->end() ? nullptr : &it->second;
}

const ServerServer* BaseApiResponse::GetServerForUserOrDefault(const std::string& uid) const {
    if (!Server) return nullptr;
    const auto it = Server->find(uid);
    return it == Server->end() ? nullptr : &it->second;
}

std::vector<ServerDrop>& BaseApiResponse::GetServerDrop(const std::string& uid) {
    return Ensure(GetServerForUser(uid).Drop);
}

void BaseApiResponse::FixServerDrop(const std::string& uid) {
    // The lookup that creates nothing is used, so a response without drops stays as it was.
    ServerServer* server = GetServerForUserOrDefault(uid);
    if (!server || !server->Drop) return;
    for (ServerDrop& drop : *server->Drop) {
        if (drop.Items.empty()) continue;
        std::vector<ItemCount> fixed;
        fixed.reserve(drop.Items.size());
        // Each item is replaced by its CheckAlternatives result, with order and number kept: three
        // items in, three out.
        for (const ItemCount& item : drop.Items) fixed.push_back(item.CheckAlternatives());
        drop.Items = std::move(fixed);
    }
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(BaseApiResponse)

} // namespace game
