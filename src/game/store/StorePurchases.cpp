/*
 * Connects the game's purchase logic to the phone store's service, from registering products to
 * acknowledging paid ones. A delivered purchase is answered as pending and its id is listed;
 * Processing then has ProcessingOne check the receipt and hand it to the server handler. The
 * handler's answer decides whether the purchase is credited, saved and acknowledged, or left
 * pending for another attempt. `_settling` and `_inProcessingCount` track the running checks and
 * change together, and Settled closes each check and starts a further pass when one was asked for
 * meanwhile.
 */
#include "game/store/StorePurchases.h"

#include <algorithm>
#include <cstdio>

#include "BuildConfig.h"
#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/CurrencyCodeMapper.h"
#include "game/core/util/UtilsText.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/IUserData.h"
#include "game/player/UserBank.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/PurchaseReceipt.h"

namespace game {

using sdk::store::Product;
using sdk::store::ProductDefinition;

std::string MobileProduct::Price() const {
    if (!_product) return {};
    return CurrencyCodeMapper::CheckCurrencies(_product->metadata.localizedPriceString).value_or("");
}

// Falls back to the same currency the tier-priced products report.
std::string MobileProduct::Currency() const { return _product ? _product->metadata.isoCurrencyCode : "USD"; }
std::string MobileProduct::Description() const { return _product ? _product->metadata.localizedDescription : std::string(); }
std::string MobileProduct::Title() const { return _product ? _product->metadata.localizedTitle : std::string(); }

StorePurchases::StorePurchases(sdk::store::IStoreService& service) : _service(service) {}

void StorePurchases::Initialise() {
    std::vector<std::string> consumables, subscriptions;
    std::vector<ProductDefinition> definitions;
    for (const BankItem& item : UserBank::BankItems()) {
        const std::string id = item.Id();
        auto& list = item.IsSubscription ? subscriptions : consumables;
        // Several bank items may carry one id. Only the first of them in its list is registered,
        // so the later ones add neither a list entry nor a definition.
        if (std::find(list.begin(), list.end(), id) != list.end()) continue;
        list.push_back(id);
        definitions.push_back(
            {id, item.IsSubscription ? sdk::store::ProductType::Subscription : sdk::store::ProductType::Consumable});
    }
    auto join = [](const std::vector<std::string>& ids) {
        std::string out;
        for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
        return out;
    };
    GameLogger::debug(TAG() + "Added consumables: " + join(consumables));
    GameLogger::debug(TAG() + "Added subscriptions: " + join(subscriptions));
    // Registers this object as the listener, so it must live for as long as the service may call
    // back.
    _service.Initialize(this, std::move(definitions));
}

void StorePurchases::OnInitialized() {
    GameLogger::debug(TAG() + "OnInitialized");
    // Set before SetInitialized, so that code run by that call already gets real products from
    // GetProduct instead of tier-priced ones.
    _initialized = true;
    SetInitialized();
}

void StorePurchases::OnInitializeFailed(sdk::store::InitFailureReason reason, const std::optional<std::string>& message) {
    if (!message) {
        GameLogger::debug(TAG() + "OnInitializeFailed");
        SetInitializeFailed(sdk::store::NameOf(reason));
        return;
    }
    GameLogger::debug(TAG() + "IAP initialize failed: " + sdk::store::NameOf(reason) + ", message: " + *message);
    SetInitializeFailed(std::string(sdk::store::NameOf(reason)) + ", message: " + *message);
}

void StorePurchases::FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                             std::function<void(const std::string& reason)> onFailure) {
    _service.FetchAdditionalProducts(std::move(products), std::move(onSuccess),
                                     [onFailure](sdk::store::InitFailureReason reason) { onFailure(sdk::store::NameOf(reason)); });
}

void StorePurchases::InitiatePurchase(const std::string& productId) { _service.InitiatePurchase(productId); }

const IStoreProduct* StorePurchases::GetProduct(const std::string& productId) {
    if (_initialized) {
        auto cached = _mobileProductsCache.find(productId);
        if (cached != _mobileProductsCache.end()) return cached->second.get();
        const Product* product = _service.GetProduct(productId);
        // An unavailable product is not cached, so the service is asked again on the next call.
        // Once cached, a product is returned without another look at its availability.
        if (!product || !product->availableToPurchase) return nullptr;
        // The wrapper keeps the raw product pointer, so it relies on the service keeping that
        // product in place.
        auto made = std::make_unique<MobileProduct>(product);
        const IStoreProduct* out = made.get();
        _mobileProductsCache.emplace(productId, std::move(made));
        return out;
    }
    const BankItem* item = UserBank::GetBankItemById(productId);
    if (!item) return nullptr;
    char price[32];
    // A tier is a whole price step less one cent: tier 5 becomes "$4.99" and tier 10 becomes
    // "$9.99".
    std::snprintf(price, sizeof price, "$%.2f", static_cast<double>(item->Tier) - 0.01);
    auto& fake = _fakeProducts[productId];
    // Rebuilt when the item's tier has changed since the last call. That frees the earlier object,
    // so a caller should not hold the pointer across calls.
    if (!fake || fake->Price() != price) fake = std::make_unique<StoreFakeProduct>(productId, price);
    return fake.get();
}

sdk::store::PurchaseProcessingResult StorePurchases::ProcessPurchase(const Product& product) {
    const std::string id = product.definition.id;
    GameLogger::debug(TAG() + "ProcessPurchase " + id);
    // The id is captured by value because the callback may run after the product reference has
    // ended.
    StartInitialize().Then([this, id] {
        AddNotProcessed(id);
        Processing();
    });
    // Tells the store to keep the purchase open. Acknowledge confirms it later, once the server
    // has answered and the local steps are done.
    return sdk::store::PurchaseProcessingResult::Pending;
}

void StorePurchases::CheckNotProcessed() {
    GameLogger::debug(TAG() + "CheckNotProcessed");
    // Waits for initialisation, then collects the products that still hold a receipt, such as
    // purchases left pending by an earlier run.
    _initPromise.Then([this] {
        std::vector<std::string> ids;
        for (const Product* product : _service.AllProducts())
            if (product && product->hasReceipt() && !product->definition.id.empty()) ids.push_back(product->definition.id);
        if (ids.empty()) return;
        std::string text;
        for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
        GameLogger::debug(TAG() + "allHasReceipt " + text);
        // All ids are listed before the single Processing call, so one pass can cover them all.
        for (const std::string& id : ids) AddNotProcessed(id);
        Processing();
    });
}

void StorePurchases::Processing() {
    // While any check runs, a new pass is not started but remembered. Settled looks at the flag
    // when the count falls back to zero.
    if (_inProcessingCount > 0) {
        // Settled once the purchases in the server check are done.
        _settleAgain = true;
        return;
    }
    AbstractStorePurchases::Processing();
}

std::vector<std::string> StorePurchases::GetRestoredPayments(const std::vector<std::string>& productIds) {
    std::vector<std::string> out;
    // The result follows the order of the service's products, not that of `productIds`, and ids
    // without a receipt are left out.
    for (const Product* product : _service.AllProducts())
        if (product && product->hasReceipt() &&
            std::find(productIds.begin(), productIds.end(), product->definition.id) != productIds.end())
            out.push_back(product->definition.id);
    return out;
}

void StorePurchases::ProcessingOne(const std::string& productId) {
    // A purchase whose check is still open must not be sent a second time. The id leaves the set
    // in Settled.
    if (_settling.count(productId)) return;
    const Product* product = _service.GetProduct(productId);
    if (!product) {
        GameLogger::error(TAG() + "Product with id=" + productId + " not found");
        return;
    }
    std::optional<PurchaseReceipt> receipt;
    try {
        receipt = GetPurchaseReceipt(*product);
    } catch (const ReceiptUnreadable& e) {
        // Kept pending: another id's settling goes on.
        GameLogger::error(TAG() + "Receipt of " + productId + " " + product->transactionID + " unreadable: " + e.what());
        return;
    }
    // A product without a receipt has nothing to settle; GetPurchaseReceipt has already logged it.
    if (!receipt) return;
    // What can be checked without the store's key: the rest is the server's. A receipt
    // that is not the product's purchase is neither sent nor acknowledged.
    const sdk::store::StoreKind store = _service.Kind();
    std::string why;
    std::optional<ReceiptFields> fields = TakeReceiptFields(store, *receipt, productId, why);
    if (!fields) {
        GameLogger::error(TAG() + why);
        return;
    }
    if (store == sdk::store::StoreKind::WindowsStore) {
        // Without a user the signature is built over an empty user id.
        IUserData* user = Game::Instance() ? Game::User() : nullptr;
        fields->Sign = Utils::Hash(DesktopStoreSignatureText(Game::SessionKey, user ? user->Uid() : std::string(),
                                                             fields->TransactionId.value_or(""), GAME_STORE_SIGN_SALT));
    }
    std::optional<std::string> productInfo;
    // The product texts are an extra for the server. If building them fails, the error is logged
    // and the purchase goes on without them.
    try {
        const foundation::fields::Json info = {{"localizedPriceString", product->metadata.localizedPriceString},
                                               {"localizedTitle", product->metadata.localizedTitle},
                                               {"localizedDescription", product->metadata.localizedDescription},
                                               {"isoCurrencyCode", product->metadata.isoCurrencyCode},
                                               {"localizedPrice", product->metadata.localizedPrice}};
        productInfo = info.dump();
    } catch (const std::exception& e) {
        GameLogger::error(TAG() + "Error: " + e.what());
    }
    // Both are updated before the handler is called, since it might answer at once and Settled
    // would then undo what was not yet done. Each of the three answers below ends in one Settled,
    // so the handler has to give exactly one answer per call.
    ++_inProcessingCount;
    _settling.insert(productId);
    Handler().PurchaseSuccessful(
        productId, fields->Sign, fields->Data, productInfo, fields->TransactionId,
        [this, productId](const std::vector<ItemCount>& drop) {
            GameLogger::debug(TAG() + "Server purchase success; productId = " + productId);
            // The steps are reported as Credited, Saved, Acknowledged. If the success callback
            // fails, the chain skips to the log entry: the purchase stays listed and unconfirmed,
            // but its check is still closed.
            Step(SettleStep::Credited, productId);
            ExecSuccessCallback(productId, drop)
                .Then([this, productId] {
                    // The credit and its log entry reach the disk before the store forgets
                    // the purchase: a kill in between hands it over again, never loses it.
                    if (IMobileServiceProvider* provider = Game::Instance() ? Game::MobileServiceProvider() : nullptr)
                        provider->FlushLocalSave();
                    Step(SettleStep::Saved, productId);
                    Acknowledge(productId, "NotProcessed after success ");
                })
                .Catch([this, productId](const std::exception_ptr& error) {
                    GameLogger::error(TAG() + "PurchaseSuccessful error " + productId + " " + foundation::DescribeException(error));
                })
                .Finally([this, productId] { Settled(productId); });
        },
        [this, productId](std::exception_ptr error) {
            // A server error does not acknowledge anything. The id stays listed and the purchase
            // pending, so a later pass can try it again.
            GameLogger::debug(TAG() + "Server error " + productId);
            ExecErrorCallback(productId, error)
                .Catch([](const std::exception_ptr&) {})
                .Finally([this, productId] { Settled(productId); });
        },
        [this, productId] {
            // The server has already granted this purchase, so nothing is credited or saved here.
            // The waiting caller is released through the error callback with a null error, and the
            // purchase is then acknowledged so that the store stops handing it over.
            GameLogger::debug(TAG() + "Server already provided; productId = " + productId);
            ExecErrorCallback(productId, nullptr)
                .Then([this, productId] { Acknowledge(productId, "NotProcessed after already provided "); })
                .Catch([this, productId](const std::exception_ptr& error) {
                    GameLogger::error(TAG() + "PurchaseAlreadyProvided error " + productId + " " + foundation::DescribeException(error));
                })
                .Finally([this, productId] { Settled(productId); });
        });
}

// Called after the local steps have succeeded, because a confirmed purchase is no longer kept open
// by the store. The list is joined after the removal, so the log shows what is still waiting.
void StorePurchases::Acknowledge(const std::string& productId, const char* logText) {
    _service.ConfirmPendingPurchase(productId);
    RemoveNotProcessed(productId);
    Step(SettleStep::Acknowledged, productId);
    GameLogger::debug(TAG() + logText + productId + " " + JoinNotProcessed());
}

void StorePurchases::Settled(const std::string& productId) {
    // The id and the count are released first; otherwise the pass started below would skip this
    // id, and Processing would merely set the flag again. With two checks open, the first answer
    // takes the count from 2 to 1 and returns, and the second reaches 0 and may start the pass.
    _settling.erase(productId);
    --_inProcessingCount;
    if (_inProcessingCount > 0 || !_settleAgain) return;
    // Cleared before Processing, which can lead to new checks that set it again.
    _settleAgain = false;
    // A purchase delivered during the check would else wait for an unrelated event.
    if (!NotProcessed().empty()) Processing();
}

void StorePurchases::OnPurchaseFailed(const Product& product, sdk::store::PurchaseFailureReason reason) {
    const std::string productId = product.definition.id;
    // The product's last transaction may be a delivered purchase awaiting its credit: it
    // is acknowledged only by its own settling.
    const bool awaiting = IsNotProcessed(productId) || IsSettling(productId) || product.hasReceipt();
    // Clears a failed transaction out of the store. With a receipt, a listed id or an open check
    // the confirmation is withheld, because it could close a paid purchase before its credit.
    if (!product.transactionID.empty() && !awaiting) _service.ConfirmPendingPurchase(productId);
    const std::string reasonName = sdk::store::NameOf(reason);
    ServerLogs::PaymentErrorFromAne(reasonName + "; last orderId = " + productId);
    GameLogger::debug(TAG() + "OnPurchaseFailed " + productId);
    // The waiting caller is told in either case, whether or not the transaction was confirmed. A
    // failure inside the callback is dropped, as there is no further step to stop.
    ExecErrorCallback(productId, std::make_exception_ptr(std::runtime_error(reasonName))).Catch([](const std::exception_ptr&) {});
}

} // namespace game
