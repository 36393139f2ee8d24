#pragma once

#include <cstdint>

namespace foundation {

/// UTC wall clock. Code that needs the time takes one of these, so tests set it.
class IClock {
public:
    virtual ~IClock() = default;
    /// Milliseconds since the Unix epoch, UTC.
    virtual std::int64_t NowMilliseconds() const = 0;
};

} // namespace foundation
