#pragma once

namespace game {

/// Passes at most once per `Delay` seconds of the engine's fixed-step time (the current
/// engine's). Without an engine the clock reads 0.
class TimeDelayChecker {
public:
    explicit TimeDelayChecker(float delay) : Delay(delay) {}

    /// True, and the clock restarts, once `Delay` seconds passed since the last pass (or
    /// since 0 for the first call).
    bool Check();

    float Delay;

private:
    double _lastCheckTime = 0;
};

} // namespace game
