#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Subject.h"
#include "game/store/IStorePurchases.h"
#include "game/store/PurchaseHandler.h"
#include "sdk/store/StoreService.h"

namespace game {

/// The store-independent half of real-money purchases: start-up with endless retry, the
/// product refresh, the wait before a purchase, the list of delivered purchases not yet
/// settled, and the hand-over of each outcome to the bank. Main thread only.
class AbstractStorePurchases : public IStorePurchases {
public:
    /// Most seconds between two background fetches of products the store did not know.
    static constexpr float MAX_RETRY_DELAY = 60.f;

    AbstractStorePurchases();
    ~AbstractStorePurchases() override;
    AbstractStorePurchases(const AbstractStorePurchases&) = delete;
    AbstractStorePurchases& operator=(const AbstractStorePurchases&) = delete;

    PurchaseHandler& Handler() { return _handler; }

    bool IsInited() const override { return _initPromise.IsResolved(); }
    bool IsInitedAndRefreshed() const override;
    /// A product refresh has finished.
    bool HasRefreshed() const { return _refreshProductsPromise && _refreshProductsPromise->IsResolved(); }
    foundation::Promise<void> StartInitialize() override;
    foundation::Promise<void> RefreshProducts() override;
    foundation::Promise<void> OnInitedAndRefreshed() override;
    /// The same wait with the loader shown (a tap gives up) and `Settings.BankLoadWaitTime`.
    foundation::Promise<void> ShowLoaderAndWaitForInitAndRefresh();
    void OnGameLoad() override;
    void MakePurchase(const UserBankItem& bankItem, const std::string& referer, const Params& parametres) override;
    /// Hands a credited purchase to the bank; rejected without a player model or bank.
    foundation::Promise<void> ExecSuccessCallback(const std::string& productId, const std::vector<ItemCount>& drop);
    foundation::Promise<void> ExecErrorCallback(const std::string& productId, std::exception_ptr error);
    foundation::Promise<std::vector<std::string>> RestorePayments(const std::vector<std::string>& productIds);
    const std::vector<std::string>& NotProcessed() const override { return _notProcessed; }
    /// Settles every listed id, each on its own: one that fails does not stop the others.
    virtual void Processing();

    /// Each step of a purchase's settling, with its product id.
    foundation::Observable<std::pair<SettleStep, std::string>> SettleSteps() const { return _steps.AsObservable(); }

protected:
    virtual std::string TAG() const = 0;
    virtual void FetchAdditionalProducts(std::vector<sdk::store::ProductDefinition> products, std::function<void()> onSuccess,
                                         std::function<void(const std::string& reason)> onFailure) = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void Initialise() = 0;
    virtual std::vector<std::string> GetRestoredPayments(const std::vector<std::string>& productIds) = 0;
    virtual void ProcessingOne(const std::string& productId) = 0;
    virtual void CheckNotProcessed() = 0;
    /// A purchase of this product is being settled now.
    virtual bool IsSettling(const std::string&) const { return false; }

    void SetInitialized();
    void SetInitializeFailed(const std::string& error);
    void AddNotProcessed(const std::string& productId);
    void RemoveNotProcessed(const std::string& productId);
    bool IsNotProcessed(const std::string& productId) const;
    void Step(SettleStep step, const std::string& productId) { _steps.OnNext({step, productId}); }
    /// Resolved after `seconds` of real time; never while this object is gone.
    foundation::Promise<void> Wait(float seconds);
    std::string JoinNotProcessed() const;

    foundation::Promise<void> _initPromise;

private:
    std::vector<sdk::store::ProductDefinition> MissingProducts();
    void RefreshStep();

    PurchaseHandler _handler;
    std::vector<std::string> _notProcessed;
    bool _initializing = false;
    std::optional<foundation::Promise<void>> _refreshProductsPromise;
    bool _isRefreshing = false;
    bool _retryScheduled = false;
    float _retryDelay = 1.f;
    foundation::Subject<std::pair<SettleStep, std::string>> _steps;
    foundation::Lifetime _lifetime;
};

} // namespace game
