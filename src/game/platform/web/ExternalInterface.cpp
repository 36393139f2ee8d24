/*
 * Passes calls between the game and the page that hosts it. Outgoing calls go to the installed
 * bridge and are dropped while there is none. Incoming messages are JSON texts whose "name"
 * selects a registered callback, and its result can go back to the page as a call named
 * "Response_" plus that name. The bridge pointer and the callback table are static, so the whole
 * process shares them.
 */
#include "game/platform/web/ExternalInterface.h"

#include <map>

#include "game/core/logging/GameLogger.h"

namespace game::web {

namespace {

IPageBridge*& InstalledBridge() {
    static IPageBridge* bridge = nullptr;
    return bridge;
}

std::map<std::string, ExternalInterface::Callback_t>& Callbacks() {
    static std::map<std::string, ExternalInterface::Callback_t> callbacks;
    return callbacks;
}

} // namespace

// Keeps the raw pointer without taking ownership: the bridge must outlive its use here, or be
// replaced by installing null first.
void ExternalInterface::Install(IPageBridge* bridge) { InstalledBridge() = bridge; }

IPageBridge* ExternalInterface::Bridge() { return InstalledBridge(); }

// An array is taken as the argument list and anything else is wrapped as a single argument, so a
// lone array argument must be wrapped by the caller.
void ExternalInterface::CallFromIframe(const std::string& functionName, const Json& args) {
    IPageBridge* bridge = Bridge();
    if (!bridge) return;
    bridge->Call(functionName, args.is_array() ? args : Json::array({args}));
}

// Registering a name again replaces its callback.
void ExternalInterface::AddCallback(const std::string& name, Callback_t callback) { Callbacks()[name] = std::move(callback); }

bool ExternalInterface::HasCallback(const std::string& name) { return Callbacks().count(name) != 0; }

// Texts, arrays and objects are described by type and serialized size only, which keeps their
// contents out of the log. The text abc gives "string of 5 bytes", as the quotes count.
std::string ExternalInterface::DescribeForLog(const Json* value) {
    if (!value || value->is_null()) return "null";
    if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
    if (value->is_number()) return value->dump();
    return std::string(value->type_name()) + " of " + std::to_string(value->dump().size()) + " bytes";
}

// False means the message was malformed; a well-formed message whose name has no callback still
// returns true.
bool ExternalInterface::Callback(const std::string& message) {
    std::string error;
    std::optional<Json> parsed = foundation::fields::ParseJson(message, &error);
    if (!parsed || !parsed->is_object()) {
        GameLogger::warning("callback: not a JSON object (" + std::to_string(message.size()) + " bytes)");
        return false;
    }
    const Json& root = *parsed;
    auto nameIt = root.find("name");
    if (nameIt == root.end() || !nameIt->is_string()) {
        GameLogger::warning("callback: no name (" + std::to_string(message.size()) + " bytes)");
        return false;
    }
    const std::string name = nameIt->get<std::string>();
    auto dataIt = root.find("data");
    // Points into `parsed`, so a callback must copy what it wants to keep. A missing field gives a
    // null pointer, while an explicit null gives a pointer to a JSON null.
    const Json* data = dataIt == root.end() ? nullptr : &*dataIt;
    bool needResponse = false;
    if (auto it = root.find("needResponse"); it != root.end()) {
        if (it->is_boolean()) needResponse = it->get<bool>();
        else if (it->is_string()) needResponse = *it == "true" || *it == "True" || *it == "1";
        else if (it->is_number()) needResponse = it->get<double>() != 0;
    }
    GameLogger::info("callback " + name + " data " + DescribeForLog(data));
    auto found = Callbacks().find(name);
    if (found == Callbacks().end() || !found->second) return true;
    // A copy: the callback may register a new one under its own name.
    Callback_t callback = found->second;
    Json result = callback(data);
    // The extra array keeps a result that is itself an array as one argument. A null result sends
    // no response, even when one was asked for.
    if (needResponse && !result.is_null()) CallFromIframe("Response_" + name, Json::array({result}));
    return true;
}

// Registers before telling the page, so an answer arriving during the call already finds its
// callback.
void ExternalInterface::OnGameLoaded(Callback_t callback) {
    AddCallback("onGameLoaded", std::move(callback));
    CallFromIframe("onGameLoaded");
}

} // namespace game::web
