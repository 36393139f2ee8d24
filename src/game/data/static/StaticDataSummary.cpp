/*
 * Loads a static data set from two directories and turns it into a text report. The load builds a
 * chain of local objects, from file service to file source to resource loader, and gives the data
 * set pointers to them along with preferences and a seeded random source. Later links refer to
 * earlier ones, so the order of declaration matters: the data set comes last and is destroyed
 * first. The report step only reads a data set and does no loading itself.
 */
#include "game/data/static/StaticDataSummary.h"

#include <exception>
#include <random>

#include <fmt/format.h>

#include "game/data/static/StaticData.h"
#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "game/data/static/StaticFileSourceEngine.h"

namespace game {

std::string StaticDataSummary(const StaticData& data) {
    std::string out = fmt::format("static data: group {}, loaded group {}, model version {} (time {})\n", data.Group(),
                                  data.LoadedGroup(), data.ModelVersionData().Version, data.ModelVersionData().Time);
    // Names are padded to 20 columns and counts right-aligned in 7; a longer value widens its row
    // and is not cut.
    auto row = [&](const char* name, std::size_t size) { out += fmt::format("  {:<20}{:>7}\n", name, size); };
    row("items", data.Items().Size());
    // Settings are tested for presence, not counted, so this row shows 1 or 0.
    row("sett", data.Settings() ? 1 : 0);
    row("drops", data.Drops().Size());
    row("shop", data.Shop().Size());
    row("bank", data.Bank().Size());
    row("bank_packs", data.BankPacks().Size());
    row("entity", data.Entities().Size());
    row("maps", data.MapDatas().Size());
    row("levels", data.PlayerLevels().Size());
    row("units", data.Units().Size());
    row("unit_zones", data.UnitZones().Size());
    row("zones", data.Zones().Size());
    row("upgrades", data.Upgrades().Size());
    row("quests", data.Quests().Size());
    row("daily_quests", data.DailyQuests().Size());
    row("advert_offers", data.ItemOffers().Size());
    row("unit_quests", data.UnitQuests().Size());
    row("events", data.Events().Size());
    row("leaderboard_events", data.EventLeaderboard().Size());
    row("pb_events", data.PBEvent().Size());
    row("texts", data.Localization().size());
    out += "versions:";
    for (const auto& [name, version] : data.Versions().Entries()) out += fmt::format(" {}={}", name, version);
    out += "\n";
    return out;
}

bool LoadStaticDataSummary(const std::string& resourcesDir, const std::string& dataDir, unsigned long long seed,
                           std::string& report) {
    engine::FilesHeadless device({.persistentDataPath = dataDir, .temporaryPath = {}, .resourcesPath = resourcesDir});
    StaticFileSourceEngine source(device);
    FileResourcesLoader files(source);
    // Preferences of this run only: printing the data changes nothing on the device.
    engine::PrefsHeadless devicePrefs;
    StaticPrefsEngine prefs(devicePrefs);
    std::mt19937_64 random(seed);
    StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    // The generator is captured by reference, so successive calls advance one sequence and the
    // same seed repeats the same draws.
    services.Random01 = [&random] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    StaticData data(services);
    auto loaded = data.GetStaticData();
    if (loaded.IsRejected()) {
        // The failure is held as an exception pointer, so it is thrown again here to reach its
        // message.
        try {
            std::rethrow_exception(loaded.Error());
        } catch (const std::exception& e) {
            report = std::string("static data failed to load: ") + e.what() + "\n";
        } catch (...) {
            report = "static data failed to load\n";
        }
        return false;
    }
    report = StaticDataSummary(data);
    return true;
}

} // namespace game
