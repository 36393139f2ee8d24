#pragma once

#include "foundation/time/IClock.h"

namespace foundation {

/// The device's UTC clock.
class ClockSystem final : public IClock {
public:
    std::int64_t NowMilliseconds() const override;
};

/// The clock the device's date and time are read from: the system clock unless a run
/// installs another (a simulated run reads simulated time).
const IClock& DeviceClock();
/// Not owned; null goes back to the system clock. Set before the game starts.
void SetDeviceClock(const IClock* clock);

} // namespace foundation
