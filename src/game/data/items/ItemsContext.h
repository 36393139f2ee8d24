#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/reactive/ReactiveProperty.h"

namespace game {

class StaticData;
struct ServerUserUpgrades;

/// The player's values that count formulas and item views read. The player model implements
/// it; every reader gives 0 for what it does not know.
class IPlayerValues {
public:
    virtual ~IPlayerValues() = default;
    /// The player's amount of the item with this code name.
    virtual float ItemAmount(std::string_view code) const = 0;
    /// The player's amount by item id, without amounts still flying (a time item: the
    /// second its effect ends).
    virtual double ItemAmountById(std::int32_t /*id*/) const { return 0; }
    /// The player's observable amount, created at 0 when missing; null without an item store.
    virtual foundation::ReactiveProperty<double>* ItemReactive(std::int32_t /*id*/) const { return nullptr; }
    /// The game's price check (may open the bank on the item); by default the held amount.
    virtual bool EnoughItems(std::int32_t itemId, float count, bool /*needOpenBank*/, bool /*real*/) const {
        return ItemAmountById(itemId) >= count;
    }
    virtual std::int32_t Level() const = 0;
    /// Seconds since the player registered.
    virtual double TimeSinceRegistration() const = 0;
    /// The player's upgrade levels; null reads every upgrade at its default level.
    virtual const ServerUserUpgrades* UpgradeLevels() const { return nullptr; }
    /// The combined characteristic of an upgrade hero and type, given by their names in any
    /// case ("MAIN", "cargo_capacity"); false when either name is unknown. By default the
    /// upgrade levels over the loaded upgrades table (0 while no data set is loaded).
    virtual bool Characteristic(std::string_view hero, std::string_view type, float& value) const;
};

/// The process-wide slots through which item counts reach the loaded data set and the
/// player (the central object's `Static` and `User`). Both may be null.
class ItemsContext {
public:
    static const StaticData* Static();
    static void SetStatic(const StaticData* data);
    static const IPlayerValues* User();
    static void SetUser(const IPlayerValues* user);
};

} // namespace game
