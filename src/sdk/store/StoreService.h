#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::store {

/// The phone store's in-app purchase service as the game uses it. Every answer comes on
/// the main thread.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

/// The store a purchase service speaks to: it decides the receipt's form.
enum class StoreKind { GooglePlay, AppStore, WindowsStore, Editor, Other };

const char* NameOf(InitFailureReason reason);
const char* NameOf(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    bool operator==(const ProductDefinition&) const = default;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

/// A product of the store; `receipt` is set while it holds an unacknowledged purchase.
struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionID;
    std::optional<std::string> receipt;
    bool hasReceipt() const { return receipt.has_value(); }
};

/// What the store answers to a delivered purchase: kept until acknowledged, or done.
enum class PurchaseProcessingResult { Pending, Complete };

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitFailureReason reason, const std::optional<std::string>& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;
    virtual StoreKind Kind() const { return StoreKind::GooglePlay; }
    /// Registers the products; the listener hears the outcome.
    virtual void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) = 0;
    /// Null before initialisation or for an id the store does not have.
    virtual const Product* GetProduct(const std::string& id) const = 0;
    virtual std::vector<const Product*> AllProducts() const = 0;
    virtual void FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                         std::function<void(InitFailureReason)> onFailure) = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Acknowledges the product's pending purchase: the store forgets it.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

} // namespace sdk::store
