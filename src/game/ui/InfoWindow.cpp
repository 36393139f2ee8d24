#include "game/ui/InfoWindow.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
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

void RunWaitingErrorCallbacks() {
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(WaitingErrorCallbacks());
    for (auto& callback : callbacks)
        if (callback) callback();
}

} // namespace

namespace ButtonsDictionary {

std::string TemplatePath(ButtonTemplateKind kind) {
    switch (kind) {
    case ButtonTemplateKind::GreenSquareButtonWithText: return "UI/Buttons/GreenSquareButtonWithText";
    case ButtonTemplateKind::GreenSquareButtonWithIconAndText: return "UI/Buttons/GreenSquareButtonWithIconAndText";
    case ButtonTemplateKind::RedSquareButtonWithText: return "UI/Buttons/RedSquareButtonWithText";
    case ButtonTemplateKind::RedSquareButtonWithIconAndText: return "UI/Buttons/RedSquareButtonWithIconAndText";
    }
    return {};
}

engine::ui::Button* InstantiateButton(ButtonTemplateKind kind, const std::string& text, engine::GameObject* parent) {
    engine::Engine* engine = engine::Engine::Current();
    const engine::Template* button = engine ? engine->LoadTemplate(TemplatePath(kind)) : nullptr;
    if (!button) return nullptr;
    engine::GameObject* object = engine->Instantiate(*button, parent);
    if (!object) return nullptr;
    auto* component = object->GetComponent<engine::ui::Button>();
    if (!component) {
        GameLogger::error("Trying to create button from non button type : " + TemplatePath(kind));
        return nullptr;
    }
    auto* label = object->GetComponentInChildren<engine::ui::Text>(true);
    if (label) label->SetText(text);
    else
        GameLogger::error("Trying to create button with text from non text type : " +
                          std::to_string(static_cast<int>(kind)) + " | inst : " + object->Name() + " | text " + text);
    return component;
}

} // namespace ButtonsDictionary

bool& InfoScreenExtensions::WasShowInCurrentSession() {
    static bool shown = false;
    return shown;
}

InfoWindow* InfoWindow::Of(const std::string& title, const std::string& main, bool canClose, bool showCloseButton,
                           bool closeAllOther, bool minimize, const std::optional<Map>& addLogParams) {
    WindowsController* windows = WindowsController::Current();
    if (!windows) return nullptr;
    return windows->ScreenChange<InfoWindow>(
        closeAllOther,
        [title, main, canClose, showCloseButton](InfoWindow& w) { w.InitEmpty(title, main, canClose, showCloseButton); },
        minimize, addLogParams);
}

void InfoWindow::InitEmpty(const std::string& title, const std::string& main, bool canClose, bool showCloseButton) {
    _title = title;
    if (auto* text = _titleText.Get()) text->SetText(title);
    if (auto* text = _mainText.Get()) text->SetText(main);
    if (auto* button = _closeButton.Get()) button->SetActive(showCloseButton);
    if (auto* closer = _closer.Get()) closer->SetEnabled(canClose);
}

InfoWindow& InfoWindow::AddButton(ButtonTemplateKind type, const std::string& text, const Item*,
                                  std::function<void()> onClick, bool isEnabled) {
    engine::ui::Button* button = ButtonsDictionary::InstantiateButton(type, text, _buttonPlace.Get());
    if (!button) {
        GameLogger::error("No button template of kind " + std::to_string(static_cast<int>(type)));
        return *this;
    }
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&button->GetTransform()))
        rect->SetAnchoredPosition(glm::vec2(0.f));
    button->GetGameObject().SetActive(true);
    engine::Handle<InfoWindow> self(this);
    button->OnClick().AddListener([self, onClick] {
        if (InfoWindow* window = self.Get()) window->Close();
        if (onClick) onClick();
    });
    if (auto* basic = button->GetGameObject().GetComponent<BasicButton>()) basic->SetEnabled(isEnabled);
    else button->SetInteractable(isEnabled);
    return *this;
}

InfoWindow& InfoWindow::FinishAddingButtons() {
    if (engine::GameObject* place = _buttonPlace.Get())
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&place->GetTransform()))
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    return *this;
}

std::string InfoWindow::ClassName() const {
    return _title.empty() ? std::string(TYPE) : std::string(TYPE) + " " + _title;
}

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
    windows->CloseAllScreensPromise(CONNECTION_ERROR_WIN_LOCK, false).Then([key, message, callback, addLogParams] {
        WindowsController* windows = WindowsController::Current();
        if (!windows) return;
        if (!windows->NewWindowsCreationAvailable()) {
            // Another connection-error dialog holds the lock: answer this caller with it.
            if (callback) WaitingErrorCallbacks().push_back(callback);
            return;
        }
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
        if (text.empty()) text = "Server error!";
        InfoWindow* window = Of(title, text, false, true, false, true, addLogParams);
        if (!window) return;
        windows->AddNewWindowsCreationAvailableLockOnce(CONNECTION_ERROR_WIN_LOCK);
        engine::Handle<InfoWindow> self(window);
        window->CanClose.SetValue(true);  // the button's close must pass
        window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, button, nullptr, {}, true)
            .FinishAddingButtons();
        window->SetAdditionalLogParams(Map{{"key", key}});
        window->CanClose.SetValue(false);
        window->CanCloseByBackButton = false;
        // Replace the plain close listener: open the gate first, then close.
        if (engine::GameObject* place = window->ButtonPlace()) {
            if (auto* b = place->GetComponentInChildren<engine::ui::Button>(true)) {
                b->OnClick().RemoveAllListeners();
                b->OnClick().AddListener([self, callback] {
                    if (InfoWindow* w = self.Get()) {
                        w->CanClose.SetValue(true);
                        w->Close();
                    }
                    if (WindowsController* c = WindowsController::Current())
                        c->RemoveAllNewWindowsCreationAvailableLocks(CONNECTION_ERROR_WIN_LOCK);
                    if (callback) callback();
                    RunWaitingErrorCallbacks();
                });
            }
        }
    });
}

void InfoWindow::OfNoFreeSpace() {
    InfoWindow* window = Of(Game::Localize("attention"), Game::Localize("no_free_space"), true, false, false, true);
    if (!window) return;
    window->AddButton(ButtonTemplateKind::GreenSquareButtonWithText, Game::Localize("ok"), nullptr, {}, true)
        .FinishAddingButtons();
}

} // namespace game
