/*
 * Rethrows the exception in flight to read its message and logs it; the outer catch swallows
 * anything thrown on the way, such as a failed string allocation.
 */
#include "foundation/reactive/Subject.h"

#include <exception>
#include <string>

#include "foundation/log/LogSink.h"

namespace foundation::detail {

void ReportListenerException() noexcept {
    try {
        std::string message = "unknown exception";
        try {
            throw;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        LogSink::Error("[Reactive] A listener threw: " + message);
    } catch (...) {
    }
}

} // namespace foundation::detail
