#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "game/core/Game.h"
#include "game/player/UserData.h"
#include "game/services/MobileServiceProvider.h"
#include "support/game/GameFakes.h"

namespace game::test {

/// The game with the real provider and player model, its server a loopback game server
/// started by `StartServer` (the tests stop it by destruction).
class LoopbackGameFixture : public GameFixture {
public:
    LoopbackGameFixture() {
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<MobileServiceProvider>();
            Real = provider.get();
            ++realProvidersMade;
            return provider;
        };
        Services.UserData = []() -> std::shared_ptr<IUserData> { return std::make_shared<UserData>(); };
        MobileServiceProvider::MaxLogsPerReq = 10;
    }
    ~LoopbackGameFixture() {
        if (Game* game = Game::Instance()) game->OnApplicationQuit();
        server.Stop();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }

    bool StartServer() {
        if (!server.Start()) return false;
        Services.Server = server.BaseUrl();
        return true;
    }
    /// Steps frames until `done` or `seconds` of wall time.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    /// Every request the server received: the action of API requests, else the endpoint.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const ReceivedRequest& r : server.Received())
            steps.push_back(r.endpoint == "api.php" ? r.action : r.endpoint);
        return steps;
    }
    std::size_t Count(const std::string& step) const {
        std::size_t n = 0;
        for (const std::string& s : Steps()) n += s == step;
        return n;
    }
    bool Connected() const { return Real && Real->OnConnect().IsResolved(); }
    bool Loaded() const { return Game::Instance() && Game::Instance()->LoadCount() > 0; }

    GameTestServer server;
    MobileServiceProvider* Real = nullptr;
    int realProvidersMade = 0;
};

} // namespace game::test
