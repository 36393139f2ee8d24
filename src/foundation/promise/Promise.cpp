/*
 * Holds the parts of promises that need no template: the process-wide rejection hook and the texts
 * of error reports. A rejected core that nobody observed reports from its destructor, to the hook
 * if one is set and otherwise to the log. A second Resolve or Reject goes straight to the log and
 * never reaches the hook.
 */
#include "foundation/promise/Promise.h"

#include "foundation/log/LogSink.h"

namespace foundation {

namespace {
UnhandledRejectionHook& CurrentHook() {
    static UnhandledRejectionHook hook;
    return hook;
}

const char* StateName(PromiseState state) {
    switch (state) {
    case PromiseState::Pending: return "pending";
    case PromiseState::Resolved: return "resolved";
    case PromiseState::Rejected: return "rejected";
    }
    return "?";
}
} // namespace

void SetUnhandledRejectionHook(UnhandledRejectionHook hook) { CurrentHook() = std::move(hook); }

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception object";
    try {
        // An exception_ptr gives no direct access to its object, so it is rethrown and sorted by
        // type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

namespace detail {

void ReportUnhandledRejection(const std::exception_ptr& error, const std::string& name) noexcept {
    // Runs from a destructor: nothing may escape.
    try {
        auto& hook = CurrentHook();
        if (hook) {
            auto copy = hook; // the hook may replace itself
            copy(error, name);
            return;
        }
        std::string line = "Unhandled promise rejection";
        if (!name.empty()) line += " (" + name + ")";
        line += ": " + DescribeException(error);
        LogSink::Error(line);
    } catch (...) {
    }
}

// `state` is the one settled earlier: Resolve on a rejected promise logs "Resolve of a promise
// that is already rejected".
void ReportSecondSettle(const char* operation, PromiseState state, const std::string& name) {
    std::string line = "[Promise] ";
    line += operation;
    line += " of a promise that is already ";
    line += StateName(state);
    if (!name.empty()) line += " (" + name + ")";
    LogSink::Error(line);
}

} // namespace detail
} // namespace foundation
