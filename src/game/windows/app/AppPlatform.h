#pragma once

#include <string>
#include <string_view>

namespace sdk::browser {
class ISystemBrowser;
}
namespace sdk::consent {
class ITermsDialog;
}

namespace game {

/// The platform pieces the settings and consent windows reach: the terms dialog and the
/// system browser. Process-wide slots; without a set one, the headless stand-ins.
namespace AppPlatform {

sdk::consent::ITermsDialog& TermsDialog();
/// Null gives the headless dialog back. The caller keeps the dialog alive while set.
void SetTermsDialog(sdk::consent::ITermsDialog* dialog);
sdk::browser::ISystemBrowser& Browser();
/// Null gives the headless browser back. The caller keeps the browser alive while set.
void SetBrowser(sdk::browser::ISystemBrowser* browser);

/// An absolute http or https address with a host and nothing blank or unprintable in it.
bool IsWebAddress(std::string_view url);
/// Opens a web address in the system browser; anything else is logged and dropped, since
/// the addresses come from downloaded data. False when nothing opened.
bool OpenWebAddress(const std::string& url);

} // namespace AppPlatform

} // namespace game
