/*
 * Turns a purchase into one item-buy operation, after optional checks of price and free-item timer
 * on the device. All the buy methods send through `Send`, which applies the answer to the player
 * model before handing it on. The two `BuyItem` forms then turn an error in the answer into a
 * rejection, while `BuyItemWithParams` passes the response itself to its caller.
 */
#include "game/player/UserShop.h"

#include <exception>
#include <stdexcept>

#include "game/core/Game.h"
#include "game/data/items/Shop.h"
#include "game/data/sound/SoundManager.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/GameChecks.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

using ResponsePtr = std::shared_ptr<BaseApiResponse>;

// Rejects with a real exception when no provider exists, unlike the device refusals, which carry
// none.
foundation::Promise<ResponsePtr> Send(std::shared_ptr<ItemBuyOperation> operation, bool needSound) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return foundation::Promise<ResponsePtr>::Rejected(std::runtime_error("Can't send"));
    return provider->RequestPromise(std::move(operation), true).Then([needSound](const ResponsePtr& response) {
        if (needSound)
            if (SoundManager* sound = Game::Sound()) sound->PlayPurchase();
        // Runs inside the first step of the chain, so whatever a caller attaches later already
        // sees the updated model.
        if (response) Game::ServerDataUpdater().Update(*response);
        return response;
    });
}

// The exception pointer is null on purpose as the mark of a device refusal: a handler must test it
// before rethrowing, since rethrowing a null pointer is undefined.
foundation::Promise<void> Refused() { return foundation::Promise<void>::Rejected(std::exception_ptr()); }

/// An answer that carries an error bought nothing: the purchase fails with its text.
void ThrowOnRefusal(const ResponsePtr& response) {
    if (response && response->HasError()) throw std::runtime_error(*response->Error);
}

} // namespace

bool UserShop::CanPay(const ShopItem& shopItem) const {
    const ItemCount* price = shopItem.Price();
    // An item without a price is free and passes.
    if (!price) return true;
    GameChecks* checks = Game::Checks();
    return checks ? checks->EnoughItems(*price, true, false) : price->EnoughInUser();
}

foundation::Promise<void> UserShop::BuyItem(const ShopItem& shopItem, bool checkEnoughPrice) {
    if (checkEnoughPrice) {
        if (!CanPay(shopItem)) return Refused();
        // A timed item is also refused while its free-item countdown still runs, for example with
        // 30 left; at 0 it goes through. Without a user or bank the timer isn't consulted.
        if (shopItem.Time > 0) {
            UserData* user = UserData::Current();
            IUserBank* bank = user ? user->Bank() : nullptr;
            if (bank && bank->GetTimeLeftForFreeShopItem(shopItem) > 0) return Refused();
        }
    }
    return Send(std::make_shared<ItemBuyOperation>(shopItem.Id), true).Then(ThrowOnRefusal);
}

foundation::Promise<void> UserShop::BuyItem(const ShopItem& shopItem, const AdOptions& adOptions) {
    return Send(std::make_shared<ItemBuyOperation>(shopItem.Id, &adOptions), true).Then(ThrowOnRefusal);
}

foundation::Promise<ResponsePtr> UserShop::BuyItemWithParams(const ShopItem& shopItem, std::int32_t count,
                                                             bool checkEnoughPrice, bool drop, bool needSound) {
    // Tests the price but not the free-item timer. The caller must look for an error in the
    // response itself, as no refusal check follows the send.
    if (checkEnoughPrice && !CanPay(shopItem)) return foundation::Promise<ResponsePtr>::Rejected(std::exception_ptr());
    return Send(std::make_shared<ItemBuyOperation>(shopItem.Id, nullptr, count, drop), needSound);
}

} // namespace game
