/*
 * Reads drop tables from JSON, draws random rewards from them and lists their possible contents.
 * Records are parsed first and linked by the Drops constructor; until then entries cannot resolve
 * their item or nested drop. Drawing and listing recurse through nested drops with a Path of the
 * drops currently being expanded, which stops a drop that contains itself. Entries look up items
 * through their parent, its table and the static data, so all of these have to stay alive and in
 * place.
 */
#include "game/data/items/Drops.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "foundation/log/LogSink.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

// The whole text must be one 32-bit integer: "25" and "-3" pass, while "", "+5", "12x" and a
// number out of range throw. `where` tells which drop is at fault.
std::int32_t ParseInt(std::string_view text, const std::string& where) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(where + ": '" + std::string(text) + "' is not an integer");
    return value;
}

// The reference points into `map`, which has to outlive it.
const Json& Member(const Json& map, const std::string& key, const std::string& where) {
    auto it = map.find(key);
    if (it == map.end()) throw std::runtime_error(where + " has no value for entry " + key);
    return *it;
}

} // namespace

// Resolved on each call, not stored. Null for an entry without an item id and for a drop that has
// not been linked to a table with static data.
const struct Item* DropItem::Item() const {
    if (ItemId <= 0 || !ParentDrop || !ParentDrop->Table() || !ParentDrop->Table()->Static()) return nullptr;
    return ParentDrop->Table()->Static()->Items().Get(ItemId);
}

const struct Drop* DropItem::Drop() const {
    if (DropId == 0 || !ParentDrop || !ParentDrop->Table()) return nullptr;
    return ParentDrop->Table()->GetDrop(DropId);
}

Drop Drop::FromJson(const Json& json) {
    Drop drop;
    if (!json.is_object()) throw std::runtime_error("a drop is not an object");
    // A numeric id is kept as its JSON text, so 12 becomes "12".
    if (auto id = json.find("id"); id != json.end())
        drop.Id = id->is_string() ? id->get<std::string>() : id->dump();
    const std::string where = "drop " + drop.Id;
    drop.IsCumulativeProbability = json.value("cmltv", false);
    if (auto type = json.find("type"); type != json.end() && type->is_string()) drop.SeasonType = type->get<std::string>();
    drop.Condition = static_cast<DropCondition>(json.value("condition", 0));
    auto items = json.find("it");
    if (items == json.end() || items->is_null()) return drop;
    // Stands in for a missing "cnt" or "prc" map, so that the lookup of the first entry throws
    // with the drop's name. It must outlive the references below.
    const Json empty = Json::object();
    const Json& counts = json.contains("cnt") && json["cnt"].is_object() ? json["cnt"] : empty;
    const Json& percents = json.contains("prc") && json["prc"].is_object() ? json["prc"] : empty;
    // The three maps share their keys: "it" {"1": "items:25"}, "cnt" {"1": 3} and "prc" {"1": 40}
    // give item 25, count 3, percent 40.
    for (const auto& [number, text] : items->items()) {
        DropItem entry;
        const std::string entryText = text.get<std::string>();
        entry.Id = drop.Id + ":" + entryText;
        const Json& count = Member(counts, number, where);
        // A null count is read as 0, but a null percent throws.
        entry.Count = count.is_null() ? 0 : count.get<std::int32_t>();
        entry.Percent = Member(percents, number, where).get<std::int32_t>();
        const auto colon = entryText.find(':');
        const std::string kind = entryText.substr(0, colon);
        // Text without a colon leaves both ids 0: an entry that gives nothing but still takes its
        // share of the weights. Any other kind before the colon does the same, though its number
        // must still parse.
        if (colon != std::string::npos) {
            const std::int32_t target = ParseInt(std::string_view(entryText).substr(colon + 1), where);
            if (kind == "items") entry.ItemId = target;
            else if (kind == "drops") entry.DropId = target;
        }
        drop.DropItems.push_back(std::move(entry));
    }
    return drop;
}

// Stores the address of this record in its entries, so moving or copying the drop afterwards
// leaves them pointing at the old place.
void Drop::LinkEntries(const Drops* table) {
    _table = table;
    for (auto& entry : DropItems) entry.ParentDrop = this;
}

// Null both for an id that the table lacks, which is not logged here, and for a drop that is still
// being expanded, which is.
const struct Drop* Drop::Nested(const DropItem& entry, const Path& path) const {
    const struct Drop* nested = entry.Drop();
    if (nested && path.count(nested)) {
        foundation::LogSink::Error("[Drops] Drop " + nested->Id + " contains itself");
        return nullptr;
    }
    return nested;
}

ItemCounts Drop::GenerateForUser() const {
    Path path;
    return Generate(path);
}

ItemCounts Drop::Generate(Path& path) const {
    ItemCounts result;
    // Returns before a random number is drawn.
    if (DropItems.empty()) return result;
    path.insert(this);
    // One number serves all entries of this drop; a nested drop draws its own. Without a table it
    // is 0, the lowest roll.
    const double random = _table ? _table->Random() : 0.0;
    auto give = [&](const DropItem& entry) {
        if (entry.Type() == DropItem::DropItemType::Drop) {
            if (const struct Drop* nested = Nested(entry, path)) {
                auto inner = nested->Generate(path);
                result.insert(result.end(), inner.begin(), inner.end());
            }
        } else if (entry.ItemId != 0) {
            // The entry's own id: an unknown item must not turn into its stand-in's id.
            result.emplace_back(entry.ItemId, static_cast<float>(entry.Count));
        }
    };
    if (Condition == DropCondition::OR) {
        std::int64_t total = 0;
        for (const auto& entry : DropItems) total += entry.Percent;
        // No entry has weight: nothing can be drawn.
        if (total <= 0) {
            // Each way out after the insert has to take the drop off the path; otherwise a second,
            // harmless reference to it would count as a cycle.
            path.erase(this);
            return result;
        }
        // With weights 30, 0 and 70, a random value of 0.5 rolls 50. The running sums are 30, 30
        // and 100, so the third entry wins. A random value of 1 rolls the full total, which the
        // last sum still reaches.
        const float roll = static_cast<float>(random * static_cast<double>(total));
        std::int64_t sum = 0;
        for (const auto& entry : DropItems) {
            sum += entry.Percent;
            // A weight of 0 never wins, not even on a roll of 0.
            if (static_cast<float>(sum) >= roll && entry.Percent > 0) {
                give(entry);
                break;
            }
        }
    } else if (Condition == DropCondition::AND) {
        // The shared roll ties the entries together: with chances 60 and 20, a roll of 15 gives
        // both and a roll of 40 only the first, so the second does not come alone. A chance of 100
        // passes on any roll.
        const float roll = static_cast<float>(random * 100.0);
        for (const auto& entry : DropItems)
            if (entry.Percent > 0 && static_cast<float>(entry.Percent) >= roll) give(entry);
    }
    path.erase(this);
    return result;
}

ItemCounts Drop::GetItems() const {
    ItemCounts result;
    // Chances are ignored and nested drops skipped; an entry that gives nothing is listed with
    // item id 0.
    for (const auto& entry : DropItems)
        if (entry.DropId == 0) result.emplace_back(entry.ItemId, static_cast<float>(entry.Count));
    return result;
}

std::vector<ItemCountFormula> Drop::GetItems(bool needBase, bool needOther) const {
    std::vector<ItemCountFormula> result;
    Path path;
    ListItems(needBase, needOther, path, result);
    return result;
}

void Drop::ListItems(bool needBase, bool needOther, Path& path, std::vector<ItemCountFormula>& out) const {
    path.insert(this);
    for (const auto& entry : DropItems) {
        const struct Item* item = entry.Item();
        // Chances are ignored here, so an entry with percent 0 is listed too. Counts are the
        // entry's own, and repeated items are not merged.
        if (entry.DropId == 0 && item) {
            const bool money1 = item->IsMoney1();
            if ((needBase && money1) || (needOther && !money1))
                out.emplace_back(entry.ItemId, static_cast<float>(entry.Count));
        } else if (!item) {
            if (const struct Drop* nested = Nested(entry, path)) nested->ListItems(needBase, needOther, path, out);
        }
    }
    path.erase(this);
}

// The pointers lead into the entries of the drops themselves and are valid only as long as those
// stay in place. A drop reached by two branches lists its leaves twice.
std::vector<const DropItem*> Drop::GetAllDropItems() const {
    std::vector<const DropItem*> result;
    Path path;
    ListLeaves(path, result);
    return result;
}

void Drop::ListLeaves(Path& path, std::vector<const DropItem*>& out) const {
    path.insert(this);
    for (const auto& entry : DropItems) {
        if (entry.DropId != 0) {
            if (const struct Drop* nested = Nested(entry, path)) nested->ListLeaves(path, out);
        } else {
            out.push_back(&entry);
        }
    }
    path.erase(this);
}

std::vector<const struct Item*> Drop::GetAllItems() const {
    std::vector<const struct Item*> result;
    for (const DropItem* entry : GetAllDropItems()) {
        const struct Item* item = entry->Item();
        // Compared by pointer; the order of first appearance is kept.
        if (item && std::find(result.begin(), result.end(), item) == result.end()) result.push_back(item);
    }
    return result;
}

// Looks at this drop's own entries only; nested drops are not searched.
float Drop::GetMoney1() const {
    for (const auto& entry : DropItems)
        if (const struct Item* item = entry.Item(); item && item->IsMoney1()) return static_cast<float>(entry.Count);
    return 0;
}

Drops::Drops(IdMap<Drop> all, const StaticData* root, Random01 random)
    : _all(std::move(all)), _root(root), _random(std::move(random)) {
    // Linked only now that the records sit in their final map. The entries hold pointers into it,
    // which is why the table cannot be copied.
    for (auto& [id, drop] : _all) drop.LinkEntries(this);
}

IdMap<Drop> Drops::FromJson(const IdMap<Json>& file) {
    IdMap<Drop> map;
    map.reserve(file.size());
    // The key comes from the file's map, not from the record's own "id". One bad record throws and
    // ends the whole read. The drops returned are not linked yet.
    for (const auto& [id, json] : file) map.insert_or_assign(id, Drop::FromJson(json));
    return map;
}

} // namespace game
