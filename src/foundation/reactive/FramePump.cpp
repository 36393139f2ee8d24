#include "foundation/reactive/FramePump.h"

#include <algorithm>
#include <memory>

namespace foundation {

namespace {
// Sums of fake-clock steps such as ten times 0.1 fall a hair short of 1.0; without this
// slack the emission would slip to the next frame.
constexpr double INTERVAL_SLACK_SECONDS = 1e-9;
} // namespace

FramePump& FramePump::Default() {
    static FramePump pump;
    return pump;
}

void FramePump::Tick(double scaledDeltaSeconds, double unscaledDeltaSeconds) {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    for (auto& action : posted) {
        if (!action) continue;
        try {
            action();
        } catch (...) {
            detail::ReportListenerException();
        }
    }
    ++_frameCount;
    _ticks.OnNext(TickData{_frameCount, std::max(0.0, scaledDeltaSeconds), std::max(0.0, unscaledDeltaSeconds)});
}

Observable<long long> FramePump::EveryFrame() const {
    return _ticks.AsObservable().Select([](const TickData& t) { return t.frame; });
}

Observable<long long> FramePump::Interval(double periodSeconds, bool ignoreTimeScale) const {
    auto ticks = _ticks.AsObservable();
    return Observable<long long>([ticks, periodSeconds, ignoreTimeScale](Observer<long long> o) {
        struct Timer {
            double elapsed = 0;
            long long count = 0;
            bool stopped = false;
        };
        auto timer = std::make_shared<Timer>();
        auto inner = ticks.Subscribe([timer, next = std::move(o.onNext), periodSeconds, ignoreTimeScale](const TickData& t) {
            if (!next) return;
            if (periodSeconds <= 0) {
                next(timer->count++);
                return;
            }
            timer->elapsed += ignoreTimeScale ? t.unscaled : t.scaled;
            // Stops as soon as the listener disposes itself, even in the middle of a catch-up.
            while (!timer->stopped && timer->elapsed + INTERVAL_SLACK_SECONDS >= periodSeconds) {
                timer->elapsed -= periodSeconds;
                next(timer->count++);
            }
        });
        return Disposable::Create([timer, inner]() mutable {
            timer->stopped = true;
            inner.Dispose();
        });
    });
}

void FramePump::After(int frames, std::function<void()> action) {
    if (frames <= 0) {
        if (action) action();
        return;
    }
    Wait* wait = nullptr;
    if (_idleWaits.empty()) {
        _waits.push_back(std::make_unique<Wait>());
        wait = _waits.back().get();
    } else {
        wait = _idleWaits.back();
        _idleWaits.pop_back();
    }
    wait->left = frames;
    wait->action = std::move(action);
    // Two pointers: the listener fits std::function's own room.
    wait->listener = _ticks.AddListener(Observer<TickData>{[this, wait](const TickData&) { Count(*wait); }, {}});
}

void FramePump::Count(Wait& wait) {
    if (--wait.left > 0) return;
    _ticks.RemoveListener(wait.listener);
    // Idle before the call: the action may wait again, or reset the pump.
    std::function<void()> action = std::move(wait.action);
    wait.action = nullptr;
    _idleWaits.push_back(&wait);
    if (action) action();
}

void FramePump::Post(std::function<void()> action) {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(action));
}

void FramePump::Reset() {
    {
        std::lock_guard lock(_postedMutex);
        _posted.clear();
    }
    _ticks.Clear();
    // Released after the lists are whole again, in case a capture's destructor waits anew.
    std::vector<std::function<void()>> dropped;
    _idleWaits.clear();
    for (auto& wait : _waits) {
        if (wait->action) dropped.push_back(std::move(wait->action));
        wait->action = nullptr;
        _idleWaits.push_back(wait.get());
    }
    _frameCount = 0;
}

} // namespace foundation
