#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/http/HttpRequest.h"

namespace foundation {

/// Id of a started transfer; 0 is never used.
using HttpTransferId = std::uint64_t;

/// An asynchronous HTTP client pumped by its owner on the main thread.
///
/// Completion callbacks run only inside `Poll`, on the calling (main) thread, never
/// inside `Start`. A transfer that is cancelled never calls back: a result that
/// arrives after `Cancel` is dropped. Destroying the client cancels what runs.
class IHttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    virtual ~IHttpClient() = default;

    /// Begins a transfer and returns at once; the callback runs from a later `Poll`.
    virtual HttpTransferId Start(const HttpRequest& request, Completion onDone) = 0;
    /// Stops a running transfer; its callback will not run. Unknown ids are ignored.
    virtual void Cancel(HttpTransferId id) = 0;
    /// Advances every transfer and runs the callbacks of those that finished. Waits at
    /// most `maxWait` for network activity first (0: does not wait), so a loop in a test
    /// can wait for the server without sleeping.
    virtual void Poll(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0)) = 0;
    /// Transfers started and not yet finished or cancelled.
    virtual std::size_t ActiveCount() const = 0;
};

} // namespace foundation
