/*
 * Reads the named files in order into one response, each from the chosen group or else from group
 * 1. Every name is matched to its member and to a way of reading: typed directly, through raw
 * records, or as texts. The run measures time after each file and, when a stretch took too long,
 * hands the rest to the next frame through a chained promise. Version data is added after the last
 * file.
 */
#include "game/data/static/StaticDataParser.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticDataFileName.h"

namespace game {

namespace {

constexpr std::string_view TAG = "[StaticDataParser] ";

using Texts = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

template <class T>
void ReadRecords(std::string_view text, T& out) {
    // Reading into a fresh value leaves the target untouched when the text is bad, instead of half
    // filled.
    T fresh{};
    if (auto result = foundation::fields::Read(text, fresh); !result) throw std::runtime_error(result.Error());
    out = std::move(fresh);
}

void ReadRaw(std::string_view text, IdMap<Json>& out) {
    IdMap<Json> fresh;
    ReadRecords(text, fresh);
    // Checked before the result is handed over, so one record that is a number or a list rejects
    // the whole file.
    for (const auto& [id, record] : fresh)
        if (!record.is_object()) throw std::runtime_error("record " + std::to_string(id) + " is not an object");
    out = std::move(fresh);
}

} // namespace

StaticDataParser::StaticDataParser(FileResourcesLoader& files, std::vector<std::string> fileNames, std::int64_t group,
                                   Clock clock, NextFrame nextFrame)
    : _files(files), _fileNames(std::move(fileNames)), _group(group), _clock(std::move(clock)),
      _nextFrame(std::move(nextFrame)) {}

void StaticDataParser::LoadNextFile(const std::string& name, StaticDataFiles& files) {
    // Reads `name` from the parser's group, else from group 1 with one warning.
    auto withFallback = [&](const FileVersionsByGroup::TextReader& reader) {
        if (_files.GetGroup(_group).Load(name, reader)) return true;
        if (_group == 1) return false;
        foundation::LogSink::Warning(std::string(TAG) + "'" + name + "' load failed from group " + std::to_string(_group) +
                                     ", try load from group 1");
        return _files.GetGroup(1).Load(name, reader);
    };
    auto table = [&](auto& member) {
        withFallback([&](std::string_view text) { ReadRecords(text, member); });
    };
    auto raw = [&](IdMap<Json>& member) {
        withFallback([&](std::string_view text) { ReadRaw(text, member); });
    };
    // Typed while the file is read, so that a bad record makes only this file unreadable.
    auto typed = [&](auto& member, auto fromJson) {
        withFallback([&](std::string_view text) {
            IdMap<Json> records;
            ReadRaw(text, records);
            member = fromJson(records);
        });
    };

    using N = StaticDataFileName;
    // The names are compared by content. A name that matches no branch and does not start with
    // "lang" is skipped silently.
    if (name == N::ITEMS) typed(files.Items, Items::FromJson);
    else if (name == N::SETTINGS)
        withFallback([&](std::string_view text) { files.Settings = Settings::FromText(text); });
    else if (name == N::DROPS) typed(files.Drops, Drops::FromJson);
    else if (name == N::SHOP) typed(files.Shop, ShopItems::FromJson);
    else if (name == N::BANK) raw(files.Bank);
    else if (name == N::BANK_PACKS) raw(files.BankPacks);
    else if (name == N::ENTITIES) table(files.Entities);
    else if (name == N::MAP_DATAS) table(files.MapDatas);
    else if (name == N::LEVELS) table(files.PlayerLevels);
    else if (name == N::UNITS) table(files.Units);
    else if (name == N::UNIT_ZONES) table(files.UnitZones);
    else if (name == N::MAP_ZONES) table(files.Zones);
    else if (name == N::UPGRADES) typed(files.Upgrades, Upgrades::FromJson);
    else if (name == N::QUESTS) table(files.Quests);
    else if (name == N::DAILY_QUESTS) table(files.DailyQuests);
    else if (name == N::ITEM_OFFERS) typed(files.ItemOffers, ItemOffers::FromJson);
    else if (name == N::UNIT_QUESTS) table(files.UnitQuests);
    else if (name == N::EVENTS) table(files.Events);
    else if (name == N::EVENTS_LEADERBOARD) table(files.EventLeaderboard);
    else if (name == N::PB_EVENTS) table(files.PBEvents);
    else if (name.starts_with("lang")) {
        auto readTexts = [&](const std::string& file) -> std::optional<std::unordered_map<std::string, std::string>> {
            // Stays empty both when no file could be read and when the file has no "lang" section,
            // so either case leads on to the English texts.
            std::optional<std::unordered_map<std::string, std::string>> texts;
            auto reader = [&](std::string_view text) {
                Texts all;
                ReadRecords(text, all);
                if (auto it = all.find("lang"); it != all.end()) texts = std::move(it->second);
            };
            // Only the requested file goes through the fall-back that warns; the English
            // substitute tries the same two groups quietly.
            if (file == name) {
                withFallback(reader);
            } else if (!_files.GetGroup(_group).Load(file, reader) && _group != 1) {
                _files.GetGroup(1).Load(file, reader);
            }
            return texts;
        };
        auto texts = readTexts(name);
        // For "lang_de" in group 3, with no file readable, the order is: "lang_de" in 3, "lang_de"
        // in 1, "lang_en" in 3, "lang_en" in 1.
        if (!texts && name != "lang_en") texts = readTexts("lang_en");
        if (texts) {
            files.Localization = std::move(*texts);
        } else {
            // The game stays playable with its text keys shown.
            foundation::LogSink::Error(std::string(TAG) + "No texts in '" + name + "'" +
                                       (name == "lang_en" ? "" : " nor 'lang_en'") + "; texts stay empty");
            files.Localization.clear();
        }
    }
}

struct StaticDataParser::Run {
    // Not owned: whoever calls Parse keeps the parser alive until the promise settles or the run
    // is superseded.
    StaticDataParser* parser;
    Progress progress;
    Superseded superseded;
    // Shared by all stretches of the run, so files read before a yield are still there after it.
    std::shared_ptr<StaticDataResponse> response = std::make_shared<StaticDataResponse>();
    double stretchStart = 0;

    double Now() const { return parser->_clock ? parser->_clock() : 0; }

    // Reads files from `index` on; returns the promise of the whole remaining parse.
    static foundation::Promise<std::shared_ptr<StaticDataResponse>> From(std::shared_ptr<Run> run, std::size_t index) {
        StaticDataParser& p = *run->parser;
        const std::size_t n = p._fileNames.size();
        for (std::size_t i = index; i < n; ++i) {
            p.LoadNextFile(p._fileNames[i], run->response->Files);
            // Time is checked between files, never within one. Files taking 0.15 and 0.1 seconds
            // yield after the second, at 0.25, which is above 0.2. Without both a clock and a
            // frame source everything is read in one go.
            const bool yield = p._clock && p._nextFrame && run->Now() - run->stretchStart > NEX_TICK_DELTA_TIME;
            if (!yield) continue;
            // Uses the index of the file just read: with 21 names, a yield after the sixth reports
            // 5/21, about 0.24. The value stays below 1.
            if (run->progress) run->progress(static_cast<float>(i) / static_cast<float>(n));
            // The superseded check must come first in the continuation, before anything reaches
            // through the parser pointer; the run itself is kept alive by the capture.
            return p._nextFrame().Then([run, i]() {
                // The owner of the parser and of its file store may be gone by now.
                if (run->superseded && run->superseded())
                    return foundation::Promise<std::shared_ptr<StaticDataResponse>>();
                // The stretch restarts after the wait, so time spent in the frame does not count
                // as reading.
                run->stretchStart = run->Now();
                // After a yield on the last file the index equals the count, so the loop is
                // skipped and only the closing steps below run.
                return From(run, i + 1);
            });
        }
        auto& store = p._files.GetGroup(p._group);
        // The versions describe the parser's own group, even for tables that were filled from
        // group 1.
        run->response->Versions = store.GetMaxFilesVersion();
        // No fall-back here: if the group has no such file, version and time remain 0 and the
        // parse still succeeds.
        store.Load(std::string(FileResourcesLoader::MODEL_DATA_FILE),
                   [&](std::string_view text) { ReadRecords(text, run->response->ModelVersionData); });
        return foundation::Promise<std::shared_ptr<StaticDataResponse>>::Resolved(run->response);
    }
};

foundation::Promise<std::shared_ptr<StaticDataResponse>> StaticDataParser::Parse(Progress progress,
                                                                                 Superseded superseded) {
    auto run = std::make_shared<Run>();
    run->parser = this;
    run->progress = std::move(progress);
    run->superseded = std::move(superseded);
    run->stretchStart = run->Now();
    // The first stretch runs inside this call, so its exceptions are turned into a rejected
    // promise and callers have one path for failures.
    try {
        return Run::From(run, 0);
    } catch (...) {
        return foundation::Promise<std::shared_ptr<StaticDataResponse>>::Rejected(std::current_exception());
    }
}

} // namespace game
