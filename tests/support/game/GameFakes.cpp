// The fakes' and the game fixture's bodies, compiled once for every test executable.
#include "support/game/GameFakes.h"

namespace game::test {

void ServiceProviderRecorder::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        auto* request = dynamic_cast<const LogRequest*>(log->RequestObject());
        if (request) {
            events.push_back(request->action);
            if (request->action == "ldpr" && request->data) progress.push_back((*request->data)["action"].get<std::string>());
        }
    }
    MobileServiceProviderHeadless::MultiRequest(std::move(operation));
}

ServiceProviderRecorder::Answer ServiceProviderRecorder::RequestAny(std::shared_ptr<AbstractOperation> operation,
                                                                    bool needLock) {
    requests.push_back(operation->ToString());
    calls->push_back("request " + operation->ToString());
    if (onRequest) {
        if (std::optional<Answer> answer = onRequest(*operation)) return *answer;
    }
    return MobileServiceProviderHeadless::RequestAny(std::move(operation), needLock);
}

UserDataFake::UserDataFake(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}

void UserDataFake::Init() {
    UserDataHeadless::Init();
    _log->push_back("user init");
}

void UserDataFake::OnLoad() { _log->push_back("user onload"); }

void UserDataFake::Free(bool force) {
    UserDataHeadless::Free(force);
    _log->push_back("user free");
}

foundation::Promise<void> MapLoaderFake::Load(const IUserMap* map, Progress onProgress) {
    ++loads;
    if (fail) return foundation::Promise<void>::Rejected(std::runtime_error("map failed"));
    return MapLoaderHeadless::Load(map, std::move(onProgress));
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenInfoWindow(const InfoWindowDef& def) {
    infos.push_back(def);
    return infoClosed;
}

void WindowsControllerFake::OpenForcedUpdateWindow() { ++forcedUpdates; }

void WindowsControllerFake::OpenTestWindow() { ++testWindows; }

foundation::Promise<bool> WindowsControllerFake::CloseAllScreensPromise(const std::string& tag, bool force) {
    if (calls) calls->push_back("close all " + tag);
    return WindowsControllerHeadless::CloseAllScreensPromise(tag, force);
}

foundation::Promise<void> WindowsControllerFake::GDPRCheck() {
    if (onGdpr) onGdpr();
    return foundation::Promise<void>::Resolved();
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenNoAdsWindow(UserOfferNoAds&) {
    ++noAdsWindows;
    return noAdsClosed;
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenChooseOfferWindow(UserOfferChoose&) {
    ++chooseWindows;
    return std::nullopt;
}

bool WindowsControllerFake::CloseOpenWindow(const std::string& className) {
    closedWindows.push_back(className);
    return true;
}

std::optional<foundation::Promise<void>> WindowsControllerFake::OpenKillOfferWindow(UserBankPackItem& pack) {
    killOffers.push_back(&pack);
    return std::nullopt;
}

HudFake::HudFake(game::Locker* locker, std::shared_ptr<std::vector<std::string>> calls)
    : HudControllerHeadless(locker), _calls(std::move(calls)) {}

void HudFake::Free() {
    HudControllerHeadless::Free();
    _calls->push_back("hud free");
}

void HudFake::DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) {
    ++flights;
    HudControllerHeadless::DropItemsFromScreenCenter(items, needUp, moneyPiles);
}

SocialFake::SocialFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}

void SocialFake::Free() { _calls->push_back("social free"); }

AdvertisingFake::AdvertisingFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}

void AdvertisingFake::DestroyPartners() { _calls->push_back("ads destroy"); }

AdPointState AdvertisingFake::GetAdPointState(UserAdType point) const {
    auto it = adPoints.find(point);
    return it == adPoints.end() ? AdPointState{} : it->second;
}

void AdvertisingFake::ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                                  std::function<void()> onFail) {
    shownAdPoints.push_back(point);
    if (hold) {
        hold(std::move(onDone));
    } else if (failAds) {
        if (onFail) onFail();
    } else if (onDone) {
        AdOptions options;
        options.Adp_id = point;
        onDone(options);
    }
}

void PlatformMobileFake::AnalyticsInit() {
    if (onAnalytics) onAnalytics();
}

void PlatformMobileFake::ClearNotifications() {
    if (calls) calls->push_back("notifications cleared");
}

GameFixture::GameFixture() : Engine(MakeDef(*this)) {
    GameServices services;
    services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
        auto provider = std::make_unique<ServiceProviderRecorder>();
        provider->calls = Calls;
        Calls->push_back("provider made");
        if (onRequest) provider->onRequest = onRequest;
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
    services.Hud = [this](game::Locker* locker) -> std::unique_ptr<IHudController> {
        return std::make_unique<HudFake>(locker, Calls);
    };
    services.Social = [this]() -> std::unique_ptr<ISocialNetwork> { return std::make_unique<SocialFake>(Calls); };
    services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
        auto ads = std::make_unique<AdvertisingFake>(Calls);
        Ads = ads.get();
        return ads;
    };
    Services = std::move(services);
}

GameFixture::~GameFixture() {
    Game::SetServices({});
    Game::SessionKey.reset();
}

Game& GameFixture::Make() {
    Game::SetServices(Services);
    Game::RegisterComponents();
    Engine.CreateObject("Game").AddComponent<Game>();
    Engine.Step(Dt);
    return *Game::Instance();
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Engine.Step(Dt);
}

bool GameFixture::Logged(std::string_view part) const {
    if (Log.Contains(part)) return true;
    if (game::GameLogger* logger = Game::GameLogger())
        for (const GameLogMessage& m : logger->Messages())
            if (m.Message.find(part) != std::string::npos) return true;
    return false;
}

int GameFixture::LoggedErrors() const {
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
    screen->Set(800, 600);
    self.Screen = screen.get();
    def.services.screen = std::move(screen);
    auto input = std::make_unique<::test::InputFake>();
    self.Input = input.get();
    def.services.input = std::move(input);
    return def;
}

} // namespace game::test
