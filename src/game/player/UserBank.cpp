#include "game/player/UserBank.h"

#include <algorithm>
#include <memory>

#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/operations/OfferOperations.h"
#include "game/net/operations/ProfileOperations.h"

namespace game {

void UserBank::Update(const ServerUserBank* bank, bool byServer) {
    if (!bank) return;
    _data = *bank;
    if (!byServer) return;
    if (IServiceProvider* provider = Game::ServiceProvider()) {
        provider->RequestPromise(std::make_shared<LocalSaveServerUserBankOperation>(*bank), false)
            .Catch([](const std::exception_ptr&) {});
    }
}

bool UserBank::IsPositionBought(std::int32_t pos) const {
    if (!_data) return false;
    const auto& bought = _data->BoughtBankPos;
    return std::find(bought.begin(), bought.end(), pos) != bought.end();
}

std::int32_t UserBank::UserBuyWeight() const { return _data ? _data->BuyWeight.value_or(0) : 0; }

std::int64_t UserBank::GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const {
    if (!_data || shopItem.Time <= 0) return 0;
    auto it = _data->ShopTimers.find(shopItem.Id);
    if (it == _data->ShopTimers.end()) return 0;
    return std::max<std::int64_t>(0, it->second - GameTime::Now());
}

void UserBank::Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) {
    if (!bankItem) {
        GameLogger::warning("BankItem was null");
        if (metaPayment) metaPayment->OnCancel();
        return;
    }
    if (!metaPayment) return;
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    // The store is asked only once the record is kept: a refused record (the product's
    // earlier purchase still pending) cancels this one.
    provider->RequestPromise(std::make_shared<AddMetaPaymentOperation>(metaPayment), true)
        .Then([metaPayment](const std::shared_ptr<BaseApiResponse>& response) {
            if (response && response->Error) metaPayment->OnCancel();
        })
        .Catch([](const std::exception_ptr&) {});
}

} // namespace game
