/*
 * Resolves the one live `Game` through its handle on every call and hands out what that object
 * holds, without passing on ownership. The accessors come in two kinds: those returning a
 * reference go through a check that asserts and then throws, while most of those returning a
 * pointer give null when something is absent. Scene objects such as the main camera, the main
 * canvas and the audio listener are searched for on demand and remembered in handles on the
 * instance, so a destroyed one is looked up again. No lock is taken here, which is why callers
 * must stay on the main thread.
 */
#include "game/core/Game.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assert.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/BasePrefabs.h"
#include "game/core/DataLoader.h"
#include "game/core/GameConsts.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameReloader.h"
#include "game/core/Locker.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/ServerData.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/DeviceTypeChecker.h"
#include "game/core/util/FreeSpaceChecker.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/sound/SoundManager.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticData.h"
#include "game/hud/IHudController.h"
#include "game/net/GameNetwork.h"
#include "game/net/logs/ServerLogs.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IEventsController.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/IUserData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/RateUsController.h"
#include "game/ui/IWindowsController.h"
#include "game/world/IMapLoader.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/vibration/Vibration.h"

// The central object's accessors: most of the game reaches its services through them.

namespace game {

namespace {

// The throw after the assertion covers the case where ENGINE_CHECK lets execution go on, so the
// returned reference is never bound to null. With "Static" as the accessor, the exception reads
// "Game.Static without the central object".
Game& Checked(const char* accessor) {
    Game* game = Game::Instance();
    ENGINE_CHECK(game != nullptr, accessor);
    if (!game) throw std::logic_error(std::string("Game.") + accessor + " without the central object");
    return *game;
}

// Second stage after `Checked`: the object exists, but this member may still be empty, for
// instance before the load chain has made it. The two messages tell the cases apart. The reference
// stays valid only as long as the `unique_ptr` keeps that same object, so it should not be stored
// across a reload.
template <class T>
T& CheckedMember(const std::unique_ptr<T>& member, const char* accessor) {
    ENGINE_CHECK(member != nullptr, accessor);
    if (!member) throw std::logic_error(std::string("Game.") + accessor + " is not made yet");
    return *member;
}

} // namespace

// A function-local static is constructed on the first call, so the slot is usable however early
// `SetServices` runs. Returning a reference lets writer and reader share that one object.
GameServices& Game::NextServices() {
    static GameServices services;
    return services;
}

// Replaces the whole set: a service left empty in the new one is not filled in from an earlier
// call.
void Game::SetServices(GameServices services) { NextServices() = std::move(services); }

// --- accessors ---------------------------------------------------------------------------

Game* Game::Instance() { return _instance.Get(); }

// The raw pointer does not keep the player model alive. Code that holds it past a reload or quit
// needs the shared pointer from `UserData` instead.
IUserData* Game::User() {
    Game* game = Instance();
    return game ? game->UserData.Value().get() : nullptr;
}

game::ServerUser* Game::ServerUser() {
    Game* game = Instance();
    return game && game->_serviceProvider ? game->_serviceProvider->ServerUser() : nullptr;
}

GameChecks* Game::Checks() {
    Game* game = Instance();
    return game ? game->_checks.get() : nullptr;
}

// A component of the central object, added on first use.
IRateUsController* Game::RateUsController() {
    Game* game = Instance();
    if (!game) return nullptr;
    // Looking first keeps repeated calls from adding a second component. The `game::` prefix is
    // needed because the bare name means this accessor inside the class; the local variable `game`
    // does not get in the way, since a name before `::` is looked up only among namespaces and
    // types.
    if (auto* controller = game->GetGameObject().GetComponent<game::RateUsController>()) return controller;
    return &game->GetGameObject().AddComponent<game::RateUsController>();
}

// The same environment object also answers `Environment` and `QueryManagerHost`. Converting it to
// an interface pointer needs the full class definition, hence the include of GameEnvironment.h.
IUserSocketsHost* Game::UserSocketsHost() {
    Game* game = Instance();
    return game ? game->_environment.get() : nullptr;
}

GameEnvironment* Game::Environment() {
    Game* game = Instance();
    return game ? game->_environment.get() : nullptr;
}

GameNetwork* Game::NetworkIfAny() {
    Game* game = Instance();
    return game ? game->_gameNetwork.get() : nullptr;
}

FileResourcesLoader* Game::StaticFiles() {
    Game* game = Instance();
    return game ? game->_staticFiles.get() : nullptr;
}

IQueryManagerHost* Game::QueryManagerHost() {
    Game* game = Instance();
    return game ? game->_environment.get() : nullptr;
}

StaticData& Game::Static() { return CheckedMember(Checked("Static")._staticData, "Static"); }

// Mixes both kinds: a missing central object throws, but missing static data gives null, where
// `Static` would throw. Callers still have to test the result.
const Settings* Game::Settings() {
    Game& game = Checked("Settings");
    return game._staticData ? game._staticData->Settings() : nullptr;
}

ISocialNetwork& Game::Social() { return CheckedMember(Checked("Social")._socialNetwork, "Social"); }
IWindowsController& Game::Windows() { return CheckedMember(Checked("Windows")._windowsController, "Windows"); }
IHudController& Game::HUD() { return CheckedMember(Checked("HUD")._hudController, "HUD"); }

// The prefabs are held by a handle rather than a `unique_ptr`, so `CheckedMember` does not fit and
// its two steps are repeated here. Use `FindBasePrefabs` where absence is a normal state.
game::BasePrefabs& Game::BasePrefabs() {
    game::BasePrefabs* prefabs = Checked("BasePrefabs")._basePrefabs.Get();
    ENGINE_CHECK(prefabs != nullptr, "BasePrefabs");
    if (!prefabs) throw std::logic_error("Game.BasePrefabs is missing");
    return *prefabs;
}

FreeSpaceChecker* Game::FreeSpace() {
    Game* game = Instance();
    return game ? game->_freeSpaceChecker.get() : nullptr;
}

game::BasePrefabs* Game::FindBasePrefabs() {
    Game* game = Instance();
    return game ? game->_basePrefabs.Get() : nullptr;
}

engine::Camera* Game::MainCamera() {
    Game* game = Instance();
    if (!game) return nullptr;
    // An empty handle means never found or destroyed since, and both lead to a new lookup. While
    // the remembered camera lives it is kept, even if another one becomes the main camera.
    if (!game->_mainCamera.Get()) game->_mainCamera = engine::Handle<engine::Camera>(engine::Camera::Main());
    return game->_mainCamera.Get();
}

engine::Camera* Game::GuiOnMapCamera() {
    Game* game = Instance();
    if (!game) return nullptr;
    if (!game->_guiOnMapCamera.Get()) {
        // Walks all cameras and stops at the first with the matching name. As long as there is
        // none, the handle stays empty and each call repeats the whole walk.
        for (engine::Camera* camera : game->GetEngine().FindObjectsOfType<engine::Camera>(true)) {
            if (camera->GetGameObject().Name() == GUI_ON_MAP_CAMERA) {
                game->_guiOnMapCamera = engine::Handle<engine::Camera>(camera);
                break;
            }
        }
    }
    return game->_guiOnMapCamera.Get();
}

namespace {

// Nothing is remembered between calls, so each one pays for a search by name. An object that has
// the name but no virtual camera also gives null.
engine::VirtualCamera* FindVirtualCamera(const char* name) {
    Game* game = Game::Instance();
    if (!game) return nullptr;
    engine::GameObject* object = game->GetEngine().Find(name);
    return object ? object->GetComponent<engine::VirtualCamera>() : nullptr;
}

} // namespace

engine::VirtualCamera* Game::CommonVirtualCamera() { return FindVirtualCamera(COMMON_VIRTUAL_CAMERA); }
engine::VirtualCamera* Game::MoveVirtualCamera() { return FindVirtualCamera(MOVE_VIRTUAL_CAMERA); }
engine::VirtualCamera* Game::TargetVirtualCamera() { return FindVirtualCamera(TARGET_VIRTUAL_CAMERA); }

void Game::SetActiveCamera(engine::VirtualCamera* camera) {
    if (!camera) return;
    // The others are lowered before the chosen one is raised, so no two of the three end up
    // sharing the top priority. With Common at 10, choosing Move sets Common and Target to 0 and
    // then Move to 10. A camera outside the three works too: all three drop to 0.
    for (engine::VirtualCamera* c : {CommonVirtualCamera(), MoveVirtualCamera(), TargetVirtualCamera()}) {
        if (c && c != camera) c->SetPriority(0);
    }
    camera->SetPriority(ACTIVE_CAMERA_PRIORITY);
}

engine::ui::Canvas* Game::MainCanvas() {
    Game* game = Instance();
    if (!game) return nullptr;
    if (game->_mainCanvas.Get()) return game->_mainCanvas.Get();
    engine::ui::Canvas* canvas = nullptr;
    if (engine::GameObject* root = game->GetEngine().Find("Canvas")) canvas = root->GetComponent<engine::ui::Canvas>();
    // Reached both when no object is called "Canvas" and when that object has no canvas component.
    // Nested canvases are skipped, as only a root one can stand for the whole interface.
    if (!canvas) {
        for (engine::ui::Canvas* c : game->GetEngine().FindObjectsOfType<engine::ui::Canvas>()) {
            if (c->IsRootCanvas()) {
                canvas = c;
                break;
            }
        }
    }
    // When nothing was found this stores an empty handle, so the next call searches again.
    game->_mainCanvas = engine::Handle<engine::ui::Canvas>(canvas);
    return canvas;
}

// The instance serves only as a guard here; the event system itself comes from the engine's own
// current one.
engine::ui::EventSystem* Game::EventSystem() { return Instance() ? engine::ui::EventSystem::Current() : nullptr; }

IPlatformMobile& Game::Mobile() { return CheckedMember(Checked("Mobile")._platformMobile, "Mobile"); }
GameNetwork& Game::Network() { return CheckedMember(Checked("Network")._gameNetwork, "Network"); }
GameConsts& Game::Consts() { return CheckedMember(Checked("Consts")._gameConsts, "Consts"); }

ServerData* Game::Server() {
    Game* game = Instance();
    return game ? game->_serverData.get() : nullptr;
}

IServerDataUpdater& Game::ServerDataUpdater() {
    return CheckedMember(Checked("ServerDataUpdater")._serverDataUpdater, "ServerDataUpdater");
}

// Throws without the central object, yet can still return null while the handle holds no live
// screen.
PreloaderScreen* Game::Preloader() { return Checked("Preloader")._preloader.Get(); }

IAdvertisingController& Game::AdvertisingController() {
    return CheckedMember(Checked("AdvertisingController")._advertisingController, "AdvertisingController");
}

sdk::IMobileAds* Game::MobileAds() {
    Game* game = Instance();
    return game ? game->_mobileAds.get() : nullptr;
}

// Null does not tell an overlay canvas from a missing one; a caller that must know the difference
// has to ask `MainCanvas`.
engine::ui::ICanvasCamera* Game::GuiCamera() {
    engine::ui::Canvas* canvas = MainCanvas();
    if (!canvas || canvas->GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera();
}

IConsentController& Game::ConsentController() {
    return CheckedMember(Checked("ConsentController")._consentController, "ConsentController");
}

sdk::IVibration* Game::Vibration() {
    Game* game = Instance();
    return game ? game->_vibration.get() : nullptr;
}

IEventsController& Game::EventsController() {
    return CheckedMember(Checked("EventsController")._eventsController, "EventsController");
}

// The loader is held by a `shared_ptr`, which `CheckedMember` does not accept, so the same check
// is written out. The reference takes no share in the ownership.
DataLoader& Game::GetDataLoader() {
    Game& game = Checked("DataLoader");
    ENGINE_CHECK(game._dataLoader != nullptr, "DataLoader");
    if (!game._dataLoader) throw std::logic_error("Game.DataLoader is not made yet");
    return *game._dataLoader;
}

IMapLoader& Game::MapLoader() { return CheckedMember(Checked("MapLoader")._mapLoader, "MapLoader"); }

GameLocalization* Game::Localization() {
    Game* game = Instance();
    return game ? game->_localization.get() : nullptr;
}

// Comes from the HUD controller, so it is null until that controller exists, even when the central
// object is there.
Locker* Game::Locker() {
    Game* game = Instance();
    return game && game->_hudController ? game->_hudController->Locker() : nullptr;
}

ILoadingOverlay* Game::Loader() {
    Game* game = Instance();
    return game && game->_hudController ? game->_hudController->Loader() : nullptr;
}

IServiceProvider* Game::ServiceProvider() { return MobileServiceProvider(); }

IMobileServiceProvider* Game::MobileServiceProvider() {
    Game* game = Instance();
    return game ? game->_serviceProvider.get() : nullptr;
}

GameLogger* Game::GameLogger() {
    Game* game = Instance();
    return game ? game->_gameLogger.get() : nullptr;
}

ServerLogs* Game::ServerLogs() {
    Game* game = Instance();
    return game ? game->_serverLogs.get() : nullptr;
}

AssetsManager* Game::Assets() {
    Game* game = Instance();
    return game ? game->_assetsManager.get() : nullptr;
}

SoundManager* Game::Sound() {
    Game* game = Instance();
    return game ? game->_sound.get() : nullptr;
}

engine::AudioListener* Game::AudioListener() {
    Game* game = Instance();
    if (!game) return nullptr;
    if (!game->_audioListener) game->_audioListener = game->GetEngine().FindObjectOfType<engine::AudioListener>();
    return game->_audioListener.Get();
}

GameReloader* Game::GameReloader() {
    Game* game = Instance();
    return game ? game->_reloader.Get() : nullptr;
}

// Code that runs before the reloader is made, or after it is gone, is therefore told that the
// application is in the foreground.
bool Game::IsActive() {
    game::GameReloader* reloader = GameReloader();
    return !reloader || reloader->IsActive();
}

bool Game::IsSskError() { return Checked("IsSskError")._wasSskError; }

// Asks the current engine rather than the central object, so it works before a `Game` exists.
// Without an engine the answer is false.
bool Game::IsTablet() {
    engine::Engine* engine = engine::Engine::Current();
    return engine && DeviceTypeChecker::GetDeviceType(engine->GetScreen()) == DeviceTypeChecker::DeviceType::Tablet;
}

} // namespace game
