/*
 * Routes a failed check to the installed handler, or to the default one while none is set, then
 * returns false so that the checking expression is false as well.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "foundation/log/LogSink.h"

namespace engine {

namespace {
AssertHandler& CurrentHandler() {
    // A local static, so a check that fails while other statics are being initialised still finds
    // a constructed handler.
    static AssertHandler handler;
    return handler;
}

void DefaultHandler(std::string_view message, const char* file, int line) {
    std::string text = "[Engine] assertion failed: ";
    text.append(message);
    text.append(" (").append(file).append(":").append(std::to_string(line)).append(")");
    foundation::LogSink::Error(text);
#ifndef NDEBUG
    std::abort();
#endif
}
} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

namespace detail {
bool AssertFailed(std::string_view message, const char* file, int line) {
    if (auto& handler = CurrentHandler()) handler(message, file, line);
    else DefaultHandler(message, file, line);
    return false;
}
} // namespace detail

} // namespace engine
