// The HUD fixture's bodies, compiled once for every test executable that uses it.
#include "game/hud/HudFixture.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/HudController.h"
#include "game/windows/GameWindowsController.h"
#include "support/game/BootCanvas.h"

namespace game::test {

// Swaps the HUD and window factories for ones that build the real controllers and keep a raw
// pointer to the object just made. LoadHud prepares the boot canvas and the map GUI camera, runs
// the load and checks that the HUD has its content. The accessors read through those raw pointers,
// so they hold only once LoadHud has passed.
HudFixture::HudFixture() {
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

HUDContent& HudFixture::Content() const { return *TheHud->ContentView(); }

engine::ui::CanvasGroup& HudFixture::Group() const { return *Content().CanvasGroup.Get(); }

bool HudFixture::RootActive() const { return TheHud->Root() && TheHud->Root()->ActiveSelf(); }

bool HudFixture::CameraOn() const {
    return Game::GuiOnMapCamera() && Game::GuiOnMapCamera()->GetGameObject().ActiveSelf();
}

void HudFixture::LoadHud() {
    Game::RegisterComponents();
    std::string error;
    ASSERT_NE(MakeBootCanvas(Engine, &error), nullptr) << error;
    Engine.CreateObject(Game::GUI_ON_MAP_CAMERA).AddComponent<engine::Camera>();
    // A fatal assertion returns only from the function it stands in; the wrapper makes a failure
    // inside Load end this method too.
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NE(TheHud, nullptr);
    ASSERT_NE(TheHud->ContentView(), nullptr);
}

} // namespace game::test
