#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/GameTestServer.h"
#include "game/core/Game.h"
#include "game/player/UserData.h"
#include "game/services/MobileServiceProvider.h"
#include "support/game/GameFakes.h"

namespace game::test {

/// The game with the real provider and player model, its server a loopback game server
/// started by `StartServer` (the tests stop it by destruction).
class LoopbackGameFixture : public GameFixture {
public:
    LoopbackGameFixture();
    ~LoopbackGameFixture();

    bool StartServer();
    /// Steps frames until `done` or `seconds` of wall time.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 10);
    /// Every request the server received: the action of API requests, else the endpoint.
    std::vector<std::string> Steps() const;
    std::size_t Count(const std::string& step) const;
    bool Connected() const { return Real && Real->OnConnect().IsResolved(); }
    bool Loaded() const { return Game::Instance() && Game::Instance()->LoadCount() > 0; }

    GameTestServer server;
    MobileServiceProvider* Real = nullptr;
    int realProvidersMade = 0;
};

} // namespace game::test
