#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

/// The check that guards every larger file write: the needed size against the free
/// space of the device's storage. Owned by the central object; the no-free-space window
/// opens at most once per run, and only once the game has loaded.
class FreeSpaceChecker {
public:
    struct Environment {
        /// The settings' switch; missing or false means every write passes.
        std::function<bool()> IsCheckEnabled = {};
        /// Free space in whole megabytes; none when the platform cannot tell (the write passes).
        std::function<std::optional<int64_t>()> FreeMegabytes = {};
        std::function<bool()> IsGameLoaded = {};
        std::function<void()> OpenNoFreeSpaceWindow = {};
    };

    explicit FreeSpaceChecker(Environment environment) : _env(std::move(environment)) {}

    /// True when the write may go ahead: the needed megabytes (rounded up) are strictly
    /// below the free ones. A refusal logs "No available disk space to save logs".
    bool CheckAvailableSpace(uint64_t bytes, bool showWindow);
    /// The same for the text's UTF-8 size.
    bool CheckAvailableSpace(std::string_view text, bool showWindow) {
        return CheckAvailableSpace(static_cast<uint64_t>(text.size()), showWindow);
    }

    bool WasShownInCurrentSession() const { return _windowShown; }

private:
    Environment _env;
    bool _windowShown = false;
};

} // namespace game
