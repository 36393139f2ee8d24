/*
 * Keeps the player's settings in one process-wide map of typed values and sends each changed key
 * to the server through the service provider. Server data enters by `Update`, which converts JSON
 * and stores it without sending it back; local setters go through `Set`, which compares, stores
 * and then saves. Typed getters read the same map through `Find` and `Convert`, so they see either
 * source. The analytics switches bypass the map and live in the engine's device preferences.
 */
#include "game/player/UserSettings.h"

#include <algorithm>
#include <memory>

#include "BuildConfig.h"
#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/sound/SoundManager.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

// Names in the device preferences, not keys of the settings map: renaming one loses the stored
// choice, and the switch reads as on again.
constexpr const char* APP_ANALYTICS_KEY = "fb_event";
constexpr const char* FACEBOOK_ANALYTICS_KEY = "facebook_event";
constexpr const char* ATTRIBUTION_ANALYTICS_KEY = "af_event";

// The same int32 1 that the flag setters store for "on", so switching one of these on again right
// after `Clear` changes nothing.
std::map<std::string, UserSettings::Value> Defaults() {
    return {{"sound", std::int32_t{1}}, {"music", std::int32_t{1}}, {"hint", std::int32_t{1}},
            {"notif", std::int32_t{1}}, {"chat", std::int32_t{1}},  {"vibro", std::int32_t{1}}};
}

// On in two cases besides a stored positive number: no engine is running, or the preference was
// never written.
bool PrefSwitch(const char* key) {
    engine::Engine* e = engine::Engine::Current();
    return !e || e->GetPrefs().GetInt(key, 1) > 0;
}

void SetPrefSwitch(const char* key, bool value) {
    if (engine::Engine* e = engine::Engine::Current()) e->GetPrefs().SetInt(key, value ? 1 : 0);
}

} // namespace

std::map<std::string, UserSettings::Value>& UserSettings::LastSetData() {
    // Built on the first call, so code that runs during static initialisation can already use the
    // map.
    static std::map<std::string, Value> data = Defaults();
    return data;
}

// The pointer leads into the shared map: read it at once and don't keep it across `Clear`, which
// replaces the entries.
const UserSettings::Value* UserSettings::Find(const std::string& key) {
    auto& data = LastSetData();
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
}

void UserSettings::Set(const std::string& key, Value value, bool needSave) {
    auto& data = LastSetData();
    auto it = data.find(key);
    // Compared by value, lists by content: a list changed and set again is a change.
    if (it != data.end() && it->second == value) return;
    if (it != data.end()) {
        // Copied, not moved: `Save` below still needs the value.
        it->second = value;
    } else {
        data.emplace(key, value);
    }
    if (needSave) Save(key, value);
}

void UserSettings::Save(const std::string& key, const Value& value) {
    IServiceProvider* provider = Game::ServiceProvider();
    // Without a provider the new value stays in the map and nothing is queued.
    if (!provider) return;
    provider->MultiRequest(std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{key, ToJson(value)}}));
}

std::optional<std::string> UserSettings::GetString(const std::string& key) {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (auto* s = std::get_if<std::string>(value)) return *s;
    // Other kinds come back as JSON text: the integer 1 gives "1", the list 3, 5 gives "[3,5]".
    return ToJson(*value).dump();
}

void UserSettings::Update(const std::map<std::string, Json>* data) {
    if (!data) return;
    // Merges: keys the server didn't send keep their values. Passing false stops the server's own
    // data from being sent back to it.
    for (const auto& [key, json] : *data) Set(key, FromJson(json), false);
}

void UserSettings::Clear() { LastSetData() = Defaults(); }

UserSettings::Json UserSettings::ToJson(const Value& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

UserSettings::Value UserSettings::FromJson(const Json& json) {
    // Whole numbers of the wire are 64-bit, as the server's own reader gives them.
    if (json.is_number_integer()) return json.get<std::int64_t>();
    // What falls through (fractions, booleans, arrays, objects) stays JSON; `Convert` later reads
    // an array of whole numbers as a list and a fraction cut to an integer, 2.7 as 2.
    if (json.is_string()) return json.get<std::string>();
    return json;
}

void UserSettings::SetFlag(const std::string& key, bool value) {
    // Compares the meaning, not the stored type: a 64-bit 1 from the server already counts as on,
    // so setting true sends nothing. A missing key reads as off, so setting false leaves it
    // missing.
    if (Flag(key) == value) return;
    Set(key, std::int32_t{value ? 1 : 0});
}

void UserSettings::SetIsMusic(bool value) {
    // The early return also spares the sound manager a repeated switch to the state it was last
    // given here.
    if (IsMusic() == value) return;
    Set(MUSIC, std::int32_t{value ? 1 : 0});
    if (SoundManager* sound = Game::Sound()) sound->ChangeMusic(value);
}

void UserSettings::SetIsSound(bool value) {
    if (IsSound() == value) return;
    Set(SOUND, std::int32_t{value ? 1 : 0});
    if (SoundManager* sound = Game::Sound()) sound->ChangeSound(value);
}

std::string UserSettings::LangPref() const {
    std::string stored = Get<std::string>(PREFERRED_LANGUAGE);
    // A missing key, an empty text and a value that isn't text all read as empty here, so each
    // falls back to the current locale.
    return stored.empty() ? GameLocalization::Locale : stored;
}

bool UserSettings::IsQuestShownTarget(std::int32_t questId) const {
    const std::vector<std::int32_t> list = QuestShowTarget();
    return std::find(list.begin(), list.end(), questId) != list.end();
}

void UserSettings::OnShowQuestTarget(std::int32_t questId) {
    std::vector<std::int32_t> list = QuestShowTarget();
    // Keeps each id once: showing 7 with 3, 7 stored leaves the list as it is, and showing 9 makes
    // it 3, 7, 9.
    if (std::find(list.begin(), list.end(), questId) == list.end()) list.push_back(questId);
    SetQuestShowTarget(std::move(list));
}

bool UserSettings::IsAppAnalyticsAvailable() { return PrefSwitch(APP_ANALYTICS_KEY); }
void UserSettings::SetIsAppAnalyticsAvailable(bool value) { SetPrefSwitch(APP_ANALYTICS_KEY, value); }
bool UserSettings::IsFacebookAnalyticsAvailable() { return PrefSwitch(FACEBOOK_ANALYTICS_KEY); }
void UserSettings::SetIsFacebookAnalyticsAvailable(bool value) { SetPrefSwitch(FACEBOOK_ANALYTICS_KEY, value); }
bool UserSettings::IsAttributionAnalyticsAvailable() { return PrefSwitch(ATTRIBUTION_ANALYTICS_KEY); }
void UserSettings::SetIsAttributionAnalyticsAvailable(bool value) { SetPrefSwitch(ATTRIBUTION_ANALYTICS_KEY, value); }
std::string UserSettings::VersionInfo() { return GAME_APP_VERSION; }

} // namespace game
