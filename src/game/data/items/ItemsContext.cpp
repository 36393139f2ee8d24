#include "game/data/items/ItemsContext.h"

namespace game {

namespace {
const StaticData* g_static = nullptr;
const IPlayerValues* g_user = nullptr;
} // namespace

const StaticData* ItemsContext::Static() { return g_static; }
void ItemsContext::SetStatic(const StaticData* data) { g_static = data; }
const IPlayerValues* ItemsContext::User() { return g_user; }
void ItemsContext::SetUser(const IPlayerValues* user) { g_user = user; }

} // namespace game
