/*
 * Turns the arguments of purchases, item use, adverts, rewards and rating queries into request
 * objects. Each constructor follows the same path: create the request, fill its members, then hand
 * it to SetRequestObject. The hand-over has to come last, because it moves the local pointer away
 * and leaves it null. Values are stored as given, with no range or consistency checks here, so
 * callers must pass what they mean to send.
 */
#include "game/net/operations/ItemOperations.h"

namespace game {

ItemBuyOperation::ItemBuyOperation(std::int32_t shopItemId, const AdOptions* adOptions, std::optional<std::int32_t> count,
                                   bool drop) {
    auto request = std::make_shared<ItemBuyRequest>();
    // Runs before the assignments below, so the constructor's own id, count and drop have the last
    // word over anything set here.
    request->UpdateByAdOptions(adOptions);
    request->id = shopItemId;
    // Stays an optional, so a caller that gives no count remains distinct from one that gives 0.
    request->count = count;
    request->drop = drop;
    SetRequestObject(std::move(request));
}

// The amount is a float, unlike the whole-number count of a purchase.
ItemUseOperation::ItemUseOperation(std::int32_t itemId, float count) {
    auto request = std::make_shared<ItemUseRequest>();
    request->id = itemId;
    request->cnt = count;
    SetRequestObject(std::move(request));
}

BankItemBuyOperation::BankItemBuyOperation(foundation::fields::Json bankItem) {
    auto request = std::make_shared<BankItemBuyRequest>();
    // The JSON is taken by value and moved on, so a caller that passes a named object keeps its
    // own copy and one that passes a temporary avoids copying.
    request->BankItem = std::move(bankItem);
    SetRequestObject(std::move(request));
}

BuyBankItemPackWithAdOperation::BuyBankItemPackWithAdOperation(std::int32_t packId) {
    auto request = std::make_shared<BuyBankItemPackWithAdRequest>();
    request->packId = packId;
    SetRequestObject(std::move(request));
}

AdShowOperation::AdShowOperation(std::int32_t adPoint, std::int32_t adPointChild, std::string partner,
                                 std::vector<ItemCount> rewards, bool needInfo,
                                 std::optional<std::map<std::string, foundation::fields::Json>> advertParams) {
    auto request = std::make_shared<AdShowRequest>();
    request->adPoint = adPoint;
    request->adPointChild = adPointChild;
    request->partner = std::move(partner);
    request->reward = std::move(rewards);
    request->needInfo = needInfo;
    // No parameters and an empty map are different states, and the optional carries that
    // difference into the request.
    request->AdvertParams = std::move(advertParams);
    SetRequestObject(std::move(request));
}

// Takes the same placement, partner and parameters as AdShowOperation, but no rewards and no
// needInfo flag.
AdBannerPaidOperation::AdBannerPaidOperation(std::int32_t adPoint, std::int32_t adPointChild, std::string partner,
                                             std::optional<std::map<std::string, foundation::fields::Json>> advertParams) {
    auto request = std::make_shared<AdBannerPaidRequest>();
    request->adPoint = adPoint;
    request->adPointChild = adPointChild;
    request->partner = std::move(partner);
    request->AdvertParams = std::move(advertParams);
    SetRequestObject(std::move(request));
}

TimeRewardGetChestOperation::TimeRewardGetChestOperation(std::string chestId) {
    auto request = std::make_shared<TimeRewardGetChestRequest>();
    request->id = std::move(chestId);
    SetRequestObject(std::move(request));
}

// The outcome is already decided by the caller; the jackpot flag and the won items are recorded
// side by side, and neither is derived from the other.
GashaponWinOperation::GashaponWinOperation(bool isJackpot, std::vector<ItemCount> itemsWon) {
    auto request = std::make_shared<GashaponWinRequest>();
    request->isJackpot = isJackpot;
    request->itemsWon = std::move(itemsWon);
    SetRequestObject(std::move(request));
}

GetRatingOperation::GetRatingOperation(std::int32_t ratingId) {
    auto request = std::make_shared<GetRatingRequest>();
    request->id = ratingId;
    SetRequestObject(std::move(request));
}

} // namespace game
