#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Receives every failed engine assertion (a programmer error, not bad input).
/// The default logs the message and aborts in a debug build; in a release build it
/// logs only, and the guarded operation is refused.
using AssertHandler = std::function<void(std::string_view message, const char* file, int line)>;

/// Replaces the handler; an empty one restores the default. Returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
bool AssertFailed(std::string_view message, const char* file, int line);
} // namespace detail

} // namespace engine

/// Evaluates to the condition, so a caller can refuse the operation in a release build:
/// `if (!ENGINE_CHECK(ok, "...")) return;`
#define ENGINE_CHECK(cond, message) \
    ((cond) ? true : ::engine::detail::AssertFailed((message), __FILE__, __LINE__))
