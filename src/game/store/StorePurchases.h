#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/store/AbstractStorePurchases.h"
#include "sdk/store/StoreService.h"

namespace game {

/// `IStoreProduct` over one store product.
class MobileProduct : public IStoreProduct {
public:
    explicit MobileProduct(const sdk::store::Product* product) : _product(product) {}
    std::string Price() const override;
    bool HasTrial() const override { return false; }
    std::string Currency() const override;
    std::string Description() const override;
    std::string Title() const override;

private:
    const sdk::store::Product* _product;
};

/// A product priced from its bank tier, before the store answered.
class StoreFakeProduct : public IStoreProduct {
public:
    StoreFakeProduct(std::string productId, std::string price) : ProductId(std::move(productId)), _price(std::move(price)) {}
    std::string Price() const override { return _price; }
    bool HasTrial() const override { return false; }
    std::string Currency() const override { return "USD"; }
    std::string Description() const override { return {}; }
    std::string Title() const override { return {}; }
    std::string ProductId;

private:
    std::string _price;
};

/// The store implementation over the phone store's purchase service: a delivered purchase
/// stays pending in the store until the game has credited it and written the credit.
class StorePurchases : public AbstractStorePurchases, public sdk::store::IStoreListener {
public:
    /// `service` must outlive this object.
    explicit StorePurchases(sdk::store::IStoreService& service);

    const IStoreProduct* GetProduct(const std::string& productId) override;
    void Processing() override;

    // --- the store's listener ---------------------------------------------------------------
    void OnInitialized() override;
    void OnInitializeFailed(sdk::store::InitFailureReason reason, const std::optional<std::string>& message) override;
    sdk::store::PurchaseProcessingResult ProcessPurchase(const sdk::store::Product& product) override;
    void OnPurchaseFailed(const sdk::store::Product& product, sdk::store::PurchaseFailureReason reason) override;

    int InProcessingCount() const { return _inProcessingCount; }

protected:
    std::string TAG() const override { return "[StorePurchases]: "; }
    void FetchAdditionalProducts(std::vector<sdk::store::ProductDefinition> products, std::function<void()> onSuccess,
                                 std::function<void(const std::string& reason)> onFailure) override;
    void InitiatePurchase(const std::string& productId) override;
    void Initialise() override;
    std::vector<std::string> GetRestoredPayments(const std::vector<std::string>& productIds) override;
    void ProcessingOne(const std::string& productId) override;
    void CheckNotProcessed() override;
    bool IsSettling(const std::string& productId) const override { return _settling.count(productId) > 0; }

private:
    void Settled(const std::string& productId);
    /// Acknowledges the purchase to the store and drops it from the list.
    void Acknowledge(const std::string& productId, const char* logText);

    sdk::store::IStoreService& _service;
    bool _initialized = false;
    int _inProcessingCount = 0;
    /// Ids listed while others were in the server check: settled once the check ends.
    bool _settleAgain = false;
    std::set<std::string> _settling;
    std::map<std::string, std::unique_ptr<MobileProduct>> _mobileProductsCache;
    std::map<std::string, std::unique_ptr<StoreFakeProduct>> _fakeProducts;
};

} // namespace game
