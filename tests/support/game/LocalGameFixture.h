#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/services/MobileServiceProvider.h"
#include "support/ClockFake.h"
#include "support/game/GameFakes.h"

namespace game::test {

/// The game loaded on the built-in data with the real player model and the real device
/// provider on the fixture's data directory; the game clock moves only when told.
class LocalGameFixture : public ::testing::Test, public GameFixture {
public:
    /// Six seconds: without a server the start waits three for fresh static data.
    static constexpr int LOAD_FRAMES = 360;

    LocalGameFixture() {
        GameTime::SetClock(&Clock);
        GameTime::MarkNotActual();
        Services.UserData = [this]() -> std::shared_ptr<IUserData> {
            auto user = std::make_shared<UserData>();
            Player = user.get();
            return user;
        };
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<MobileServiceProvider>();
            Real = provider.get();
            return provider;
        };
    }
    ~LocalGameFixture() override {
        GameTime::SetClock(nullptr);
        GameTime::MarkNotActual();
    }

    void Load() {
        Make();
        Frames(LOAD_FRAMES);
        ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
        ASSERT_NE(Player, nullptr);
        ASSERT_NE(Game::ServerUser(), nullptr);
    }
    void Advance(std::int64_t milliseconds) {
        Clock.Advance(milliseconds);
        GameTime::MarkNotActual();
    }
    ServerUser& Local() const { return *Game::ServerUser(); }
    ServerItems& LocalItems() const {
        if (!Local().Items) Local().Items.emplace();
        return *Local().Items;
    }
    /// Sets an amount in both item stores.
    void Give(std::int32_t itemId, double amount) const {
        LocalItems()[itemId] = amount;
        Player->Items()->Set(itemId, amount);
    }
    /// The logged requests of an action, in order.
    std::vector<foundation::fields::Json> Logged(const std::string& action) const {
        std::vector<foundation::fields::Json> out;
        for (const auto& entry : Real->Logs()) {
            const auto request = entry.is_object() ? entry.value("req", foundation::fields::Json()) : foundation::fields::Json();
            if (request.is_object() && request.value("action", std::string()) == action) out.push_back(request);
        }
        return out;
    }
    /// The "data" of the logged "save_data" requests of a save action, in order.
    std::vector<foundation::fields::Json> Saves(const std::string& event) const {
        std::vector<foundation::fields::Json> out;
        for (const auto& request : Logged("save_data"))
            if (request.value("event", std::string()) == event) out.push_back(request.value("data", foundation::fields::Json::object()));
        return out;
    }

    ClockFake Clock;
    UserData* Player = nullptr;
    MobileServiceProvider* Real = nullptr;
};

} // namespace game::test
