#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// Where in a frame step a hook runs (see Lifecycle.h for the whole order).
enum class FramePhase {
    FixedStep,   // after the components' FixedUpdate, once per fixed step
    EndOfFrame,  // after LateUpdate: per-frame watchers (screen size, late service steps)
    EventDrain,  // after the end-of-frame hooks: queued events are delivered
};

class FrameHooks;
class FrameProfile;

/// Keeps a hook registered; removes it when destroyed or reset. Move-only.
class FrameHookToken {
public:
    FrameHookToken() = default;
    FrameHookToken(FrameHookToken&& other) noexcept;
    FrameHookToken& operator=(FrameHookToken&& other) noexcept;
    FrameHookToken(const FrameHookToken&) = delete;
    FrameHookToken& operator=(const FrameHookToken&) = delete;
    ~FrameHookToken() { Reset(); }

    void Reset();
    /// Leaves the hook registered for the life of the engine.
    void Release() { _hooks.reset(); }

private:
    friend class FrameHooks;
    FrameHookToken(std::weak_ptr<FrameHooks*> hooks, std::uint64_t id) : _hooks(std::move(hooks)), _id(id) {}
    std::weak_ptr<FrameHooks*> _hooks;
    std::uint64_t _id = 0;
};

/// The per-phase hook lists of an engine. Hooks of a phase run in registration order;
/// one added during its phase runs from the next time the phase comes; one removed
/// during it does not run again. An exception from a hook is logged and the rest run.
class FrameHooks {
public:
    FrameHooks() : _self(std::make_shared<FrameHooks*>(this)) {}
    FrameHooks(const FrameHooks&) = delete;
    FrameHooks& operator=(const FrameHooks&) = delete;

    [[nodiscard]] FrameHookToken Add(FramePhase phase, std::string_view name, std::function<void()> hook);
    /// With a profile, each hook's time goes to the section of its name.
    void Run(FramePhase phase, FrameProfile* profile = nullptr);
    void Remove(std::uint64_t id);

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        std::function<void()> hook;
    };
    static constexpr int PHASES = 3;
    std::vector<Entry> _phases[PHASES];
    std::uint64_t _nextId = 1;
    int _running = 0;
    bool _removedWhileRunning = false;
    std::shared_ptr<FrameHooks*> _self;  // tokens see through it whether we still exist
};

} // namespace engine
