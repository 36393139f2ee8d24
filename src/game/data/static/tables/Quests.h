#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/RawRecord.h"
#include "game/data/static/StaticCollection.h"
#include "game/data/static/tables/Units.h"

namespace game {

struct Entity;
struct Item;

/// A story quest handed out by a quest giver (file "quests").
struct Quest : StaticCollectionItemCode {
    static constexpr const char* MAIN_QUEST = "QuestMain";
    static constexpr const char* SHIP_QUEST = "QuestRocketMain";
    static constexpr const char* QUEST_FIRST_PIRATE = "Quest_1";

    std::int32_t GiverId = 0;  // "entity"
    std::int32_t NeedEntityId = 0;  // "quest_entity"
    std::int32_t ItemId = 0;  // "item"
    std::int32_t NeedCount = 0;  // "need"
    std::int32_t ParentId = 0;  // "parent"
    std::int32_t PreviousId = 0;  // "prev"
    std::vector<ItemCount> Reward;
    std::int64_t TimeToEnd = 0;  // "time": seconds a repair takes once started

    const Entity* QuestGiverEntity() const;
    const Entity* QuestNeedEntity() const;
    /// The item to collect (a raw items record until the items table is typed).
    const struct Item* NeedItem() const;
    const Quest* ParentQuest() const;
    const Quest* PreviousQuest() const;

    /// The units that drop the needed item, in table order; none without a needed item.
    const std::vector<const UnitData*>* NeedUnit() const;
    bool IsUnitNeedForQuest(const UnitData& unit) const;
    /// The quests whose parent is this one, in table order; evaluated at each call.
    std::vector<const Quest*> ChildQuests() const;
    /// The speed-up price of the giver's first level, or null.
    const ItemCount* SpeedUpPrice() const;
    /// ceil(price × timeLeft ÷ TimeToEnd) in 32-bit floats; 0 when the giver has no levels or
    /// the quest has no time.
    float GetSpeedUpPriceCount(double timeLeft) const;

    std::string TitleKey() const { return "quest_" + std::to_string(Id); }
    std::string DescKey() const { return "quest_desc_" + std::to_string(Id); }
    std::string DescShortKey() const { return "quest_desc_short_" + std::to_string(Id); }
    std::string DescShortRepairKey() const { return "quest_desc_short_repair_" + std::to_string(Id); }

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("entity", &Quest::GiverId);
        d.Field("quest_entity", &Quest::NeedEntityId);
        d.Field("item", &Quest::ItemId);
        d.Field("need", &Quest::NeedCount);
        d.Field("parent", &Quest::ParentId);
        d.Field("prev", &Quest::PreviousId);
        d.Field("reward", &Quest::Reward);
        d.Field("time", &Quest::TimeToEnd);
    }

private:
    RecordLink<Entity> _giver;
    RecordLink<Entity> _needEntity;
    RecordLink<struct Item> _item;
    RecordLink<Quest> _parent;
    RecordLink<Quest> _previous;
    mutable std::optional<std::vector<const UnitData*>> _needUnit;
};
FIELDS_RECORD(Quest);

class Quests : public StaticCollectionCode<Quest> {
public:
    Quests(IdMap<Quest> all, const StaticData* root) : StaticCollectionCode("Quests", std::move(all), root) {}

    // Looked up at each use.
    const Quest* MainQuest() const { return Get(Quest::MAIN_QUEST); }
    const Quest* ShipQuest() const { return Get(Quest::SHIP_QUEST); }
    const Quest* FirstPirate() const { return Get(Quest::QUEST_FIRST_PIRATE); }

    std::vector<const Quest*> GetByParent(const Quest* parent) const;
    std::vector<const Quest*> GetByQuestGiverEntity(const Entity* entity) const;
};

/// The kinds of daily quests; a daily quest's id is its kind.
enum class DailyQuestType : std::int32_t { UNIT_CATCH = 1, UPGRADE_PLAYER = 2, AD_REWARD = 3, FACTORY_1 = 4, MONEY1 = 5 };

/// A kind of daily task (file "daily_quests"): a target and a reward, formulas of the player's level.
struct DailyQuest : StaticCollectionItem {
    std::string TargetFormula;  // "need"
    std::vector<ItemCountFormula> Reward;

    /// The target at the player's level (level 0 without a player).
    float Target() const;
    std::string TitleKey() const { return "daily_quest_" + std::to_string(Id); }

    static void Describe(auto& d) {
        StaticCollectionItem::Describe(d);
        d.Field("need", &DailyQuest::TargetFormula);
        d.Field("reward", &DailyQuest::Reward);
    }
};
FIELDS_RECORD(DailyQuest);

class DailyQuests : public StaticCollection<DailyQuest> {
public:
    DailyQuests(IdMap<DailyQuest> all, const StaticData* root) : StaticCollection("DailyQuests", std::move(all), root) {}
};

} // namespace game
