#pragma once

namespace sdk {

/// The phone's vibration motor.
class IVibration {
public:
    virtual ~IVibration() = default;
    /// Prepares the motor; called once when the game starts.
    virtual void Init() {}
    /// A short pulse (a caught unit).
    virtual void Pulse() = 0;
};

/// No motor: counts the pulses asked for.
class VibrationHeadless : public IVibration {
public:
    void Init() override { _inited = true; }
    void Pulse() override { ++_pulses; }
    bool IsInited() const { return _inited; }
    int Pulses() const { return _pulses; }

private:
    bool _inited = false;
    int _pulses = 0;
};

} // namespace sdk
