/*
 * Builds and runs the central game object: Start registers the single instance, Init creates the
 * controllers, loaders and frame hooks and starts the first load, and Update and LateFrame drive
 * the service provider. Most parts come from a factory in `_services` when one is set, otherwise
 * from a default made here, so Start fetches `_services` before anything else is built. Once
 * `_started` is set, shutdown goes through OnApplicationQuit, which saves and frees the player,
 * and OnDestroy, which undoes the process-wide registrations.
 */
#include "game/core/Game.h"
#include "game/player/ServerDataUpdater.h"

#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "sdk/ads/MobileAdsScripted.h"
#include "engine/ui/EventSystem.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/util/FreeSpaceChecker.h"
#include "game/ui/WindowsController.h"
#include "game/core/BuildSettings.h"
#include "game/core/DataLoader.h"
#include "game/core/GameConsts.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameReloader.h"
#include "game/core/GameReloaderHost.h"
#include "game/core/IDebugConsole.h"
#include "game/core/Locker.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/PreloaderView.h"
#include "game/core/ServerData.h"
#include "game/core/events/EventController.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/Utils.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/assets/BuiltInAssetSource.h"
#include "game/data/sound/SoundManager.h"
#include "engine/audio/AudioHeadless.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/StaticFileSourceEngine.h"
#include "game/net/GameNetwork.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/EventsController.h"
#include "game/player/GameChecks.h"
#include "game/player/UserData.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "sdk/vibration/Vibration.h"
#include "game/platform/ISocialNetwork.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/world/IMapLoader.h"
#include "game/ads/IAdvertisingController.h"
#include "game/hud/IHudController.h"
#include "game/ui/InfoWindow.h"

namespace game {

namespace {

// Nothing is addressable yet: every catalog asset is missing, which the loader reports
// as "no asset" rather than a failure.
class NoAssets final : public IAssetSource {
public:
    // Answers no for every key, so nothing is promised that Load could not deliver.
    bool CanLocate(const std::string&, std::type_index) const override { return false; }
    int Load(const std::string&, std::type_index, Progress, Done done) override {
        // The callback runs before Load returns its 0, so a caller cannot count on having the
        // returned id inside it.
        if (done) done(nullptr);
        return 0;
    }
    void Release(int) override {}
};

// A function-local static is built on first use and lives until the process ends, so the asset
// loader that receives it can never outlast it.
NoAssets& NoAssetSource() {
    static NoAssets source;
    return source;
}

// The player's switches as the sound manager reads them: off while no settings exist.
class UserSoundSwitches final : public ISoundSwitches {
public:
    // Both links can be absent: there is no user before the player is loaded or after it is freed,
    // and a user may still have no settings.
    bool HasSettings() const override {
        IUserData* user = Game::User();
        return user && user->HasSettings();
    }
    // HasSettings must come first: its short circuit is what keeps the call through `User()` from
    // reaching a null pointer.
    bool MusicOn() const override { return HasSettings() && Game::User()->IsMusic(); }
    bool SoundOn() const override { return HasSettings() && Game::User()->IsSound(); }
};

} // namespace

Game::Game() : _checks(std::make_unique<GameChecks>()) {}

// Clears the global handle only when it points here, so destroying a second object that Start
// turned away leaves the live game registered.
Game::~Game() {
    if (_instance.Get() == this) _instance = engine::Handle<Game>();
}

// Null when there is no game instance or no current player, so callers must test the result.
game::UserEvents* Game::UserEvents() {
    game::UserData* user = Instance() ? game::UserData::Current() : nullptr;
    return user ? user->Events() : nullptr;
}

// --- start-up ------------------------------------------------------------------------------

void Game::Start() {
    // A refused object returns with `_started` unset by this call, and Update, OnApplicationQuit
    // and OnDestroy all test that flag, so its callbacks do not disturb the first game.
    if (Game* other = _instance.Get(); other && other != this) {
        game::GameLogger::error(std::string(TAG) + "a second central object is ignored");
        return;
    }
    _started = true;
    // Has to precede Init, which asks these factories for nearly every controller.
    _services = NextServices();
    // Set before Init, so whatever Init calls that looks the game up through the instance already
    // finds this object.
    _instance = engine::Handle<Game>(this);
    _environment = std::make_unique<GameEnvironment>(*this);
    _gameLogger = std::make_unique<game::GameLogger>(_environment->LoggerEnvironment());
    engine::GameObject& object = GetGameObject();
    // Only a root object is marked to survive scene changes; one with a parent is left to that
    // parent's lifetime.
    if (object.Parent() == nullptr) GetEngine().DontDestroyOnLoad(object);
    // Uses the component authored on the object if there is one and adds a fresh one otherwise, so
    // the handle is filled before Init runs.
    _basePrefabs = engine::Handle<game::BasePrefabs>(object.GetComponent<game::BasePrefabs>());
    if (!_basePrefabs.Get()) _basePrefabs = engine::Handle<game::BasePrefabs>(&object.AddComponent<game::BasePrefabs>());
    SetQuality();
    Init();
    _mainThread = std::this_thread::get_id();
    GetEngine().MainThread().MarkMainThread();
    InitSound();
}

void Game::InitSound() {
    // No audio device and no sound assets here: clips resolve to nothing and are skipped.
    engine::Engine& engine = GetEngine();
    // The clock lambda holds a reference to the engine, not a copy, so the engine must outlive the
    // audio device; the same goes for the clock given to the sound manager below.
    _audio = std::make_unique<engine::AudioHeadless>([&engine] { return engine.GetTime().Seconds(); });
    _soundSwitches = std::make_unique<UserSoundSwitches>();
    // Built last of the three because it is handed both the audio device and the switches.
    _sound = std::make_unique<SoundManager>(
        *_audio, [](const std::string&) { return foundation::Promise<SoundManager::Clip>::Resolved(nullptr); },
        [&engine] { return engine.GetTime().Seconds(); }, *_soundSwitches);
    _sound->Init();
    _sound->Start();
}

void Game::SetQuality() {
    engine::Quality& quality = GetEngine().GetQuality();
    quality.SetQualityLevel(0);
    quality.SetTargetFrameRate(60);
    quality.SetVSyncCount(0);
    quality.SetAntiAliasing(0);
    quality.SetAnisotropicFiltering(engine::AnisotropicFiltering::Disable);
    quality.SetShadows(engine::ShadowQuality::Disable);
    quality.SetSleepTimeout(engine::Quality::SLEEP_NEVER);
}

// Order matters here: later parts take earlier ones as arguments, such as the assets manager the
// loader, and the HUD the locker. The first load comes near the end, when the parts it may use are
// in place.
void Game::Init() {
    Alive = true;
    foundation::TweenEngine::Default().SetCapacity(3000, 2000);
    Utils::SetMainContainer(this);
    EventController::Create();
    // Three layers, each built from the one before: the built-in source, the loader that joins it
    // with the empty catalog, and the manager on top.
    _builtInAssets = std::make_unique<BuiltInAssetSource>(GetEngine());
    _assetsLoader = std::make_unique<AssetsLoader>(NoAssetSource(), *_builtInAssets);
    _assetsManager = std::make_unique<AssetsManager>(GetEngine(), *_assetsLoader);
    // Created only when still empty, so an ads object that is already set is kept; the consent
    // controller below follows the same rule.
    if (!_mobileAds)
        _mobileAds = _services.MobileAds ? _services.MobileAds() : std::make_shared<sdk::MobileAdsScripted>();
    _advertisingController = _services.AdvertisingController ? _services.AdvertisingController()
                                                             : std::make_unique<AdvertisingControllerHeadless>();
    // Recorded before logging, the reload hooks and the load begin, because ExecuteOnMainThread
    // compares against this id to choose between running and posting.
    _mainThread = std::this_thread::get_id();
    GetEngine().MainThread().MarkMainThread();
    InstallEnvironment();
    _gameLogger->StartLogging();
    // Before the server logs, which listen to its window events from the start.
    engine::GameObject* windowsHolder = GetEngine().Find("Canvas/Windows");
    // The holder may be null when the scene has no such object; the factory and the default
    // controller both receive it as it is.
    _windowsController = _services.Windows ? _services.Windows(windowsHolder)
                                           : std::make_unique<WindowsController>(windowsHolder);
    _serverLogs = std::make_unique<game::ServerLogs>(*_environment);
    _reloaderHost = std::make_unique<GameReloaderHost>(*this);
    _reloader = engine::Handle<game::GameReloader>(&GetGameObject().AddComponent<game::GameReloader>());
    _reloader.Get()->SetHost(_reloaderHost.get());
    // The empty Catch ends the promise chain, so a failed or cancelled reload is dropped here and
    // callers of OnReload get no result to wait on.
    _environment->OnReload = [](bool needChangeSsk, bool forceReload) {
        game::GameReloader::Reload(needChangeSsk, forceReload).Catch([](const std::exception_ptr&) {});
    };
    // Looks the reloader up at each call instead of capturing it, so a request made while none
    // exists does nothing.
    _environment->OnGetServerUserInfo = [] {
        if (game::GameReloader* reloader = GameReloader()) reloader->GetServerUserInfo();
    };
    // The prefs go in before GameTime is initialised; OnDestroy takes the pointer back, since
    // GameTime keeps it outside this object.
    GameTime::SetPrefs(&GetEngine().GetPrefs());
    GameTime::Init();
    if (!_consentController) {
        _consentController = _services.ConsentController ? _services.ConsentController()
                                                         : std::make_unique<ConsentControllerHeadless>();
    }

    // What the constructor of the central object makes in the design: kept across reloads.
    _serverDataUpdater = _services.ServerDataUpdater ? _services.ServerDataUpdater()
                                                     : std::make_unique<game::ServerDataUpdater>();
    _mapLoader = _services.MapLoader ? _services.MapLoader(CurrentMap) : std::make_unique<MapLoaderHeadless>(CurrentMap);
    _eventsController = _services.EventsController ? _services.EventsController()
                                                   : std::make_unique<game::EventsController>();
    _vibration = _services.Vibration ? _services.Vibration() : std::make_unique<sdk::VibrationHeadless>();
    _vibration->Init();
    // Scene references of the authored scene: the window holder and the HUD holder.
    engine::GameObject* hudHolder = GetEngine().Find("Canvas/HUD");
    // Without a HUD holder in the scene the locker hangs under the central object, so it exists
    // either way. It must be made before the HUD controller, which takes its pointer.
    engine::GameObject& lockerObject = GetEngine().CreateObject("Locker", hudHolder ? hudHolder : &GetGameObject());
    _locker = engine::Handle<game::Locker>(&lockerObject.AddComponent<game::Locker>());
    _hudController = _services.Hud ? _services.Hud(_locker.Get()) : std::make_unique<HudControllerHeadless>(_locker.Get());
    _socialNetwork = _services.Social ? _services.Social() : std::make_unique<SocialNetworkHeadless>();

    engine::Files& files = GetEngine().GetFiles();
    _staticSource = std::make_unique<StaticFileSourceEngine>(files);
    _staticFiles = std::make_unique<FileResourcesLoader>(*_staticSource);
    FreeSpaceChecker::Environment freeSpace;
    // Reads the settings on every check, so the check stays off until they are loaded and follows
    // a later change of the flag.
    freeSpace.IsCheckEnabled = [] {
        const game::Settings* settings = Settings();
        return settings && settings->CheckFreeSpace;
    };
    // Unknown free space stays empty instead of becoming 0, which would look like a full disk.
    // Whole megabytes are rounded down: 1,572,864 bytes is one and a half and gives 1.
    freeSpace.FreeMegabytes = [this]() -> std::optional<int64_t> {
        std::optional<std::uint64_t> bytes = GetEngine().GetFiles().FreeBytes(GetEngine().GetFiles().PersistentDataPath());
        if (!bytes) return std::nullopt;
        return static_cast<int64_t>(*bytes / (1024 * 1024));
    };
    freeSpace.IsGameLoaded = [this] { return IsLoaded.Value(); };
    freeSpace.OpenNoFreeSpaceWindow = [] { InfoScreenExtensions::OfNoFreeSpace(); };
    _freeSpaceChecker = std::make_unique<FreeSpaceChecker>(std::move(freeSpace));
    _staticPrefs = std::make_unique<StaticPrefsEngine>(GetEngine().GetPrefs());

    // Actions posted from other threads run here, so they wait for the next fixed step and not
    // merely for the next Update.
    _fixedStepHook = GetEngine().AddFrameHook(engine::FramePhase::FixedStep, "Game.MainThreadActions",
                                              [this] { GetEngine().MainThread().Drain(); });
    _endOfFrameHook = GetEngine().AddFrameHook(engine::FramePhase::EndOfFrame, "Game.LateFrame", [this] { LateFrame(); });
    RegisterConsoleCommands();

    // Kept after the file sources, the space checker and the frame hooks, so that the load begins
    // with all of them available.
    StartLoad(false, true, true);
    SetDragThreshold();
    LogGameStarted();
}

// Scales the threshold with pixel density so a drag needs about the same finger travel on any
// screen: at twice BASE_DPI it is twice BASE_THRESHOLD, with the fraction cut off. Only event
// systems that exist at this moment receive it.
void Game::SetDragThreshold() {
    const float dpi = GetEngine().GetScreen().Dpi();
    const int threshold = static_cast<int>(dpi * BASE_THRESHOLD / BASE_DPI);
    for (engine::ui::EventSystem* events : GetEngine().FindObjectsOfType<engine::ui::EventSystem>(true)) {
        events->SetDragThreshold(static_cast<float>(threshold));
    }
}

void Game::LogGameStarted() {
    const engine::DeviceFacts& facts = GetEngine().GetDevice().Facts();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike `localtime`, whose shared buffer another thread could
    // overwrite.
    localtime_r(&now, &local);
    std::vector<std::string> lines;
    // 24-hour clock: a 12-hour "hh" without a marker makes morning and evening look alike.
    lines.push_back(fmt::format("{0}: {1:%Y-%m-%d %H:%M:%S}", "Time", local));
    // A generic lambda, so strings and numbers share one "name: value" layout; the battery needs
    // its own call for its number format.
    auto line = [&](const char* name, const auto& value) { lines.push_back(fmt::format("{0}: {1}", name, value)); };
    line("Version", _environment->AppVersion());
    line("SystemLanguage", facts.systemLanguage);
    line("Platform", facts.platform);
    // Turns a fraction into a percentage with one decimal: 0.85 is logged as 85.0.
    lines.push_back(fmt::format("{0}: {1:.1f}", "BatteryLevel", facts.batteryLevel * 100.f));
    line("OperatingSystem", facts.operatingSystem);
    line("OperatingSystemFamily", facts.operatingSystemFamily);
    line("DeviceModel", facts.deviceModel);
    line("DeviceName", facts.deviceName);
    line("ProcessorType", facts.processorType);
    line("ProcessorCount", facts.processorCount);
    line("MaxTextureSize", facts.maxTextureSize);
    line("SystemMemorySize", facts.systemMemorySize);
    line("GraphicsDeviceID", facts.graphicsDeviceId);
    line("GraphicsDeviceName", facts.graphicsDeviceName);
    line("GraphicsMemorySize", facts.graphicsMemorySize);
    line("InstallerName", facts.installerName);
    std::string text = "GameStarted\r\n";
    // The separator goes before each line except the first, so the text has no trailing break and
    // is logged as a single entry.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    game::GameLogger::debug(text);
}

// Without a console there is nothing to register with. The command captures this object, so it
// must not be run after the game is gone.
void Game::RegisterConsoleCommands() {
    if (!_services.Console) return;
    _services.Console->AddCommand(
        "lang", "Изменить язык приложения / Код страны в формате ISO: ru, en, es, de, ja, ...",
        [this](const std::vector<std::string>& arguments) {
            if (arguments.empty()) return;
            // The key is stored before the reload is requested, so the reload already sees the new
            // language.
            GameLocalization::DEBUG_LOCALE_KEY = arguments.front();
            if (_environment->OnReload) _environment->OnReload(false, false);
        });
}

void Game::InstallEnvironment() { _environment->Install(); }

void Game::RemoveEnvironment() {
    if (_environment) _environment->Remove();
}

// Tries the cheapest source first: the remembered screen, one already in the scene, the prefab,
// and finally one built in code. The last step yields a reference, so the result is never null.
PreloaderScreen* Game::FindOrCreatePreloader() {
    if (PreloaderScreen* alive = _preloader.Get()) return alive;
    PreloaderScreen* preloader = GetEngine().FindObjectOfType<PreloaderScreen>(true);
    if (!preloader) {
        engine::GameObject* holder = _windowsController ? _windowsController->Holder() : nullptr;
        // The conditional yields a temporary string, which this const reference keeps alive to the
        // end of the function; an empty path means no prefab and skips the block below.
        const std::string& path = _basePrefabs.Get() ? _basePrefabs.Get()->PreloaderScreen : std::string();
        if (!path.empty()) {
            // A template that fails to load, fails to instantiate or lacks the component leaves
            // `preloader` null, and the code-built view takes over.
            if (const engine::Template* view = GetEngine().LoadTemplate(path)) {
                if (engine::GameObject* made = GetEngine().Instantiate(*view, holder)) {
                    preloader = made->GetComponent<PreloaderScreen>();
                }
            }
        }
        if (!preloader) preloader = &PreloaderView::Build(GetEngine(), holder);
    }
    // A screen found in the scene needs the host as much as a new one; the early return above
    // skips this because a remembered screen already has it.
    preloader->SetHost(_environment.get());
    _preloader = engine::Handle<PreloaderScreen>(preloader);
    return preloader;
}

foundation::Promise<void> Game::CheckConsent() {
    // An already resolved promise lets the caller's chain continue as if consent had been
    // gathered.
    if (!_consentController) return foundation::Promise<void>::Resolved();
    return _consentController->GatherConsent();
}

// --- frames --------------------------------------------------------------------------------

void Game::Update() {
    if (!_started) return;
    if (_serviceProvider) _serviceProvider->UpdateNetwork();
    if (_sound) _sound->Update();
    // A change seen in the previous frame is announced now, when layouts have settled.
    if (_resizePending) {
        // Cleared before subscribers run and before the size is compared again, so a change on
        // this same frame can set it anew. When a rotation is seen in frame 10 it is announced in
        // frame 11, and another in frame 11 is announced in frame 12.
        _resizePending = false;
        _onScreenResize.OnNext(foundation::Unit{});
    }
    const engine::Screen& screen = GetEngine().GetScreen();
    const int width = screen.Width(), height = screen.Height(), orientation = static_cast<int>(screen.Orientation());
    if (width != _screenWidth || height != _screenHeight || orientation != _orientation) {
        _screenWidth = width;
        _screenHeight = height;
        _orientation = orientation;
        _resizePending = true;
    }
}

void Game::LateFrame() {
    if (_serviceProvider) _serviceProvider->LocalLateUpdate();
}

// On the main thread the action has finished when this returns; from any other thread it is only
// queued and runs at a later drain. An empty action, or a call when no engine exists, is dropped
// silently.
void Game::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) return;
    if (std::this_thread::get_id() == _mainThread.load()) {
        action();
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine->MainThread().Post(std::move(action));
}

// --- operations ----------------------------------------------------------------------------

std::string Game::Localize(const std::string& key, const std::vector<std::string>& params) {
    GameLocalization* localization = Localization();
    if (!localization) return key;
    std::string text = localization->Localize(std::string_view(key), params);
    return text.empty() ? key : text;
}

// Does nothing when there is no game or no mobile platform.
void Game::UpdateBuild() {
    Game* game = Instance();
    if (game && game->_platformMobile) game->_platformMobile->GoToStore({});
}

// Leaves the actual exit to the OnQuit service; without one, the request is only logged.
void Game::Quit() {
    game::GameLogger::debug("Quit");
    Game* game = Instance();
    if (game && game->_services.OnQuit) game->_services.OnQuit();
}

void Game::SetIsDebugConsole(bool value) {
    if (value == _isDebugConsole) return;
    IUserData* user = User();
    // Only switching on is restricted: hiding the console is open to everyone, and a missing user
    // counts as not being a tester.
    if (value && !BuildSettings::AllowsDeveloperTools(user && user->IsTester())) {
        game::GameLogger::warning(std::string(TAG) + "debug console switch ignored: not a developer build or tester");
        return;
    }
    game::GameLogger::debug(fmt::format("DebugConsole updated {} dc = {}", _isDebugConsole,
                                        _services.Console ? _services.Console->Name() : std::string("none")));
    _isDebugConsole = value;
    if (_services.Console) _services.Console->SetVisible(value);
}

// The first value read is cached. A missing key returns false without being cached, so a value
// stored later is still picked up.
bool Game::NeedAdditionalEndStars() {
    if (_needAdditionalEndStars) return *_needAdditionalEndStars;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->GetPrefs().HasKey(NEED_ADDITIONAL_STARS_PREFS_KEY)) return false;
    _needAdditionalEndStars = engine->GetPrefs().GetInt(NEED_ADDITIONAL_STARS_PREFS_KEY) > 0;
    game::GameLogger::debug(fmt::format("Get additional stars from {}", *_needAdditionalEndStars));
    return *_needAdditionalEndStars;
}

// The cache is updated even when there is no engine; the value is then remembered in memory but
// not written to the prefs.
void Game::SetNeedAdditionalEndStars(bool value) {
    _needAdditionalEndStars = value;
    game::GameLogger::debug(fmt::format("Set additional stars to {}", value));
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(NEED_ADDITIONAL_STARS_PREFS_KEY, value ? 1 : 0);
    }
}

// --- quit ----------------------------------------------------------------------------------

void Game::OnApplicationQuit() {
    if (!_started) return;
    // Subscribers are told first, while the player data is still in place and before the final
    // save, so what they change can still be included.
    _applicationQuit.OnNext(foundation::Unit{});
    // Logged, before the flag stops the log: it carries the units caught since the last
    // save, which the profile already counts.
    Save();
    Alive = false;
    // The save above is answered locally and written at the end of a frame that may never
    // come: write it now, its log entry first.
    if (_serviceProvider) _serviceProvider->FlushLocalSave();
    // The local shared pointer keeps the model alive through Free. Emptying UserData afterwards
    // means a following OnDestroy finds no user and does not free it a second time.
    if (std::shared_ptr<IUserData> user = UserData.Value()) user->Free(true);
    UserData.SetValue(nullptr);
    if (_gameLogger) _gameLogger->Dispose();
    if (_gameNetwork) _gameNetwork->Dispose();
    game::GameLogger::debug("Application Quit");
}

// Also covers a game destroyed without an application quit, so it repeats the release of the
// player and tests each part that may already be gone.
void Game::OnDestroy() {
    if (!_started) return;
    _eventsSubscription.Dispose();
    // The loader's pending steps keep it alive by shared pointer while it holds a reference to
    // this game, so dropping our pointer would not stop it; cancelling does.
    if (_dataLoader) _dataLoader->Cancel();
    // What the player model keeps process-wide (the shared settings, the tutorial step
    // among them) goes with the game, as a reload frees it, and so do the caught units no
    // save can carry any more: a game made again in this process starts from its profile.
    if (std::shared_ptr<IUserData> user = UserData.Value()) user->Free(true);
    UserData.SetValue(nullptr);
    CharacterDeliveryComponent::ClearConsumeUnitsLogs();
    if (_gameLogger && _gameLogger->IsLogging()) _gameLogger->StopLogging();
    // Released while the environment it was built with is still installed.
    _serverLogs.reset();
    // The host belongs to this object, while the reloader is a separate component that could
    // otherwise keep a pointer to it.
    if (game::GameReloader* reloader = _reloader.Get()) reloader->SetHost(nullptr);
    RemoveEnvironment();
    // Checked first, as with the instance below, so that a container set by someone else is not
    // cleared.
    if (Utils::MainContainer() == this) Utils::SetMainContainer(nullptr);
    GameTime::SetPrefs(nullptr);
    if (_instance.Get() == this) _instance = engine::Handle<Game>();
    Alive = false;
}

} // namespace game
