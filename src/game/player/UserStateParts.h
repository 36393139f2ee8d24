#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/net/records/DailyServerQuests.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerQuests.h"
#include "game/net/records/ServerUnitQuests.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "game/player/IUserData.h"

// The parts of the player model whose rules come with their own features. Each keeps
// what the player model hands it and offers the members the model calls; the rules
// themselves are added where those features are built.

namespace game {

class UserData;

class UserBankPacks {};
class UserOffers {};

class UserShop {
public:
    explicit UserShop(UserData* user) : _user(user) {}

private:
    [[maybe_unused]] UserData* _user;
};

/// One map of the player.
class UserMap final : public IUserMap {
public:
    explicit UserMap(int id) : _id(id) {}
    int Id() const override { return _id; }

private:
    int _id;
};

/// The player's maps ("maps"); map 1 always exists.
class UserMaps {
public:
    explicit UserMaps(const ServerMaps& data) { Update(&data); }
    void Update(const ServerMaps* data) {
        if (!data) return;
        Data = *data;
        for (const auto& [id, map] : data->Maps)
            if (!_maps.contains(id)) _maps.emplace(id, std::make_unique<UserMap>(id));
        if (!_maps.contains(1)) _maps.emplace(1, std::make_unique<UserMap>(1));
    }
    const UserMap* GetById(int id) const {
        auto it = _maps.find(id);
        return it == _maps.end() ? nullptr : it->second.get();
    }
    ServerMaps Data;

private:
    std::map<int, std::unique_ptr<UserMap>> _maps;
};

/// The player's upgrade levels ("upgrades").
class UserUpgrades {
public:
    explicit UserUpgrades(const ServerUserUpgrades& data) : Data(data) {}
    ServerUserUpgrades Data;
};

class UserQuests {
public:
    explicit UserQuests(const ServerQuests& data) : Data(data) {}
    /// Leaves the upgrade event.
    void Dispose() { _disposed = true; }
    bool IsDisposed() const { return _disposed; }
    ServerQuests Data;

private:
    bool _disposed = false;
};

class UserDailyQuests {
public:
    explicit UserDailyQuests(const DailyServerQuests& data) : Data(data) {}
    DailyServerQuests Data;
};

class UserUnitQuests {
public:
    explicit UserUnitQuests(const ServerUnitQuests& data) : Data(data) {}
    ServerUnitQuests Data;
};

} // namespace game
