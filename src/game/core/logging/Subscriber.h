#pragma once

#include <functional>
#include <utility>

namespace game {

/// A pair of attach and detach actions that each run only from the opposite state.
class Subscriber {
public:
    Subscriber(std::function<void()> subscribe, std::function<void()> unsubscribe)
        : _subscribe(std::move(subscribe)), _unsubscribe(std::move(unsubscribe)) {}

    bool Subscribed() const { return _subscribed; }
    void Subscribe() {
        if (_subscribed) return;
        _subscribed = true;
        if (_subscribe) _subscribe();
    }
    void Unsubscribe() {
        if (!_subscribed) return;
        _subscribed = false;
        if (_unsubscribe) _unsubscribe();
    }

private:
    std::function<void()> _subscribe;
    std::function<void()> _unsubscribe;
    bool _subscribed = false;
};

} // namespace game
