/*
 * Posts an operation to the server as soon as it is asked for, over a transfer of its own.
 * RequestAny checks its arguments, ties a promise to the operation, builds the signed text, then
 * either fails the operation at once or starts a transfer whose callback parses the answer.
 * Results go through the operation's OnResponse or OnError, and the promise follows from there.
 * Ids of unfinished transfers stay in _running so that destruction can cancel them.
 */
#include "game/net/QueryManagerAsync.h"

#include <stdexcept>

#include "foundation/log/LogSink.h"
#include "game/net/INetEnvironment.h"
#include "game/net/NetExceptions.h"
#include "game/net/QueryManager.h"
#include "game/net/NetJson.h"
#include "game/net/RequestSigning.h"

namespace game {

using foundation::HttpResponse;
using foundation::HttpResult;
using foundation::LogSink;

QueryManagerAsync::QueryManagerAsync(foundation::IHttpClient& http, GameNetwork& network)
    : _http(http), _network(network) {}

QueryManagerAsync::~QueryManagerAsync() {
    // The callbacks hold a bare this, so no transfer may be left to finish after the manager is
    // gone.
    for (auto id : _running) _http.Cancel(id);
}

foundation::Promise<QueryManagerAsync::ResponsePtr> QueryManagerAsync::RequestAny(
    std::shared_ptr<AbstractOperation> operation, bool) {
    // Bad arguments throw to the caller, while a missing network is reported through the promise.
    if (_server.empty()) throw std::invalid_argument(std::string(TAG) + "Invalid parameters");
    if (!operation) throw std::invalid_argument(std::string(TAG) + "Operation is null");
    BaseRequest* request = operation->RequestObject();
    if (!request) throw std::invalid_argument(std::string(TAG) + "Hasn't RequestObject");

    foundation::Promise<ResponsePtr> result;
    // Subscribed before the reachability check, because that check may fail the operation at once
    // and the promise must hear of it.
    operation->SubscribeAny([result](const ResponsePtr& response) mutable { result.TryResolve(response); },
                            [result](std::exception_ptr error) mutable { result.TryReject(error); });

    std::string address = _server + operation->GetRequestFile() + "?rnd=" + RequestSigning::Rnd();
    if (auto uid = NetEnvironment::Current().Uid(); uid && !uid->empty())
        address += "&uid=" + RequestSigning::Escape(*uid);
    request->PrepareToSend();
    if (dynamic_cast<BaseApiRequest*>(request))
        LogSink::Debug(std::string(TAG) + "--> Operation ready " + operation->ToString());
    auto json = request->ToJson();
    // Dumped before the log branch: Redact removes members from json in place, and the sent text
    // must keep them.
    std::string text = foundation::fields::DumpJson(json);
    if (NetJson::DebugLogOn()) {
        RequestSigning::Redact(json);
        LogSink::Debug(std::string(TAG) + "--> Request " + address + " " + operation->ToString() + "\r\n" +
                       foundation::fields::DumpJson(json));
    }

    if (!_isValid || !_network.NetworkReachable()) {
        operation->OnError(std::make_exception_ptr(NoInternetException()));
        return result;
    }

    foundation::HttpRequest http;
    http.method = "POST";
    http.url = address;
    http.contentType = "application/json";
    // The signature covers exactly these bytes, so text must not change between signing and
    // sending.
    http.body = RequestSigning::Body(text);
    http.timeoutMs = DefaultRequestTimeout * 1000;
    LogSink::Debug(std::string(TAG) + "--> SendWebRequest " + address);
    // The id is known only when Start returns, after the callback was built, so both share it
    // through this holder.
    auto id = std::make_shared<foundation::HttpTransferId>(0);
    *id = _http.Start(http, [this, id, operation](HttpResponse transfer) {
        std::erase(_running, *id);
        LogSink::Debug(std::string(TAG) + "SendRequest Completed. Result=" +
                       std::string(HttpResultName(transfer.result)) + "; code=" + std::to_string(transfer.status));
        if (!transfer.IsDelivered()) {
            if (transfer.result != HttpResult::Success)
                operation->OnError(std::make_exception_ptr(NoInternetException()));
            else
                operation->OnError(
                    std::make_exception_ptr(TransferException(HttpResultName(transfer.result), transfer.status)));
            return;
        }
        const std::string& body = transfer.body;
        // A body of 8095 bytes is logged redacted, one of 8096 only as the placeholder.
        if (NetJson::DebugLogOn())
            LogSink::Debug(std::string(TAG) + "<-- Response " + operation->ToString() + "\r\n" +
                           (body.size() < QueryManager::MAX_LOGGED_RESPONSE ? RequestSigning::RedactForLog(body)
                                                                            : std::string("[Too Long Response String]")));
        std::shared_ptr<BaseResponse> response = operation->ParseAnswer(body, std::string(TAG));
        if (response->Warning && !response->Warning->empty())
            LogSink::Warning(std::string(TAG) + " <-- Response Warning " + *response->Warning + " " +
                             operation->ToString());
        // An answer that arrived but carries an error also rejects, with the server's error in the
        // exception.
        if (!response->HasError()) operation->OnResponse(response);
        else operation->OnError(std::make_exception_ptr(ServerLogicException(*response->Error)));
    });
    _running.push_back(*id);
    return result;
}

} // namespace game
