/*
 * Sends operations to the game server one at a time, in the order they were queued. RequestAny
 * takes the input lock and hands over to Request, which numbers, serialises and signs the record
 * into a bundle; Process posts the head of the queue, and OnTransferDone settles it and starts the
 * next. The head stays queued while its transfer runs, so a connection failure can leave it there
 * to be sent again. Sequence numbers and an epoch track which requests are settled, which
 * WaitForLastAnswers depends on. Fire-and-forget operations are gathered into batches that take
 * the same path, while log uploads bypass the queue.
 */
#include "game/net/QueryManager.h"

#include <algorithm>
#include <utility>

#include "foundation/log/LogSink.h"
#include "game/net/INetEnvironment.h"
#include "game/net/NetJson.h"
#include "game/net/RequestSigning.h"

namespace game {

using foundation::HttpResponse;
using foundation::HttpResult;
using foundation::LogSink;

/// The hold of the input lock (and the overlay shown with it) of one request.
struct QueryManager::LockTicket {
    // True from taking the lock until ReleaseLock gives it back. It stays false when no lock was
    // asked for or the host has no locker.
    bool held = false;
    bool loaderShown = false;
};

/// The locks an open error window took away and gives back when it closes.
struct QueryManager::ErrorWindowLocks {
    std::vector<std::string> keys;
};

// One queued request with everything needed to post it. Address, signature and body are built
// once, so sending it again repeats the same "rnd" value and sequence number.
struct QueryManager::RequestBundle {
    foundation::Promise<HttpResponse> Callback;
    OperationOptions Options;
    std::string Uri;
    std::string Signature;
    std::string JsonRequestString;
    std::string Action;
    // Stays 0 for a request that is not a BaseApiRequest, and MarkSettled skips it then.
    std::uint32_t Sequence = 0;
    // The manager's _epoch at the time of queuing. ResetManager raises _epoch, so a bundle from
    // before a reset can be told apart.
    std::uint32_t Epoch = 0;
    std::shared_ptr<LockTicket> Ticket;

    /// The "rnd" query value of the address.
    std::string GetRnd() const {
        auto query = Uri.find('?');
        if (query == std::string::npos) return {};
        auto start = Uri.find("rnd=", query);
        if (start == std::string::npos) return {};
        start += 4;
        // For "?rnd=12&uid=7" this gives "12". When rnd comes last, find returns npos and the huge
        // length makes substr take the rest of the text.
        return Uri.substr(start, Uri.find('&', start) - start);
    }
};

QueryManager::QueryManager(foundation::IHttpClient& http, GameNetwork& network, IQueryManagerHost* host)
    : _http(http), _network(network), _host(host) {
    // With no host passed in, the manager owns a headless one, so _host is not null and the other
    // methods use it without a check.
    if (!_host) {
        _headlessHost = std::make_unique<QueryManagerHostHeadless>();
        _host = _headlessHost.get();
    }
    // A request kept after a connection failure leaves again once the connection is back.
    _modeToken = _network.Updated.Subscribe([this](GameMode mode) {
        if (mode == GameMode::Online && !_switchingMode) Process();
    });
}

QueryManager::~QueryManager() {
    _network.Updated.Unsubscribe(_modeToken);
    // The completion callbacks hold a plain this pointer, so running transfers are cancelled
    // before the manager goes away.
    if (_inProcess) _http.Cancel(_transferId);
    for (auto id : _logUploads) _http.Cancel(id);
}

// Server and file are joined with no separator, so _server has to end with its own slash. Values
// are escaped, names are not. With no leading parameters and the uid "7" the query is
// "rnd=...&uid=7".
std::string QueryManager::BuildAddress(const std::string& file, bool withUid,
                                       const std::vector<std::pair<std::string, std::string>>& leading) const {
    std::vector<std::pair<std::string, std::string>> parameters = leading;
    parameters.emplace_back("rnd", RequestSigning::Rnd());
    auto uid = NetEnvironment::Current().Uid();
    bool hasUid = withUid && uid && !uid->empty();
    if (hasUid) {
        auto existing = std::find_if(parameters.begin(), parameters.end(), [](auto& p) { return p.first == "uid"; });
        // SendLog already passes a uid among the leading parameters; it is overwritten in place so
        // that the address does not carry two.
        if (existing != parameters.end()) existing->second = *uid;
        else parameters.emplace_back("uid", *uid);
    }
    std::string address = _server + file + "?";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) address += "&";
        address += parameters[i].first + "=" + RequestSigning::Escape(parameters[i].second);
    }
    return address;
}

foundation::Promise<QueryManager::ResponsePtr> QueryManager::RequestAny(std::shared_ptr<AbstractOperation> operation,
                                                                        bool needLock) {
    // A closed queue is reported through the promise, while the bad calls below throw.
    if (!_canAddNewRequestToQueue) return foundation::Promise<ResponsePtr>::Rejected(CantSendException());
    // Checked before the lock is taken, so a bad call leaves no hold behind.
    if (_server.empty()) throw std::invalid_argument(std::string(TAG) + "Invalid parameters");
    if (!operation) throw std::invalid_argument(std::string(TAG) + "Operation is null");
    if (!operation->RequestObject()) throw std::invalid_argument(std::string(TAG) + "Hasn't RequestObject");

    // The waiting batch goes first, even while another is running, so it gets an earlier sequence
    // number and queue place than this request.
    CheckMultiQuery(true);

    auto ticket = std::make_shared<LockTicket>();
    if (needLock) {
        if (IInputLocker* locker = _host->Locker()) {
            locker->Lock(std::string(REQUEST_LOCK_KEY));
            ticket->held = true;
            if (ILoadingOverlay* loader = _host->Loader(); loader && _host->NeedShowLoaderWhenQueryLocksScreen()) {
                loader->Show();
                ticket->loaderShown = true;
            }
        }
    }

    foundation::Promise<ResponsePtr> result;
    // Subscribed before Request is called, because Process can fail the queue within that call.
    operation->SubscribeAny(
        [this, result, ticket](const ResponsePtr& response) mutable {
            ReleaseLock(*ticket);
            if (auto* api = dynamic_cast<BaseApiResponse*>(response.get())) {
                const std::string uid = _host->DropOwnerUid();
                if (!uid.empty()) api->FixServerDrop(uid);
            }
            // HandleAnswer has already marked the bundle as settled by now, so the check counts
            // this answer too.
            CheckWaitForLastAnswers();
            result.TryResolve(response);
        },
        [this, result, ticket](std::exception_ptr error) mutable {
            ReleaseLock(*ticket);
            CheckWaitForLastAnswers();
            result.TryReject(error);
        });
    Request(operation, ticket);
    return result;
}

// The order matters: the record is prepared and numbered before it becomes text, and the signature
// is made from exactly the text that Process posts after it.
void QueryManager::Request(const std::shared_ptr<AbstractOperation>& operation, std::shared_ptr<LockTicket> ticket) {
    auto bundle = std::make_shared<RequestBundle>();
    bundle->Uri = BuildAddress(operation->GetRequestFile(), ShowUidInGet);
    BaseRequest* request = operation->RequestObject();
    request->PrepareToSend();
    if (auto* api = dynamic_cast<BaseApiRequest*>(request)) {
        std::uint32_t number = _sequence++;
        LogSink::Debug(std::string(TAG) + "--> Got sequence [" + std::to_string(number) + "]");
        api->Sequence = number;
        bundle->Sequence = number;
        // Has to follow the numbering, since the time report includes the sequence number.
        operation->SendCreateTimeIfNeed();
        LogSink::Debug(std::string(TAG) + "--> Operation ready " + operation->ToString());
        bundle->Action = api->Action;
    }
    auto json = request->ToJson();
    bundle->JsonRequestString = foundation::fields::DumpJson(json);
    bundle->Signature = RequestSigning::Signature(bundle->JsonRequestString);
    bundle->Options = operation->Options();
    bundle->Epoch = _epoch;
    bundle->Ticket = std::move(ticket);

    if (NetJson::DebugLogOn()) {
        // The record's log form: members it marks secret (a purchase receipt) are null.
        auto logJson = request->ToJson(foundation::fields::WriteOptions{.forLog = true});
        RequestSigning::Redact(logJson);
        LogSink::Debug(std::string(TAG) + "--> Request " + bundle->Uri + " " + operation->ToString() + "\r\n" +
                       foundation::fields::DumpJson(logJson));
    }

    // The bundle owns its callback, so the continuations hold it weakly: a strong hold would
    // keep every queued request alive after the manager is gone. Whoever settles the
    // callback holds the bundle at that moment.
    std::weak_ptr<RequestBundle> weak = bundle;
    bundle->Callback.Then(
        [this, operation, weak](const HttpResponse& response) {
            if (auto held = weak.lock()) HandleAnswer(operation, *held, response);
        },
        [this, operation, weak](std::exception_ptr error) {
            // Marked before OnError, whose subscribed handler checks whether the last answer has
            // come. A bundle that is already gone skips the mark, but the operation still hears of
            // the failure.
            if (auto held = weak.lock()) MarkSettled(*held);
            operation->OnError(error);
        });
    // Queued after its continuations are attached, as Process may settle it right away.
    _requestsQueue.push_back(bundle);
    Process();
}

// Starts the transfer of the head if the manager is valid and idle, else does nothing, so callers
// need not check first.
void QueryManager::Process() {
    if (!_isValid || _inProcess || _requestsQueue.empty()) return;
    std::shared_ptr<RequestBundle> head = _requestsQueue.front();
    // A true result means the step dealt with the failure, by keeping the queue for later or by
    // failing it. False means no queued entry asks for the internet check, and the transfer is
    // tried even though the network looks unreachable.
    if (!_network.NetworkReachable() && ConnectionErrorStep(nullptr)) return;
    // The step may have failed the queue while it was reached anyway.
    if (_requestsQueue.empty() || _requestsQueue.front() != head || _inProcess) {
        // Starts over with whatever is at the head now. If a handler has already started a
        // transfer, the nested call returns at once.
        Process();
        return;
    }

    foundation::HttpRequest request;
    request.method = "POST";
    request.url = head->Uri;
    request.contentType = "application/json";
    request.body = head->Signature + head->JsonRequestString;
    request.timeoutMs = DefaultRequestTimeout * 1000;
    // Blocks a second transfer until OnTransferDone or RejectAll clears it.
    _inProcess = true;
    _transferStarted = NetEnvironment::Current().EngineTime();
    LogSink::Debug(std::string(TAG) + "--> SendWebRequest " + head->Uri);
    _transferId = _http.Start(request, [this](HttpResponse response) { OnTransferDone(std::move(response)); });
}

// Marks the connection as bad once a transfer has run for BadInternetTimeout, without cancelling
// it. With a limit of 5 and a start at 10, that happens from 15 on. OnTransferDone sets the value
// back to true.
void QueryManager::Update() {
    if (_inProcess && IsGoodInternet.Value() &&
        NetEnvironment::Current().EngineTime() - _transferStarted >= static_cast<float>(BadInternetTimeout))
        IsGoodInternet.SetValue(false);
}

void QueryManager::OnTransferDone(HttpResponse response) {
    LogSink::Debug(std::string(TAG) + "SendRequest Completed. Result=" + std::string(HttpResultName(response.result)) +
                   "; code=" + std::to_string(response.status));
    _inProcess = false;
    _transferId = 0;
    IsGoodInternet.SetValue(true);
    if (_requestsQueue.empty()) return;
    std::shared_ptr<RequestBundle> head = _requestsQueue.front();

    if (response.IsDelivered()) {
        // Taken out before the callback runs, so handlers see the queue without the answered
        // request.
        _requestsQueue.pop_front();
        SetNetworkMode(GameMode::Online);
        head->Callback.Resolve(std::move(response));
    } else {
        std::exception_ptr failure =
            std::make_exception_ptr(TransferException(HttpResultName(response.result), response.status));
        // Success here means that the exchange itself worked but the response does not count as
        // delivered: only this request fails, with its status in the TransferException. Other
        // results are connection failures and go through ConnectionErrorStep.
        if (response.result != HttpResult::Success) {
            failure = std::make_exception_ptr(NoInternetException());
            // The queue is not restarted here. If the head was kept, closing the no-connection
            // window or a change to Online sends it again.
            if (ConnectionErrorStep(&response)) return;
        }
        // Handlers run by the step may have changed the queue, so the front is removed only if it
        // is still this request.
        if (!_requestsQueue.empty() && _requestsQueue.front() == head) _requestsQueue.pop_front();
        head->Callback.Reject(failure);
    }
    Process();
}

void QueryManager::HandleAnswer(const std::shared_ptr<AbstractOperation>& operation, const RequestBundle& bundle,
                                const HttpResponse& transfer) {
    const std::string& body = transfer.body;
    if (NetJson::DebugLogOn())
        LogSink::Debug(std::string(TAG) + "<-- Response " + operation->ToString() + "\r\n" +
                       (body.size() < MAX_LOGGED_RESPONSE ? RequestSigning::RedactForLog(body)
                                                          : std::string("[Too Long Response String]")));
    // Done before the operation is told, because its handlers compare the counters in
    // CheckWaitForLastAnswers.
    MarkSettled(bundle);

    std::shared_ptr<BaseResponse> response = operation->ParseAnswer(body, std::string(TAG));
    response->FromTrustedServer = IsTrustedServer(_server);
    // Inner answers get the same mark, since a batch hands them to the host one by one.
    if (auto* api = dynamic_cast<BaseApiResponse*>(response.get()); api && api->Responses)
        for (const auto& inner : *api->Responses)
            if (inner) inner->FromTrustedServer = response->FromTrustedServer;

    if (response->Warning && !response->Warning->empty())
        LogSink::Warning(std::string(TAG) + " <-- Response Warning " + *response->Warning + " " + operation->ToString());
    if (!response->HasError()) {
        operation->OnResponse(response);
        return;
    }
    const std::string& error = *response->Error;
    // The sequence error gets its own window key and is logged as a warning; other server errors
    // are logged as errors.
    QueryErrorType type =
        error.find(ERROR_SEQUENCE) != std::string::npos ? QueryErrorType::SecondCopy : QueryErrorType::GameLogic;
    // The failed request already left the queue: its own flag counts beside the queued ones.
    auto self = std::make_shared<RequestBundle>(bundle);
    bool showWindow = bundle.Options.NeedShowWindowError || AnyQueued(&OperationOptions::NeedShowWindowError);
    // Called before OnError, so this request's own hold is released before the window remembers
    // the remaining locks. The copied bundle shares the ticket, so the later release from OnError
    // finds nothing left to do.
    ReportError(self, type, error, true, showWindow, transfer.status);
    operation->OnError(std::make_exception_ptr(ServerLogicException(error)));
}

bool QueryManager::IsTrustedServer(const std::string& server) {
    // The HTTP client verifies peers and host names over TLS; plain HTTP only to the loopback.
    return server.rfind("https://", 0) == 0 || server.rfind("http://127.0.0.1:", 0) == 0 ||
           server.rfind("http://127.0.0.1/", 0) == 0;
}

// Keeps the highest settled number: after 5, a late 4 changes nothing. The epoch test matters
// after a reset: a kept head numbered 9 would otherwise raise the counter to 9 while new requests
// start again at 1.
void QueryManager::MarkSettled(const RequestBundle& bundle) {
    if (bundle.Sequence != 0 && bundle.Epoch == _epoch && bundle.Sequence > _lastGotSequence)
        _lastGotSequence = bundle.Sequence;
}

void QueryManager::CheckWaitForLastAnswers() {
    // _sequence is the next number to give out. With 6 next and 5 settled last, no numbered
    // request is outstanding.
    if (_isWaitingForLastAnswer && _sequence == _lastGotSequence + 1 && _waitForLastAnswerPromise)
        _waitForLastAnswerPromise->TryResolve();
}

bool QueryManager::AnyQueued(bool OperationOptions::*flag) const {
    return std::any_of(_requestsQueue.begin(), _requestsQueue.end(), [flag](auto& b) { return b->Options.*flag; });
}

// Both flags must be set on the same entry. Two AnyQueued calls would also accept one entry with
// the window flag and another with the resend flag.
bool QueryManager::AnyWindowAndResend() const {
    return std::any_of(_requestsQueue.begin(), _requestsQueue.end(), [](auto& b) {
        return b->Options.NeedShowWindowError && b->Options.NeedSendRequestOnErrorClose;
    });
}

// Returns true when the caller must not go on with the head. If A asks for the internet check and
// B both shows a window and resends, A and B stay queued behind the window. Without B, A is
// rejected with NoInternetException, as is the rest of the queue. The mode becomes Offline in
// either case.
bool QueryManager::ConnectionErrorStep(const HttpResponse* transfer) {
    bool dealt = false;
    if (AnyQueued(&OperationOptions::NeedCheckInternet)) {
        const std::string message = std::string(TAG) + "InternetReachability NotReachable";
        LogSink::Warning(message);
        std::shared_ptr<RequestBundle> head = _requestsQueue.empty() ? nullptr : _requestsQueue.front();
        // Not logged again, as the warning above has done it. The code -1 stands for no transfer
        // having been made.
        ReportError(head, QueryErrorType::Network, message, false, AnyQueued(&OperationOptions::NeedShowWindowError),
                    transfer ? transfer->status : -1);
        if (!AnyWindowAndResend()) {
            // Taken out first: a rejection handler may queue new requests.
            auto failed = std::move(_requestsQueue);
            // A moved-from deque has no guaranteed content, so it is emptied explicitly.
            _requestsQueue.clear();
            for (auto& bundle : failed) bundle->Callback.TryReject(std::make_exception_ptr(NoInternetException()));
        }
        dealt = true;
    }
    SetNetworkMode(GameMode::Offline);
    return dealt;
}

// While the flag is up, the constructor's subscription ignores the change. Otherwise going Online
// in OnTransferDone could start the next request before the current answer is handled.
void QueryManager::SetNetworkMode(GameMode mode) {
    _switchingMode = true;
    _network.SetMode(mode);
    _switchingMode = false;
}

// Can be called repeatedly for one ticket, which happens when ReportError and then the error
// handler release it: the flags are cleared first, so the second call does nothing.
void QueryManager::ReleaseLock(LockTicket& ticket) {
    if (ticket.loaderShown) {
        ticket.loaderShown = false;
        if (ILoadingOverlay* loader = _host->Loader()) loader->Hide(false);
    }
    if (!ticket.held) return;
    ticket.held = false;
    // While an error window holds the locks away, the hold is one of those it remembered.
    for (auto it = _openErrorWindows.rbegin(); it != _openErrorWindows.rend(); ++it) {
        auto& keys = (*it)->keys;
        if (auto key = std::find(keys.begin(), keys.end(), REQUEST_LOCK_KEY); key != keys.end()) {
            // Removes a single entry, one hold's worth. The locker itself was already cleared when
            // the window opened, so dropping the key here keeps it from being locked again on
            // close.
            keys.erase(key);
            return;
        }
    }
    if (IInputLocker* locker = _host->Locker()) locker->Unlock(std::string(REQUEST_LOCK_KEY));
}

// Releases the request's hold before a window can open, so that OpenErrorWindow does not remember
// it. The overlay is hidden even when the bundle is null.
void QueryManager::ReportError(const std::shared_ptr<RequestBundle>& bundle, QueryErrorType type,
                               const std::string& message, bool needLogError, bool showWindow, long responseCode) {
    if (bundle && bundle->Ticket) ReleaseLock(*bundle->Ticket);
    if (ILoadingOverlay* loader = _host->Loader()) loader->Hide(false);
    if (needLogError) {
        std::string line = std::string(TAG) + "Query Error [" + std::string(QueryErrorTypeName(type)) + "]";
        if (!message.empty()) line += ": " + message;
        if (type == QueryErrorType::GameLogic) LogSink::Error(line);
        else LogSink::Warning(line);
    }
    if (!showWindow) return;
    if (IErrorWindows* windows = _host->Windows()) windows->HolderSetTopOrder();
    OpenErrorWindow(type, message, responseCode);
}

void QueryManager::OpenErrorWindow(QueryErrorType type, const std::string& message, long responseCode) {
    IErrorWindows* windows = _host->Windows();
    if (!windows) return;
    auto remembered = std::make_shared<ErrorWindowLocks>();
    if (IInputLocker* locker = _host->Locker()) {
        // The keys must be read before ClearAllLocks, or there would be nothing to give back.
        remembered->keys = locker->GetAllLocks();
        locker->ClearAllLocks();
    }

    if (type == QueryErrorType::Network) {
        // Its locks are not given back. Closing it sends the kept request again.
        windows->OpenNoConnection([this, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock()) Process();
        });
        return;
    }

    // Two comma-separated lists in the same order, such as "a,b" and "11,22". They cover the
    // requests still queued; the one that failed has already left.
    std::string actions, rnds;
    for (std::size_t i = 0; i < _requestsQueue.size(); ++i) {
        if (i) {
            actions += ",";
            rnds += ",";
        }
        actions += _requestsQueue[i]->Action;
        rnds += _requestsQueue[i]->GetRnd();
    }
    IErrorWindows::LogParams logParams = {
        {"actions", actions}, {"rnds", rnds}, {"responseCode", static_cast<std::int64_t>(responseCode)}};
    std::string key(type == QueryErrorType::SecondCopy  ? SECOND_COPY_KEY
                    : type == QueryErrorType::Server    ? SERVER_NOT_AVAILABLE
                                                        : GAME_LOGIC_KEY);
    // Registered while the window is open, so ReleaseLock can take out the holds of requests that
    // finish meanwhile.
    _openErrorWindows.push_back(remembered);
    windows->OpenError(key, message, [this, remembered, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock()) return;  // the window outlived the manager
        // Unregistered first: from here on ReleaseLock talks to the locker again. The keys locked
        // next are those whose requests did not finish while the window was open.
        std::erase(_openErrorWindows, remembered);
        if (IInputLocker* locker = _host->Locker(); locker && !remembered->keys.empty()) locker->Lock(remembered->keys);
        if (IErrorWindows* w = _host->Windows()) {
            w->RemoveAllNewWindowsCreationAvailableLocks(std::string(QUERY_MANAGER_WIN_LOCK));
            w->HolderSetBaseOrder();
        }
        if (AnyQueued(&OperationOptions::NeedSendRequestOnErrorClose)) Process();
    }, logParams);
}

// Sent at once if no batch is running. Otherwise the operation waits until the running batch is
// answered or the next RequestAny pushes it out.
void QueryManager::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    if (!operation) return;
    _queueMulti.push_back(std::move(operation));
    CheckMultiQuery(false);
}

void QueryManager::CheckMultiQuery(bool force) {
    // Force overrides only the running batch. A closed queue, a wait for the last answers or a
    // missing server address still holds the batch back.
    if ((_isMultiRequestProcessing && !force) || !_canAddNewRequestToQueue || _queueMulti.empty() ||
        _isWaitingForLastAnswer || _server.empty())
        return;
    std::vector<std::shared_ptr<AbstractOperation>> sent;
    std::vector<std::shared_ptr<BaseRequest>> records;
    for (auto& operation : _queueMulti) {
        BaseRequest* request = operation->RequestObject();
        // An operation without a request is dropped, as the queue is cleared below.
        if (!request) continue;
        // The operation keeps its record alive; the batch shares it without owning it.
        records.emplace_back(std::shared_ptr<BaseRequest>(operation, request));
        sent.push_back(operation);
    }
    // Must be emptied before RequestAny, which calls CheckMultiQuery(true) itself and would
    // otherwise batch the same operations again.
    _queueMulti.clear();
    if (records.empty()) return;
    _isMultiRequestProcessing = true;
    auto batch = std::make_shared<MultiRequestOperation>(std::move(records));
    RequestAny(batch, false)
        .Then([this](const ResponsePtr& response) {
            auto* answer = static_cast<BaseApiResponse*>(response.get());
            // Inner answers go to the host; the batched operations do not get OnResponse from
            // here.
            if (answer->Responses)
                for (const auto& inner : *answer->Responses)
                    if (inner) _host->UpdateServerData(*inner);
            // Lowered before the next check, which returns early while the flag is up.
            _isMultiRequestProcessing = false;
            if (!_isWaitingForLastAnswer) CheckMultiQuery(false);
        })
        .Catch([this, sent](std::exception_ptr error) {
            _isMultiRequestProcessing = false;
            // A transfer that failed goes again with the next batch; a server's refusal
            // or a reset drops it.
            bool transport = false;
            // Rethrowing is how the type behind an exception_ptr is found out.
            // ServerLogicException and CantSendException end in the last handler and leave
            // transport false.
            try {
                if (error) std::rethrow_exception(error);
            } catch (const NoInternetException&) {
                transport = true;
            } catch (const TransferException&) {
                transport = true;
            } catch (...) {
            }
            // Put in front to keep the order: failed A and B with C waiting become A, B, C.
            // Nothing is sent here; the next MultiRequest or RequestAny does that.
            if (transport) _queueMulti.insert(_queueMulti.begin(), sent.begin(), sent.end());
        });
}

// Resolves when the numbered requests are settled, or at once when offline. Batches are held back
// from this call until ResetManager clears the flag. Calls made while a promise is pending share
// it.
foundation::Promise<void> QueryManager::WaitForLastAnswers() {
    if (_network.IsOffline()) return foundation::Promise<void>::Resolved();
    _isWaitingForLastAnswer = true;
    if (!_waitForLastAnswerPromise || !_waitForLastAnswerPromise->IsPending())
        _waitForLastAnswerPromise = foundation::Promise<void>();
    // Copied before the check, because a handler run by it may call ResetManager, which empties
    // the member.
    auto promise = *_waitForLastAnswerPromise;
    CheckWaitForLastAnswers();
    return promise;
}

void QueryManager::ResetManager() {
    std::vector<std::shared_ptr<RequestBundle>> dropped;
    if (!_requestsQueue.empty()) {
        // The head is kept because its transfer may be running and OnTransferDone settles whatever
        // stands in front. With A, B and C queued, B and C are dropped.
        dropped.assign(_requestsQueue.begin() + 1, _requestsQueue.end());
        _requestsQueue.resize(1);
    }
    _isValid = true;
    _sequence = 1;
    _lastGotSequence = 0;
    ++_epoch;
    _canAddNewRequestToQueue = true;
    _isWaitingForLastAnswer = false;
    if (_waitForLastAnswerPromise) {
        auto promise = *_waitForLastAnswerPromise;
        _waitForLastAnswerPromise.reset();
        promise.TryResolve();
    }
    // Rejected last, when the counters and flags are already fresh, so a handler that queues a new
    // request gets a number of the new epoch.
    for (auto& bundle : dropped) bundle->Callback.TryReject(std::make_exception_ptr(CantSendException()));
}

void QueryManager::RejectAll() {
    // Process does nothing from now on, until ResetManager sets the flag again.
    _isValid = false;
    if (_inProcess) _http.Cancel(_transferId);
    _inProcess = false;
    std::deque<std::shared_ptr<RequestBundle>> dropped;
    // Swapped out before the rejections, so handlers find an empty queue. Operations waiting for a
    // batch are released without a call to OnError.
    dropped.swap(_requestsQueue);
    std::vector<std::shared_ptr<AbstractOperation>> multi;
    multi.swap(_queueMulti);
    for (auto& bundle : dropped) bundle->Callback.TryReject(std::make_exception_ptr(CantSendException()));
}

// Posts the zipped text outside the request queue: it takes no sequence number and may run beside
// a queued transfer. Empty text is ignored.
void QueryManager::SendLog(LogType type, const std::string& logText, const std::string& name) {
    if (logText.empty()) return;
    if (_server.empty()) {
        LogSink::Warning(std::string(TAG) + "Send Log skipped: no log address");
        return;
    }
    auto uid = NetEnvironment::Current().Uid();
    auto sn = NetEnvironment::Current().SocialNetwork();
    std::vector<std::pair<std::string, std::string>> leading = {
        {"uid", uid.value_or("")}, {"sn", sn.value_or("")}, {"ver", NetEnvironment::Current().AppVersion()}};
    if (!name.empty()) leading.emplace_back("name", name);
    std::string address = BuildAddress(type == LogType::CRASH ? "crash_log.php" : "gamelog.php", ShowUidInGet, leading);

    foundation::HttpRequest request;
    request.method = "POST";
    request.url = address;
    request.contentType = "application/octet-stream";
    request.body = RequestSigning::Zip(logText);
    request.timeoutMs = 0;
    LogSink::Debug(std::string(TAG) + "Send Log" + (name.empty() ? std::string(" ") : " " + name + " ") + "-> " +
                   address);
    // The id is known only once Start returns, after the callback has been built, so both share it
    // through this pointer. The callback uses it to leave _logUploads.
    auto id = std::make_shared<foundation::HttpTransferId>(0);
    *id = _http.Start(request, [this, id](HttpResponse response) {
        std::erase(_logUploads, *id);
        LogSink::Debug(std::string(TAG) + "SendLog Completed with: " +
                       (response.result == HttpResult::Success ? std::string("OK") : "Error " + response.error));
    });
    // Remembered so that the destructor can cancel an unfinished upload.
    _logUploads.push_back(*id);
}

} // namespace game
