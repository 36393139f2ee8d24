#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Game.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/windows/GameWindowsController.h"
#include "support/game/BootCanvas.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {

/// The game loaded on the built-in data with the real HUD and the game's window stack over
/// the boot scene's canvas and its GUI-on-map camera.
class HudFixture : public LocalGameFixture {
public:
    HudFixture();

    void LoadHud();
    HUDContent& Content() const { return *TheHud->ContentView(); }
    engine::ui::CanvasGroup& Group() const { return *Content().CanvasGroup.Get(); }
    bool RootActive() const { return TheHud->Root() && TheHud->Root()->ActiveSelf(); }
    bool CameraOn() const { return Game::GuiOnMapCamera() && Game::GuiOnMapCamera()->GetGameObject().ActiveSelf(); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    HudController* TheHud = nullptr;
    GameWindowsController* Stack = nullptr;
};

} // namespace game::test
