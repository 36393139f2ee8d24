#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/hud/IHudController.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IUserData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/ui/IWindowsController.h"
#include "game/world/IMapLoader.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/logs/LogOperation.h"
#include "support/engine/InputFake.h"
#include "support/engine/ScreenFake.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

namespace game::test {

/// A provider that answers like the headless one and records what the game sent: the
/// load-progress actions, every server-log event and every operation type in order. A
/// test may answer an operation itself through `onRequest`.
class ServiceProviderRecorder : public MobileServiceProviderHeadless {
public:
    using Answer = foundation::Promise<ResponsePtr>;

    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override {
        if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
            auto* request = dynamic_cast<const LogRequest*>(log->RequestObject());
            if (request) {
                events.push_back(request->action);
                if (request->action == "ldpr" && request->data) progress.push_back((*request->data)["action"].get<std::string>());
            }
        }
        MobileServiceProviderHeadless::MultiRequest(std::move(operation));
    }
    Answer RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override {
        requests.push_back(operation->ToString());
        calls->push_back("request " + operation->ToString());
        if (onRequest) {
            if (std::optional<Answer> answer = onRequest(*operation)) return *answer;
        }
        return MobileServiceProviderHeadless::RequestAny(std::move(operation), needLock);
    }
    void FlushLocalSave() override { calls->push_back("flush"); }
    void LocalLateUpdate() override { ++lateUpdates; }
    QueryManager* GetQueryManager() override { return queryManager; }

    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> progress;  // the "ldpr" actions
    std::vector<std::string> events;    // every server-log event
    std::vector<std::string> requests;
    int lateUpdates = 0;
    std::function<std::optional<Answer>(AbstractOperation&)> onRequest;
    QueryManager* queryManager = nullptr;  // not owned; none by default
};

class UserDataFake : public UserDataHeadless {
public:
    explicit UserDataFake(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}
    std::string Uid() const override { return "u1"; }
    bool IsTester() const override { return tester; }
    void Init() override {
        UserDataHeadless::Init();
        _log->push_back("user init");
    }
    void OnLoad() override { _log->push_back("user onload"); }
    bool HasSettings() const override { return music.has_value(); }
    bool IsMusic() const override { return music.value_or(false); }
    bool IsSound() const override { return music.value_or(false); }
    void Free(bool force) override {
        UserDataHeadless::Free(force);
        _log->push_back("user free");
    }
    bool tester = false;
    /// The music and sound switches; no settings while empty.
    std::optional<bool> music;

private:
    std::shared_ptr<std::vector<std::string>> _log;
};

class MapLoaderFake : public MapLoaderHeadless {
public:
    using MapLoaderHeadless::MapLoaderHeadless;
    foundation::Promise<void> Load(const IUserMap* map, Progress onProgress) override {
        ++loads;
        if (fail) return foundation::Promise<void>::Rejected(std::runtime_error("map failed"));
        return MapLoaderHeadless::Load(map, std::move(onProgress));
    }
    bool fail = false;
    int loads = 0;
};

class WindowsControllerFake : public WindowsControllerHeadless {
public:
    using WindowsControllerHeadless::WindowsControllerHeadless;
    std::optional<foundation::Promise<void>> OpenInfoWindow(const InfoWindowDef& def) override {
        infos.push_back(def);
        return infoClosed;
    }
    void OpenForcedUpdateWindow() override { ++forcedUpdates; }
    void OpenTestWindow() override { ++testWindows; }
    foundation::Promise<bool> CloseAllScreensPromise(const std::string& tag, bool force) override {
        if (calls) calls->push_back("close all " + tag);
        return WindowsControllerHeadless::CloseAllScreensPromise(tag, force);
    }
    foundation::Promise<void> GDPRCheck() override {
        if (onGdpr) onGdpr();
        return foundation::Promise<void>::Resolved();
    }
    std::optional<foundation::Promise<void>> OpenNoAdsWindow(UserOfferNoAds&) override {
        ++noAdsWindows;
        return noAdsClosed;
    }
    std::optional<foundation::Promise<void>> OpenChooseOfferWindow(UserOfferChoose&) override {
        ++chooseWindows;
        return std::nullopt;
    }
    bool CloseOpenWindow(const std::string& className) override {
        closedWindows.push_back(className);
        return true;
    }
    std::optional<foundation::Promise<void>> OpenKillOfferWindow(UserBankPackItem& pack) override {
        killOffers.push_back(&pack);
        return std::nullopt;
    }
    std::vector<const UserBankPackItem*> killOffers;
    int noAdsWindows = 0;
    int chooseWindows = 0;
    foundation::Promise<void> noAdsClosed;  // pending until the test closes it
    std::vector<std::string> closedWindows;
    std::vector<InfoWindowDef> infos;
    foundation::Promise<void> infoClosed;  // pending until the test closes it
    int forcedUpdates = 0;
    int testWindows = 0;
    std::function<void()> onGdpr;
    std::shared_ptr<std::vector<std::string>> calls;
};

/// Records the teardown calls of the HUD, the social network and the advertising.
class HudFake : public HudControllerHeadless {
public:
    HudFake(game::Locker* locker, std::shared_ptr<std::vector<std::string>> calls)
        : HudControllerHeadless(locker), _calls(std::move(calls)) {}
    void Free() override {
        HudControllerHeadless::Free();
        _calls->push_back("hud free");
    }
    void DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) override {
        ++flights;
        HudControllerHeadless::DropItemsFromScreenCenter(items, needUp, moneyPiles);
    }
    int flights = 0;

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

class SocialFake : public SocialNetworkHeadless {
public:
    explicit SocialFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}
    void Free() override { _calls->push_back("social free"); }

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

class AdvertisingFake : public AdvertisingControllerHeadless {
public:
    explicit AdvertisingFake(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}
    void DestroyPartners() override { _calls->push_back("ads destroy"); }
    AdPointState GetAdPointState(UserAdType point) const override {
        auto it = adPoints.find(point);
        return it == adPoints.end() ? AdPointState{} : it->second;
    }
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone,
                     std::function<void()> onFail) override {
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
    std::map<UserAdType, AdPointState> adPoints;
    std::vector<UserAdType> shownAdPoints;
    bool failAds = false;
    /// When set, takes the completion instead of finishing the advert at once.
    std::function<void(std::function<void(const AdOptions&)>)> hold;

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

class PlatformMobileFake : public PlatformMobileHeadless {
public:
    void AnalyticsInit() override {
        if (onAnalytics) onAnalytics();
    }
    void ClearNotifications() override {
        if (calls) calls->push_back("notifications cleared");
    }
    std::function<void()> onAnalytics;
    std::shared_ptr<std::vector<std::string>> calls;
};

/// An engine with a fake screen, a central object made with recording doubles, and the
/// log captured. The doubles of the current load are reachable through the pointers.
class GameFixture {
public:
    GameFixture() : Engine(MakeDef(*this)) {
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
    ~GameFixture() {
        Game::SetServices({});
        Game::SessionKey.reset();
    }

    /// Makes the central object; it starts at the next frame.
    Game& Make() {
        Game::SetServices(Services);
        Game::RegisterComponents();
        Engine.CreateObject("Game").AddComponent<Game>();
        Engine.Step(Dt);
        return *Game::Instance();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine.Step(Dt);
    }
    /// The game logger takes the log channel while it runs: look in its records too.
    bool Logged(std::string_view part) const {
        if (Log.Contains(part)) return true;
        if (game::GameLogger* logger = Game::GameLogger())
            for (const GameLogMessage& m : logger->Messages())
                if (m.Message.find(part) != std::string::npos) return true;
        return false;
    }
    int LoggedErrors() const {
        int n = Log.Errors();
        if (game::GameLogger* logger = Game::GameLogger())
            for (const GameLogMessage& m : logger->Messages())
                n += m.Type == EngineLogType::Error || m.Type == EngineLogType::Exception;
        return n;
    }

    static constexpr double Dt = 1.0 / 60;
    LogCapture Log;  // before the engine: it outlives the central object
    // Each fixture's device files apart: the saved logs are named by the second, so two
    // tests of one process could otherwise write over each other's files.
    ::test::TempDir DataDir;
    std::shared_ptr<std::vector<std::string>> Calls = std::make_shared<std::vector<std::string>>();
    GameServices Services;
    std::function<std::optional<ServiceProviderRecorder::Answer>(AbstractOperation&)> onRequest;
    bool tester = false;
    std::optional<bool> music;
    int providersMade = 0;
    int quits = 0;
    ServiceProviderRecorder* Provider = nullptr;
    UserDataFake* User = nullptr;
    MapLoaderFake* Maps = nullptr;
    WindowsControllerFake* Windows = nullptr;
    AdvertisingFake* Ads = nullptr;
    PlatformMobileFake* Mobile = nullptr;
    ::test::ScreenFake* Screen = nullptr;
    ::test::InputFake* Input = nullptr;  // owned by the engine
    engine::Engine Engine;

private:
    static engine::EngineDef MakeDef(GameFixture& self) {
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
};

} // namespace game::test
