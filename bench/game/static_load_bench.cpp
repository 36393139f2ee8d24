// Loading a synthetic data group of about 5 MB (tables of 10,000 records) through the
// static-data parser and tables, against a plain parse of the same bytes.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "foundation/log/LogSink.h"
#include "game/data/static/StaticData.h"
#include "support/game/StaticFileSourceMemory.h"
#include "support/game/StaticPrefsMemory.h"

namespace {

using game::Json;

constexpr int RECORDS = 10000;

// Two rewards that vary with the record number: i = 20 gives id 21 with count 8, and id 4 with
// count 5. The first id runs from 1 to 50, so at i = 3, 53 and so on both entries carry id 4.
Json ItemCounts(int i) {
    return Json::array({Json{{"id", 1 + i % 50}, {"cnt", 5 + i % 17}}, Json{{"id", 4}, {"cnt", 3 + i % 9}}});
}

// Builds five tables of RECORDS entries, each an object keyed by the record number as text, plus
// two tiny fixed files. The map's keys are the file names that the load benchmark appends to its
// group path.
std::map<std::string, std::string> MakeGroup() {
    std::map<std::string, std::string> files;
    Json items = Json::object(), units = Json::object(), quests = Json::object(), spawns = Json::object(),
         levels = Json::object();
    for (int i = 1; i <= RECORDS; ++i) {
        const std::string id = std::to_string(i);
        items[id] = Json{{"id", i}, {"#id", i == 1 ? std::string("Money1") : "Item_" + id}, {"type", "quest"},
                         {"val", i * 0.5}, {"level", i % 30}, {"icon", "icon_" + id}};
        units[id] = Json{{"id", i}, {"#id", "Unit_" + id}, {"behaviour", "escaper"}, {"health", 20 + i % 100},
                         {"normal_speed", 1.5}, {"normal_acceleration", 4}, {"size", 1 + i % 3}, {"min_catch_time", 1.25},
                         {"active_speed", 3.5}, {"detection_radius", 6}, {"priority", i % 5}, {"damage", 2.5},
                         {"reward", ItemCounts(i)}, {"quest_reward", Json::array({Json{{"id", 20 + i % 5}, {"cnt", 1}}})}};
        // Parents form a single chain through the whole table: quest 1 has parent 0, quest 2 has
        // parent 1, up to quest 10,000 with parent 9,999.
        quests[id] = Json{{"id", i}, {"#id", "Quest_" + id}, {"entity", 1 + i % 100}, {"item", 20 + i % 5},
                          {"need", 5 + i % 10}, {"parent", i > 1 ? i - 1 : 0}, {"reward", ItemCounts(i)}, {"time", i % 600}};
        // Spawn i names unit i, so both tables must cover the same range of ids.
        spawns[id] = Json{{"id", i}, {"#id", "Spawn_" + id}, {"zone", 1 + i % 3}, {"unit", i}, {"unit_count", 5},
                          {"spawn_time", 4.5}, {"always_moving", i % 2 == 0}};
        levels[id] = Json{{"id", i}, {"need_exp", 30.0 * i}};
    }
    files["items"] = items.dump();
    files["units"] = units.dump();
    files["quests"] = quests.dump();
    files["unit_zones"] = spawns.dump();
    files["levels"] = levels.dump();
    files["sett"] = R"({"grp":1,"poisoning":[{"time":0},{"time":60}]})";
    files["lang_en"] = R"({"lang":{"hello":"Hello"}})";
    return files;
}

// Built at the first call and then kept, so every benchmark here reads the same bytes.
const std::map<std::string, std::string>& Group() {
    static const auto files = MakeGroup();
    return files;
}

std::size_t GroupBytes() {
    std::size_t total = 0;
    for (const auto& [name, text] : Group()) total += text.size();
    return total;
}

void BM_PlainParseOfTheGroup(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, text] : Group()) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * GroupBytes()));
}
BENCHMARK(BM_PlainParseOfTheGroup)->Unit(benchmark::kMillisecond);

// Unlike the plain parse, ordered_json keeps keys in a vector and searches it linearly before each
// insert. A table with 10,000 top-level keys therefore takes about 50 million key comparisons, a
// cost the sorted map of nlohmann::json does not have.
void BM_OrderedParseOfTheGroup(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, text] : Group()) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * GroupBytes()));
}
BENCHMARK(BM_OrderedParseOfTheGroup)->Unit(benchmark::kMillisecond);

void BM_StaticDataLoadOfTheGroup(benchmark::State& state) {
    foundation::LogSink::SetThreshold(foundation::LogLevel::None);
    game::StaticFileSourceMemory source;
    source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1}})";
    for (const auto& [name, text] : Group()) source.Resources["Static/grp_1/" + name] = text;
    game::StaticPrefsMemory prefs;
    // Group number 1 has to agree in four places: this preference, the id in reg_groups, the grp_1
    // part of the paths and "grp" in the sett file.
    prefs.Values["grp"] = 1;
    game::FileResourcesLoader files(source);
    game::StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    // The services hold bare pointers to files and prefs, which are declared earlier and so
    // outlive data.
    game::StaticData data(services);
    for (auto _ : state) {
        auto done = data.GetStaticData();
        // Nothing is pumped between the call and this check, so the load has to finish inside
        // GetStaticData to count as a success.
        if (!done.IsResolved()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data.Units().Size());
    }
    state.counters["units"] = static_cast<double>(data.Units().Size());
    state.counters["MB"] = static_cast<double>(GroupBytes()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * GroupBytes()));
    foundation::LogSink::SetThreshold(foundation::LogLevel::Info);
}
BENCHMARK(BM_StaticDataLoadOfTheGroup)->Unit(benchmark::kMillisecond);

} // namespace
