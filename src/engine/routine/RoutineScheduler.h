#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

/// Runs the routines of one engine's components. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(std::uint64_t routineId);
    void StopAll(const Component& host);
    /// Resumes every routine whose wait is over; those started during it wait for the
    /// next frame.
    void Tick();
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Component* host;
        Routine::HandleType coroutine;
        foundation::Lifetime life;
        std::int64_t readyFrame = 0;  // not resumed before this frame
        double deadline = 0;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    // Runs the routine to its next wait; returns false once it has ended.
    bool Resume(Entry& e);
    void Finish(Entry& e);
    void Detach(Entry& e);
    void Compact();

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _ticking = 0;
};

} // namespace engine
