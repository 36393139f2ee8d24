#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/core/Game.h"
#include "support/game/LocalGameFixture.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {
class GameWindowsController;
class HudController;
class HUDContent;
}  // namespace game

namespace game::test {

/// The game loaded on the built-in data with the real HUD and the game's window stack over
/// the boot scene's canvas and its GUI-on-map camera.
class HudFixture : public LocalGameFixture {
public:
    HudFixture();

    void LoadHud();
    HUDContent& Content() const;
    engine::ui::CanvasGroup& Group() const;
    bool RootActive() const;
    bool CameraOn() const;
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    HudController* TheHud = nullptr;
    GameWindowsController* Stack = nullptr;
};

} // namespace game::test
