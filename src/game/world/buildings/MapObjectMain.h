#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/world/MapObjectBase.h"

namespace game {

/// The home base: heals the player and takes in the cargo of every character in its area.
class MapObjectMain : public MapObjectBase {
public:
    engine::Handle<engine::Transform> _spawnPoint;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_spawnPoint", &MapObjectMain::_spawnPoint);
    }

    engine::Transform* SpawnPoint() const { return _spawnPoint.Get(); }

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnPlayerCollideStay(PlayerView& player) override;

    /// A uniform point of the disc of (trigger radius - 1) around the base, at its height.
    glm::vec3 GetRandomStayPosition() const;

    std::string_view TypeName() const override { return "MapObjectMain"; }

private:
    /// The cargo of a character standing in the area goes into the stock.
    static void UnloadCargoOf(engine::GameObject& character);
    static void HealPlayer(PlayerView& player);

    engine::Handle<engine::Collider> _collider;
};

} // namespace game
