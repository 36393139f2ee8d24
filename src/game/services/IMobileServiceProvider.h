#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/services/IServiceProvider.h"

namespace game {

class QueryManager;
class ServerUser;

/// The mobile service provider (`MobileServiceProvider`, and the social-network build's
/// `SocialServiceProvider` deriving from it), as far as the application core calls it
/// beyond `IServiceProvider`. The service-provider subsystem implements it. Main thread only.
class IMobileServiceProvider : public IServiceProvider {
public:
    /// Drops static data downloaded for an older application version ("stat_ver").
    virtual void TryClearOldStaticData() = 0;
    /// Resolves when the static-data update has finished or its time limit passed; calls
    /// `onProgress` with the elapsed fraction. Never rejects.
    virtual foundation::Promise<void> WaitForLoadOrContinue(std::function<void(float fraction)> onProgress) = 0;
    /// The social-network build's login chain; resolved at once in the mobile build.
    virtual foundation::Promise<void> GetLoadPromise(bool relogin) = 0;
    /// The game's queued request manager; null when the provider has none.
    virtual QueryManager* GetQueryManager() = 0;
    /// `LocalServiceProvider.OnLateUpdate`: writes a pending save of the local profile
    /// when one is allowed. Called after every frame.
    virtual void LocalLateUpdate() = 0;
    /// Writes a pending save of the local profile now, allowed or not (pause and quit,
    /// where no next frame may come).
    virtual void FlushLocalSave() = 0;
    /// The local copy of the server profile has a user (`Game.ServerUser`).
    virtual bool HasServerUser() const = 0;
    /// The player record of the local profile copy (`Game.ServerUser`); null when there is
    /// none. Changed in place by the local handlers, the player state and the world.
    virtual game::ServerUser* ServerUser() { return nullptr; }
    /// `LocalServiceProvider.Commit`: the local profile copy changed; saved at frame end.
    virtual void CommitLocal() {}
    /// Sends the action log now instead of after its delay.
    virtual void ForceLog() {}
    /// Pumps the provider's transfers and the request manager; called once per frame.
    virtual void UpdateNetwork() {}
    /// The provider is being replaced: writes what is pending, stops its timers and
    /// refuses further work.
    virtual void Retire() { FlushLocalSave(); }
    /// `LocalServiceProvider.SaveLastSessionTimeAvailable`.
    virtual void SetSaveLastSessionTimeAvailable(bool available) = 0;
};

/// The least provider that settles at once: every request is answered on the device with
/// an empty answer of its type, the connection is made, the static-data update is done.
/// Server logs handed to it are announced on `ServerLogSent` (action and data).
class MobileServiceProviderHeadless : public IMobileServiceProvider {
public:
    struct ServerLog {
        std::string Action;
        foundation::fields::Json Data;
    };

    bool IsValid() const override { return true; }
    const std::string& Server() const override { return _server; }
    void SetServer(std::string server) override { _server = std::move(server); }
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    void SendLog(QueryLogType, const std::string&, const std::string&) override {}
    void Init(bool) override {}

    void TryClearOldStaticData() override {}
    foundation::Promise<void> WaitForLoadOrContinue(std::function<void(float)> onProgress) override;
    foundation::Promise<void> GetLoadPromise(bool) override { return foundation::Promise<void>::Resolved(); }
    QueryManager* GetQueryManager() override { return nullptr; }
    void LocalLateUpdate() override {}
    void FlushLocalSave() override {}
    bool HasServerUser() const override { return false; }
    void SetSaveLastSessionTimeAvailable(bool) override {}

    foundation::Observable<ServerLog> ServerLogSent() const { return _serverLogSent.AsObservable(); }

protected:
    /// The empty local answer of the operation's type, handed to the operation too.
    static ResponsePtr AnswerLocally(AbstractOperation& operation);

    std::string _server;
    foundation::Promise<void> _onConnect = foundation::Promise<void>::Resolved();
    foundation::Subject<ServerLog> _serverLogSent;
};

} // namespace game
