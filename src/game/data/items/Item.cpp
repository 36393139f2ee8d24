/*
 * Holds the behaviour of item records and of the table that owns them. Items::FromJson turns the
 * parsed file into a map the Items constructor can take over. A record then reaches other tables
 * through Static() and the player's amounts through ItemsContext::User(); when either is null the
 * answer is null, 0 or false. Icon path, count formula and matching boost are worked out on first
 * use and kept in mutable members.
 */
#include "game/data/items/Item.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Drops.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"

namespace game {

// Defaulted here and not in the header, because destroying the unique_ptr to ItemCountFormula
// needs the complete type, which the header only declares.
Item::Item() = default;
Item::~Item() = default;
Item::Item(Item&&) noexcept = default;
Item& Item::operator=(Item&&) noexcept = default;
// Copies the data fields and leaves the kept results empty, so the copy works out its own. A new
// data field must be added to this list too, or copies silently lose it.
Item::Item(const Item& other)
    : StaticCollectionItemCode(other), SpawnTime(other.SpawnTime), LifeTime(other.LifeTime), Type(other.Type),
      Value(other.Value), NeedLevel(other.NeedLevel), IconReplace(other.IconReplace), TimeItemId(other.TimeItemId),
      EternalBoostName(other.EternalBoostName), DropId(other.DropId),
      NeedLocatedInOtherResourcePanelLevel(other.NeedLocatedInOtherResourcePanelLevel), Formula(other.Formula) {}
Item& Item::operator=(const Item& other) {
    if (this != &other) {
        Item copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const std::vector<std::string>& Item::TimeItems() {
    static const std::vector<std::string> none;
    return none;
}

std::string Item::ToString() const { return "Item " + ModelId + " [" + std::to_string(Id) + "]"; }

// With ModelId "coin" and no IconReplace the text is "img/icons/coin". It is reused while its
// length is 10 + 4 and the part from position 10 still equals the name.
const std::shared_ptr<const std::string>& Item::SharedIconPath() const {
    static constexpr std::string_view DIRECTORY = "img/icons/";
    const std::string& name = IconReplace.empty() ? ModelId : IconReplace;
    const bool current = _iconPath && _iconPath->size() == DIRECTORY.size() + name.size() &&
                         _iconPath->compare(DIRECTORY.size(), std::string::npos, name) == 0;
    // A new text, not an edit of the old one: holders keep what they were given.
    if (!current) _iconPath = std::make_shared<const std::string>(std::string(DIRECTORY) + name);
    return _iconPath;
}

std::string Item::GetProductPath(int level, int skin) const {
    return "Products/" + ModelId + "_" + std::to_string(level) + "_" + std::to_string(skin);
}

const ::game::Drop* Item::Drop() const {
    if (DropId <= 0 || !Static()) return nullptr;
    return Static()->Drops().GetDrop(DropId);
}

const ItemCountFormula* Item::CountFormula() const {
    if (Formula.empty()) return nullptr;
    // The built object has its own copy of the id and text, so later changes to Id or Formula do
    // not reach it.
    if (!_formula) _formula = std::make_unique<ItemCountFormula>(Id, Formula);
    return _formula.get();
}

float Item::UserAmount() const {
    const IPlayerValues* user = ItemsContext::User();
    return user ? user->ItemAmount(ModelId) : 0.0f;
}

foundation::ReactiveProperty<double>* Item::UserReactive() const {
    const IPlayerValues* user = ItemsContext::User();
    return user ? user->ItemReactive(Id) : nullptr;
}

// The amount is read as an end time, and the end moment itself still counts: an end of 1000 is
// active at 1000 and over at 1001.
bool Item::IsTimerActive() const {
    const IPlayerValues* user = ItemsContext::User();
    return user && user->ItemAmountById(Id) >= static_cast<double>(GameTime::Now());
}

// Compares addresses, not ids: a copy of the record, or the fall-back record with the same id, is
// not the soft currency.
bool Item::IsMoney1() const { return Static() && Static()->Items().Money1() == this; }

const Item* Item::TimeItem() const {
    if (TimeItemId.empty() || !Static()) return nullptr;
    return Static()->Items().Get(TimeItemId);
}

bool Item::IsTimeItem() const {
    const auto& list = TimeItems();
    return std::find(list.begin(), list.end(), ModelId) != list.end();
}

bool Item::IsEternalBoostAdd() const {
    const auto& list = TimeItems();
    return std::find(list.begin(), list.end(), TimeItemId) != list.end();
}

const Item* Item::CorrespondingEternalBoost() const {
    if (EternalBoostName.empty() || !Static()) return nullptr;
    return Static()->Items().Get(EternalBoostName);
}

const Item* Item::CorrespondingBoost() const {
    if (!IsEternalBoostAdd() || !Static()) return nullptr;
    // Only a hit is kept; after a miss the next call scans the table again.
    if (!_correspondingBoost) {
        for (const auto& [id, item] : Static()->Items().All()) {
            if (item.CorrespondingEternalBoost() == this) {
                _correspondingBoost = &item;
                break;
            }
        }
    }
    return _correspondingBoost;
}

Items::Items(IdMap<Item> all, const StaticData* root) : StaticCollectionCode("Items", std::move(all), root) {
    if (const Item* money1 = Get(Item::MONEY1, false)) {
        // The fall-back takes only the id and code name of Money1, and its other data fields stay
        // at their defaults. Since the ids are equal, only its address tells it apart, which is
        // what IsUnknown compares.
        Item fallback;
        fallback.Id = money1->Id;
        fallback.ModelId = money1->ModelId;
        fallback.AttachStatic(root);
        SetUnknownItem(std::move(fallback));
    }
}

// The match is exact, so "common" does not find "Common". The pointers lead into this table and
// must not outlive it.
std::vector<const Item*> Items::GetAllByType(std::string_view type) const {
    std::vector<const Item*> found;
    for (const auto& [id, item] : All())
        if (item.Type == type) found.push_back(&item);
    return found;
}

IdMap<Item> Items::FromJson(const IdMap<Json>& file) {
    IdMap<Item> map;
    map.reserve(file.size());
    for (const auto& [id, json] : file) {
        Item item;
        if (auto result = foundation::fields::FromJson(json, item); !result)
            throw std::runtime_error("item " + std::to_string(id) + ": " + result.Error());
        // Only a missing or zero id is filled from the key. A different nonzero id stays in the
        // record, while the map still files it under the key.
        if (item.Id == 0) item.Id = id;
        map.insert_or_assign(id, std::move(item));
    }
    return map;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(Item)

} // namespace game
