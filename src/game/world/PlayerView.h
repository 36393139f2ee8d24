#pragma once

// The player character lives with the other characters.
#include "game/world/character/PlayerView.h"
