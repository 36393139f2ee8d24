/*
 * Turns the game's global state into plain pointers, so callers test for null instead of checking
 * what is loaded.
 */
#include "game/world/units/WorldData.h"

#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/player/UserData.h"

namespace game {

const StaticData* LoadedStatic() { return Game::Instance() && Game::Settings() ? &Game::Static() : nullptr; }

UserData* CurrentUser() { return UserData::Current(); }

} // namespace game
