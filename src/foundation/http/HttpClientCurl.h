#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "foundation/http/IHttpClient.h"

namespace foundation {

/// `IHttpClient` over libcurl's multi interface. No threads of its own: `Poll` drives
/// every transfer. Certificates and host names are checked, redirects are not
/// followed, and `HttpRequest::timeoutMs` bounds the whole transfer.
class HttpClientCurl final : public IHttpClient {
public:
    HttpClientCurl();
    ~HttpClientCurl() override;
    HttpClientCurl(const HttpClientCurl&) = delete;
    HttpClientCurl& operator=(const HttpClientCurl&) = delete;

    HttpTransferId Start(const HttpRequest& request, Completion onDone) override;
    void Cancel(HttpTransferId id) override;
    void Poll(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0)) override;
    std::size_t ActiveCount() const override { return _running.size(); }

private:
    struct Transfer;
    struct Finished {
        HttpTransferId id;
        HttpResponse response;
        Completion onDone;
    };

    void FinishDone();

    void* _multi = nullptr;
    HttpTransferId _nextId = 1;
    std::unordered_map<HttpTransferId, std::unique_ptr<Transfer>> _running;
    // Finished transfers whose callbacks have not run yet; a callback may cancel the rest.
    std::deque<Finished> _finished;
};

} // namespace foundation
