/*
 * Gives the event, jackpot and return-reward records their behaviour beyond plain fields. Every
 * time check compares a stored second with the clock of the current RecordsEnvironment, so results
 * change when another environment is installed. Jackpot winners and return rewards are kept in the
 * settings map as JSON text inside a string value; loading goes back through NetJson and yields
 * none for a missing, non-string or unreadable entry. Schedule checks build on each other, from
 * finished to visible to active.
 */
#include "game/net/records/ServerEventRecords.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "foundation/fields/Json.h"
#include "game/net/NetJson.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

using foundation::fields::Json;

// A room without an end time counts as closed, and so does the end second itself: with TimeEnd 100
// it is open at 99 and closed at 100.
bool EventRoomData::Enabled() const { return TimeEnd && RecordsEnvironment::Current().Now() < *TimeEnd; }

void ServerEventData::AddScores(const std::string& uid, std::int32_t count) {
    if (!Room) return;
    // Both maps are optional and must exist before they are indexed. A uid not yet in the map
    // starts from 0, so its first score equals count.
    if (!Room->UsersScores) Room->UsersScores.emplace();
    (*Room->UsersScores)[uid] += count;
    if (!Room->LastActive) Room->LastActive.emplace();
    (*Room->LastActive)[uid] = RecordsEnvironment::Current().Now();
}

void ServerLastJackpotWinner::SaveToSettings(std::map<std::string, Json>& settings) const {
    settings[SETTINGS_KEY] = foundation::fields::Dump(*this);
}

std::optional<ServerLastJackpotWinner> ServerLastJackpotWinner::LoadFromSettings(const std::map<std::string, Json>* settings) {
    if (!settings) return std::nullopt;
    auto it = settings->find(SETTINGS_KEY);
    // ClearSettings-style null values and other non-text entries must stop here, because get_ref
    // to a string throws on any other JSON type.
    if (it == settings->end() || !it->second.is_string()) return std::nullopt;
    ServerLastJackpotWinner winner;
    if (!NetJson::Read(it->second.get_ref<const std::string&>(), winner)) return std::nullopt;
    return winner;
}

void ServerReturnReward::SaveToSettings(const std::optional<std::vector<ServerReturnReward>>& rewards,
                                        Settings& settings, const std::string& settingsKey) {
    settings[settingsKey] = foundation::fields::Dump(rewards);
}

std::optional<std::vector<ServerReturnReward>> ServerReturnReward::LoadFromSettings(const Settings* settings,
                                                                                  const std::string& settingsKey) {
    if (!settings) return std::nullopt;
    auto it = settings->find(settingsKey);
    if (it == settings->end() || !it->second.is_string()) return std::nullopt;
    return Deserialize(it->second.get_ref<const std::string&>());
}

namespace {

bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) return true;  // the record reader reports the type error
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) return false;
    return true;
}

bool ItemCountKeysKnown(const Json& item) {
    if (!OnlyKeys(item, {"id", "cnt", "icon", "alt"})) return false;
    if (item.is_object()) {
        auto alt = item.find("alt");
        // An alternative is itself an item and may carry its own, so the check follows the chain
        // to its end; one unknown key at any depth rejects the whole text.
        if (alt != item.end() && !alt->is_null()) return ItemCountKeysKnown(*alt);
    }
    return true;
}

// The stored text is written by this client only: a member it does not know means the
// text is not ours, and it is dropped whole.
bool KnownMembersOnly(const Json& array) {
    // Only member names are judged here. A value of the wrong shape passes and is left to FromJson
    // in Deserialize.
    if (!array.is_array()) return true;
    for (const Json& reward : array) {
        if (!OnlyKeys(reward, {"tm", "reward"})) return false;
        if (!reward.is_object()) continue;
        auto items = reward.find("reward");
        if (items == reward.end() || !items->is_array()) continue;
        for (const Json& item : *items)
            if (!ItemCountKeysKnown(item)) return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<ServerReturnReward>> ServerReturnReward::Deserialize(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Json json = NetJson::Parse(text);
    // A failed parse shows up as a discarded value, and it has to be tested first because
    // KnownMembersOnly lets anything that is not an array through.
    if (json.is_discarded() || !KnownMembersOnly(json)) return std::nullopt;
    std::optional<std::vector<ServerReturnReward>> out;
    if (!foundation::fields::FromJson(json, out)) return std::nullopt;
    return out;
}

void ServerReturnReward::ClearSettings(Settings& settings, const std::string& settingsKey) {
    // The key stays in the map with a null value; LoadFromSettings accepts only strings, so it
    // reads this the same way as an absent key.
    settings[settingsKey] = nullptr;
}

std::optional<ServerReturnReward> ServerReturnReward::GetReward(
    const std::optional<std::vector<ServerReturnReward>>& rewards) {
    if (!rewards) return std::nullopt;
    // Sorts a copy, leaving the caller's list in its stored order. The sort is stable, so among
    // rewards with equal times the one stored last wins.
    std::vector<ServerReturnReward> sorted = *rewards;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ServerReturnReward& a, const ServerReturnReward& b) { return a.TimeWhen < b.TimeWhen; });
    std::int64_t now = RecordsEnvironment::Current().Now();
    std::optional<ServerReturnReward> due;
    // Each due reward replaces the one before it. Times 300, 100, 200 at now 250 sort to 100, 200,
    // 300, and the result is the reward of 200.
    for (const ServerReturnReward& reward : sorted)
        if (reward.TimeWhen <= now) due = reward;
    return due;
}

bool ServerReturnReward::CanGetReward(const std::optional<std::vector<ServerReturnReward>>& rewards,
                                      std::optional<ServerReturnReward>& reward) {
    // Cleared before any return, so a false result never leaves an earlier reward in the caller's
    // variable.
    reward.reset();
    if (!rewards) return false;
    reward = GetReward(rewards);
    return reward.has_value();
}

std::string ServerReturnReward::DebugTimes(const std::optional<std::vector<ServerReturnReward>>& rewards) {
    std::string out;
    if (!rewards) return out;
    for (const ServerReturnReward& reward : *rewards) {
        if (!out.empty()) out += ' ';
        out += std::to_string(reward.TimeWhen);
    }
    return out;
}

namespace {

std::int64_t Now() { return RecordsEnvironment::Current().Now(); }

} // namespace

bool EventSchedule::IsFinished() const { return EndTime - Now() <= 0; }

bool EventSchedule::IsVisible(std::optional<std::int32_t> playerLevel) const {
    // An unknown level hides the event, and so does level 1, even when MinLevel would admit it;
    // the window runs from ShowTime up to but not including EndTime.
    return ShowTime - Now() <= 0 && !IsFinished() && playerLevel && *playerLevel > 1;
}

bool EventSchedule::IsAvailable(std::optional<std::int32_t> playerLevel) const {
    return playerLevel && *playerLevel >= MinLevel;
}

bool EventSchedule::IsActive(std::optional<std::int32_t> playerLevel) const {
    // Visibility brings in the end time and the level-above-1 rule, so an event with MinLevel 1 is
    // available to a level 1 player yet never active for them.
    return StartTime - Now() <= 0 && IsVisible(playerLevel) && IsAvailable(playerLevel);
}

// These differences are not clamped: zero means the moment is now, and a negative value tells how
// many seconds ago it passed.
std::int64_t EventSchedule::GetSecondsToEnd() const { return EndTime - Now(); }
std::int64_t EventSchedule::GetSecondsToStart() const { return StartTime - Now(); }
std::int64_t EventSchedule::GetSecondsToShow() const { return ShowTime - Now(); }

std::string EventSchedule::ToString() const {
    return "Event Schedule, index: " + std::to_string(Id) + ", eventId: " + std::to_string(EventId);
}

std::int32_t EventsData::GetPlace(std::int32_t id) const {
    // The answer for no place has to be -1, since 0 is a real place, the first.
    if (!Places) return -1;
    auto it = Places->find(std::to_string(id));
    return it == Places->end() ? -1 : it->second;
}

float EventsData::GetLastPlayerScore(std::int32_t id, std::int32_t lastPlaceInStage) const {
    if (!Rating) return -1;
    auto it = Rating->find(std::to_string(id));
    if (it == Rating->end()) return -1;
    // Rows are not assumed to be sorted by place, and the last match in stored order wins, not the
    // largest place: for places 1, 3, 2 and a limit of 3, the score of place 2 is returned.
    const RatingData* last = nullptr;
    for (const auto& [key, row] : it->second.Rows)
        if (row.Place <= lastPlaceInStage) last = &row;
    return last ? last->Score : -1;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(EventRoomData)
FIELDS_RECORD_DEFINE(ServerEventData)
FIELDS_RECORD_DEFINE(EventSchedule)
FIELDS_RECORD_DEFINE(RatingData)
FIELDS_RECORD_DEFINE(EventsData)
FIELDS_RECORD_DEFINE(ServerGlobal)
FIELDS_RECORD_DEFINE(ServerLeaguesInfo)
FIELDS_RECORD_DEFINE(ServerLastJackpotWinner)
FIELDS_RECORD_DEFINE(ServerReturnReward)
FIELDS_RECORD_DEFINE(ServerRemoteUser)
FIELDS_RECORD_DEFINE(ServerAdmin)
FIELDS_RECORD_DEFINE(ServerMarathon)
FIELDS_RECORD_DEFINE(ServerUserCardCollections)
FIELDS_RECORD_DEFINE(ServerDropProbabilities)

} // namespace game
