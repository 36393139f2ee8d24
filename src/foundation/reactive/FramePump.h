#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace foundation {

/// The frame tick behind the every-frame and interval streams, and the main-thread
/// dispatcher. The engine calls Tick once per frame; tests call it with a fake clock.
/// Listeners of all streams of one pump are called in subscription order; one subscribed
/// during a tick first hears the next tick. Main thread only, except Post.
class FramePump {
public:
    FramePump() = default;
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    /// The process-wide pump the engine drives.
    static FramePump& Default();

    /// Advances one frame: runs what was posted, then tells the listeners. Deltas in seconds;
    /// the scaled one follows the game's time scale. Negative deltas count as 0.
    void Tick(double scaledDeltaSeconds, double unscaledDeltaSeconds);

    /// From any thread: runs `action` on the main thread at the start of the next Tick, in
    /// posting order. Something posted by such an action waits for the tick after.
    void Post(std::function<void()> action);

    /// The frame count (1 on the first tick after a reset) at every tick.
    Observable<long long> EveryFrame() const;

    /// 0, 1, 2, ... once per period of scaled (or, with `ignoreTimeScale`, unscaled) time;
    /// the first one period after subscribing. A tick longer than several periods catches
    /// up with one emission per period; a period of 0 or less emits at every tick.
    Observable<long long> Interval(double periodSeconds, bool ignoreTimeScale = false) const;

    /// Calls `action` once, at the `frames`-th tick from now (at once for 0 or less), where
    /// a listener of EveryFrame subscribed now would be called. Reset drops it uncalled. It
    /// allocates nothing once earlier waits have ended, for an action that fits
    /// std::function's own room (a pointer, a handle). A throw is logged as a listener's.
    void After(int frames, std::function<void()> action);

    long long FrameCount() const { return _frameCount; }

    /// For tests: drops every listener and posted action and starts again at frame 0. Views
    /// obtained earlier stay usable.
    void Reset();

private:
    struct TickData {
        long long frame;
        double scaled;
        double unscaled;
    };

    struct Wait {
        int left = 0;
        std::uint64_t listener = 0;
        std::function<void()> action;
    };
    void Count(Wait& wait);

    Subject<TickData> _ticks;
    // Every wait made so far; the idle ones are reused by the next After.
    std::vector<std::unique_ptr<Wait>> _waits;
    std::vector<Wait*> _idleWaits;
    long long _frameCount = 0;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

} // namespace foundation
