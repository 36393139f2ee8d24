/*
 * Keeps the addresses in call order and logs each one, launching nothing.
 */
#include "sdk/browser/SystemBrowser.h"

#include "foundation/log/LogSink.h"

namespace sdk::browser {

void SystemBrowserStandIn::OpenUrl(const std::string& url) {
    _opened.push_back(url);
    foundation::LogSink::Info("[SystemBrowser] open " + url);
}

} // namespace sdk::browser
