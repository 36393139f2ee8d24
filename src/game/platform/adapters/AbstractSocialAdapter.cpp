/*
 * Supplies the default behaviour of a platform adapter: answers drawn from the page variables,
 * action dispatch, page callbacks and the signal that initialisation is done. Getters read through
 * Var or Flag and use a fallback when the variable is missing. Callbacks that can outlive the
 * adapter hold a weak reference to its _alive flag and check it before touching the object.
 * Request hands an action to the handlers stored by AddActionsHandlers.
 */
#include "game/platform/adapters/AbstractSocialAdapter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "foundation/reactive/FramePump.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/platform/web/ExternalInterface.h"

namespace game {

namespace {

// Numbers are true unless 0. Text is true only as "1" or "true" in any letter case, so "yes" and
// "2" are false rather than unknown. Null, arrays and objects give no value, which leaves the
// caller's default in force.
std::optional<bool> ReadFlag(const foundation::fields::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text == "1" || text == "true";
    }
    return std::nullopt;
}

} // namespace

AbstractSocialAdapter::AbstractSocialAdapter(std::optional<std::string> sn, SocialAdapterParams params)
    : _params(std::move(params)) {
    if (sn) _sn = std::move(*sn);
    if (!web::ExternalInterface::IsAvailable()) return;
    AddPageCallback("getUserName", [this](const Json*) -> Json {
        // Runs when the page asks, not during construction, so a derived class's GetProfileCached
        // is the one used.
        const SocialProfile* profile = GetProfileCached();
        return profile ? profile->FirstName + " " + profile->LastName : std::string();
    });
    AddPageCallback("getLogString", [](const Json*) -> Json {
        GameLogger* logger = Game::GameLogger();
        return logger ? logger->GetCurrentLog() : std::string();
    });
    AddPageCallback("enableDisableKeyboardCapture", [](const Json*) -> Json { return nullptr; });
}

void AbstractSocialAdapter::AddPageCallback(const std::string& name, std::function<Json(const Json* data)> callback) {
    // Weak, so the page's copy of the callback does not prolong the flag's life. A failed lock and
    // a false flag both mean the adapter is gone, and the page then gets null.
    std::weak_ptr<bool> alive = _alive;
    web::ExternalInterface::AddCallback(name, [alive, callback = std::move(callback)](const Json* data) -> Json {
        auto a = alive.lock();
        if (!a || !*a) return nullptr;
        return callback(data);
    });
}

TransactionQueueData AbstractSocialAdapter::ParseTransactionQueue(const Json&) {
    throw std::logic_error(TAG() + "ParseTransactionQueue is not implemented");
}

// Clears the flag before the members are destroyed, which also covers code that still holds a
// locked copy of it.
AbstractSocialAdapter::~AbstractSocialAdapter() { *_alive = false; }

void AbstractSocialAdapter::Log(const std::string& text) const { GameLogger::debug(TAG() + text); }

std::optional<std::string> AbstractSocialAdapter::Var(const char* key) const {
    const Json& vars = _params.IframeVars;
    if (!vars.is_object()) return std::nullopt;
    auto it = vars.find(key);
    if (it == vars.end() || it->is_null()) return std::nullopt;
    // Strings come back without quotes, other values as JSON text: the number 42 becomes "42".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<bool> AbstractSocialAdapter::Flag(const char* key) const {
    const Json& vars = _params.IframeVars;
    if (!vars.is_object()) return std::nullopt;
    auto it = vars.find(key);
    if (it == vars.end()) return std::nullopt;
    return ReadFlag(*it);
}

std::string AbstractSocialAdapter::Locale() const { return Var("locale").value_or(_params.Locale); }
std::string AbstractSocialAdapter::Uid() const { return Var("uid").value_or(""); }
std::string AbstractSocialAdapter::AuthKey() const { return Var("auth_key").value_or(""); }
// Falls back only when multi_uid is absent or null; an empty string counts as present.
std::string AbstractSocialAdapter::Zq4Uid() const { return Var("multi_uid").value_or(Uid()); }
std::string AbstractSocialAdapter::Zq4AuthKey() const { return Var("multi_auth_key").value_or(AuthKey()); }
bool AbstractSocialAdapter::AppUser() const { return Flag("app_user").value_or(true); }
std::optional<std::string> AbstractSocialAdapter::CommunityURL() const { return Var("commun"); }
bool AbstractSocialAdapter::IsDirectGames() const { return Flag("is_direct_games").value_or(false); }

foundation::Promise<foundation::fields::Json> AbstractSocialAdapter::Invite(const std::string&, const Json&) {
    GameLogger::debug(TAG() + "has no implementation for Invite");
    return foundation::Promise<Json>::Resolved(Json());
}

foundation::Promise<void> AbstractSocialAdapter::Share(const std::string&) {
    const std::string message = "Share is not available on " + SN() + " adapter";
    GameLogger::error(message);
    return foundation::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error(message)));
}

void AbstractSocialAdapter::AddActionsHandlers(std::vector<SocialActionHandler> handlers) {
    for (SocialActionHandler& handler : handlers) _snActionsHandlers.push_back(std::move(handler));
}

foundation::Promise<foundation::fields::Json> AbstractSocialAdapter::Request(const SocialAction& action) {
    // Handlers are tried in the order they were added, and one with no Accepts function is
    // skipped.
    for (const SocialActionHandler& handler : _snActionsHandlers)
        if (handler.Accepts && handler.Accepts(action)) return handler.Handle(action);
    return foundation::Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error(TAG() + "no handler for the action")));
}

void AbstractSocialAdapter::AfterInit() {
    std::weak_ptr<bool> alive = _alive;
    // Posting lets the caller of AfterInit finish before the init callback sees the adapter.
    foundation::FramePump::Default().Post([this, alive] {
        // The locked copy keeps the flag readable even if InitCallback deletes the adapter, so the
        // second check touches no member of it.
        auto a = alive.lock();
        if (!a || !*a) return;
        if (_params.InitCallback) _params.InitCallback(this);
        // The init callback may have freed this adapter.
        if (*a) web::ExternalInterface::CallFromIframe("onAdapterInit");
    });
}

foundation::Promise<foundation::fields::Json> AbstractSocialAdapter::ReloadPage() {
    if (web::ExternalInterface::IsAvailable()) {
        // The promise resolves once the reload has been asked for, not when it is done.
        web::ExternalInterface::CallFromIframe("reloadPage");
        return foundation::Promise<Json>::Resolved(Json{{"result", true}});
    }
    return foundation::Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error("reload error")));
}

} // namespace game
