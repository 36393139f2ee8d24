/*
 * Buys upgrade levels and publishes the resulting hero characteristics as observable values.
 * `Upgrade` takes the price, raises the stored level, recomputes the affected values, queues the
 * save, counts the daily quest and finally notifies subscribers. The values are derived from the
 * levels in `Data` and the static upgrade table, so they have to be recomputed whenever a level
 * changes.
 */
#include "game/player/UserUpgrades.h"

#include <set>

#include "game/core/Game.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserItems.h"

namespace game {

namespace {

// Null until the static tables are loaded; the recalculations then leave the values as they are.
const Upgrades* UpgradesTable() {
    const StaticData* data = ItemsContext::Static();
    return data && data->HasTables() ? &data->Upgrades() : nullptr;
}

constexpr UpgradeHero HEROES[] = {UpgradeHero::MAIN,      UpgradeHero::FACTORY_1,   UpgradeHero::FACTORY_3,
                                  UpgradeHero::FACTORY_4, UpgradeHero::BOT_CATCHER, UpgradeHero::BOT_DELIVER};

} // namespace

UserUpgrades::UserUpgrades(ProfileSection<ServerUserUpgrades> data) : _section(std::move(data)), Data(_section.Get()) {
    Recalc();
}

// Created at 0 on first request, so a subscriber may come before the first calculation. The value
// sits behind a pointer and later recalculations set it in place, which keeps the returned
// reference good.
UserUpgrades::Value& UserUpgrades::GetCharacteristicValue(UpgradeHero hero, UpgradeType type) {
    std::unique_ptr<Value>& slot = _characteristics[hero][type];
    if (!slot) slot = std::make_unique<Value>(0.0f);
    return *slot;
}

void UserUpgrades::Recalc() {
    const Upgrades* table = UpgradesTable();
    if (!table) return;
    // A full recalculation covers just the heroes listed in `HEROES`; a new hero must be added
    // there to get its values at start.
    for (UpgradeHero hero : HEROES) {
        // A set, because several upgrades can reward the same type: each pair of hero and type is
        // then computed once.
        std::set<UpgradeType> types;
        for (const auto& [id, upgrade] : table->All())
            for (const UpgradeReward& reward : upgrade.Rewards())
                if (reward.Hero == hero) types.insert(reward.Type);
        for (UpgradeType type : types) Recalc(hero, type);
    }
}

void UserUpgrades::Recalc(const UpgradeData& upgrade) {
    for (const UpgradeReward& reward : upgrade.Rewards()) Recalc(reward.Hero, reward.Type);
}

void UserUpgrades::Recalc(UpgradeHero hero, UpgradeType type) {
    Value& value = GetCharacteristicValue(hero, type);
    if (const Upgrades* table = UpgradesTable()) value.SetValue(Data.GetCharacteristicValue(*table, hero, type));
}

bool UserUpgrades::Upgrade(const UpgradeData& upgrade) {
    const std::int32_t level = Data.GetCurrentLevel(&upgrade);
    // The price is taken at the level before the purchase, so this must run before the level is
    // raised.
    const UpgradeData::Price price = upgrade.GetPrice(level, Data.GetEntityLevel(upgrade.Entity()));
    UserData* user = UserData::Current();
    // The profile copy is the authority: a price it refuses buys nothing.
    if (ServerUser* local = Game::ServerUser()) {
        if (!local->Items) local->Items.emplace();
        if (!local->Items->RemoveItems(*price)) return false;
        // Mirrors the removal in the player model once the profile copy has accepted it, keeping
        // both item stores in step.
        if (user && user->Items()) user->Items()->RemoveItems(*price);
    } else if (user && user->Items() && !user->Items()->RemoveItems(*price)) {
        return false;
    }

    if (!Data.Levels) Data.Levels.emplace();
    auto stored = Data.Levels->find(upgrade.Id);
    // A stored level 3 becomes 4; with no entry yet, the count goes on from the current level read
    // above.
    const std::int32_t newLevel = (stored == Data.Levels->end() ? level : stored->second) + 1;
    (*Data.Levels)[upgrade.Id] = newLevel;
    // Has to come after the new level is written, since it reads the levels from `Data`.
    Recalc(upgrade);
    Game::Save("Upgrade", {{"id", upgrade.Id}, {"lvl", newLevel}});

    if (UserDailyQuests* daily = user ? user->DailyQuests() : nullptr) {
        auto rewards = [&](UpgradeHero hero) {
            for (const UpgradeReward& reward : upgrade.Rewards())
                if (reward.Hero == hero) return true;
            return false;
        };
        // One purchase counts for one daily quest at most: an upgrade rewarding both MAIN and
        // FACTORY_1 counts as a player upgrade.
        if (rewards(UpgradeHero::MAIN)) daily->Data.OnUpgradePlayer();
        else if (rewards(UpgradeHero::FACTORY_1)) daily->Data.OnFactory1Upgrade();
    }
    // Raised last, so subscribers find the price taken, the level stored and the values
    // recomputed.
    _onUpgrade.OnNext(&upgrade);
    return true;
}

} // namespace game
