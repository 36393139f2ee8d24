#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/data/items/ItemCount.h"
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

/// The response's "global" block.
struct ServerGlobal {
    foundation::fields::Json Events;  ///< "events": the timed events' data

    static void Describe(auto& d) { d.Field("events", &ServerGlobal::Events).OmitDefault(); }
};

struct ServerLeaguesInfo {
    std::int32_t LeagueScores = 0;  ///< "royal_score"

    static void Describe(auto& d) { d.Field("royal_score", &ServerLeaguesInfo::LeagueScores); }
};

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

/// The response's "admin".
struct ServerAdmin {
    std::optional<bool> LevelResult;  ///< "level_result"

    static void Describe(auto& d) { d.Field("level_result", &ServerAdmin::LevelResult).OmitDefault(); }
};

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

struct ServerUserCardCollections {
    std::map<std::int32_t, bool> OppenedCollections;  ///< "op"

    static void Describe(auto& d) { d.Field("op", &ServerUserCardCollections::OppenedCollections).OmitDefault(); }
};

struct ServerDropProbabilities {
    static void Describe(auto&) {}
};

} // namespace game
