/*
 * Keeps item amounts in a map and books additions and removals in it, mirroring them first in the
 * environment's change record when there is one. Additions and removals ask the environment
 * whether the item feeds a time item: if so, the count becomes seconds that move an end time,
 * otherwise it is a plain sum. RecordsEnvironment::Current() therefore has to be usable before
 * such a call. The FieldTraits part turns the map into a JSON object keyed by item id and back.
 */
#include "game/net/records/ServerItems.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "foundation/fields/JsonWriter.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/net/records/WholeNumberConverter.h"

namespace game {

double ServerItems::GetCount(std::int32_t itemId) const {
    auto it = find(itemId);
    return it == end() ? 0.0 : it->second;
}

void ServerItems::AddItem(std::int32_t itemId, double count, bool addToChangeItems) {
    if (!std::isfinite(count)) count = 0;
    if (addToChangeItems) {
        // The nested call passes false, which stops further booking and selects the change-record
        // rules for time items. If this record is itself the change record it is skipped here, or
        // the count would land in it twice.
        if (ServerItems* change = RecordsEnvironment::Current().ChangeItems(); change && change != this)
            change->AddItem(itemId, count, false);
    }
    // AddWithTimeItem scales its own copy of the count, so a plain item is added unscaled here.
    if (!AddWithTimeItem(itemId, count, !addToChangeItems)) (*this)[itemId] = GetCount(itemId) + count;
}

void ServerItems::AddItem(const ItemCount& itemCount) {
    AddItem(RecordsEnvironment::Current().ChooseItem(itemCount), itemCount.Count, true);
}

void ServerItems::AddItems(const std::vector<ItemCount>& items) {
    for (const ItemCount& item : items) AddItem(item);
}

bool ServerItems::AddWithTimeItem(std::int32_t itemId, double count, bool fromChangeItems) {
    const IRecordsEnvironment& env = RecordsEnvironment::Current();
    std::int32_t target = itemId;
    // Two items linked at 3600 seconds each become 7200 seconds on the time item. Without a link
    // the item may be a time item itself, and its count is then taken as seconds.
    if (auto link = env.TimeItemOf(itemId)) {
        target = link->TimeItemId;
        count *= link->Seconds;
    }
    if (!env.IsTimeItem(target)) return false;
    ChangeTimeItem(true, target, count, fromChangeItems);
    return true;
}

void ServerItems::ChangeTimeItem(bool add, std::int32_t itemId, double count, bool fromChangeItems) {
    const IRecordsEnvironment& env = RecordsEnvironment::Current();
    if (!env.IsTimeItem(itemId)) return;
    double amount = GetCount(itemId);
    if (fromChangeItems) {
        // A change record sums seconds from 0, so an end time found there, such as one copied by
        // InfoItem, is dropped first: 1700000001 plus 3600 gives 3600.
        if (amount > YEAR_SECONDS) amount = 0;
        (*this)[itemId] = add ? amount + count : amount - count;
        return;
    }
    if (!add) {
        (*this)[itemId] = amount - count;
        return;
    }
    // Time that has run out restarts from now, so the lapsed gap does not eat into the new time.
    // At now 1000, adding 3600 turns an end of 400 into 4600 and an end of 5000 into 8600.
    double now = static_cast<double>(env.Now());
    (*this)[itemId] = amount <= now ? now + count : amount + count;
}

std::optional<std::int32_t> ServerItems::TimeTargetOf(std::int32_t itemId, double& amount) {
    const IRecordsEnvironment& env = RecordsEnvironment::Current();
    std::int32_t target = itemId;
    if (auto link = env.TimeItemOf(itemId)) {
        target = link->TimeItemId;
        amount *= link->Seconds;
    }
    if (!env.IsTimeItem(target)) return std::nullopt;
    return target;
}

bool ServerItems::RemoveItem(std::int32_t itemId, double count) {
    // A negative count would add; a non-finite one would poison the amount.
    if (!std::isfinite(count) || count < 0) return false;
    // TimeTargetOf may scale this copy even when it returns none, so the plain path below keeps
    // using count.
    double amount = count;
    if (auto target = TimeTargetOf(itemId, amount)) {
        const IRecordsEnvironment& env = RecordsEnvironment::Current();
        if (ServerItems* change = env.ChangeItems(); change && change != this)
            change->ChangeTimeItem(false, *target, amount, true);
        ChangeTimeItem(false, *target, amount, false);
        return true;
    }
    if (GetCount(itemId) < count) return false;
    // Adding the negated count books the loss in the change record too: taking 3 of 10 leaves 7
    // here and adds -3 there.
    AddItem(itemId, -count, true);
    return true;
}

bool ServerItems::RemoveItems(const std::vector<ItemCount>& items) {
    // Summed per item, so an item named twice cannot pass on its full amount each time;
    // time items are checked as RemoveItem checks them (not at all).
    std::map<std::int32_t, double> taken;
    // All entries are checked before the first removal, so a failure leaves nothing half taken.
    // With 4 held, two entries of 3 sum to 6 and fail, though each alone would pass.
    for (const ItemCount& item : items) {
        double count = item.Count;
        if (!std::isfinite(count) || count < 0) return false;
        double amount = count;
        if (TimeTargetOf(item.ItemId, amount)) continue;
        taken[item.ItemId] += count;
    }
    for (const auto& [id, count] : taken)
        if (count > GetCount(id)) return false;
    for (const ItemCount& item : items) RemoveItem(item);
    return true;
}

void ServerItems::InfoItem(std::int32_t itemId) {
    const IRecordsEnvironment& env = RecordsEnvironment::Current();
    const ServerItems* local = env.LocalItems();
    if (!local) return;
    (*this)[itemId] = local->GetCount(itemId);
    if (auto link = env.TimeItemOf(itemId)) (*this)[link->TimeItemId] = local->GetCount(link->TimeItemId);
}

void ServerItems::InfoItems(const std::vector<ItemCount>& items) {
    for (const ItemCount& item : items) InfoItem(item.ItemId);
}

void ServerItems::Clear(std::int32_t itemId) {
    // Looked up with find, since operator[] would create a zero entry for an absent item.
    if (auto it = find(itemId); it != end()) it->second = 0;
}

void ServerItems::Fix() {
    for (auto& [id, amount] : *this)
        if (!std::isfinite(amount)) amount = 0;
}

} // namespace game

namespace foundation::fields {

Json FieldTraits<game::ServerItems>::Write(const game::ServerItems& items) {
    Json out = Json::object();
    for (const auto& [id, amount] : items) {
        out[std::to_string(id)] = game::WholeNumberConverter::Number(amount);
    }
    return out;
}

bool FieldTraits<game::ServerItems>::Append(const game::ServerItems& items, std::string& out, const WriteOptions&) {
    out += '{';
    bool first = true;
    for (const auto& [id, amount] : items) {
        if (!first) out += ',';
        first = false;
        out += '"';
        AppendJsonInteger(std::int64_t{id}, out);
        out += "\":";
        AppendJsonValue(game::WholeNumberConverter::Number(amount), out);
    }
    out += '}';
    return true;
}

bool FieldTraits<game::ServerItems>::Read(const Json& json, game::ServerItems& items, std::string& error) {
    if (!json.is_object()) {
        error = "items: expected an object";
        return false;
    }
    // Filled apart and moved in at the end, so a failed read leaves items as it was.
    game::ServerItems out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        std::int32_t id = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be the number: 12a stops early, while an empty key or one beyond
        // int32 sets ec.
        if (ec != std::errc() || end != key.data() + key.size()) {
            error = "items: key '" + key + "' is not an item id";
            return false;
        }
        double amount = 0;
        ReadResult result = FromJson(it.value(), amount);
        if (!result) {
            error = "items." + key + ": " + result.Error();
            return false;
        }
        out[id] = amount;
    }
    items = std::move(out);
    return true;
}

} // namespace foundation::fields
