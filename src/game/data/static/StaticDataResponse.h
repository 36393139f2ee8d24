#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "game/data/items/Drops.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/IdMap.h"
#include "game/data/static/JsonText.h"
#include "game/data/static/StaticDataRecords.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Events.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"

namespace game {

/// The parsed content of every data file of a group; a file not found or unreadable leaves its
/// member empty. The bank and bank packs are kept as raw records.
struct StaticDataFiles {
    IdMap<Item> Items;
    std::optional<::game::Settings> Settings;
    IdMap<Drop> Drops;
    IdMap<ShopItem> Shop;
    IdMap<Json> Bank;
    IdMap<Json> BankPacks;
    IdMap<Entity> Entities;
    IdMap<MapData> MapDatas;
    IdMap<PlayerLevel> PlayerLevels;
    IdMap<UnitData> Units;
    IdMap<UnitZone> UnitZones;
    IdMap<Zone> Zones;
    IdMap<UpgradeData> Upgrades;
    IdMap<Quest> Quests;
    IdMap<DailyQuest> DailyQuests;
    IdMap<ItemOffer> ItemOffers;
    IdMap<UnitQuest> UnitQuests;
    IdMap<StaticEvent> Events;
    IdMap<EventLeaderboardStage> EventLeaderboard;
    IdMap<PBEvent> PBEvents;
    std::unordered_map<std::string, std::string> Localization;
};

/// What a parse of a group's files gives.
struct StaticDataResponse {
    StaticDataFiles Files;
    FileVersionMap Versions;
    ::game::ModelVersionData ModelVersionData;
};

} // namespace game
