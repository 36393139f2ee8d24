#pragma once

#include <cstdint>
#include <optional>

#include "game/data/items/ItemCount.h"

namespace game {

class ServerItems;

/// The time item an item feeds: adding one unit of the item adds `Seconds` to it.
struct TimeItemLink {
    std::int32_t TimeItemId = 0;
    float Seconds = 0;
};

/// What the profile records read from the game around them: the game clock, the item
/// rules of the static data and the local provider's change record. The central object
/// installs its own with `RecordsEnvironment::Set`; until then a headless one answers
/// (device clock, no time items, no change record). Main thread only.
class IRecordsEnvironment {
public:
    virtual ~IRecordsEnvironment() = default;
    /// Game clock, whole Unix seconds.
    virtual std::int64_t Now() const = 0;
    /// Game clock, Unix milliseconds.
    virtual double NowMilliseconds() const = 0;
    /// The time item fed by `itemId`, when the item has one.
    virtual std::optional<TimeItemLink> TimeItemOf(std::int32_t itemId) const = 0;
    /// True when the amount of `itemId` is the second at which its time ends.
    virtual bool IsTimeItem(std::int32_t itemId) const = 0;
    /// The class-wide change record of the local provider; null when there is none.
    virtual ServerItems* ChangeItems() const = 0;
    /// The inventory of the local copy of the profile; null when there is none.
    virtual const ServerItems* LocalItems() const = 0;
    /// The item that receives `count` after its alternatives are checked.
    virtual std::int32_t ChooseItem(const ItemCount& count) const { return count.ItemId; }
};

/// The inert environment: device clock, no time items, no change record.
class RecordsEnvironmentHeadless : public IRecordsEnvironment {
public:
    std::int64_t Now() const override;
    double NowMilliseconds() const override;
    std::optional<TimeItemLink> TimeItemOf(std::int32_t) const override { return std::nullopt; }
    bool IsTimeItem(std::int32_t) const override { return false; }
    ServerItems* ChangeItems() const override { return nullptr; }
    const ServerItems* LocalItems() const override { return nullptr; }
};

/// The process-wide slot of the environment.
class RecordsEnvironment {
public:
    static IRecordsEnvironment& Current();
    /// Null restores the headless environment. The caller keeps ownership.
    static void Set(IRecordsEnvironment* environment);
};

} // namespace game
