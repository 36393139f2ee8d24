#pragma once

#include "foundation/core/Lifetime.h"
#include "foundation/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace foundation {

enum class LoopType : std::uint8_t {
    Restart, ///< every loop runs from the start value to the end value
    Yoyo,    ///< odd loops run back from the end value to the start value
};

enum class UpdateType : std::uint8_t {
    Normal, ///< stepped by `TweenEngine::Update`
    Late,   ///< stepped by `TweenEngine::LateUpdate`, after the frame's other updates
};

/// A generational handle to a tween, a delayed call or a sequence of the default
/// `TweenEngine`. Zero means none. Once the tween is killed (or completes and is
/// removed) the handle is simply inactive: every setter does nothing and every query
/// answers as for no tween. Copy freely; main thread only.
///
/// Callbacks:
/// - `OnUpdate` runs after every step that moved the tween (not while it waits out its
///   delay).
/// - `OnComplete` runs once when the last loop ends, or when `Kill(true)` jumps to the end.
/// - `OnKill` runs once when the tween leaves the engine for any reason: killed, its link
///   ended, or removed after a normal completion (auto-kill, the default). So a tween
///   that completes normally calls `OnComplete` and then `OnKill`; a tween killed first
///   calls only `OnKill`.
/// Callbacks may create, kill or restart tweens (their own included); removal waits for
/// the end of the step. Setters return the handle for chaining. Set everything that
/// changes a tween's length (delay, loops) before adding it to a sequence.
class Tween {
public:
    Tween() = default;

    /// True while the engine still holds the tween (running, paused, waiting or kept
    /// after completion with auto-kill off).
    bool IsActive() const;
    bool IsPlaying() const;
    /// True once the last loop has ended (stays true while kept with auto-kill off).
    bool IsComplete() const;
    std::uint64_t Id() const { return _id; }
    friend bool operator==(const Tween&, const Tween&) = default;

    Tween& SetEase(Ease ease);
    /// Seconds before the first loop; counted once, not per loop.
    Tween& SetDelay(float seconds);
    /// `loops` runs in all; -1 (or any negative) loops without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Unscaled (real) time when true, the game's scaled time otherwise (the default).
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    /// Kills the tween (OnKill, never OnComplete) at the first step after the owner's
    /// lifetime ends. Inside a sequence only the sequence's link counts.
    Tween& SetLink(LifetimeHandle owner);
    /// The object `TweenEngine::KillTarget` matches; not dereferenced.
    Tween& SetTarget(const void* target);
    /// With auto-kill off a completed tween stays, paused at its end, for `Rewind`,
    /// `Restart` or `Play` until it is killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    /// The callbacks currently set (empty when none), so an adapter can chain to them.
    std::function<void()> CompleteCallback() const;
    std::function<void()> KillCallback() const;

    /// Removes the tween. With `complete` it first jumps to its end (the end of the
    /// current loop for endless loops), applying the end value and running OnComplete.
    /// A tween inside a sequence is killed only with its sequence.
    void Kill(bool complete = false);
    void Pause();
    /// Resumes a paused tween; a completed one stays at its end (use `Restart`).
    void Play();
    /// Back to the start (start values applied, delay again ahead) and paused.
    void Rewind();
    /// `Rewind` then `Play`.
    void Restart();

protected:
    friend class TweenEngine;
    explicit Tween(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

/// A timeline of tweens and callbacks played as one tween. A tween added to a sequence
/// stops running on its own: the sequence drives it, and it dies with the sequence.
/// Build the sequence in the frame it is created. Callbacks inside fire when the
/// timeline passes their time moving forward (not on the way back of a yoyo loop).
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds at the current end.
    Sequence& Append(Tween tween);
    /// Adds at the start time of the element added last.
    Sequence& Join(Tween tween);
    /// Adds at `atPosition` seconds from the start of the sequence.
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return *this; }
    Sequence& SetUpdate(UpdateType type, bool ignoreTimeScale = false) {
        Tween::SetUpdate(type, ignoreTimeScale);
        return *this;
    }
    Sequence& SetLink(LifetimeHandle owner) { Tween::SetLink(std::move(owner)); return *this; }
    Sequence& SetTarget(const void* target) { Tween::SetTarget(target); return *this; }
    Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& OnUpdate(std::function<void()> cb) { Tween::OnUpdate(std::move(cb)); return *this; }
    Sequence& OnComplete(std::function<void()> cb) { Tween::OnComplete(std::move(cb)); return *this; }
    Sequence& OnKill(std::function<void()> cb) { Tween::OnKill(std::move(cb)); return *this; }

private:
    friend class TweenEngine;
    explicit Sequence(std::uint64_t id) : Tween(id) {}
};

} // namespace foundation
