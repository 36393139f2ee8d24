/*
 * Does the base's work in the stay callbacks, so unloading and healing repeat for as long as the
 * contact lasts. Init caches the collider whose radius bounds the points handed to waiting bots.
 */
#include "game/world/buildings/MapObjectMain.h"

#include "engine/scene/GameObject.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/world/PlayerView.h"
#include "game/world/units/WorldRandom.h"

namespace game {

void MapObjectMain::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    _collider = GetGameObject().GetComponent<engine::Collider>();
}

void MapObjectMain::OnTriggerStay(engine::Collider& other) {
    MapObjectBase::OnTriggerStay(other);
    UnloadCargoOf(other.GetGameObject());
}

void MapObjectMain::OnPlayerCollideStay(PlayerView& player) {
    if (UserData* user = UserData::Current()) {
        if (UserSettings* settings = user->Settings(); settings && !settings->WasShownMainAfterTutor()) {
            settings->SetWasShownMainAfterTutor(true);
        }
    }
    HealPlayer(player);
}

glm::vec3 MapObjectMain::GetRandomStayPosition() const {
    const engine::Collider* collider = _collider.Get();
    // The margin of 1 keeps the point inside the trigger: a radius of 5 gives points up to 4 away.
    // Without a collider the radius is 0.
    const float radius = collider ? collider->Radius() - 1.f : 0.f;
    return RandomPointInDisc(GetTransform().Position(), radius);
}

} // namespace game
