#pragma once

#include "foundation/core/Lifetime.h"
#include "foundation/math/Color.h"
#include "foundation/tween/Ease.h"
#include "foundation/tween/InlineFunction.h"
#include "foundation/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace foundation {

namespace detail {
enum class TweenValueKind : std::uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };

template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr TweenValueKind KIND = TweenValueKind::Float;
    static glm::vec4 Pack(float v) { return {v, 0.f, 0.f, 0.f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vec2;
    static glm::vec4 Pack(const glm::vec2& v) { return {v.x, v.y, 0.f, 0.f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vec3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v.x, v.y, v.z, 0.f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Color> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vec4;
    static glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct TweenValue<glm::quat> {
    // Interpolated by spherical interpolation on the shorter arc.
    static constexpr TweenValueKind KIND = TweenValueKind::Quat;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};
} // namespace detail

/// The process-wide tween engine: value tweens, delayed calls and sequences, stepped by
/// the engine's frame loop (`Update` in the update phase, `LateUpdate` after it). Main
/// thread only. A tween created during a step is first stepped by the next call.
/// There is only the default one, since the handles reach their tweens through it.
class TweenEngine {
public:
    /// Never destroyed, so tweens still held at exit outlive every other static.
    static TweenEngine& Default();

    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// Steps the tweens of the normal update mode. Seconds; negative counts as 0.
    void Update(float scaledDt, float unscaledDt);
    /// Steps the tweens of the late update mode.
    void LateUpdate(float scaledDt, float unscaledDt);

    /// Room reserved for live tweens and sequences. Going beyond grows the room and logs
    /// one warning per growth; creation never fails.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return _tweenCapacity; }
    int SequenceCapacity() const { return _sequenceCapacity; }

    /// Ease given to every tween created from now on; OutQuad until changed.
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }

    /// Tweens the value read by `getter` (read when the tween starts, after its delay)
    /// to `endValue` over `duration` seconds, writing each step through `setter`.
    /// T is float, glm::vec2, glm::vec3, Color or glm::quat.
    template <class T, class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const T& endValue, float duration) {
        using V = detail::TweenValue<T>;
        return CreateTween(
            V::KIND, V::Pack(endValue), duration,
            [g = std::forward<Getter>(getter)]() -> glm::vec4 { return V::Pack(T(g())); },
            [s = std::forward<Setter>(setter)](const glm::vec4& v) { s(V::Unpack(v)); });
    }

    /// A number from `from` to `to` over `duration` seconds handed to `onValue` at
    /// every step (for curves and counters that own no property). An empty std::function
    /// (or `{}`) is simply not called. The callable is kept as it is given, without a std::function
    /// of its own.
    template <class OnValue = std::function<void(float)>>
    Tween Float(float from, float to, float duration, OnValue&& onValue) {
        using F = std::decay_t<OnValue>;
        return To<float>([from] { return from; },
                         [cb = F(std::forward<OnValue>(onValue))](float v) {
                             if constexpr (std::is_constructible_v<bool, const F&>) {
                                 if (!static_cast<bool>(cb)) return;
                             }
                             cb(v);
                         },
                         to, duration);
    }

    /// Calls `callback` once after `seconds` (its OnComplete). Killing it first means
    /// the callback never runs.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale);

    Sequence CreateSequence();

    /// Kills every tween and sequence (not those inside a sequence) whose target is
    /// `target`; returns how many.
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);

    /// Drops every tween without running callbacks and restores the defaults. For tests;
    /// refused inside a tween callback.
    void Reset();

    /// Live tweens and delayed calls, those inside sequences included.
    int TweenCount() const { return _tweenCount; }
    int SequenceCount() const { return _sequenceCount; }

private:
    friend class Tween;
    friend class Sequence;

    TweenEngine();
    ~TweenEngine();

    static constexpr std::uint32_t NONE = 0xffffffffu;
    static constexpr int DEFAULT_TWEEN_CAPACITY = 200;
    static constexpr int DEFAULT_SEQUENCE_CAPACITY = 50;

    enum Flag : std::uint16_t {
        PLAYING = 1 << 0,
        STARTED = 1 << 1,
        COMPLETED = 1 << 2,
        IGNORE_TIME_SCALE = 1 << 3,
        LATE = 1 << 4,
        NESTED = 1 << 5,
        AUTO_KILL = 1 << 6,
        YOYO = 1 << 7,
        LINKED = 1 << 8,
        DEAD = 1 << 9,
        SEQUENCE = 1 << 10,
        HAS_ON_UPDATE = 1 << 11,
    };

    // What every step touches, dense over all live records: 64 bytes, one cache line.
    struct Hot {
        glm::vec4 from{0.f};
        glm::vec4 to{0.f};
        double elapsed = 0.0; // seconds since play began, the delay included
        float duration = 0.f; // one loop
        float delay = 0.f;
        float cursor = -1.f;  // sequences: timeline time last applied, -1 before the start
        std::int32_t loops = 1; // -1 endless
        std::uint32_t slot = NONE;
        std::uint16_t flags = 0;
        Ease ease = Ease::Linear;
        detail::TweenValueKind kind = detail::TweenValueKind::None;
    };
    static_assert(sizeof(Hot) == 64);

    struct Child {
        std::uint32_t slot = NONE; // NONE for a callback
        float start = 0.f;
        float length = 0.f;
        std::function<void()> callback;
    };

    // Bookkeeping per slot, each on the heap, so callbacks keep their address while
    // new tweens are made from inside them.
    struct Cold {
        // What a step reads first, together in the first cache line.
        InlineFunction<void(const glm::vec4&)> setter;
        LifetimeHandle link;
        std::uint32_t dense = NONE;
        std::uint32_t generation = 1;
        std::uint32_t parent = NONE;
        InlineFunction<glm::vec4()> getter;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> onKill;
        std::function<void()> pendingOnUpdate; // set from inside the running OnUpdate
        bool hasPendingOnUpdate = false;
        const void* target = nullptr;
        std::vector<Child> children; // sorted by start, insertion order kept
        float lastStart = 0.f;
    };

    // Defers slot removal while callbacks may be on the stack.
    struct Scope {
        explicit Scope(TweenEngine& e) : engine(e) { ++engine._depth; }
        ~Scope() {
            if (--engine._depth == 0) engine.Flush();
        }
        TweenEngine& engine;
    };

    Tween CreateTween(detail::TweenValueKind kind, const glm::vec4& end, float duration,
                      InlineFunction<glm::vec4()> getter,
                      InlineFunction<void(const glm::vec4&)> setter);
    std::uint32_t Allocate(bool sequence);
    std::uint32_t Find(std::uint64_t id) const;
    std::uint64_t IdOf(std::uint32_t slot) const;
    Cold& C(std::uint32_t slot) { return *_cold[slot]; }
    const Cold& C(std::uint32_t slot) const { return *_cold[slot]; }
    Hot& H(std::uint32_t slot) { return _hot[_cold[slot]->dense]; }
    const Hot& H(std::uint32_t slot) const { return _hot[_cold[slot]->dense]; }
    bool IsDead(std::uint32_t slot) const;

    void Step(bool late, float scaledDt, float unscaledDt);
    bool Evaluate(std::uint32_t slot, double elapsed, bool callbacks);
    bool EvaluateTween(std::uint32_t slot, double elapsed, bool callbacks);
    bool EvaluateSequence(std::uint32_t slot, double elapsed, bool callbacks);
    void MoveCursor(std::uint32_t slot, float target, bool callbacks);
    void ApplyValue(std::uint32_t slot, float t);
    void RunOnUpdate(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void CompleteNow(std::uint32_t slot);
    bool KillSlot(std::uint32_t slot, bool complete);
    void MarkDead(std::uint32_t slot, std::vector<std::function<void()>>& onKills);
    void RewindSlot(std::uint32_t slot);
    void AddChild(std::uint32_t sequence, std::uint32_t child, float start, const char* what);
    void AddCallback(std::uint32_t sequence, std::function<void()> callback, float start);
    /// The sequence's children, given the room of a freed sequence's list when it has none.
    std::vector<Child>& ChildrenOf(std::uint32_t sequence);
    void Flush();
    void CheckCapacity(bool sequence);

    std::vector<Hot> _hot;
    std::vector<std::unique_ptr<Cold>> _cold;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _pendingRemoval;
    // Flush's working lists, kept so that a flush allocates nothing once they have grown.
    std::vector<std::uint32_t> _flushing;
    std::vector<Cold> _garbage;
    // Emptied children's lists of freed sequences, for the next sequences.
    std::vector<std::vector<Child>> _spareChildren;
    // Kill callbacks waiting to run, kept for the same reason.
    std::vector<std::function<void()>> _killed;
    int _depth = 0;
    std::uint32_t _runningOnUpdate = NONE;
    int _tweenCount = 0;
    int _sequenceCount = 0;
    int _tweenCapacity = DEFAULT_TWEEN_CAPACITY;
    int _sequenceCapacity = DEFAULT_SEQUENCE_CAPACITY;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace foundation
