#include "game/net/RequestSigning.h"

#include <array>
#include <random>

#include "BuildConfig.h"
#include "foundation/compress/Gzip.h"
#include "game/core/util/UtilsText.h"

namespace game {

namespace {

// Members whose values never reach a log line.
constexpr std::array<std::string_view, 7> SECRET_KEYS = {"auth_key",       "mauth_key", "fl_auth_key", "auth_token",
                                                         "purchase_token", "fcm_token", "sign"};

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : SECRET_KEYS)
        if (key == secret) return true;
    return false;
}

} // namespace

std::string RequestSigning::Signature(std::string_view json) {
    std::string text(json);
    text += GAME_SIGNING_SALT;
    return Utils::Hash(text);
}

std::string RequestSigning::Body(std::string_view json) {
    std::string body = Signature(json);
    body.append(json);
    return body;
}

std::string RequestSigning::Escape(std::string_view text) { return Utils::Escape(text); }

std::string RequestSigning::Rnd() {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> range(1, 2147483646);
    return std::to_string(range(engine));
}

void RequestSigning::Redact(foundation::fields::Json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (IsSecretKey(it.key())) {
                it = json.erase(it);
            } else {
                Redact(it.value());
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto& element : json) Redact(element);
    }
}

std::string RequestSigning::RedactForLog(std::string_view text) {
    auto json = foundation::fields::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string(text);
    Redact(json);
    return foundation::fields::DumpJson(json);
}

std::string RequestSigning::Zip(std::string_view text) {
    std::string out;
    if (!foundation::Gzip::Compress(text, out)) out.clear();
    return out;
}

} // namespace game
