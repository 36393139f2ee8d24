/*
 * Computes upgrade prices, effects and display texts, and loads the upgrades table. Prices and
 * rewards are formulas fed with the upgrade level, the entity level and the level counted inside
 * the current entity level. Each reward points back at its upgrade to get that last number, so the
 * links must be renewed whenever a record changes address. Price lists are cached per level pair
 * when they do not depend on the player, and all formulas can be built ahead of play, spread over
 * frames.
 */
#include "game/data/items/Upgrades.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/util/ILocalizer.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUserUpgrades.h"

namespace game {

namespace {

// A value missing from the name table gives an empty view, not an error.
template <class E>
std::string_view NameOf(E value) {
    for (const auto& [listed, name] : foundation::fields::EnumNames<E>::VALUES)
        if (listed == value) return name;
    return {};
}

// The unsigned char parameter matters: std::tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::string_view UpgradeHeroName(UpgradeHero hero) { return NameOf(hero); }
std::string_view UpgradeTypeName(UpgradeType type) { return NameOf(type); }

// Item id 0 is enough here, since rewards use only the computed amount.
const ::game::ItemCountFormula* UpgradeReward::ItemCountFormula() const {
    if (Formula.empty()) return nullptr;
    if (!_formula) _formula = std::make_shared<::game::ItemCountFormula>(0, Formula);
    return _formula.get();
}

// A reward not linked to an upgrade falls back to the plain level as its level inside the tier.
float UpgradeReward::GetValue(int level, int entityLevel) const {
    const auto* formula = ItemCountFormula();
    if (!formula) return 0;
    const int inTier = Upgrade ? Upgrade->GetUpgradeLevelIdInEntityLevel(level, entityLevel) : level;
    return formula->GetCount(level, entityLevel, inTier);
}

// The entity link and the price cache are left out and start empty in the copy. The copied rewards
// still point at the source record, hence the relinking.
UpgradeData::UpgradeData(const UpgradeData& other)
    : StaticCollectionItemCode(other), EntityId(other.EntityId), DefaultLevel(other.DefaultLevel),
      MaxLevel(other.MaxLevel), ShowTotal(other.ShowTotal), Prices(other.Prices), Reward(other.Reward) {
    LinkRewards();
}

UpgradeData& UpgradeData::operator=(const UpgradeData& other) {
    if (this != &other) {
        // Copying first leaves this record untouched if the copy throws. The move then also
        // replaces the old price cache with an empty one, so prices of the former formulas are not
        // served.
        UpgradeData copy(other);
        *this = std::move(copy);
        // The moved rewards point at the local copy, which is about to be destroyed.
        LinkRewards();
    }
    return *this;
}

const std::vector<UpgradeReward>& UpgradeData::Rewards() const {
    static const std::vector<UpgradeReward> none;
    return Reward ? *Reward : none;
}

void UpgradeData::LinkRewards() {
    if (Reward)
        for (auto& reward : *Reward) reward.Upgrade = this;
}

const struct Entity* UpgradeData::Entity() const {
    return _entity.Resolve(EntityId, Static() ? &Static()->Entities() : nullptr);
}

// Looks up the exact entity level; one that is not listed gives 0, not the nearest entry.
std::int32_t UpgradeData::GetMaxLevelByEntityLevel(std::int32_t entityLevel) const {
    auto it = MaxLevel.find(entityLevel);
    return it == MaxLevel.end() ? 0 : it->second;
}

// Subtracts the highest upgrade level of the previous entity level. With MaxLevel {1: 10, 2: 20},
// level 13 at entity level 2 gives 13 - 10 = 3; at entity level 1 there is no entry for 0, so the
// level is returned unchanged.
std::int32_t UpgradeData::GetUpgradeLevelIdInEntityLevel(std::int32_t level, std::int32_t entityLevel) const {
    auto previous = MaxLevel.find(entityLevel - 1);
    return previous == MaxLevel.end() ? level : level - previous->second;
}

// Asking for the player arguments builds each formula's expression if needed. An upgrade without
// prices counts as cacheable.
bool UpgradeData::CachesPrices() const {
    return std::none_of(Prices.begin(), Prices.end(), [](const ItemCountFormula& p) { return p.ReadsPlayerValues(); });
}

UpgradeData::Price UpgradeData::GetPrice(std::int32_t level, std::int32_t entityLevel) const {
    const auto key = std::make_pair(level, entityLevel);
    // The key holds both levels because the entity level is a formula argument and also shifts
    // inTier.
    if (auto it = _priceCache.find(key); it != _priceCache.end()) return it->second;
    const int inTier = GetUpgradeLevelIdInEntityLevel(level, entityLevel);
    auto list = std::make_shared<ItemCounts>();
    for (const auto& price : Prices)
        if (auto count = price.GetItemCount(level, entityLevel, inTier)) list->push_back(std::move(*count));
    Price result = std::move(list);
    // A formula that reads player values may change between calls at the same levels, so its list
    // is rebuilt each time. Lists already handed out stay valid through their shared pointer.
    if (CachesPrices()) _priceCache.emplace(key, result);
    return result;
}

UpgradeData::Price UpgradeData::GetPrice() const {
    const IPlayerValues* user = ItemsContext::User();
    const ServerUserUpgrades* levels = user ? user->UpgradeLevels() : nullptr;
    const ServerUserUpgrades none;
    const ServerUserUpgrades& at = levels ? *levels : none;
    return GetPrice(at.GetCurrentLevel(this), at.GetEntityLevel(Entity()));
}

// Only the first reward names the upgrade; Title, Desc, DescMax and IconPath all build on this
// key.
std::string UpgradeData::TypeKey() const {
    return Rewards().empty() ? std::string() : Lower(UpgradeTypeName(Rewards().front().Type));
}

std::string UpgradeData::Title(const ILocalizer& texts) const {
    const std::string type = TypeKey();
    // A BOT_CATCHER cargo upgrade tries "cargo_capacity_bot_catcher_title" first, then
    // "cargo_capacity_title".
    if (!Rewards().empty() && Rewards().front().Hero != UpgradeHero::MAIN) {
        const std::string key = type + "_" + Lower(UpgradeHeroName(Rewards().front().Hero)) + "_title";
        if (texts.HasKey(key)) return texts.Localize(key);
    }
    return texts.Localize(type + "_title");
}

namespace {

// The first reward's operation decides the "%" for the whole upgrade.
std::string ValueText(const UpgradeData& upgrade, float value) {
    const bool percent = !upgrade.Rewards().empty() && upgrade.Rewards().front().Operation == UpgradeOperation::PERCENT;
    return TextFormatting::ToKiloFormat(value) + (percent ? "%" : "");
}

} // namespace

std::string UpgradeData::Desc(const ILocalizer& texts, float from, float to, const foundation::Color& good) const {
    return Desc(texts, TypeKey() + "_desc", from, to, good);
}

std::string UpgradeData::Desc(const ILocalizer& texts, const std::string& key, float from, float to,
                              const foundation::Color& good) const {
    const std::string parameters[] = {ValueText(*this, from), TextFormatting::GetColoredText(ValueText(*this, to), good)};
    return texts.Localize(key, parameters);
}

std::string UpgradeData::DescMax(const ILocalizer& texts, float current, const foundation::Color& good) const {
    return DescMax(texts, TypeKey() + "_desc_max", current, false, good);
}

// Both parameters are passed even when useMax is false, so the text's second placeholder is filled
// with nothing.
std::string UpgradeData::DescMax(const ILocalizer& texts, const std::string& key, float current, bool useMax,
                                 const foundation::Color& good) const {
    const std::string parameters[] = {TextFormatting::GetColoredText(ValueText(*this, current), good),
                                      useMax ? "MAX" : ""};
    return texts.Localize(key, parameters);
}

std::string UpgradeData::IconPath() const {
    if (!Rewards().empty()) {
        const auto& first = Rewards().front();
        if (first.Type == UpgradeType::CARGO_CAPACITY && first.Hero == UpgradeHero::BOT_CATCHER)
            return "UpgradeIcons/cargo_capacity_catcher";
        if (first.Type == UpgradeType::CARGO_CAPACITY && first.Hero == UpgradeHero::BOT_DELIVER)
            return "UpgradeIcons/cargo_capacity_delivers";
    }
    return "UpgradeIcons/" + TypeKey();
}

// Rewards need two steps: ItemCountFormula() creates the formula object, then its expression is
// built. Rewards without a formula text are skipped.
void UpgradeData::ForceCreateExpression() const {
    for (const auto& price : Prices) price.ForceCreateExpression();
    for (const auto& reward : Rewards())
        if (const auto* formula = reward.ItemCountFormula()) formula->ForceCreateExpression();
}

// The records sit in their final place only now, so the back pointers are set here and not while
// reading.
Upgrades::Upgrades(IdMap<UpgradeData> all, const StaticData* root) : StaticCollectionCode("Upgrades", std::move(all), root) {
    for (auto& [id, upgrade] : MutableAll()) upgrade.LinkRewards();
}

// All state lives in a shared Run, because the work continues in callbacks after this method has
// returned.
foundation::Promise<void> Upgrades::ForceCreateExpression(std::function<void(float)> onProgress, NextFrame nextFrame) const {
    struct Run {
        std::vector<const UpgradeData*> records;
        std::size_t next = 0;
        std::function<void(float)> onProgress;
        NextFrame nextFrame;
        std::weak_ptr<const bool> alive;
        foundation::Promise<void> done;
    };
    auto run = std::make_shared<Run>();
    // Only a weak reference is kept, so a waiting run does not hold the token. It expires with the
    // table, and each step checks it before touching the raw record pointers.
    run->alive = _alive;
    for (const auto& [id, upgrade] : All()) run->records.push_back(&upgrade);
    run->onProgress = std::move(onProgress);
    run->nextFrame = std::move(nextFrame);
    if (run->records.empty()) {
        run->done.TryResolve();
        return run->done;
    }
    // One record per frame keeps the load responsive; the step holds the run alive.
    auto step = std::make_shared<std::function<void()>>();
    *step = [run, weak = std::weak_ptr<std::function<void()>>(step)] {
        // The records die with the table (a reload or the end of the game).
        if (run->alive.expired()) return;
        // With nextFrame each pass builds one record and returns; next remembers the position. Two
        // records report 0.5 and 1, and the promise resolves one frame after the second. Without
        // nextFrame the loop runs to the end in a single call.
        while (run->next < run->records.size()) {
            run->records[run->next]->ForceCreateExpression();
            ++run->next;
            if (run->onProgress)
                run->onProgress(static_cast<float>(run->next) / static_cast<float>(run->records.size()));
            if (run->nextFrame) {
                // The step holds itself only weakly, as a strong reference would form a cycle and
                // never be freed. The waiting callback takes the strong one, which keeps the step
                // and its Run alive until the next frame.
                auto self = weak.lock();
                run->nextFrame().Then([self] { (*self)(); });
                return;
            }
        }
        run->done.TryResolve();
    };
    (*step)();
    return run->done;
}

IdMap<UpgradeData> Upgrades::FromJson(const IdMap<Json>& file) {
    IdMap<UpgradeData> map;
    map.reserve(file.size());
    for (const auto& [id, json] : file) {
        UpgradeData upgrade;
        if (auto result = foundation::fields::FromJson(json, upgrade); !result)
            throw std::runtime_error("upgrade " + std::to_string(id) + ": " + result.Error());
        // Reward is optional so that a missing field can be told apart and refused at load.
        if (!upgrade.Reward) throw std::runtime_error("upgrade " + std::to_string(id) + " has no \"reward\"");
        if (upgrade.Id == 0) upgrade.Id = id;
        // The rewards' Upgrade pointers are still null here; the Upgrades constructor sets them.
        map.insert_or_assign(id, std::move(upgrade));
    }
    return map;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(UpgradeReward)
FIELDS_RECORD_DEFINE(UpgradeData)

} // namespace game
