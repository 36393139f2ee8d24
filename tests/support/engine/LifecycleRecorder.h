/*
 * Turns engine lifecycle calls into text entries in a log that the test owns, so several recorders
 * sharing one log show a single order across components. The overrides pass their event, and a
 * hook where one exists, to one of two helpers. Both helpers deal with the entry first and run the
 * hook after it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace test {

/// Shared record of lifecycle calls: "name.Event" strings in call order.
struct LifecycleLog {
    std::vector<std::string> entries;
    bool recordFrameCalls = true;  // FixedUpdate, Update, LateUpdate
    void Clear() { entries.clear(); }
};

/// A component that writes each lifecycle call to a log, and can run a test action
/// from any callback.
class LifecycleRecorder : public engine::Component {
public:
    LifecycleRecorder(LifecycleLog& log, std::string name) : _log(log), _name(std::move(name)) {}

    std::function<void(LifecycleRecorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    // Goes up even when recordFrameCalls is off, so the count does not depend on the log.
    int updates = 0;

protected:
    void Awake() override { Record(engine::LifecycleEvent::Awake, onAwake); }
    void OnEnable() override { Record(engine::LifecycleEvent::OnEnable, onEnable); }
    void Start() override { Record(engine::LifecycleEvent::Start, onStart); }
    // There is no hook for the fixed step; nullptr becomes an empty std::function, which the
    // helper skips.
    void FixedUpdate() override { RecordFrame(engine::LifecycleEvent::FixedUpdate, nullptr); }
    void Update() override {
        ++updates;
        RecordFrame(engine::LifecycleEvent::Update, onUpdate);
    }
    void LateUpdate() override { RecordFrame(engine::LifecycleEvent::LateUpdate, onLateUpdate); }
    void OnDisable() override { Record(engine::LifecycleEvent::OnDisable, onDisable); }
    void OnDestroy() override { Record(engine::LifecycleEvent::OnDestroy, onDestroy); }

private:
    void Record(engine::LifecycleEvent e, const std::function<void(LifecycleRecorder&)>& action) {
        _log.entries.push_back(_name + "." + std::string(engine::LifecycleEventName(e)));
        if (action) action(*this);
    }
    void RecordFrame(engine::LifecycleEvent e, const std::function<void(LifecycleRecorder&)>& action) {
        // Turning the flag off drops the entry alone; the action below still runs.
        if (_log.recordFrameCalls) _log.entries.push_back(_name + "." + std::string(engine::LifecycleEventName(e)));
        if (action) action(*this);
    }

    // Held by reference, so the log must outlive the recorder, including its last OnDestroy.
    LifecycleLog& _log;
    std::string _name;
};

} // namespace test
