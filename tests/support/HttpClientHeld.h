/*
 * Keeps started HTTP requests in a list instead of sending them. A test inspects transfers, then
 * calls AnswerFirst to complete the oldest; Cancel drops an entry without running its completion.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "foundation/http/IHttpClient.h"

namespace test {

/// Transfers wait until the test answers them; nothing leaves the process.
class HttpClientHeld final : public foundation::IHttpClient {
public:
    // Ids count up from 1, which leaves the initial 0 unused.
    foundation::HttpTransferId Start(const foundation::HttpRequest& request, Completion onDone) override {
        transfers.push_back({++_last, request, std::move(onDone)});
        return _last;
    }
    void Cancel(foundation::HttpTransferId id) override {
        std::erase_if(transfers, [id](const Transfer& t) { return t.id == id; });
    }
    void Poll(std::chrono::milliseconds) override {}
    std::size_t ActiveCount() const override { return transfers.size(); }

    /// Delivers the oldest transfer with an empty answer.
    void AnswerFirst() {
        // Taken out of the list before the completion runs, as that may call Start or Cancel and
        // change the vector. At least one transfer must be waiting.
        Transfer t = std::move(transfers.front());
        transfers.erase(transfers.begin());
        t.onDone(foundation::HttpResponse{foundation::HttpResult::Success, 200, "{}", ""});
    }

    struct Transfer {
        foundation::HttpTransferId id;
        foundation::HttpRequest request;
        Completion onDone;
    };
    std::vector<Transfer> transfers;

private:
    foundation::HttpTransferId _last = 0;
};

} // namespace test
