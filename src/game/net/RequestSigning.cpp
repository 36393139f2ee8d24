#include "game/net/RequestSigning.h"

#include <array>
#include <random>
#include <vector>

#include "BuildConfig.h"
#include "foundation/compress/Gzip.h"
#include "game/core/util/UtilsText.h"
#include "game/net/NetJson.h"

namespace game {

namespace {

// Members whose values never reach a log line.
// "message" may carry an account command with its key.
constexpr std::array<std::string_view, 8> SECRET_KEYS = {"auth_key",       "mauth_key", "fl_auth_key", "auth_token",
                                                         "purchase_token", "fcm_token", "sign",        "message"};

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : SECRET_KEYS)
        if (key == secret) return true;
    return false;
}

// A purchase's "data" is its store receipt. The record's log form hides it, but a request
// replayed from the action log (a batch of log entries) carries it as plain JSON.
bool CarriesReceipt(const foundation::fields::Json& object) {
    const auto action = object.find("action");
    if (action == object.end() || !action->is_string()) return false;
    const auto& name = action->get_ref<const std::string&>();
    return name == "payment" || name == "check_payment";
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
    // A walk with its own stack: a value built elsewhere may nest deeper than the call
    // stack allows. An object loses its secrets before its members are queued, so no
    // queued pointer is invalidated by a later erase.
    std::vector<foundation::fields::Json*> pending{&json};
    while (!pending.empty()) {
        foundation::fields::Json* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            const bool receipt = CarriesReceipt(*value);
            for (auto it = value->begin(); it != value->end();) {
                if (IsSecretKey(it.key()) || (receipt && it.key() == "data")) it = value->erase(it);
                else ++it;
            }
            for (auto& member : *value)
                if (member.is_structured()) pending.push_back(&member);
        } else if (value->is_array()) {
            for (auto& element : *value)
                if (element.is_structured()) pending.push_back(&element);
        }
    }
}

std::string RequestSigning::RedactForLog(std::string_view text) {
    bool tooDeep = false;
    auto json = NetJson::Parse(text, &tooDeep);
    // Too deep to look into, so it may hide a key anywhere: not logged at all.
    if (tooDeep) return std::string(TOO_DEEP_FOR_LOG);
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
