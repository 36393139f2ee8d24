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
    PlayerStanceFake();
    bool IsMoving() const override;
    bool IsCatching() const override;
    bool moving = false;
    bool catching = false;
};

/// The HUD parts the world reaches, as a log of calls: "text <shown>", "text hidden",
/// "events panel", "bar init", "poisoning", "recovery".
class WorldHudFake : public HudControllerHeadless, public IIntoxicationBarView {
public:
    using HudControllerHeadless::HudControllerHeadless;
    IIntoxicationBarView* IntoxicationBar() override;
    void ShowTutorMove(const std::string& text) override;
    void HideTutorMove() override;
    void UpdateEventsPanel() override;
    void Init() override;
    void StartPoisoning() override;
    void FinishPoisoning() override;
    void HandlePlayerDeath() override;
    std::vector<std::string> calls;
};

/// The game loaded on the built-in data with the real player model, windows that record
/// what the world opens, and an empty map scene with a player.
class WorldFixture : public LocalGameFixture {
public:
    WorldFixture();

    /// Loads the game and makes the map's root and player (not yet initialised).
    void LoadWorld();
    engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr);

    WorldWindowsFake* World = nullptr;
    WorldHudFake* Hud = nullptr;
    engine::GameObject* Root = nullptr;
    game::Map* TheMap = nullptr;
    PlayerStanceFake* Hero = nullptr;
};

} // namespace game::test
