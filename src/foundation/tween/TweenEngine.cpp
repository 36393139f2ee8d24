/*
 * Steps tweens, delayed calls and sequences, and resolves the handles that refer to them. Each
 * tween has a slot with a heap record in `_cold` and an entry in the packed array `_hot`; entries
 * move when others are created or removed, so they are looked up again after user code runs.
 * `Step` walks `_hot` and calls `Evaluate`, which applies the value and reports completion for
 * `Finish` to handle; sequences drive their children through `MoveCursor`. A kill only marks the
 * slot and makes its handles stale; `Flush` frees it later.
 */
#include "foundation/tween/TweenEngine.h"

#include "foundation/log/LogSink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace foundation {

namespace {

double NonNegative(float dt) { return dt > 0.f ? static_cast<double>(dt) : 0.0; }

void LogThrown(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        LogSink::Error(std::string("[Tween] ") + what + " threw: " + e.what());
    } catch (...) {
        LogSink::Error(std::string("[Tween] ") + what + " threw");
    }
}

// A callback that throws is logged; the tween engine and the frame go on.
void Invoke(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        LogThrown(what);
    }
}

} // namespace

TweenEngine& TweenEngine::Default() {
    // Allocated once and never deleted, so a handle used by a static object's destructor at exit
    // still finds a live engine.
    static TweenEngine* engine = new TweenEngine();
    return *engine;
}

TweenEngine::TweenEngine() {
    _hot.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
}

TweenEngine::~TweenEngine() = default;

void TweenEngine::SetCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(tweens, 1);
    _sequenceCapacity = std::max(sequences, 1);
    _hot.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
}

// Capacity is a warning threshold and a reserve size, not a limit: the tween that exceeded it is
// already in the arrays. Growth doubles, or jumps to the count when that is larger: a capacity of
// 10 with 11 tweens becomes 20, but one lowered to 10 by `SetCapacity` while 50 live becomes 51 at
// the next creation.
void TweenEngine::CheckCapacity(bool sequence) {
    int& capacity = sequence ? _sequenceCapacity : _tweenCapacity;
    const int count = sequence ? _sequenceCount : _tweenCount;
    if (count <= capacity) return;
    const int grown = std::max(capacity * 2, count);
    LogSink::Warning(std::string("[Tween] ") + (sequence ? "sequence" : "tween") +
                     " capacity " + std::to_string(capacity) + " exceeded, raised to " +
                     std::to_string(grown));
    capacity = grown;
    _hot.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
}

// ---------------------------------------------------------------------------------
// Slots and handles

std::uint32_t TweenEngine::Allocate(bool sequence) {
    std::uint32_t slot;
    // Freed slots are used again first. A record has its own heap address, so growing `_cold` does
    // not move it, but the `push_back` into `_hot` may move the entries there: a `Hot` reference
    // taken before this call must not be used after it.
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_cold.size());
        _cold.push_back(std::make_unique<Cold>());
    }
    Cold& c = C(slot);
    c.dense = static_cast<std::uint32_t>(_hot.size());
    c.parent = NONE;
    Hot h;
    h.slot = slot;
    h.flags = PLAYING | AUTO_KILL | (sequence ? SEQUENCE : 0);
    h.ease = sequence ? Ease::Linear : _defaultEase;
    _hot.push_back(h);
    if (sequence) ++_sequenceCount;
    else ++_tweenCount;
    CheckCapacity(sequence);
    return slot;
}

std::uint64_t TweenEngine::IdOf(std::uint32_t slot) const {
    // The generation fills the high 32 bits and the slot the low 32: generation 3 in slot 5 gives
    // 3 * 2^32 + 5 = 12884901893. `Find` takes the two apart again.
    return (static_cast<std::uint64_t>(C(slot).generation) << 32) | slot;
}

// Returns a slot only while its current generation matches. `MarkDead` raises the generation at
// once, so a killed tween is no longer found even while its entry waits in `_hot` for `Flush`;
// code that holds on to a slot number across callbacks has to ask `IsDead` instead.
std::uint32_t TweenEngine::Find(std::uint64_t id) const {
    if (id == 0) return NONE;
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (slot >= _cold.size()) return NONE;
    const Cold& c = C(slot);
    // A kill moves the generation on, so a stale handle never matches.
    if (c.generation != static_cast<std::uint32_t>(id >> 32) || c.dense == NONE) return NONE;
    return slot;
}

bool TweenEngine::IsDead(std::uint32_t slot) const { return (H(slot).flags & DEAD) != 0; }

Tween TweenEngine::CreateTween(detail::TweenValueKind kind, const glm::vec4& end, float duration,
                               InlineFunction<glm::vec4()> getter,
                               InlineFunction<void(const glm::vec4&)> setter) {
    // The getter is only stored here; `EvaluateTween` calls it once the delay has passed, so the
    // tween starts from the value found then. A negative or NaN duration becomes 0, and such a
    // tween ends at its first step that reaches the delay.
    const std::uint32_t slot = Allocate(false);
    Cold& c = C(slot);
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    Hot& h = H(slot);
    h.kind = kind;
    h.to = end;
    h.duration = duration > 0.f ? duration : 0.f;
    return Tween(IdOf(slot));
}

Tween TweenEngine::DelayedCall(float seconds, std::function<void()> callback,
                               bool ignoreTimeScale) {
    // A tween without a value: `ApplyValue` does nothing for kind None, and reaching `seconds`
    // completes it, which runs the callback as its OnComplete. Setting another OnComplete on the
    // returned handle therefore replaces the delayed call.
    Tween t = CreateTween(detail::TweenValueKind::None, glm::vec4(0.f), seconds, {}, {});
    H(Find(t.Id())).ease = Ease::Linear;
    t.SetUpdate(ignoreTimeScale);
    t.OnComplete(std::move(callback));
    return t;
}

Sequence TweenEngine::CreateSequence() {
    const std::uint32_t slot = Allocate(true);
    return Sequence(IdOf(slot));
}

// ---------------------------------------------------------------------------------
// Stepping

void TweenEngine::Update(float scaledDt, float unscaledDt) { Step(false, scaledDt, unscaledDt); }

void TweenEngine::LateUpdate(float scaledDt, float unscaledDt) {
    Step(true, scaledDt, unscaledDt);
}

void TweenEngine::Step(bool late, float scaledDt, float unscaledDt) {
    Scope scope(*this);
    const double scaled = NonNegative(scaledDt);
    const double unscaled = NonNegative(unscaledDt);
    // Removal is deferred inside the scope, so indices stay put; tweens created by
    // callbacks land past `count` and wait for the next step.
    const size_t count = _hot.size();
    for (size_t i = 0; i < count; ++i) {
        const Hot& h = _hot[i];
        const std::uint16_t flags = h.flags;
        if (flags & (DEAD | NESTED)) continue;
        if (((flags & LATE) != 0) != late) continue;
        const std::uint32_t slot = h.slot;
        // Tested before the PLAYING check, so a paused tween also dies with its owner. The flag
        // spares a look into the cold record for tweens without a link.
        if ((flags & LINKED) && !C(slot).link.IsAlive()) {
            KillSlot(slot, false);
            continue;
        }
        if (!(flags & PLAYING)) continue;
        const double elapsed = h.elapsed + ((flags & IGNORE_TIME_SCALE) ? unscaled : scaled);
        // Callbacks have their exceptions caught where they are called; this catches those of
        // getters and setters, so one failing tween does not stop the others. Its elapsed time is
        // already stored by then, so it goes on from there at the next step.
        try {
            if (Evaluate(slot, elapsed, true)) Finish(slot);
        } catch (...) {
            LogThrown("a tween step");
        }
    }
}

bool TweenEngine::Evaluate(std::uint32_t slot, double elapsed, bool callbacks) {
    return (H(slot).flags & SEQUENCE) ? EvaluateSequence(slot, elapsed, callbacks)
                                      : EvaluateTween(slot, elapsed, callbacks);
}

void TweenEngine::RunOnUpdate(std::uint32_t slot) {
    Cold& c = C(slot);
    if (!c.onUpdate) return;
    // Runs in place (no copy per frame); a replacement made from inside waits here.
    const std::uint32_t outer = _runningOnUpdate;
    // Names the tween whose callback is on the stack, which makes `Tween::OnUpdate` park a
    // replacement instead of destroying a closure that is still running. The outer value is put
    // back afterwards, because an OnUpdate may itself complete another tween and so run a second
    // OnUpdate inside the first.
    _runningOnUpdate = slot;
    try {
        c.onUpdate();
    } catch (...) {
        LogThrown("OnUpdate");
    }
    _runningOnUpdate = outer;
    Cold& after = C(slot);
    if (after.hasPendingOnUpdate) {
        after.onUpdate = std::move(after.pendingOnUpdate);
        after.pendingOnUpdate = nullptr;
        after.hasPendingOnUpdate = false;
    }
}

void TweenEngine::ApplyValue(std::uint32_t slot, float t) {
    Cold& c = C(slot);
    const Hot& h = _hot[c.dense];
    if (h.kind == detail::TweenValueKind::None || !c.setter) return;
    glm::vec4 v;
    // The ends bypass the ease and the interpolation, so a tween that ends at t = 1 lands on `to`
    // exactly, with no rounding left over. In between, a back ease may give a factor outside 0..1,
    // and the value then passes beyond `from` or `to`.
    if (t >= 1.f) {
        v = h.to;
    } else if (t <= 0.f) {
        v = h.from;
    } else if (const float e = EaseValue(h.ease, t); h.kind == detail::TweenValueKind::Quat) {
        const glm::quat q = glm::slerp(glm::quat(h.from.w, h.from.x, h.from.y, h.from.z),
                                       glm::quat(h.to.w, h.to.x, h.to.y, h.to.z), e);
        v = {q.x, q.y, q.z, q.w};
    } else {
        v = h.from + (h.to - h.from) * e;
    }
    // The value is complete before the setter runs, because the setter is user code that may
    // create tweens and so move the entry `h` refers to.
    c.setter(v);
}

// Places the tween at an absolute time, delay included, rather than adding a step, so sequences
// and rewinds can move it either way. True comes back only from the call that newly reaches the
// end; the caller then sees to OnComplete.
bool TweenEngine::EvaluateTween(std::uint32_t slot, double elapsed, bool callbacks) {
    Cold& c = C(slot); // stable; the hot entry is looked up again after each callback
    Hot* h = &_hot[c.dense];
    const double previous = h->elapsed;
    h->elapsed = elapsed;
    if (elapsed < h->delay) {
        // Moved back before the start (a rewind): show the start value again.
        if ((h->flags & STARTED) && previous >= h->delay) ApplyValue(slot, 0.f);
        _hot[c.dense].flags &= ~COMPLETED;
        return false;
    }
    // The start value is read once, at the first move past the delay, and STARTED keeps it through
    // rewinds. The getter may create tweens, so the result goes into a local and the entry is
    // looked up again before it is written.
    if (!(h->flags & STARTED)) {
        h->flags |= STARTED;
        if (c.getter) {
            const glm::vec4 from = c.getter();
            h = &_hot[c.dense];
            h->from = from;
        }
    }
    const double pos = elapsed - h->delay;
    const double d = h->duration;
    bool done;
    double t;
    if (d <= 0.0) {
        // A tween of no length ends at once; its loops do not matter.
        done = true;
        t = 1.0;
    } else {
        // Endless tweens get an infinite total that `pos` never reaches. With a duration of 2 and
        // 3 loops the total is 6: a `pos` of 2.5 gives loop 1 and local 0.25, which yoyo turns
        // into 0.75, as odd loops run back. At the end the last loop is used with local 1, so a
        // yoyo of 2 loops finishes on its start value.
        const double total = h->loops >= 0 ? d * h->loops : std::numeric_limits<double>::infinity();
        std::int64_t loop;
        double local;
        if (pos >= total) {
            done = true;
            loop = h->loops - 1;
            local = 1.0;
        } else {
            done = false;
            const double q = pos / d;
            loop = static_cast<std::int64_t>(q);
            local = q - static_cast<double>(loop);
        }
        t = ((h->flags & YOYO) && (loop & 1)) ? 1.0 - local : local;
    }
    ApplyValue(slot, static_cast<float>(t));
    if (callbacks && (_hot[c.dense].flags & HAS_ON_UPDATE)) RunOnUpdate(slot);
    Hot& after = _hot[c.dense];
    if (after.flags & DEAD) return false;
    if (!done) {
        after.flags &= ~COMPLETED;
        return false;
    }
    // A sequence can evaluate a child at its end more than once; the flag lets only the first of
    // these report completion, until a move to an earlier time clears it.
    if (after.flags & COMPLETED) return false;
    after.flags |= COMPLETED;
    return true;
}

bool TweenEngine::EvaluateSequence(std::uint32_t slot, double elapsed, bool callbacks) {
    if (elapsed < H(slot).elapsed) {
        // Backwards (driven by an outer sequence): back to the start, then replay
        // forward quietly.
        MoveCursor(slot, 0.f, false);
        if (IsDead(slot)) return false;
        Hot& h = H(slot);
        // The cursor goes to -1 rather than 0, because `MoveCursor` fires a callback only when the
        // cursor was before its start: from 0 a callback at 0 would stay silent, from -1 it is due
        // again.
        h.cursor = -1.f;
        h.elapsed = 0.0;
        h.flags &= ~COMPLETED;
        // Back at the very start: the callbacks at 0 are due again on the way forward.
        if (elapsed <= 0.0) return false;
        callbacks = false;
    }
    Hot* h = &H(slot);
    const double previous = h->elapsed;
    h->elapsed = elapsed;
    if (elapsed < h->delay) return false;
    h->flags |= STARTED;
    const double d = h->duration;
    const double pos = elapsed - h->delay;
    bool done;
    if (d <= 0.0) {
        MoveCursor(slot, 0.f, callbacks);
        done = true;
    } else {
        const bool finite = h->loops >= 0;
        const std::int32_t loops = h->loops;
        const double total = finite ? d * loops : std::numeric_limits<double>::infinity();
        const bool yoyo = (h->flags & YOYO) != 0;
        const Ease ease = h->ease;
        // Turns a time into a loop and a place in it. With a length of 2 and 3 loops, 5 gives loop
        // 2 at 1; 6, the very end, gives loop 2 at 2 and not the start of a loop 3 that does not
        // exist.
        auto locate = [&](double p, std::int64_t& loop, double& local) {
            if (p >= total) {
                loop = loops - 1;
                local = d;
            } else {
                loop = static_cast<std::int64_t>(p / d);
                local = p - static_cast<double>(loop) * d;
            }
        };
        std::int64_t fromLoop, toLoop;
        double fromLocal, toLocal;
        // The loop before this step is worked out from the previous time, so a crossing can be
        // seen. Example with linear ease, length 2, from 1.5 to 2.5: without yoyo the cursor runs
        // to 2 with callbacks, drops to 0 silently, is set to -1 and then runs to 0.5, so a
        // callback at 0 fires in the new loop too. With yoyo it runs to 2 and then back to 1.5.
        locate(std::max(0.0, previous - h->delay), fromLoop, fromLocal);
        locate(pos, toLoop, toLocal);
        if (toLoop > fromLoop) {
            // Finish the loop in progress, then enter the new one at its start. Loops
            // skipped whole within one step do not fire their callbacks.
            const bool backward = yoyo && (fromLoop & 1);
            MoveCursor(slot, backward ? 0.f : static_cast<float>(d), callbacks);
            if (IsDead(slot)) return false;
            if (!yoyo) {
                MoveCursor(slot, 0.f, false);
                if (IsDead(slot)) return false;
                H(slot).cursor = -1.f;
            } else {
                // Loops may have been skipped, so the cursor is put where the new loop begins: at
                // the end for an odd loop, which runs back, at 0 for an even one.
                MoveCursor(slot, (toLoop & 1) ? static_cast<float>(d) : 0.f, false);
                if (IsDead(slot)) return false;
            }
        }
        double frac = toLocal / d;
        if (yoyo && (toLoop & 1)) frac = 1.0 - frac;
        // A back ease leaves 0..1, but the timeline has nothing before 0 or after its length, so
        // the eased progress is clamped.
        const float eased = std::clamp(EaseValue(ease, static_cast<float>(frac)), 0.f, 1.f);
        MoveCursor(slot, eased * static_cast<float>(d), callbacks);
        done = finite && pos >= total;
    }
    if (IsDead(slot)) return false;
    if (callbacks) RunOnUpdate(slot);
    Hot& after = H(slot);
    if (after.flags & DEAD) return false;
    if (!done) {
        after.flags &= ~COMPLETED;
        return false;
    }
    if (after.flags & COMPLETED) return false;
    after.flags |= COMPLETED;
    return true;
}

// Moves the playhead and evaluates the children it touches on the way, each at its own local time.
// The early exit of the forward loop relies on `children` being sorted by start, which `AddChild`
// and `AddCallback` keep. A child or callback may kill the sequence, so its state is tested after
// each one.
void TweenEngine::MoveCursor(std::uint32_t slot, float target, bool callbacks) {
    const float from = H(slot).cursor;
    if (target == from) return;
    H(slot).cursor = target;
    // Children are read by index: callbacks may add to this sequence meanwhile.
    if (target > from) {
        // Forward in start order, so the later of two tweens on one property wins.
        for (size_t i = 0; i < C(slot).children.size(); ++i) {
            const Child& c = C(slot).children[i];
            if (c.start > target) break;
            if (c.start + c.length < from) continue;
            if (c.slot == NONE) {
                // Fires for starts after the old cursor and up to the new one: a callback at 1
                // fires on a move from 0.5 to 1 and not again from 1 to 1.5.
                if (callbacks && from < c.start) {
                    auto cb = c.callback;
                    Invoke(cb, "a sequence callback");
                    if (IsDead(slot)) return;
                }
                continue;
            }
            const std::uint32_t child = c.slot;
            // Local time counts from the child's start and includes its delay. For a child at 1
            // with length 2, a cursor of 2.5 gives 1.5 and a cursor of 4 gives 2, its end.
            const double local = std::clamp(static_cast<double>(target - c.start), 0.0,
                                            static_cast<double>(c.length));
            // A child completes here and not in `Finish`: its OnComplete runs, but auto-kill does
            // not apply, since it stays with the sequence for the next loop or a rewind.
            if (Evaluate(child, local, callbacks) && callbacks) {
                auto cb = C(child).onComplete;
                Invoke(cb, "OnComplete");
            }
            if (IsDead(slot)) return;
        }
    } else {
        // Backward in reverse order, so the earliest start value is the one left.
        for (size_t i = C(slot).children.size(); i-- > 0;) {
            if (i >= C(slot).children.size()) continue;
            const Child& c = C(slot).children[i];
            // Callbacks do not fire on the way back. Children that begin after the old cursor or
            // end before the new one lie outside the move and are left as they are.
            if (c.slot == NONE || c.start > from || c.start + c.length < target) continue;
            const std::uint32_t child = c.slot;
            const double local = std::clamp(static_cast<double>(target - c.start), 0.0,
                                            static_cast<double>(c.length));
            Evaluate(child, local, callbacks);
            if (IsDead(slot)) return;
        }
    }
}

void TweenEngine::Finish(std::uint32_t slot) {
    if (IsDead(slot)) return;
    auto cb = C(slot).onComplete; // a copy: it may replace or clear itself
    Invoke(cb, "OnComplete");
    if (IsDead(slot)) return;
    Hot& h = H(slot);
    if (!(h.flags & COMPLETED)) return; // restarted from inside OnComplete
    // Without auto-kill the tween stays at its end, COMPLETED and no longer PLAYING, so later
    // steps pass over it while its handle stays valid.
    if (h.flags & AUTO_KILL) KillSlot(slot, false);
    else h.flags &= ~PLAYING;
}

void TweenEngine::CompleteNow(std::uint32_t slot) {
    Hot& h = H(slot);
    if (h.flags & COMPLETED) return;
    if (h.loops < 0) {
        // Endless: end the loop in progress.
        const double pos = std::max(0.0, h.elapsed - h.delay);
        const double loop = h.duration > 0.f ? std::floor(pos / h.duration) : 0.0;
        h.loops = static_cast<std::int32_t>(std::min(loop + 1.0, 2.0e9));
    }
    const double end = static_cast<double>(h.delay) +
                       static_cast<double>(h.duration) * static_cast<double>(h.loops);
    if (Evaluate(slot, end, true) && !IsDead(slot)) {
        auto cb = C(slot).onComplete;
        Invoke(cb, "OnComplete");
    }
}

// ---------------------------------------------------------------------------------
// Kills and removal

bool TweenEngine::KillSlot(std::uint32_t slot, bool complete) {
    // False means this call killed nothing. With `complete`, OnComplete may kill the tween itself;
    // that counts as killed, and the OnKill callbacks are not run a second time. A setter that
    // throws on the way to the end is logged, and the kill goes on.
    if (IsDead(slot)) return false;
    if (C(slot).parent != NONE) {
        LogSink::Warning("[Tween] Kill ignored: the tween belongs to a sequence");
        return false;
    }
    if (complete) {
        try {
            CompleteNow(slot);
        } catch (...) {
            LogThrown("completing a killed tween");
        }
        if (IsDead(slot)) return true;
    }
    // The kept list is a stack: a kill from inside an OnKill adds past `last` and takes
    // its own entries off again before returning here.
    const std::size_t first = _killed.size();
    // The handles of the tween and its children go stale here, before the first OnKill runs, so a
    // callback finds the whole group gone and cannot kill a part of it again.
    MarkDead(slot, _killed);
    const std::size_t last = _killed.size();
    for (std::size_t i = first; i < last; ++i) {
        // Run from a local: a kill from inside may grow the list and move its entries.
        std::function<void()> cb = std::move(_killed[i]);
        Invoke(cb, "OnKill");
        _killed[i] = std::move(cb);
    }
    // Their captured state goes after every callback ran, in the order they came.
    for (std::size_t i = first; i < last; ++i) _killed[i] = nullptr;
    _killed.resize(first);
    return true;
}

void TweenEngine::MarkDead(std::uint32_t slot, std::vector<std::function<void()>>& onKills) {
    // Children come before their sequence, so their OnKill callbacks also run first. They are
    // marked directly, since `KillSlot` refuses a tween that has a parent.
    for (const Child& c : C(slot).children) {
        if (c.slot != NONE && !IsDead(c.slot)) MarkDead(c.slot, onKills);
    }
    Hot& h = H(slot);
    h.flags |= DEAD;
    h.flags &= ~PLAYING;
    if (h.flags & SEQUENCE) --_sequenceCount;
    else --_tweenCount;
    Cold& c = C(slot);
    // Generation 0 is skipped when the counter wraps, because slot 0 with generation 0 would make
    // the id 0, which means no tween.
    if (++c.generation == 0) c.generation = 1;
    // Most tweens have no kill callback: nothing to keep for them.
    if (c.onKill) onKills.push_back(std::move(c.onKill));
    c.onKill = nullptr;
    _pendingRemoval.push_back(slot);
}

void TweenEngine::Flush() {
    // Captured state is destroyed only after the arrays are consistent again, and with
    // the scope held, since destructors may reach the engine.
    ++_depth;
    // Not re-entered: the held scope keeps callbacks from flushing.
    while (!_pendingRemoval.empty()) {
        std::vector<std::uint32_t>& pending = _flushing;
        pending.clear();
        pending.swap(_pendingRemoval);
        // The garbage entries are husks kept from earlier flushes: a freed slot trades
        // its record for one, so that freeing allocates nothing.
        std::vector<Cold>& garbage = _garbage;
        std::size_t used = 0;
        for (std::uint32_t slot : pending) {
            Cold& c = C(slot);
            if (c.dense == NONE) continue;
            // The last entry fills the gap, so `_hot` stays packed: removing index 1 of 5 moves
            // entry 4 to 1 and points its record's `dense` at 1. Without that second write,
            // lookups of the moved tween would reach a wrong or missing entry.
            const std::uint32_t d = c.dense;
            const std::uint32_t last = static_cast<std::uint32_t>(_hot.size() - 1);
            if (d != last) {
                _hot[d] = _hot[last];
                C(_hot[d].slot).dense = d;
            }
            _hot.pop_back();
            // Saved before the swap and written back after, because the husk brings the generation
            // of the slot it came from, and stale handles to this slot could then match again.
            const std::uint32_t generation = c.generation;
            if (used < garbage.size()) {
                std::swap(garbage[used], c);
            } else {
                garbage.push_back(std::move(c));
                c = Cold{};
            }
            ++used;
            c.dense = NONE;
            c.parent = NONE;
            c.target = nullptr;
            c.lastStart = 0.f;
            c.hasPendingOnUpdate = false;
            c.generation = generation;
            _free.push_back(slot);
        }
        // As a record's destructor would, member by member in reverse, record by record.
        for (std::size_t i = 0; i < used; ++i) {
            Cold& g = garbage[i];
            g.children.clear();
            // Only sequences have children: their room waits for the next sequence.
            if (g.children.capacity() > 0) _spareChildren.push_back(std::move(g.children));
            g.pendingOnUpdate = nullptr;
            g.onKill = nullptr;
            g.onComplete = nullptr;
            g.onUpdate = nullptr;
            g.getter = nullptr;
            g.link = LifetimeHandle();
            g.setter = nullptr;
        }
    }
    --_depth;
}

void TweenEngine::KillAll(bool complete) {
    Scope scope(*this);
    // Slots are gathered first, because kill callbacks may create tweens and move `_hot` under a
    // loop over it. Tweens created by those callbacks are not in the list and live on; the test
    // before each kill passes over those a callback has killed already.
    std::vector<std::uint32_t> slots;
    for (const Hot& h : _hot) {
        if (!(h.flags & (DEAD | NESTED))) slots.push_back(h.slot);
    }
    for (std::uint32_t slot : slots) {
        if (C(slot).dense != NONE && !IsDead(slot)) KillSlot(slot, complete);
    }
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    Scope scope(*this);
    std::vector<std::uint32_t> slots;
    for (const Hot& h : _hot) {
        if (!(h.flags & (DEAD | NESTED)) && C(h.slot).target == target) {
            slots.push_back(h.slot);
        }
    }
    int killed = 0;
    for (std::uint32_t slot : slots) {
        // Counts only the tweens this loop kills itself: not the children that go with a sequence,
        // nor a tween that an earlier callback has already killed.
        if (C(slot).dense != NONE && !IsDead(slot) && KillSlot(slot, complete)) ++killed;
    }
    return killed;
}

void TweenEngine::Reset() {
    if (_depth > 0) {
        LogSink::Error("[Tween] Reset refused inside a tween callback");
        return;
    }
    // Everything is dropped without OnKill or OnComplete. Records in use get a new generation, so
    // handles from before do not match what is created next; free slots got theirs when they were
    // killed.
    std::vector<Cold> garbage;
    for (std::uint32_t slot = 0; slot < _cold.size(); ++slot) {
        Cold& c = C(slot);
        std::uint32_t generation = c.generation;
        if (c.dense != NONE && ++generation == 0) generation = 1;
        garbage.push_back(std::move(c));
        c = Cold{};
        c.generation = generation;
    }
    _hot.clear();
    _free.clear();
    for (std::uint32_t slot = static_cast<std::uint32_t>(_cold.size()); slot-- > 0;) {
        _free.push_back(slot);
    }
    _pendingRemoval.clear();
    _runningOnUpdate = NONE;
    _tweenCount = 0;
    _sequenceCount = 0;
    _tweenCapacity = DEFAULT_TWEEN_CAPACITY;
    _sequenceCapacity = DEFAULT_SEQUENCE_CAPACITY;
    _defaultEase = Ease::OutQuad;
    ++_depth;
    // Captured state is destroyed last, when the arrays are already empty, since a destructor may
    // reach the engine.
    garbage.clear();
    --_depth;
}

void TweenEngine::RewindSlot(std::uint32_t slot) {
    Hot& h = H(slot);
    if (h.flags & STARTED) {
        if (h.flags & SEQUENCE) {
            MoveCursor(slot, 0.f, false);
            if (IsDead(slot)) return;
            H(slot).cursor = -1.f;
        } else {
            // The start value read when it first started is kept for the replay.
            EvaluateTween(slot, 0.0, false);
            if (IsDead(slot)) return;
        }
    }
    Hot& after = H(slot);
    after.elapsed = 0.0;
    after.flags &= ~(COMPLETED | PLAYING);
}

// ---------------------------------------------------------------------------------
// Sequences

std::vector<TweenEngine::Child>& TweenEngine::ChildrenOf(std::uint32_t sequence) {
    auto& children = C(sequence).children;
    if (children.capacity() == 0 && !_spareChildren.empty()) {
        children = std::move(_spareChildren.back());
        _spareChildren.pop_back();
    }
    return children;
}

void TweenEngine::AddChild(std::uint32_t sequence, std::uint32_t child, float start,
                           const char* what) {
    if (child == NONE || child == sequence || IsDead(child)) {
        LogSink::Warning(std::string("[Tween] ") + what + " ignored: not a live tween");
        return;
    }
    if (C(child).parent != NONE) {
        LogSink::Warning(std::string("[Tween] ") + what + " ignored: already in a sequence");
        return;
    }
    if (C(sequence).parent != NONE) {
        LogSink::Warning(std::string("[Tween] ") + what +
                         " ignored: the sequence is inside another sequence");
        return;
    }
    Hot& c = H(child);
    if (c.loops < 0) {
        LogSink::Warning("[Tween] endless loops inside a sequence run once");
        c.loops = 1;
    }
    // From here the sequence supplies the clock: NESTED takes the child out of `Step`, and its own
    // update phase, time scale, link and play state are dropped.
    c.flags |= NESTED;
    c.flags &= ~(PLAYING | COMPLETED | LATE | IGNORE_TIME_SCALE);
    c.elapsed = 0.0;
    // Fixed at this moment: a delay of 0.5 and 3 loops of 1 give 3.5. Later changes to the child's
    // delay or loops do not reach the sequence.
    const float length = c.delay + c.duration * static_cast<float>(c.loops);
    C(child).parent = sequence;
    C(child).link = LifetimeHandle();
    c.flags &= ~LINKED;
    start = std::max(start, 0.f);
    auto& children = ChildrenOf(sequence);
    // `upper_bound` puts the entry after others with the same start, so those run forward in the
    // order they were added.
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](float s, const Child& ch) { return s < ch.start; });
    children.insert(at, Child{child, start, length, {}});
    C(sequence).lastStart = start;
    Hot& s = H(sequence);
    // Only an entry that sticks out makes the sequence longer: at length 3, a tween of 2 appended
    // at 3 gives 5, and one of 1 inserted at 1 then leaves it at 5.
    s.duration = std::max(s.duration, start + length);
}

void TweenEngine::AddCallback(std::uint32_t sequence, std::function<void()> callback,
                              float start) {
    start = std::max(start, 0.f);
    auto& children = ChildrenOf(sequence);
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](float s, const Child& ch) { return s < ch.start; });
    children.insert(at, Child{NONE, start, 0.f, std::move(callback)});
    C(sequence).lastStart = start;
    Hot& s = H(sequence);
    s.duration = std::max(s.duration, start);
}

// ---------------------------------------------------------------------------------
// Handles

namespace {
TweenEngine& E() { return TweenEngine::Default(); }
} // namespace

bool Tween::IsActive() const { return E().Find(_id) != TweenEngine::NONE; }

bool Tween::IsPlaying() const {
    const auto slot = E().Find(_id);
    return slot != TweenEngine::NONE && (E().H(slot).flags & TweenEngine::PLAYING);
}

bool Tween::IsComplete() const {
    const auto slot = E().Find(_id);
    return slot != TweenEngine::NONE && (E().H(slot).flags & TweenEngine::COMPLETED);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) E().H(slot).ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        E().H(slot).delay = seconds > 0.f ? seconds : 0.f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        // A stored 0 would make the total length 0, and the tween would end as soon as its delay
        // is over.
        h.loops = loops < 0 ? -1 : std::max(loops, 1);
        if (type == LoopType::Yoyo) h.flags |= TweenEngine::YOYO;
        else h.flags &= ~TweenEngine::YOYO;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        if (ignoreTimeScale) h.flags |= TweenEngine::IGNORE_TIME_SCALE;
        else h.flags &= ~TweenEngine::IGNORE_TIME_SCALE;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        if (type == UpdateType::Late) h.flags |= TweenEngine::LATE;
        else h.flags &= ~TweenEngine::LATE;
        SetUpdate(ignoreTimeScale);
    }
    return *this;
}

Tween& Tween::SetLink(LifetimeHandle owner) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        if (owner.IsSet()) h.flags |= TweenEngine::LINKED;
        else h.flags &= ~TweenEngine::LINKED;
        E().C(slot).link = std::move(owner);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) E().C(slot).target = target;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        if (autoKill) h.flags |= TweenEngine::AUTO_KILL;
        else h.flags &= ~TweenEngine::AUTO_KILL;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& c = E().C(slot);
        // Kept as a flag, so steps of tweens without one never touch the callback.
        auto& h = E().H(slot);
        if (callback) h.flags |= TweenEngine::HAS_ON_UPDATE;
        else if (E()._runningOnUpdate != slot) h.flags &= ~TweenEngine::HAS_ON_UPDATE;
        // A running callback is not overwritten, as that would destroy it in the middle of its
        // call; `RunOnUpdate` moves the parked one in once it returns. When it is cleared from
        // inside, HAS_ON_UPDATE stays set, and `RunOnUpdate` then simply finds nothing to call.
        if (E()._runningOnUpdate == slot) {
            c.pendingOnUpdate = std::move(callback);
            c.hasPendingOnUpdate = true;
        } else {
            c.onUpdate = std::move(callback);
        }
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        E().C(slot).onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        E().C(slot).onKill = std::move(callback);
    }
    return *this;
}

std::function<void()> Tween::CompleteCallback() const {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) return E().C(slot).onComplete;
    return {};
}

std::function<void()> Tween::KillCallback() const {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) return E().C(slot).onKill;
    return {};
}

void Tween::Kill(bool complete) {
    auto& engine = E();
    const auto slot = engine.Find(_id);
    if (slot == TweenEngine::NONE) return;
    TweenEngine::Scope scope(engine);
    engine.KillSlot(slot, complete);
}

void Tween::Pause() {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        E().H(slot).flags &= ~TweenEngine::PLAYING;
    }
}

void Tween::Play() {
    if (auto slot = E().Find(_id); slot != TweenEngine::NONE) {
        auto& h = E().H(slot);
        if (!(h.flags & TweenEngine::COMPLETED)) h.flags |= TweenEngine::PLAYING;
    }
}

void Tween::Rewind() {
    auto& engine = E();
    const auto slot = engine.Find(_id);
    if (slot == TweenEngine::NONE || engine.C(slot).parent != TweenEngine::NONE) return;
    TweenEngine::Scope scope(engine);
    engine.RewindSlot(slot);
}

void Tween::Restart() {
    Rewind();
    // Looked up again, because rewinding calls setters, which may have killed the tween.
    if (auto slot = E().Find(_id);
        slot != TweenEngine::NONE && E().C(slot).parent == TweenEngine::NONE) {
        E().H(slot).flags |= TweenEngine::PLAYING;
    }
}

Sequence& Sequence::Append(Tween tween) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        e.AddChild(slot, e.Find(tween.Id()), e.H(slot).duration, "Append");
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        e.AddChild(slot, e.Find(tween.Id()), e.C(slot).lastStart, "Join");
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        e.AddChild(slot, e.Find(tween.Id()), atPosition, "Insert");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        auto& h = e.H(slot);
        // No child is added; only the length grows. With a length of 2 and an interval of 1,
        // `lastStart` becomes 2 and the length 3: a following `Append` starts at 3, a `Join` at 2,
        // together with the interval.
        e.C(slot).lastStart = h.duration;
        h.duration += seconds > 0.f ? seconds : 0.f;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        e.AddCallback(slot, std::move(callback), e.H(slot).duration);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    auto& e = E();
    if (auto slot = e.Find(_id); slot != TweenEngine::NONE) {
        e.AddCallback(slot, std::move(callback), atPosition);
    }
    return *this;
}

} // namespace foundation
