/*
 * Answers item, shop, advert and bank operations on the device by changing the local profile and
 * copying what changed into the response. Grants go through LocalItems, which resolves
 * alternatives and rolls drops, so a handler reports what was really added rather than what was
 * asked for. The handlers share the profile behind LocalData, and those that change it call Commit
 * once, after their last change. Refusals return before any grant or payment is made.
 */
#include "game/services/handlers/ItemHandlers.h"

#include <algorithm>
#include <cmath>

#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Drops.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUser.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

namespace {

// Null until the static tables are loaded, so callers must test the result before reading the
// shop.
const StaticData* Tables() {
    StaticData& data = Game::Static();
    return data.HasTables() ? &data : nullptr;
}

} // namespace

// --- shared item rules ----------------------------------------------------------------------

std::vector<ItemCount> LocalItems::Add(const ItemCount& count, BaseApiResponse* info) {
    // Alternatives are resolved before the drop lookup, because the item finally chosen decides
    // whether anything is rolled.
    const ItemCount resolved = count.CheckAlternatives();
    std::vector<ItemCount> added;
    const Item* item = resolved.Item();
    const ::game::Drop* drop = item ? item->Drop() : nullptr;
    if (drop) {
        // The count becomes a whole number of rolls, with the fraction cut off: 2.7 gives two
        // rolls, and 0.5 gives none, which adds nothing and returns an empty list. Rolled items
        // are added as they come and are not rolled again here.
        const int rolls = static_cast<int>(resolved.Count);
        for (int i = 0; i < rolls; ++i)
            for (const ItemCount& rolled : drop->GenerateForUser()) added.push_back(rolled);
    } else {
        added.push_back(resolved);
    }
    ServerItems& items = _data.GetItems();
    for (const ItemCount& one : added) {
        items.AddItem(one);
        if (info) info->GetItems().InfoItem(one.ItemId);
    }
    return added;
}

// Add gets no response to fill, so the granted items reach the answer through the drop record
// alone. NeedAddToUserItems is false because Add has already put them into the local items; a true
// value would ask for a second grant.
void LocalItems::Drop(const std::vector<ItemCount>& items, const std::string& action, BaseApiResponse& response) {
    ServerDrop record;
    record.Action = action;
    record.IsHidden = true;
    record.NeedAddToUserItems = false;
    for (const ItemCount& count : items)
        for (ItemCount& added : Add(count, nullptr)) record.Items.push_back(std::move(added));
    // The list is optional and created on first use; later calls for the same answer append to it.
    if (!response.Drop) response.Drop.emplace();
    response.Drop->push_back(std::move(record));
}

// --- itembuy --------------------------------------------------------------------------------

foundation::Promise<AbstractOperationHandler::ResponsePtr> ItemBuyOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    const StaticData* tables = Tables();
    // A null table set leaves shopItem null, and the test below stops on that before it touches
    // tables. The shop's placeholder for unknown ids counts as missing too.
    const ShopItem* shopItem = tables ? tables->Shop().Get(request.id, true) : nullptr;
    if (!shopItem || shopItem == tables->Shop().UnknownItem())
        return Error(response, "No shopItem id = " + std::to_string(request.id));
    if (shopItem->IsAd() && request.adp_id == 0) return Error(response, ErrorCodes::NO_ADV());
    const std::int32_t n = request.count.value_or(1);
    // A count below one would grant negative items and pay a negative price.
    if (n < 1) return Error(response, ErrorCodes::COUNT(1, n));
    BaseApiResponse& data = LocalData();
    const ItemCount* price = shopItem->Price();
    // An advert or timer item is never charged, even when it has a price: an item with Time 600
    // and a price of 20 starts its timer and leaves the currency alone.
    const bool paysPrice = !shopItem->IsAd() && shopItem->Time <= 0 && price;
    // Checked whenever the price is paid, so an unaffordable purchase never grants.
    if (paysPrice && data.GetItems().GetCount(price->ItemId) < static_cast<double>(n) * price->Count)
        return Error(response, ErrorCodes::NO_ITEM(price->ItemId));

    const ItemCount bought = shopItem->BuyItemCount();
    // Both the grant and the price scale with the number bought: a pack of 5 at price 20 bought 3
    // times grants 15 and needs 60.
    const ItemCount granted(bought.ItemId, static_cast<float>(n) * bought.Count, bought.ReplaceIconPath);
    LocalItems items(data);
    // The two routes report differently: a drop record lists the rolled items, while the plain
    // grant marks the item amounts in the answer.
    if (request.drop) items.Drop({granted}, request.Action, *response);
    else items.Add(granted, response.get());

    if (paysPrice) {
        data.GetItems().RemoveItem(price->ItemId, static_cast<double>(n) * price->Count);
        response->GetItems().InfoItem(price->ItemId);
    } else if (!shopItem->IsAd() && shopItem->Time > 0) {
        // The timer is stored as an end time, so a purchase at 1000 with Time 600 stores 1600. The
        // answer gets the whole timer map, not just this entry.
        ServerUserBank& bank = data.GetUserBank();
        bank.ShopTimers[shopItem->Id] = GameTime::Now() + shopItem->Time;
        response->GetUserBank().ShopTimers = bank.ShopTimers;
    }

    const Item* item = bought.Item();
    // A bought map boost starts at once, but only while a map is open. An unset current map counts
    // as map 1, and if the profile has no entry for that map the boost is skipped while the
    // purchase stands.
    if (item && item->Type == "map_boost" && Game::Instance() && Game::Instance()->CurrentMap.Value()) {
        ServerMaps& maps = data.GetMaps();
        auto current = maps.Maps.find(maps.Current.value_or(1));
        if (current != maps.Maps.end()) current->second.StartBoostUse(item->Id, static_cast<float>(item->Value));
    }
    // Reached only by purchases that went through, so a refused one saves nothing.
    Commit();
    return Done(response);
}

// --- itemuse, drops, adverts, tests ---------------------------------------------------------

foundation::Promise<AbstractOperationHandler::ResponsePtr> ItemUseOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerItems& items = LocalData().GetItems();
    // A count of 0 or less, or not a number, would add items instead of using them.
    if (!std::isfinite(request.cnt) || request.cnt <= 0 || items.GetCount(request.id) < request.cnt)
        return Error(response, ErrorCodes::NO_ITEM(request.id));
    // The removal can itself refuse, and the answer must then be an error, since nothing was used
    // up. Holding 3 and asking to use 5 already fails at the check above.
    if (!items.RemoveItem(request.id, request.cnt)) return Error(response, ErrorCodes::NO_ITEM(request.id));
    response->GetItems().InfoItem(request.id);
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> AddServerDropOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    if (request.drop) {
        // The answer carries the rolled items, the ones the profile got.
        ServerDrop drop = *request.drop;
        // Only the copy's list is emptied; the loop below still reads the original list from the
        // request and refills the copy with the rolls. Without this the answer would list both the
        // unrolled and the rolled items.
        drop.Items.clear();
        LocalItems items(LocalData());
        for (const ItemCount& count : request.drop->Items)
            for (ItemCount& added : items.Add(count, nullptr)) drop.Items.push_back(std::move(added));
        response->Drop.emplace().push_back(std::move(drop));
    }
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> AdShowOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    LocalItems items(LocalData());
    // Rewards are granted either way; needInfo decides only whether the answer reports the new
    // amounts.
    for (const ItemCount& reward : request.reward) items.Add(reward, request.needInfo ? response.get() : nullptr);
    Commit();
    return Done(response);
}

// Keeps the highest single purchase weight in BuyWeight and the running total in BuyWeightSum.
// With a weight of 10 and a sum of 30, a purchase weighing 25 gives 25 and 55, while one weighing
// 5 leaves 10 and gives 35. Without an offer object the weight counts as 0, yet PayCount still
// goes up.
foundation::Promise<AbstractOperationHandler::ResponsePtr> BankItemBuyOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerUserBank& bank = LocalData().GetUserBank();
    bank.PayCount = bank.FixedPayCount() + 1;
    const std::int32_t w = bank.BuyWeight.value_or(0);
    // Read before BuyWeight is raised below, so the total starts from the state before this
    // purchase.
    const std::int32_t s = bank.FixedBuyWeightSum();
    const bool hasOffer = request.BankItem.is_object();
    const std::int32_t u = hasOffer ? request.BankItem.value("WeighUsd", 0) : 0;
    if (hasOffer) {
        const std::int32_t id = request.BankItem.value("Id", 0);
        // Repeat purchases of a position keep a single entry in the list.
        if (std::find(bank.BoughtBankPos.begin(), bank.BoughtBankPos.end(), id) == bank.BoughtBankPos.end())
            bank.BoughtBankPos.push_back(id);
    }
    if (w < u) bank.BuyWeight = u;
    bank.BuyWeightSum = s + u;
    ServerUserBank& answer = response->GetUserBank();
    answer.BuyWeight = bank.BuyWeight;
    answer.BuyWeightSum = bank.BuyWeightSum;
    answer.PayCount = bank.PayCount;
    answer.LevelLastPay = bank.LevelLastPay;
    answer.BoughtBankPos = bank.BoughtBankPos;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> AddItemsTestOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    LocalItems items(LocalData());
    const ItemCount count(request.itemId, request.count);
    // Same two reporting routes as a shop purchase, but with no price, timer or shop lookup.
    if (request.drop) items.Drop({count}, request.Action, *response);
    else items.Add(count, response.get());
    Commit();
    return Done(response);
}

void RegisterItemHandlers(LocalServiceProvider& provider) {
    provider.Register<ItemBuyOperation, ItemBuyOperationHandler>();
    provider.Register<ItemUseOperation, ItemUseOperationHandler>();
    provider.Register<AddServerDropOperation, AddServerDropOperationHandler>();
    provider.Register<BankItemBuyOperation, BankItemBuyOperationHandler>();
    provider.Register<AdShowOperation, AdShowOperationHandler>();
    provider.Register<AdBannerPaidOperation, AdBannerPaidOperationHandler>();
    // Free grants are for testers' builds only: a release build answers them from the server.
    if (BuildSettings::IsTest() || BuildSettings::IsEditor()) {
        provider.Register<AddMoneyTestOperation, AddMoneyTestOperationHandler>();
        provider.Register<AddItemsTestOperation, AddItemsTestOperationHandler>();
    }
}

} // namespace game
