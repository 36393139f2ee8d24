#pragma once

#include <string>

#include "foundation/fields/Json.h"

namespace game::web {

/// The hosting web page as the game sees it: page functions called by name with
/// positional arguments. The page answers through `ExternalInterface::Callback` with a
/// message text. Main thread only; the page may call back from inside `Call`.
class IPageBridge {
public:
    virtual ~IPageBridge() = default;
    /// Calls the page function `function` (for example "VK.callMethod") with the elements
    /// of the JSON array `args` as its arguments.
    virtual void Call(const std::string& function, const foundation::fields::Json& args) = 0;
};

} // namespace game::web
