#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/reactive/Disposable.h"

namespace foundation {

/// A group of tokens disposed together: by Dispose, or when the group itself is destroyed.
/// Once disposed, a token added later is disposed at once. Not copyable.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable d) {
        if (_disposed) d.Dispose();
        else _items.push_back(std::move(d));
    }

    void Dispose() override {
        _disposed = true;
        DisposeItems();
    }

    /// Disposes what it holds now but stays usable for later additions.
    void Clear() { DisposeItems(); }

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    void DisposeItems() {
        // Moved out first: an end action may add to or clear this group.
        auto items = std::move(_items);
        _items.clear();
        for (auto& d : items) d.Dispose();
    }

    std::vector<Disposable> _items;
    bool _disposed = false;
};

inline Disposable AddTo(Disposable d, CompositeDisposable& group) {
    group.Add(d);
    return d;
}

} // namespace foundation
