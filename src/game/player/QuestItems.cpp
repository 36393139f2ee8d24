/*
 * Changes the profile copy and the player model together, so that their item counts stay in step.
 */
#include "game/player/QuestItems.h"

#include "game/core/Game.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"

namespace game {

void AddToBothStores(const std::vector<ItemCount>& items) {
    if (items.empty()) return;
    if (ServerUser* local = Game::ServerUser()) {
        if (!local->Items) local->Items.emplace();
        local->Items->AddItems(items);
    }
    if (UserData* user = UserData::Current(); user && user->Items()) user->Items()->AddItems(items);
}

bool RemoveFromBothStores(const std::vector<ItemCount>& items) {
    UserData* user = UserData::Current();
    UserItems* model = user ? user->Items() : nullptr;
    if (ServerUser* local = Game::ServerUser()) {
        if (!local->Items) local->Items.emplace();
        // The profile copy decides. The model is touched only after it agrees, and the model's own
        // answer is ignored.
        if (!local->Items->RemoveItems(items)) return false;
        if (model) model->RemoveItems(items);
        return true;
    }
    // With no profile copy the model decides; with neither store the removal counts as done.
    return !model || model->RemoveItems(items);
}

} // namespace game
