#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// A listener list of a widget (a button's click, a slider's value change). Listeners
/// run in the order they were added. One removed while the event runs is not called
/// afterwards; one added while it runs first hears the next invocation.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Identifies one listener for `RemoveListener`; 0 is none.
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = ++_lastId;
        _entries.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : _entries) {
            if (e.id == id) e.id = 0;
        }
        Sweep();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e.id = 0;
        Sweep();
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : _entries) n += e.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].id == 0) continue;
            // A copy: the listener may remove itself, which must not free what runs.
            Listener l = _entries[i].listener;
            l(args...);
        }
        --_depth;
        Sweep();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Sweep() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> _entries;
    ListenerId _lastId = 0;
    int _depth = 0;
};

} // namespace engine::ui
