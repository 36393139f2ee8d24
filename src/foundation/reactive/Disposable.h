#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/core/Lifetime.h"

namespace foundation {

/// Something that ends when disposed. Disposing twice does nothing the second time.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// A copyable token for one end action (a subscription, a timer). Copies share the action,
/// which runs once, at the first Dispose of any copy; dropping every copy does NOT run it
/// (use ScopedDisposable or AddTo for that). A default-constructed token holds nothing.
class Disposable final : public IDisposable {
public:
    Disposable() = default;

    static Disposable Create(std::function<void()> action) {
        Disposable d;
        d._core = std::make_shared<Core>();
        d._core->action = std::move(action);
        return d;
    }

    void Dispose() override {
        if (!_core || _core->disposed) return;
        _core->disposed = true;
        // Taken out first, so the captures are released even if the action keeps a copy.
        auto action = std::move(_core->action);
        _core->action = nullptr;
        if (action) action();
    }

    /// True once disposed, and for a token that holds nothing.
    bool IsDisposed() const { return !_core || _core->disposed; }

private:
    struct Core {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<Core> _core;
};

/// Owns a token and disposes it when it goes away or is given another one. Move-only.
class ScopedDisposable {
public:
    ScopedDisposable() = default;
    ScopedDisposable(Disposable d) : _d(std::move(d)) {} // NOLINT: implicit on purpose
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;
    ScopedDisposable(ScopedDisposable&& other) noexcept : _d(std::exchange(other._d, Disposable{})) {}
    ScopedDisposable& operator=(ScopedDisposable&& other) noexcept {
        if (this != &other) {
            _d.Dispose();
            _d = std::exchange(other._d, Disposable{});
        }
        return *this;
    }
    ~ScopedDisposable() { _d.Dispose(); }

    void Dispose() { _d.Dispose(); }
    /// Gives the token up without disposing it.
    Disposable Release() { return std::exchange(_d, Disposable{}); }
    bool IsDisposed() const { return _d.IsDisposed(); }

private:
    Disposable _d;
};

/// Disposes `d` when the owner's lifetime ends (at once when it already has, or when the
/// handle watches nothing). Returns `d`, so it can still be disposed earlier.
inline Disposable AddTo(Disposable d, const LifetimeHandle& owner) {
    owner.OnEnd([d]() mutable { d.Dispose(); });
    return d;
}

inline Disposable AddTo(Disposable d, const Lifetime& owner) { return AddTo(std::move(d), owner.Handle()); }

} // namespace foundation
