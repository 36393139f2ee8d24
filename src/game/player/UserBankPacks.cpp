/*
 * Builds the packs of the static bank pack table, joins each with its bank position, shop item and
 * upgrade, and answers which of them suit the player. The joins are made once, in the pack's
 * constructor, so tables and bank must be present by then to be picked up. Later checks fetch the
 * current user and bank afresh through small helpers that give null when something is absent. A
 * timer callback keeps the alarm value up to date from the packs with a timed shop item.
 */
#include "game/player/UserBankPacks.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"

namespace game {

namespace {

// Needs both a Game instance and loaded tables, so callers have a single pointer to test.
const StaticData* Tables() {
    if (!Game::Instance()) return nullptr;
    StaticData& data = Game::Static();
    return data.HasTables() ? &data : nullptr;
}

IUserBank* Bank() {
    UserData* user = UserData::Current();
    return user ? user->Bank() : nullptr;
}

// Without localization the key itself is returned, so titles and descriptions are not blank.
std::string Localized(const std::string& key) {
    GameLocalization* texts = Game::Instance() ? Game::Localization() : nullptr;
    return texts ? texts->Localize(key) : key;
}

} // namespace

// The match is exact, including case; other text gives TYPE_NONE.
std::int32_t UserBankPackItemType::GetTypeByString(const std::string& text) {
    if (text == "pack") return TYPE_PACK;
    if (text == "pack_real") return TYPE_PACK_REAL;
    if (text == "offer") return TYPE_OFFER;
    if (text == "advert") return TYPE_ADVERT;
    return TYPE_NONE;
}

// Columns the row leaves out keep the member's default, which the level and weight checks read as
// an open bound.
UserBankPackItem::UserBankPackItem(std::int32_t id, const StaticBankPack& row) {
    Id = id;
    Group = row.Group;
    Bookmark = row.Bookmark;
    StartLevel = row.SLevel;
    EndLevel = row.ELevel;
    if (row.SWeight) StartWeight = *row.SWeight;
    if (row.EWeight) EndWeight = *row.EWeight;
    Icon = row.Icon;
    General = true;
    // Must be set before BankItem() is called below, because that method answers null for
    // TYPE_PACK; BankPos is needed there as well.
    Type = row.Type;
    AdvertId = row.AdvertId.value_or(0);
    PosMustBeBought = row.PosMustBeBought;
    PosMustNotBeBought = row.PosMustNotBeBought;
    EventId = row.EventId;
    if (row.Sort) Sort = *row.Sort;
    if (row.SortAll) SortAll = *row.SortAll;
    // A list in the row wins over the bank position's contents and the shop item, even when it is
    // empty.
    if (row.BuyItems) _items = *row.BuyItems;
    if (row.BankPos) {
        BankPos = *row.BankPos;
        if (!row.BuyItems) {
            // The paying position's contents; a position missing from the bank leaves the
            // pack without own items, so `Items` falls back to its shop item.
            if (const UserBankItem* paying = BankItem()) {
                std::vector<ItemCountFormula> items;
                for (const ItemCount& count : paying->BuyItems()) items.emplace_back(count.ItemId, count.Count);
                _items = std::move(items);
            }
        }
    }
    const StaticData* tables = Tables();
    // The row names an upgrade, but the pack keeps that upgrade's ModelId; an unknown upgrade
    // leaves the default.
    if (row.Upgrades && tables)
        if (const UpgradeData* upgrade = tables->Upgrades().Get(*row.Upgrades, false)) Upgrades = upgrade->ModelId;
    if (row.Sale) Sale = *row.Sale;
    if (row.ShopPos) {
        ShopPos = *row.ShopPos;
        ShopItemRecord = tables ? tables->Shop().Get(ShopPos, false) : nullptr;
        if (ShopItemRecord) {
            if (const ItemCount* price = ShopItemRecord->Price()) Price = *price;
        } else {
            // Also reached when no tables are loaded. ShopPos keeps its number, so test
            // ShopItemRecord before using the shop item.
            GameLogger::warning("No shop item " + std::to_string(ShopPos));
        }
    }
}

// Own items come first. Otherwise the shop item is turned into a one-entry list on the first call
// and kept: 50 of item 7 becomes the single formula (7, 50). Without a shop record the kept list
// is empty, and a record set after that call is not noticed.
const std::vector<ItemCountFormula>& UserBankPackItem::Items() const {
    if (_items) return *_items;
    if (!_shopItems) {
        _shopItems.emplace();
        if (ShopItemRecord) {
            const ItemCount bought = ShopItemRecord->BuyItemCount();
            _shopItems->emplace_back(bought.ItemId, bought.Count);
        }
    }
    return *_shopItems;
}

std::string UserBankPackItem::Name() const { return Localized("bank_pack_title_" + std::to_string(Id)); }
std::string UserBankPackItem::Desc() const { return Localized("bank_pack_desc_" + std::to_string(Id)); }

const UserBankItem* UserBankPackItem::BankItem() const {
    if (Type == UserBankPackItemType::TYPE_PACK) return nullptr;
    IUserBank* bank = Bank();
    return bank ? bank->GetById(BankPos) : nullptr;
}

// The paying position's first item is preferred; a position without items falls through to the
// pack's own list.
std::optional<ItemCount> UserBankPackItem::MainItemCount() const {
    if (const UserBankItem* bankItem = BankItem())
        if (auto first = bankItem->BuyItemCount()) return first;
    const auto& items = Items();
    if (!items.empty()) return static_cast<const ItemCount&>(items.front());
    return std::nullopt;
}

// Both bounds are inclusive and 0 leaves that side open: 5 to 10 admits levels 5 through 10, while
// 5 to 0 admits 5 and above.
bool UserBankPackItem::IsValidLevel(std::int32_t level) const {
    if (StartLevel != 0 && level < StartLevel) return false;
    return EndLevel == 0 || level <= EndLevel;
}

// Here a negative bound is the open one, because 0 is a real weight: bounds -1 and 0 admit a
// player who has bought nothing, and refuse weight 1.
bool UserBankPackItem::IsValidWeight(std::int32_t userWeight) const {
    if (StartWeight >= 0 && userWeight < StartWeight) return false;
    return EndWeight < 0 || userWeight <= EndWeight;
}

// Without a bank the answer is false, even for a pack with no conditions. All required positions
// must be bought and none of the excluded ones.
bool UserBankPackItem::IsValidByBoughtPositions() const {
    IUserBank* bank = Bank();
    if (!bank) return false;
    for (std::int32_t pos : PosMustBeBought)
        if (!bank->IsPositionBought(pos)) return false;
    for (std::int32_t pos : PosMustNotBeBought)
        if (bank->IsPositionBought(pos)) return false;
    return true;
}

// Two null packs do not count as equal.
bool UserBankPackItem::IsEqual(const UserBankPackItem* a, const UserBankPackItem* b) {
    return a && b && a->Id == b->Id && a->Pos == b->Pos;
}

// --- the packs ------------------------------------------------------------------------------

UserBankPacks::UserBankPacks() {
    if (const StaticData* tables = Tables()) {
        for (const auto& [id, row] : tables->BankPacks().All()) _all.push_back(std::make_unique<UserBankPackItem>(id, row));
    }
    // Runs once _all is filled and keeps plain pointers to packs that _all owns. Only packs with a
    // shop record get in, which is why UpdateAlarm dereferences it without a test.
    for (const auto& pack : _all)
        if (pack->ShopItemRecord && pack->ShopItemRecord->Time > 0) _timePacks.push_back(pack.get());
    _inited = true;
    _timer = GameTime::Subscribe([this] { UpdateAlarm(); }, 1000);
}

UserBankPacks::~UserBankPacks() { Free(); }

void UserBankPacks::Free() {
    // The subscription goes first because its callback uses this object, then the plain pointers,
    // then the packs they point to.
    _timer.Dispose();
    _timePacks.clear();
    _all.clear();
}

// One timed pack within the player's level range that can be taken now raises the alarm. Without a
// bank or user the last value stays.
void UserBankPacks::UpdateAlarm() {
    IUserBank* bank = Bank();
    UserData* user = UserData::Current();
    if (!bank || !user) return;
    const std::int32_t level = user->LevelNumber();
    const bool alarm = std::any_of(_timePacks.begin(), _timePacks.end(), [&](const UserBankPackItem* pack) {
        return (pack->StartLevel == 0 || level >= pack->StartLevel) && (pack->EndLevel == 0 || level <= pack->EndLevel) &&
               bank->GetTimeLeftForFreeShopItem(*pack->ShopItemRecord) == 0;
    });
    NeedDNAAlarm.SetValue(alarm);
}

// Null for an unknown id. The pack still belongs to this object, and the pointer dies with Free.
UserBankPackItem* UserBankPacks::GetById(std::int32_t id) const {
    for (const auto& pack : _all)
        if (pack->Id == id) return pack.get();
    return nullptr;
}

UserBankPackItem* UserBankPacks::GetKillOffer() const {
    const StaticData* tables = Tables();
    const Settings* config = tables ? tables->Settings() : nullptr;
    if (!config) return nullptr;
    UserData* user = UserData::Current();
    UserSettings* settings = user ? user->Settings() : nullptr;
    const std::int64_t last = settings ? settings->LastKillOfferTime() : 0;
    // With a last offer at 1000 and a pause of 300, time 1299 gives nothing and 1300 goes on. This
    // method does not record a new offer time itself.
    if (GameTime::Now() - last < config->KillOfferPause) return nullptr;
    IUserBank* bank = Bank();
    const std::int32_t weight = bank ? bank->UserBuyWeight() : 0;
    const std::int32_t level = user ? user->LevelNumber() : 0;
    // The configured order is the priority: the first pack that exists and fits both weight and
    // level wins. A missing bank counts as weight 0 and a missing user as level 0.
    for (const auto& id : config->KillOfferIds) {
        UserBankPackItem* pack = GetById(id.Id);
        if (!pack) continue;
        if (pack->StartWeight >= 0 && weight < pack->StartWeight) continue;
        if (pack->EndWeight >= 0 && weight > pack->EndWeight) continue;
        if (pack->IsValidLevel(level)) return pack;
    }
    return nullptr;
}

foundation::Promise<std::vector<ItemCount>> UserBankPacks::BuyBankPack(const UserBankPackItem&, const AdOptions*) {
    // A promise nobody settles would hang its caller: packs go through the bank.
    return foundation::Promise<std::vector<ItemCount>>::Rejected(
        std::runtime_error("bank packs are bought through the bank"));
}

} // namespace game
