#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class BaseApiResponse;

/// Named input locks (the game's `Locker`), as far as the request manager uses them.
class IInputLocker {
public:
    virtual ~IInputLocker() = default;
    virtual void Lock(const std::string& key) = 0;
    virtual void Lock(const std::vector<std::string>& keys) = 0;
    /// Removes one hold of the key.
    virtual void Unlock(const std::string& key) = 0;
    virtual std::vector<std::string> GetAllLocks() const = 0;
    virtual void ClearAllLocks() = 0;
};

/// The busy overlay (`Game.Loader`).
class ILoadingOverlay {
public:
    virtual ~ILoadingOverlay() = default;
    virtual void Show() = 0;
    /// Shows it; a tap on it calls `onTap` (earlier tap actions dropped).
    virtual void Show(std::function<void()> onTap) {
        (void)onTap;
        Show();
    }
    virtual void Hide(bool instantly) = 0;
};

/// The part of the window system the request manager opens its windows through.
class IErrorWindows {
public:
    using LogParams = nlohmann::ordered_json;
    virtual ~IErrorWindows() = default;

    virtual void HolderSetTopOrder() = 0;
    virtual void HolderSetBaseOrder() = 0;
    virtual void RemoveAllNewWindowsCreationAvailableLocks(const std::string& lockKey) = 0;
    /// The plain information window "no connection" / "No connection": closable, no
    /// close button, other windows stay, the one below is minimised. `onClosed` runs
    /// when it closes, however that happens.
    virtual void OpenNoConnection(std::function<void()> onClosed) = 0;
    /// The localized error window of `key` (closes the other windows first) with one
    /// button that closes it and runs `onButton`.
    virtual void OpenError(const std::string& key, const std::string& message, std::function<void()> onButton,
                           const LogParams& logParams) = 0;
};

/// What the request manager reaches in the game around it. Any of the services may be
/// missing (null) at a given moment: the locker and overlay live under the HUD.
class IQueryManagerHost {
public:
    virtual ~IQueryManagerHost() = default;
    virtual IInputLocker* Locker() = 0;
    virtual ILoadingOverlay* Loader() = 0;
    virtual IErrorWindows* Windows() = 0;
    /// The settings switch that shows the overlay while a request holds the input lock.
    virtual bool NeedShowLoaderWhenQueryLocksScreen() const = 0;
    /// Applies one answer of a batch to the player model (the server data updater).
    virtual void UpdateServerData(const BaseApiResponse& response) = 0;
    /// The current player's id, whose server drops an answer repairs; empty when none.
    virtual std::string DropOwnerUid() const { return {}; }
};

/// No HUD, no windows, no player model: failures are only logged.
class QueryManagerHostHeadless : public IQueryManagerHost {
public:
    IInputLocker* Locker() override { return nullptr; }
    ILoadingOverlay* Loader() override { return nullptr; }
    IErrorWindows* Windows() override { return nullptr; }
    bool NeedShowLoaderWhenQueryLocksScreen() const override { return false; }
    void UpdateServerData(const BaseApiResponse&) override {}
};

} // namespace game
