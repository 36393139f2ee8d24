#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"

namespace game {

struct Item;
class ILocalizer;

/// An item id with an amount: the unit of prices, rewards and drops. Only its four wire
/// members are read and written; a member at its default is left out.
struct ItemCount {
    std::int32_t ItemId = 0;  // "id"; 0: no item
    float Count = 0;  // "cnt"
    std::string ReplaceIconPath;  // "icon"
    std::shared_ptr<ItemCount> AlternativeItemCount;  // "alt"

    ItemCount() = default;
    ItemCount(std::int32_t itemId, float count, std::string replaceIconPath = {})
        : ItemId(itemId), Count(count), ReplaceIconPath(std::move(replaceIconPath)) {}
    /// Takes the item's id, or 0 for no item.
    ItemCount(const struct Item* item, float count, std::string replaceIconPath = {});

    static void Describe(auto& d) {
        d.Field("id", &ItemCount::ItemId).OmitDefault();
        d.Field("cnt", &ItemCount::Count).OmitDefault();
        d.Field("icon", &ItemCount::ReplaceIconPath).OmitDefault();
        d.Field("alt", &ItemCount::AlternativeItemCount).OmitDefault();
    }

    /// Null for id 0; else the item of the loaded table (its fall-back record for a missing
    /// id), kept while the id stays the same.
    const struct Item* Item() const;

    /// The player's amount of the item (0 without item or player).
    float UserCount() const;
    bool EnoughInUser() const { return UserCount() >= Count; }
    /// The game's price check, opening the bank on the item when short.
    bool PlayerHasEnough() const;
    /// The same check without the bank.
    bool PlayerHasEnoughJustCount() const;
    void AddCount(float count) { Count += count; }
    void RemoveReplaceIcon() { ReplaceIconPath.clear(); }
    /// Same item, count and replace icon; the alternative is not copied.
    ItemCount Clone() const { return ItemCount(ItemId, Count, ReplaceIconPath).WithDirect(_direct); }
    bool Equals(const ItemCount& other) const { return ItemId == other.ItemId && Count == other.Count; }
    std::string ToString() const;
    /// The count as shown under an item icon: "" for none, the plain number for the soft
    /// currency, else "x" and the amount.
    std::string GetCountAsText(bool hideIfOne, const ILocalizer* texts = nullptr) const;
    /// What to give: the alternative when the player already owns the item.
    ItemCount CheckAlternatives() const;

protected:
    ItemCount WithDirect(std::shared_ptr<const struct Item> direct) && {
        _direct = std::move(direct);
        return std::move(*this);
    }
    std::shared_ptr<const struct Item> _direct;  // an in-memory item, see ItemCountDirect

private:
    mutable const struct Item* _item = nullptr;
    mutable std::int32_t _itemFor = 0;
};
FIELDS_RECORD(ItemCount);

/// A count that holds an item existing only in memory; its `ItemId` stays 0.
struct ItemCountDirect : ItemCount {
    ItemCountDirect(std::shared_ptr<const struct Item> item, float count) {
        Count = count;
        _direct = std::move(item);
    }
};

/// A count with a time ("tm").
struct ItemCountTime : ItemCount {
    std::int64_t Time = 0;

    static void Describe(auto& d) {
        ItemCount::Describe(d);
        d.Field("tm", &ItemCountTime::Time).OmitDefault();
    }
};
FIELDS_RECORD(ItemCountTime);

/// An item id with an amount, nothing more.
struct ItemCountFloat {
    std::int32_t ItemId = 0;  // "id"
    float Count = 0;  // "cnt"

    static void Describe(auto& d) {
        d.Field("id", &ItemCountFloat::ItemId).OmitDefault();
        d.Field("cnt", &ItemCountFloat::Count).OmitDefault();
    }
    /// Looked up at every call.
    const struct Item* Item() const;
};
FIELDS_RECORD(ItemCountFloat);

using ItemCounts = std::vector<ItemCount>;

/// List operations on item counts. Lists hold values: what goes into one list is a copy, so
/// changing a merged list never touches the list it came from.
namespace ItemCountExtension {

/// Removes entries whose item is the items table's fall-back record (id 0 entries stay).
ItemCounts& RemoveUnknownItems(ItemCounts& list);
ItemCounts& RemoveReplaceIcons(ItemCounts& list);
/// For each price above the player's amount, the missing amount, in price order.
ItemCounts PlayerNeededAmount(const ItemCounts& prices);
/// Adds target into origin (same items summed, new ones appended as copies), then drops
/// entries of 0 or less. Returns origin.
ItemCounts& MergeItemCounts(ItemCounts& origin, const ItemCounts& target);
ItemCounts MergeItemCountsClone(const ItemCounts& origin, const ItemCounts& target);
ItemCounts Clone(const ItemCounts& list);
/// Takes the target amounts out of origin, at most what origin holds; returns what was taken.
ItemCounts Extract(ItemCounts& origin, const ItemCounts& target);
ItemCounts Multiply(const ItemCounts& source, float factor);
/// One entry per item with the summed amount, in the order first met.
ItemCounts GetUniqueItemCounts(const ItemCounts& source, bool squishTimeItems);

} // namespace ItemCountExtension

} // namespace game
