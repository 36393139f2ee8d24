#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

/// How a transfer ended, by the stage that failed first.
enum class HttpResult {
    Success = 0,             ///< the answer arrived with a status in 200..299
    ConnectionError = 1,     ///< no answer: refused, unreachable, reset, timed out, TLS failure
    ProtocolError = 2,       ///< an answer arrived with a status outside 200..299
    DataProcessingError = 3, ///< the answer arrived but its body could not be taken in
};

std::string_view HttpResultName(HttpResult result);

/// One request to send. Plain data; the client copies what it needs.
struct HttpRequest {
    std::string method = "POST";  ///< "POST" or "GET"
    std::string url;              ///< absolute http:// or https:// address
    std::string contentType;      ///< sent as Content-Type when not empty
    std::string body;             ///< bytes, sent as they are
    int timeoutMs = 15000;        ///< whole transfer, connect included; 0 means none
    /// The largest answer body taken in; a longer one fails the transfer with
    /// `DataProcessingError` before it fills the memory.
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 8u << 20;
};

/// The outcome of one transfer.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;     ///< HTTP status, 0 when no answer arrived
    std::string body;    ///< the answer's bytes (also for error statuses)
    std::string error;   ///< the transport's error text, empty on success

    /// Delivered in the game's sense: no transfer error and exactly 200.
    bool IsDelivered() const { return result == HttpResult::Success && status == 200; }
};

} // namespace foundation
