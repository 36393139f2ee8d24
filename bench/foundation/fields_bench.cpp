/*
 * Compares ways of moving one large document between JSON text and C++ structs: parsing to a
 * generic JSON value, reading text into the structs, reading an already parsed value into them,
 * and writing them out. Each struct lists its members once in Describe, and that list serves both
 * reading and writing. The text itself comes from dumping generated records, so the reader is fed
 * what the writer emits.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"

namespace fields = foundation::fields;

namespace {

struct BenchPoint {
    float x = 0;
    float z = 0;
    static void Describe(auto& d) {
        d.Field("x", &BenchPoint::x);
        d.Field("z", &BenchPoint::z);
    }
};

struct BenchPlayer {
    int id = 0;
    std::string name;
    std::int64_t registered = 0;
    float cargo = 0;
    double claimTime = 0;
    bool active = false;
    std::optional<int> level;
    std::vector<int> bought;
    std::map<int, float> items;
    BenchPoint position;
    std::vector<BenchPoint> path;
    // The JSON key is the string, not the member's name: name is stored as "fn", registered as
    // "reg_tm", claimTime as "t" and position as "pos".
    static void Describe(auto& d) {
        d.Field("id", &BenchPlayer::id);
        d.Field("fn", &BenchPlayer::name).OmitDefault();
        d.Field("reg_tm", &BenchPlayer::registered).OmitDefault();
        d.Field("cargo", &BenchPlayer::cargo);
        d.Field("t", &BenchPlayer::claimTime).OmitDefault();
        d.Field("active", &BenchPlayer::active).OmitDefault();
        d.Field("level", &BenchPlayer::level);
        d.Field("bought", &BenchPlayer::bought).OmitDefault();
        d.Field("items", &BenchPlayer::items).OmitDefault();
        d.Field("pos", &BenchPlayer::position);
        d.Field("path", &BenchPlayer::path).OmitDefault();
    }
};

struct BenchDocument {
    std::vector<BenchPlayer> players;
    static void Describe(auto& d) { d.Field("players", &BenchDocument::players); }
};

// About 1 MB of records of mixed member types, nested.
const std::string& Document() {
    // Generated on the first call only; the benchmarks call this ahead of their timed loops, so
    // generation is not timed.
    static const std::string text = [] {
        BenchDocument doc;
        // One record is added per pass, so i runs from 0 to 3599 and the records are the same in
        // every run.
        for (int i = 0; doc.players.size() < 3600; ++i) {
            BenchPlayer p;
            p.id = i;
            p.name = "player_" + std::to_string(i * 7919);
            p.registered = 1700000000LL + i * 37;
            p.cargo = static_cast<float>(i % 97) * 0.25f;
            p.claimTime = 1.7e12 + i * 1234.5;
            p.active = i % 3 == 0;
            // Odd records have a level and even ones none, so both states of the optional occur.
            if (i % 2) p.level = i % 60;
            for (int k = 0; k < i % 5; ++k) p.bought.push_back(k * 11 + i);
            // Six entries per record, under the keys 1, 4, 7, 10, 13 and 16.
            for (int k = 0; k < 6; ++k) p.items[k * 3 + 1] = static_cast<float>(k + i % 13) / 3.f;
            p.position = {static_cast<float>(i % 300) * 0.1f, -static_cast<float>(i % 211) * 0.3f};
            for (int k = 0; k < 3; ++k) p.path.push_back({static_cast<float>(k) * 1.5f, static_cast<float>(i % 17)});
            doc.players.push_back(std::move(p));
        }
        return fields::Dump(doc);
    }();
    return text;
}

void PlainParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.counters["document_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);

void OrderedParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        // ordered_json keeps keys in the order of the text, while plain json sorts them.
        auto json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(OrderedParse)->Unit(benchmark::kMillisecond);

void FieldsRead(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        BenchDocument doc;
        if (!fields::Read(text, doc)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(FieldsRead)->Unit(benchmark::kMillisecond);

void FieldsFromJsonValue(benchmark::State& state) {
    // Parsed once up front, so the loop times only the step from JSON value to structs.
    const auto json = nlohmann::ordered_json::parse(Document());
    for (auto _ : state) {
        BenchDocument doc;
        if (!fields::FromJson(json, doc)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(FieldsFromJsonValue)->Unit(benchmark::kMillisecond);

void FieldsWrite(benchmark::State& state) {
    BenchDocument doc;
    // Fills the structs from the shared text, so the loop times writing alone.
    fields::Read(Document(), doc);
    for (auto _ : state) {
        std::string text = fields::Dump(doc);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FieldsWrite)->Unit(benchmark::kMillisecond);

} // namespace
