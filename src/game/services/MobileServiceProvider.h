#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

/// The game's service provider: an operation with a local handler runs on the device's
/// profile copy and is logged; any other waits for the connection of the login chain
/// and is refused (with the "no connection" dialog) while there is none. Main thread only.
class MobileServiceProvider : public IMobileServiceProvider {
public:
    static constexpr const char* TAG = "[MobileServiceProvider]";
    static constexpr const char* LOG_FILE_NAME = LocalServiceProvider::LOG_FILE_NAME;
    static constexpr const char* VERSION_PREF = "stat_ver";

    /// One logged local action: the request and its answer as sent later.
    struct LoggedAction {
        foundation::fields::Json Request;
        foundation::fields::Json Response;
    };

    MobileServiceProvider();
    explicit MobileServiceProvider(LocalServiceProvider::Stores stores);

    bool IsValid() const override { return _isValid; }
    const std::string& Server() const override { return _server; }
    void SetServer(std::string server) override { _server = std::move(server); }
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    void SendLog(QueryLogType, const std::string&, const std::string&) override {}
    void Init(bool relogin) override;

    void TryClearOldStaticData() override {}
    foundation::Promise<void> WaitForLoadOrContinue(std::function<void(float)> onProgress) override;
    /// The login chain is not part of this provider yet: the connection stays pending.
    foundation::Promise<void> GetLoadPromise(bool) override { return foundation::Promise<void>(); }
    QueryManager* GetQueryManager() override { return nullptr; }
    void LocalLateUpdate() override { _local->OnLateUpdate(); }
    void FlushLocalSave() override { _local->OnLateUpdate(); }
    bool HasServerUser() const override { return _local->Data().User != nullptr; }
    game::ServerUser* ServerUser() override { return _local->Data().User.get(); }
    void CommitLocal() override { _local->Commit(); }
    void SetSaveLastSessionTimeAvailable(bool available) override {
        LocalServiceProvider::SaveLastSessionTimeAvailable = available;
    }

    void InvalidateAll();
    void ClearLogs() { _logs.clear(); }
    LocalServiceProvider& Local() { return *_local; }
    const std::vector<LoggedAction>& Logs() const { return _logs; }

    /// Server logs handed over ("fllogs" actions), announced with their action and data.
    struct ServerLog {
        std::string Action;
        foundation::fields::Json Data;
    };
    foundation::Observable<ServerLog> ServerLogSent() const { return _serverLogSent.AsObservable(); }

private:
    void LogAction(const AbstractOperation& operation, const BaseResponse* response);
    void ShowNoConnection(const AbstractOperation& operation);

    std::unique_ptr<LocalServiceProvider> _local;
    std::string _server;
    foundation::Promise<void> _onConnect;
    bool _isValid = true;
    std::vector<LoggedAction> _logs;
    foundation::Subject<ServerLog> _serverLogSent;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
