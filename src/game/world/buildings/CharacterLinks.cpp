// What the buildings and units ask of the characters: the player's motion, health and cargo.
#include "engine/scene/GameObject.h"
#include "game/player/IUserData.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/buildings/StayRule.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/units/UnitView.h"

namespace game {

bool IsPlayerStill(const PlayerView& player) { return !player.IsMoving() && !player.IsCatching(); }

void MapObjectMain::UnloadCargoOf(engine::GameObject& character) {
    if (auto* cargo = character.GetComponent<CharacterDeliveryComponent>()) cargo->CollectToMain();
}

void MapObjectMain::HealPlayer(PlayerView& player) { player.Heal(); }

void UnitView::AttackPlayer(PlayerView& player) {
    if (Data) player.Attack(*Data);
}

bool MapObjectQuest::CollectQuestItems(PlayerView& player) const {
    CharacterDeliveryComponent* cargo = player.DeliveryComponent();
    IUserMapObject* record = UserMapObject();
    const Entity* entity = record ? record->GetEntity() : nullptr;
    // Without its entity the giver would take the items of every giver.
    if (!cargo || !entity) return false;
    return cargo->CollectToQuestGiver(entity);
}

} // namespace game
