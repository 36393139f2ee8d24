#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The engine's clocks, advanced by `Engine::Step`. Seconds throughout.
class Time {
public:
    /// Scaled seconds of this frame; the fixed delta while inside a fixed step (each
    /// fixed step stands for that much scaled time, whatever the time scale).
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Scaled seconds since the engine started, at the start of this frame.
    double Seconds() const { return _seconds; }
    double UnscaledSeconds() const { return _unscaledSeconds; }
    float TimeScale() const { return _timeScale; }
    /// 0 pauses the scaled clock (and the fixed steps); negative values are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
    /// Scaled seconds per fixed step, 0.02 by default.
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    /// Values at or below 0 are refused: the fixed loop would never end.
    void SetFixedDeltaTime(float seconds) {
        if (seconds > 0) _fixedDeltaTime = seconds;
    }
    /// A frame longer than this (a stall, a resume from the background) counts as this
    /// long, so one bad frame cannot run hundreds of fixed steps.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) {
        if (seconds > 0) _maximumDeltaTime = seconds;
    }
    /// Frames begun so far; 1 during the first `Step`.
    std::int64_t FrameCount() const { return _frameCount; }
    std::int64_t FixedStepCount() const { return _fixedStepCount; }
    /// Scaled seconds at the start of the latest fixed step (the sum of the fixed deltas
    /// of the steps run so far); 0 before the first.
    double FixedTime() const { return static_cast<double>(_fixedTimeNs) / 1e9; }
    bool InFixedStep() const { return _inFixedStep; }
    /// Wall-clock seconds since the engine was created, read at every call.
    double RealtimeSinceStartup() const { return _realClock ? _realClock() - _realStart : 0; }

private:
    friend class Engine;

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _seconds = 0;
    double _unscaledSeconds = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.f / 3.f;
    std::int64_t _frameCount = 0;
    std::int64_t _fixedStepCount = 0;
    std::int64_t _fixedTimeNs = 0;  // whole nanoseconds: no drift over long sessions
    bool _inFixedStep = false;
    std::function<double()> _realClock;
    double _realStart = 0;
};

} // namespace engine
