#pragma once

#include <string>

#include "game/core/GameServices.h"

namespace runner {

/// The runner's `--page FILE`: the social-network build in a scripted page. The file is
/// one JSON object:
///   "vars":    the page variables (with "sn", the network's code);
///   "answers": page function name -> list of callbacks the page sends when the game
///              calls it: {"name", "data", "needResponse", "delay" (seconds, 0: inside the
///              call), "arg" (only when the call's first argument equals it), "once"}.
/// Every call the game makes prints one line "page FUNCTION". Installs the page and sets
/// `services` to the social build; false with the reason when the file does not fit.
bool UsePageScript(const std::string& path, game::GameServices& services, std::string& error);

} // namespace runner
