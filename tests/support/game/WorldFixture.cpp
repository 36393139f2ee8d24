// The world fixture's bodies, compiled once for every test executable that uses it.
#include "game/world/WorldFixture.h"

namespace game::test {

// Builds a small game world for tests, with a player whose movement and catching are plain flags
// and whose control starts available. The fixture's constructor installs window and HUD factories,
// LoadWorld loads the game and then creates a map with its player, and Child adds further objects.
PlayerStanceFake::PlayerStanceFake() { ControlAvailable = true; }
bool PlayerStanceFake::IsMoving() const { return moving; }
bool PlayerStanceFake::IsCatching() const { return catching; }

// The HUD is its own bar, so bar and HUD calls land in one list and their relative order can be
// checked.
IIntoxicationBarView* WorldHudFake::IntoxicationBar() { return this; }
void WorldHudFake::ShowTutorMove(const std::string& text) { calls.push_back("text " + text); }
void WorldHudFake::HideTutorMove() { calls.push_back("text hidden"); }
void WorldHudFake::UpdateEventsPanel() { calls.push_back("events panel"); }
void WorldHudFake::Init() { calls.push_back("bar init"); }
void WorldHudFake::StartPoisoning() { calls.push_back("poisoning"); }
void WorldHudFake::FinishPoisoning() { calls.push_back("recovery"); }
void WorldHudFake::HandlePlayerDeath() { calls.push_back("death"); }

WorldFixture::WorldFixture() {
    Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
        auto windows = std::make_unique<WorldWindowsFake>(holder);
        World = windows.get();
        return windows;
    };
    Services.Hud = [this](game::Locker* locker) -> std::unique_ptr<IHudController> {
        auto hud = std::make_unique<WorldHudFake>(locker);
        Hud = hud.get();
        return hud;
    };
}

void WorldFixture::LoadWorld() {
    // A fatal assertion inside Load returns only from Load; this wrapper stops LoadWorld as well.
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NE(World, nullptr);
    Root = &Engine.CreateObject("Map_1");
    TheMap = &Root->AddComponent<game::Map>();
    Hero = &Engine.CreateObject("Player", Root).AddComponent<PlayerStanceFake>();
    TheMap->SetPlayer(Hero);
}

engine::GameObject& WorldFixture::Child(const std::string& name, engine::GameObject* parent) {
    // Without a parent the object goes under Root, which LoadWorld sets, so call that first.
    return Engine.CreateObject(name, parent ? parent : Root);
}

} // namespace game::test
