/*
 * Turns frame ticks and pointer events into callbacks that run until their token is disposed. The
 * frame watchers subscribe to the pump, poll the input on each tick and compare the pointer with a
 * rect. The tap and click watchers instead wait for a press event and then subscribe to the
 * release. Without a pump the frame-based watchers do nothing and hand back an empty token.
 * Several watchers are also tied to the lifetime of the object they serve, so they end with it.
 */
#include "game/core/util/ObservableUtils.h"

#include <memory>

#include <glm/geometric.hpp>

#include "foundation/reactive/CompositeDisposable.h"

namespace game {

using foundation::Disposable;
using foundation::Unit;

namespace {

// The watchers hold a copy of the context, so they may outlive this helper object
// (not the input and pump it points to).
using Context = ObservableUtils::Context;

bool ButtonDown(const Context& c) { return c.Input && c.Input->GetPointerButtonDown(0); }
bool ButtonUp(const Context& c) { return c.Input && c.Input->GetPointerButtonUp(0); }
glm::vec2 Pointer(const Context& c) { return c.Input ? c.Input->PointerPosition() : glm::vec2(0.f); }
// Without the callback the pointer counts as not over the UI, so the watchers that ask this accept
// a press anywhere.
bool OverUI(const Context& c) { return c.IsPointerOverUI && c.IsPointerOverUI(); }

} // namespace

// Calls onFrame without a check, so it must not be empty. The watchers built on it pass a lambda
// of their own and test the user's action inside.
Disposable ObservableUtils::EveryFrame(std::function<void()> onFrame) const {
    if (!_ctx.Pump) return {};
    return _ctx.Pump->EveryFrame().Subscribe([onFrame = std::move(onFrame)](const long long&) { onFrame(); });
}

Disposable ObservableUtils::EveryFrameUntil(std::function<bool()> step) const {
    if (!_ctx.Pump) return {};
    // The token is known only after subscribing; the step may finish on the first tick.
    auto self = std::make_shared<Disposable>();
    auto finished = std::make_shared<bool>(false);
    *self = _ctx.Pump->EveryFrame().Subscribe([self, finished, step = std::move(step)](const long long&) {
        // Keeps a tick that still arrives after the end from running the step again.
        if (*finished) return;
        if (step()) {
            *finished = true;
            self->Dispose();
        }
    });
    // Copies share the subscription: the caller's token reads disposed once it ended.
    return *self;
}

Disposable ObservableUtils::DoWhenMouseScroll(std::function<void()> action) const {
    return EveryFrame([ctx = _ctx, action = std::move(action)] {
        if (ctx.Input && ctx.Input->MouseScrollDelta() != glm::vec2(0.f) && action) action();
    });
}

Disposable ObservableUtils::DoWhenClickedOutside(PointerRect rect, std::function<void()> action) const {
    return EveryFrame([ctx = _ctx, rect = std::move(rect), action = std::move(action)] {
        if (rect.Exists() && ButtonDown(ctx) && !rect.Contains(Pointer(ctx)) && action) action();
    });
}

// One press is tested against the whole list: a single existing rect under the pointer vetoes the
// action. Rects that no longer exist are passed over, so with an empty list or only dead rects
// each press counts as outside.
Disposable ObservableUtils::DoWhenClickedOutside(std::vector<PointerRect> rects, std::function<void()> action) const {
    return EveryFrame([ctx = _ctx, rects = std::move(rects), action = std::move(action)] {
        if (!ButtonDown(ctx)) return;
        const glm::vec2 p = Pointer(ctx);
        for (const auto& r : rects) {
            if (r.Exists() && r.Contains(p)) return;
        }
        if (action) action();
    });
}

// The rect only has to exist; where the pointer is plays no part.
Disposable ObservableUtils::DoWhenMouseDown(PointerRect rect, std::function<void()> action) const {
    return EveryFrame([ctx = _ctx, rect = std::move(rect), action = std::move(action)] {
        if (rect.Exists() && ButtonDown(ctx) && action) action();
    });
}

// Emits only for releases outside the rect, and only while the rect exists. Both mouse-up watchers
// build on this filter.
foundation::Observable<Unit> ObservableUtils::MouseUpObservable(PointerRect rect) const {
    if (!_ctx.Pump) return {};
    return _ctx.Pump->EveryFrame()
        .Where([ctx = _ctx, rect = std::move(rect)](const long long&) {
            return rect.Exists() && ButtonUp(ctx) && !rect.Contains(Pointer(ctx));
        })
        .Select([](const long long&) { return Unit{}; });
}

Disposable ObservableUtils::DoWhenMouseUpOutside(PointerRect rect, std::function<void()> action) const {
    return MouseUpObservable(std::move(rect)).Subscribe([action = std::move(action)](const Unit&) {
        if (action) action();
    });
}

// Skips the first matching release, not the first frame. This suits a watcher started while the
// button is still held, whose own release would otherwise trigger the action.
Disposable ObservableUtils::DoWhenMouseUpOutsideSkipOne(PointerRect rect, std::function<void()> action) const {
    return MouseUpObservable(std::move(rect)).Skip(1).Subscribe([action = std::move(action)](const Unit&) {
        if (action) action();
    });
}

// A press is ignored only when the pointer is both over the UI and inside the rect. A press inside
// the rect that is not over the UI still runs the action.
Disposable ObservableUtils::DoWhenMouseDownOutsideOfRectOrNotOverUI(PointerRect rect,
                                                                     std::function<void()> action) const {
    auto lifetime = rect.Lifetime;
    auto d = EveryFrame([ctx = _ctx, rect = std::move(rect), action = std::move(action)] {
        if (ButtonDown(ctx) && rect.Exists() && (!OverUI(ctx) || !rect.Contains(Pointer(ctx))) && action) action();
    });
    return foundation::AddTo(d, lifetime);
}

Disposable ObservableUtils::DoWhenMouseClickOutsideOfRectOrNotOverUI(PointerRect rect,
                                                                      std::function<void(float)> action) const {
    auto lifetime = rect.Lifetime;
    // Shared between ticks, because press and release usually come in different frames.
    auto start = std::make_shared<glm::vec2>(0.f, 0.f);
    auto d = EveryFrame([ctx = _ctx, start, rect = std::move(rect), action = std::move(action)] {
        // Recorded before the release test, so a press and release within one frame measure a
        // distance of 0 and not the distance to an older press.
        if (ButtonDown(ctx)) *start = Pointer(ctx);
        if (!ButtonUp(ctx) || !rect.Exists()) return;
        const glm::vec2 p = Pointer(ctx);
        const float distance = glm::distance(*start, p);
        // The distance is a straight line from press to release, so a drag that returns to its
        // start still counts as a click.
        if (distance < CLICK_MAX_DISTANCE && (!OverUI(ctx) || !rect.Contains(p)) && action) action(distance);
    });
    return foundation::AddTo(d, lifetime);
}

// A tap is a release at most `threshold` after the press, in the unit of the context's clock. The
// release position is not looked at, unlike in OnClickAsObservable. Without a clock both times are
// 0, so any threshold of 0 or more accepts the release.
Disposable ObservableUtils::OnTapAsObservable(PointerTarget image, std::function<void()> action,
                                              float threshold) const {
    struct State {
        foundation::CompositeDisposable all;
        Disposable pendingUp;
        double pressedAt = 0;
    };
    auto state = std::make_shared<State>();
    auto up = image.PointerUpOverTarget;
    auto clock = _ctx.UnscaledTime;
    // The state owns the subscriptions whose callbacks use it, so a strong reference in them would
    // form a cycle. The strong reference is held by the disposal callback of the result.
    std::weak_ptr<State> weak = state;
    state->all.Add(image.PointerDown.Subscribe([weak, up, clock, action, threshold](const Unit&) {
        auto s = weak.lock();
        if (!s) return;
        s->pressedAt = clock ? clock() : 0;
        // Drops the wait left over from an earlier press, such as one held too long; otherwise one
        // release could be answered twice.
        s->pendingUp.Dispose();
        s->pendingUp = up.Subscribe([weak, clock, action, threshold](const bool&) {
            auto s2 = weak.lock();
            if (!s2) return;
            const double now = clock ? clock() : 0;
            // With pressedAt 10.0 and threshold 0.5, a release at 10.4 acts and one at 10.6 does
            // not. Ending the wait first means one press gives at most one action.
            if (now - s2->pressedAt <= threshold) {
                s2->pendingUp.Dispose();
                if (action) action();
            }
        });
    }));
    auto result = Disposable::Create([state] {
        state->pendingUp.Dispose();
        state->all.Dispose();
    });
    return foundation::AddTo(result, image.Lifetime);
}

Disposable ObservableUtils::OnClickAsObservable(PointerTarget image, std::function<void()> action) const {
    struct State {
        foundation::CompositeDisposable all;
        Disposable pendingUp;
    };
    auto state = std::make_shared<State>();
    auto up = image.PointerUpOverTarget;
    auto lifetime = image.Lifetime;
    std::weak_ptr<State> weak = state;
    state->all.Add(image.PointerDown.Subscribe([weak, up, lifetime, action](const Unit&) {
        auto s = weak.lock();
        if (!s) return;
        s->pendingUp.Dispose();
        s->pendingUp = up.Subscribe([weak, lifetime, action](const bool& overTarget) {
            auto s2 = weak.lock();
            // The lifetime is asked again at the release, since the target may have gone since the
            // press.
            if (!s2 || !overTarget || !lifetime.IsAlive()) return;
            s2->pendingUp.Dispose();
            if (action) action();
        });
    }));
    auto result = Disposable::Create([state] {
        state->pendingUp.Dispose();
        state->all.Dispose();
    });
    return foundation::AddTo(result, image.Lifetime);
}

// The action runs inside the step, so the subscription is still active during it and ends only
// afterwards. An empty condition never holds, and the watcher then waits until it is disposed.
Disposable ObservableUtils::TryEachFrame(std::function<bool()> condition, std::function<void()> action) const {
    return EveryFrameUntil([condition = std::move(condition), action = std::move(action)] {
        if (!condition || !condition()) return false;
        if (action) action();
        return true;
    });
}

Disposable ObservableUtils::DoOnceWhenPredicateTrue(std::function<bool()> condition,
                                                    std::function<void()> action) const {
    if (!_ctx.Pump) return {};
    auto self = std::make_shared<Disposable>();
    auto finished = std::make_shared<bool>(false);
    *self = _ctx.Pump->EveryFrame().Subscribe(
        [self, finished, condition = std::move(condition), action = std::move(action)](const long long&) {
            if (*finished || !condition || !condition()) return;
            *finished = true;
            // Ended before the action runs, unlike in TryEachFrame, so the action already sees a
            // finished watcher and a tick raised from inside it cannot start it again.
            self->Dispose();
            if (action) action();
        });
    return *self;
}

// Runs a step at once and then on each interval tick until now() reaches dueTime. If now() gives
// 98, 99 and 100 for a dueTime of 100, tick runs three times and done follows the third. Without
// `now` it ticks until disposed.
Disposable ObservableUtils::SetupGameTimer(const foundation::LifetimeHandle& object, int64_t dueTime,
                                           std::function<int64_t()> now, std::function<void()> tick,
                                           std::function<void()> done) const {
    struct State {
        bool finished = false;
        Disposable interval;
    };
    auto state = std::make_shared<State>();
    auto step = [state, dueTime, now = std::move(now), tick = std::move(tick), done = std::move(done)] {
        if (state->finished) return;
        if (tick) tick();
        if (now && now() >= dueTime) {
            // Set before done is called, so a further step returns at the guard and done runs only
            // once.
            state->finished = true;
            state->interval.Dispose();
            if (done) done();
        }
    };
    auto result = Disposable::Create([state] {
        state->finished = true;
        state->interval.Dispose();
    });
    // Tied to the object before the first step, so that if the object's end disposes the result
    // during that step, `finished` is set and no interval is started.
    foundation::AddTo(result, object);
    step();
    // A timer that was already due has finished in the step above and needs no interval.
    if (!state->finished && _ctx.Pump)
        state->interval = _ctx.Pump->Interval(1.0).Subscribe([step](const long long&) mutable { step(); });
    return result;
}

} // namespace game
