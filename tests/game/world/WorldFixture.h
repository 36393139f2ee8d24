#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/hud/IHudController.h"
#include "game/hud/WorldViews.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "support/game/LocalGameFixture.h"
#include "WorldWindowsFake.h"

namespace game::test {

/// A player whose stance the test sets.
class PlayerStanceFake : public PlayerView {
public:
    // A player the map has started: control is on.
    PlayerStanceFake() { ControlAvailable = true; }
    bool IsMoving() const override { return moving; }
    bool IsCatching() const override { return catching; }
    bool moving = false;
    bool catching = false;
};

/// The HUD parts the world reaches, as a log of calls: "text <shown>", "text hidden",
/// "events panel", "bar init", "poisoning", "recovery".
class WorldHudFake : public HudControllerHeadless, public IIntoxicationBarView {
public:
    using HudControllerHeadless::HudControllerHeadless;
    IIntoxicationBarView* IntoxicationBar() override { return this; }
    void ShowTutorMove(const std::string& text) override { calls.push_back("text " + text); }
    void HideTutorMove() override { calls.push_back("text hidden"); }
    void UpdateEventsPanel() override { calls.push_back("events panel"); }
    void Init() override { calls.push_back("bar init"); }
    void StartPoisoning() override { calls.push_back("poisoning"); }
    void FinishPoisoning() override { calls.push_back("recovery"); }
    void HandlePlayerDeath() override { calls.push_back("death"); }
    std::vector<std::string> calls;
};

/// The game loaded on the built-in data with the real player model, windows that record
/// what the world opens, and an empty map scene with a player.
class WorldFixture : public LocalGameFixture {
public:
    WorldFixture() {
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

    /// Loads the game and makes the map's root and player (not yet initialised).
    void LoadWorld() {
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_NE(World, nullptr);
        Root = &Engine.CreateObject("Map_1");
        TheMap = &Root->AddComponent<game::Map>();
        Hero = &Engine.CreateObject("Player", Root).AddComponent<PlayerStanceFake>();
        TheMap->SetPlayer(Hero);
    }
    engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
        return Engine.CreateObject(name, parent ? parent : Root);
    }

    WorldWindowsFake* World = nullptr;
    WorldHudFake* Hud = nullptr;
    engine::GameObject* Root = nullptr;
    game::Map* TheMap = nullptr;
    PlayerStanceFake* Hero = nullptr;
};

} // namespace game::test
