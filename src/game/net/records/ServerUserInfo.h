/*
 * Holds a user's profile fields and fifteen statistics counters as one record and binds each data
 * field to its text key. Describe is the one list that ties members to keys, and FIELDS_RECORD
 * then hands the type to the field library. Nearly all values are optional, so one that did not
 * arrive stays distinct from false or 0. The counters can be read by member or by number, and the
 * numbering follows their declaration order.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"

namespace game {

/// The identity and statistics part of the player's profile.
struct ServerUserInfo {
    // A plain string has no absent state: a missing id and an empty one look the same here, unlike
    // the optional fields below.
    std::string Uid;                           ///< "uid"
    // Three states: no value, false and true. An optional holding false still counts as true in a
    // condition, so test the value itself.
    std::optional<bool> Register;              ///< "register": just registered by the server
    std::optional<std::int32_t> AvatarId;      ///< "avatar_id"
    std::optional<std::int32_t> AvatarFrameId; ///< "frame_id"
    std::string FirstName;                     ///< "fn"
    std::string LastName;                      ///< "ln"
    std::string InAppPrefix;                   ///< "in_app_pref"
    std::optional<std::int32_t> Group;         ///< "grp"
    std::optional<std::int64_t> LastWasOnline; ///< "rt": seconds
    std::optional<std::int64_t> GoldenNameTime;        ///< "golden_name"
    // 64-bit, since Unix seconds pass the 32-bit limit of 2147483647 in 2038.
    std::optional<std::int64_t> UserRegistrationDate;  ///< "regtm": Unix seconds

    // Statistics counters, statistic numbers 0..14 in this order.
    std::optional<std::int32_t> LevelEndTry1;  ///< "level_end_try_1"
    std::optional<std::int32_t> CmmntItemsRequestAdd21;  ///< "cmmnt_items_request_add_21"
    std::optional<std::int32_t> CmmntItemsRequestGet21;  ///< "cmmnt_items_request_get_21"
    std::optional<std::int32_t> CmmntItemsRequestAdd81;  ///< "cmmnt_items_request_add_81"
    std::optional<std::int32_t> Cllsuse2;  ///< "cllsuse_2"
    std::optional<std::int32_t> Cllsuse3;  ///< "cllsuse_3"
    std::optional<std::int32_t> LocationsEnd;  ///< "locations_end"
    std::optional<std::int32_t> LeagueAllScore;  ///< "league_all_score"
    std::optional<std::int32_t> LeagueMaxScore;  ///< "league_max_score"
    std::optional<std::int32_t> LeaguePlace1;  ///< "league_place_1"
    std::optional<std::int32_t> LeagueScore;  ///< "league_score"
    std::optional<std::int32_t> CollCards;  ///< "coll_cards"
    std::optional<std::int32_t> CollCardsAll;  ///< "coll_cards_all"
    std::optional<std::int32_t> CollOp;  ///< "coll_op"
    std::optional<std::int32_t> CollOpAll;  ///< "coll_op_all"

    /// The counters in statistic-number order, for the player's info statistics.
    static constexpr std::size_t STAT_COUNT = 15;
    // index runs from 0 to STAT_COUNT - 1: 0 is LevelEndTry1, 6 is LocationsEnd, 14 is CollOpAll.
    // A counter inserted in the middle would renumber those after it.
    static const char* StatName(std::size_t index);
    // Gives the optional itself, so the caller can tell a counter with no value from one that is
    // 0.
    const std::optional<std::int32_t>& Stat(std::size_t index) const;

    // The descriptor is a template parameter, so one list serves whatever visitor the field
    // library passes in. The keys are the external format: a member can be renamed freely, but a
    // changed key no longer matches existing data.
    static void Describe(auto& d) {
        d.Field("uid", &ServerUserInfo::Uid).OmitDefault();
        d.Field("register", &ServerUserInfo::Register).OmitDefault();
        d.Field("avatar_id", &ServerUserInfo::AvatarId).OmitDefault();
        d.Field("frame_id", &ServerUserInfo::AvatarFrameId).OmitDefault();
        d.Field("fn", &ServerUserInfo::FirstName).OmitDefault();
        d.Field("ln", &ServerUserInfo::LastName).OmitDefault();
        d.Field("in_app_pref", &ServerUserInfo::InAppPrefix).OmitDefault();
        d.Field("grp", &ServerUserInfo::Group).OmitDefault();
        d.Field("rt", &ServerUserInfo::LastWasOnline).OmitDefault();
        d.Field("golden_name", &ServerUserInfo::GoldenNameTime).OmitDefault();
        d.Field("regtm", &ServerUserInfo::UserRegistrationDate).OmitDefault();
        d.Field("level_end_try_1", &ServerUserInfo::LevelEndTry1).OmitDefault();
        d.Field("cmmnt_items_request_add_21", &ServerUserInfo::CmmntItemsRequestAdd21).OmitDefault();
        d.Field("cmmnt_items_request_get_21", &ServerUserInfo::CmmntItemsRequestGet21).OmitDefault();
        d.Field("cmmnt_items_request_add_81", &ServerUserInfo::CmmntItemsRequestAdd81).OmitDefault();
        d.Field("cllsuse_2", &ServerUserInfo::Cllsuse2).OmitDefault();
        d.Field("cllsuse_3", &ServerUserInfo::Cllsuse3).OmitDefault();
        d.Field("locations_end", &ServerUserInfo::LocationsEnd).OmitDefault();
        d.Field("league_all_score", &ServerUserInfo::LeagueAllScore).OmitDefault();
        d.Field("league_max_score", &ServerUserInfo::LeagueMaxScore).OmitDefault();
        d.Field("league_place_1", &ServerUserInfo::LeaguePlace1).OmitDefault();
        d.Field("league_score", &ServerUserInfo::LeagueScore).OmitDefault();
        d.Field("coll_cards", &ServerUserInfo::CollCards).OmitDefault();
        d.Field("coll_cards_all", &ServerUserInfo::CollCardsAll).OmitDefault();
        d.Field("coll_op", &ServerUserInfo::CollOp).OmitDefault();
        d.Field("coll_op_all", &ServerUserInfo::CollOpAll).OmitDefault();
    }
};
FIELDS_RECORD(ServerUserInfo);

} // namespace game
