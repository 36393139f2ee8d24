#pragma once

#include <map>
#include <memory>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/Upgrades.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "game/player/ProfileSection.h"

namespace game {

/// The current player's upgrade levels ("upgrades") and the characteristics they give,
/// each an observable number keyed by hero and type. Main thread only.
class UserUpgrades {
public:
    using Value = foundation::ReactiveProperty<float>;

    explicit UserUpgrades(ProfileSection<ServerUserUpgrades> data);

    /// The observable of the pair; a pair no upgrade rewards is made on demand at 0.
    Value& GetCharacteristicValue(UpgradeHero hero, UpgradeType type);
    /// Every pair that some upgrade of the static data rewards.
    void Recalc();
    void Recalc(const UpgradeData& upgrade);
    void Recalc(UpgradeHero hero, UpgradeType type);

    /// Takes the price, raises the level, recomputes and records the "Upgrade" save. False,
    /// changing nothing, when the profile copy refuses the price removal.
    bool Upgrade(const UpgradeData& upgrade);

    foundation::Observable<const UpgradeData*> OnUpgrade() const { return _onUpgrade.AsObservable(); }

    Value& MoveSpeed() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::MOVE_SPEED); }
    Value& CatchingSpeed() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::CATCHING_SPEED); }
    Value& CatchingRadius() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::CATCHING_RADIUS); }
    Value& RodsCount() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::RODS_COUNT); }
    Value& RodsGroup() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::RODS_GROUP); }
    Value& CargoCapacity() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::CARGO_CAPACITY); }
    Value& HPMax() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::HEALTH); }
    Value& HPRegen() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::HEALTH_REGEN); }
    Value& DamageResist() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::UNIT_DAMAGE_RESIST); }
    Value& UnitCost() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::UNIT_COST); }
    Value& ExpBonus() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::EXP_BONUS); }
    Value& SlowDown() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::UNIT_SLOWDOWN); }
    Value& BonusResources() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::BONUS_RESOURCES); }
    Value& CatchersCount() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::CATCHERS_COUNT); }
    Value& DeliversCount() { return GetCharacteristicValue(UpgradeHero::MAIN, UpgradeType::DELIVERS_COUNT); }
    Value& CatcherCatchingSpeed() { return GetCharacteristicValue(UpgradeHero::BOT_CATCHER, UpgradeType::CATCHING_SPEED); }
    Value& CatcherCargoCapacity() { return GetCharacteristicValue(UpgradeHero::BOT_CATCHER, UpgradeType::CARGO_CAPACITY); }
    Value& DeliveryCargoCapacity() { return GetCharacteristicValue(UpgradeHero::BOT_DELIVER, UpgradeType::CARGO_CAPACITY); }

private:
    ProfileSection<ServerUserUpgrades> _section;

public:
    /// The live "upgrades" section.
    ServerUserUpgrades& Data;

private:
    std::map<UpgradeHero, std::map<UpgradeType, std::unique_ptr<Value>>> _characteristics;
    foundation::Subject<const UpgradeData*> _onUpgrade;
};

} // namespace game
