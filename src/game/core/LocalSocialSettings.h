#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

/// Fixed page variables for running the social-network build locally without its page.
/// The auth key is read from the developer's untracked file (the build's
/// GAME_LOCAL_SETTINGS_FILE); it is never logged.
class LocalSocialSettings {
public:
    static constexpr std::string_view SOCIAL_NETWORK = "vk";
    static constexpr std::string_view LocalUid = "23";
    static constexpr std::string_view Locale = "ru";

    /// 32 lower-case hexadecimal digits from the developer file; empty (with a warning
    /// that names the file, not its content) when missing or malformed.
    static std::string LocalAuthKey();
    /// The same from another file (tests, tools).
    static std::string ReadAuthKey(const std::string& path);

    /// "sn", "viewer_id", "auth_key", "locale", "isLocal" and "server" of a local run.
    static nlohmann::ordered_json GetFakeInitData();
};

} // namespace game
