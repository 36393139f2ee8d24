/*
 * Settles the player's consent to the terms and runs the confirmation screen for deleting a
 * profile. GDPRCheck gathers the player's state, lets Decide choose a step, and then shows the
 * dialog through Of, stores consent directly or does nothing. Consent lives in the player's
 * registration data, and the document addresses are read from the settings each time they are
 * needed. The deletion screen works on its own: each change of the input is normalised and
 * validated to lock or unlock the confirm button, and a click sends the same normalised text to
 * RemoveProfile.
 */
#include "game/windows/app/GDPRWindow.h"

#include <cctype>
#include <memory>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/ui/WindowsController.h"
#include "game/windows/app/AppPlatform.h"
#include "sdk/consent/TermsDialog.h"

namespace game {

namespace {

constexpr const char* TAG = "[GDPRWindow] ";

UserRegisterData* RegisterData() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->RegisterData() : nullptr;
}

const Settings* SettingsIfAny() { return Game::Instance() ? Game::Settings() : nullptr; }

std::string TermsAddress() {
    const Settings* settings = SettingsIfAny();
    return settings ? settings->GDPR_TERM1_HREF : std::string();
}

std::string PolicyAddress() {
    const Settings* settings = SettingsIfAny();
    return settings ? settings->GDPR_TERM2_HREF : std::string();
}

} // namespace

// The registration's answer wins over the default. For an unconfirmed mobile player, no answer
// with a default of true gives Dialog, while an answer of false gives StoreSilently even if the
// default is true.
GDPRWindow::Step GDPRWindow::Decide(bool mobile, bool confirmed, std::optional<bool> registrationAnswer,
                                    bool defaultValue) {
    if (!mobile || confirmed) return Step::Nothing;
    return registrationAnswer.value_or(defaultValue) ? Step::Dialog : Step::StoreSilently;
}

foundation::Promise<void> GDPRWindow::GDPRCheck() {
    UserRegisterData* registerData = RegisterData();
    // With no player there is nowhere to store consent, so the start-up chain goes on at once.
    if (!registerData) return foundation::Promise<void>::Resolved();
    const Settings* settings = SettingsIfAny();
    // Missing settings count as a default of true, so a player without a registration answer is
    // then asked instead of being confirmed silently.
    const Step step = Decide(Game::Social().IsMobile(), registerData->IsGDPRConfirmed(), registerData->NeedShowGDPR(),
                             settings ? settings->GDPRDefaultValue : true);
    if (step == Step::Dialog) return Of();
    if (step == Step::StoreSilently) SetAccepted();
    return foundation::Promise<void>::Resolved();
}

foundation::Promise<void> GDPRWindow::Of() {
    ServerLogs::SendLog(std::string(ServerLogs::WIN_OPEN), foundation::fields::Json{{"win", WINDOW_NAME}});
    // The answer callback holds a copy of this promise that shares its state with the returned
    // one, so resolving the copy releases whoever waits on the result.
    foundation::Promise<void> answered;
    sdk::consent::ITermsDialog& dialog = AppPlatform::TermsDialog();
    // Links the dialog is handed come from downloaded data: only web addresses go on.
    const std::string terms = TermsAddress();
    const std::string policy = PolicyAddress();
    // An address that fails the check is handed over as an empty string; the dialog is still
    // shown, because consent is needed whether or not the links work.
    dialog.Show(
        AppPlatform::IsWebAddress(terms) ? terms : std::string(),
        AppPlatform::IsWebAddress(policy) ? policy : std::string(),
        [](sdk::consent::TermsLink link) {
            if (link == sdk::consent::TermsLink::Terms) OpenTermsOfService();
            else OpenPrivacyPolicy();
        },
        [answered, &dialog]() mutable {
            // The dialog is captured by reference, so the object in use when Of was called has to
            // stay alive until the player answers.
            if (!dialog.IsAccepted()) {
                GameLogger::info(std::string(TAG) + "terms declined, quitting");
                Game::Quit();
                return;
            }
            ServerLogs::GDPRClick("accept");
            // Consent is stored before the promise is resolved, so steps waiting on it already
            // find the player confirmed.
            SetAccepted();
            answered.TryResolve();
        });
    return answered;
}

void GDPRWindow::SetAccepted() {
    if (UserRegisterData* registerData = RegisterData()) registerData->SetIsGDPRConfirmed(true);
}

// The click is logged first, so it counts even when OpenWebAddress turns the address down. Used
// both by the dialog's link and by the settings window.
void GDPRWindow::OpenTermsOfService() {
    ServerLogs::GDPRClick("term");
    AppPlatform::OpenWebAddress(TermsAddress());
}

void GDPRWindow::OpenPrivacyPolicy() {
    ServerLogs::GDPRClick("policy");
    AppPlatform::OpenWebAddress(PolicyAddress());
}

DeleteUidConfirmScreen* DeleteUidConfirmScreen::Of() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<DeleteUidConfirmScreen>(false, [](DeleteUidConfirmScreen& w) { w.Init(); })
                 : nullptr;
}

void DeleteUidConfirmScreen::Init() {
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize("delete_uid"));
    // The word shown to the player depends on the current locale. Without loaded settings, a
    // default-constructed Settings supplies it, so the description always gets its argument.
    const Settings* settings = SettingsIfAny();
    const std::string word = settings ? settings->GetDeleteConfirmStringForLang(GameLocalization::Locale)
                                      : Settings{}.GetDeleteConfirmStringForLang(GameLocalization::Locale);
    if (engine::ui::Text* text = _text.Get()) text->SetText(Game::Localize("delete_uid_desc", {word}));
    engine::Handle<DeleteUidConfirmScreen> self(this);
    if (ButtonText* confirm = _btnConfirm.Get()) {
        confirm->SetText(Game::Localize("yes"));
        confirm->SetOnClick([self] {
            if (DeleteUidConfirmScreen* w = self.Get()) w->OnConfirmClick();
        });
    }
    if (ButtonText* cancel = _btnCancel.Get()) {
        cancel->SetText(Game::Localize("no"));
        cancel->SetOnClick([self] {
            if (DeleteUidConfirmScreen* w = self.Get()) w->Close();
        });
    }
    if (engine::ui::InputField* input = _inputField.Get()) {
        // The listener is added to the input field, not to this screen, which is why OnClose has
        // to take it off again.
        input->OnValueChanged().AddListener([self](const std::string& text) {
            if (DeleteUidConfirmScreen* w = self.Get()) w->OnInputChanged(text);
        });
    }
    // No change event has come yet, so the check is run by hand to give the confirm button its
    // starting lock.
    OnInputChanged("");
}

// Turns "  Word \n" into "word"; text made only of blanks becomes empty. The casts to unsigned
// char are required, since isspace and tolower are undefined for negative values other than EOF.
std::string DeleteUidConfirmScreen::Normalize(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string out = text.substr(begin, end - begin);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The button is unlocked only while the normalised text passes validation, so editing a correct
// word into a wrong one locks it again.
void DeleteUidConfirmScreen::OnInputChanged(const std::string& text) {
    if (ButtonText* confirm = _btnConfirm.Get()) confirm->SetLock(!UserData::ValidateConfirmString(Normalize(text)), false);
}

void DeleteUidConfirmScreen::OnConfirmClick() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    engine::ui::InputField* input = _inputField.Get();
    if (!user || !input) return;
    // The field is read afresh and normalised just as for the lock, so RemoveProfile gets the text
    // in the form that was validated.
    user->RemoveProfile(Normalize(input->GetText()));
}

void DeleteUidConfirmScreen::OnClose() {
    // Clears all listeners of the field, including any that other code added at run time.
    if (engine::ui::InputField* input = _inputField.Get()) input->OnValueChanged().RemoveAllListeners();
    AbstractWindow::OnClose();
}

} // namespace game
