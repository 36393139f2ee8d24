/*
 * Turns the raw JSON rows of two bank files into typed records keyed by id, and answers what a
 * bank position gives and which offers it closes. Each row is first stored raw, then read into its
 * typed fields; bank positions also pick their entry for the given network. Drop contents are
 * looked up later, on request, through the data set that owns the tables.
 */
#include "game/data/static/tables/Bank.h"

#include <charconv>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/data/items/Drops.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

// Reads the typed keys over the raw record; a row that does not read keeps its defaults.
template <class T>
void ReadTyped(T& record, const char* table) {
    // Reading into a separate record means a failure partway leaves `record` with its raw part and
    // defaults intact.
    T typed;
    if (auto result = foundation::fields::FromJson(record.Data, typed); !result) {
        foundation::LogSink::Error(std::string(table) + ": record " + std::to_string(record.Id) +
                                   " unreadable: " + result.Error());
        return;
    }
    // The reader fills a fresh record: the raw part is put back after it.
    static_cast<RawRecord&>(typed) = static_cast<const RawRecord&>(record);
    record = std::move(typed);
}

} // namespace

void StaticBankItem::ChooseNetwork(const std::string& network) {
    // Cleared first, so choosing another network leaves nothing of the previous choice when the
    // new one has no entry.
    SnData = {};
    SnAlowed = false;
    if (!SnDatas) return;
    auto it = SnDatas->find(network);
    if (it == SnDatas->end()) return;
    SnAlowed = true;
    SnData = it->second;
}

std::vector<ItemCountFormula> StaticBankItem::Items() const {
    if (SnData.DropId <= 0) return SnData.Items;
    const StaticData* root = Static();
    // A missing data set, tables not yet loaded and an unknown drop id all end in the warning and
    // the network's own items.
    const Drop* drop = root && root->HasTables() ? root->Drops().GetDrop(SnData.DropId) : nullptr;
    if (!drop) {
        foundation::LogSink::Warning("No drop " + std::to_string(SnData.DropId) + " for bank item id " + std::to_string(Id));
        return SnData.Items;
    }
    return drop->GetItems(true, true);
}

std::vector<std::int32_t> StaticBankItem::CloseActionIds() const {
    std::vector<std::int32_t> ids;
    std::string_view rest = CloseActions;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // A part counts only if it is a number to its last character: "12:x:7" gives 12 and 7, and
        // empty or overflowing parts are skipped without a log.
        if (ec == std::errc() && end == part.data() + part.size()) ids.push_back(id);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return ids;
}

IdMap<StaticBankItem> StaticBankItems::FromJson(IdMap<Json>& file, const std::string& network) {
    IdMap<StaticBankItem> map;
    map.reserve(file.size());
    for (auto& [id, data] : file) {
        StaticBankItem record;
        // The JSON is handed over by move, so the values in `file` should not be used after this
        // call.
        static_cast<RawRecord&>(record) = RawRecord::From(id, std::move(data));
        ReadTyped(record, "StaticBankItems");
        // Must follow the typed read, which fills `SnDatas` and replaces the whole record,
        // including any earlier choice.
        record.ChooseNetwork(network);
        map.insert_or_assign(id, std::move(record));
    }
    return map;
}

IdMap<StaticBankPack> StaticBankPacks::FromJson(IdMap<Json>& file) {
    IdMap<StaticBankPack> map;
    map.reserve(file.size());
    for (auto& [id, data] : file) {
        StaticBankPack record;
        static_cast<RawRecord&>(record) = RawRecord::From(id, std::move(data));
        // A pack that does not read is still added, with its raw data and default fields.
        ReadTyped(record, "StaticBankPacks");
        map.insert_or_assign(id, std::move(record));
    }
    return map;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(StaticBankItemSnData)
FIELDS_RECORD_DEFINE(StaticBankItem)
FIELDS_RECORD_DEFINE(StaticBankPack)

} // namespace game
