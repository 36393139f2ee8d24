#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace game {

class UserSockets;

struct Entity;
struct ServerMap;
class ServerMapObject;
class IUserMap;

/// The player's state of one object placed on a map (`UserMapObject`), as the world reads it.
class IUserMapObject {
public:
    virtual ~IUserMapObject() = default;
    virtual const IUserMap& Map() const = 0;
    /// The saved record ("eid", "l", "t"); the world writes the claim time on it.
    virtual ServerMapObject& Data() const = 0;
    /// The static entity of "eid"; null when the design data lacks it.
    virtual const game::Entity* GetEntity() const = 0;
    /// The entity's code (`ModelId`); empty without an entity.
    virtual std::string Id() const = 0;
    /// The entity's level from the player's upgrades.
    virtual int Level() const = 0;
    virtual bool IsAvailableOnZone() const = 0;
    virtual float ItemCountInside() const = 0;
    virtual bool CanClaim() const = 0;
    virtual bool IsFull() const = 0;
};

/// One map of the player (`UserMap`), as far as the core and the world use it.
class IUserMap {
public:
    virtual ~IUserMap() = default;
    virtual int Id() const = 0;
    /// The name of the map's scene.
    std::string MapScenePath() const { return "Map_" + std::to_string(Id()); }
    /// The saved record of this map; null when the profile has none.
    virtual ServerMap* ServerData() const { return nullptr; }
    /// The object saved under this entity id; null when none.
    virtual IUserMapObject* GetObjectById(int /*id*/) const { return nullptr; }
    /// The first object of this entity; null when none.
    virtual IUserMapObject* GetByEntity(const game::Entity* /*entity*/) const { return nullptr; }
};

/// The player model (`UserData`, reached as `Game.User`), as far as the application core
/// calls it. The player-state subsystem implements it. Main thread only.
class IUserData {
public:
    using Json = foundation::fields::Json;

    virtual ~IUserData() = default;

    /// The current player's id; "-1" (empty for a stand-in) while none is known.
    virtual std::string Uid() const = 0;
    /// The device account's id and the player's key from the register data; none when absent.
    virtual std::optional<std::string> MobileUid() const = 0;
    virtual std::optional<std::string> AuthKey() const = 0;
    /// The login chain registered this user on the server.
    virtual bool WasRegisterFromServer() const = 0;
    /// The logger may send crash logs for this player.
    virtual bool CrashLog() const = 0;
    /// The profile marks a tester.
    virtual bool IsTester() const = 0;

    /// Creates the parts of the current user; right before the first user-info answer.
    virtual void Init() = 0;
    /// Once per completed load.
    virtual void OnLoad() = 0;
    /// The core always passes true (quit and reload).
    virtual void Free(bool forceCurrent) = 0;

    /// The push-channel subscriptions; null before `Init` and after `Free`.
    virtual UserSockets* Sockets() = 0;
    /// The user's settings exist (`UserData.Settings`).
    virtual bool HasSettings() const = 0;
    /// `UserSettings.Clear`.
    virtual void ClearSettings() = 0;
    /// `UserSettings.IsMusic` / `IsSound`: the synced switches; false without settings.
    virtual bool IsMusic() const = 0;
    virtual bool IsSound() const = 0;
    /// The user's items exist (`UserData.Items`).
    virtual bool HasItems() const = 0;
    /// `UserItems.LogAllForDebug`.
    virtual void LogAllForDebug() = 0;
    /// Forgets the parts made once from a record (upgrades, maps, quests), so a profile
    /// replaced without a reload makes them again from its own sections.
    virtual void RebuildProfileParts() {}
    /// `UserData.OnServerDrop`: the "drop" list of a server block.
    virtual void OnServerDrop(const Json& drops) = 0;
    /// `UserMaps.GetById`; null when the user has no such map.
    virtual const IUserMap* GetMapById(int id) const = 0;
    /// `UserEvents.OnUpdated`: the user's timed-event data changed.
    virtual foundation::Observable<foundation::Unit> EventsUpdated() const = 0;
};

/// The least player model that settles at once: an empty profile with map 1, no
/// sockets, no items or settings.
class UserDataHeadless : public IUserData {
public:
    class Map final : public IUserMap {
    public:
        explicit Map(int id) : _id(id) {}
        int Id() const override { return _id; }

    private:
        int _id;
    };

    std::string Uid() const override { return {}; }
    std::optional<std::string> MobileUid() const override { return std::nullopt; }
    std::optional<std::string> AuthKey() const override { return std::nullopt; }
    bool WasRegisterFromServer() const override { return false; }
    bool CrashLog() const override { return _inited && !_freed; }
    bool IsTester() const override { return false; }
    void Init() override { _inited = true; }
    void OnLoad() override {}
    void Free(bool) override { _freed = true; }
    UserSockets* Sockets() override { return nullptr; }
    bool HasSettings() const override { return false; }
    void ClearSettings() override {}
    bool IsMusic() const override { return false; }
    bool IsSound() const override { return false; }
    bool HasItems() const override { return false; }
    void LogAllForDebug() override {}
    void OnServerDrop(const Json&) override {}
    const IUserMap* GetMapById(int id) const override { return id == 1 ? &_map : nullptr; }
    foundation::Observable<foundation::Unit> EventsUpdated() const override { return _eventsUpdated.AsObservable(); }

protected:
    bool _inited = false;
    bool _freed = false;
    Map _map{1};
    foundation::Subject<foundation::Unit> _eventsUpdated;
};

} // namespace game
