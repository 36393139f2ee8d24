/*
 * Loads the shop and advert offer tables from parsed JSON and answers lookups over them. Records
 * hold ids; items and entities are resolved through the data set at each call, while count
 * formulas and an offer's upgrade list are built once and kept in the record.
 */
#include "game/data/items/Shop.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

// One unreadable record stops the whole load; the exception names the table and id, as in "shop
// item 12: ...".
template <class T>
IdMap<T> ReadRecords(const IdMap<Json>& file, const char* what) {
    IdMap<T> map;
    map.reserve(file.size());
    for (const auto& [id, json] : file) {
        T record;
        if (auto result = foundation::fields::FromJson(json, record); !result)
            throw std::runtime_error(std::string(what) + " " + std::to_string(id) + ": " + result.Error());
        // A record without its own id takes the key it is filed under. A non-zero id in the record
        // is kept, even when it differs from the key.
        if (record.Id == 0) record.Id = id;
        map.insert_or_assign(id, std::move(record));
    }
    return map;
}

} // namespace

const struct Item* ShopItem::Item() const { return Static() ? Static()->Items().Get(ItemId) : nullptr; }

const struct Entity* ShopItem::Entity() const { return Static() ? Static()->Entities().Get(EntityId) : nullptr; }

// The result belongs to the record, and copies made after the first call share it. A later change
// to Formula is not picked up. The type needs its full ::game:: name because this method hides it.
const ::game::ItemCountFormula* ShopItem::ItemCountFormula() const {
    if (Formula.empty()) return nullptr;
    if (!_formula) _formula = std::make_shared<::game::ItemCountFormula>(ItemId, Formula);
    return _formula.get();
}

float ShopItem::Count() const {
    const auto* formula = ItemCountFormula();
    return formula ? formula->GetCount(0, 0, 0) : FixedCount;
}

// Records are matched by pointer, so a null needItem matches records whose own item does not
// resolve.
const ShopItem* ShopItems::GetRewardOffer(const struct Item* needItem, bool isAd) const {
    for (const auto& [id, shop] : All())
        if (shop.Item() == needItem && shop.IsAd() == isAd && shop.Type == ShopType::AD) return &shop;
    return nullptr;
}

const ShopItem* ShopItems::GetByItemWithAd(const struct Item* item, bool isAd) const {
    for (const auto& [id, shop] : All())
        if (shop.Item() == item && shop.IsAd() == isAd) return &shop;
    return nullptr;
}

const ShopItem* ShopItems::GetByItem(const struct Item* item) const {
    for (const auto& [id, shop] : All())
        if (shop.Item() == item) return &shop;
    return nullptr;
}

std::vector<const ShopItem*> ShopItems::GetAllByItem(const struct Item* item) const {
    std::vector<const ShopItem*> found;
    for (const auto& [id, shop] : All())
        if (shop.Item() == item) found.push_back(&shop);
    return found;
}

const ShopItem* ShopItems::GetByEntity(const struct Entity* entity) const {
    for (const auto& [id, shop] : All())
        if (shop.Entity() == entity) return &shop;
    return nullptr;
}

IdMap<ShopItem> ShopItems::FromJson(const IdMap<Json>& file) { return ReadRecords<ShopItem>(file, "shop item"); }

const struct Item* ItemOfferCondition::Item(const StaticData* data) const {
    return data ? data->Items().Get(ItemId) : nullptr;
}

// The optional separates "not built yet" from "built and empty". Entry i belongs to UpgradeIds[i],
// with null holding the place of a missing upgrade. The first call fixes the list, nulls included,
// so it has to come after the data set is in place.
const std::vector<const UpgradeData*>& ItemOffer::Upgrades() const {
    if (_upgrades) return *_upgrades;
    std::vector<const UpgradeData*> found;
    for (std::int32_t id : UpgradeIds) found.push_back(Static() ? Static()->Upgrades().Get(id) : nullptr);
    return _upgrades.emplace(std::move(found));
}

// One reached condition is enough: with MinLevel 5 and 10, a level 7 player passes through the
// first. An offer without items is never available.
bool ItemOffer::IsAvailableByLevel(std::int32_t playerLevel) const {
    for (const auto& condition : Items)
        if (condition.MinLevel <= playerLevel) return true;
    return false;
}

IdMap<ItemOffer> ItemOffers::FromJson(const IdMap<Json>& file) { return ReadRecords<ItemOffer>(file, "advert offer"); }

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ShopItem)
FIELDS_RECORD_DEFINE(ItemOfferCondition)
FIELDS_RECORD_DEFINE(ItemOffer)

} // namespace game
