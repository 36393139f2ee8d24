// The game fixture's bodies, compiled once for every test executable that uses it.
#include "support/game/GameFixture.h"

#include "support/game/GameFakes.h"

namespace game::test {

// MakeDef runs during member initialisation: it reads DataDir and sets Screen and Input, so these
// must be declared before Engine.
GameFixture::GameFixture() : Engine(MakeDef(*this)) {
    GameServices services;
    // The factories read the fixture's fields when they run, so onRequest, tester and music can
    // still be set after construction, up to the moment the service is made.
    services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
        auto provider = std::make_unique<ServiceProviderRecorder>();
        // Sharing one list puts the entries of the separate fakes into a single order.
        provider->calls = Calls;
        Calls->push_back("provider made");
        if (onRequest) provider->onRequest = onRequest;
        // Ownership goes to the caller. If the game makes another provider, this pointer moves to
        // the new one, and providersMade tells how many there were.
        Provider = provider.get();
        ++providersMade;
        return provider;
    };
    services.UserData = [this]() -> std::shared_ptr<IUserData> {
        auto user = std::make_shared<UserDataFake>(Calls);
        user->tester = tester;
        user->music = music;
        User = user.get();
        return user;
    };
    services.MapLoader = [this](GameServices::CurrentMapProperty& map) -> std::unique_ptr<IMapLoader> {
        auto loader = std::make_unique<MapLoaderFake>(map);
        Maps = loader.get();
        return loader;
    };
    services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
        auto windows = std::make_unique<WindowsControllerFake>(holder);
        windows->calls = Calls;
        Windows = windows.get();
        return windows;
    };
    services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
        auto mobile = std::make_unique<PlatformMobileFake>();
        mobile->calls = Calls;
        Mobile = mobile.get();
        return mobile;
    };
    services.OnQuit = [this] { ++quits; };
    // No pointer is kept for the HUD or the social network; a test sees them through their entries
    // in Calls.
    services.Hud = [this](game::Locker* locker) -> std::unique_ptr<IHudController> {
        return std::make_unique<HudFake>(locker, Calls);
    };
    services.Social = [this]() -> std::unique_ptr<ISocialNetwork> { return std::make_unique<SocialFake>(Calls); };
    services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
        auto ads = std::make_unique<AdvertisingFake>(Calls);
        Ads = ads.get();
        return ads;
    };
    // Stored but not installed until Make, so single factories can be replaced before then.
    Services = std::move(services);
}

GameFixture::~GameFixture() {
    // The installed factories capture this fixture, so the static copy is cleared before the
    // fixture is gone.
    Game::SetServices({});
    // The key is static too and would carry over into the next test.
    Game::SessionKey.reset();
}

Game& GameFixture::Make() {
    // Services and component types are registered before the Game component exists, so they are in
    // place when it first asks for them. The instance must be set after one step, as it is
    // dereferenced below.
    Game::SetServices(Services);
    Game::RegisterComponents();
    Engine.CreateObject("Game").AddComponent<Game>();
    Engine.Step(Dt);
    return *Game::Instance();
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Engine.Step(Dt);
}

// Searches both the captured sink lines and the game's own logger, which may not exist yet.
bool GameFixture::Logged(std::string_view part) const {
    if (Log.Contains(part)) return true;
    if (game::GameLogger* logger = Game::GameLogger())
        for (const GameLogMessage& m : logger->Messages())
            if (m.Message.find(part) != std::string::npos) return true;
    return false;
}

int GameFixture::LoggedErrors() const {
    // Adds the two sources together: one error in the sink plus an error and an exception in the
    // game's logger give 3.
    int n = Log.Errors();
    if (game::GameLogger* logger = Game::GameLogger())
        for (const GameLogMessage& m : logger->Messages())
            n += m.Type == EngineLogType::Error || m.Type == EngineLogType::Exception;
    return n;
}

engine::EngineDef GameFixture::MakeDef(GameFixture& self) {
    engine::EngineDef def;
    def.dataDir = self.DataDir.Path();
    auto screen = std::make_unique<::test::ScreenFake>();
    // Sized before the engine receives it, so the engine starts at 800 x 600 and resizes already
    // stands at 1.
    screen->Set(800, 600);
    // The raw pointer is taken before the move, which leaves the unique pointer empty.
    self.Screen = screen.get();
    def.services.screen = std::move(screen);
    auto input = std::make_unique<::test::InputFake>();
    self.Input = input.get();
    def.services.input = std::move(input);
    return def;
}

} // namespace game::test
