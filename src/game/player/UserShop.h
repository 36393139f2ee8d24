#pragma once

#include <cstdint>
#include <memory>

#include "foundation/promise/Promise.h"

namespace game {

class BaseApiResponse;
class UserData;
struct AdOptions;
struct ShopItem;

/// Buys items of the static shop for the current player, one item-buy operation per
/// purchase; the answer is applied to the player model before the promise settles. A
/// rejection without a reason is a refusal on the device (price or timer): nothing was sent;
/// an answer that refuses the purchase rejects `BuyItem` with its error text.
class UserShop {
public:
    explicit UserShop(UserData* user) : _user(user) {}

    foundation::Promise<void> BuyItem(const ShopItem& shopItem, bool checkEnoughPrice);
    /// Paid by the advert just watched: no checks.
    foundation::Promise<void> BuyItem(const ShopItem& shopItem, const AdOptions& adOptions);
    foundation::Promise<std::shared_ptr<BaseApiResponse>> BuyItemWithParams(const ShopItem& shopItem, std::int32_t count,
                                                                            bool checkEnoughPrice, bool drop, bool needSound);

private:
    bool CanPay(const ShopItem& shopItem) const;

    [[maybe_unused]] UserData* _user;
};

} // namespace game
