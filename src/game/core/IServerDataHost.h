#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/promise/Promise.h"

namespace game {

class BaseApiResponse;

/// What the server data holder reaches in the game around it: the player model, the
/// service provider's operations, windows, the reloader, sound and the client log.
/// Main thread only.
class IServerDataHost {
public:
    using Json = foundation::fields::Json;
    using Answer = foundation::Promise<std::shared_ptr<BaseApiResponse>>;

    virtual ~IServerDataHost() = default;

    /// `UserData.Uid`; none while there is no player model.
    virtual std::optional<std::string> CurrentUid() const = 0;
    /// `UserData.OnServerDrop`.
    virtual void OnServerDrop(const Json& drop) = 0;
    /// `LocalServiceProvider.SaveLastSessionTimeAvailable`.
    virtual void SetSaveLastSessionTimeAvailable(bool available) = 0;
    /// Sends the local save of a replacement profile (with the input lock) and gives its answer.
    virtual Answer SaveServerProfile(const Json& profile, bool isSync) = 0;
    /// The "Update" / "Profile Updated!" information window; `onClosed` runs when it closes.
    virtual void ShowProfileUpdated(std::function<void()> onClosed) = 0;
    /// Clears the user's settings when the user data and its settings exist.
    virtual void ClearUserSettings() = 0;
    /// The user data and its settings exist.
    virtual bool HasUserSettings() const = 0;
    /// `ServerDataUpdater.Update`.
    virtual void ApplyResponse(const BaseApiResponse& response) = 0;
    /// The profile was replaced in place: the player's parts made from the old record are
    /// made again from the next one.
    virtual void RebuildProfileParts() {}
    virtual void ReactivateSound() = 0;
    /// `GameReloader.Reload`.
    virtual void Reload(bool needChangeSsk, bool forceReload) = 0;
    /// Writes the player's items to the log when the user data and its items exist.
    virtual void LogAllItemsForDebug() = 0;
    /// The current client log, as a game log, bypassing the upload throttle.
    virtual void SendServerRequestedLogs() = 0;
    /// The player's profile marks a tester.
    virtual bool IsTester() const = 0;
    virtual void OpenTestWindow() = 0;
    /// The mobile service provider's local copy of the server profile has a user.
    virtual bool HasServerUser() const = 0;
    /// `Settings.USE_MULTI_OFFERS_UPDATER`.
    virtual bool UseMultiOffersUpdater() const = 0;
    /// Offer updates, sent with the input lock.
    virtual Answer SendOfferMultiUpdate(const Json& offers) = 0;
    virtual Answer SendOfferUpdate(const std::string& offerId, const Json& value) = 0;
};

/// No player model: every record is for somebody else, so nothing is applied.
class ServerDataHostHeadless : public IServerDataHost {
public:
    std::optional<std::string> CurrentUid() const override { return std::nullopt; }
    void OnServerDrop(const Json&) override {}
    void SetSaveLastSessionTimeAvailable(bool) override {}
    Answer SaveServerProfile(const Json&, bool) override { return NoProvider(); }
    void ShowProfileUpdated(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ClearUserSettings() override {}
    bool HasUserSettings() const override { return false; }
    void ApplyResponse(const BaseApiResponse&) override {}
    void ReactivateSound() override {}
    void Reload(bool, bool) override {}
    void LogAllItemsForDebug() override {}
    void SendServerRequestedLogs() override {}
    bool IsTester() const override { return false; }
    void OpenTestWindow() override {}
    bool HasServerUser() const override { return false; }
    bool UseMultiOffersUpdater() const override { return true; }
    Answer SendOfferMultiUpdate(const Json&) override { return NoProvider(); }
    Answer SendOfferUpdate(const std::string&, const Json&) override { return NoProvider(); }

private:
    static Answer NoProvider() { return Answer::Rejected(std::runtime_error("Can't send")); }
};

} // namespace game
