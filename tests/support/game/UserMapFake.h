#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/data/static/tables/Entities.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IUserData.h"

namespace game::test {

/// A saved map object with its answers set by the test.
class UserMapObjectFake final : public IUserMapObject {
public:
    UserMapObjectFake(const IUserMap& map, const Entity* entity) : _map(map), _entity(entity) {}
    const IUserMap& Map() const override { return _map; }
    ServerMapObject& Data() const override { return _data; }
    const game::Entity* GetEntity() const override { return _entity; }
    std::string Id() const override { return _entity ? _entity->ModelId : std::string(); }
    int Level() const override { return 1; }
    bool IsAvailableOnZone() const override { return AvailableOnZone; }
    float ItemCountInside() const override { return 0; }
    bool CanClaim() const override { return false; }
    bool IsFull() const override { return Full; }

    bool AvailableOnZone = true;
    bool Full = false;

private:
    const IUserMap& _map;
    const Entity* _entity;
    mutable ServerMapObject _data;
};

/// A map of the player holding the records the test adds, by entity id.
class UserMapFake final : public IUserMap {
public:
    explicit UserMapFake(int id = 1) : _id(id) {}
    int Id() const override { return _id; }
    IUserMapObject* GetObjectById(int id) const override {
        auto it = _objects.find(id);
        return it == _objects.end() ? nullptr : it->second.get();
    }
    UserMapObjectFake& Add(const Entity& entity) {
        auto& slot = _objects[entity.Id];
        slot = std::make_unique<UserMapObjectFake>(*this, &entity);
        return *slot;
    }

private:
    int _id;
    std::map<int, std::unique_ptr<UserMapObjectFake>> _objects;
};

/// A map of the player that is only its saved record (spawners, boost timers).
class SavedMapFake final : public IUserMap {
public:
    int Id() const override { return 1; }
    ServerMap* ServerData() const override { return &record; }
    mutable ServerMap record;
};

} // namespace game::test
