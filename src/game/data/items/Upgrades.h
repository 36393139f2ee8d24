#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/fields/FieldTraits.h"
#include "foundation/math/Color.h"
#include "foundation/promise/Promise.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/JsonText.h"
#include "game/data/static/StaticCollection.h"

namespace game {

class ILocalizer;
struct Entity;
struct UpgradeData;

/// Whose characteristic an upgrade changes (there is no factory 2).
enum class UpgradeHero : std::int32_t { MAIN = 0, FACTORY_1 = 1, FACTORY_3 = 2, FACTORY_4 = 3, BOT_CATCHER = 4, BOT_DELIVER = 5 };

enum class UpgradeType : std::int32_t {
    CATCHING_SPEED = 0, CARGO_CAPACITY = 1, RODS_COUNT = 2, RODS_GROUP = 3, MOVE_SPEED = 4, CATCHING_RADIUS = 5,
    HEALTH = 6, UNIT_COST = 7, UNIT_DAMAGE_RESIST = 8, UNIT_SLOWDOWN = 9, HEALTH_REGEN = 10, EXP_BONUS = 11, RATE = 12,
    CATCHERS_COUNT = 13, DELIVERS_COUNT = 14, CAPACITY = 15, BONUS_RESOURCES = 16
};

enum class UpgradeOperation : std::int32_t { ADD = 0, MUL = 1, PERCENT = 2 };

std::string_view UpgradeHeroName(UpgradeHero hero);
std::string_view UpgradeTypeName(UpgradeType type);

/// One effect of an upgrade: a formula of the upgrade level that changes a hero's
/// characteristic.
struct UpgradeReward {
    UpgradeHero Hero = UpgradeHero::MAIN;  // "hero"
    UpgradeType Type = UpgradeType::CATCHING_SPEED;  // "type"
    UpgradeOperation Operation = UpgradeOperation::ADD;  // "operation"
    std::string Formula;  // "formula"
    const UpgradeData* Upgrade = nullptr;  // the holder; set after reading

    static void Describe(auto& d) {
        d.Field("hero", &UpgradeReward::Hero);
        d.Field("type", &UpgradeReward::Type);
        d.Field("operation", &UpgradeReward::Operation);
        d.Field("formula", &UpgradeReward::Formula);
    }

    /// The formula count (no item), built on first use; null without a formula text.
    const ::game::ItemCountFormula* ItemCountFormula() const;
    /// The value at this upgrade level and entity level; 0 without a formula.
    float GetValue(int level, int entityLevel) const;

private:
    mutable std::shared_ptr<::game::ItemCountFormula> _formula;
};
FIELDS_RECORD(UpgradeReward);

/// An upgrade of an entity (file "upgrades"): levels grouped by the entity's level, a price
/// formula per level and its effects.
struct UpgradeData : StaticCollectionItemCode {
    using Price = std::shared_ptr<const ItemCounts>;

    std::int32_t EntityId = 0;  // "entity"
    std::int32_t DefaultLevel = 0;  // "default_level"
    std::map<std::int32_t, std::int32_t> MaxLevel;  // "max_level": entity level → highest upgrade level
    bool ShowTotal = false;  // "show_total"
    std::vector<ItemCountFormula> Prices;  // "price"
    std::optional<std::vector<UpgradeReward>> Reward;  // "reward"; required

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("entity", &UpgradeData::EntityId);
        d.Field("default_level", &UpgradeData::DefaultLevel);
        d.Field("max_level", &UpgradeData::MaxLevel);
        d.Field("show_total", &UpgradeData::ShowTotal);
        d.Field("price", &UpgradeData::Prices);
        d.Field("reward", &UpgradeData::Reward);
    }

    UpgradeData() = default;
    UpgradeData(const UpgradeData& other);
    UpgradeData& operator=(const UpgradeData& other);
    UpgradeData(UpgradeData&&) noexcept = default;
    UpgradeData& operator=(UpgradeData&&) noexcept = default;

    const std::vector<UpgradeReward>& Rewards() const;
    /// Points every reward at this record; call once the record has its final place.
    void LinkRewards();

    const struct Entity* Entity() const;
    std::int32_t MinEntityLevel() const { return MaxLevel.empty() ? 0 : MaxLevel.begin()->first; }
    std::int32_t MaxEntityLevel() const { return MaxLevel.empty() ? 0 : MaxLevel.rbegin()->first; }
    std::int32_t GetMaxLevelByEntityLevel(std::int32_t entityLevel) const;
    std::int32_t GetUpgradeLevelIdInEntityLevel(std::int32_t level, std::int32_t entityLevel) const;

    /// The price of buying the upgrade at this level, entries of 0 or less left out. The list
    /// is kept per (level, entity level) when no price formula reads a player value, so a
    /// price never goes stale; it is shared and read-only either way.
    Price GetPrice(std::int32_t level, std::int32_t entityLevel) const;
    /// The price at the player's current levels (the default levels without a player).
    Price GetPrice() const;
    /// True when the price lists are kept.
    bool CachesPrices() const;

    /// type + "_" + hero + "_title" when the texts hold it (not for the main hero), else
    /// type + "_title".
    std::string Title(const ILocalizer& texts) const;
    /// type + "_desc" (or `key`) with the from and to values in kilo format, "%" after them
    /// for a percent upgrade, the to value in the good-text colour.
    std::string Desc(const ILocalizer& texts, float from, float to, const foundation::Color& good) const;
    std::string Desc(const ILocalizer& texts, const std::string& key, float from, float to,
                     const foundation::Color& good) const;
    /// type + "_desc_max" (or `key`) with the current value coloured and "" (or "MAX").
    std::string DescMax(const ILocalizer& texts, float current, const foundation::Color& good) const;
    std::string DescMax(const ILocalizer& texts, const std::string& key, float current, bool useMax,
                        const foundation::Color& good) const;
    std::string IconPath() const;
    /// The first reward's type name in lower case ("cargo_capacity"); empty without rewards.
    std::string TypeKey() const;
    void ForceCreateExpression() const;

private:
    mutable RecordLink<struct Entity> _entity;
    mutable std::map<std::pair<std::int32_t, std::int32_t>, Price> _priceCache;
};
FIELDS_RECORD(UpgradeData);

/// The upgrades table, `Static.Upgrades`.
class Upgrades : public StaticCollectionCode<UpgradeData> {
public:
    using NextFrame = std::function<foundation::Promise<void>()>;

    Upgrades(IdMap<UpgradeData> all, const StaticData* root);
    // A copy would share the liveness token of the records it does not own.
    Upgrades(const Upgrades&) = delete;
    Upgrades& operator=(const Upgrades&) = delete;

    /// Builds the expressions of every record, one record per frame; `onProgress` gets
    /// (i + 1) / count after record i. Resolves at once for an empty table, else on the frame
    /// after the last record. Without `nextFrame` it builds everything at once. A table
    /// destroyed while the run waits for a frame stops the run quietly: the promise stays pending.
    foundation::Promise<void> ForceCreateExpression(std::function<void(float)> onProgress, NextFrame nextFrame) const;

    /// Reads the parsed file; a record without "reward" or that does not read throws.
    static IdMap<UpgradeData> FromJson(const IdMap<Json>& file);

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

} // namespace game

template <>
struct foundation::fields::EnumNames<game::UpgradeHero> {
    static constexpr std::pair<game::UpgradeHero, std::string_view> VALUES[] = {
        {game::UpgradeHero::MAIN, "MAIN"},
        {game::UpgradeHero::FACTORY_1, "FACTORY_1"},
        {game::UpgradeHero::FACTORY_3, "FACTORY_3"},
        {game::UpgradeHero::FACTORY_4, "FACTORY_4"},
        {game::UpgradeHero::BOT_CATCHER, "BOT_CATCHER"},
        {game::UpgradeHero::BOT_DELIVER, "BOT_DELIVER"},
    };
};

template <>
struct foundation::fields::EnumNames<game::UpgradeType> {
    static constexpr std::pair<game::UpgradeType, std::string_view> VALUES[] = {
        {game::UpgradeType::CATCHING_SPEED, "CATCHING_SPEED"},
        {game::UpgradeType::CARGO_CAPACITY, "CARGO_CAPACITY"},
        {game::UpgradeType::RODS_COUNT, "RODS_COUNT"},
        {game::UpgradeType::RODS_GROUP, "RODS_GROUP"},
        {game::UpgradeType::MOVE_SPEED, "MOVE_SPEED"},
        {game::UpgradeType::CATCHING_RADIUS, "CATCHING_RADIUS"},
        {game::UpgradeType::HEALTH, "HEALTH"},
        {game::UpgradeType::UNIT_COST, "UNIT_COST"},
        {game::UpgradeType::UNIT_DAMAGE_RESIST, "UNIT_DAMAGE_RESIST"},
        {game::UpgradeType::UNIT_SLOWDOWN, "UNIT_SLOWDOWN"},
        {game::UpgradeType::HEALTH_REGEN, "HEALTH_REGEN"},
        {game::UpgradeType::EXP_BONUS, "EXP_BONUS"},
        {game::UpgradeType::RATE, "RATE"},
        {game::UpgradeType::CATCHERS_COUNT, "CATCHERS_COUNT"},
        {game::UpgradeType::DELIVERS_COUNT, "DELIVERS_COUNT"},
        {game::UpgradeType::CAPACITY, "CAPACITY"},
        {game::UpgradeType::BONUS_RESOURCES, "BONUS_RESOURCES"},
    };
};

template <>
struct foundation::fields::EnumNames<game::UpgradeOperation> {
    static constexpr std::pair<game::UpgradeOperation, std::string_view> VALUES[] = {
        {game::UpgradeOperation::ADD, "ADD"},
        {game::UpgradeOperation::MUL, "MUL"},
        {game::UpgradeOperation::PERCENT, "PERCENT"},
    };
};
