#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <optional>
#include <string>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/MetaPayment.h"
#include "game/net/records/ServerUserBank.h"

namespace game {

struct ShopItem;

/// A bank position the player can buy (`UserBankItem`); made by the purchases subsystem.
class UserBankItem {
public:
    virtual ~UserBankItem() = default;
    virtual std::int32_t Id() const = 0;
    /// The store's product id.
    virtual std::string ProductId() const { return {}; }
    /// The position's value in dollars as a purchase weight.
    virtual std::int32_t WeighUsd() const { return 0; }
    virtual std::vector<ItemCount> BuyItems() const { return {}; }
    /// Whether buying it closes the offer (its close-action ids hold the id).
    virtual bool CanCloseAction(std::int32_t /*offerId*/) const { return false; }
    /// The first buy item, or none.
    std::optional<ItemCount> BuyItemCount() const {
        auto items = BuyItems();
        if (items.empty()) return std::nullopt;
        return items.front();
    }
};

/// The player's bank (`UserData.Bank`): the purchase history of the player record and,
/// later, the purchase offers. Main thread only.
class IUserBank {
public:
    virtual ~IUserBank() = default;
    /// Applies the record's "bank"; with `byServer` also stores it into the local profile.
    virtual void Update(const ServerUserBank* bank, bool byServer) = 0;
    /// Null when the player has no bank item of that position.
    virtual const UserBankItem* GetById(std::int32_t id) const = 0;
    virtual bool IsPositionBought(std::int32_t pos) const = 0;
    virtual std::int32_t UserBuyWeight() const = 0;
    /// Seconds until a timed free shop item can be taken again; 0 when it can now.
    virtual std::int64_t GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const = 0;
    /// The reference name logged with the next purchase.
    virtual void SetRef(const std::string& refName) = 0;
    /// A confirmed purchase, before it is saved.
    virtual foundation::Observable<const UserBankItem*> OnBuySuccess() const = 0;
    /// Starts a store purchase: stores `metaPayment`, then asks the store. Without a bank
    /// item the record is cancelled at once.
    virtual void Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) = 0;
};

/// The purchase history only: no bank items yet, so nothing is sold and `OnBuySuccess`
/// is never raised.
class UserBank : public IUserBank {
public:
    void Update(const ServerUserBank* bank, bool byServer) override;
    const UserBankItem* GetById(std::int32_t) const override { return nullptr; }
    bool IsPositionBought(std::int32_t pos) const override;
    std::int32_t UserBuyWeight() const override;
    std::int64_t GetTimeLeftForFreeShopItem(const ShopItem& shopItem) const override;
    void SetRef(const std::string& refName) override { _ref = refName; }
    foundation::Observable<const UserBankItem*> OnBuySuccess() const override { return _onBuySuccess.AsObservable(); }
    /// No store in this build: the record is stored and the purchase waits for one.
    void Buy(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment) override;

    const std::optional<ServerUserBank>& Data() const { return _data; }
    const std::string& Ref() const { return _ref; }

private:
    std::optional<ServerUserBank> _data;
    std::string _ref;
    foundation::Subject<const UserBankItem*> _onBuySuccess;
};

} // namespace game
