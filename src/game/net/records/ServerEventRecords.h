#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/data/items/ItemCount.h"
#include "game/data/static/StaticCollectionItem.h"
#include "game/net/push/ServerSocketChannel.h"

namespace game {

/// A room of a timed event with the scores of its players.
struct EventRoomData {
    std::optional<std::int32_t> ScheduleId;  ///< "sid"
    std::optional<std::int64_t> TimeStart;   ///< "stm"
    std::optional<std::int64_t> TimeEnd;     ///< "etm"
    std::optional<std::map<std::string, std::int32_t>> UsersScores;  ///< "sc": uid -> score
    std::optional<std::map<std::string, std::int64_t>> LastActive;   ///< "last": uid -> second of the last score

    /// The end is known and not yet reached.
    bool Enabled() const;

    static void Describe(auto& d) {
        d.Field("sid", &EventRoomData::ScheduleId);
        d.Field("stm", &EventRoomData::TimeStart);
        d.Field("etm", &EventRoomData::TimeEnd);
        d.Field("sc", &EventRoomData::UsersScores);
        d.Field("last", &EventRoomData::LastActive);
    }
};
FIELDS_RECORD(EventRoomData);

/// The player's part in one timed event.
struct ServerEventData {
    std::optional<std::int32_t> Id;       ///< "id"
    std::optional<ServerSocketChannel> Channel;  ///< "channels": one push channel
    std::optional<EventRoomData> Room;    ///< "room"

    /// Adds to the player's score in the room and marks them active now; nothing without a room.
    void AddScores(const std::string& uid, std::int32_t count);

    static void Describe(auto& d) {
        d.Field("id", &ServerEventData::Id);
        d.Field("channels", &ServerEventData::Channel);
        d.Field("room", &ServerEventData::Room);
    }
};
FIELDS_RECORD(ServerEventData);

/// When one timed event is shown, runs and ends, and who may take part. Times are game-clock
/// Unix seconds; a time has passed when now is at or after it.
struct EventSchedule : StaticCollectionItemCode {
    std::int64_t ShowTime = 0;   ///< "show_time"
    std::int64_t StartTime = 0;  ///< "stime"
    std::int64_t EndTime = 0;    ///< "etime"
    std::int32_t EventId = 0;    ///< "event"
    std::int32_t MinLevel = 0;   ///< "need_lvl"

    std::int64_t Duration() const { return EndTime - StartTime; }
    bool IsFinished() const;
    // The player's level comes from the server profile; none while it is unknown.
    bool IsVisible(std::optional<std::int32_t> playerLevel) const;
    bool IsAvailable(std::optional<std::int32_t> playerLevel) const;
    bool IsActive(std::optional<std::int32_t> playerLevel) const;
    std::int64_t GetSecondsToEnd() const;
    std::int64_t GetSecondsToStart() const;
    std::int64_t GetSecondsToShow() const;
    std::string ToString() const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("show_time", &EventSchedule::ShowTime);
        d.Field("stime", &EventSchedule::StartTime);
        d.Field("etime", &EventSchedule::EndTime);
        d.Field("event", &EventSchedule::EventId);
        d.Field("need_lvl", &EventSchedule::MinLevel);
    }
};
FIELDS_RECORD(EventSchedule);

/// One row of an event rating.
struct RatingData {
    std::int32_t Place = 0;  ///< "place"
    float Score = 0;         ///< "score": the event items of the player at that place

    static void Describe(auto& d) {
        d.Field("place", &RatingData::Place).OmitDefault();
        d.Field("score", &RatingData::Score).OmitDefault();
    }
};
FIELDS_RECORD(RatingData);

/// The rows of one event rating by row key, in the order the server sent them.
struct RatingRows {
    std::vector<std::pair<std::string, RatingData>> Rows;
};

/// The timed events as the server announces them, and as the device keeps them.
struct EventsData {
    std::optional<std::vector<EventSchedule>> EventSchedules;  ///< "schedule"
    /// "place": schedule id in decimal -> the player's place (0 is first).
    std::optional<std::map<std::string, std::int32_t>> Places;
    /// "rating": schedule id in decimal -> row key -> row, rows in the server's order.
    std::optional<std::map<std::string, RatingRows>> Rating;

    /// -1 when there is no place for the schedule.
    std::int32_t GetPlace(std::int32_t id) const;
    /// The score of the last row (stored order) at or above `lastPlaceInStage`; -1 when none.
    float GetLastPlayerScore(std::int32_t id, std::int32_t lastPlaceInStage) const;

    static void Describe(auto& d) {
        d.Field("schedule", &EventsData::EventSchedules).OmitDefault();
        d.Field("place", &EventsData::Places).OmitDefault();
        d.Field("rating", &EventsData::Rating).OmitDefault();
    }
};
FIELDS_RECORD(EventsData);

/// The response's "global" block.
struct ServerGlobal {
    std::optional<EventsData> Events;  ///< "events": the timed events' data

    static void Describe(auto& d) { d.Field("events", &ServerGlobal::Events).OmitDefault(); }
};
FIELDS_RECORD(ServerGlobal);

struct ServerLeaguesInfo {
    std::int32_t LeagueScores = 0;  ///< "royal_score"

    static void Describe(auto& d) { d.Field("royal_score", &ServerLeaguesInfo::LeagueScores); }
};
FIELDS_RECORD(ServerLeaguesInfo);

/// The last jackpot winner, also kept in the player's settings.
struct ServerLastJackpotWinner {
    static constexpr const char* SETTINGS_KEY = "jackpotWinner";

    std::int64_t WinTime = 0;  ///< "tm"
    std::string NickName;      ///< "nick"
    std::string Avatar;        ///< "avatar"

    /// The record's JSON text stored under SETTINGS_KEY.
    void SaveToSettings(std::map<std::string, foundation::fields::Json>& settings) const;
    /// None when the setting is absent or unreadable.
    static std::optional<ServerLastJackpotWinner> LoadFromSettings(
        const std::map<std::string, foundation::fields::Json>* settings);

    static void Describe(auto& d) {
        d.Field("tm", &ServerLastJackpotWinner::WinTime).OmitDefault();
        d.Field("nick", &ServerLastJackpotWinner::NickName).OmitDefault();
        d.Field("avatar", &ServerLastJackpotWinner::Avatar).OmitDefault();
    }
};
FIELDS_RECORD(ServerLastJackpotWinner);

/// A reward the player may take back from a given second.
struct ServerReturnReward {
    std::int64_t TimeWhen = 0;               ///< "tm"
    std::vector<ItemCount> Rewards;          ///< "reward"

    using Settings = std::map<std::string, foundation::fields::Json>;

    static void SaveToSettings(const std::optional<std::vector<ServerReturnReward>>& rewards, Settings& settings,
                               const std::string& settingsKey);
    static std::optional<std::vector<ServerReturnReward>> LoadFromSettings(const Settings* settings,
                                                                           const std::string& settingsKey);
    /// None for empty text or any reading error; a member the record lacks is an error.
    static std::optional<std::vector<ServerReturnReward>> Deserialize(const std::string& text);
    static void ClearSettings(Settings& settings, const std::string& settingsKey);
    /// The latest reward already due; none when none is due.
    static std::optional<ServerReturnReward> GetReward(const std::optional<std::vector<ServerReturnReward>>& rewards);
    static bool CanGetReward(const std::optional<std::vector<ServerReturnReward>>& rewards,
                             std::optional<ServerReturnReward>& reward);
    static std::string DebugTimes(const std::optional<std::vector<ServerReturnReward>>& rewards);

    static void Describe(auto& d) {
        d.Field("tm", &ServerReturnReward::TimeWhen);
        d.Field("reward", &ServerReturnReward::Rewards);
    }
};
FIELDS_RECORD(ServerReturnReward);

/// The response's "remote_profile".
struct ServerRemoteUser {
    std::string uid;
    std::string auth_key;
    std::int32_t level = 0;
    std::string fn;
    std::int32_t rt = 0;
    std::int32_t exp = 0;
    std::string avatar;
    std::int32_t money = 0;

    static void Describe(auto& d) {
        d.Field("uid", &ServerRemoteUser::uid);
        d.Field("auth_key", &ServerRemoteUser::auth_key).Secret();
        d.Field("level", &ServerRemoteUser::level);
        d.Field("fn", &ServerRemoteUser::fn);
        d.Field("rt", &ServerRemoteUser::rt);
        d.Field("exp", &ServerRemoteUser::exp);
        d.Field("avatar", &ServerRemoteUser::avatar);
        d.Field("money", &ServerRemoteUser::money);
    }
};
FIELDS_RECORD(ServerRemoteUser);

/// The response's "admin".
struct ServerAdmin {
    std::optional<bool> LevelResult;  ///< "level_result"

    static void Describe(auto& d) { d.Field("level_result", &ServerAdmin::LevelResult).OmitDefault(); }
};
FIELDS_RECORD(ServerAdmin);

struct ServerMarathon {
    std::vector<ItemCount> UserReward;                  ///< "user_reward"
    std::vector<std::vector<ItemCount>> OtherRewards;   ///< "other_reward"
    std::optional<std::string> AdType;                  ///< "point": advert placement type
    std::optional<std::int32_t> Multiplier;             ///< "x"
    std::int64_t LastReceiveTime = 0;                   ///< "last_tm"

    static void Describe(auto& d) {
        d.Field("user_reward", &ServerMarathon::UserReward);
        d.Field("other_reward", &ServerMarathon::OtherRewards);
        d.Field("point", &ServerMarathon::AdType).WriteNull();
        d.Field("x", &ServerMarathon::Multiplier).WriteNull();
        d.Field("last_tm", &ServerMarathon::LastReceiveTime);
    }
};
FIELDS_RECORD(ServerMarathon);

struct ServerUserCardCollections {
    std::map<std::int32_t, bool> OppenedCollections;  ///< "op"

    static void Describe(auto& d) { d.Field("op", &ServerUserCardCollections::OppenedCollections).OmitDefault(); }
};
FIELDS_RECORD(ServerUserCardCollections);

struct ServerDropProbabilities {
    static void Describe(auto&) {}
};
FIELDS_RECORD(ServerDropProbabilities);

} // namespace game

namespace foundation::fields {

template <>
struct FieldTraits<game::RatingRows> {
    static Json Write(const game::RatingRows& rows) {
        Json out = Json::object();
        for (const auto& [key, row] : rows.Rows) out[key] = ToJson(row);
        return out;
    }
    static bool Read(const Json& json, game::RatingRows& rows, std::string& error) {
        if (!json.is_object()) {
            error = "rating rows: an object expected";
            return false;
        }
        rows.Rows.clear();
        for (auto it = json.begin(); it != json.end(); ++it) {
            game::RatingData row;
            ReadResult result = FromJson(it.value(), row);
            if (!result) {
                error = result.Error();
                return false;
            }
            rows.Rows.emplace_back(it.key(), row);
        }
        return true;
    }
    static bool IsDefault(const game::RatingRows& rows) { return rows.Rows.empty(); }
};

} // namespace foundation::fields
