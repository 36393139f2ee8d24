#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/data/items/ItemCount.h"

namespace game {

/// The player's inventory: item id -> amount, written as a JSON object. A time item's
/// amount is the game-clock second at which its time ends, so amounts are held as
/// doubles (a float has 128 s steps at today's Unix times). Rules of time items and
/// the change record come from RecordsEnvironment.
class ServerItems : public std::map<std::int32_t, double> {
public:
    /// Seconds of 365 days: a change-record amount above it is an end time, not a change.
    static constexpr double YEAR_SECONDS = 31536000;

    double GetCount(std::int32_t itemId) const;

    /// Adds `count` (a non-finite count adds nothing); books it in the change record first
    /// when asked.
    void AddItem(std::int32_t itemId, double count, bool addToChangeItems = true);
    void AddItem(const ItemCount& itemCount);
    void AddItems(const std::vector<ItemCount>& items);

    /// False when the item feeds no time item: nothing changed.
    bool AddWithTimeItem(std::int32_t itemId, double count, bool fromChangeItems);
    /// Only for a time item; `fromChangeItems` treats this record as a change record.
    void ChangeTimeItem(bool add, std::int32_t itemId, double count, bool fromChangeItems);

    /// False (nothing changed) when the player holds less than `count`, or for a negative
    /// or non-finite count. A time item's end moves back without a check.
    bool RemoveItem(std::int32_t itemId, double count);
    bool RemoveItem(const ItemCount& itemCount) { return RemoveItem(itemCount.ItemId, itemCount.Count); }
    /// All or nothing: false and nothing removed when the entries of one item sum to more
    /// than is held, or any count is negative or non-finite.
    bool RemoveItems(const std::vector<ItemCount>& items);

    /// Copies the local profile's amount of the item (and of its time item).
    void InfoItem(std::int32_t itemId);
    void InfoItems(const std::vector<ItemCount>& items);

    /// A present amount becomes 0.
    void Clear(std::int32_t itemId);
    /// Every amount that is not a finite number becomes 0.
    void Fix();

private:
    /// The time item a removal of `itemId` goes to (`amount` scaled to its seconds), or none.
    static std::optional<std::int32_t> TimeTargetOf(std::int32_t itemId, double& amount);
};

} // namespace game

namespace foundation::fields {

/// Amounts are written as the server writes them: whole values as integers (an end time
/// as 1700000001, not 1700000001.0), others as decimals.
template <>
struct FieldTraits<game::ServerItems> {
    static Json Write(const game::ServerItems& items);
    static bool Append(const game::ServerItems& items, std::string& out, const WriteOptions& options);
    static bool Read(const Json& json, game::ServerItems& items, std::string& error);
    static bool IsDefault(const game::ServerItems& items) { return items.empty(); }
};

} // namespace foundation::fields
