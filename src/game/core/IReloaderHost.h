#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>

#include "foundation/promise/Promise.h"

namespace game {

class BaseApiResponse;

class GameNetwork;
class IServiceProvider;
class QueryManager;
struct Settings;

/// The objects a reload works on, taken once when the reload starts, so that every step
/// acts on them even when the game replaces its own in the meantime. An empty member
/// means there is nothing of that kind; its step is skipped.
struct ReloadTargets {
    /// The mobile service provider's request manager. Not owned; it must live until the
    /// reload has started the new load (the new load replaces it).
    QueryManager* RequestManager = nullptr;
    /// `AssetsLoader.UnloadAll` of the asset manager; settles when the assets are freed.
    std::function<foundation::Promise<void>()> UnloadAllAssets;
    /// `HUDController.Free`.
    std::function<void()> FreeHud;
    /// `SocialNetwork.Free`.
    std::function<void()> FreeSocial;
};

/// What the reloader reaches in the game around it: the central object's state and
/// services, named after the operations it calls. Main thread only.
class IReloaderHost {
public:
    virtual ~IReloaderHost() = default;

    /// `Game.IsLoaded`.
    virtual bool IsLoaded() const = 0;
    /// `Game.IsSskError`: a session-key or version error happened in this process.
    virtual bool IsSskError() const = 0;
    /// The loaded settings block; null while none is loaded.
    virtual const Settings* GetSettings() const = 0;

    /// `Game.Save` with an empty action and no parameters.
    virtual void Save() = 0;
    /// Writes the local profile now when a write is pending (it otherwise waits for the
    /// end of a frame that may never come once the application is in the background).
    virtual void FlushLocalProfile() = 0;
    /// Saves the client log file.
    virtual void SaveClientLog() = 0;

    /// `MobileNotifications.ClearNotifications`.
    virtual void ClearNotifications() = 0;
    /// `Game.OnStartReload`.
    virtual void OnStartReload() = 0;
    /// The objects current now; called once at the start of each reload.
    virtual ReloadTargets CurrentTargets() = 0;
    /// Disposes the current user's push-channel subscriptions when they exist.
    virtual void DisposeUserSockets() = 0;
    /// `WindowsController.CloseAllScreensPromise`: false when a creation lock kept every
    /// window open.
    virtual foundation::Promise<bool> CloseAllScreensPromise(std::string_view tag, bool force) = 0;
    /// `WindowsController.WhenCreationAvailable`: resolved once no creation lock is held.
    virtual foundation::Promise<void> WhenWindowsCreationAvailable() = 0;
    /// `Game.ShowPreloader`: shows the preloader with its progress back at 0.
    virtual void ShowPreloader() = 0;
    /// Frees the current user data with force and empties `Game.UserData`.
    virtual void FreeUserData() = 0;
    /// Empties `StaticDataUpdater.CheckedGroupsInCurrentSession`.
    virtual void ClearCheckedGroups() = 0;
    /// `AdvertisingController.DestroyPartners`.
    virtual void DestroyAdPartners() = 0;
    /// `Game.StartLoad`.
    virtual void StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader) = 0;
    /// Clears every input lock.
    virtual void ClearLocks() = 0;

    /// The mobile service provider's connection promise (`OnConnect`).
    virtual foundation::Promise<void> OnConnect() const = 0;
    /// `Game.Network`; null while there is none.
    virtual GameNetwork* Network() const = 0;
    /// `Game.ServiceProvider`; null while there is none.
    virtual IServiceProvider* ServiceProvider() const = 0;
    /// `ServerDataUpdater.Update`.
    virtual void UpdateServerData(const BaseApiResponse& response) = 0;

    /// `Game.Quit`.
    virtual void Quit() = 0;
};

/// No game around: nothing is loaded, there are no settings, no network and no provider,
/// and every teardown step has nothing to do.
class ReloaderHostHeadless : public IReloaderHost {
public:
    bool IsLoaded() const override { return false; }
    bool IsSskError() const override { return false; }
    const Settings* GetSettings() const override { return nullptr; }
    void Save() override {}
    void FlushLocalProfile() override {}
    void SaveClientLog() override {}
    void ClearNotifications() override {}
    void OnStartReload() override {}
    ReloadTargets CurrentTargets() override { return {}; }
    void DisposeUserSockets() override {}
    foundation::Promise<bool> CloseAllScreensPromise(std::string_view, bool) override {
        return foundation::Promise<bool>::Resolved(true);
    }
    foundation::Promise<void> WhenWindowsCreationAvailable() override { return foundation::Promise<void>::Resolved(); }
    void ShowPreloader() override {}
    void FreeUserData() override {}
    void ClearCheckedGroups() override {}
    void DestroyAdPartners() override {}
    void StartLoad(bool, bool, bool) override {}
    void ClearLocks() override {}
    foundation::Promise<void> OnConnect() const override {
        return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    }
    GameNetwork* Network() const override { return nullptr; }
    IServiceProvider* ServiceProvider() const override { return nullptr; }
    void UpdateServerData(const BaseApiResponse&) override {}
    void Quit() override {}
};

} // namespace game
