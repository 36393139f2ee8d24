#pragma once

#include <functional>
#include <string>

namespace sdk::consent {

/// Which link of the terms dialog the player tapped.
enum class TermsLink { Terms, Privacy };

/// The platform's terms-of-service dialog: two links and an accept action. The dialog
/// opens no address itself; it reports the tapped link and its closing.
class ITermsDialog {
public:
    virtual ~ITermsDialog() = default;
    /// Shows the dialog; `onLink` for each tapped link, `onClosed` once when it closes.
    virtual void Show(const std::string& termsUrl, const std::string& privacyUrl,
                      std::function<void(TermsLink)> onLink, std::function<void()> onClosed) = 0;
    /// Whether the player accepted the terms when the dialog closed.
    virtual bool IsAccepted() const = 0;
};

/// The headless dialog: answers as soon as it is shown, accepting unless told to decline.
class TermsDialogHeadless : public ITermsDialog {
public:
    void Show(const std::string& termsUrl, const std::string& privacyUrl, std::function<void(TermsLink)> onLink,
              std::function<void()> onClosed) override;
    bool IsAccepted() const override { return _accepted; }

    /// The answer the next dialogs give.
    void SetAccept(bool accept) { _accept = accept; }
    /// Holds the dialog open until `Answer` (for callers that tap its links first).
    void SetHold(bool hold) { _hold = hold; }
    /// Taps a link of the shown dialog; nothing while none is shown.
    void TapLink(TermsLink link);
    /// Closes a held dialog with the set answer.
    void Answer();

    bool IsShown() const { return static_cast<bool>(_onClosed); }
    int ShownCount() const { return _shown; }
    const std::string& TermsUrl() const { return _termsUrl; }
    const std::string& PrivacyUrl() const { return _privacyUrl; }

private:
    bool _accept = true;
    bool _accepted = false;
    bool _hold = false;
    int _shown = 0;
    std::string _termsUrl;
    std::string _privacyUrl;
    std::function<void(TermsLink)> _onLink;
    std::function<void()> _onClosed;
};

} // namespace sdk::consent
