#include "game/player/UserBank.h"

#include <algorithm>
#include <memory>

#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Shop.h"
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

} // namespace game
