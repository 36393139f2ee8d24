#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/http/IHttpClient.h"
#include "foundation/promise/Promise.h"
#include "game/net/GameNetwork.h"
#include "game/net/Operation.h"
#include "game/services/IServiceProvider.h"

namespace game {

/// Sends an operation at once, beside the queued manager: no queue, number, batch,
/// input lock, error window or network-mode change. Transfers may overlap and finish in
/// any order. A send that is not made (invalid, or no network) rejects with
/// NoInternetException. Main thread only; the owner pumps the HTTP client.
class QueryManagerAsync : public IServiceProvider {
public:
    static constexpr std::string_view TAG = "[QueryManagerAsync] ";

    QueryManagerAsync(foundation::IHttpClient& http, GameNetwork& network);
    ~QueryManagerAsync() override;
    QueryManagerAsync(const QueryManagerAsync&) = delete;
    QueryManagerAsync& operator=(const QueryManagerAsync&) = delete;

    int DefaultRequestTimeout = 15;

    bool IsValid() const override { return _isValid; }
    const std::string& Server() const override { return _server; }
    void SetServer(std::string server) override { _server = std::move(server); }
    foundation::Promise<void> OnConnect() const override { return _onConnect; }
    void SetOnConnect(foundation::Promise<void> onConnect) override { _onConnect = std::move(onConnect); }
    void MultiRequest(std::shared_ptr<AbstractOperation>) override {}
    /// `needLock` is not used.
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    void SendLog(QueryLogType, const std::string&, const std::string&) override {}
    void Init(bool) override {}
    void Invalidate() { _isValid = false; }

    std::size_t RunningCount() const { return _running.size(); }

private:
    foundation::IHttpClient& _http;
    GameNetwork& _network;
    std::string _server;
    foundation::Promise<void> _onConnect = foundation::Promise<void>::Resolved();
    bool _isValid = true;
    std::vector<foundation::HttpTransferId> _running;
};

} // namespace game
