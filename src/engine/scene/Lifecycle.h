#pragma once

#include <string_view>

namespace engine {

/// The lifecycle of a component, the one vocabulary of the engine. Tests record these.
///
/// - `Awake`: once, when the component first finds its object active in the hierarchy
///   (at once in `AddComponent` / `Instantiate` when it already is, else at the first
///   activation). Runs whether or not the component itself is enabled.
/// - `OnEnable`: each time the component becomes enabled while its object is active in
///   the hierarchy (after `Awake` the first time).
/// - `Start`: once, in the start phase of the first frame step after the component was
///   enabled, before its first `FixedUpdate`, `Update` or `LateUpdate`. A component
///   enabled during `Update`, `LateUpdate` or a later phase starts in the next frame.
/// - `FixedUpdate`: once per fixed step (0.02 s of scaled time by default), for started,
///   enabled components, before the frame's start phase.
/// - `Update`, `LateUpdate`: once per frame for started, enabled components.
/// - `OnDisable`: each time an enabled component stops being enabled (its flag cleared,
///   its object deactivated, or just before `OnDestroy`).
/// - `OnDestroy`: once, when the component or its object is destroyed, only after `Awake`.
///   `Destroy` queues; the queue is flushed at the end of the frame step, after every
///   other phase. A queued object still updates for the rest of that frame but does
///   not start.
///
/// A frame step runs, in order: fixed steps (FixedUpdate, fixed-step hooks, main-thread
/// actions), start, Update, routines, tweens, LateUpdate, late tweens, end-of-frame hooks,
/// event-drain hooks, the reactive frame pump, scene-load progress, destruction.
/// Within a phase, components run in the order they became enabled.
/// An exception escaping any callback is caught, logged with the object and callback,
/// and the frame goes on.
enum class LifecycleEvent { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };

constexpr std::string_view LifecycleEventName(LifecycleEvent e) {
    switch (e) {
    case LifecycleEvent::Awake: return "Awake";
    case LifecycleEvent::OnEnable: return "OnEnable";
    case LifecycleEvent::Start: return "Start";
    case LifecycleEvent::FixedUpdate: return "FixedUpdate";
    case LifecycleEvent::Update: return "Update";
    case LifecycleEvent::LateUpdate: return "LateUpdate";
    case LifecycleEvent::OnDisable: return "OnDisable";
    case LifecycleEvent::OnDestroy: return "OnDestroy";
    }
    return "?";
}

} // namespace engine
