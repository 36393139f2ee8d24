#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/data/items/ItemCount.h"

namespace game {

class UserBankItem;

/// A store product as the bank shows it.
class IStoreProduct {
public:
    virtual ~IStoreProduct() = default;
    /// The localized price text.
    virtual std::string Price() const = 0;
    virtual bool HasTrial() const = 0;
    /// ISO currency code.
    virtual std::string Currency() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string Title() const = 0;
};

/// The store purchases frame (`AbstractStorePurchases`, `Game.Mobile.Purchases`). Main
/// thread only.
class IStorePurchases {
public:
    using Params = std::map<std::string, foundation::fields::Json>;
    virtual ~IStorePurchases() = default;
    /// Starts the store initialisation once and gives its promise.
    virtual foundation::Promise<void> StartInitialize() = 0;
    /// Refreshes the products, then settles what was delivered and not settled.
    virtual void OnGameLoad() = 0;
    virtual bool IsInited() const = 0;
    virtual bool IsInitedAndRefreshed() const = 0;
    /// Resolves when every bank product the store sells is known.
    virtual foundation::Promise<void> RefreshProducts() = 0;
    virtual foundation::Promise<void> OnInitedAndRefreshed() = 0;
    /// Starts the store purchase of the position once the store is ready; the outcome reaches
    /// the bank's `ExecSuccessCallback` or `ExecErrorCallback`.
    virtual void MakePurchase(const UserBankItem& bankItem, const std::string& referer, const Params& parametres) = 0;
    /// Null for a product the store cannot sell.
    virtual const IStoreProduct* GetProduct(const std::string& productId) = 0;
    /// Products delivered and not settled yet.
    virtual const std::vector<std::string>& NotProcessed() const = 0;
};

/// Why a purchase's outcome could not be handed over.
class PurchaseTransactionException : public std::runtime_error {
public:
    enum class Reason { metaPaymentIsEmpty = 0, internalError = 1 };
    PurchaseTransactionException(const std::string& productId, Reason reason);
    Reason GetReason() const { return _reason; }

private:
    Reason _reason;
};

} // namespace game

namespace game {

/// The live store purchases frame (one per process), or null: the frame registers itself.
IStorePurchases* CurrentStorePurchases();
void SetCurrentStorePurchases(IStorePurchases* purchases);

} // namespace game
