#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "support/ClockFake.h"
#include "support/game/GameFixture.h"

namespace game {
class MobileServiceProvider;
class UserData;
class ServerItems;
class ServerUser;
}

namespace game::test {

/// The game loaded on the built-in data with the real player model and the real device
/// provider on the fixture's data directory; the game clock moves only when told.
class LocalGameFixture : public ::testing::Test, public GameFixture {
public:
    /// Six seconds: without a server the start waits three for fresh static data.
    static constexpr int LOAD_FRAMES = 360;

    LocalGameFixture();
    ~LocalGameFixture() override;

    void Load();
    void Advance(std::int64_t milliseconds);
    ServerUser& Local() const;
    ServerItems& LocalItems() const;
    /// Sets an amount in both item stores.
    void Give(std::int32_t itemId, double amount) const;
    /// The logged requests of an action, in order.
    std::vector<foundation::fields::Json> Logged(const std::string& action) const;
    /// The "data" of the logged "save_data" requests of a save action, in order.
    std::vector<foundation::fields::Json> Saves(const std::string& event) const;

    ClockFake Clock;
    UserData* Player = nullptr;
    MobileServiceProvider* Real = nullptr;
};

} // namespace game::test
