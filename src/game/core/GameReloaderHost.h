/*
 * Binds the `IReloaderHost` interface to one `Game`, so code holding the interface can drive a
 * reload without including the game's header.
 */
#pragma once

#include "game/core/IReloaderHost.h"

namespace game {

// A declaration is enough because only a reference is stored here; the accessors are used in the
// source file.
class Game;

/// The reloader's view of the central object: each call forwards to its accessors.
class GameReloaderHost final : public IReloaderHost {
public:
    explicit GameReloaderHost(Game& game) : _game(game) {}

    bool IsLoaded() const override;
    bool IsSskError() const override;
    const Settings* GetSettings() const override;
    void Save() override;
    void FlushLocalProfile() override;
    void SaveClientLog() override;
    void ClearNotifications() override;
    void OnStartReload() override;
    ReloadTargets CurrentTargets() override;
    void DisposeUserSockets() override;
    foundation::Promise<bool> CloseAllScreensPromise(std::string_view tag, bool force) override;
    foundation::Promise<void> WhenWindowsCreationAvailable() override;
    void ShowPreloader() override;
    void FreeUserData() override;
    void ClearCheckedGroups() override;
    void DestroyAdPartners() override;
    void StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader) override;
    void ClearLocks() override;
    foundation::Promise<void> OnConnect() const override;
    GameNetwork* Network() const override;
    IServiceProvider* ServiceProvider() const override;
    void UpdateServerData(const BaseApiResponse& response) override;
    void Quit() override;

private:
    // Not owned: the game must outlive this host. Being a reference, it cannot be null or be
    // pointed at another game later.
    Game& _game;
};

} // namespace game
