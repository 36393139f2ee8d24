#pragma once

#include <vector>

#include "game/data/items/ItemCount.h"

namespace game {

struct Item;

/// Whether the player can pay a price, sending the player to the bank for the first
/// missing item (`Game.Checks`). No state.
class GameChecks {
public:
    /// False for no list; stops at the first entry that fails, so at most one bank opens.
    bool EnoughItems(const std::vector<ItemCount>* needItems, bool needOpenBank, bool real) const;
    bool EnoughItems(const Item* item, float count, bool needOpenBank, bool real) const;
    /// An item the data lacks passes (with a warning).
    bool EnoughItems(const ItemCount& needItem, bool needOpenBank, bool real) const;

    bool IsSocialAdvAvailable() const { return true; }
    bool NeedFb() const { return true; }
};

} // namespace game
