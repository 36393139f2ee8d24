#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

/// A list of handlers called in subscription order. Main thread only. A handler may
/// unsubscribe itself or others while it runs; handlers added meanwhile wait for the
/// next raise.
template <class... Args>
class NetEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns the token for Unsubscribe (never 0).
    int Subscribe(Handler handler) {
        _handlers.push_back({++_lastToken, std::move(handler)});
        return _lastToken;
    }
    void Unsubscribe(int token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first == token) {
                _handlers.erase(it);
                return;
            }
        }
    }
    bool HasHandlers() const { return !_handlers.empty(); }
    void Raise(Args... args) {
        auto handlers = _handlers;  // a copy: handlers may change the list
        for (auto& [token, handler] : handlers)
            if (IsSubscribed(token)) handler(args...);
    }

private:
    bool IsSubscribed(int token) const {
        for (const auto& entry : _handlers)
            if (entry.first == token) return true;
        return false;
    }

    std::vector<std::pair<int, Handler>> _handlers;
    int _lastToken = 0;
};

} // namespace game
