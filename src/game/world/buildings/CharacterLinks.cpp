// What the buildings ask of the characters: the player's motion, health and cargo.
#include "engine/scene/GameObject.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/buildings/StayRule.h"
#include "game/world/units/UnitView.h"

namespace game {

bool IsPlayerStill(const PlayerView& player) {
    (void)player;
    return true;
}

void MapObjectMain::UnloadCargoOf(engine::GameObject& character) { (void)character; }

void MapObjectMain::HealPlayer(PlayerView& player) { (void)player; }

void UnitView::AttackPlayer(PlayerView& player) { (void)player; }

bool MapObjectQuest::CollectQuestItems(PlayerView& player) const {
    (void)player;
    return false;
}

} // namespace game
