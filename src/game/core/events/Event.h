#pragma once

namespace game {

/// Base of every event of the bus. Its exact run-time type is the key listeners are
/// registered under.
class Event {
public:
    virtual ~Event() = default;

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
};

} // namespace game
