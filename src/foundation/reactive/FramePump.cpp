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
    _frameCount = 0;
}

} // namespace foundation
