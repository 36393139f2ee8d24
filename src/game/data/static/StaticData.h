#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/data/items/Drops.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/IStaticPrefs.h"
#include "game/data/static/RawRecord.h"
#include "game/data/static/StaticDataParser.h"
#include "game/data/static/StaticDataResponse.h"
#include "game/data/static/tables/Bank.h"

namespace game {

/// What the static data reaches on the device. Everything but `Files` and `Prefs` may be
/// left empty: no draw randomness (always 0), locale "en", no frame yields, no server logs.
struct StaticDataServices {
    FileResourcesLoader* Files = nullptr;
    IStaticPrefs* Prefs = nullptr;
    std::function<double()> Random01;  // uniform, 0 and 1 included
    std::function<std::string()> Locale;  // the current locale code
    std::function<std::vector<std::string>()> AvailableLangs;  // locales with texts
    StaticDataParser::Clock RealTime;
    StaticDataParser::NextFrame NextFrame;
    std::function<void(const std::string& step)> LoadProgressLog;  // "static load start", ...
    std::function<void(const std::unordered_map<std::string, std::string>&)> OnLocalization;
    /// After the tables of a load are built, with `LoadedGroup` (the preloader shows it).
    std::function<void(int loadedGroup)> OnGroupLoaded;
    /// The running social network or store code, which picks the bank's per-network data;
    /// empty: the store build's.
    std::function<std::string()> SocialNetwork;
};

/// The root of the game-design data: the data group of the device and the tables of the
/// loaded group. Tables are replaced whole at each load and never change in between.
/// Not movable: records link through it. Main thread only.
class StaticData {
public:
    static constexpr const char* GRP_KEY = "grp";
    static constexpr int DEFAULT_GRP = 1;
    /// The group that keeps its place whatever the user-group rules say.
    static constexpr int FIXED_GRP = 99;
    static const std::vector<std::string>& DEFAULT_LANGS();

    /// Chooses the device's group (`UpdateGroup`); the tables start empty.
    explicit StaticData(StaticDataServices services);
    StaticData(const StaticData&) = delete;
    StaticData& operator=(const StaticData&) = delete;

    /// Reads the group from the preference; a device without one draws a group from the
    /// registration table and keeps it.
    void UpdateGroup();
    void ChangeGroup(int grp);
    /// The step before each load: the editor build plays group 1; otherwise the user-group
    /// rules are asked (they keep the group).
    void UpdateGroupByStaticRules(bool isEditor);

    /// Loads every file of the group in the preference and replaces the tables. `progress`
    /// gets fractions from 0 to 1 at frame yields. Rejects when the data set is unusable.
    /// A load superseded by a newer one, or by the end of this root, stops at its next frame
    /// and its promise stays pending.
    foundation::Promise<void> GetStaticData(StaticDataParser::Progress progress = {});
    /// Replaces all tables at once. Throws, keeping the old data whole, when the items table
    /// lacks the soft currency "Money1" or a table cannot be built.
    void Load(StaticDataResponse response);

    /// Pending while a load reads the files: the static-data updater writes downloads after it.
    foundation::Promise<void> StaticFilesLock() const;

    int Group() const { return _group; }
    /// The group of the loaded settings block; 0 while none is loaded.
    int LoadedGroup() const { return _settings ? _settings->Group : 0; }
    const FileVersionMap& Versions() const { return _versions; }
    const ::game::ModelVersionData& ModelVersionData() const { return _modelVersionData; }
    /// The loaded settings block, null when the group has no "sett".
    const ::game::Settings* Settings() const { return _settings ? &*_settings : nullptr; }
    const std::unordered_map<std::string, std::string>& Localization() const { return _localization; }
    std::vector<std::string> FileNames() const;

    /// False until the first load built the tables; the table accessors need them.
    bool HasTables() const { return _tables.items != nullptr; }
    const ::game::Items& Items() const { return *_tables.items; }
    const ::game::Drops& Drops() const { return *_tables.drops; }
    const ShopItems& Shop() const { return *_tables.shop; }
    const StaticBankItems& Bank() const { return *_tables.bank; }
    const StaticBankPacks& BankPacks() const { return *_tables.bankPacks; }
    const ::game::Entities& Entities() const { return *_tables.entities; }
    const ::game::MapDatas& MapDatas() const { return *_tables.mapDatas; }
    const ::game::PlayerLevels& PlayerLevels() const { return *_tables.playerLevels; }
    const ::game::Units& Units() const { return *_tables.units; }
    const ::game::UnitZones& UnitZones() const { return *_tables.unitZones; }
    const ::game::Upgrades& Upgrades() const { return *_tables.upgrades; }
    const ::game::Quests& Quests() const { return *_tables.quests; }
    const ::game::Zones& Zones() const { return *_tables.zones; }
    const ::game::ItemOffers& ItemOffers() const { return *_tables.itemOffers; }
    const ::game::DailyQuests& DailyQuests() const { return *_tables.dailyQuests; }
    const ::game::UnitQuests& UnitQuests() const { return *_tables.unitQuests; }
    const ::game::Events& Events() const { return *_tables.events; }
    const ::game::EventLeaderboard& EventLeaderboard() const { return *_tables.eventLeaderboard; }
    const ::game::PBEvents& PBEvent() const { return *_tables.pbEvents; }

    /// The soft currency, the model of the items table's fall-back record.
    const Item* Money1() const { return _tables.items->Money1(); }

private:
    // Every table of one load, built apart so that a failed build leaves the old set whole.
    struct Tables {
        std::unique_ptr<::game::Items> items;
        std::unique_ptr<::game::Drops> drops;
        std::unique_ptr<ShopItems> shop;
        std::unique_ptr<StaticBankItems> bank;
        std::unique_ptr<StaticBankPacks> bankPacks;
        std::unique_ptr<::game::Entities> entities;
        std::unique_ptr<::game::MapDatas> mapDatas;
        std::unique_ptr<::game::PlayerLevels> playerLevels;
        std::unique_ptr<::game::Units> units;
        std::unique_ptr<::game::UnitZones> unitZones;
        std::unique_ptr<::game::Upgrades> upgrades;
        std::unique_ptr<::game::Quests> quests;
        std::unique_ptr<::game::Zones> zones;
        std::unique_ptr<::game::ItemOffers> itemOffers;
        std::unique_ptr<::game::DailyQuests> dailyQuests;
        std::unique_ptr<::game::UnitQuests> unitQuests;
        std::unique_ptr<::game::Events> events;
        std::unique_ptr<::game::EventLeaderboard> eventLeaderboard;
        std::unique_ptr<::game::PBEvents> pbEvents;
    };

    Tables BuildTables(StaticDataFiles files);

    StaticDataServices _services;
    int _group = DEFAULT_GRP;
    FileVersionMap _versions;
    ::game::ModelVersionData _modelVersionData;
    std::optional<::game::Settings> _settings;
    std::unordered_map<std::string, std::string> _localization;
    std::optional<foundation::Promise<void>> _staticFilesLock;
    // Renewed by each load and dropped with the root: a parse whose token is gone stops.
    std::shared_ptr<int> _loadToken = std::make_shared<int>(0);

    Tables _tables;
};

} // namespace game
