/*
 * Compares prices with what the current player holds. The list and Item overloads both end in the
 * ItemCount one, which looks the item up in the static tables, reads the player's count and may
 * open the bank on a shortage.
 */
#include "game/player/GameChecks.h"

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/ui/IWindowsController.h"

namespace game {

bool GameChecks::EnoughItems(const std::vector<ItemCount>* needItems, bool needOpenBank, bool real) const {
    if (!needItems) return false;
    for (const ItemCount& entry : *needItems)
        if (!EnoughItems(entry, needOpenBank, real)) return false;
    return true;
}

bool GameChecks::EnoughItems(const Item* item, float count, bool needOpenBank, bool real) const {
    // A null item becomes id 0 and takes the same lookup, so it passes when the tables hold no
    // item 0.
    return EnoughItems(ItemCount(item ? item->Id : 0, count), needOpenBank, real);
}

bool GameChecks::EnoughItems(const ItemCount& needItem, bool needOpenBank, bool real) const {
    const StaticData* data = ItemsContext::Static();
    const Item* item = data && data->HasTables() ? data->Items().Get(needItem.ItemId, false) : nullptr;
    if (!item) {
        GameLogger::warning("Item not found (id=" + std::to_string(needItem.ItemId) + ")");
        return true;
    }
    UserData* user = UserData::Current();
    // Without a player or an item store the count is 0, so a positive price fails.
    const double have = user && user->Items() ? user->Items()->GetCount(item->Id, real) : 0.0;
    if (have >= needItem.Count) return true;
    // Opening the bank does not change the result: the check still answers false, and a player
    // below the item's level gets no window.
    if (needOpenBank && user && Game::Instance() && user->LevelNumber() >= item->NeedLevel)
        Game::Windows().OpenBankWindow(*item);
    return false;
}

} // namespace game
