/*
 * Keeps one millisecond count behind the IClock interface: Set replaces it and Advance adds to it,
 * and an earlier value or a negative step turns it back.
 */
#pragma once

#include <cstdint>

#include "foundation/time/IClock.h"

namespace game::test {

/// A clock that moves only when told.
class ClockFake final : public foundation::IClock {
public:
    explicit ClockFake(std::int64_t nowMilliseconds = 1'700'000'000'000) : _now(nowMilliseconds) {}
    std::int64_t NowMilliseconds() const override { return _now; }
    void Set(std::int64_t nowMilliseconds) { _now = nowMilliseconds; }
    void Advance(std::int64_t milliseconds) { _now += milliseconds; }

private:
    std::int64_t _now;
};

} // namespace game::test
