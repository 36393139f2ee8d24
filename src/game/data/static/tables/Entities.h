#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/math/Color.h"
#include "game/data/items/ItemCount.h"
#include "game/data/static/RawRecord.h"
#include "game/data/static/StaticCollection.h"

namespace game {

struct Entity;
struct Item;
struct UpgradeData;
struct Quest;
struct Zone;

/// One level of a map entity: what building it costs and how long it takes. For a quest
/// giver, the price and time of a repair.
struct EntityLevel {
    std::vector<ItemCount> Price;
    std::optional<ItemCount> SpeedUpPrice;  // "speed_up"
    std::int64_t BuildTime = 0;  // "time", seconds
    std::int32_t Id = 0;  // the level's number, from 1; set after reading
    const struct Entity* Entity = nullptr;  // the owner; set after reading

    bool IsFree() const { return Price.empty(); }

    static void Describe(auto& d) {
        d.Field("price", &EntityLevel::Price);
        d.Field("speed_up", &EntityLevel::SpeedUpPrice);
        d.Field("time", &EntityLevel::BuildTime);
    }
};
FIELDS_RECORD(EntityLevel);

/// A building or quest giver of the map (file "entity").
struct Entity : StaticCollectionItemCode {
    static constexpr const char* UPGRADES = "Upgrades";
    static constexpr const char* QUESTER_MAIN = "Quester_Main";
    static constexpr const char* QUESTER_SHIP = "Quester_Rocket_Main";
    static constexpr const char* UPGRADE_MARKET_1 = "UpgradeMarket_1";
    static constexpr const char* FACTORY_1 = "Factory_1";
    static constexpr const char* FACTORY_3 = "Factory_3";
    static constexpr const char* FACTORY_4 = "Factory_4";
    static constexpr const char* BotShop = "BotShop";

    std::int32_t ItemId = 0;  // "item"
    std::int32_t ZoneId = 0;  // "zone"
    std::int32_t UpgradeId = 0;  // "upgrade"
    std::vector<EntityLevel> Levels;  // "data"; at least one after reading

    /// Gives an entity without levels one free level and numbers the levels; call once the
    /// record has its final place.
    void FixLevels();

    const struct Item* Item() const;
    const Zone* MapZone() const;
    const struct UpgradeData* UpgradeData() const;

    std::string NameKey() const { return ModelId; }
    std::string IconPath() const { return "img/icons/" + ModelId; }
    std::string UpgradeDescKey() const { return ModelId + "_upgrade_desc"; }
    /// The first quest this entity gives, in table order, or null.
    const Quest* GivingQuest() const;
    /// Level number `id` (from 1), or null.
    const EntityLevel* GetLevelById(std::int32_t id) const;
    /// Level 1 after none, else the level after `current` (null after the last).
    const EntityLevel* GetNextLevel(const EntityLevel* current) const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("item", &Entity::ItemId);
        d.Field("zone", &Entity::ZoneId);
        d.Field("upgrade", &Entity::UpgradeId);
        d.Field("data", &Entity::Levels);
    }

private:
    RecordLink<struct Item> _item;
    RecordLink<Zone> _zone;
    RecordLink<struct UpgradeData> _upgrade;
};
FIELDS_RECORD(Entity);

/// The parameter of an entity's upgrade description: RRGGBB of the colour, each channel
/// clamped to 0..1, times 255, rounded half to even.
std::string ColorToHexRGB(const foundation::Color& color);

class Entities : public StaticCollectionCode<Entity> {
public:
    Entities(IdMap<Entity> all, const StaticData* root);

    const Entity* Upgrades() const { return _upgrades.Get(*this, Entity::UPGRADES); }
    const Entity* UpgradeMarket1() const { return _upgradeMarket1.Get(*this, Entity::UPGRADE_MARKET_1); }
    const Entity* Factory_1() const { return _factory1.Get(*this, Entity::FACTORY_1); }

private:
    KeptLookup<Entity> _upgrades;
    KeptLookup<Entity> _upgradeMarket1;
    KeptLookup<Entity> _factory1;
};

/// One map of the game (file "maps").
struct MapData : StaticCollectionItemCode {
    static void Describe(auto& d) { StaticCollectionItemCode::Describe(d); }
};
FIELDS_RECORD(MapData);

class MapDatas : public StaticCollectionCode<MapData> {
public:
    MapDatas(IdMap<MapData> all, const StaticData* root) : StaticCollectionCode("MapDatas", std::move(all), root) {}
};

/// A player level (file "levels"; "id" is the level number).
struct PlayerLevel : StaticCollectionItem {
    float ExpToNext = 0;  // "need_exp"

    /// The next and previous level records, found without an error log; null at the ends.
    const PlayerLevel* NextLevel() const;
    const PlayerLevel* PrevLevel() const;

    static void Describe(auto& d) {
        StaticCollectionItem::Describe(d);
        d.Field("need_exp", &PlayerLevel::ExpToNext);
    }

private:
    mutable const PlayerLevel* _next = nullptr;
    mutable const PlayerLevel* _prev = nullptr;
};
FIELDS_RECORD(PlayerLevel);

class PlayerLevels : public StaticCollection<PlayerLevel> {
public:
    PlayerLevels(IdMap<PlayerLevel> all, const StaticData* root) : StaticCollection("PlayerLevels", std::move(all), root) {}
};

} // namespace game
