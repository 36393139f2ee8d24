/*
 * Resolves item counts to item records, compares them with what the player owns, and merges,
 * splits and scales lists of them. An ItemCount stores just an id, and Item() finds the record
 * through ItemsContext when asked, so counts can exist before the static data is loaded. The list
 * functions lean on Item() and Clone(): entries are put into a list as copies, while functions
 * taking a non-const list change it in place and return the same list.
 */
#include "game/data/items/ItemCount.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/core/util/DecimalText.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

const Items* LoadedItems() {
    const StaticData* data = ItemsContext::Static();
    return data ? &data->Items() : nullptr;
}

// Without loaded data nothing counts as unknown.
bool IsUnknown(const Item* item) {
    const Items* items = LoadedItems();
    return items && items->IsUnknown(item);
}

std::string AmountText(float amount) {
    return DecimalText::ToPlain(DecimalText::FromNumber(amount, 7), 0);
}

// Two entries are the same item when they resolve to the same record; the fall-back record
// stands in for many ids, so for it the ids must agree too.
bool SameItem(const ItemCount& a, const ItemCount& b) {
    // If ids 900 and 901 are both missing from the table, both resolve to the fall-back record,
    // and the differing ids keep them apart.
    const Item* ia = a.Item();
    if (ia != b.Item()) return false;
    return !IsUnknown(ia) || a.ItemId == b.ItemId;
}

} // namespace

// Both early returns leave ItemId at 0, meaning no item, although Count and the icon path are
// already set. The type is written "struct Item" because inside this class plain Item names the
// method.
ItemCount::ItemCount(const struct Item* item, float count, std::string replaceIconPath)
    : Count(count), ReplaceIconPath(std::move(replaceIconPath)) {
    if (!item) return;
    if (IsUnknown(item)) {
        // The placeholder borrows the soft currency's id: a count of it would pay out money.
        foundation::LogSink::Error("[ItemCount] An unknown item cannot be counted; the count is dropped");
        return;
    }
    ItemId = item->Id;
}

// An in-memory item comes first, since its ItemId is 0 and the next test would turn it away.
// ItemId is a public field that can change at any time, so the kept pointer is used only while
// _itemFor matches it. With no table loaded nothing is kept, and a later call tries again.
const struct Item* ItemCount::Item() const {
    if (_direct) return _direct.get();
    if (ItemId == 0) return nullptr;
    if (_item && _itemFor == ItemId) return _item;
    const Items* items = LoadedItems();
    if (!items) return nullptr;
    _item = items->Get(ItemId);
    _itemFor = ItemId;
    return _item;
}

float ItemCount::UserCount() const {
    const struct Item* item = Item();
    return item ? item->UserAmount() : 0.0f;
}

std::string ItemCount::ToString() const {
    const struct Item* item = Item();
    return (item ? item->ModelId : std::string()) + "(" + std::to_string(ItemId) + ") : " + AmountText(Count);
}

std::string ItemCount::GetCountAsText(bool hideIfOne, const ILocalizer* texts) const {
    const struct Item* item = Item();
    if (!item) return "";
    const bool boost = item->IsEternalBoostAdd();
    // Zero gives no text even when hideIfOne is false, and one gives none only when it is true. An
    // item for which IsEternalBoostAdd holds passes both branches and gets the time text, whatever
    // its count.
    if ((Count == 1 && hideIfOne) || Count == 0) {
        if (!boost) return "";
    } else if (!boost) {
        return item->IsMoney1() ? AmountText(Count) : "x" + AmountText(Count);
    }
    KeyLocalizer keys;
    return "∞ " + TextFormatting::GetCharNumericTime(texts ? *texts : keys, item->Value * Count, true, 1, false, false);
}

ItemCount ItemCount::CheckAlternatives() const {
    if (!AlternativeItemCount) return *this;
    const struct Item* item = Item();
    const float owned = UserCount();
    // The amount of a time item is an end time, so owning it means that this time is still ahead;
    // for other items any amount above 0 will do.
    const bool has = item && item->IsTimeItem() ? owned > static_cast<float>(std::time(nullptr)) : owned > 0;
    if (has) return *AlternativeItemCount;
    // Built from id and count alone, so the result carries neither the alternative nor the replace
    // icon.
    return ItemCount(ItemId, Count);
}

const struct Item* ItemCountFloat::Item() const {
    const Items* items = LoadedItems();
    return items ? items->Get(ItemId) : nullptr;
}

namespace ItemCountExtension {

ItemCounts& RemoveUnknownItems(ItemCounts& list) {
    std::erase_if(list, [](const ItemCount& c) { return c.ItemId != 0 && IsUnknown(c.Item()); });
    return list;
}

ItemCounts& RemoveReplaceIcons(ItemCounts& list) {
    for (auto& c : list) c.RemoveReplaceIcon();
    return list;
}

ItemCounts PlayerNeededAmount(const ItemCounts& prices) {
    ItemCounts needed;
    for (const auto& price : prices) {
        const float owned = price.UserCount();
        // Each price is compared by itself with the full owned amount: a price of 10 with 4 owned
        // needs 6, and with 10 owned it adds no entry.
        if (price.Count > owned) needed.emplace_back(price.ItemId, price.Count - owned);
    }
    return needed;
}

ItemCounts& MergeItemCounts(ItemCounts& origin, const ItemCounts& target) {
    // This return also skips the clean-up at the end, so with an empty target entries of 0 or less
    // stay in origin.
    if (target.empty()) return origin;
    std::vector<const ItemCount*> working;
    working.reserve(target.size());
    for (const auto& t : target) working.push_back(&t);
    for (auto& o : origin) {
        // A matched target entry leaves the working list at once, so a second origin entry for the
        // same item cannot add it again. What remains is appended one by one: origin {5: 2} with
        // target {5: 3, 7: 1, 7: 4} becomes {5: 5, 7: 1, 7: 4}.
        std::erase_if(working, [&](const ItemCount* w) {
            if (!SameItem(o, *w)) return false;
            o.Count += w->Count;
            return true;
        });
    }
    for (const ItemCount* w : working) origin.push_back(w->Clone());
    std::erase_if(origin, [](const ItemCount& c) { return c.Count <= 0; });
    return origin;
}

ItemCounts MergeItemCountsClone(const ItemCounts& origin, const ItemCounts& target) {
    ItemCounts copy = Clone(origin);
    MergeItemCounts(copy, target);
    return copy;
}

ItemCounts Clone(const ItemCounts& list) {
    ItemCounts copy;
    copy.reserve(list.size());
    for (const auto& c : list) copy.push_back(c.Clone());
    return copy;
}

ItemCounts Extract(ItemCounts& origin, const ItemCounts& target) {
    ItemCounts taken;
    if (target.empty()) return taken;
    for (auto& o : origin) {
        auto found = std::find_if(target.begin(), target.end(), [&](const ItemCount& t) { return t.ItemId == o.ItemId; });
        if (found == target.end()) continue;
        ItemCount copy = found->Clone();
        // With 5 held and 8 wanted, d is -3: origin drops to 0 and the taken copy shrinks from 8
        // to 5. With 5 held and 2 wanted, d is 3: origin keeps 3 and the copy stays at 2.
        const float d = o.Count - copy.Count;
        o.Count = std::max(d, 0.0f);
        if (d < 0) copy.Count -= std::fabs(d);
        taken.push_back(std::move(copy));
    }
    auto empty = [](const ItemCount& c) { return c.Count <= 0; };
    std::erase_if(origin, empty);
    std::erase_if(taken, empty);
    return taken;
}

ItemCounts Multiply(const ItemCounts& source, float factor) {
    ItemCounts result;
    result.reserve(source.size());
    // Only id and count go into the result, without replace icons or alternatives. A factor of 0
    // leaves entries with count 0 in the list.
    for (const auto& c : source) result.push_back(ItemCount(c.ItemId, c.Count * factor).Clone());
    return result;
}

ItemCounts GetUniqueItemCounts(const ItemCounts& source, bool squishTimeItems) {
    ItemCounts sums;
    for (const auto& c : source) {
        // The first entry met fixes the position: {5: 2, 7: 1, 5: 3} becomes {5: 5, 7: 1}. Unlike
        // MergeItemCounts, sums of 0 or less are kept.
        auto it = std::find_if(sums.begin(), sums.end(), [&](const ItemCount& s) { return SameItem(s, c); });
        if (it == sums.end()) sums.push_back(c.Clone());
        else it->Count += c.Count;
    }
    if (squishTimeItems) {
        for (const auto& code : Item::TimeItems()) {
            std::vector<std::size_t> group;
            for (std::size_t i = 0; i < sums.size(); ++i)
                if (const Item* item = sums[i].Item(); item && item->TimeItemId == code) group.push_back(i);
            if (group.size() < 2) continue;
            auto merged = std::make_shared<Item>();
            const Item* first = sums[group.front()].Item();
            merged->TimeItemId = first->TimeItemId;
            merged->IconReplace = first->IconReplace;
            // The total moves into Value and the new count is 1: values 600 twice and 300 once
            // give 1500. This must run before the erase below, which removes the entries being
            // read.
            for (std::size_t i : group) merged->Value += sums[i].Item()->Value * sums[i].Count;
            // Erased from the back, so the smaller indexes still to come stay correct.
            for (auto i = group.rbegin(); i != group.rend(); ++i) sums.erase(sums.begin() + static_cast<std::ptrdiff_t>(*i));
            sums.push_back(ItemCountDirect(std::move(merged), 1));
        }
    }
    for (auto& s : sums) s.RemoveReplaceIcon();
    return sums;
}

} // namespace ItemCountExtension

bool ItemCount::PlayerHasEnough() const {
    const IPlayerValues* user = ItemsContext::User();
    // Without a player only a price of 0 or less counts as affordable.
    return user ? user->EnoughItems(ItemId, Count, true, false) : Count <= 0;
}

bool ItemCount::PlayerHasEnoughJustCount() const {
    const IPlayerValues* user = ItemsContext::User();
    return user ? user->EnoughItems(ItemId, Count, false, false) : Count <= 0;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ItemCount)
FIELDS_RECORD_DEFINE(ItemCountTime)
FIELDS_RECORD_DEFINE(ItemCountFloat)

} // namespace game
