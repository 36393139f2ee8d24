// The local game fixture's bodies, compiled once for every test executable that uses it.
#include "support/game/LocalGameFixture.h"

#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/services/MobileServiceProvider.h"

namespace game::test {

// Runs the game with the real player model and device provider, on a clock the test moves by hand.
// The factories keep raw pointers to the objects they make; Load makes the game and steps it until
// it should be loaded, and the other helpers then work on its user record, its items and the
// provider's logs. They need a Load that passed, since they dereference those pointers unchecked.
ServerUser& LocalGameFixture::Local() const { return *Game::ServerUser(); }

ServerItems& LocalGameFixture::LocalItems() const {
    // The record's items are optional; they are created on first use, so callers can write at
    // once.
    if (!Local().Items) Local().Items.emplace();
    return *Local().Items;
}

LocalGameFixture::LocalGameFixture() {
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

LocalGameFixture::~LocalGameFixture() {
    // The clock is a member of this class and dies before the base fixture with its engine, so
    // GameTime must let go of it first.
    GameTime::SetClock(nullptr);
    GameTime::MarkNotActual();
}

void LocalGameFixture::Load() {
    Make();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Game::ServerUser(), nullptr);
}

void LocalGameFixture::Advance(std::int64_t milliseconds) {
    Clock.Advance(milliseconds);
    // Each change of the clock in this fixture is followed by this mark.
    GameTime::MarkNotActual();
}

void LocalGameFixture::Give(std::int32_t itemId, double amount) const {
    LocalItems()[itemId] = amount;
    Player->Items()->Set(itemId, amount);
}

std::vector<foundation::fields::Json> LocalGameFixture::Logged(const std::string& action) const {
    std::vector<foundation::fields::Json> out;
    for (const auto& entry : Real->Logs()) {
        // An entry that is no object, or has no "req", yields a null value, which the next check
        // skips.
        const auto request = entry.is_object() ? entry.value("req", foundation::fields::Json()) : foundation::fields::Json();
        if (request.is_object() && request.value("action", std::string()) == action) out.push_back(request);
    }
    return out;
}

std::vector<foundation::fields::Json> LocalGameFixture::Saves(const std::string& event) const {
    std::vector<foundation::fields::Json> out;
    // A matching save without "data" still adds an empty object, so the result has one element for
    // each save.
    for (const auto& request : Logged("save_data"))
        if (request.value("event", std::string()) == event) out.push_back(request.value("data", foundation::fields::Json::object()));
    return out;
}

} // namespace game::test
