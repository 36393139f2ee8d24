/*
 * Plays the terms dialog without a screen: Show stores the callbacks and, unless held, answers at
 * once, so onClosed can run before Show returns. A non-empty _onClosed is what marks the dialog as
 * shown.
 */
#include "sdk/consent/TermsDialog.h"

#include <utility>

#include "foundation/log/LogSink.h"

namespace sdk::consent {

void TermsDialogHeadless::Show(const std::string& termsUrl, const std::string& privacyUrl,
                               std::function<void(TermsLink)> onLink, std::function<void()> onClosed) {
    ++_shown;
    _termsUrl = termsUrl;
    _privacyUrl = privacyUrl;
    _onLink = std::move(onLink);
    _onClosed = std::move(onClosed);
    foundation::LogSink::Info(std::string("[TermsDialog] shown, ") + (_accept ? "accepting" : "declining"));
    if (!_hold) Answer();
}

void TermsDialogHeadless::TapLink(TermsLink link) {
    if (_onClosed && _onLink) _onLink(link);
}

void TermsDialogHeadless::Answer() {
    if (!_onClosed) return;
    _accepted = _accept;
    // Both members are emptied before the call, so onClosed may call Show again without losing the
    // new callbacks.
    std::function<void()> closed = std::move(_onClosed);
    _onClosed = nullptr;
    _onLink = nullptr;
    closed();
}

} // namespace sdk::consent
