/*
 * Matches answers from the hosting page to the promises that wait for them, and offers helpers
 * that read loosely typed JSON and page variables. Numbered calls go into `_actions` through
 * `AddAction`, and `SettleApiCallback` later finds them by the id the page sends back. Single-slot
 * requests pair `NewSlotPromise` with `ResolveSlot` instead, so each slot has at most one waiting
 * request. Both paths empty their entry before settling the promise, because a continuation may
 * start another request at once.
 */
#include "game/platform/adapters/WebSocialAdapter.h"

#include <stdexcept>

#include "game/core/logging/GameLogger.h"
#include "game/platform/web/ExternalInterface.h"

namespace game {

// Returns a reference to a static, as the other settings here do, so assigning to it changes the
// address for later readers. The value ends in a slash because callers append to it.
std::string& WebAdapterSettings::VkCommunityBase() {
    static std::string value = "https://vk.com/";
    return value;
}
std::string& WebAdapterSettings::OkGroupBase() {
    static std::string value = "https://ok.ru/group/";
    return value;
}
std::string& WebAdapterSettings::FacebookPagesBase() {
    static std::string value = "https://www.facebook.com/";
    return value;
}
std::string& WebAdapterSettings::MmCommunityBase() {
    static std::string value = "https://my.mail.ru/community/";
    return value;
}
// `WNDSAdapter::SendRequest` appends its address directly to this value, so a replacement needs
// the trailing slash too.
std::string& WebAdapterSettings::GraphApiUrl() {
    static std::string value = "https://graph.facebook.com/v11.0/";
    return value;
}

WebSocialAdapter::WebSocialAdapter(SocialAdapterParams params) : AbstractSocialAdapter("vk", std::move(params)) {
    _isLoggedIn.SetValue(true);
}

// For example, "a=1_b=2" gives {"a":"1","b":"2"}. A repeated key keeps its last value, and the
// values stay texts.
foundation::fields::Json WebSocialAdapter::WallParams() const {
    std::optional<std::string> wp = Var("wp");
    Log("flashVars.wp = " + wp.value_or(""));
    Json result = Json::object();
    if (!wp) return result;
    for (const std::string& piece : Split(*wp, '_')) {
        std::vector<std::string> pair = Split(piece, '=');
        // One bad piece discards the pairs already read. A trailing "_" has the same effect, since
        // `Split` keeps the empty last piece. In "a=b=c" only "b" is kept as the value.
        if (pair.size() < 2) return Json::object();
        result[pair[0]] = pair[1];
    }
    return result;
}

// Pages count from 0. With 25 ids and a page size of 10, page 2 covers indexes 20 to 24 and page 3
// starts at 30, past the end, so it is empty. A negative page is empty as well.
std::vector<std::string> WebSocialAdapter::PageIds(const std::vector<std::string>& ids, int page, int pageSize) {
    if (pageSize <= 0) return ids;
    if (page < 0) return {};
    const std::size_t start = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageSize);
    if (start >= ids.size()) return {};
    const std::size_t end = std::min(ids.size(), start + static_cast<std::size_t>(pageSize));
    return std::vector<std::string>(ids.begin() + static_cast<std::ptrdiff_t>(start), ids.begin() + static_cast<std::ptrdiff_t>(end));
}

// The index serves as the call's id, so entries must not be erased or reordered; settled ones are
// only emptied.
std::size_t WebSocialAdapter::AddAction(JsonPromise promise) {
    _actions.emplace_back(std::move(promise));
    return _actions.size() - 1;
}

// Accepts the id as an integer, a float or a text, since the page may send any of them. The data
// is logged only through `DescribeForLog`. An answer without a usable id is logged and dropped,
// leaving its call pending.
void WebSocialAdapter::SettleApiCallback(const Json* data, const std::function<void(JsonPromise&, const Json* answer)>& settle) {
    if (!data || !data->is_object()) {
        Log("apiCallback without an id");
        return;
    }
    auto idIt = data->find("id");
    std::optional<long long> id;
    if (idIt != data->end()) {
        // A float is cut to its whole part, so 3.0 finds call 3.
        if (idIt->is_number_integer()) id = idIt->get<long long>();
        else if (idIt->is_number_float()) id = static_cast<long long>(idIt->get<double>());
        else if (idIt->is_string()) {
            try {
                std::size_t used = 0;
                const std::string text = idIt->get<std::string>();
                long long value = std::stoll(text, &used);
                // The whole text must be a number: "12" is id 12, while "12a" stops after two of
                // three characters and gives no id.
                if (used == text.size()) id = value;
            } catch (const std::exception&) {
            }
        }
    }
    auto answerIt = data->find("data");
    // A JSON null is treated like a missing field, so `settle` receives a null pointer in both
    // cases.
    const Json* answer = answerIt == data->end() || answerIt->is_null() ? nullptr : &*answerIt;
    Log("apiCallback " + (id ? std::to_string(*id) : std::string("?")) + " data " + web::ExternalInterface::DescribeForLog(answer));
    if (!id) return;
    if (!answer) Log("apiCallback " + std::to_string(*id) + " is null");
    // The negative check comes before the unsigned cast, which would turn -1 into a huge index. An
    // emptied entry means the call was already answered, so a repeated answer is ignored.
    if (*id < 0 || static_cast<unsigned long long>(*id) >= _actions.size() || !_actions[static_cast<std::size_t>(*id)]) return;
    // Emptied first: the settling continuation may issue new calls.
    JsonPromise promise = std::move(*_actions[static_cast<std::size_t>(*id)]);
    _actions[static_cast<std::size_t>(*id)].reset();
    settle(promise, answer);
}

// The returned promise and the one in the slot share their state, so settling the slot settles
// what the caller holds. `kind` only names the request in the rejection text.
foundation::Promise<foundation::fields::Json> WebSocialAdapter::NewSlotPromise(std::optional<JsonPromise>& slot, const char* kind) {
    JsonPromise promise;
    if (!slot) {
        slot.emplace(promise);
        return promise;
    }
    JsonPromise replaced = *slot;
    *slot = promise;
    // The slot already holds the new promise here, so a continuation run by this rejection sees
    // the newer request and not the replaced one.
    if (replaced.IsPending())
        replaced.TryReject(std::make_exception_ptr(std::runtime_error(std::string(kind) + " replaced by a newer request")));
    return promise;
}

// An answer with no waiting request is ignored. The slot is emptied before resolving, so a
// continuation can place a new request in it without losing it.
void WebSocialAdapter::ResolveSlot(std::optional<JsonPromise>& slot, const Json* data) {
    if (!slot) return;
    JsonPromise promise = std::move(*slot);
    slot.reset();
    promise.TryResolve(data ? *data : Json());
}

// Elements that are neither texts nor numbers are dropped, so ["7",8,null] gives "7" and "8".
std::vector<std::string> WebSocialAdapter::IdList(const Json& value) {
    std::vector<std::string> ids;
    if (!value.is_array()) return ids;
    for (const Json& id : value) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
        else if (id.is_number()) ids.push_back(id.dump());
    }
    return ids;
}

// Gives at least one piece: an empty text yields one empty piece, and "a__b" split at "_" yields
// "a", "" and "b".
std::vector<std::string> WebSocialAdapter::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string WebSocialAdapter::Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

// Non-text values come back as their JSON text, so the number 5 gives "5" and true gives "true".
std::optional<std::string> WebSocialAdapter::TextOf(const Json& value, const char* key) {
    if (!value.is_object()) return std::nullopt;
    auto it = value.find(key);
    if (it == value.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Fields that are absent or null keep the defaults of `SocialProfile`.
SocialProfile WebSocialAdapter::ProfileOf(const Json& data, const char* uidKey, const char* avatarKey) {
    SocialProfile profile;
    if (auto v = TextOf(data, uidKey)) profile.Uid = *v;
    if (auto v = TextOf(data, "first_name")) profile.FirstName = *v;
    if (auto v = TextOf(data, "last_name")) profile.LastName = *v;
    if (auto v = TextOf(data, avatarKey)) profile.Avatar = *v;
    return profile;
}

// Throws when the position is missing or is neither an integer nor a text, so a fraction such as
// 3.5 is refused. A missing "sig" gives an empty signature instead.
TransactionQueueData WebSocialAdapter::TransactionOf(const Json& transaction, const char* positionKey) const {
    TransactionQueueData data;
    auto code = transaction.is_object() ? transaction.find(positionKey) : transaction.end();
    if (code == transaction.end()) throw std::runtime_error(TAG() + "transaction without " + positionKey);
    if (code->is_number_integer()) data.PositionId = code->get<std::int32_t>();
    else if (code->is_string()) data.PositionId = std::stoi(code->get<std::string>());
    else throw std::runtime_error(TAG() + "transaction " + positionKey + " is not a number");
    data.Signature = TextOf(transaction, "sig").value_or("");
    return data;
}

// Only the texts "true", "True" and "1" count as true, and any number but 0 does. A missing value,
// a null or another type gives false.
bool WebSocialAdapter::BoolOf(const Json* value, const char* key) {
    if (!value || !value->is_object()) return false;
    auto it = value->find(key);
    if (it == value->end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) return *it == "true" || *it == "True" || *it == "1";
    if (it->is_number()) return it->get<double>() != 0;
    return false;
}

} // namespace game
