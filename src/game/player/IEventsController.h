#pragma once

namespace game {

/// The timed-event controller (`EventsController`, reached as `Game.EventsController`).
class IEventsController {
public:
    virtual ~IEventsController() = default;
    /// Initialises once the user's timed-event data exist; later calls do nothing.
    virtual void TryInitialize() = 0;
};

/// No timed events.
class EventsControllerHeadless : public IEventsController {
public:
    void TryInitialize() override {}
};

} // namespace game
