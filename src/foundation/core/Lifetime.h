#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/core/BlockStore.h"

namespace foundation {

namespace detail {
struct LifetimeState {
    bool alive = true;
    std::vector<std::function<void()>> onEnd;
};
} // namespace detail

/// A weak view of an owner's lifetime. Stays valid after the owner is gone and then
/// reports dead. A default-constructed handle watches nothing (`IsSet` false, never alive).
class LifetimeHandle {
public:
    LifetimeHandle() = default;
    bool IsSet() const { return _set; }
    /// Cheap enough for every tween step: no reference count is touched.
    bool IsAlive() const { return !_state.expired() && _raw->alive; }
    /// Runs the callback when the lifetime ends; at once when it already has.
    void OnEnd(std::function<void()> callback) const {
        auto s = _state.lock();
        if (s && s->alive) s->onEnd.push_back(std::move(callback));
        else if (callback) callback();
    }

private:
    friend class Lifetime;
    std::weak_ptr<detail::LifetimeState> _state;
    detail::LifetimeState* _raw = nullptr; // read only while `_state` has not expired
    bool _set = false;
};

/// The end of an owner's life, as something other code can watch without keeping the
/// owner alive. Engine objects own one; tweens poll `IsAlive`, subscriptions register
/// `OnEnd` to dispose themselves. The shared state the handles watch is made on the first
/// `Handle` or `OnEnd`: most owners are never watched and cost no allocation. Main thread
/// only.
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Ends the lifetime once: runs the end callbacks in registration order.
    void End() {
        if (_ended) return;
        _ended = true;
        if (!_state) return;
        _state->alive = false;
        auto callbacks = std::move(_state->onEnd);
        _state->onEnd.clear();
        for (auto& cb : callbacks) {
            if (cb) cb();
        }
    }

    bool IsAlive() const { return !_ended; }

    /// A handle taken after the end reports dead from the start.
    LifetimeHandle Handle() const {
        if (!_state) {
            _state = std::allocate_shared<detail::LifetimeState>(StoreAllocator<detail::LifetimeState>{});
            _state->alive = !_ended;
        }
        LifetimeHandle h;
        h._state = _state;
        h._raw = _state.get();
        h._set = true;
        return h;
    }

    void OnEnd(std::function<void()> callback) const { Handle().OnEnd(std::move(callback)); }

private:
    mutable std::shared_ptr<detail::LifetimeState> _state;  // null until first watched
    bool _ended = false;
};

} // namespace foundation
