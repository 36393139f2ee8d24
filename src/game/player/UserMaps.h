#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IUserData.h"
#include "game/player/ProfileSection.h"

namespace game {

struct MapData;
class UserMap;

/// The player's state of one object of a map. A factory's content is never stored: it is
/// computed from the time since the claim ("t", game-clock milliseconds) at the rate and
/// up to the capacity of the player's characteristics for the hero its code names.
class UserMapObject final : public IUserMapObject {
public:
    UserMapObject(UserMap& map, ServerMapObject& data);
    ~UserMapObject() override;
    UserMapObject(const UserMapObject&) = delete;
    UserMapObject& operator=(const UserMapObject&) = delete;

    const IUserMap& Map() const override;
    ServerMapObject& Data() const override { return _data; }
    const game::Entity* GetEntity() const override;
    std::string Id() const override;
    int Level() const override;
    bool IsAvailableOnZone() const override;
    float ItemCountInside() const override;
    bool CanClaim() const override;
    bool IsFull() const override;

    /// Seconds since the claim; 0 while the claim time is ahead of the clock.
    double TimePast() const;
    /// The factory characteristics; null for an object that is no factory.
    const foundation::ReactiveProperty<float>* Capacity() const { return _capacity; }
    const foundation::ReactiveProperty<float>* Rate() const { return _rate; }
    /// Moves the content (doubled with `wasX2`) into both item stores and restarts the
    /// clock; nothing for an empty object.
    std::optional<ItemCount> ClaimItemInside(bool wasX2);

private:
    void OnRate(float rate);

    UserMap& _map;
    ServerMapObject& _data;
    foundation::ReactiveProperty<float>* _capacity = nullptr;
    foundation::ReactiveProperty<float>* _rate = nullptr;
    float _lastRate = 0;
    foundation::Disposable _rateSubscription;
};

/// One map of the player over its saved record.
class UserMap final : public IUserMap {
public:
    UserMap(const MapData* data, std::int32_t id, ServerMap& serverData);

    int Id() const override { return _id; }
    ServerMap* ServerData() const override { return &_serverData; }
    IUserMapObject* GetObjectById(int id) const override { return GetById(id); }
    IUserMapObject* GetByEntity(const game::Entity* entity) const override;

    /// Adds the objects of the record that have none yet; existing ones keep theirs.
    void Update(ServerMap& data);
    UserMapObject* GetById(std::int32_t id) const;
    const std::map<std::int32_t, std::unique_ptr<UserMapObject>>& MapObjects() const { return _objects; }
    /// The static map record; null when the design data lacks it.
    const MapData* Data() const { return _data; }

private:
    const MapData* _data;
    std::int32_t _id;
    ServerMap& _serverData;
    std::map<std::int32_t, std::unique_ptr<UserMapObject>> _objects;
};

/// The player's maps ("maps"): made once from the first record, then only new objects
/// of known maps are added.
class UserMaps {
public:
    explicit UserMaps(ProfileSection<ServerMaps> data);

    /// Nothing for no record.
    void Update(const ServerMaps* maps);
    UserMap* Main() const { return GetById(1); }
    /// Null when the player has no such map.
    UserMap* GetById(std::int32_t id) const;
    const std::map<std::int32_t, std::unique_ptr<UserMap>>& All() const { return _all; }

private:
    ProfileSection<ServerMaps> _section;

public:
    /// The live "maps" section.
    ServerMaps& Data;

private:
    std::map<std::int32_t, std::unique_ptr<UserMap>> _all;
    bool _built = false;
};

} // namespace game
