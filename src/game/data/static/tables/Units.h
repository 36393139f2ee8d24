#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/data/static/StaticCollection.h"

namespace game {

struct Quest;

/// How a unit moves about the player.
struct UnitBehaviour {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ESCAPER = "escaper";  // runs while the player is near or it is attacked
    static constexpr const char* ATTACKER = "attacker";  // attacks the player when near
};

/// A catchable creature of the map (file "units"). Speeds in units per second, times in seconds.
struct UnitData : StaticCollectionItemCode {
    std::string Behaviour;
    std::int32_t Health = 0;
    float NormalSpeed = 0;
    float NormalAcceleration = 0;
    std::int32_t Size = 0;  // cargo space a caught unit takes
    float MinCatchTime = 0;
    /// The most health a harpoon takes per second so that a catch lasts `MinCatchTime`;
    /// none when the unit has no least catch time.
    std::optional<float> MaxHealthLossPerSecond() const {
        if (!(MinCatchTime > 0)) return std::nullopt;
        return static_cast<float>(Health) / MinCatchTime;
    }
    float ActiveSpeed = 0;  // 0 or less: NormalSpeed
    float ActiveAcceleration = 0;
    float AdditionalSpeedPerSecond = 0;
    bool SpawnOnlyForQuest = false;
    std::string TemplateName;  // "prefab"
    bool IsBoss = false;
    std::vector<ItemCount> QuestReward;
    float DetectionRadius = 0;  // 0 or less: never notices the player
    std::int32_t Priority = 0;
    float Damage = 0;
    float DamageDelay = 0;  // "calm_time"

    std::string IconPath() const { return "img/Units/" + ModelId; }
    std::string TemplatePath() const { return "Units/" + (TemplateName.empty() ? ModelId : TemplateName); }
    /// The experience entry of the reward list, or null; split off once on first use.
    const ItemCount* Exp() const;
    /// The reward list without experience; split once on first use.
    const std::vector<ItemCount>& Reward() const;
    /// Quest items only: such units spawn only for quests.
    bool HasOnlyQuestReward() const { return !QuestReward.empty() && Reward().empty(); }
    /// Whether the unit drops the item the quest collects.
    bool IsNeedForQuest(const Quest& quest) const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("behaviour", &UnitData::Behaviour);
        d.Field("health", &UnitData::Health);
        d.Field("normal_speed", &UnitData::NormalSpeed);
        d.Field("normal_acceleration", &UnitData::NormalAcceleration);
        d.Field("size", &UnitData::Size);
        d.Field("min_catch_time", &UnitData::MinCatchTime);
        d.Field("active_speed", &UnitData::ActiveSpeed);
        d.Field("active_acceleration", &UnitData::ActiveAcceleration);
        d.Field("additional_speed_per_second", &UnitData::AdditionalSpeedPerSecond);
        d.Field("only_for_quest", &UnitData::SpawnOnlyForQuest);
        d.Field("prefab", &UnitData::TemplateName);
        d.Field("boss", &UnitData::IsBoss);
        d.Field("reward", &UnitData::_reward);
        d.Field("quest_reward", &UnitData::QuestReward);
        d.Field("detection_radius", &UnitData::DetectionRadius);
        d.Field("priority", &UnitData::Priority);
        d.Field("damage", &UnitData::Damage);
        d.Field("calm_time", &UnitData::DamageDelay);
    }

private:
    void Split() const;

    mutable std::vector<ItemCount> _reward;
    mutable std::optional<ItemCount> _exp;
    mutable bool _split = false;
};
FIELDS_RECORD(UnitData);

class Units : public StaticCollectionCode<UnitData> {
public:
    Units(IdMap<UnitData> all, const StaticData* root) : StaticCollectionCode("Units", std::move(all), root) {}

    /// The units that carry the map boosts.
    const UnitData* BoostSpeed() const { return _boostSpeed.Get(*this, "BoostSpeed"); }
    const UnitData* BoostOffer() const { return _boostOffer.Get(*this, "BoostOffer"); }

private:
    KeptLookup<UnitData> _boostSpeed;
    KeptLookup<UnitData> _boostOffer;
};

/// A zone of the map, open from a player level (file "zones").
struct Zone : StaticCollectionItemCode {
    std::int32_t NeedLevel = 0;
    std::int32_t Time = 0;  // seconds a paid zone stays open
    std::vector<ItemCount> NeedItems;  // price of a paid zone

    bool IsAvailableByLevel(std::int32_t playerLevel) const { return playerLevel >= NeedLevel; }

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("need_level", &Zone::NeedLevel);
        d.Field("time", &Zone::Time);
        d.Field("need_items", &Zone::NeedItems);
    }
};
FIELDS_RECORD(Zone);

class Zones : public StaticCollectionCode<Zone> {
public:
    Zones(IdMap<Zone> all, const StaticData* root) : StaticCollectionCode("Zones", std::move(all), root) {}
};

/// A spawner: which unit spawns in which zone, how many and how often (file "unit_zones").
struct UnitZone : StaticCollectionItemCode {
    std::int32_t ZoneId = 0;  // "zone"
    std::int32_t UnitId = 0;  // "unit"
    std::int32_t UnitsCount = 0;
    bool AlwaysMoving = false;
    float SpawnTime = 0;  // seconds per new unit

    const Zone* MapZone() const;
    const UnitData* Unit() const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("zone", &UnitZone::ZoneId);
        d.Field("unit", &UnitZone::UnitId);
        d.Field("unit_count", &UnitZone::UnitsCount);
        d.Field("always_moving", &UnitZone::AlwaysMoving);
        d.Field("spawn_time", &UnitZone::SpawnTime);
    }

private:
    RecordLink<Zone> _zone;
    RecordLink<UnitData> _unit;
};
FIELDS_RECORD(UnitZone);

class UnitZones : public StaticCollectionCode<UnitZone> {
public:
    UnitZones(IdMap<UnitZone> all, const StaticData* root) : StaticCollectionCode("UnitZones", std::move(all), root) {}

    // The names cross: the speed-boost unit spawns at the spawner coded "BoostOfferSpawner".
    const UnitZone* BoostSpeedZone() const { return _boostSpeedZone.Get(*this, "BoostOfferSpawner"); }
    const UnitZone* BoostOfferZone() const { return _boostOfferZone.Get(*this, "BoostSpeedSpawner"); }

private:
    KeptLookup<UnitZone> _boostSpeedZone;
    KeptLookup<UnitZone> _boostOfferZone;
};

/// One step of a unit quest: catch this many for the reward.
struct UnitQuestLevel {
    std::int32_t NeedCount = 0;  // "need"
    std::vector<ItemCount> Reward;

    static void Describe(auto& d) {
        d.Field("need", &UnitQuestLevel::NeedCount);
        d.Field("reward", &UnitQuestLevel::Reward);
    }
};
FIELDS_RECORD(UnitQuestLevel);

/// A quest to catch a number of one unit, in steps (file "unit_quests").
struct UnitQuest : StaticCollectionItem {
    std::int32_t UnitId = 0;  // "unit"
    std::vector<UnitQuestLevel> Levels;  // "data"

    const UnitData* Unit() const;

    static void Describe(auto& d) {
        StaticCollectionItem::Describe(d);
        d.Field("unit", &UnitQuest::UnitId);
        d.Field("data", &UnitQuest::Levels);
    }

private:
    RecordLink<UnitData> _unit;
};
FIELDS_RECORD(UnitQuest);

class UnitQuests : public StaticCollection<UnitQuest> {
public:
    UnitQuests(IdMap<UnitQuest> all, const StaticData* root) : StaticCollection("UnitQuests", std::move(all), root) {}
};

} // namespace game
