#pragma once

// Lookups and small view helpers the quest windows share.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/ui/ViewHandles.h"
#include "game/ui/WindowsController.h"
#include "game/world/MapBase.h"

namespace game::quest_windows {

inline UserQuests* CurrentQuests() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Quests() : nullptr;
}

inline const Quests* QuestTable() {
    return Game::Instance() && Game::Static().HasTables() ? &Game::Static().Quests() : nullptr;
}

inline MapBase* CurrentMap() { return Game::Instance() ? Game::Instance()->CurrentMap.Value().get() : nullptr; }

inline WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

/// The giver's quest: the first whose giver is the entity.
inline const game::Quest* GiversQuest(const Entity& giver) {
    const Quests* table = QuestTable();
    if (!table) return nullptr;
    const std::vector<const game::Quest*> given = table->GetByQuestGiverEntity(&giver);
    return given.empty() ? nullptr : given.front();
}

/// Opens a window of the giver's quest, its `Init(giver)` run before it shows; null when
/// no window can open.
template <class W>
W* OpenForGiver(const Entity& giver) {
    WindowsController* stack = Stack();
    const Entity* entity = &giver;
    return stack ? stack->ScreenChange<W>(true, [entity](W& w) { w.Init(*entity); }) : nullptr;
}

using views::SetText;

inline void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

} // namespace game::quest_windows
