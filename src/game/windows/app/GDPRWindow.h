#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace game {

/// The data-protection consent of the mobile build and the two documents it links to.
/// Class-level operations only.
class GDPRWindow {
public:
    static constexpr const char* WINDOW_NAME = "GDPRWindow";

    /// What the consent step does.
    enum class Step { Dialog, StoreSilently, Nothing };
    /// The step for a player: only a mobile player without consent is asked, and only when
    /// the registration's answer (else the default) says so.
    static Step Decide(bool mobile, bool confirmed, std::optional<bool> registrationAnswer, bool defaultValue);

    /// The consent step of the start-up chain: the dialog when a mobile player has not
    /// confirmed and the default answer asks for it; a silent confirmation when the default
    /// is false; otherwise nothing.
    static foundation::Promise<void> GDPRCheck();
    /// Shows the consent dialog. Resolved once accepted; a decline quits and leaves it
    /// pending.
    static foundation::Promise<void> Of();
    static void SetAccepted();
    static void OpenTermsOfService();
    static void OpenPrivacyPolicy();
};

/// Deletes the player's account once the confirmation word was typed.
class DeleteUidConfirmScreen : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "DeleteUidConfirmScreen";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::InputField> _inputField;
    engine::Handle<ButtonText> _btnConfirm;
    engine::Handle<ButtonText> _btnCancel;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &DeleteUidConfirmScreen::_title);
        d.Field("_text", &DeleteUidConfirmScreen::_text);
        d.Field("_inputField", &DeleteUidConfirmScreen::_inputField);
        d.Field("_btnConfirm", &DeleteUidConfirmScreen::_btnConfirm);
        d.Field("_btnCancel", &DeleteUidConfirmScreen::_btnCancel);
    }

    /// Opens over the other windows.
    static DeleteUidConfirmScreen* Of();
    void Init();
    void OnInputChanged(const std::string& text);
    void OnConfirmClick();
    /// The typed text as it is checked: surrounding blanks off, lower case.
    static std::string Normalize(const std::string& text);

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
};

} // namespace game
