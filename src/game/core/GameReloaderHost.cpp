/*
 * Carries out the reloader's requests on the running game, partly through the held `_game`
 * reference and partly through `Game`'s static accessors. Where a service comes as a pointer and
 * is used here, a missing one makes the step do nothing, or makes `OnConnect` reject. Services
 * that come as references are used directly. Nothing is remembered between calls, so the order of
 * a reload's steps is up to the caller.
 */
#include "game/core/GameReloaderHost.h"

#include <stdexcept>
#include <string>

#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/net/push/UserSockets.h"
#include "game/services/StaticDataUpdater.h"
#include "game/ads/IAdvertisingController.h"
#include "game/hud/IHudController.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/IUserData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/ui/IWindowsController.h"

namespace game {

bool GameReloaderHost::IsLoaded() const { return _game.IsLoaded.Value(); }

bool GameReloaderHost::IsSskError() const { return _game.WasSskError(); }

const Settings* GameReloaderHost::GetSettings() const { return Game::Settings(); }

void GameReloaderHost::Save() { Game::Save(); }

void GameReloaderHost::FlushLocalProfile() {
    if (IMobileServiceProvider* provider = Game::MobileServiceProvider()) provider->FlushLocalSave();
}

void GameReloaderHost::SaveClientLog() {
    if (game::GameLogger* logger = Game::GameLogger()) logger->Save();
}

void GameReloaderHost::ClearNotifications() {
    // The platform is made by the first load; before it there is nothing scheduled.
    if (_game._platformMobile) _game._platformMobile->ClearNotifications();
}

void GameReloaderHost::OnStartReload() { _game.OnStartReload(); }

// Picks out the objects now, while the closures act on them later. Each closure holds a raw
// pointer, so a service swapped in meanwhile is not the one freed, and the picked one must still
// exist when its closure runs.
ReloadTargets GameReloaderHost::CurrentTargets() {
    ReloadTargets targets;
    if (IMobileServiceProvider* provider = Game::MobileServiceProvider()) targets.RequestManager = provider->GetQueryManager();
    if (AssetsManager* assets = Game::Assets()) {
        AssetsLoader* loader = &assets->Loader();
        targets.UnloadAllAssets = [loader] {
            loader->UnloadAll();
            // `UnloadAll` has returned by now, so the caller has nothing further to wait for.
            return foundation::Promise<void>::Resolved();
        };
    }
    IHudController* hud = &Game::HUD();
    targets.FreeHud = [hud] { hud->Free(); };
    ISocialNetwork* social = &Game::Social();
    targets.FreeSocial = [social] { social->Free(); };
    return targets;
}

void GameReloaderHost::DisposeUserSockets() {
    if (IUserData* user = Game::User()) {
        if (UserSockets* sockets = user->Sockets()) sockets->Dispose();
    }
}

foundation::Promise<bool> GameReloaderHost::CloseAllScreensPromise(std::string_view tag, bool force) {
    return Game::Windows().CloseAllScreensPromise(std::string(tag), force);
}

foundation::Promise<void> GameReloaderHost::WhenWindowsCreationAvailable() { return Game::Windows().WhenCreationAvailable(); }

void GameReloaderHost::ShowPreloader() { _game.ShowPreloader(); }

void GameReloaderHost::FreeUserData() {
    // The local `shared_ptr` keeps the user alive through `Free(true)`, even if the property
    // changes during the call. The property is emptied afterwards, also when there was no user.
    if (std::shared_ptr<IUserData> user = _game.UserData.Value()) user->Free(true);
    _game.UserData.SetValue(nullptr);
}

// The set is static, so without this it would carry over into the next load.
void GameReloaderHost::ClearCheckedGroups() { StaticDataUpdater::CheckedGroupsInCurrentSession.clear(); }

void GameReloaderHost::DestroyAdPartners() { Game::AdvertisingController().DestroyPartners(); }

// Returns with the load merely started; its completion shows in the game's `GameLoadingPromise`.
void GameReloaderHost::StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader) {
    _game.StartLoad(isReload, needChangeSsk, needShowPreloader);
}

void GameReloaderHost::ClearLocks() {
    if (game::Locker* locker = Game::Locker()) locker->ClearAllLocks();
}

foundation::Promise<void> GameReloaderHost::OnConnect() const {
    IServiceProvider* provider = Game::ServiceProvider();
    // A missing provider is reported as a rejection, so callers handle it in the same chain as a
    // failed connection.
    if (!provider) return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    return provider->OnConnect();
}

// Borrowed pointer: the game keeps ownership, and it is null while there is no network object.
GameNetwork* GameReloaderHost::Network() const { return _game._gameNetwork.get(); }

IServiceProvider* GameReloaderHost::ServiceProvider() const { return Game::ServiceProvider(); }

void GameReloaderHost::UpdateServerData(const BaseApiResponse& response) { Game::ServerDataUpdater().Update(response); }

void GameReloaderHost::Quit() { Game::Quit(); }

} // namespace game
