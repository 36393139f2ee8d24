#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/frame/FrameHooks.h"
#include "engine/scene/Component.h"
#include "foundation/fields/FieldTraits.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/core/GameServices.h"

namespace engine {
class Audio;
class AudioListener;
class Camera;
class VirtualCamera;
}
namespace engine::ui {
class Canvas;
class EventSystem;
class ICanvasCamera;
}

namespace sdk {
class IVibration;
class IMobileAds;
}

namespace game {

class AssetsLoader;
class IAssetSource;
class ISoundSwitches;
class SoundManager;
class AssetsManager;
class BasePrefabs;
class DataLoader;
class FileResourcesLoader;
class GameChecks;
class IRateUsController;
class IUserSocketsHost;
class ServerUser;
class GameConsts;
class GameEnvironment;
class GameLocalization;
class ILocaleSwitch;
class ILoadingOverlay;
class IServiceProvider;
class FreeSpaceChecker;
class GameLogger;
class GameReloader;
class GameReloaderHost;
class GameNetwork;
class IQueryManagerHost;
class IStaticFileSource;
class IStaticPrefs;
class Locker;
class PreloaderScreen;
class ServerData;
class ServerLogs;
class StaticData;
class UserEvents;
struct Settings;

/// The central object: the one component on the scene object "Game". It starts the
/// game, owns the long-lived services and hands them out through its accessors, runs the
/// load chain behind the preloader, watches the screen, drains the main-thread queue
/// and handles quit. Main thread only, except `ExecuteOnMainThread`.
class Game final : public engine::Component {
public:
    static constexpr int BASE_THRESHOLD = 10;
    static constexpr int BASE_DPI = 96;
    static constexpr const char* TAG = "[Game] ";
    static constexpr const char* FADEOUT_LOCK = "Preloader.FadeOut.Lock";
    static constexpr const char* NEED_ADDITIONAL_STARS_PREFS_KEY = "need_additional_stars";
    static constexpr const char* SCENE_OBJECT = "Game";

    Game();
    ~Game() override;

    /// Registers "Game", "BasePrefabs", "FloatingText" and the interface components for
    /// scene files.
    /// Harmless when repeated.
    static void RegisterComponents();
    /// The services the next central object is made with (missing ones: headless).
    static void SetServices(GameServices services);

    // --- accessors; "fails" ones check that the central object exists ------------------
    static Game* Instance();
    static IUserData* User();
    /// The player record of the current provider's local profile copy; null when there
    /// is none (the headless provider has none).
    static game::ServerUser* ServerUser();
    /// The price checks; null without the central object.
    static GameChecks* Checks();
    /// The rate-us prompt; null while the build has none.
    static IRateUsController* RateUsController();
    /// What the player's push channel reaches in the game; null without the central object.
    static IUserSocketsHost* UserSocketsHost();
    /// The central object's host of the process-wide slots; null without the central object.
    static GameEnvironment* Environment();
    /// The network holder, or null before it is made (no throw, unlike `Network`).
    static GameNetwork* NetworkIfAny();
    /// What the request managers report to; null without the central object.
    static IQueryManagerHost* QueryManagerHost();
    /// The file store of the downloaded static data; null without the central object.
    static FileResourcesLoader* StaticFiles();
    static StaticData& Static();
    /// Null while no static data is loaded.
    static const game::Settings* Settings();
    /// The free-space check before larger writes; null without the central object.
    static FreeSpaceChecker* FreeSpace();
    static ISocialNetwork& Social();
    static IWindowsController& Windows();
    static IHudController& HUD();
    static game::BasePrefabs& BasePrefabs();
    /// The same holder, or null without the central object or before it started.
    static game::BasePrefabs* FindBasePrefabs();
    /// The scene's main camera, looked up on first use and kept while it lives; null
    /// without the central object or a main camera.
    static engine::Camera* MainCamera();
    /// The camera that draws the GUI over the map (the object "GuiOnMapCamera"), found on
    /// first use, also while switched off, and kept while it lives; null without one.
    static engine::Camera* GuiOnMapCamera();
    /// The camera of the main interface canvas; null for an overlay canvas, whose world
    /// points are screen points.
    static engine::ui::ICanvasCamera* GuiCamera();
    static constexpr const char* GUI_ON_MAP_CAMERA = "GuiOnMapCamera";
    /// The boot scene's virtual cameras (by object name): the usual follow camera, the
    /// free camera moved by gestures, and the one that looks at a target. Null when absent.
    static engine::VirtualCamera* CommonVirtualCamera();
    static engine::VirtualCamera* MoveVirtualCamera();
    static engine::VirtualCamera* TargetVirtualCamera();
    /// Makes the camera the live one (highest priority of the three); null is ignored.
    static void SetActiveCamera(engine::VirtualCamera* camera);
    static constexpr const char* COMMON_VIRTUAL_CAMERA = "CommonVirtualCamera";
    static constexpr const char* MOVE_VIRTUAL_CAMERA = "MoveVirtualCamera";
    static constexpr const char* TARGET_VIRTUAL_CAMERA = "TargetVirtualCamera";
    static constexpr int ACTIVE_CAMERA_PRIORITY = 10;
    /// The canvas of the root object "Canvas" (else the first root canvas); kept while it
    /// lives; null without the central object or a canvas.
    static engine::ui::Canvas* MainCanvas();
    /// The current interface event system; null without the central object or one.
    static engine::ui::EventSystem* EventSystem();
    static IPlatformMobile& Mobile();
    static GameNetwork& Network();
    static GameConsts& Consts();
    /// Null without the central object or before the first load.
    static ServerData* Server();
    static IServerDataUpdater& ServerDataUpdater();
    static PreloaderScreen* Preloader();
    static IAdvertisingController& AdvertisingController();
    static IConsentController& ConsentController();
    /// The mobile ads SDK and its consent service; null without the central object.
    static sdk::IMobileAds* MobileAds();
    static IEventsController& EventsController();
    /// The phone's vibration, started by `Init`; null before that or without the central object.
    static sdk::IVibration* Vibration();
    /// The current player's timed-event data; null without a full player model.
    static game::UserEvents* UserEvents();
    static DataLoader& GetDataLoader();
    static IMapLoader& MapLoader();
    static GameLocalization* Localization();
    /// What a language switch goes through; there even without the central object.
    static ILocaleSwitch& LocaleSwitch();
    static game::Locker* Locker();
    static ILoadingOverlay* Loader();
    /// Null without the central object or before the first load.
    static IServiceProvider* ServiceProvider();
    static IMobileServiceProvider* MobileServiceProvider();
    static game::GameLogger* GameLogger();
    static game::ServerLogs* ServerLogs();
    static AssetsManager* Assets();
    /// Music and sound effects; null without the central object.
    static SoundManager* Sound();
    /// The scene's audio listener (on the main camera), found on first use and kept
    /// while it lives; null without the central object or a listener.
    static engine::AudioListener* AudioListener();
    static game::GameReloader* GameReloader();
    /// The application is in the foreground (the reloader's flag); true without a reloader.
    static bool IsActive();
    static std::thread::id MainThread() { return _mainThread.load(); }
    static bool IsSskError();
    /// The screen's size and density classify the device as a tablet.
    static bool IsTablet();

    /// The session key of this running copy; empty at start.
    static inline std::optional<int> SessionKey;
    /// False until `Init` begins and again once quitting starts.
    static inline std::atomic<bool> Alive{false};
    static inline bool IsNativeQuit = false;

    // --- members -------------------------------------------------------------------------
    foundation::ReactiveProperty<bool> IsLoaded{false};
    /// Pending while loading, resolved once when the load completes.
    foundation::Promise<void> GameLoadingPromise;
    /// Native-library initialisations chain onto it and store the chained promise back.
    foundation::Promise<void> LoadNativeLibrariesPromise = foundation::Promise<void>::Resolved();
    foundation::ReactiveProperty<std::shared_ptr<MapBase>> CurrentMap{nullptr};
    /// The player model of the current load; empty at reload and quit.
    foundation::ReactiveProperty<std::shared_ptr<IUserData>> UserData{nullptr};

    // --- operations ----------------------------------------------------------------------
    /// A save-data request through the service provider (the answer is not awaited), then
    /// the per-unit consume log is cleared.
    static void Save(const std::string& actionEvent = {}, const std::map<std::string, foundation::fields::Json>& params = {});
    /// At once on the main thread, else queued for the next fixed step. Any thread.
    static void ExecuteOnMainThread(std::function<void()> action);
    /// The localization's text for the key, or the key itself.
    static std::string Localize(const std::string& key, const std::vector<std::string>& params = {});

    void StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader);
    /// Shows and resets the preloader screen.
    void ShowPreloader();
    /// Loaded flag off; a pending loading promise is kept for its waiters (the next load
    /// resolves it), a settled one is replaced.
    void OnStartReload();
    foundation::Promise<void> CheckConsent();

    static void OnBadUid();
    static void OnVersionError();
    static void OnSskError();
    static void UpdateBuild();
    static void Quit();

    bool IsDebugConsole() const { return _isDebugConsole; }
    /// Honoured only in a test or editor build, or for a tester; otherwise logged and ignored.
    void SetIsDebugConsole(bool value);

    static bool NeedAdditionalEndStars();
    static void SetNeedAdditionalEndStars(bool value);

    /// The application quits: quit event, not alive, save and flush, free the user, stop
    /// logging, dispose the network.
    void OnApplicationQuit();

    static foundation::Observable<foundation::Unit> ApplicationQuit() { return _applicationQuit.AsObservable(); }
    foundation::Observable<foundation::Unit> OnScreenResize() const { return _onScreenResize.AsObservable(); }

    bool WasSskError() const { return _wasSskError; }
    /// Loads completed since start (for the runner and tests).
    int LoadCount() const { return _loadCount; }

    std::string_view TypeName() const override { return "Game"; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class DataLoader;
    friend class DataLoaderMobile;
    friend class DataLoaderSocial;
    friend class GameEnvironment;
    friend class GameReloaderHost;

    void Init();
    void SetQuality();
    void InitSound();
    void OnLoadComplete(const std::shared_ptr<DataLoader>& loader);
    foundation::Promise<void> ClosingChain();
    void FadeOutPreloader(foundation::Promise<void>& done);
    void LateFrame();
    void InstallEnvironment();
    void RemoveEnvironment();
    void LogGameStarted();
    void SetDragThreshold();
    PreloaderScreen* FindOrCreatePreloader();
    void RegisterConsoleCommands();

    static inline engine::Handle<Game> _instance;
    static inline std::atomic<std::thread::id> _mainThread{};
    static inline foundation::Subject<foundation::Unit> _applicationQuit;
    static inline std::optional<bool> _needAdditionalEndStars;
    static GameServices& NextServices();

    GameServices _services;
    std::unique_ptr<game::GameLogger> _gameLogger;
    std::unique_ptr<GameEnvironment> _environment;
    std::unique_ptr<game::ServerLogs> _serverLogs;
    std::unique_ptr<GameReloaderHost> _reloaderHost;
    engine::Handle<game::GameReloader> _reloader;
    std::unique_ptr<IServerDataUpdater> _serverDataUpdater;
    std::unique_ptr<GameChecks> _checks;
    std::unique_ptr<IMapLoader> _mapLoader;
    // Before the controller: its partners unsubscribe from the SDK when they go.
    std::shared_ptr<sdk::IMobileAds> _mobileAds;
    std::unique_ptr<IAdvertisingController> _advertisingController;
    std::unique_ptr<IConsentController> _consentController;
    std::unique_ptr<IEventsController> _eventsController;
    std::unique_ptr<sdk::IVibration> _vibration;
    std::unique_ptr<IWindowsController> _windowsController;
    std::unique_ptr<IHudController> _hudController;
    std::unique_ptr<ISocialNetwork> _socialNetwork;
    engine::Handle<game::Locker> _locker;
    engine::Handle<game::BasePrefabs> _basePrefabs;
    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<engine::Camera> _guiOnMapCamera;
    engine::Handle<engine::ui::Canvas> _mainCanvas;
    engine::Handle<PreloaderScreen> _preloader;
    engine::Handle<engine::AudioListener> _audioListener;

    // Device stores behind the static data; kept for the process.
    std::unique_ptr<IStaticFileSource> _staticSource;
    std::unique_ptr<FileResourcesLoader> _staticFiles;
    std::unique_ptr<FreeSpaceChecker> _freeSpaceChecker;
    std::unique_ptr<IStaticPrefs> _staticPrefs;
    std::unique_ptr<IAssetSource> _builtInAssets;  // before the loader, which reads it to its end
    std::unique_ptr<AssetsLoader> _assetsLoader;
    std::unique_ptr<AssetsManager> _assetsManager;
    // Declared before the sound manager, which releases its sources into it.
    std::unique_ptr<engine::Audio> _audio;
    std::unique_ptr<ISoundSwitches> _soundSwitches;
    std::unique_ptr<SoundManager> _sound;

    // Made by the load chain.
    std::unique_ptr<GameNetwork> _gameNetwork;  // once, kept across reloads
    std::unique_ptr<IPlatformMobile> _platformMobile;  // once, kept across reloads
    std::unique_ptr<GameConsts> _gameConsts;
    std::unique_ptr<StaticData> _staticData;
    std::unique_ptr<ServerData> _serverData;
    std::unique_ptr<GameLocalization> _localization;
    std::unique_ptr<IMobileServiceProvider> _serviceProvider;
    // Kept one load longer: answers of the old provider may still be on their way.
    std::unique_ptr<IMobileServiceProvider> _previousServiceProvider;
    std::shared_ptr<DataLoader> _dataLoader;

    bool _wasSskError = false;
    bool _isDebugConsole = false;
    bool _started = false;
    int _loadCount = 0;
    int _screenWidth = 0;
    int _screenHeight = 0;
    int _orientation = -1;
    bool _resizePending = false;
    foundation::Subject<foundation::Unit> _onScreenResize;
    foundation::Disposable _eventsSubscription;
    engine::FrameHookToken _fixedStepHook;
    engine::FrameHookToken _endOfFrameHook;
};

} // namespace game
