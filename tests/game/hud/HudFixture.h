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
    HudFixture() {
        GameWindowsController::RegisterComponents();
        Services.Hud = [this](game::Locker* locker) -> std::unique_ptr<IHudController> {
            auto hud = std::make_unique<HudController>(locker);
            TheHud = hud.get();
            return hud;
        };
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<GameWindowsController>(holder);
            Stack = windows.get();
            return windows;
        };
    }

    void LoadHud() {
        Game::RegisterComponents();
        std::string error;
        ASSERT_NE(MakeBootCanvas(Engine, &error), nullptr) << error;
        Engine.CreateObject(Game::GUI_ON_MAP_CAMERA).AddComponent<engine::Camera>();
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_NE(TheHud, nullptr);
        ASSERT_NE(TheHud->ContentView(), nullptr);
    }
    HUDContent& Content() const { return *TheHud->ContentView(); }
    engine::ui::CanvasGroup& Group() const { return *Content().CanvasGroup.Get(); }
    bool RootActive() const { return TheHud->Root() && TheHud->Root()->ActiveSelf(); }
    bool CameraOn() const { return Game::GuiOnMapCamera() && Game::GuiOnMapCamera()->GetGameObject().ActiveSelf(); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    HudController* TheHud = nullptr;
    GameWindowsController* Stack = nullptr;
};

} // namespace game::test
