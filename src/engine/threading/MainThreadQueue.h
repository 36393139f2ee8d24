#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Work handed to the main thread by other threads (SDK callbacks, HTTP completions).
/// Thread-safe. Drained by the engine at every fixed step (and once per frame when the
/// scaled clock is paused): the queue is swapped out under the lock and the actions run
/// outside it, so an action may wait on a worker that posts again without a deadlock;
/// those new actions run at the next drain. An action that throws is logged and the
/// others still run.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    /// The calling thread becomes the main thread.
    void MarkMainThread() { _mainThread.store(std::this_thread::get_id()); }
    std::thread::id MainThreadId() const { return _mainThread.load(); }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread.load(); }

    /// Runs the action at once on the main thread, else queues it.
    void Execute(Action action);
    /// Queues the action even on the main thread (it runs at the next drain).
    void Post(Action action);
    /// Runs what was queued before the call, in arrival order; returns how many ran.
    /// Main thread only.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    std::atomic<std::thread::id> _mainThread{std::this_thread::get_id()};
    mutable std::mutex _mutex;
    std::vector<Action> _queue;
    std::vector<Action> _running;  // kept to reuse its capacity
};

} // namespace engine
