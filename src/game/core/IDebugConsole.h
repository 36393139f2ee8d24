#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

/// The in-game developer console, as far as the game registers commands on it.
class IDebugConsole {
public:
    using Command = std::function<void(const std::vector<std::string>& arguments)>;

    virtual ~IDebugConsole() = default;
    /// Replaces a command of the same name.
    virtual void AddCommand(const std::string& name, const std::string& description, Command command) = 0;
    virtual void RemoveCommand(const std::string& name) = 0;
    /// Shows or hides the console's scene object.
    virtual void SetVisible(bool visible) { (void)visible; }
    /// The console's scene object name, as the log shows it.
    virtual std::string Name() const { return "DebugConsole"; }
};

} // namespace game
