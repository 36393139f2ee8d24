#pragma once

#include "foundation/time/IClock.h"

namespace foundation {

/// The device's UTC clock.
class ClockSystem final : public IClock {
public:
    std::int64_t NowMilliseconds() const override;
};

} // namespace foundation
