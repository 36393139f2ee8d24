#pragma once

namespace game {

class PlayerView;

/// Standing still next to a building opens its window: the player neither moves nor
/// holds a unit with a harpoon.
bool IsPlayerStill(const PlayerView& player);

/// Windows open now; 0 without the window system.
int OpenedWindowsCount();

} // namespace game
