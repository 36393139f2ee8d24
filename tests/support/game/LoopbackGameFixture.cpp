// The loopback game fixture's bodies, compiled once for the test executables that use it
// (they link the loopback game server).
#include "support/game/LoopbackGameFixture.h"

namespace game::test {

// Plays the real game against a server on the loopback interface. StartServer must succeed before
// the game is made, since it puts the server's address into Services; after that FramesUntil steps
// the game, and Steps and Count read what the server received.
LoopbackGameFixture::LoopbackGameFixture() {
    Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
        auto provider = std::make_unique<MobileServiceProvider>();
        Real = provider.get();
        ++realProvidersMade;
        return provider;
    };
    Services.UserData = []() -> std::shared_ptr<IUserData> { return std::make_shared<UserData>(); };
    // A static value shared by the whole process, so it is set here and again in the destructor,
    // whatever a test made of it.
    MobileServiceProvider::MaxLogsPerReq = 10;
}

LoopbackGameFixture::~LoopbackGameFixture() {
    // The game quits while its server still runs; the engine itself goes later, with the base
    // class.
    if (Game* game = Game::Instance()) game->OnApplicationQuit();
    server.Stop();
    MobileServiceProvider::MaxLogsPerReq = 10;
}

bool LoopbackGameFixture::StartServer() {
    if (!server.Start()) return false;
    Services.Server = server.BaseUrl();
    return true;
}

bool LoopbackGameFixture::FramesUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition comes before the deadline, so one that already holds returns true without a
    // frame, even with zero seconds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
    }
    return true;
}

std::vector<std::string> LoopbackGameFixture::Steps() const {
    std::vector<std::string> steps;
    for (const ReceivedRequest& r : server.Received())
        steps.push_back(r.endpoint == "api.php" ? r.action : r.endpoint);
    return steps;
}

std::size_t LoopbackGameFixture::Count(const std::string& step) const {
    std::size_t n = 0;
    for (const std::string& s : Steps()) n += s == step;
    return n;
}

} // namespace game::test
