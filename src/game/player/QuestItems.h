#pragma once

#include <vector>

#include "game/data/items/ItemCount.h"

namespace game {

/// Adds rewards to both item stores: the profile copy and the player model.
void AddToBothStores(const std::vector<ItemCount>& items);
/// Removes a price from both stores; false, changing nothing, when the profile copy refuses.
bool RemoveFromBothStores(const std::vector<ItemCount>& items);

} // namespace game
