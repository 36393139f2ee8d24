/*
 * Creates the event controller through one free function.
 */
#include "game/core/events/EventController.h"

namespace game {

void CreateEventBus() { EventController::Create(); }

} // namespace game
