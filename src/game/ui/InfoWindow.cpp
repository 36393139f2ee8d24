/*
 * Builds the message dialogs: the static functions open a window through WindowsController, and
 * its methods fill in texts and buttons. InfoWindow and InfoWindowEditor share the helpers at the
 * top, so their buttons behave alike: the click closes the window, then runs the action. Buttons
 * are added one by one and FinishAddingButtons comes last to lay them out. OfError adds a lock
 * that keeps a second connection-error dialog from opening, and a list shared by the whole process
 * holds the callbacks of the calls refused meanwhile.
 */
#include "game/ui/InfoWindow.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/localization/GameLocalization.h"
#include "game/ui/BasicButton.h"
#include "game/ui/WindowCloser.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

// Callbacks of `OfError` calls refused while a connection-error dialog was open: run when
// that dialog is confirmed, so no caller is left waiting.
std::vector<std::function<void()>>& WaitingErrorCallbacks() {
    static std::vector<std::function<void()>> callbacks;
    return callbacks;
}

// The list is swapped out before anything runs, so a callback that leads to another refused
// OfError adds to a fresh list and cannot disturb this loop.
void RunWaitingErrorCallbacks() {
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(WaitingErrorCallbacks());
    for (auto& callback : callbacks)
        if (callback) callback();
}

// Falls back to one default-built dictionary when there are no base prefabs, so callers always get
// a valid reference.
const ButtonsDictionary& Buttons() {
    if (BasePrefabs* prefabs = Game::FindBasePrefabs()) return prefabs->ButtonsDictionary;
    static const ButtonsDictionary builtIn;
    return builtIn;
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Every dialog button closes its dialog before its own action runs.
void WireButton(AbstractWindow& window, BasicButton& button, std::function<void()> onClick) {
    // The handle covers a window that is gone by the time of the click: closing is skipped then,
    // but the action still runs.
    engine::Handle<AbstractWindow> self(&window);
    button.onClick().AddListener([self, onClick] {
        if (AbstractWindow* w = self.Get()) w->Close();
        if (onClick) onClick();
    });
}

// Interface objects are placed relative to their anchors, others by local position, so a button
// also works in a place without a RectTransform.
void PlaceAtZero(engine::GameObject& object) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object.GetTransform()))
        rect->SetAnchoredPosition(glm::vec2(0.f));
    else
        object.GetTransform().SetLocalPosition(glm::vec3(0.f));
}

void AddDialogButton(AbstractWindow& window, engine::GameObject* place, ButtonTemplateKind type,
                     const std::string& text, const Item* itemIcon, std::function<void()> onClick, bool isEnabled) {
    BasicButton* button =
        Buttons().InstantiateButton(type, text, itemIcon ? itemIcon->IconPath() : std::string(), place);
    // When the dictionary gives no button for this kind, the dialog simply stays without it.
    if (!button) return;
    PlaceAtZero(button->GetGameObject());
    button->GetGameObject().SetActive(true);
    WireButton(window, *button, std::move(onClick));
    button->SetEnabled(isEnabled);
}

// Takes over a button made by the caller, and does nothing for a null one. Its action is reset to
// an empty one before WireButton adds the listener that closes and then runs onClick.
void UseButtonInstance(AbstractWindow& window, engine::GameObject* place, BasicButton* button,
                       std::function<void()> onClick) {
    if (!button) return;
    button->GetGameObject().SetParent(place, false);
    PlaceAtZero(button->GetGameObject());
    button->SetOnClick({});
    WireButton(window, *button, std::move(onClick));
}

// Adding a button does not lay out the place, so this has to run after the last one. A place
// without a RectTransform is skipped.
void RebuildPlace(engine::GameObject* place) {
    if (!place) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&place->GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Type Foo with title Bar gives "Foo Bar", and an empty title gives just "Foo" without a trailing
// space.
std::string NameWithTitle(std::string_view type, const std::string& title) {
    return title.empty() ? std::string(type) : std::string(type) + " " + title;
}

} // namespace

// Returns a reference to one flag for the whole process, so callers both read and set it here. It
// starts as false.
bool& InfoScreenExtensions::WasShowInCurrentSession() {
    static bool shown = false;
    return shown;
}

// Returns null without a windows controller, and callers check for that before adding buttons. The
// texts are captured by value, so the set-up function does not depend on the caller's strings.
InfoWindow* InfoWindow::Of(const std::string& title, const std::string& main, bool canClose, bool showCloseButton,
                           bool closeAllOther, bool minimize, const std::optional<Map>& addLogParams) {
    WindowsController* windows = WindowsController::Current();
    if (!windows) return nullptr;
    return windows->ScreenChange<InfoWindow>(
        closeAllOther,
        [title, main, canClose, showCloseButton](InfoWindow& w) { w.InitEmpty(title, main, canClose, showCloseButton); },
        minimize, addLogParams);
}

// Leaves _title alone, so the name built by ClassName does not change.
void InfoWindow::SetMainText(const std::string& text) { SetText(_mainText.Get(), text); }

// The title is also stored in _title for ClassName, even when the window has no title text.
// canClose and showCloseButton act on two separate parts, the closer and the button object, so
// either can be set without the other.
void InfoWindow::InitEmpty(const std::string& title, const std::string& main, bool canClose, bool showCloseButton) {
    _title = title;
    SetText(_titleText.Get(), title);
    SetText(_mainText.Get(), main);
    if (auto* button = _closeButton.Get()) button->SetActive(showCloseButton);
    if (auto* closer = _closer.Get()) closer->SetEnabled(canClose);
}

// Unlike InitEmpty this leaves the close button and the closer as they are.
void InfoWindow::Init(const std::string& title, const std::string& main, std::function<void()> OnClick,
                      BasicButton* buttonInstance) {
    _title = title;
    SetText(_titleText.Get(), title);
    SetText(_mainText.Get(), main);
    UseButtonInstance(*this, _buttonPlace.Get(), buttonInstance, std::move(OnClick));
}

InfoWindow& InfoWindow::AddButton(ButtonTemplateKind type, const std::string& text, const Item* itemIcon,
                                  std::function<void()> onClick, bool isEnabled) {
    AddDialogButton(*this, _buttonPlace.Get(), type, text, itemIcon, std::move(onClick), isEnabled);
    return *this;
}

InfoWindow& InfoWindow::FinishAddingButtons() {
    RebuildPlace(_buttonPlace.Get());
    return *this;
}

std::string InfoWindow::ClassName() const { return NameWithTitle(TYPE, _title); }

// Reads the text component and not _title; without the component the result is empty even if a
// title was given.
std::string InfoWindow::TitleText() const {
    auto* text = _titleText.Get();
    return text ? text->GetText() : std::string();
}

std::string InfoWindow::MainText() const {
    auto* text = _mainText.Get();
    return text ? text->GetText() : std::string();
}

bool InfoWindow::CloseButtonShown() const {
    auto* button = _closeButton.Get();
    // Looks at the button's own active flag, so the result does not depend on whether its parents
    // are active.
    return button && button->ActiveSelf();
}

bool InfoWindow::CloserEnabled() const {
    auto* closer = _closer.Get();
    return closer && closer->Enabled();
}

void InfoWindow::OfError(const std::string& key, const std::string& message, std::function<void()> callback,
                         const std::optional<Map>& addLogParams) {
    WindowsController* windows = WindowsController::Current();
    if (!windows) return;
    windows->CloseAllScreensPromise(CONNECTION_ERROR_WIN_LOCK, false).Then([key, message, callback, addLogParams](bool) {
        // Looked up again because this part runs after the screens have closed, when the earlier
        // controller may no longer exist.
        WindowsController* windows = WindowsController::Current();
        if (!windows) return;
        if (!windows->NewWindowsCreationAvailable()) {
            // Another connection-error dialog holds the lock: answer this caller with it.
            if (callback) WaitingErrorCallbacks().push_back(callback);
            // The refused call's key and message are not shown; only its callback is kept.
            return;
        }
        // These defaults stay in use when there is no localization or it is still loading. Once it
        // has loaded, the key decides: "lost" reads "lost_title" and "lost_desc", and the message
        // argument is no longer used.
        std::string title = "Error";
        std::string text = message;
        std::string button = "Ok";
        GameLocalization* localization = Game::Localization();
        if (localization && !localization->LocalizationLoaded().IsPending()) {
            title = Game::Localize(key + "_title");
            // A key without a text reads as an empty one, never as its "@" marker.
            text = localization->ContainsKey(key + "_desc") ? Game::Localize(key + "_desc") : std::string();
            button = Game::Localize("ok");
        }
        // Reached with an empty message or a key that has no description, so the dialog never
        // opens with a blank text.
        if (text.empty()) text = "Server error!";
        InfoWindow* window = Of(title, text, false, true, false, true, addLogParams);
        if (!window) return;
        // The lock goes on only after the window exists. Were it set before a failed Of, no button
        // would be there to remove it and later dialogs would stay refused.
        windows->AddNewWindowsCreationAvailableLockOnce(CONNECTION_ERROR_WIN_LOCK);
        engine::Handle<InfoWindow> self(window);
        // The button's own close is refused while the gate is shut; this opens it first.
        window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, button, nullptr,
                          [self, callback] {
                              if (InfoWindow* w = self.Get()) {
                                  w->CanClose.SetValue(true);
                                  w->Close();
                              }
                              // The locks go before the callbacks run, so a callback that reports
                              // a new error can open its own dialog and is not put on the waiting
                              // list. They are removed even if the window is already gone.
                              if (WindowsController* c = WindowsController::Current())
                                  c->RemoveAllNewWindowsCreationAvailableLocks(CONNECTION_ERROR_WIN_LOCK);
                              // The caller whose dialog was shown is answered first, then those
                              // that were refused while it was open.
                              if (callback) callback();
                              RunWaitingErrorCallbacks();
                          },
                          true)
            .FinishAddingButtons();
        window->SetAdditionalLogParams(Map{{"key", key}});
        // Shuts the gate that the button's action opens again, so the dialog stays until it is
        // confirmed. The back button is switched off separately.
        window->CanClose.SetValue(false);
        window->CanCloseByBackButton = false;
    });
}

void InfoWindow::OfNoFreeSpace() {
    InfoWindow* window = Of(Game::Localize("attention"), Game::Localize("no_free_space"), true, false, false, true);
    if (!window) return;
    // The action is empty because WireButton already closes the window on a click.
    window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, Game::Localize("ok"), nullptr, {}, true)
        .FinishAddingButtons();
}

} // namespace game

namespace game {

// Works like InfoWindow::Of, but has no options for the close button or the closer, as InitEmpty
// here sets only the texts.
InfoWindowEditor* InfoWindowEditor::Of(const std::string& title, const std::string& main, bool closeAllOther,
                                       bool minimize, const std::optional<Map>& addLogParams) {
    WindowsController* windows = WindowsController::Current();
    if (!windows) return nullptr;
    return windows->ScreenChange<InfoWindowEditor>(
        closeAllOther, [title, main](InfoWindowEditor& w) { w.InitEmpty(title, main); }, minimize, addLogParams);
}

void InfoWindowEditor::InitEmpty(const std::string& title, const std::string& main) {
    _title = title;
    SetText(_titleText.Get(), title);
    SetText(_mainText.Get(), main);
}

// A null button instance leaves a dialog with texts only; AddButton can still add buttons
// afterwards.
void InfoWindowEditor::Init(const std::string& title, const std::string& main, std::function<void()> OnClick,
                            BasicButton* buttonInstance) {
    InitEmpty(title, main);
    UseButtonInstance(*this, _buttonPlace.Get(), buttonInstance, std::move(OnClick));
}

// Returns the window itself so that calls can be chained, with FinishAddingButtons at the end.
InfoWindowEditor& InfoWindowEditor::AddButton(ButtonTemplateKind type, const std::string& text, const Item* itemIcon,
                                              std::function<void()> onClick, bool isEnabled) {
    AddDialogButton(*this, _buttonPlace.Get(), type, text, itemIcon, std::move(onClick), isEnabled);
    return *this;
}

InfoWindowEditor& InfoWindowEditor::FinishAddingButtons() {
    RebuildPlace(_buttonPlace.Get());
    return *this;
}

std::string InfoWindowEditor::ClassName() const { return NameWithTitle(TYPE, _title); }

std::string InfoWindowEditor::TitleText() const {
    auto* text = _titleText.Get();
    return text ? text->GetText() : std::string();
}

std::string InfoWindowEditor::MainText() const {
    auto* text = _mainText.Get();
    return text ? text->GetText() : std::string();
}

} // namespace game
