#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/IdMap.h"
#include "game/data/static/JsonText.h"

namespace game {

struct Drop;
struct Item;
class Drops;
class StaticData;

/// One entry of a drop: an item with an amount, a nested drop, or nothing.
struct DropItem {
    enum class DropItemType { Item = 0, Drop = 1 };

    std::string Id;  // parent id + ":" + entry text
    std::int32_t ItemId = 0;
    std::int32_t DropId = 0;  // nested drop
    std::int32_t Percent = 0;
    std::int32_t Count = 0;
    const struct Drop* ParentDrop = nullptr;

    DropItemType Type() const { return DropId != 0 ? DropItemType::Drop : DropItemType::Item; }
    const struct Item* Item() const;
    const struct Drop* Drop() const;
};

/// A table of possible rewards (file "drops"): each entry by its own chance from one shared
/// roll (AND), or exactly one entry by weight (OR). Entries may name other drops.
struct Drop {
    enum class DropCondition { AND = 0, OR = 1 };

    std::string Id;  // "id"
    bool IsCumulativeProbability = false;  // "cmltv"
    std::string SeasonType;  // "type"
    DropCondition Condition = DropCondition::AND;  // "condition"
    std::vector<DropItem> DropItems;

    /// One random draw.
    ItemCounts GenerateForUser() const;
    /// The entries that name no drop, as (item, count).
    ItemCounts GetItems() const;
    /// The possible contents, nested drops listed in place.
    std::vector<ItemCountFormula> GetItems(bool needBase, bool needOther) const;
    /// The leaf entries, nested drops replaced by their own leaves.
    std::vector<const DropItem*> GetAllDropItems() const;
    std::vector<const struct Item*> GetAllItems() const;
    /// The count of the first soft-currency entry; 0 without one.
    float GetMoney1() const;

    /// From a record of the file; throws on entries without a count or percent, or with a
    /// number that is not an integer. Entries point at this record: give it its final place
    /// first and call `LinkEntries`.
    static Drop FromJson(const Json& json);
    void LinkEntries(const Drops* table);
    const Drops* Table() const { return _table; }

private:
    using Path = std::unordered_set<const Drop*>;
    ItemCounts Generate(Path& path) const;
    void ListItems(bool needBase, bool needOther, Path& path, std::vector<ItemCountFormula>& out) const;
    void ListLeaves(Path& path, std::vector<const DropItem*>& out) const;
    /// The nested drop of an entry unless it is already on the path (logged once per call).
    const struct Drop* Nested(const DropItem& entry, const Path& path) const;

    const Drops* _table = nullptr;
};

/// The drop table, `Static.Drops`.
class Drops {
public:
    using Random01 = std::function<double()>;

    Drops(IdMap<Drop> all, const StaticData* root, Random01 random);
    Drops(const Drops&) = delete;
    Drops& operator=(const Drops&) = delete;

    /// Null, without a log, for an id that names no drop.
    const Drop* GetDrop(std::int32_t id) const { return _all.Find(id); }
    const Drop* operator[](std::int32_t id) const { return GetDrop(id); }
    const IdMap<Drop>& All() const { return _all; }
    std::size_t Size() const { return _all.size(); }
    const StaticData* Static() const { return _root; }
    /// Uniform in [0, 1], both ends included.
    double Random() const { return _random ? _random() : 0.0; }

    static IdMap<Drop> FromJson(const IdMap<Json>& file);

private:
    IdMap<Drop> _all;
    const StaticData* _root;
    Random01 _random;
};

} // namespace game
