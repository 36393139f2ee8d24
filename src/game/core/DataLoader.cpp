/*
 * Builds the game's core objects and then loads the game as one chain of promise steps, each
 * starting after the one before has finished. CreateBase makes the network, static data, user data
 * and service provider that the later steps use, so it is the first step of both loaders. The
 * mobile and social loaders each supply their own provider and step list, and share RunSteps and
 * the step helpers. A step that fails, or a cancelled load, skips all the steps behind it and
 * rejects the promise that Load returned.
 */
#include "game/core/DataLoader.h"
#include "game/services/MobileServiceProvider.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>

#include "engine/Engine.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/GameConsts.h"
#include "game/core/GameEnvironment.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/ServerData.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/net/GameNetwork.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/IUserData.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/social/SocialPurchase.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

// An exception_ptr does not reveal its type, so the error is thrown again and caught by type. A
// null pointer is no cancellation. The loaders use this to leave cancelled loads out of the error
// log.
bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const LoadCancelledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Taken from the steady clock, so changes to the system time do not move it. The starting point is
// arbitrary: only differences between two readings mean something.
double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

DataLoader::DataLoader(Game& game, bool isReload, bool needChangeSsk, foundation::fields::Json iframeVars)
    : _game(game), _isReload(isReload), _needChangeSsk(needChangeSsk), _iframeVars(std::move(iframeVars)) {}

// The plain loader only creates the core objects; the derived loaders replace this with their full
// step lists.
foundation::Promise<void> DataLoader::Load(PreloaderScreen* preloader) {
    SetPreloader(preloader);
    return CreateBase();
}

void DataLoader::SetPreloader(PreloaderScreen* preloader) { _preloader = engine::Handle<PreloaderScreen>(preloader); }

// The value is kept even when the preloader is missing or already destroyed.
void DataLoader::SetProgress(int value) {
    _progress = value;
    if (PreloaderScreen* preloader = _preloader.Get()) preloader->SetProgress(value);
}

// Links the steps into one chain and returns its end; an empty list gives a resolved promise. Each
// link holds a shared pointer to the loader, which keeps it alive while steps are pending. The
// loader must therefore be owned by a shared_ptr before this is called.
foundation::Promise<void> DataLoader::RunSteps(std::vector<Step> steps) {
    std::shared_ptr<DataLoader> self = shared_from_this();
    foundation::Promise<void> chain = foundation::Promise<void>::Resolved();
    for (Step& step : steps) {
        chain = chain.Then([self, step = std::move(step)]() -> foundation::Promise<void> {
            // The flag is read only between steps: a step already running is left to finish, and
            // the next one throws. A cancel during step 17 of the mobile list, for example, takes
            // effect at step 18.
            if (self->_cancelled) throw LoadCancelledException();
            return step();
        });
    }
    return chain;
}

// The entry is sent when the chain reaches the step, not when the list is built, so the last one
// sent tells how far a load came.
DataLoader::Step DataLoader::LogStep(std::string action) {
    return [action = std::move(action)] {
        ServerLogs::LoadGameProgress(action);
        return foundation::Promise<void>::Resolved();
    };
}

DataLoader::Step DataLoader::Frame(int count) {
    return [count] { return Utils::NextFrame(count); };
}

DataLoader::Step DataLoader::SetProgressStep(int value) {
    DataLoader* self = this;  // steps are held by the chain, which holds the loader
    return [self, value] {
        self->SetProgress(value);
        return foundation::Promise<void>::Resolved();
    };
}

IPlatformMobile* DataLoader::PlatformMobile() { return _game._platformMobile.get(); }

// Turns the SSK error flag into a rejected promise, so that it can stand in a step list and end
// the load there.
foundation::Promise<void> DataLoader::CheckSSK() {
    if (!Game::IsSskError()) return foundation::Promise<void>::Resolved();
    return foundation::Promise<void>::Rejected(std::runtime_error(SSK_ERROR));
}

// Expects the social network and the environment to be in place already, as both are used without
// a test. On a reload the network is kept, while the constants, static data, user data, server
// data and localization are replaced by new objects.
foundation::Promise<void> DataLoader::CreateBase() {
    Game& game = _game;
    if (!game._gameNetwork) {
        game._gameNetwork = std::make_unique<GameNetwork>();
        // Both flags are functions, so the network sees the state at the moment it asks and not
        // the one at creation.
        game._gameNetwork->SetGameFlags([] { return Game::Instance() && Game::IsSskError(); }, [] { return Game::IsActive(); });
    }
    GameLogger::debug("GameNetwork");
    game._gameConsts = std::make_unique<GameConsts>();
    GameLogger::debug("GameConsts");
    // Started before the other objects are built but not awaited here; its promise is joined in at
    // the end of the method.
    foundation::Promise<void> social = InitSocialNetwork();
    GameLogger::debug("Social");

    StaticDataServices services;
    services.Files = game._staticFiles.get();
    services.Prefs = game._staticPrefs.get();
    // The generator is shared, so copies of the function draw from one sequence instead of each
    // repeating it. The same seed gives the same sequence again on every call of CreateBase.
    auto random = std::make_shared<std::mt19937_64>(game._services.Seed);
    services.Random01 = [random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); };
    // Locale and languages are read on each call, so a later change is seen without building the
    // static data again.
    services.Locale = [] { return GameLocalization::Locale; };
    services.AvailableLangs = [] { return GameLocalization::AvailableLangs; };
    services.RealTime = [] { return RealSeconds(); };
    services.NextFrame = [] { return Utils::NextFrame(1); };
    services.SocialNetwork = [&game] { return game._socialNetwork ? game._socialNetwork->Network() : std::string(); };
    // The two callbacks below can run long after this method, so they hold a handle that turns
    // null when the game is destroyed.
    engine::Handle<Game> handle(&game);
    services.OnLocalization = [handle](const std::unordered_map<std::string, std::string>& texts) {
        // On a first load the localization is created only further down, hence the test at call
        // time.
        if (Game* g = handle.Get(); g && g->_localization) g->_localization->Load(texts);
    };
    services.OnGroupLoaded = [handle](int loadedGroup) {
        if (Game* g = handle.Get()) {
            if (PreloaderScreen* preloader = g->_preloader.Get()) preloader->SetGroup(loadedGroup);
        }
    };
    game._staticData = std::make_unique<StaticData>(std::move(services));
    // On a reload the assignment above has destroyed the previous static data, so the pointer
    // handed over by the earlier load must be replaced before items are looked up again.
    ItemsContext::SetStatic(game._staticData.get());
    GameLogger::debug("StaticData");

    // Without a factory in the services, a headless user takes the place of the real one.
    game.UserData.SetValue(game._services.UserData ? game._services.UserData() : std::make_shared<UserDataHeadless>());
    GameLogger::debug("UserData");
    game._serverData = std::make_unique<ServerData>(*game._environment);
    GameLogger::debug("ServerData");
    game._localization = std::make_unique<GameLocalization>();
    GameLogger::debug("GameLocalization");
    // A virtual call, so each loader creates its own kind of provider. The argument is inverted: a
    // load that needs to change the SSK does not ask for a relogin.
    CreateServiceProvider(!_needChangeSsk);
    // The objects exist by now; what is still awaited is the social network's callback.
    return foundation::Promise<void>::All(std::vector<foundation::Promise<void>>{social, foundation::Promise<void>::Resolved()});
}

// The callback and the caller hold copies of one promise. The load stays at its first step until
// the network calls back, as no time limit is set here.
foundation::Promise<void> DataLoader::InitSocialNetwork() {
    foundation::Promise<void> initialised;
    _game._socialNetwork->Init(GameLocalization::Locale, _iframeVars, [initialised]() mutable { initialised.TryResolve(); });
    return initialised;
}

// Sends the versions of the static data at hand and applies the answer to the user. It therefore
// has to run after the static data step.
foundation::Promise<void> DataLoader::GetUserInfo() {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    std::map<std::string, std::int64_t> versions;
    for (const auto& [name, version] : Game::Static().Versions().Entries()) versions[name] = version;
    auto operation = std::make_shared<UserInfoOperation>(std::move(versions), Game::Static().ModelVersionData());
    // A promise of its own, settled by the two handlers below: the response stays inside this
    // method and the caller learns only of success or failure.
    foundation::Promise<void> result;
    provider->RequestPromise(operation, true)
        .Then([result](const std::shared_ptr<UserInfoResponse>& response) mutable {
            // The user is initialised before the server's data is applied. An answer without a
            // response object still counts as success and leaves the user just initialised.
            if (IUserData* user = Game::User()) user->Init();
            if (response) Game::ServerDataUpdater().Update(*response);
            result.TryResolve();
        })
        // A failed request ends the load like any failed step rather than leaving it hanging.
        .Catch([result](const std::exception_ptr& error) mutable { result.TryReject(error); });
    return result;
}

foundation::Promise<void> DataLoader::InitTexts() {
    // The text-animation effects need no database here: two frames, as the engine's would take.
    return Utils::NextFrame(1).Then([] { return Utils::NextFrame(1); });
}

foundation::Promise<void> DataLoader::GetStaticData(std::function<void(float)> progress) {
    return Game::Static().GetStaticData(std::move(progress));
}

// A missing platform is logged and does not end the load.
foundation::Promise<void> DataLoader::InitMobilePlatform() {
    IPlatformMobile* mobile = _game._platformMobile.get();
    if (!mobile) {
        GameLogger::warning("[DataLoader] no mobile platform to initialise");
        return foundation::Promise<void>::Resolved();
    }
    mobile->Init();
    GameLogger::debug("[DataLoaderMobile] Purchases");
    if (IStorePurchases* purchases = mobile->Purchases()) {
        // The store is started but not awaited: its failure is only logged, and the load goes on
        // while it is still initialising.
        purchases->StartInitialize().Catch([](const std::exception_ptr& error) {
            GameLogger::warning("[DataLoaderMobile] store initialisation failed: " + foundation::DescribeException(error));
        });
    }
    return foundation::Promise<void>::Resolved();
}

foundation::Promise<void> DataLoader::InitAnalytics() {
    // The mobile loader creates the platform together with the service provider, so this step must
    // come after CreateBase.
    if (IPlatformMobile* mobile = _game._platformMobile.get()) mobile->AnalyticsInit();
    GameLogger::debug("[DataLoaderMobile] AnalyticsInit");
    return foundation::Promise<void>::Resolved();
}

// --- mobile ------------------------------------------------------------------------------------

void DataLoaderMobile::CreateServiceProvider(bool relogin) {
    Game& game = _game;
    // Created once and kept through reloads, unlike the service provider, which is replaced on
    // each load.
    if (!game._platformMobile) {
        game._platformMobile = game._services.Mobile ? game._services.Mobile() : std::make_unique<PlatformMobileHeadless>();
    }
    // The next provider reads the profile files: the one it replaces writes them first,
    // and its timers must not send the same log entries beside the new one.
    if (game._serviceProvider) game._serviceProvider->Retire();
    // The retired provider is moved aside instead of being destroyed, and lives until the next
    // replacement overwrites it.
    game._previousServiceProvider = std::move(game._serviceProvider);
    game._serviceProvider = game._services.ServiceProvider ? game._services.ServiceProvider()
                                                           : std::make_unique<MobileServiceProvider>();
    // A server given in the services goes before the default one. It has to be set before Init,
    // which starts the provider.
    game._serviceProvider->SetServer(game._services.Server.empty() ? GameConsts::DefaultServer() : game._services.Server);
    game._serviceProvider->Init(relogin);
}

foundation::Promise<void> DataLoaderMobile::Load(PreloaderScreen* preloader) {
    SetPreloader(preloader);
    std::shared_ptr<DataLoader> self = shared_from_this();
    // The steps can use a plain pointer because RunSteps stores a shared one beside each of them.
    DataLoader* loader = this;
    // The flag may be raised while any step is running, so the test is repeated through the list,
    // mostly right after longer steps.
    auto check = [] { return CheckSSK(); };
    // The bar goes to 10 while waiting for the provider, to 20 after the texts, to 40 with the
    // static data and to 60 after the user info. The steps after that do not move it.
    std::vector<Step> steps = {
        [loader] { return loader->CreateBase(); },                                   // 1
        LogStep("wait load start"),                                                  // 2
        LogStep("init analytics start"),                                             // 3
        [loader] { return loader->InitAnalytics(); },                                // 4
        check,                                                                       // 5
        LogStep("init analytics end"),                                               // 6
        [] {                                                                         // 7
            // Comes before step 17, which fetches the static data. The provider is looked up
            // inside the step because the one to use is created only in step 1.
            if (IMobileServiceProvider* provider = Game::MobileServiceProvider()) provider->TryClearOldStaticData();
            return foundation::Promise<void>::Resolved();
        },
        [loader] {                                                                   // 8
            IMobileServiceProvider* provider = Game::MobileServiceProvider();
            if (!provider) return foundation::Promise<void>::Resolved();
            // Maps the provider's progress to the first ten points: 0.37 gives 3, since the
            // fraction is cut off, and 1.2 is held at 10.
            return provider->WaitForLoadOrContinue(
                [loader](float p) { loader->SetProgress(std::clamp(static_cast<int>(10 * p), 0, 10)); });
        },
        SetProgressStep(10),                                                         // 9
        LogStep("init texts start"),                                                 // 10
        [loader] { return loader->InitTexts(); },                                    // 11
        check,                                                                       // 12
        SetProgressStep(20),                                                         // 13
        Frame(),                                                                     // 14
        LogStep("static start"),                                                     // 15
        [] {                                                                         // 16
            // The group has to be settled before the next step requests the static data.
            Game::Static().UpdateGroupByStaticRules(BuildSettings::IsEditor());
            return foundation::Promise<void>::Resolved();
        },
        [loader] {                                                                   // 17
            // Fills the range from 20 to 40: 0.5 gives 30 and 1 gives 40, the value step 20 then
            // sets.
            return loader->GetStaticData([loader](float x) { loader->SetProgress(static_cast<int>(20 + 20 * x)); });
        },
        Frame(),                                                                     // 18
        check,                                                                       // 19
        SetProgressStep(40),                                                         // 20
        LogStep("user info start"),                                                  // 21
        [loader] { return loader->GetUserInfo(); },                                  // 22
        check,                                                                       // 23
        Frame(),                                                                     // 24
        LogStep("check stats start"),                                                // 25
        Frame(),                                                                     // 26
        check,                                                                       // 27
        LogStep("user frnds start"),                                                 // 28
        Frame(),                                                                     // 29
        SetProgressStep(60),                                                         // 30
        check,                                                                       // 31
        LogStep("init mobile start"),                                                // 32
        [loader] { return loader->InitMobilePlatform(); },                           // 33
        check,                                                                       // 34
        Frame(),                                                                     // 35
        [loader] {                                                                   // 36
            if (IPlatformMobile* mobile = loader->PlatformMobile()) {
                // Asked only when not yet granted. The answer is not awaited, so the player's
                // choice does not hold up the load.
                if (!mobile->HasPermission(NOTIFICATIONS_PERMISSION)) mobile->RequestPermission(NOTIFICATIONS_PERMISSION);
            }
            return foundation::Promise<void>::Resolved();
        },
        [] { return Game::Windows().GDPRCheck(); },                                  // 37
        [loader] { return loader->Owner().CheckConsent(); },                           // 38
        check,                                                                       // 39
        LogStep("init mobile end"),                                                  // 40
    };
    // The caller gets a separate promise, settled by the chain's last two handlers. The error
    // handler also holds the loader, so it lives until the chain has ended.
    foundation::Promise<void> result;
    RunSteps(std::move(steps))
        .Then([result]() mutable { result.TryResolve(); })  // 41
        .Catch([self, result](const std::exception_ptr& error) mutable {
            // A cancelled load is left out of the log but still rejects the result, so the caller
            // sees that loading did not finish.
            if (!IsCancellation(error)) GameLogger::error("[DataLoaderMobile] " + foundation::DescribeException(error));
            result.TryReject(error);
        });
    return result;
}

// --- social ------------------------------------------------------------------------------------

void DataLoaderSocial::CreateServiceProvider(bool relogin) {
    // Replaces the provider as the mobile loader does but creates no mobile platform. If the game
    // has none, InitMobilePlatform logs a warning and the load goes on.
    Game& game = _game;
    // The next provider reads the profile files: the one it replaces writes them first,
    // and its timers must not send the same log entries beside the new one.
    if (game._serviceProvider) game._serviceProvider->Retire();
    // Moved aside for the same reason as in the mobile loader: the old provider stays alive until
    // the next replacement.
    game._previousServiceProvider = std::move(game._serviceProvider);
    game._serviceProvider = game._services.ServiceProvider ? game._services.ServiceProvider()
                                                           : std::make_unique<SocialServiceProvider>();
    game._serviceProvider->SetServer(game._services.Server.empty() ? GameConsts::DefaultServer() : game._services.Server);
    game._serviceProvider->Init(relogin);
}

// Runs three requests in a row: it loads the user, saves the user info made from that answer, and
// then makes the common user info request. A failure in one of them skips the rest and ends the
// load.
foundation::Promise<void> DataLoaderSocial::GetUserInfo() {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    // The last link calls the base version by its qualified name. A plain virtual call would come
    // back to this override and start the three requests over without end.
    DataLoader* loader = this;
    std::shared_ptr<DataLoader> self = shared_from_this();
    return provider->RequestPromise(std::make_shared<LoadUserOperation>(), true)
        .Then([](const std::shared_ptr<BaseApiResponse>& answer) {
            // Looked up again because the provider may have been replaced while the first request
            // was under way. The throw becomes a rejection of the chain.
            IServiceProvider* current = Game::ServiceProvider();
            if (!current) throw std::runtime_error("Can't send");
            return current->RequestPromise(std::make_shared<SaveUserInfoOperation>(answer), true);
        })
        .Then([self, loader](const std::shared_ptr<BaseApiResponse>&) { return loader->DataLoader::GetUserInfo(); });
}

foundation::Promise<void> DataLoaderSocial::Load(PreloaderScreen* preloader) {
    SetPreloader(preloader);
    // The bank's purchases go to the page; their transactions are checked once loaded.
    SocialPurchase::ForSocialBuild(_game);
    std::shared_ptr<DataLoader> self = shared_from_this();
    DataLoader* loader = this;
    // The same value CreateBase passes to the provider's Init; the step below must use it too, so
    // that both agree on the kind of login.
    const bool relogin = !_needChangeSsk;
    // Unlike the mobile list, this one has no analytics, permission or consent steps, and the bar
    // jumps from 40 to 100 once the user info is in.
    std::vector<Step> steps = {
        [loader] { return loader->CreateBase(); },
        LogStep("get load start"),
        [relogin] {
            // Read when the step runs: while the list is being built, the new provider does not
            // exist yet. Without a provider of the mobile kind the step is passed over.
            IMobileServiceProvider* provider = Game::MobileServiceProvider();
            return provider ? provider->GetLoadPromise(relogin) : foundation::Promise<void>::Resolved();
        },
        LogStep("wait load start"),
        [] {
            if (IMobileServiceProvider* provider = Game::MobileServiceProvider()) provider->TryClearOldStaticData();
            return foundation::Promise<void>::Resolved();
        },
        [loader] {
            // The same mapping to 0 to 10 as in the mobile loader.
            IMobileServiceProvider* provider = Game::MobileServiceProvider();
            if (!provider) return foundation::Promise<void>::Resolved();
            return provider->WaitForLoadOrContinue(
                [loader](float p) { loader->SetProgress(std::clamp(static_cast<int>(10 * p), 0, 10)); });
        },
        SetProgressStep(10),
        LogStep("init texts start"),
        [loader] { return loader->InitTexts(); },
        SetProgressStep(20),
        Frame(),
        LogStep("static start"),
        [] {
            // Must stay ahead of the static data request, as in the mobile list.
            Game::Static().UpdateGroupByStaticRules(BuildSettings::IsEditor());
            return foundation::Promise<void>::Resolved();
        },
        [loader] {
            return loader->GetStaticData([loader](float x) { loader->SetProgress(static_cast<int>(20 + 20 * x)); });
        },
        Frame(),
        SetProgressStep(40),
        LogStep("user info start"),
        [loader] { return loader->GetUserInfo(); },
        Frame(),
        LogStep("check stats start"),
        Frame(),
        LogStep("user frnds start"),
        Frame(),
        SetProgressStep(100),
        LogStep("init mobile start"),
        [loader] { return loader->InitMobilePlatform(); },
        LogStep("init mobile end"),
    };
    // A failed step ends the load as in the mobile build: the completion never runs
    // without the user data.
    return RunSteps(std::move(steps)).Catch([self](const std::exception_ptr& error) {
        if (!IsCancellation(error)) GameLogger::error("[DataLoaderSocial] " + foundation::DescribeException(error));
        // Thrown again so that the returned promise stays rejected. A handler that simply returned
        // would turn the failure into a success for whoever waits on Load.
        std::rethrow_exception(error);
    });
}

} // namespace game
