/*
 * Gives access to the user's statistics by index, with the key name and the stored value found
 * through two parallel arrays.
 */
#include "game/net/records/ServerUserInfo.h"

#include "foundation/fields/Json.h"

namespace game {

namespace {

// Must keep the same order as the array in Stat: index 2 is "cmmnt_items_request_get_21" here and
// CmmntItemsRequestGet21 there.
constexpr const char* STAT_NAMES[ServerUserInfo::STAT_COUNT] = {"level_end_try_1", "cmmnt_items_request_add_21", "cmmnt_items_request_get_21", "cmmnt_items_request_add_81", "cllsuse_2", "cllsuse_3", "locations_end", "league_all_score", "league_max_score", "league_place_1", "league_score", "coll_cards", "coll_cards_all", "coll_op", "coll_op_all"};

} // namespace

const char* ServerUserInfo::StatName(std::size_t index) { return index < STAT_COUNT ? STAT_NAMES[index] : ""; }

const std::optional<std::int32_t>& ServerUserInfo::Stat(std::size_t index) const {
    // Static because the method returns a reference, which must outlive the call; an index out of
    // range gets this empty value.
    static const std::optional<std::int32_t> NONE;
    const std::optional<std::int32_t>* all[STAT_COUNT] = {&LevelEndTry1, &CmmntItemsRequestAdd21, &CmmntItemsRequestGet21, &CmmntItemsRequestAdd81, &Cllsuse2, &Cllsuse3, &LocationsEnd, &LeagueAllScore, &LeagueMaxScore, &LeaguePlace1, &LeagueScore, &CollCards, &CollCardsAll, &CollOp, &CollOpAll};
    return index < STAT_COUNT ? *all[index] : NONE;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerUserInfo)

} // namespace game
