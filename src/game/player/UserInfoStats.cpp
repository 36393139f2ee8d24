/*
 * Copies the counters present in a player info into a map keyed by StatType and formats some of
 * them as text.
 */
#include "game/player/UserInfoStats.h"

#include "game/net/records/ServerUserInfo.h"

namespace game {

void UserInfoStats::Update(const ServerUserInfo& info) {
    if (info.UserRegistrationDate) UserRegistrationDate = *info.UserRegistrationDate;
    // The index is cast straight to StatType, so the enum order must match Stat(i): index 2 lands
    // on cmmnt_items_request_get_21.
    for (std::size_t i = 0; i < ServerUserInfo::STAT_COUNT; ++i)
        if (const auto& value = info.Stat(i)) Stats[static_cast<StatType>(i)] = *value;
}

std::int32_t UserInfoStats::GetStatValue(StatType type) const {
    // A counter never received reads as 0 and gets no entry.
    auto it = Stats.find(type);
    return it == Stats.end() ? 0 : it->second;
}

std::string UserInfoStats::GetCollectionsCardsStat() const {
    return std::to_string(GetStatValue(StatType::coll_cards)) + "/" + std::to_string(GetStatValue(StatType::coll_cards_all));
}

std::string UserInfoStats::GetCollectionsStat() const {
    return std::to_string(GetStatValue(StatType::coll_op)) + "/" + std::to_string(GetStatValue(StatType::coll_op_all));
}

} // namespace game
