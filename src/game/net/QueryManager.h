#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/http/IHttpClient.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/net/GameNetwork.h"
#include "game/net/IQueryManagerHost.h"
#include "game/net/NetExceptions.h"
#include "game/net/Operation.h"
#include "game/services/IServiceProvider.h"

namespace game {

/// Sends operations to the game server one at a time in the order given, as signed
/// HTTP POST requests; numbers API requests, batches fire-and-forget operations and
/// reports each answer through its operation and a promise. Main thread only: the
/// owner pumps the HTTP client, and calls Update every frame for the poor-connection
/// mark. Every hold of the input lock taken for a request is released exactly once.
class QueryManager : public IServiceProvider {
public:
    static constexpr std::string_view TAG = "[QueryManager] ";
    static constexpr std::string_view REQUEST_LOCK_KEY = "REQUEST_LOCK_KEY";
    static constexpr std::string_view QUERY_MANAGER_WIN_LOCK = "QueryManager";
    static constexpr std::string_view GAME_LOGIC_KEY = "game_logic_error";
    static constexpr std::string_view SECOND_COPY_KEY = "second_game_copy";
    static constexpr std::string_view SERVER_NOT_AVAILABLE = "server_not_available";
    static constexpr std::string_view ERROR_SEQUENCE = "Err seq";
    /// Bodies this long or longer are logged as "[Too Long Response String]".
    static constexpr std::size_t MAX_LOGGED_RESPONSE = 8096;

    using LogType = QueryLogType;

    /// One queue entry; fixed once built.
    struct RequestBundle;

    /// The services are kept by reference and must outlive the manager; a null host
    /// means none of the game's windows, locks or player model.
    QueryManager(foundation::IHttpClient& http, GameNetwork& network, IQueryManagerHost* host = nullptr);
    ~QueryManager() override;
    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    /// Seconds for each transfer as a whole.
    int DefaultRequestTimeout = 15;
    /// Seconds after which a running transfer marks the connection as poor.
    int BadInternetTimeout = 5;
    /// Put the player id into the address.
    bool ShowUidInGet = true;
    /// False while a transfer has run longer than BadInternetTimeout.
    foundation::ReactiveProperty<bool> IsGoodInternet{true};

    // IServiceProvider
    bool IsValid() const override { return _isValid; }
    const std::string& Server() const override { return _server; }
    void SetServer(std::string server) override { _server = std::move(server); }
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    void SendLog(LogType type, const std::string& logText, const std::string& name) override;
    void Init(bool) override {}

    /// Sends the waiting batch now, even while another batch is in flight.
    void ForceSendMultiRequest() { CheckMultiQuery(true); }
    void Invalidate() { _isValid = false; }
    /// The manager goes: stops its transfer and rejects ("Can't send") every request it
    /// still holds, so nobody waits on them for good.
    void RejectAll();

    /// Reload support: stop accepting requests; wait for the answers of the numbered
    /// requests sent (failures count as answered); forget the queue but its head.
    void LockNewRequestsQueue() { _canAddNewRequestToQueue = false; }
    foundation::Promise<void> WaitForLastAnswers();
    void ResetManager();

    /// Checks the poor-connection mark against engine time; call once per frame.
    void Update();

    std::size_t QueueSize() const { return _requestsQueue.size(); }
    bool InProcess() const { return _inProcess; }
    std::size_t WaitingMultiCount() const { return _queueMulti.size(); }

private:
    struct LockTicket;
    struct ErrorWindowLocks;

    void CheckMultiQuery(bool force);
    /// Builds the bundle of an operation and queues it; throws on bad arguments.
    void Request(const std::shared_ptr<AbstractOperation>& operation, std::shared_ptr<LockTicket> ticket);
    void Process();
    void OnTransferDone(foundation::HttpResponse response);
    void HandleAnswer(const std::shared_ptr<AbstractOperation>& operation, const RequestBundle& bundle,
                      const foundation::HttpResponse& response);
    static bool IsTrustedServer(const std::string& server);
    void MarkSettled(const RequestBundle& bundle);
    void CheckWaitForLastAnswers();

    /// True when the failure was dealt with here (queue failed or kept waiting).
    bool ConnectionErrorStep(const foundation::HttpResponse* transfer);
    void ReportError(const std::shared_ptr<RequestBundle>& bundle, QueryErrorType type, const std::string& message,
                     bool needLogError, bool showWindow, long responseCode);
    void OpenErrorWindow(QueryErrorType type, const std::string& message, long responseCode);
    void ReleaseLock(LockTicket& ticket);
    /// The manager's own switches do not count as the connection coming back.
    void SetNetworkMode(GameMode mode);

    std::string BuildAddress(const std::string& file, bool withUid,
                             const std::vector<std::pair<std::string, std::string>>& leading = {}) const;
    bool AnyQueued(bool OperationOptions::*flag) const;
    bool AnyWindowAndResend() const;

    foundation::IHttpClient& _http;
    GameNetwork& _network;
    IQueryManagerHost* _host;
    std::unique_ptr<IQueryManagerHost> _headlessHost;

    std::string _server;
    foundation::Promise<void> _onConnect = foundation::Promise<void>::Resolved();
    std::deque<std::shared_ptr<RequestBundle>> _requestsQueue;
    bool _inProcess = false;
    foundation::HttpTransferId _transferId = 0;
    float _transferStarted = 0;
    std::uint32_t _sequence = 1;
    std::uint32_t _lastGotSequence = 0;
    std::uint32_t _epoch = 0;  // numbers of entries sent before the last reset do not count
    bool _canAddNewRequestToQueue = true;
    bool _isWaitingForLastAnswer = false;
    std::optional<foundation::Promise<void>> _waitForLastAnswerPromise;
    bool _isValid = true;
    std::vector<std::shared_ptr<AbstractOperation>> _queueMulti;
    bool _isMultiRequestProcessing = false;
    std::vector<std::shared_ptr<ErrorWindowLocks>> _openErrorWindows;
    int _modeToken = 0;
    bool _switchingMode = false;
    std::vector<foundation::HttpTransferId> _logUploads;
    // Windows may close after the manager is gone; their actions check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
