#pragma once

#include <string>
#include <vector>

namespace sdk::browser {

/// The system browser: opens an address outside the game.
class ISystemBrowser {
public:
    virtual ~ISystemBrowser() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

/// The headless browser: logs and keeps each address it was given.
class SystemBrowserStandIn : public ISystemBrowser {
public:
    void OpenUrl(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

} // namespace sdk::browser
