#pragma once

#include <functional>
#include <string>

#include "foundation/fields/Json.h"
#include "game/platform/web/IPageBridge.h"

namespace game::web {

/// The game's only channel to the hosting page. Page functions go out through the
/// installed bridge; the page comes back through `Callback` with a message naming a
/// registered callback. Without a bridge (the store builds) nothing is available: calls
/// are dropped and no callback ever arrives. The registry lives as long as the process.
/// Main thread only.
class ExternalInterface {
public:
    using Json = foundation::fields::Json;
    /// `data` is null when the message had none; a null result sends no answer.
    using Callback_t = std::function<Json(const Json* data)>;

    /// Installs the page (null removes it); the caller keeps it alive while installed.
    static void Install(IPageBridge* bridge);
    static IPageBridge* Bridge();
    static bool IsAvailable() { return Bridge() != nullptr; }

    /// Calls the page function with `args` (a JSON array) as positional arguments.
    static void CallFromIframe(const std::string& functionName, const Json& args = Json::array());
    /// Replaces an earlier registration of `name`.
    static void AddCallback(const std::string& name, Callback_t callback);
    static bool HasCallback(const std::string& name);

    /// The page's entry: {"name": text, "data": any, "needResponse": bool}. False when the
    /// message is not such an object (nothing runs then).
    static bool Callback(const std::string& message);

    static void Info(const std::string& text) { CallFromIframe("console.log", Json::array({text})); }
    static void Warning(const std::string& text) { CallFromIframe("console.warn", Json::array({text})); }
    static void Error(const std::string& text) { CallFromIframe("console.error", Json::array({text})); }
    /// Registers "onGameLoaded", then tells the page.
    static void OnGameLoaded(Callback_t callback);

    /// The text of a value for the log: its size, never its content (payment and profile
    /// payloads are read back by the page through the log).
    static std::string DescribeForLog(const Json* value);
};

} // namespace game::web
