/*
 * Holds two process-wide pointers, one for the terms dialog and one for the browser, and hands out
 * a function-local headless object while a pointer is null, so callers get a reference without
 * checking. Addresses must pass the scheme, character and host checks before they reach the
 * browser in force at that moment.
 */
#include "game/windows/app/AppPlatform.h"

#include <cctype>

#include "game/core/logging/GameLogger.h"
#include "sdk/browser/SystemBrowser.h"
#include "sdk/consent/TermsDialog.h"

namespace game::AppPlatform {

namespace {

sdk::consent::ITermsDialog* g_dialog = nullptr;
sdk::browser::ISystemBrowser* g_browser = nullptr;

// Only text is folded to lower case, so prefix must already be lower case to match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

sdk::consent::ITermsDialog& TermsDialog() {
    static sdk::consent::TermsDialogHeadless headless;
    return g_dialog ? *g_dialog : headless;
}

void SetTermsDialog(sdk::consent::ITermsDialog* dialog) { g_dialog = dialog; }

sdk::browser::ISystemBrowser& Browser() {
    static sdk::browser::SystemBrowserStandIn standIn;
    return g_browser ? *g_browser : standIn;
}

void SetBrowser(sdk::browser::ISystemBrowser* browser) { g_browser = browser; }

bool IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    for (char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        GameLogger::warning("[Browser] not a web address, not opened: \"" + url + "\"");
        return false;
    }
    Browser().OpenUrl(url);
    return true;
}

} // namespace game::AppPlatform
