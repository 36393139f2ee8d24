#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/http/IHttpClient.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/OperationsLogFile.h"

namespace game {

class GameNetwork;
class IServerDataUpdater;
class IQueryManagerHost;
class QueryManagerAsync;
class UserRegisterData;

/// The game's service provider: an operation with a local handler runs on the device's
/// profile copy and is logged; the log goes to the server in batches once the login
/// chain has connected. Any other operation waits for that connection and is refused
/// (with the "no connection" dialog) while there is none. Main thread only.
class MobileServiceProvider : public IMobileServiceProvider {
public:
    static constexpr const char* TAG = "[MobileServiceProvider]";
    static constexpr const char* LOG_FILE_NAME = LocalServiceProvider::LOG_FILE_NAME;
    static constexpr const char* VERSION_PREF = "stat_ver";
    /// Seconds between two attempts of the login chain.
    static constexpr float RETRY_DELAY = 10.f;

    /// Most log entries per batch; the backend answer's "logs_batch" replaces it.
    static inline std::int32_t MaxLogsPerReq = 10;

    /// What the request managers send through. Null members: an own curl client, the
    /// game's network holder (else an own one) and the game as host (else none).
    struct Transport {
        foundation::IHttpClient* http = nullptr;
        GameNetwork* network = nullptr;
        IQueryManagerHost* host = nullptr;
    };

    MobileServiceProvider();
    explicit MobileServiceProvider(LocalServiceProvider::Stores stores);
    MobileServiceProvider(LocalServiceProvider::Stores stores, Transport transport);
    ~MobileServiceProvider() override;
    MobileServiceProvider(const MobileServiceProvider&) = delete;
    MobileServiceProvider& operator=(const MobileServiceProvider&) = delete;

    bool IsValid() const override { return _isValid; }
    const std::string& Server() const override;
    void SetServer(std::string server) override;
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    void SendLog(QueryLogType type, const std::string& logText, const std::string& name) override;
    void Init(bool relogin) override;

    /// Clears the downloaded static data of every group once per application update.
    void TryClearOldStaticData() override;
    foundation::Promise<void> WaitForLoadOrContinue(std::function<void(float)> onProgress) override;
    foundation::Promise<void> GetLoadPromise(bool relogin) override;
    QueryManager* GetQueryManager() override { return _queryManager.get(); }
    QueryManagerAsync* AsyncQueryManager() { return _asyncQueryManager.get(); }
    void UpdateNetwork() override;
    /// End of frame: the action log, then the profile files, each when it changed.
    void LocalLateUpdate() override;
    void FlushLocalSave() override { LocalLateUpdate(); }
    void Retire() override;
    bool HasServerUser() const override { return _local->Data().User != nullptr; }
    game::ServerUser* ServerUser() override { return _local->Data().User.get(); }
    void CommitLocal() override { _local->Commit(); }
    void ForceLog() override;
    void SetSaveLastSessionTimeAvailable(bool available) override {
        LocalServiceProvider::SaveLastSessionTimeAvailable = available;
    }

    // --- login chain -----------------------------------------------------------------------
    virtual foundation::Promise<void> RegisterUser();
    virtual foundation::Promise<void> GetProfile();
    virtual foundation::Promise<void> GetBackendServer(bool relogin);
    virtual foundation::Promise<void> GetServerProfile(bool relogin);
    /// Extra seconds the start waits for fresh static data.
    float WaitLoadModelTime = 0;
    const std::vector<std::string>& ProfileUpdateActions() const { return _profileUpdateActions; }
    /// The backend answers applied so far over the defaults.
    const BackendSettings& Backend() const { return _backend; }

    // --- operations log --------------------------------------------------------------------
    void InvalidateAll();
    /// Drops the log for good: nothing is logged afterwards and the file is removed.
    void ClearLogs();
    /// Sends the log in batches of `MaxLogsPerReq`, each after the previous answer.
    foundation::Promise<void> SendTmpLogToServer();
    /// The log entries as written to the file, oldest first.
    std::vector<foundation::fields::Json> Logs() const;
    std::size_t LogCount() const { return _logs.size(); }
    bool IsProcess() const { return _isProcess; }
    bool WasStartWithoutLogs() const { return _wasStartWithoutLogs; }
    LocalServiceProvider& Local() { return *_local; }

    /// Server logs handed over ("fllogs" actions), announced with their action and data.
    struct ServerLog {
        std::string Action;
        foundation::fields::Json Data;
    };
    foundation::Observable<ServerLog> ServerLogSent() const { return _serverLogSent.AsObservable(); }

protected:
    /// Runs `attempt` until one succeeds, `RETRY_DELAY` seconds apart, while valid.
    foundation::Promise<void> RetryChain(std::function<foundation::Promise<void>()> attempt);
    void ApplyBackendAnswer(const GetServerResponse& answer, bool relogin);
    /// Starts the player's push channel from "wss" with the profile's channels.
    void StartPushChannel(const GetServerResponse& answer);
    static UserRegisterData* RegisterData();
    /// The central object's updater; null without it.
    static IServerDataUpdater* Updater();
    /// The running social network's code; empty on a phone.
    static std::string NetworkName();

private:
    using LogEntry = OperationLogEntry;  // its text made once; the file is these texts joined

    void ReadLogs();
    void RejectOnConnect();
    void LogAction(AbstractOperation& operation, const BaseResponse* response);
    void RestartSendTimer();
    void SendStep();
    /// Puts on disk what the file lacks: the new entries appended to the journal, or,
    /// after entries were dropped, the whole log rewritten and the journal removed.
    void WriteLogs();
    bool FoldLogs();
    std::string JournalPath() const;
    /// JournalPath() in a kept string, valid until the next call.
    const std::string& KeptJournalPath();
    /// The log entry's text into `out`; false when a record of it is not streamed.
    bool AppendEntryText(const BaseRequest* request, const BaseResponse* response, std::string& out) const;
    void CheckActionToSendUserProfile(const AbstractOperation& operation);
    void ShowNoConnection(const AbstractOperation& operation);
    void OnConnectHandler();
    float LogDelay() const;

    std::unique_ptr<LocalServiceProvider> _local;
    std::unique_ptr<foundation::IHttpClient> _ownHttp;
    foundation::IHttpClient* _http = nullptr;
    std::unique_ptr<GameNetwork> _ownNetwork;
    std::unique_ptr<QueryManager> _queryManager;
    std::unique_ptr<QueryManagerAsync> _asyncQueryManager;
    foundation::Promise<void> _onConnect;
    bool _isValid = true;
    std::vector<std::string> _profileUpdateActions;
    BackendSettings _backend;

    std::vector<LogEntry> _logs;
    std::string _entryText;    // room for the text of the entry being logged
    std::string _journalText;  // room for the lines appended at a frame end
    std::string _journalPath;  // room for the journal's path
    std::size_t _writtenCount = 0;  // the first entries, on disk in the file or its journal
    std::int64_t _writtenSeq = 0;   // the highest number that reached the file or its journal
    bool _needFold = false;         // the file must be rewritten: entries went, or the journal broke
    bool _canAddLogs = true;
    bool _wasStartWithoutLogs = true;
    bool _onConnectLogAdded = false;
    bool _isProcess = false;
    std::optional<foundation::Tween> _delayToSendTween;
    std::optional<foundation::Tween> _retryTween;
    std::shared_ptr<std::function<void()>> _chainRun;  // the attempt the retry timer runs
    std::vector<foundation::Tween> _frameTweens;
    foundation::Disposable _waitForLoadFrame;  // the start-up wait's per-frame check

    foundation::Subject<ServerLog> _serverLogSent;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game

namespace game {

/// The social-network build's provider: the network's login gives the identity, so the
/// chain only fetches the backend settings and the server profile.
class SocialServiceProvider : public MobileServiceProvider {
public:
    using MobileServiceProvider::MobileServiceProvider;

    foundation::Promise<void> GetLoadPromise(bool relogin) override;
    foundation::Promise<void> RegisterUser() override { return foundation::Promise<void>::Resolved(); }
};

} // namespace game
