#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The names of the data files of a group, in load order.
struct StaticDataFileName {
    static constexpr const char* ITEMS = "items";
    static constexpr const char* SETTINGS = "sett";
    static constexpr const char* DROPS = "drops";
    static constexpr const char* SHOP = "shop";
    static constexpr const char* BANK = "bank";
    static constexpr const char* BANK_PACKS = "bank_packs";
    static constexpr const char* ENTITIES = "entity";
    static constexpr const char* MAP_DATAS = "maps";
    static constexpr const char* LEVELS = "levels";
    static constexpr const char* UNITS = "units";
    static constexpr const char* UNIT_ZONES = "unit_zones";
    static constexpr const char* MAP_ZONES = "zones";
    static constexpr const char* UPGRADES = "upgrades";
    static constexpr const char* QUESTS = "quests";
    static constexpr const char* DAILY_QUESTS = "daily_quests";
    static constexpr const char* ITEM_OFFERS = "advert_offers";
    static constexpr const char* UNIT_QUESTS = "unit_quests";
    static constexpr const char* EVENTS = "events";
    static constexpr const char* EVENTS_LEADERBOARD = "leaderboard_events";
    static constexpr const char* PB_EVENTS = "pb_events";
    static constexpr const char* LANG_PREFIX = "lang_";
    static constexpr const char* DEFAULT_LOCALE = "en";

    /// The table files, in load order (the naming constants below them are no files).
    static void DescribeConstants(auto& d) {
        for (const char* const* name : {&ITEMS, &SETTINGS, &DROPS, &SHOP, &BANK, &BANK_PACKS, &ENTITIES, &MAP_DATAS,
                                        &LEVELS, &UNITS, &UNIT_ZONES, &MAP_ZONES, &UPGRADES, &QUESTS, &DAILY_QUESTS,
                                        &ITEM_OFFERS, &UNIT_QUESTS, &EVENTS, &EVENTS_LEADERBOARD, &PB_EVENTS})
            d.Constant(name);
    }

    /// The 20 table files in load order.
    static const std::vector<std::string>& TABLES();
    /// The table files followed by the text file of the locale.
    static std::vector<std::string> ALL(std::string_view locale, const std::vector<std::string>& availableLangs);
    /// "lang_" + the locale when it is a well-formed code of `availableLangs` (compared
    /// without regard to case; the list's spelling is used), else "lang_en".
    static std::string LANG(std::string_view locale, const std::vector<std::string>& availableLangs);
    /// A language code such as "en" or "pt-br" (any case).
    static bool IsWellFormedLocale(std::string_view locale);
};

} // namespace game
