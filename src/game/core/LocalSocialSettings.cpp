/*
 * Supplies page variables for a local run, taking the auth key from a text file and the rest from
 * constants and the server entry point. The file is read again on each request for the data, and a
 * missing or malformed key becomes an empty string, so the data is still built.
 */
#include "game/core/LocalSocialSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "BuildConfig.h"
#include "foundation/log/LogSink.h"
#include "game/core/GameConsts.h"

namespace game {

std::string LocalSocialSettings::ReadAuthKey(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        foundation::LogSink::Warning("[LocalSocialSettings] No local auth key file " + path);
        return {};
    }
    // The whole file is the key, so only whitespace at its two ends is dropped: 32 digits plus a
    // final line break pass, while a space between digits fails the check below.
    std::ostringstream content;
    content << file.rdbuf();
    std::string key = content.str();
    const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!key.empty() && isSpace(static_cast<unsigned char>(key.back()))) key.pop_back();
    key.erase(key.begin(), std::find_if(key.begin(), key.end(), [&](char c) { return !isSpace(static_cast<unsigned char>(c)); }));
    const bool valid = key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                       });
    if (!valid) {
        // The warning carries the path and never the content, which keeps a mistyped key out of
        // the log.
        foundation::LogSink::Warning("[LocalSocialSettings] The local auth key in " + path +
                                     " is not 32 lower-case hexadecimal digits");
        return {};
    }
    return key;
}

std::string LocalSocialSettings::LocalAuthKey() { return ReadAuthKey(GAME_LOCAL_SETTINGS_FILE); }

nlohmann::ordered_json LocalSocialSettings::GetFakeInitData() {
    nlohmann::ordered_json data;
    data["sn"] = SOCIAL_NETWORK;
    data["viewer_id"] = LocalUid;
    data["auth_key"] = LocalAuthKey();
    data["locale"] = Locale;
    data["isLocal"] = true;
    data["server"] = GameConsts::ServerEntryPoint();
    return data;
}

} // namespace game
