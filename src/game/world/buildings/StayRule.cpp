/*
 * Counts the open windows through the game instance and answers 0 without one.
 */
#include "game/world/buildings/StayRule.h"

#include "game/core/Game.h"
#include "game/ui/IWindowsController.h"
#include "game/world/PlayerView.h"

namespace game {

int OpenedWindowsCount() { return Game::Instance() ? Game::Windows().OpenedWindowsCount() : 0; }

} // namespace game
