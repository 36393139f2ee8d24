#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/JsonText.h"
#include "game/data/static/StaticCollection.h"

namespace game {

struct Entity;
struct Item;
struct UpgradeData;

struct ShopType {
    static constexpr const char* AD = "ad";
};

/// Shop price kinds; no record refers to them.
enum class PriceType : std::int32_t { MONEY_1 = 0, MONEY_2 = 1, AD = 2 };

/// Something sold for game currencies, taken on a timer, earned with an advert or bought
/// through a bank offer (file "shop").
struct ShopItem : StaticCollectionItemCode {
    std::int32_t ItemId = 0;  // "item"
    std::int32_t EntityId = 0;  // "entity"
    float FixedCount = 0;  // "cnt"
    std::string Formula;  // "formula", evaluated with all level arguments 0
    std::vector<ItemCount> Prices;  // "it_in"; the first is paid
    std::int64_t Time = 0;  // "time": seconds of the free-item timer
    std::string Type;  // "type"
    std::int32_t AdvertId = 0;  // "advert_id"
    std::int32_t BankItemId = 0;  // "pos"

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("item", &ShopItem::ItemId);
        d.Field("entity", &ShopItem::EntityId);
        d.Field("cnt", &ShopItem::FixedCount);
        d.Field("formula", &ShopItem::Formula);
        d.Field("it_in", &ShopItem::Prices);
        d.Field("time", &ShopItem::Time);
        d.Field("type", &ShopItem::Type);
        d.Field("advert_id", &ShopItem::AdvertId);
        d.Field("pos", &ShopItem::BankItemId);
    }

    /// Looked up at every call.
    const struct Item* Item() const;
    const struct Entity* Entity() const;
    /// Built on first use; null without a formula text.
    const ::game::ItemCountFormula* ItemCountFormula() const;
    /// The formula at level 0, else the fixed count.
    float Count() const;
    /// What buying the record gives.
    ItemCount BuyItemCount() const { return ItemCount(ItemId, Count()); }
    const ItemCount* Price() const { return Prices.empty() ? nullptr : &Prices.front(); }
    bool IsAd() const { return AdvertId > 0; }
    bool IsReal() const { return BankItemId != 0; }

private:
    mutable std::shared_ptr<::game::ItemCountFormula> _formula;
};
FIELDS_RECORD(ShopItem);

/// The shop table, `Static.Shop`. Lookups walk it in order and compare records by identity.
class ShopItems : public StaticCollectionCode<ShopItem> {
public:
    ShopItems(IdMap<ShopItem> all, const StaticData* root) : StaticCollectionCode("ShopItems", std::move(all), root) {}

    /// The first advert-type ("ad") record of the item whose `IsAd` equals isAd.
    const ShopItem* GetRewardOffer(const struct Item* needItem, bool isAd) const;
    const ShopItem* GetByItemWithAd(const struct Item* item, bool isAd) const;
    const ShopItem* GetByItem(const struct Item* item) const;
    std::vector<const ShopItem*> GetAllByItem(const struct Item* item) const;
    const ShopItem* GetByEntity(const struct Entity* entity) const;

    static IdMap<ShopItem> FromJson(const IdMap<Json>& file);
};

/// An item an advert offer may give, from a player level.
struct ItemOfferCondition {
    std::int32_t MinLevel = 0;  // "level"
    std::int32_t ItemId = 0;  // "id"

    static void Describe(auto& d) {
        d.Field("level", &ItemOfferCondition::MinLevel);
        d.Field("id", &ItemOfferCondition::ItemId);
    }
    const struct Item* Item(const StaticData* data) const;
};
FIELDS_RECORD(ItemOfferCondition);

/// An offer of the HUD's advert offer icon (file "advert_offers").
struct ItemOffer : StaticCollectionItemCode {
    float StartKoef = 0;  // "start_coef"
    float MinKoef = 0;  // "min_coef"
    float MaxKoef = 0;  // "max_coef"
    float FailMult = 0;  // "fail_mult"
    float SuccessAddition = 0;  // "succeed_addition"
    std::vector<ItemOfferCondition> Items;  // "items"
    std::vector<std::int32_t> UpgradeIds;  // "upgrades"

    static void Describe(auto& d) {
        StaticCollectionItemCode::Describe(d);
        d.Field("start_coef", &ItemOffer::StartKoef);
        d.Field("min_coef", &ItemOffer::MinKoef);
        d.Field("max_coef", &ItemOffer::MaxKoef);
        d.Field("fail_mult", &ItemOffer::FailMult);
        d.Field("succeed_addition", &ItemOffer::SuccessAddition);
        d.Field("items", &ItemOffer::Items);
        d.Field("upgrades", &ItemOffer::UpgradeIds);
    }

    /// The upgrades of the ids in order (null for a missing one); empty without ids. Built on
    /// first use and kept, as the upgrades table lives as long as this one.
    const std::vector<const UpgradeData*>& Upgrades() const;
    bool IsAvailableByLevel(std::int32_t playerLevel) const;
    /// The coefficient after the player turns the offer down, and after the player takes it.
    float Refused(float koef) const { return std::max(koef * FailMult, MinKoef); }
    float Taken(float koef) const { return std::min(koef + SuccessAddition, MaxKoef); }

private:
    mutable std::optional<std::vector<const UpgradeData*>> _upgrades;
};
FIELDS_RECORD(ItemOffer);

class ItemOffers : public StaticCollectionCode<ItemOffer> {
public:
    ItemOffers(IdMap<ItemOffer> all, const StaticData* root) : StaticCollectionCode("ItemOffers", std::move(all), root) {}
    static IdMap<ItemOffer> FromJson(const IdMap<Json>& file);
};

} // namespace game
