// The central object's session with the server: the load chain (the data loader, the
// preloader and what runs between the loaded data and the first playable frame), the save
// and the answers that end a session. Kept apart from Game.cpp so that neither object
// parses and optimises everything the central object touches.
#include "game/core/Game.h"

#include <exception>
#include <memory>

#include "engine/Engine.h"
#include "game/core/DataLoader.h"
#include "game/core/IDebugConsole.h"
#include "game/core/Locker.h"
#include "game/core/PreloaderScreen.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/data/sound/SoundManager.h"
#include "game/data/static/StaticData.h"
#include "game/hud/IHudController.h"
#include "game/net/QueryManager.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/platform/ISocialNetwork.h"
#include "game/player/IEventsController.h"
#include "game/player/IUserData.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/InfoWindow.h"
#include "game/world/IMapLoader.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"

namespace game {

// --- loading -------------------------------------------------------------------------------

void Game::StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader) {
    // Lowered before anything is replaced: `OnVersionError` and `OnSskError` choose their path by
    // this flag.
    IsLoaded.SetValue(false);
    // A load still pending keeps its promise: its waiters see the completion of the load
    // that replaces it rather than a failure.
    if (!GameLoadingPromise.IsPending()) GameLoadingPromise = foundation::Promise<void>();
    if (_services.Console) {
        _services.Console->SetVisible(false);
        _isDebugConsole = false;
    }
    // Must come before `Load` below, which is handed whatever `_preloader` refers to at that
    // moment.
    if (needShowPreloader) ShowPreloader();
    // The old chain then ends quietly, either through `LoadCancelledException` or at the check
    // before `OnLoadComplete`.
    if (_dataLoader) _dataLoader->Cancel();
    if (_services.SocialBuild) {
        _dataLoader = std::make_shared<DataLoaderSocial>(*this, isReload, needChangeSsk, _services.IframeVars);
    } else {
        _dataLoader = std::make_shared<DataLoaderMobile>(*this, isReload, needChangeSsk);
    }
    // This copy keeps the loader alive for its own chain after `_dataLoader` moves on, and lets
    // the chain tell whether it is still the current one.
    std::shared_ptr<DataLoader> loader = _dataLoader;
    engine::Handle<Game> self(this);
    // No rejection handler: a failed load stops here and leaves the preloader on screen.
    loader->Load(_preloader.Get())
        .Then([] { return Utils::NextFrame(3); })
        .Then([self, loader] {
            // Three frames have passed since the data arrived. The game may be gone, or another
            // `StartLoad` may have put a new loader in place, and a stale load must not complete
            // the new one.
            Game* game = self.Get();
            if (game && !loader->IsCancelled() && game->_dataLoader == loader) game->OnLoadComplete(loader);
        })
        .Catch([](const std::exception_ptr& error) {
            try {
                if (error) std::rethrow_exception(error);
            } catch (const LoadCancelledException&) {
                return;  // superseded by a newer load: nothing to report
            }
            // Other failures stay rejections. If `Load` itself failed, this chain leaves
            // `GameLoadingPromise` pending, so its waiters can still be served by a later load.
            std::rethrow_exception(error);
        });
}

void Game::ShowPreloader() {
    PreloaderScreen* preloader = FindOrCreatePreloader();
    // Without a preloader the load still runs; the closing steps check for null as well.
    if (!preloader) return;
    preloader->GetGameObject().SetActive(true);
    preloader->Initialize();
}

// Lets a reload mark the game as not loaded before its teardown. Anyone who asks during the
// teardown gets a pending promise, and `StartLoad` then finds it pending and keeps it, so those
// waiters see the new load finish.
void Game::OnStartReload() {
    IsLoaded.SetValue(false);
    if (!GameLoadingPromise.IsPending()) GameLoadingPromise = foundation::Promise<void>();
}

// Turns loaded data into a running game. Sound and user are told first, then `IsLoaded` rises, the
// HUD is set up and `GameLoadingPromise` resolves; the map and the fade-out follow in
// `ClosingChain`.
void Game::OnLoadComplete(const std::shared_ptr<DataLoader>&) {
    game::GameLogger::debug("OnLoadComplete");
    if (game::Locker* locker = Locker()) locker->ClearAllLocks();
    ServerLogs::LoadGame();
    if (_platformMobile) {
        if (IStorePurchases* purchases = _platformMobile->Purchases()) purchases->OnGameLoad();
    }
    Utils::NextFrame(1).Then([] {
        // The game may have been destroyed by the next frame.
        if (Instance()) ServerLogs::SavesLogsOccupiedSpace();
    });
    if (_sound) _sound->OnActivate();
    if (IUserData* user = User()) user->OnLoad();
    IsLoaded.SetValue(true);
    ++_loadCount;
    _screenWidth = GetEngine().GetScreen().Width();
    _screenHeight = GetEngine().GetScreen().Height();
    _hudController->InitHud();
    // A reload brings a new user, so the subscription to the former one goes first; with no user
    // none is left.
    _eventsSubscription.Dispose();
    if (IUserData* user = User()) {
        IEventsController* events = _eventsController.get();
        _eventsSubscription = user->EventsUpdated().Subscribe([events](const foundation::Unit&) { events->TryInitialize(); });
    }
    // The subscription covers later updates, this call what the user already holds.
    _eventsController->TryInitialize();
    // Resolved before the map is loaded: waiters must not take it to mean that `CurrentMap` is
    // ready.
    GameLoadingPromise.TryResolve();

    engine::Handle<Game> self(this);
    // `Finally` also runs when a closing step was rejected. The steps that release the fade lock
    // are skipped then, so it is released here too.
    ClosingChain().Finally([self] {
        Game* game = self.Get();
        if (!game) return;
        if (game::Locker* locker = Locker()) locker->Unlock(FADEOUT_LOCK);
        if (const std::shared_ptr<MapBase>& map = game->CurrentMap.Value()) map->CheckOnStart();
    });
}

// Runs the steps between loaded data and the visible game one after another. Frames pass between
// them, so each step that needs the game or the preloader looks it up again through the handle and
// resolves at once if it is gone. A rejected step skips those after it.
foundation::Promise<void> Game::ClosingChain() {
    engine::Handle<Game> self(this);
    auto preloader = [self]() -> PreloaderScreen* {
        Game* game = self.Get();
        return game ? game->_preloader.Get() : nullptr;
    };
    auto progress = [preloader](int value) {
        if (PreloaderScreen* p = preloader()) p->SetProgress(value);
    };
    return Utils::NextFrame(10)
        .Then([self] { return self.Get() ? Social().CheckAdvertProfile() : foundation::Promise<void>::Resolved(); })
        .Then([preloader] {
            PreloaderScreen* p = preloader();
            return p ? p->CheckSocialSave() : foundation::Promise<void>::Resolved();
        })
        .Then([self, progress] {
            Game* game = self.Get();
            if (!game || !game->_staticData) return foundation::Promise<void>::Resolved();
            // This stage fills 60 to 80 of the progress bar: a fraction of 0.5 gives 60 + 10 = 70,
            // and 0.99 gives 79 because the cast drops the remainder.
            return game->_staticData->Upgrades().ForceCreateExpression(
                [progress](float p) { progress(60 + static_cast<int>(20 * p)); }, [] { return Utils::NextFrame(1); });
        })
        .Then([self, progress] {
            Game* game = self.Get();
            if (!game) return foundation::Promise<void>::Resolved();
            IUserData* user = User();
            const IUserMap* map = user ? user->GetMapById(1) : nullptr;
            // The last stage fills 80 to 100, so a fraction of 0.5 shows 90. Without a user the
            // map loader is still called, with a null map.
            return game->_mapLoader->Load(map, [progress](float p) { progress(80 + static_cast<int>(20 * p)); });
        })
        .Then([self] {
            if (!self.Get()) return foundation::Promise<void>::Resolved();
            ServerLogs::SendLog("game_enter");
            return Windows().CheckRestartWindowQueue();
        })
        .Then([preloader] {
            game::GameLogger::warning("FadeOut");
            // Locked before the fade begins and released once it ends, so the lock spans the whole
            // fade.
            if (game::Locker* locker = Locker()) locker->LockOnce(FADEOUT_LOCK);
            PreloaderScreen* p = preloader();
            foundation::Promise<void> faded = p ? p->FadeOut() : foundation::Promise<void>::Resolved();
            return faded.Then([] {
                if (game::Locker* locker = Locker()) locker->Unlock(FADEOUT_LOCK);
            });
        })
        .Then([] {
            if (game::Locker* locker = Locker()) locker->Unlock(FADEOUT_LOCK);
        });
}

// --- session answers -----------------------------------------------------------------------

void Game::Save(const std::string& actionEvent, const std::map<std::string, foundation::fields::Json>& params) {
    if (IServiceProvider* provider = ServiceProvider()) {
        auto operation = std::make_shared<SaveDataOperation>(actionEvent, params,
                                                             CharacterDeliveryComponent::LAST_CONSUME_UNITS);
        // A failed save is only logged; the caller gets no result to act on.
        provider->RequestPromise(operation, true).Catch([](const std::exception_ptr& error) {
            game::GameLogger::warning(std::string(TAG) + "save failed: " + foundation::DescribeException(error));
        });
    }
    // Comes after the operation has been given `LAST_CONSUME_UNITS`, and does not wait for the
    // server's answer.
    CharacterDeliveryComponent::ClearConsumeUnitsLogs();
}

void Game::OnBadUid() {
    Game* game = Instance();
    if (!game) return;
    // Shares its flag with the two handlers below: once set, a later version or session-key error
    // returns early and opens no window.
    game->_wasSskError = true;
    if (IMobileServiceProvider* provider = MobileServiceProvider()) {
        if (QueryManager* queries = provider->GetQueryManager()) queries->Invalidate();
    }
}

void Game::OnVersionError() {
    Game* game = Instance();
    if (!game || game->_wasSskError) return;
    game->_wasSskError = true;
    game::GameLogger::warning("!!!WRONG MOBILE VERSION!!!");
    // `IsLoaded` rises before `GameLoadingPromise` resolves, so an error during a load opens the
    // window only after that load completes.
    if (game->IsLoaded.Value()) {
        Windows().OpenForcedUpdateWindow();
    } else {
        // A load that goes on past the preloader's message would leave the old build playable.
        game->GameLoadingPromise
            .Then([] {
                if (Instance()) Windows().OpenForcedUpdateWindow();
            })
            .Catch([](const std::exception_ptr&) {});
    }
    if (PreloaderScreen* preloader = game->_preloader.Get()) preloader->OnVersionError();
}

void Game::OnSskError() {
    Game* game = Instance();
    if (game && game->_wasSskError) return;
    game::GameLogger::warning("!!!WRONG SESSION KEY!!!");
    // Before the game is loaded the error is only logged. The flag stays down, so the same answer
    // after the load still opens the window.
    if (!game || !game->IsLoaded.Value()) return;
    InfoWindowDef def;
    def.Title = Localize("attention");
    def.Text = Localize("second_game_copy");
    def.CanClose = false;
    def.ShowCloseButton = true;
    def.CloseAllOther = false;
    def.Minimize = true;
    def.Buttons = {Localize("ok")};
    std::optional<foundation::Promise<void>> closed = Windows().OpenInfoWindow(def);
    // Closing the window ends the application; if no window could be opened, it ends at once.
    if (closed) closed->Then([] { Quit(); });
    else Quit();
    game->_wasSskError = true;
}

} // namespace game
