/*
 * Simulates a phone store: scripted answers decide how initialisation, fetches and purchases turn
 * out, and a JSON file carries unacknowledged purchases from one object to the next. A request
 * takes the front of its own script queue, or success when that is empty, and passes a closure to
 * Answer_, which posts it to the frame pump, holds it or drops it. An accepted purchase enters
 * _pending and the file before its answer goes out; Deliver later shows it to the listener, and
 * ConfirmPendingPurchase removes it. Product lookups answer only after a successful Initialize, so
 * purchases started earlier fail as unavailable.
 */
#include "sdk/store/StoreServiceStandIn.h"

#include <algorithm>

#include "engine/services/Files.h"
#include "foundation/fields/Json.h"
#include "foundation/hash/Base64.h"
#include "foundation/hash/Md5.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"

namespace sdk::store {

using foundation::fields::Json;

const char* NameOf(InitFailureReason reason) {
    switch (reason) {
        case InitFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// Pending purchases are read here, but the listener hears of them only once Initialize succeeds.
// The raw files pointer is kept and used at each save, so a non-null one must outlive this object.
StoreServiceStandIn::StoreServiceStandIn(engine::Files* files, std::string pendingPath)
    : _files(files), _path(std::move(pendingPath)) {
    LoadPending();
}

// Posted closures capture this, and one may still sit in the frame pump when the object dies. They
// check this flag first and then do nothing, so a caller's fetch callbacks do not run after
// destruction either.
StoreServiceStandIn::~StoreServiceStandIn() { *_alive = false; }

StoreServiceStandIn::Answer StoreServiceStandIn::Next(std::deque<Answer>& queue) const {
    if (queue.empty()) return Answer::Succeed();
    Answer answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

// The guard holds a weak reference, so a waiting closure does not keep the flag alive and lock
// fails once the object is gone. Fail is posted just like Succeed, because the callers have
// already put the failure into the action.
void StoreServiceStandIn::Answer_(const Answer& answer, std::function<void()> action) {
    std::weak_ptr<bool> alive = _alive;
    auto guarded = [alive, action = std::move(action)] {
        if (auto a = alive.lock(); a && *a) action();
    };
    switch (answer.kind) {
        case Answer::Kind::Never: return;
        case Answer::Kind::Late: _late.push_back(std::move(guarded)); return;
        default: foundation::FramePump::Default().Post(std::move(guarded));
    }
}

void StoreServiceStandIn::DeliverLate() {
    std::vector<std::function<void()>> late;
    late.swap(_late);
    for (auto& action : late) foundation::FramePump::Default().Post(std::move(action));
}

// The first registration of an id wins: a repeated one leaves the product and its receipt
// untouched. Since nothing is erased from the map, the pointers that GetProduct hands out stay
// valid while this object lives.
void StoreServiceStandIn::Add(const ProductDefinition& definition, bool allowOnlyByFetch) {
    if (Unsellable.count(definition.id)) return;
    if (!allowOnlyByFetch && OnlyByFetch.count(definition.id)) return;
    if (_products.count(definition.id)) return;
    Product product;
    product.definition = definition;
    product.metadata.localizedPriceString = "$1.99";
    product.metadata.localizedPrice = 1.99;
    product.metadata.isoCurrencyCode = "USD";
    product.metadata.localizedTitle = definition.id;
    product.availableToPurchase = true;
    _products.emplace(definition.id, std::move(product));
    _order.push_back(definition.id);
}

void StoreServiceStandIn::Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) {
    ++_initCalls;
    if (OnInitialize) OnInitialize();
    _listener = listener;
    Answer answer = Next(_init);
    if (answer.kind == Answer::Kind::Fail) {
        const InitFailureReason reason = answer.initReason;
        answer.kind = Answer::Kind::Succeed;
        Answer_(answer, [this, reason] {
            if (_listener) _listener->OnInitializeFailed(reason, std::nullopt);
        });
        return;
    }
    Answer_(answer, [this, products = std::move(products)] {
        // Two initialisations may both be waiting; the second to arrive finds the flag set and
        // ends without a callback or a new registration.
        if (_initialized) return;
        for (const ProductDefinition& definition : products) Add(definition, false);
        _initialized = true;
        if (_listener) _listener->OnInitialized();
        // The store hands the purchases it still holds over again after each start.
        const std::vector<PendingPurchase> pending = _pending;
        // Deliver can erase from _pending through ConfirmPendingPurchase, so the loop walks a
        // copy. With purchases 1 and 2 held and 1 completed at once, the copy still leads on to 2.
        for (const PendingPurchase& purchase : pending) Deliver(purchase);
    });
}

const Product* StoreServiceStandIn::GetProduct(const std::string& id) const {
    if (!_initialized) return nullptr;
    auto it = _products.find(id);
    return it == _products.end() ? nullptr : &it->second;
}

std::vector<const Product*> StoreServiceStandIn::AllProducts() const {
    std::vector<const Product*> out;
    if (!_initialized) return out;
    for (const std::string& id : _order) out.push_back(&_products.at(id));
    return out;
}

void StoreServiceStandIn::FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                                  std::function<void(InitFailureReason)> onFailure) {
    ++_fetchCalls;
    Answer answer = Next(_fetch);
    if (answer.kind == Answer::Kind::Fail) {
        const InitFailureReason reason = answer.initReason;
        answer.kind = Answer::Kind::Succeed;
        Answer_(answer, [reason, onFailure = std::move(onFailure)] {
            if (onFailure) onFailure(reason);
        });
        return;
    }
    Answer_(answer, [this, products = std::move(products), onSuccess = std::move(onSuccess)] {
        for (const ProductDefinition& definition : products) Add(definition, true);
        if (onSuccess) onSuccess();
    });
}

// The checks run in order: unknown or unavailable product, scripted failure, purchase already
// pending. The scripted answer is taken before them, so even a refused call uses one up.
void StoreServiceStandIn::InitiatePurchase(const std::string& productId) {
    _started.push_back(productId);
    Answer answer = Next(_purchase);
    // The product is looked up when the failure is delivered, not when it is decided; an id still
    // unknown then is reported as a bare Product with just its id.
    auto fail = [this, productId](PurchaseFailureReason reason) {
        Product unknown;
        const Product* product = GetProduct(productId);
        if (!product) unknown.definition.id = productId;
        if (_listener) _listener->OnPurchaseFailed(product ? *product : unknown, reason);
    };
    if (!GetProduct(productId) || !GetProduct(productId)->availableToPurchase) {
        answer.kind = answer.kind == Answer::Kind::Never || answer.kind == Answer::Kind::Late ? answer.kind : Answer::Kind::Succeed;
        Answer_(answer, [fail] { fail(PurchaseFailureReason::ProductUnavailable); });
        return;
    }
    if (answer.kind == Answer::Kind::Fail) {
        const PurchaseFailureReason reason = answer.purchaseReason;
        answer.kind = Answer::Kind::Succeed;
        Answer_(answer, [fail, reason] { fail(reason); });
        return;
    }
    const bool alreadyPending = std::any_of(_pending.begin(), _pending.end(),
                                            [&](const PendingPurchase& p) { return p.productId == productId; });
    if (alreadyPending) {
        Answer_(answer, [fail] { fail(PurchaseFailureReason::ExistingPurchasePending); });
        return;
    }
    // Paid at once: the purchase is the store's from here, kept until acknowledged.
    PendingPurchase purchase;
    purchase.productId = productId;
    // The counter is saved with the pending list, so numbers go on after a restart on the same
    // file. Serial 1 gives GPA.0000-1 for Google Play, 10000001 for the App Store and ws-1 for the
    // rest.
    const std::string serial = std::to_string(_nextTransaction++);
    switch (_kind) {
        case StoreKind::GooglePlay: purchase.transactionId = "GPA.0000-" + serial; break;
        case StoreKind::AppStore: purchase.transactionId = "1000000" + serial; break;
        default: purchase.transactionId = "ws-" + serial; break;
    }
    purchase.receipt = answer.receipt ? *answer.receipt : MakeReceipt(productId, purchase.transactionId);
    _pending.push_back(purchase);
    // Saved before the answer is scheduled: a purchase whose answer is Late or Never is in the
    // file too, and a new object on that file can deliver it.
    SavePending();
    Answer_(answer, [this, purchase] { Deliver(purchase); });
}

void StoreServiceStandIn::Deliver(const PendingPurchase& purchase) {
    auto it = _products.find(purchase.productId);
    if (it == _products.end()) return;
    // The purchase was captured by value, and a Late answer may arrive after it was acknowledged;
    // without this check the listener would be given a purchase that the store has already
    // dropped.
    const bool stillPending = std::any_of(_pending.begin(), _pending.end(), [&](const PendingPurchase& p) {
        return p.transactionId == purchase.transactionId;
    });
    if (!stillPending) return;
    // The product carries the receipt before the listener is asked, and keeps it when
    // ProcessPurchase returns Pending or no listener is set.
    it->second.transactionID = purchase.transactionId;
    it->second.receipt = purchase.receipt;
    if (!_listener) return;
    if (_listener->ProcessPurchase(it->second) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase.productId);
}

void StoreServiceStandIn::ConfirmPendingPurchase(const std::string& productId) {
    auto it = std::find_if(_pending.begin(), _pending.end(), [&](const PendingPurchase& p) { return p.productId == productId; });
    _confirmed.push_back(productId);
    if (it == _pending.end()) return;
    if (OnConfirm) OnConfirm(productId);
    _pending.erase(it);
    SavePending();
    auto product = _products.find(productId);
    if (product == _products.end()) return;
    // The next pending purchase of the product, if any, becomes its receipt.
    auto next = std::find_if(_pending.begin(), _pending.end(), [&](const PendingPurchase& p) { return p.productId == productId; });
    // Two purchases of one product can only come from the file, as InitiatePurchase refuses a
    // second. With transactions 1 and 2 held, the first confirmation leaves the receipt of 2; the
    // next one clears it, while transactionID keeps its last value.
    if (next == _pending.end()) {
        product->second.receipt.reset();
    } else {
        product->second.receipt = next->receipt;
        product->second.transactionID = next->transactionId;
    }
}

// The outer object has one shape for every kind; only the store name and the form of Payload
// differ. For Google Play the purchase is JSON text inside JSON text: a reader parses the receipt,
// then Payload, then its json field. The signature is computed over that exact text.
std::string StoreServiceStandIn::MakeReceipt(const std::string& productId, const std::string& transactionId) const {
    const Json purchase = {{"orderId", transactionId}, {"packageName", "game.standin"}, {"productId", productId},
                           {"purchaseState", 0}, {"purchaseToken", "token-" + transactionId}};
    const std::string data = purchase.dump();
    std::string store, payload;
    switch (_kind) {
        case StoreKind::GooglePlay:
            store = "GooglePlay";
            payload = Json{{"json", data}, {"signature", foundation::Base64Encode(foundation::Md5Hex(data))}}.dump();
            break;
        case StoreKind::AppStore:
            // The encoded receipt the store signed; its content is the server's to verify.
            store = "AppleAppStore";
            payload = foundation::Base64Encode("receipt:" + data);
            break;
        case StoreKind::WindowsStore:
            store = "WinRT";
            payload = foundation::Base64Encode("<Receipt><ProductReceipt ProductId=\"" + productId + "\" Id=\"" +
                                               transactionId + "\"/></Receipt>");
            break;
        default:
            store = "fake";
            payload = data;
            break;
    }
    return Json{{"Store", store}, {"TransactionID", transactionId}, {"Payload", payload}}.dump();
}

void StoreServiceStandIn::LoadPending() {
    if (!_files) return;
    const std::optional<std::string> text = _files->Read(_path);
    if (!text) return;
    const std::optional<Json> json = foundation::fields::ParseJson(*text);
    if (!json || !json->is_object()) {
        foundation::LogSink::Warning("[StoreStandIn] unreadable pending purchases file");
        return;
    }
    if (json->contains("next") && (*json)["next"].is_number_unsigned()) _nextTransaction = (*json)["next"].get<std::uint64_t>();
    if (!json->contains("pending") || !(*json)["pending"].is_array()) return;
    for (const Json& entry : (*json)["pending"]) {
        if (!entry.is_object()) continue;
        PendingPurchase purchase;
        purchase.productId = entry.value("product", std::string());
        purchase.transactionId = entry.value("transaction", std::string());
        purchase.receipt = entry.value("receipt", std::string());
        // Deliver and ConfirmPendingPurchase find the product by its id, so an entry without one
        // is left out.
        if (!purchase.productId.empty()) _pending.push_back(std::move(purchase));
    }
}

// The whole list is written anew on each change. A failed write is only logged, and the list in
// memory stays as it is.
void StoreServiceStandIn::SavePending() const {
    if (!_files) return;
    Json pending = Json::array();
    for (const PendingPurchase& p : _pending)
        pending.push_back({{"product", p.productId}, {"transaction", p.transactionId}, {"receipt", p.receipt}});
    const Json file = {{"next", _nextTransaction}, {"pending", pending}};
    std::string error;
    if (!_files->WriteAtomic(_path, file.dump(), &error))
        foundation::LogSink::Error("[StoreStandIn] pending purchases not written: " + error);
}

} // namespace sdk::store
