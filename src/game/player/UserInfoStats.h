#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game {

struct ServerUserInfo;

/// The profile statistics the server sends inside the player info. Absent values keep
/// the held ones.
class UserInfoStats {
public:
    /// In the order of the info's counters, from 0.
    enum class StatType {
        level_end_try_1,
        cmmnt_items_request_add_21,
        cmmnt_items_request_get_21,
        cmmnt_items_request_add_81,
        cllsuse_2,
        cllsuse_3,
        locations_end,
        league_all_score,
        league_max_score,
        league_place_1,
        league_score,
        coll_cards,
        coll_cards_all,
        coll_op,
        coll_op_all,
    };

    void Update(const ServerUserInfo& info);
    std::int32_t GetStatValue(StatType type) const;
    /// "coll_cards/coll_cards_all", e.g. "3/10".
    std::string GetCollectionsCardsStat() const;
    std::string GetCollectionsStat() const;

    /// Unix seconds of the registration; none until the server sent one.
    std::optional<std::int64_t> UserRegistrationDate;
    std::map<StatType, std::int32_t> Stats;
};

} // namespace game
