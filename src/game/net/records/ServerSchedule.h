/*
 * Holds timed entries sent by the server and answers which of them are running now. An entry
 * compares its own bounds with the clock of the current RecordsEnvironment, and ServerScheduleData
 * scans its entries on each question, keeping no result between calls. The hunger entry adds its
 * fields to the plain one, and the schedule template works with either type, since it needs just
 * Id, Type, IsActive and HaveLevel.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

/// A timed entry of a server schedule.
struct ServerScheduleItem {
    std::int32_t Id = 0;                      ///< "id"
    std::int64_t TimeStart = 0;               ///< "stime": game-clock seconds
    std::int64_t TimeEnd = 0;                 ///< "etime": game-clock seconds
    std::string Type;                         ///< "type"
    std::optional<std::int32_t> LocationId;   ///< "loc"
    // An absent level stays distinct from level 0; the same holds for the other optional numbers
    // here.
    std::optional<std::int32_t> Level;        ///< "lvl"
    std::optional<std::int32_t> LevelNeed;    ///< "need_lvl"
    std::string MinVer;                       ///< "min_ver"
    std::optional<std::int32_t> BankPosition;       ///< "pos"
    std::optional<std::int32_t> BankPositionLevel;  ///< "pos_moves"
    std::map<std::string, std::vector<std::string>> EventsShouldBeDeactive;  ///< "no_active"
    ItemCount StartReward;                    ///< "init_reward"

    /// Both ends inclusive.
    bool IsActive() const {
        // The clock is read once, so both bounds are tested against the same second.
        std::int64_t now = RecordsEnvironment::Current().Now();
        // An entry from 100 to 200 is active at 100 and at 200 but not at 201. If the end lies
        // before the start, it is never active.
        return TimeStart <= now && now <= TimeEnd;
    }
    // Passes for each entry, so Level and LevelNeed have no influence on IsActiveInSchedule.
    bool HaveLevel() const { return true; }

    static void Describe(auto& d) {
        d.Field("id", &ServerScheduleItem::Id).OmitDefault();
        d.Field("stime", &ServerScheduleItem::TimeStart).OmitDefault();
        d.Field("etime", &ServerScheduleItem::TimeEnd).OmitDefault();
        d.Field("type", &ServerScheduleItem::Type).OmitDefault();
        d.Field("loc", &ServerScheduleItem::LocationId).OmitDefault();
        d.Field("lvl", &ServerScheduleItem::Level).OmitDefault();
        d.Field("need_lvl", &ServerScheduleItem::LevelNeed).OmitDefault();
        d.Field("min_ver", &ServerScheduleItem::MinVer).OmitDefault();
        d.Field("pos", &ServerScheduleItem::BankPosition).OmitDefault();
        d.Field("pos_moves", &ServerScheduleItem::BankPositionLevel).OmitDefault();
        d.Field("no_active", &ServerScheduleItem::EventsShouldBeDeactive).OmitDefault();
        // Unlike the fields above, the start reward is not marked OmitDefault.
        d.Field("init_reward", &ServerScheduleItem::StartReward);
    }
};
FIELDS_RECORD(ServerScheduleItem);

// Settings of a hunger entry. Each number is optional, so a reader must choose its own fallback
// when the server leaves one out.
struct ServerHungerScheduleSettings {
    std::optional<std::int32_t> MinReward;      ///< "min_reward"
    std::optional<std::int32_t> MaxReward;      ///< "max_reward"
    std::optional<std::int32_t> ReturnProcent;  ///< "return_prc": a percentage
    std::optional<std::int32_t> RandomStep;     ///< "random_step"
    std::optional<std::int64_t> RoundTime;      ///< "round_time"

    static void Describe(auto& d) {
        d.Field("min_reward", &ServerHungerScheduleSettings::MinReward).OmitDefault();
        d.Field("max_reward", &ServerHungerScheduleSettings::MaxReward).OmitDefault();
        d.Field("return_prc", &ServerHungerScheduleSettings::ReturnProcent).OmitDefault();
        d.Field("random_step", &ServerHungerScheduleSettings::RandomStep).OmitDefault();
        d.Field("round_time", &ServerHungerScheduleSettings::RoundTime).OmitDefault();
    }
};
FIELDS_RECORD(ServerHungerScheduleSettings);

/// A schedule entry with rounds, scores and rewards.
struct ServerHungerScheduleItem : ServerScheduleItem {
    std::optional<std::int32_t> PlayersCount;   ///< "players"
    std::optional<std::int64_t> Pause;          ///< "pause"
    std::vector<ItemCount> Reward;              ///< "reward"
    std::optional<std::int32_t> NeedScore;      ///< "steps": score needed
    // Absent as a whole when the entry brings no settings, so test it before reading a number
    // inside.
    std::optional<ServerHungerScheduleSettings> Settings;  ///< "settings"

    static void Describe(auto& d) {
        // Describes the inherited fields first under the same keys, so a field added to the plain
        // entry reaches this one too. This Describe hides the base version, and without the call
        // the id, times and type would be missing from the hunger entry's description.
        ServerScheduleItem::Describe(d);
        d.Field("players", &ServerHungerScheduleItem::PlayersCount).OmitDefault();
        d.Field("pause", &ServerHungerScheduleItem::Pause).OmitDefault();
        d.Field("reward", &ServerHungerScheduleItem::Reward).OmitDefault();
        d.Field("steps", &ServerHungerScheduleItem::NeedScore).OmitDefault();
        d.Field("settings", &ServerHungerScheduleItem::Settings).OmitDefault();
    }
};
FIELDS_RECORD(ServerHungerScheduleItem);

/// A schedule of timed entries of one kind.
template <class TSchedule = ServerScheduleItem>
struct ServerScheduleData {
    // No schedule and an empty schedule are kept apart here, though both queries below answer them
    // alike.
    std::optional<std::vector<TSchedule>> Schedule;  ///< "schedule"

    bool IsActiveInSchedule(std::int32_t scheduleId) const {
        if (!Schedule) return false;
        // Ids may repeat: the search goes on past an expired entry, so with two entries of id 7,
        // the first over and the second running, the answer is true.
        for (const TSchedule& entry : *Schedule)
            if (entry.Id == scheduleId && entry.IsActive() && entry.HaveLevel()) return true;
        return false;
    }
    /// The first active entry of that kind, in array order.
    const TSchedule* GetActiveByType(const std::string& type) const {
        // The pointer returned below leads into the Schedule vector, so it must not be kept across
        // a change of that vector. Null means that nothing of this type runs now.
        if (!Schedule) return nullptr;
        for (const TSchedule& entry : *Schedule)
            if (entry.Type == type && entry.IsActive()) return &entry;
        return nullptr;
    }

    static void Describe(auto& d) { d.Field("schedule", &ServerScheduleData::Schedule).OmitDefault(); }
};

} // namespace game
