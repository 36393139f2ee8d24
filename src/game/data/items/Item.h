#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/core/util/ILocalizer.h"
#include "game/data/static/JsonText.h"
#include "game/data/static/StaticCollection.h"

namespace game {

struct Drop;
struct ItemCountFormula;

/// The kinds of item the game tests for.
struct ItemType {
    static constexpr const char* COMMON = "Common";
    static constexpr const char* QUEST = "quest";
    static constexpr const char* GPS = "gps";
    static constexpr const char* KEY = "key";
    static constexpr const char* MAP_BOOST = "map_boost";
};

/// Something the player can own or spend (file "items").
struct Item : StaticCollectionItemCode {
    static constexpr const char* MONEY1 = "Money1";
    static constexpr const char* MONEY2 = "Money2";
    static constexpr const char* MONEY3 = "Money3";
    static constexpr const char* EXP = "Exp";
    static constexpr const char* BOOST_SPEED = "speed_boost";
    static constexpr const char* BOOST_XP = "xp_boost";
    static constexpr const char* BOOST_MONEY1 = "money1_boost";
    static constexpr const char* BOOST_CATCH = "catch_boost";
    static constexpr const char* BOOST_BOOST = "offer_boost";
    static constexpr const char* EVENT_ITEM_1 = "EventItem_1";
    static constexpr const char* SPECIAL1 = "Special1";
    static constexpr const char* SPECIAL2 = "Special2";
    static constexpr const char* SPECIAL4 = "Special4";
    static constexpr const char* SPECIAL5 = "Special5";
    static constexpr const char* NOADS = "noads";
    static constexpr const char* NULL_ITEM = "Null";

    std::int32_t SpawnTime = 0;  // "spawn_time"
    std::int32_t LifeTime = 0;  // "life_time"
    std::string Type = ItemType::COMMON;  // "type"
    float Value = 0;  // "val"
    std::int32_t NeedLevel = 0;  // "level"
    std::string IconReplace;  // "icon"
    std::string TimeItemId;  // "time_item"
    std::string EternalBoostName;  // "eternal_boost"
    std::int32_t DropId = 0;  // "drop"; 0 or less: none
    std::int32_t NeedLocatedInOtherResourcePanelLevel = 0;  // "other_panel_level"
    std::string Formula;  // "formula"

    Item();
    Item(const Item& other);
    Item& operator=(const Item& other);
    Item(Item&&) noexcept;
    Item& operator=(Item&&) noexcept;
    ~Item();

    /// Code names of the items whose amount is an expiry time. Nothing adds to it.
    static const std::vector<std::string>& TimeItems();

    std::string ToString() const;
    /// "img/icons/" and the icon's name (the model's without one), kept and built again only
    /// when those fields changed.
    const std::string& IconPath() const { return *SharedIconPath(); }
    /// The same text shared, for holders that keep it past the call.
    const std::shared_ptr<const std::string>& SharedIconPath() const;
    std::string StraightIconPath() const { return IconPath(); }
    std::string GetProductPath(int level, int skin) const;
    std::string GetProductDefaultPath() const { return "Products/" + ModelId; }
    std::string NameKey() const { return "item_" + std::to_string(Id); }
    std::string Name(const ILocalizer& texts) const { return texts.Localize(NameKey()); }
    std::string GetDescription(const ILocalizer& texts, std::span<const std::string> parameters = {}) const {
        return texts.Localize(DescriptionKey(), parameters);
    }
    std::string DescriptionKey() const { return "item_desc_" + std::to_string(Id); }

    /// The drop table the item opens into, looked up at every call; null for none.
    const ::game::Drop* Drop() const;
    /// The count formula of this item, built on first use; null without a formula text.
    const ItemCountFormula* CountFormula() const;

    /// The player's amount (0 without a player).
    float UserAmount() const;
    /// The player's observable amount, created at 0; null without a player.
    foundation::ReactiveProperty<double>* UserReactive() const;
    /// The player's end time of this time item (flying amounts left out) is not yet past.
    bool IsTimerActive() const;
    /// True for the very record the table knows as the soft currency.
    bool IsMoney1() const;
    bool IsBase() const { return IsMoney1(); }
    float ValueToTime() const { return Value; }
    bool HasTimeItem() const { return !TimeItemId.empty(); }
    const Item* TimeItem() const;
    bool IsTimeItem() const;
    bool IsEternalBoostAdd() const;
    const Item* CorrespondingEternalBoost() const;
    /// For a time boost: the first item whose eternal boost is this one, kept once found.
    const Item* CorrespondingBoost() const;

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("spawn_time", &Item::SpawnTime);
        d.Field("life_time", &Item::LifeTime);
        d.Field("type", &Item::Type);
        d.Field("val", &Item::Value);
        d.Field("level", &Item::NeedLevel);
        d.Field("icon", &Item::IconReplace);
        d.Field("time_item", &Item::TimeItemId);
        d.Field("eternal_boost", &Item::EternalBoostName);
        d.Field("drop", &Item::DropId);
        d.Field("other_panel_level", &Item::NeedLocatedInOtherResourcePanelLevel);
        d.Field("formula", &Item::Formula);
    }

private:
    mutable std::unique_ptr<ItemCountFormula> _formula;
    mutable const Item* _correspondingBoost = nullptr;
    mutable std::shared_ptr<const std::string> _iconPath;
};
FIELDS_RECORD(Item);

/// The items table with its well-known items, each found on first use and kept.
class Items : public StaticCollectionCode<Item> {
public:
    /// Sets the fall-back record from the "Money1" record when there is one.
    Items(IdMap<Item> all, const StaticData* root);

    const Item* Money1() const { return _money1.Get(*this, Item::MONEY1); }
    const Item* Money2() const { return _money2.Get(*this, Item::MONEY2); }
    const Item* Money3() const { return _money3.Get(*this, Item::MONEY3); }
    const Item* Exp() const { return _exp.Get(*this, Item::EXP); }
    const Item* SpeedBoost() const { return _speedBoost.Get(*this, Item::BOOST_SPEED); }
    const Item* XPBoost() const { return _xpBoost.Get(*this, Item::BOOST_XP); }
    const Item* Money1Boost() const { return _money1Boost.Get(*this, Item::BOOST_MONEY1); }
    const Item* CatchBoost() const { return _catchBoost.Get(*this, Item::BOOST_CATCH); }
    const Item* OfferBoost() const { return _offerBoost.Get(*this, Item::BOOST_BOOST); }
    const Item* EventItem1() const { return _eventItem1.Get(*this, Item::EVENT_ITEM_1); }

    /// True for the fall-back record: a stand-in for display only, never a real item.
    bool IsUnknown(const Item* item) const { return item && item == UnknownItem(); }

    std::vector<const Item*> GetAllByType(std::string_view type) const;

    /// Reads the parsed file; a record that does not read throws.
    static IdMap<Item> FromJson(const IdMap<Json>& file);

private:
    KeptLookup<Item> _money1, _money2, _money3, _exp, _speedBoost, _xpBoost, _money1Boost, _catchBoost, _offerBoost,
        _eventItem1;
};

} // namespace game
