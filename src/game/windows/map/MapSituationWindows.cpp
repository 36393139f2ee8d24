/*
 * Opens and fills the one-button windows that tell the player about a situation on the map. An Of
 * call asks the current window stack to change the screen and hands it a lambda that runs the
 * window's Init. Init fetches localized texts and passes them through the shared Setup, which also
 * makes the button close the window. TargetDetectedWindow additionally borrows the HUD's level
 * panel while it is open, and its OnClose has to give the panel back.
 */
#include "game/windows/map/MapSituationWindows.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/Game.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/hud/shell/ResourcePanels.h"
#include "game/player/UserData.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

// The game instance is tested before the controller is asked for, so without a game every Of here
// returns null.
WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

/// The HUD's level panel; null without the real HUD or its content.
LevelPanel* HudLevelPanel() {
    if (!Game::Instance()) return nullptr;
    auto* hud = dynamic_cast<HudController*>(&Game::HUD());
    HUDContent* content = hud ? hud->ContentView() : nullptr;
    return content ? content->LevelPanel.Get() : nullptr;
}

} // namespace

std::string MapSituationWindow::Title() const {
    engine::ui::Text* title = _title.Get();
    return title ? title->GetText() : std::string();
}

std::string MapSituationWindow::ButtonLabel() const {
    ButtonText* button = _btnOk.Get();
    return button ? button->Text() : std::string();
}

void MapSituationWindow::Setup(const std::string& title, const std::string& button) {
    if (engine::ui::Text* text = _title.Get()) text->SetText(title);
    if (ButtonText* ok = _btnOk.Get()) {
        ok->SetText(button);
        // The click handler keeps a handle instead of a raw this, so a click after the window has
        // gone finds null and does nothing.
        engine::Handle<MapSituationWindow> self(this);
        ok->SetOnClick([self] {
            if (MapSituationWindow* window = self.Get()) window->Close();
        });
    }
}

DeadWindow* DeadWindow::Of() {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<DeadWindow>(true, [](DeadWindow& w) { w.Init(); }) : nullptr;
}

void DeadWindow::Init() { Setup(Game::Localize("you_are_dead"), Game::Localize("respawn")); }

OpenZoneWindow* OpenZoneWindow::Of() {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<OpenZoneWindow>(true, [](OpenZoneWindow& w) { w.Init(); }) : nullptr;
}

void OpenZoneWindow::Init() { Setup(Game::Localize("level_up_desc"), Game::Localize("continue")); }

TargetDetectedWindow* TargetDetectedWindow::Of(const std::string& title, int needLevel) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<TargetDetectedWindow>(
                       true, [title, needLevel](TargetDetectedWindow& w) { w.Init(title, needLevel); })
                 : nullptr;
}

void TargetDetectedWindow::Init(const std::string& title, int needLevel) {
    Setup(title, Game::Localize("continue"));
    _needLevel = needLevel;
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    // With needLevel 5, a level 3 player goes on to the pulse, while a level 5 player, or
    // needLevel 0, keeps the plain title.
    if (needLevel <= 0 || !user || user->LevelNumber() >= needLevel) return;
    if (LevelPanel* panel = HudLevelPanel()) {
        // The endless yoyo scales the panel to 1.5 and back until OnClose kills it, which is why
        // the tween is kept in a field.
        _levelTween = engine::DOScale(panel->GetTransform(), 1.5f, 0.5f).SetLoops(-1, foundation::LoopType::Yoyo);
        panel->AddToWindow();
        // Records that the panel was really moved, so OnClose returns only what was taken.
        _lentPanel = true;
    }
    // Replaces the title Setup has just written, even when there is no HUD panel to pulse.
    if (engine::ui::Text* text = _title.Get()) text->SetText(Game::Localize("need_level", {std::to_string(needLevel)}));
}

void TargetDetectedWindow::OnClose() {
    MapSituationWindow::OnClose();
    if (_needLevel <= 0) return;
    // The tween is stopped first; left running, it would overwrite the scale reset below.
    if (_levelTween.IsActive()) _levelTween.Kill();
    if (!_lentPanel) return;
    _lentPanel = false;
    if (LevelPanel* panel = HudLevelPanel()) {
        // A killed tween can leave the panel at a size between 1 and 1.5, so the scale is restored
        // before the HUD takes it back.
        panel->GetTransform().SetLocalScale(glm::vec3(1.f));
        panel->AddBackToHud();
    }
}

ComingSoonWindow* ComingSoonWindow::Of() {
    WindowsController* stack = Stack();
    // The flags differ from the windows above: this one opens over the current window instead of
    // closing it.
    return stack ? stack->ScreenChange<ComingSoonWindow>(false, [](ComingSoonWindow& w) { w.Init(); }, true) : nullptr;
}

void ComingSoonWindow::Init() {
    Setup(Game::Localize("coming_soon_title"), "Ok");
    if (engine::ui::Text* desc = _desc.Get()) desc->SetText(Game::Localize("coming_soon_desc"));
}

} // namespace game
